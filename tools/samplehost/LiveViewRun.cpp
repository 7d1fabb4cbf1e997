// Live view as a host runs it: prohibition read, status switched to 3, then for each frame the
// picture-ready value and the picture itself (header, then bytes); the last picture's JPEG is written.
#include "camfeed/LiveViewPicture.h"
#include "contracts/CapabilityIds.h"
#include "camfeed/client/ModuleClient.h"
#include "contracts/TarnResults.h"
#include "tools/samplehost/HostSteps.h"
#include "base/JpegExtent.h"
#include "tools/samplehost/OutputFile.h"
#include <windows.h>
#include <cstdio>
#include <new>
#include <vector>

namespace ov::samplehost {

namespace {

constexpr std::uint32_t kLiveViewOff = 0;
constexpr std::uint32_t kLiveViewOn = 3;
constexpr std::uint32_t kPictureReady = 1;
// 64u << 20 is 67108864 bytes; a block of exactly that size is still read.
constexpr std::uint32_t kMaxBlock = 64u << 20;  // a live-view block larger than this is refused here
// Counted over the whole run: a picture that succeeds in between does not reset the count.
constexpr int kFailuresGivenUp = 5;
constexpr DWORD kWaitStepMs = 20;
// Multiplied by the number of pictures asked for into one shared time budget, so a slow picture
// may use time that quick ones left.
constexpr ULONGLONG kWaitPerFrameMs = 2000;
constexpr wchar_t kPictureFile[] = L"liveview.jpg";

// Carries an address in the 64-bit data argument of a command; the object pointed to must outlive
// that call.
std::uint64_t Ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

std::int32_t Command(camfeed::ObjectNode* node, std::uint32_t command, std::uint32_t capId, std::uint32_t dataType,
                     std::uint64_t data) {
    return camfeed::IssueCommand(node, command, capId, dataType, data);
}

// The steps ask this before using a capability, so that one the camera does not list is passed
// over or reported instead of being commanded blindly.
bool Listed(const camfeed::ObjectNode* node, std::uint32_t capId) { return camfeed::FindCapInfo(node, capId); }

// 0x8517's current value is 1 while a picture is ready; a camera without it is read every time.
bool PictureReady(camfeed::ObjectNode* source) {
    if (!Listed(source, kOvCapId_LiveViewImageStatus)) return true;
    TARNEnumRecord header{};
    if (Command(source, kOvTARNCommand_CapGet, kOvCapId_LiveViewImageStatus, kOvTARNDataType_EnumPtr, Ptr(&header)) !=
        0)
        return false;
    // The elements are fetched only when they are 4-byte unsigned values, at most 64 of them, and
    // the index lies inside the list. This keeps the buffer below matched to the announced size
    // and the lookup in range. Otherwise the index itself is taken as the value.
    if (header.elementKind != kOvTARNEnumElement_Unsigned || header.elementSize != 4 || header.elementCount == 0 ||
        header.elementCount > 64 || header.currentIndex >= header.elementCount)
        return header.currentIndex == kPictureReady;
    std::vector<std::uint32_t> values(header.elementCount);
    // The second command gets the same record back, now pointing at room for elementCount values.
    // With elements {0, 1} and currentIndex 1 the value is 1, so a picture is ready.
    header.elements = values.data();
    if (Command(source, kOvTARNCommand_CapGetArray, kOvCapId_LiveViewImageStatus, kOvTARNDataType_EnumPtr,
                Ptr(&header)) != 0)
        return header.currentIndex == kPictureReady;
    return values[header.currentIndex] == kPictureReady;
}

// One picture: 0x8247's header gives the block size, CapGetArray the block.
std::int32_t ReadPicture(camfeed::ObjectNode* source, std::vector<std::uint8_t>& block) {
    // The first command only fills in the record, from which the size is worked out; the second
    // delivers the bytes into a buffer this side owns.
    TARNArrayRecord picture{};
    std::int32_t r =
        Command(source, kOvTARNCommand_CapGet, kOvCapId_GetLiveViewImage, kOvTARNDataType_ArrayPtr, Ptr(&picture));
    if (r != 0) return r;
    const std::uint64_t bytes = static_cast<std::uint64_t>(picture.elementSize) * picture.elementCount;
    // The size comes from the camera, so it is bounded before memory is taken for it. The refusal
    // has a result of its own, which RunLiveView counts as a failure like a module error.
    if (bytes == 0 || bytes > kMaxBlock) {
        std::printf("  the camera announces a live-view block of %llu bytes: not read\n",
                    static_cast<unsigned long long>(bytes));
        return kHostRefused;
    }
    try {
        // Sets the size and clears the bytes, since the block may come back from the caller
        // holding an older picture.
        block.assign(static_cast<std::size_t>(bytes), 0);
    } catch (const std::bad_alloc&) {
        return kHostRefused;
    }
    // Set after the assign, which may move the vector's storage; the block must not be resized
    // until the command returns.
    picture.data = block.data();
    return Command(source, kOvTARNCommand_CapGetArray, kOvCapId_GetLiveViewImage, kOvTARNDataType_ArrayPtr,
                   Ptr(&picture));
}

// Information only: a capability that is not listed or cannot be read prints nothing and does not
// affect the step's result.
void PrintLiveViewSettings(camfeed::ObjectNode* source) {
    if (Listed(source, kOvCapId_LiveViewImageSize)) {
        TARNEnumRecord size{};
        if (Command(source, kOvTARNCommand_CapGet, kOvCapId_LiveViewImageSize, kOvTARNDataType_EnumPtr, Ptr(&size)) ==
            0)
            std::printf("  live-view picture size: index %u of %u\n", size.currentIndex, size.elementCount);
    }
}

// The JPEG inside a live-view block, written whole.
bool WritePicture(const HostSession& session, const std::vector<std::uint8_t>& block) {
    // The block carries other data ahead of the picture, so the JPEG is searched for, not assumed
    // at offset 0.
    const std::optional<std::size_t> start = camfeed::FindJpegStart(block.data(), block.size());
    if (!start) {
        std::printf("  the last live-view block holds no JPEG\n");
        return false;
    }
    // The rest runs to the end of the block and may include bytes behind the picture; JpegLength
    // finds where the picture ends. For a start of 512 in a block of 10000 bytes, the rest is 9488
    // bytes and the length is at most that.
    const std::span<const std::uint8_t> rest(block.data() + *start, block.size() - *start);
    const std::optional<std::size_t> length = codec::JpegLength(rest);
    if (!length) {
        std::printf("  the JPEG at offset %zu of the last block is cut short or malformed\n", *start);
        return false;
    }
    const std::wstring path = session.OutPath(kPictureFile);
    if (!WriteOutputFile(path, rest.data(), *length)) return false;
    std::printf("  last picture: %zu bytes of JPEG (offset %zu in the block) written to %ls\n", *length, *start,
                path.c_str());
    return true;
}

}  // namespace

StepResult RunLiveView(HostSession& session) {
    camfeed::ObjectNode* source = session.source;
    if (Listed(source, kOvCapId_LiveViewProhibit)) {
        std::uint32_t prohibit = 0;
        const std::int32_t r = Command(source, kOvTARNCommand_CapGet, kOvCapId_LiveViewProhibit,
                                       kOvTARNDataType_UnsignedPtr, Ptr(&prohibit));
        // A failed read is reported but does not end the step; only a value other than 0 that was
        // really read does.
        if (r != 0) {
            std::printf("  reading Live View Prohibit (0x825E) failed: %s\n", ResultText(r).c_str());
        } else if (prohibit != 0) {
            std::printf("  the camera refuses live view now (Live View Prohibit 0x%X)\n", prohibit);
            return StepResult::Failed;
        }
    }
    // Both are needed: one switches live view on and off, the other delivers the pictures. Checked
    // before switching on, so this exit leaves the camera's state alone.
    if (!Listed(source, kOvCapId_LiveViewStatus) || !Listed(source, kOvCapId_GetLiveViewImage)) {
        std::printf("  the camera lists no live-view capabilities (0x823E, 0x8247)\n");
        return StepResult::Failed;
    }
    std::int32_t r =
        Command(source, kOvTARNCommand_CapSet, kOvCapId_LiveViewStatus, kOvTARNDataType_Unsigned, kLiveViewOn);
    if (r != 0) {
        std::printf("  switching live view on (Live View Status 0x823E := 3) failed: %s\n", ResultText(r).c_str());
        return StepResult::Failed;
    }
    PrintLiveViewSettings(source);

    std::vector<std::uint8_t> block, last;
    int pictures = 0, failures = 0;
    // With 10 frames the loop may run for 20000 ms in all, checked at the start of each pass.
    const ULONGLONG deadline = GetTickCount64() + kWaitPerFrameMs * static_cast<ULONGLONG>(session.options.frames);
    // The node stays valid to the end of the step: a removal only marks it (CloseRemovedObjects).
    while (pictures < session.options.frames && failures < kFailuresGivenUp && GetTickCount64() < deadline) {
        if (!session.source) break;  // the camera was pulled
        if (PictureReady(source)) {
            r = ReadPicture(source, block);
            if (r == 0) {
                ++pictures;
                // ReadPicture overwrites block even when it then fails, so the good picture is
                // moved out of its reach. The swap also hands the older buffer back for reuse.
                last.swap(block);
                std::printf("  picture %d: block of %zu bytes\n", pictures, last.size());
                // Goes straight to the next picture; the event call and the pause below are for
                // passes that brought none.
                continue;
            }
            // Not supported now: the picture went between the two reads; any other answer is a failure.
            if (r != kOvTARNResult_NotSupported) {
                ++failures;
                std::printf("  reading the live-view picture failed: %s\n", ResultText(r).c_str());
            }
        }
        // Let the module take the camera's events, then look again.
        camfeed::IssueCommand(session.moduleNode, kOvTARNCommand_Async, 0, kOvTARNDataType_Null, 0);
        // Keeps the loop from spinning: at 20 ms a pass, one picture's share of the time allows
        // about 100 looks.
        Sleep(kWaitStepMs);
    }
    // Every way out of the loop comes through here, so live view is switched off after failures or
    // a timeout too, as long as the camera is still open.
    if (session.source) {
        r = Command(source, kOvTARNCommand_CapSet, kOvCapId_LiveViewStatus, kOvTARNDataType_Unsigned, kLiveViewOff);
        if (r != 0) std::printf("  switching live view off failed: %s\n", ResultText(r).c_str());
    } else {
        std::printf("  the camera was removed during live view\n");
    }
    std::printf("  %d of %d pictures read\n", pictures, session.options.frames);
    if (last.empty()) {
        std::printf("  no live-view picture arrived\n");
        return StepResult::Failed;
    }
    // The picture is written first, so a run that got 3 of 5 pictures still leaves a file although
    // the step fails.
    return WritePicture(session, last) && pictures == session.options.frames ? StepResult::Done : StepResult::Failed;
}

}  // namespace ov::samplehost
