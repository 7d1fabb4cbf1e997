// Acquiring the camera's newest picture as a host does: the item is opened, then its thumbnail and its
// image data objects; CapStart on the acquire capability moves the data into the host's data
// procedure (the image as file blocks in order, the thumbnail as RGB rectangles), with progress on
// the way, and completes inside the call or on later Async calls.
#include "base/ByteReader.h"
#include "camfeed/client/ModuleClient.h"
#include "contracts/TarnResults.h"
#include "tools/samplehost/HostSteps.h"
#include "tools/samplehost/OutputFile.h"
#include "tools/samplehost/ThumbnailPicture.h"
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace ov::samplehost {

namespace {

using camfeed::ObjectNode;

constexpr std::uint32_t kCapProgressProc = 2;
constexpr std::uint32_t kCapDataProc = 4;
constexpr std::uint32_t kCapChildren = 7;
constexpr std::uint32_t kCapFileName = 9;
constexpr std::uint32_t kCapDataTypes = 12;
constexpr std::uint32_t kCapAcquire = 20;
constexpr std::uint32_t kImageChild = 0x1;  // data-type bits, also the data objects' child ids
constexpr std::uint32_t kVideoChild = 0x4;
constexpr std::uint32_t kThumbnailChild = 0x8;
constexpr struct {
    std::uint32_t bit;
    const char* name;
} kDataTypeNames[] = {{kImageChild, "image"}, {kVideoChild, "video"}, {kThumbnailChild, "thumbnail"}};
constexpr std::uint32_t kMaxObjects = 1u << 20;
constexpr std::uint32_t kMaxPicture = 1u << 30;  // a larger picture is refused here
constexpr ULONGLONG kAcquireTimeoutMs = 60000;
constexpr DWORD kAsyncPauseMs = 10;
constexpr int kAsyncLooks = 3;
constexpr std::size_t kMaxBaseName = 100;
constexpr char kDefaultBaseName[] = "newest.jpg";

std::uint64_t Ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// One acquire: what the procedures received and how the command ended. It outlives the data
// object, whose Close may still complete the command.
struct Transfer {
    std::vector<std::uint8_t> file;  // image blocks, in order
    std::uint32_t total = 0;         // the image's announced length
    ThumbnailPicture thumbnail;
    std::uint32_t progressDone = 0;
    std::uint32_t progressTotal = 0;
    const char* refusal = nullptr;  // why the host ended the transfer
    bool completed = false;
    std::int32_t result = 0;
};

Transfer* TransferOf(std::uint64_t hostRef) {
    return reinterpret_cast<Transfer*>(static_cast<std::uintptr_t>(hostRef));
}

std::int32_t Refuse(Transfer& t, const char* why) {
    t.refusal = why;
    return kHostRefused;
}

std::int32_t OnImageBlock(Transfer& t, const TARNFileDataInfo& block, const void* data) {
    if (block.diskFile) return Refuse(t, "the module offered a disk file instead of blocks");
    if (block.totalLength == 0 || block.totalLength > kMaxPicture)
        return Refuse(t, "the picture's length is beyond reason");
    if (t.total == 0) {
        t.total = block.totalLength;
        try {
            t.file.reserve(t.total);
        } catch (const std::bad_alloc&) {
            return Refuse(t, "out of memory");
        }
    }
    if (block.totalLength != t.total || block.start != t.file.size() || block.length > t.total - block.start)
        return Refuse(t, "a block out of order or beyond the picture");
    codec::ByteReader reader(data, block.length);
    const std::span<const std::uint8_t> bytes = reader.Take(block.length);
    if (reader.Failed()) return Refuse(t, "a block without its bytes");
    t.file.insert(t.file.end(), bytes.begin(), bytes.end());
    return 0;
}

std::int32_t OnData(std::uint64_t hostRef, TARNDataInfoRecord* info, void* data) {
    Transfer* t = TransferOf(hostRef);
    if (!t || !info) return kHostRefused;
    if (info->dataKind == kOvTARNDataKind_ImageData) return OnImageBlock(*t, info->file, data);
    if (info->dataKind == kOvTARNDataKind_Thumbnail) {
        const TARNImageDataInfo& rect = info->image;
        const std::uint64_t size = static_cast<std::uint64_t>(rect.bytesPerRow) * rect.height;
        if (!data || size > SIZE_MAX || !t->thumbnail.Place(rect, data, static_cast<std::size_t>(size)))
            return Refuse(*t, "a thumbnail rectangle that does not fit the picture");
        return 0;
    }
    return Refuse(*t, "data of an unknown kind");
}

std::int32_t OnProgress(std::uint32_t, std::uint32_t, std::uint64_t hostRef, std::uint32_t done, std::uint32_t total) {
    if (Transfer* t = TransferOf(hostRef)) {
        t->progressDone = done;
        t->progressTotal = total;
    }
    return 0;
}

void OnComplete(TARNObjectRecord*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint64_t, std::uint64_t hostRef,
                std::int32_t result) {
    if (Transfer* t = TransferOf(hostRef)) {
        t->completed = true;
        t->result = result;
    }
}

// Installs the procedures and runs CapStart on the acquire capability until it completes.
std::int32_t RunAcquire(ObjectNode* data, Transfer& t) {
    TARNCallbackRecord progress{reinterpret_cast<void*>(&OnProgress), Ptr(&t)};
    TARNCallbackRecord dataProc{reinterpret_cast<void*>(&OnData), Ptr(&t)};
    std::int32_t r = camfeed::IssueCommand(data, kOvTARNCommand_CapSet, kCapProgressProc,
                                           kOvTARNDataType_CallbackPtr, Ptr(&progress));
    if (r == 0)
        r = camfeed::IssueCommand(data, kOvTARNCommand_CapSet, kCapDataProc, kOvTARNDataType_CallbackPtr,
                                  Ptr(&dataProc));
    if (r != 0) {
        std::printf("  installing the data procedures failed: %s\n", ResultText(r).c_str());
        return r;
    }
    TARNEntryPointProc entry = data->client->EntryPoint();
    r = entry(data->record, kOvTARNCommand_CapStart, kCapAcquire, kOvTARNDataType_Null, 0, &OnComplete, Ptr(&t));
    if (r != kOvTARNResult_Pending) return t.completed ? t.result : r;
    const ULONGLONG deadline = GetTickCount64() + kAcquireTimeoutMs;
    while (!t.completed && GetTickCount64() < deadline) {
        const std::int32_t step = entry(data->record, kOvTARNCommand_Async, 0, kOvTARNDataType_Null, 0, nullptr, 0);
        if (t.completed) break;
        if (step != 0 && step != kOvTARNResult_Pending) {
            std::printf("  Async answered %s during the acquire\n", ResultText(step).c_str());
            break;
        }
        Sleep(kAsyncPauseMs);
    }
    if (!t.completed) {
        std::printf("  the acquire did not complete; the data object's Close ends it\n");
        return kHostRefused;
    }
    return t.result;
}

// Opens a child of the node without procedures of its own: the acquire installs the ones it needs.
ObjectNode* OpenChild(ObjectNode* parent, std::uint32_t id) {
    ObjectNode* node = camfeed::NewObjectNode(static_cast<std::int32_t>(id), parent);
    if (!node) return nullptr;
    const std::int32_t r = parent->client->EntryPoint()(parent->record, kOvTARNCommand_Open, id, kOvTARNDataType_ObjectPtr,
                                                 Ptr(node->record), nullptr, 0);
    if (r != 0) {
        std::printf("  opening object 0x%X failed: %s\n", id, ResultText(r).c_str());
        camfeed::DeleteObjectNode(node);
        return nullptr;
    }
    parent->children.push_back(node);
    camfeed::ListCapabilities(node);
    return node;
}

// Opens the item's data object, acquires it into `t` and closes the data object again.
bool Acquire(ObjectNode* item, std::uint32_t child, const char* what, Transfer& t) {
    ObjectNode* data = OpenChild(item, child);
    if (!data) {
        std::printf("  opening the %s data object failed\n", what);
        return false;
    }
    const std::int32_t r = RunAcquire(data, t);
    if (!camfeed::CloseChildObject(item, static_cast<std::int32_t>(child)))
        std::printf("  closing the %s data object failed\n", what);
    if (r != 0) {
        std::printf("  acquiring the %s failed: %s%s%s\n", what, ResultText(r).c_str(), t.refusal ? ": " : "",
                    t.refusal ? t.refusal : "");
        return false;
    }
    return true;
}

bool ReadUnsigned(ObjectNode* node, std::uint32_t capId, std::uint32_t& value) {
    return camfeed::IssueCommand(node, kOvTARNCommand_CapGet, capId, kOvTARNDataType_UnsignedPtr,
                                 Ptr(&value)) == 0;
}

std::string ReadText(ObjectNode* node, std::uint32_t capId) {
    char text[1024] = {};
    if (camfeed::IssueCommand(node, kOvTARNCommand_CapGet, capId, kOvTARNDataType_StringPtr, Ptr(text)) != 0)
        return {};
    text[sizeof text - 1] = '\0';
    return text;
}

// The ids of the objects the camera held when it was opened (the source's Children capability).
std::vector<std::uint32_t> ListedObjects(ObjectNode* source) {
    TARNEnumRecord list{};
    std::int32_t r =
        camfeed::IssueCommand(source, kOvTARNCommand_CapGet, kCapChildren, kOvTARNDataType_EnumPtr, Ptr(&list));
    if (r != 0 || list.elementCount == 0) return {};
    if (list.elementSize != 4 || list.elementCount > kMaxObjects) {
        std::printf("  the camera's Children list is malformed (%u entries of %u bytes)\n", list.elementCount,
                    static_cast<unsigned>(list.elementSize));
        return {};
    }
    std::vector<std::uint32_t> ids(list.elementCount);
    list.elements = ids.data();
    r = camfeed::IssueCommand(source, kOvTARNCommand_CapGetArray, kCapChildren, kOvTARNDataType_EnumPtr,
                              Ptr(&list));
    if (r != 0) {
        std::printf("  reading the camera's object ids failed: %s\n", ResultText(r).c_str());
        return {};
    }
    ids.resize(std::min<std::size_t>(ids.size(), list.elementCount));
    return ids;
}

// An object the camera announced while the host ran is the newest; else the module enumerates the
// camera's objects (EnumChildren, which announces them too) and the last the camera lists, in the
// order it stored them, is the newest.
bool NewestObject(HostSession& session, std::uint32_t& id) {
    // Announcements still on their way arrive on the module's Async.
    for (int i = 0; i < kAsyncLooks; ++i) {
        camfeed::IssueCommand(session.moduleNode, kOvTARNCommand_Async, 0, kOvTARNDataType_Null, 0);
        Sleep(kAsyncPauseMs);
    }
    if (!session.objects.empty()) {
        id = session.objects.back();
        return true;
    }
    const std::int32_t r =
        camfeed::IssueCommand(session.source, kOvTARNCommand_EnumChildren, 0, kOvTARNDataType_Null, 0);
    if (r != 0) std::printf("  enumerating the camera's objects failed: %s\n", ResultText(r).c_str());
    const std::vector<std::uint32_t> listed = ListedObjects(session.source);
    std::printf("  the camera lists %zu objects\n", listed.size());
    if (listed.empty()) return false;
    id = listed.back();
    return true;
}

bool IsReservedDeviceName(const std::string& stem) {
    static constexpr const char* kNames[] = {"CON", "PRN", "AUX", "NUL"};
    std::string upper;
    for (char c : stem) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    for (const char* name : kNames)
        if (upper == name) return true;
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '0' &&
           upper[3] <= '9';
}

// The camera's file name reduced to a plain name inside the output folder: no folders, only letters,
// digits, '_', '-' and '.', no leading dot, no device name; a default when nothing is left.
std::string PlainBaseName(const std::string& name) {
    std::string base = name.substr(name.find_last_of("/\\:") == std::string::npos ? 0 : name.find_last_of("/\\:") + 1);
    for (char& c : base) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain) c = '_';
    }
    base.erase(0, base.find_first_not_of('.') == std::string::npos ? base.size() : base.find_first_not_of('.'));
    if (base.size() > kMaxBaseName) base.erase(0, base.size() - kMaxBaseName);  // keeps the extension
    while (!base.empty() && base.back() == '.') base.pop_back();
    if (base.empty()) return kDefaultBaseName;
    if (IsReservedDeviceName(base.substr(0, base.find('.')))) base = "_" + base;
    return base;
}

