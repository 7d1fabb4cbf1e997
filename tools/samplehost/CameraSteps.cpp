// Listing the cameras, opening the first and printing what module and camera offer.
#include "camfeed/client/ModuleClient.h"
#include "tools/samplehost/CapabilityPrinter.h"
#include "tools/samplehost/HostSteps.h"
#include <cstdio>
#include <vector>

namespace ov::samplehost {

namespace {

constexpr std::uint32_t kCapChildren = 0x0007;
constexpr std::uint32_t kCapName = 0x0009;
// Bounds the count the module reports before a buffer is sized from it: at most 256 ids, or 1024
// bytes.
constexpr std::uint32_t kMaxCameras = 256;

std::uint64_t Ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// The module's Children capability: count first, then the ids.
bool ReadChildren(HostSession& session, std::vector<std::uint32_t>& ids) {
    // Zeroed, so `elements` is null in the first command, which is there to get the count and the
    // entry size.
    TARNEnumRecord list{};
    std::int32_t r = camfeed::IssueCommand(session.moduleNode, kOvTARNCommand_CapGet, kCapChildren,
                                           kOvTARNDataType_EnumPtr, Ptr(&list));
    if (r != 0) {
        std::printf("  reading the module's Children failed: %s\n", ResultText(r).c_str());
        return false;
    }
    if (list.elementCount == 0) return true;
    // The ids are read into 32-bit integers, so an entry must be exactly 4 bytes; three cameras
    // need a 12-byte block.
    if (list.elementSize != 4 || list.elementCount > kMaxCameras) {
        std::printf("  the module's Children list is malformed (%u entries of %u bytes)\n", list.elementCount,
                    static_cast<unsigned>(list.elementSize));
        return false;
    }
    std::vector<std::uint32_t> block(list.elementCount);
    // The record that brought the count now carries the buffer, so the block must not be resized
    // before the second command has filled it.
    list.elements = block.data();
    r = camfeed::IssueCommand(session.moduleNode, kOvTARNCommand_CapGetArray, kCapChildren,
                              kOvTARNDataType_EnumPtr, Ptr(&list));
    if (r != 0) {
        std::printf("  reading the camera ids failed: %s\n", ResultText(r).c_str());
        return false;
    }
    ids = block;
    return true;
}

}  // namespace

StepResult ListCameras(HostSession& session) {
    std::vector<std::uint32_t> ids;
    if (!ReadChildren(session, ids)) return StepResult::Failed;
    // Stored before the empty check, so a list left from earlier is cleared too. OnModuleEvent
    // edits the same vector when cameras come and go.
    session.cameras = ids;
    if (ids.empty()) {
        std::printf("  no camera is connected\n");
        return StepResult::Failed;
    }
    for (std::uint32_t id : ids) std::printf("  camera 0x%X\n", id);
    return StepResult::Done;
}

StepResult OpenFirstCamera(HostSession& session) {
    if (session.cameras.empty()) {
        std::printf("  no camera to open\n");
        return StepResult::Skipped;
    }
    const std::uint32_t id = session.cameras.front();
    if (!OpenSource(session, id)) return StepResult::Failed;
    std::printf("  camera 0x%X open", id);
    // Looked up only after OpenSource, which sets session.source and reads its capability list.
    // Without this capability just the id is printed.
    if (const TARNCapInfoRecord* name = camfeed::FindCapInfo(session.source, kCapName))
        std::printf(": %s", CapabilityValueText(session.source, *name).c_str());
    std::printf("\n");
    return StepResult::Done;
}

// A null node prints nothing and a failed read shows up as text in its row, so the step itself
// reports Done either way.
StepResult PrintModuleCapabilities(HostSession& session) {
    PrintCapabilities(session.moduleNode);
    return StepResult::Done;
}

StepResult PrintSourceCapabilities(HostSession& session) {
    PrintCapabilities(session.source);
    return StepResult::Done;
}

}  // namespace ov::samplehost