std::wstring Wide(const std::string& plain) { return std::wstring(plain.begin(), plain.end()); }

bool WritePicture(const HostSession& session, const std::string& base, const Transfer& t) {
    if (t.file.size() != t.total || t.total == 0) {
        std::printf("  the picture arrived short: %zu of %u bytes\n", t.file.size(), t.total);
        return false;
    }
    const std::wstring path = session.OutPath(Wide(base));
    if (!WriteOutputFile(path, t.file.data(), t.file.size())) return false;
    std::printf("  picture: %u bytes written to %ls\n", t.total, path.c_str());
    return true;
}

bool WriteThumbnail(const HostSession& session, const std::string& base, const Transfer& t) {
    if (!t.thumbnail.Complete()) {
        std::printf("  the thumbnail arrived incomplete\n");
        return false;
    }
    const std::wstring path = session.OutPath(Wide(base.substr(0, base.rfind('.')) + "_thumb.ppm"));
    const std::vector<std::uint8_t> ppm = t.thumbnail.Ppm();
    if (!WriteOutputFile(path, ppm.data(), ppm.size())) return false;
    std::printf("  thumbnail: %u x %u written to %ls\n", t.thumbnail.Width(), t.thumbnail.Height(), path.c_str());
    return true;
}

}  // namespace

StepResult AcquireNewestPicture(HostSession& session) {
    ObjectNode* source = session.source;
    std::uint32_t id = 0;
    if (!NewestObject(session, id)) {
        std::printf("  the camera holds no picture: nothing to acquire\n");
        return StepResult::Done;
    }
    ObjectNode* item = OpenChild(source, id);
    if (!item) return StepResult::Failed;
    const std::string name = ReadText(item, kCapFileName);
    std::uint32_t dataTypes = 0;
    if (!ReadUnsigned(item, kCapDataTypes, dataTypes)) std::printf("  reading the object's data types failed\n");
    std::string kinds;
    for (const auto& type : kDataTypeNames)
        if (dataTypes & type.bit) kinds += std::string(kinds.empty() ? "" : ", ") + type.name;
    std::printf("  newest object 0x%X: \"%s\", data types 0x%X (%s)\n", id, name.c_str(), dataTypes,
                kinds.empty() ? "none known" : kinds.c_str());
    const std::string base = PlainBaseName(name);
    // The thumbnail first: the image's acquire ends with the camera letting go of the picture.
    bool ok = true;
    if (dataTypes & kThumbnailChild) {
        Transfer thumbnail;
        ok = Acquire(item, kThumbnailChild, "thumbnail", thumbnail) && WriteThumbnail(session, base, thumbnail) && ok;
    } else {
        std::printf("  it has no thumbnail\n");
    }
    if (dataTypes & kImageChild) {
        Transfer image;
        ok = Acquire(item, kImageChild, "picture", image) && WritePicture(session, base, image) && ok;
    } else {
        std::printf("  it holds no still picture\n");
    }
    if (session.source && !camfeed::CloseChildObject(source, static_cast<std::int32_t>(id)))
        std::printf("  closing object 0x%X failed\n", id);
    return ok ? StepResult::Done : StepResult::Failed;
}

}  // namespace ov::samplehost
