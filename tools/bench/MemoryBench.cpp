// memory_bench: what the modules keep of the process's memory for good.
//   1. Cycles, each measured over --cycles rounds (default 200) after 5 warm-up rounds:
//      - the baselines, the platform's own share: a small DLL without a C++ runtime loaded and unloaded
//        (the loader), and a thread that registers a window class, makes a hidden window, ends and
//        unregisters the class (what each module's watcher does at every module open);
//      - each module file loaded and unloaded bare; loaded, its module object opened and closed through
//        TARNEntryPoint, and unloaded (what the webcam filter's retry does about every 5 s while no camera
//        is there); and kept loaded while its module object is opened and closed;
//      - the webcam filter's file loaded and unloaded bare;
//      - per try of the webcam filter, with no camera and with a camera the system lists but the transport
//        does not offer: each step of the try on each module (capabilities listed, callbacks installed
//        and removed, the module mode set, the source list read, all of them) beyond the bare open and
//        close, and the filter's own feed trying every module beside this program.
//   2. Open and close cycles, per 1,000 cycles measured over --cycles rounds: a host browsing a quiet
//      simulated camera (module and source open, three pictures on the card announced and let go of)
//      opens and closes the source, an item, an item with its image and thumbnail, and children after
//      their parents (an item before its image, the source before its item, the module before its source).
//   3. Host calls: --calls (default 150,000) random well-formed TARNEntryPoint calls of the hostile host
//      (tools/hostilehost, the hostile host test's calls, from a fixed seed) on each module: with no
//      camera; on the simulated camera sending no events, the host first opening its source and listening
//      to it; and the same while the camera takes a picture and changes a setting every 400 calls. A row
//      every --every calls (default 10,000) gives the heap in use and the private bytes with their growth,
//      and a last row what stays once the host closed everything.
// Each cycle line gives what stays per cycle (per 1,000 for the open and close cycles), each row of calls
// what the process holds, two ways:
//   private: the private bytes the system reports (GetProcessMemoryInfo; Wine leaves PrivateUsage at 0 and
//            reports the same figure, its resident anonymous pages, as PagefileUsage, which on Windows
//            equals PrivateUsage): the memory the process holds, whoever took it, the platform's own
//            libraries too, but by whole pages and only once the heap asks the system for more;
//   heap:    the bytes of the busy blocks of every heap of the process (HeapWalk of each heap), counted
//            to the byte the moment a block is kept; the walk keeps its own record outside every heap;
//   blocks:  the number of those busy blocks.
// The heap walk tells what the modules keep (everything they allocate lives in a heap); the private bytes
// show the rest, the platform's included. --blocks lists the blocks a line kept (for calls: from the first
// row to the last), by size, each size with the first bytes of one of them; --only TEXT runs the lines
// whose label holds TEXT.
//   memory_bench [--cycles N] [--calls N] [--every N] [--blocks] [--only TEXT] (--help says more)
// A benchmark, not a test: run by hand, never by ctest.
#include "camfeed/CameraFeed.h"
#include "camfeed/client/ModuleClient.h"
#include "contracts/CapabilityIds.h"
#include "contracts/PtpCodes.h"
#include "contracts/TarnConstants.h"
#include "contracts/TarnRecords.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "sim/SimControl.h"
#include "sim/devtool/RunDevTool.h"
#include "tools/bench/BusyHeapBlocks.h"
#include "tools/bench/MemoryBenchOptions.h"
#include "tools/hostilehost/HostileHost.h"
#include <windows.h>
#include <psapi.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace {

using namespace ov;

constexpr int kWarmup = 5;
constexpr int kPictureEvery = 400;  // host calls between two pictures of an active camera

// ---- measuring ----

std::int64_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return 0;
    return static_cast<std::int64_t>(counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage);
}

// The busy blocks of every heap of the process, sorted by address, in memory of its own outside every
// heap (the walk must not count its own record).
class HeapSnapshot {
public:
    struct Block {
        std::uintptr_t address;
        std::size_t size;
    };

    HeapSnapshot() {
        std::size_t blocks = 0;
        ov::bench::ForEachBusyHeapBlock([&](std::uintptr_t, std::size_t) { ++blocks; });
        capacity_ = blocks + blocks / 4 + 4096;  // room for what the second walk finds besides
        blocks_ = static_cast<Block*>(
            VirtualAlloc(nullptr, capacity_ * sizeof(Block), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (!blocks_) return;
        ov::bench::ForEachBusyHeapBlock([&](std::uintptr_t address, std::size_t size) {
            if (count_ < capacity_) blocks_[count_++] = {address, size};
        });
        std::sort(blocks_, blocks_ + count_, [](const Block& a, const Block& b) { return a.address < b.address; });
    }
    ~HeapSnapshot() {
        if (blocks_) VirtualFree(blocks_, 0, MEM_RELEASE);
    }
    HeapSnapshot(const HeapSnapshot&) = delete;
    HeapSnapshot& operator=(const HeapSnapshot&) = delete;

    std::int64_t Bytes() const {
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < count_; ++i) sum += static_cast<std::int64_t>(blocks_[i].size);
        return sum;
    }
    std::size_t Count() const { return count_; }
    const Block& operator[](std::size_t i) const { return blocks_[i]; }
    bool Has(const Block& block) const {
        const Block* begin = blocks_;
        const Block* end = begin + count_;
        const Block* it =
            std::lower_bound(begin, end, block.address, [](const Block& b, std::uintptr_t a) { return b.address < a; });
        return it != end && it->address == block.address && it->size == block.size;
    }

private:
    Block* blocks_ = nullptr;
    std::size_t count_ = 0, capacity_ = 0;
};

bool g_listBlocks = false;
std::string g_only;

bool Wanted(const char* label) { return g_only.empty() || std::strstr(label, g_only.c_str()) != nullptr; }

// The blocks busy in `after` and not in `before`, by size, with the first bytes of one of each size.
void ListKeptBlocks(const HeapSnapshot& before, const HeapSnapshot& after) {
    std::map<std::size_t, std::pair<int, std::uintptr_t>> bySize;
    for (std::size_t i = 0; i < after.Count(); ++i) {
        if (before.Has(after[i])) continue;
        auto& entry = bySize[after[i].size];
        if (entry.first++ == 0) entry.second = after[i].address;
    }
    for (const auto& [size, entry] : bySize) {
        std::printf("      %5d x %7zu bytes:", entry.first, size);
        const auto* bytes = reinterpret_cast<const unsigned char*>(entry.second);
        for (std::size_t i = 0; i < size && i < 24; ++i) std::printf(" %02X", bytes[i]);
        std::printf("  |");
        for (std::size_t i = 0; i < size && i < 24; ++i)
            std::printf("%c", bytes[i] >= 32 && bytes[i] < 127 ? bytes[i] : '.');
        std::printf("|\n");
    }
}

// Runs the step `rounds` times after the warm-up and prints what stayed per `per` rounds.
void Measure(const char* label, int rounds, int per, const char* unit, const std::function<bool()>& step) {
    for (int i = 0; i < kWarmup; ++i)
        if (!step()) {
            std::printf("%-46s failed in the warm-up\n", label);
            return;
        }
    const HeapSnapshot before;
    const std::int64_t privateBefore = PrivateBytes();
    for (int i = 0; i < rounds; ++i)
        if (!step()) {
            std::printf("%-46s failed in round %d\n", label, i + 1);
            return;
        }
    const std::int64_t privateGrowth = PrivateBytes() - privateBefore;
    const HeapSnapshot after;
    const std::int64_t heapGrowth = after.Bytes() - before.Bytes();
    const auto blockGrowth = static_cast<long long>(after.Count()) - static_cast<long long>(before.Count());
    const double scale = static_cast<double>(per) / rounds;
    std::printf("%-46s %9.0f %9.0f %7.0f  per %s (%d rounds: %+lld private, %+lld heap, %+lld blocks)\n", label,
                static_cast<double>(privateGrowth) * scale, static_cast<double>(heapGrowth) * scale,
                static_cast<double>(blockGrowth) * scale, unit, rounds, static_cast<long long>(privateGrowth),
                static_cast<long long>(heapGrowth), blockGrowth);
    if (g_listBlocks) ListKeptBlocks(before, after);
}

// ---- the platform's baselines ----

bool LoadUnload(const wchar_t* file) {
    os::Library lib;
    return lib.LoadFromFolder(os::ThisModuleFolder(), file);
}

DWORD WINAPI HiddenWindowThread(void*) {
    static constexpr wchar_t kClass[] = L"OV_MEMORY_BENCH";
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);
    HWND window = CreateWindowW(kClass, L"bench", WS_OVERLAPPED, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, nullptr, wc.hInstance, nullptr);
    if (window) DestroyWindow(window);
    UnregisterClassW(kClass, wc.hInstance);
    return window ? 0 : 1;
}

bool RunHiddenWindowThread() {
    HANDLE thread = CreateThread(nullptr, 0, &HiddenWindowThread, nullptr, 0, nullptr);
    if (!thread) return false;
    WaitForSingleObject(thread, INFINITE);
    DWORD code = 1;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    return code == 0;
}

// ---- the modules through TARNEntryPoint ----

void Complete(TARNObjectRecord*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint64_t, std::uint64_t,
              std::int32_t) {}

std::uint64_t Ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TARNObjectRecord BlankRecord() {
    TARNObjectRecord record;
    std::memset(&record, 0, sizeof record);
    return record;
}

bool OpenAndCloseModule(TARNEntryPointProc entry) {
    TARNObjectRecord module = BlankRecord();
    return entry &&
           entry(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module), &Complete, 0) == 0 &&
           entry(&module, kOvTARNCommand_Close, 0, 0, 0, &Complete, 0) == 0;
}

bool LoadOpenCloseUnload(const wchar_t* file) {
    os::Library lib;
    return lib.LoadFromFolder(os::ThisModuleFolder(), file) &&
           OpenAndCloseModule(lib.Resolve<TARNEntryPointProc>(kOvTARNEntryPointName));
}

// ---- the simulated camera ----

struct Sim {
    os::Library library;
    decltype(&::OvSimReset) reset = nullptr;
    decltype(&::OvSimAddCamera) add = nullptr;
    decltype(&::OvSimAddObject) addObject = nullptr;
    decltype(&::OvSimSetProperty) setProperty = nullptr;
    decltype(&::OvSimLogClear) clearLog = nullptr;

    bool Load() {
        if (!library.LoadFromFolder(os::ThisModuleFolder(), L"OvtPTP.dll")) return false;
        reset = library.Resolve<decltype(reset)>("OvSimReset");
        add = library.Resolve<decltype(add)>("OvSimAddCamera");
        addObject = library.Resolve<decltype(addObject)>("OvSimAddObject");
        setProperty = library.Resolve<decltype(setProperty)>("OvSimSetProperty");
        clearLog = library.Resolve<decltype(clearLog)>("OvSimLogClear");
        return reset && add && addObject && setProperty && clearLog;
    }
};

struct ModuleFile {
    const wchar_t* file;
    const char* label;
    const char* model;           // the simulator's camera model; null: its default
    const wchar_t* plugOptions;  // the device tool's
};
const ModuleFile kModules[] = {
    {L"CamletB.tnx", "CamletB", nullptr, L""},
    {L"Camlet.tnx", "Camlet", "curlew", L" --model curlew"},
};

enum class Camera { None, Quiet, Active };

// ---- the webcam filter's tries ----

// What a try of the filter does on a module beyond the bare open and close, each on its own or all of them.
enum TryStep : unsigned { kTryCapabilities = 1, kTryCallbacks = 2, kTryModuleMode = 4, kTrySourceList = 8 };
constexpr unsigned kWholeTry = kTryCapabilities | kTryCallbacks | kTryModuleMode | kTrySourceList;

// Loads the module, opens its module object through the filter's own client, does the steps, closes and
// unloads it, as the filter's try does when the module finds no camera.
bool FilterTryOn(const wchar_t* file, unsigned steps) {
    os::Library lib;
    if (!lib.LoadFromFolder(os::ThisModuleFolder(), file)) return false;
    camfeed::ModuleClient client;
    client.SetTakesPictures(false);
    client.SetEntryPoint(lib.Resolve<TARNEntryPointProc>(kOvTARNEntryPointName));
    camfeed::ObjectNode* node = client.EntryPoint() ? camfeed::NewModuleNode(client) : nullptr;
    if (!node) return false;
    bool ok = client.EntryPoint()(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(node->record),
                                  nullptr, 0) == 0;
    if (ok && (steps & (kTryCapabilities | kTryCallbacks | kTryModuleMode))) ok = camfeed::ListCapabilities(node);
    if (ok && (steps & kTryCallbacks)) ok = camfeed::InstallCallbacks(node);
    if (ok && (steps & kTryModuleMode) &&
        camfeed::HasCapabilityOperation(node, kOvCapId_ModuleMode, kOvTARNCapOperation_Set))
        ok = camfeed::IssueCapSet(node, kOvCapId_ModuleMode, kOvTARNDataType_Unsigned, 1);
    if (ok && (steps & kTrySourceList)) {
        TARNEnumRecord ids{};
        camfeed::IssueCapGet(node, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&ids));
    }
    if (steps & kTryCallbacks)
        ok = camfeed::CloseObjectTree(node) && ok;
    else
        ok = camfeed::IssueCommand(node, kOvTARNCommand_Close, 0, kOvTARNDataType_Null, 0) == 0 && ok;
    camfeed::DeleteObjectNode(node);
    return ok;
}

// The filter's own try (its camera feed, from this program's folder: every module beside it), then its
// close, as a capture application without a camera meets it about once a second.
bool FeedTry() {
    camfeed::CCameraFeed feed;
    if (!feed.Initialize(GetModuleHandleW(nullptr))) return false;
    feed.StopRetries();
    {
        os::LockGuard<os::CriticalSection> guard(feed.Lock());
        feed.Close();
    }
    feed.CloseMutexes();
    return true;
}

// Per try, with no camera and with a camera the system lists but the transport does not offer.
void RunFilterTries(int cycles) {
    struct Line {
        const char* what;
        unsigned steps;
    };
    static const Line kLines[] = {
        {"capabilities listed", kTryCapabilities},
        {"callbacks", kTryCallbacks},
        {"module mode", kTryModuleMode},
        {"source list", kTrySourceList},
        {"the whole try", kWholeTry},
    };
    for (const bool listed : {false, true}) {
        const char* where = listed ? "listed, not offered" : "no camera";
        if (listed && sim::RunDevTool(L"add") != 0) {
            std::printf("cannot list a camera\n");
            return;
        }
        for (const ModuleFile& module : kModules) {
            for (const Line& line : kLines) {
                char label[96];
                std::snprintf(label, sizeof label, "%s try, %s: %s", module.label, where, line.what);
                if (Wanted(label)) Measure(label, cycles, 1, "try", [&] { return FilterTryOn(module.file, line.steps); });
            }
        }
        char label[96];
        std::snprintf(label, sizeof label, "the filter's feed try, %s", where);
        if (Wanted(label)) Measure(label, cycles, 1, "try", &FeedTry);
        if (listed) sim::RunDevTool(L"remove");
    }
}

// ---- the hostile host's calls ----

constexpr std::uint32_t kHostileSeed = 65;
constexpr int kLogEvery = 100;  // calls between two clears of the simulator's log

// The one camera the module lists, as a host learns it; 0 when there is none.
std::uint32_t ListedCamera(TARNEntryPointProc entry, TARNObjectRecord& module) {
    std::uint32_t id = 0;
    TARNEnumRecord children{};
    children.elements = &id;
    if (entry(&module, kOvTARNCommand_CapGet, 7, kOvTARNDataType_EnumPtr, Ptr(&children), &Complete, 0) != 0 ||
        children.elementCount != 1 ||
        entry(&module, kOvTARNCommand_CapGetArray, 7, kOvTARNDataType_EnumPtr, Ptr(&children), &Complete, 0) != 0)
        return 0;
    return id;
}

// One row: the heap in use and the private bytes, each with its growth since the row before, the heap's
// busy blocks, and the objects the host has open.
class Rows {
public:
    void Print(const char* what, const HeapSnapshot& heap, const hostilehost::HostileHost& host) {
        const std::int64_t bytes = heap.Bytes(), privateBytes = PrivateBytes();
        if (!started_) {
            std::printf("  %-10s %12s %10s %12s %10s %8s  %s\n", "calls", "heap", "+heap", "private", "+private",
                        "blocks", "open: sources items data");
            heap_ = bytes;
            private_ = privateBytes;
            started_ = true;
        }
        std::printf("  %-10s %12lld %+10lld %12lld %+10lld %8zu  %zu %zu %zu\n", what, static_cast<long long>(bytes),
                    static_cast<long long>(bytes - heap_), static_cast<long long>(privateBytes),
                    static_cast<long long>(privateBytes - private_), heap.Count(),
                    host.OpenCount(kOvTARNObjectType_Source), host.OpenCount(kOvTARNObjectType_Item),
                    host.OpenCount(kOvTARNObjectType_DataObject));
        heap_ = bytes;
        private_ = privateBytes;
    }

private:
    bool started_ = false;
    std::int64_t heap_ = 0, private_ = 0;
};

// The hostile host's calls on one module, a row every `every` of them, then everything closed. With a
// camera the host first opens its source and listens to it, as an ordinary host does; an active camera
// takes a picture on its card and changes a setting every 400 calls (the simulator keeps its pictures,
// a few KiB each; --blocks tells its blocks from the module's). The simulator's log of transactions,
// the test equipment's but in this process too, is emptied every 100 calls.
void RunHostileCalls(Sim& sim, const ModuleFile& module, Camera camera, int calls, int every) {
    static const char* const kCameraLabels[] = {"no camera", "camera, no events", "camera taking pictures"};
    char label[64];
    std::snprintf(label, sizeof label, "%s calls, %s", module.label, kCameraLabels[static_cast<int>(camera)]);
    if (!Wanted(label)) return;
    const bool withCamera = camera != Camera::None;
    sim.reset();
    std::uint32_t cameraId = 0;
    if (withCamera && (!(cameraId = sim.add(module.model)) ||
                       sim::RunDevTool((std::wstring(L"add") + module.plugOptions).c_str()) != 0)) {
        std::printf("%s: cannot plug in the simulated camera\n", label);
        return;
    }
    {
        os::Library lib;
        const auto entry = lib.LoadFromFolder(os::ThisModuleFolder(), module.file)
                               ? lib.Resolve<TARNEntryPointProc>(kOvTARNEntryPointName)
                               : nullptr;
        hostilehost::HostileHost host(entry, kHostileSeed);
        hostilehost::HostileHost::Object* root = entry ? host.OpenModule() : nullptr;
        hostilehost::HostileHost::Object* source = nullptr;
        if (root && withCamera) {
            const std::uint32_t listed = ListedCamera(entry, root->record);
            host.SetCameraId(listed);
            source = host.OpenChild(*root, listed);
            if (source) host.Listen(*source);
        }
        if (!root || (withCamera && !source)) {
            std::printf("%s: cannot open the module%s\n", label, withCamera ? " and its source" : "");
            host.CloseEverything();
        } else {
            std::printf("%s: %d calls of the hostile host (seed %u), a row every %d\n", label, calls, kHostileSeed,
                        every);
            Rows rows;
            rows.Print("0", HeapSnapshot(), host);
            std::optional<HeapSnapshot> first;  // after the first row's calls, for --blocks
            for (int i = 1; i <= calls; ++i) {
                if (camera == Camera::Active && i % kPictureEvery == 0) {
                    OvSimObject picture{};
                    picture.fileName = "ABCD0001.JPG";
                    picture.captureDate = "20240305T102030";
                    picture.size = 20000;
                    sim.addObject(cameraId, &picture, ptp::ev::kObjectAddedInCard);
                    sim.setProperty(cameraId, ptp::dpc::kCompressionSetting, host.Pick(3));
                }
                host.Step();
                if (i % kLogEvery == 0) sim.clearLog();
                if (i % every != 0) continue;
                char what[16];
                std::snprintf(what, sizeof what, "%d", i);
                const HeapSnapshot heap;
                rows.Print(what, heap, host);
                if (g_listBlocks && !first) {
                    first.emplace();
                } else if (g_listBlocks && i + every > calls) {
                    std::printf("  blocks kept from %d calls to %d:\n", every, i);
                    ListKeptBlocks(*first, heap);
                }
            }
            host.CloseEverything();
            sim.clearLog();
            rows.Print("all closed", HeapSnapshot(), host);
        }
    }
    if (withCamera) sim::RunDevTool((std::wstring(L"remove") + module.plugOptions).c_str());
}

// ---- open and close cycles ----

constexpr int kPictures = 3;
constexpr std::uint32_t kCardStorage = 0x00010001;  // the simulated camera's card: a read there frees nothing
constexpr std::uint32_t kImageChild = 0x1;          // an item's data-type bits, also its data objects' child ids
constexpr std::uint32_t kThumbnailChild = 0x8;

// The handles the source announced (AddChild), kept outside the heap.
std::uint32_t g_announced[kPictures];
int g_announcedCount = 0;
std::int32_t HearAnnouncement(std::uint64_t, std::uint32_t event, std::uint64_t data) {
    if (event == kOvTARNEvent_AddChild && g_announcedCount < kPictures)
        g_announced[g_announcedCount++] = static_cast<std::uint32_t>(data);
    return 0;
}

// A host browsing a quiet camera: its module and source open, the camera's pictures announced.
class Browser {
public:
    explicit Browser(TARNEntryPointProc entry) : entry_(entry) {}

    std::int32_t Call(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param = 0,
                      std::uint32_t dataType = 0, std::uint64_t data = 0) {
        return entry_(object, command, param, dataType, data, &Complete, 0);
    }
    bool Open(TARNObjectRecord* parent, std::uint32_t id, TARNObjectRecord& child) {
        child = BlankRecord();
        return Call(parent, kOvTARNCommand_Open, id, kOvTARNDataType_ObjectPtr, Ptr(&child)) == 0;
    }
    bool Close(TARNObjectRecord& object) { return Call(&object, kOvTARNCommand_Close) == 0; }
    bool OpenClose(TARNObjectRecord& parent, std::uint32_t id) {
        TARNObjectRecord child;
        return Open(&parent, id, child) && Close(child);
    }

    // The module and the source of its one camera, the host listening to the source.
    bool OpenModuleAndSource() {
        if (!Open(nullptr, 0, module) || (camera_ = ListedCamera(entry_, module)) == 0 || !OpenSource()) return false;
        TARNCallbackRecord listen{reinterpret_cast<void*>(&HearAnnouncement), 0};
        return Call(&source, kOvTARNCommand_CapSet, 3, kOvTARNDataType_CallbackPtr, Ptr(&listen)) == 0;
    }
    bool OpenSource() { return Open(&module, camera_, source); }
    // Pictures taken one at a time, each announced and its item opened and closed (the module holds a
    // new picture back while the host has the one before in hand).
    bool TakePictures(Sim& sim, std::uint32_t cameraId) {
        g_announcedCount = 0;
        for (int i = 0; i < kPictures; ++i) {
            OvSimObject picture{};
            picture.fileName = "ABCD0001.JPG";
            picture.captureDate = "20240305T102030";
            picture.size = 20000;
            picture.storageId = kCardStorage;
            if (!sim.addObject(cameraId, &picture, ptp::ev::kObjectAddedInCard)) return false;
            for (int step = 0; step < 200 && g_announcedCount == i; ++step) Call(&source, kOvTARNCommand_Async);
            if (g_announcedCount == i || !OpenClose(source, g_announced[i])) return false;
        }
        return true;
    }
    bool OpenItem() { return Open(&source, g_announced[next_++ % kPictures], item); }

    TARNObjectRecord module = BlankRecord(), source = BlankRecord(), item = BlankRecord(), image = BlankRecord();

private:
    TARNEntryPointProc entry_;
    std::uint32_t camera_ = 0;
    int next_ = 0;
};

// One open and close cycle of a browsing host; false when a command failed.
struct OpenCloseCycle {
    const char* what;
    bool (*step)(Browser&);
};
const OpenCloseCycle kOpenCloseCycles[] = {
    {"item", [](Browser& h) { return h.OpenItem() && h.Close(h.item); }},
    {"item, image, thumbnail",
     [](Browser& h) {
         return h.OpenItem() && h.OpenClose(h.item, kImageChild) && h.OpenClose(h.item, kThumbnailChild) &&
                h.Close(h.item);
     }},
    {"item closed before its image",
     [](Browser& h) {
         return h.OpenItem() && h.Open(&h.item, kImageChild, h.image) && h.Close(h.item) && h.Close(h.image);
     }},
    {"source", [](Browser& h) { return h.Close(h.source) && h.OpenSource(); }},
    {"source closed before its item",
     [](Browser& h) { return h.OpenItem() && h.Close(h.source) && h.Close(h.item) && h.OpenSource(); }},
    {"module closed before its source",
     [](Browser& h) { return h.Close(h.module) && h.Close(h.source) && h.OpenModuleAndSource(); }},
};

// The cycles on one module file, kept loaded, each line per 1,000 cycles. Each cycle empties the
// simulator's log of transactions (the test equipment's, in this process too).
void RunOpenCloseCycles(Sim& sim, const ModuleFile& module, int cycles) {
    auto label = [&](const OpenCloseCycle& c) { return std::string(module.label) + ": " + c.what; };
    if (std::none_of(std::begin(kOpenCloseCycles), std::end(kOpenCloseCycles),
                     [&](const OpenCloseCycle& c) { return Wanted(label(c).c_str()); }))
        return;
    sim.reset();
    const std::uint32_t cameraId = sim.add(module.model);
    if (!cameraId || sim::RunDevTool((std::wstring(L"add") + module.plugOptions).c_str()) != 0) {
        std::printf("%s: cannot plug in the simulated camera\n", module.label);
        return;
    }
    {
        os::Library lib;
        const auto entry = lib.LoadFromFolder(os::ThisModuleFolder(), module.file)
                               ? lib.Resolve<TARNEntryPointProc>(kOvTARNEntryPointName)
                               : nullptr;
        Browser host(entry);
        if (!entry || !host.OpenModuleAndSource() || !host.TakePictures(sim, cameraId)) {
            std::printf("%s: cannot open the module and its source with %d pictures\n", module.label, kPictures);
        } else {
            for (const OpenCloseCycle& c : kOpenCloseCycles) {
                if (!Wanted(label(c).c_str())) continue;
                Measure(label(c).c_str(), cycles, 1000, "1,000 cycles", [&] {
                    sim.clearLog();
                    return c.step(host);
                });
            }
        }
        if (host.source.moduleRef) host.Close(host.source);
        if (host.module.moduleRef) host.Close(host.module);
    }
    sim::RunDevTool((std::wstring(L"remove") + module.plugOptions).c_str());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    bench::MemoryBenchOptions options;
    std::wstring problem;
    const auto line = bench::ParseMemoryBenchOptions(argc, argv, options, problem);
    if (const auto end = ov::cli::EndBeforeRun(line, "memory_bench", problem, &bench::PrintMemoryBenchHelp))
        return *end;
    const int cycles = options.cycles, calls = options.calls, every = options.every;
    g_listBlocks = options.blocks;
    for (const wchar_t c : options.only) g_only += static_cast<char>(c);
    // What a host has loaded long before it loads a module: the system DLLs the modules import.
    for (const wchar_t* system :
         {L"winmm.dll", L"user32.dll", L"gdi32.dll", L"setupapi.dll", L"advapi32.dll", L"ole32.dll", L"oleaut32.dll"})
        LoadLibraryW(system);
    // Kept loaded for the whole run, so that the modules' own loads and unloads keep its cameras.
    Sim sim;
    if (!sim.Load()) {
        std::printf("cannot load OvtPTP.dll beside the benchmark\n");
        return 1;
    }
    sim.reset();
    sim::RunDevTool(L"remove");  // no camera for the cycles

    std::printf("%-46s %9s %9s %7s\n", "what stays", "private", "heap", "blocks");
    auto cycle = [&](const char* label, const std::function<bool()>& step) {
        if (Wanted(label)) Measure(label, cycles, 1, "cycle", step);
    };
    cycle("baseline: load, unload bench_small.dll", [] { return LoadUnload(L"bench_small.dll"); });
    cycle("baseline: a thread with a hidden window", [] { return RunHiddenWindowThread(); });
    for (const ModuleFile& module : kModules) {
        char label[64];
        std::snprintf(label, sizeof label, "load, unload %ls", module.file);
        cycle(label, [&] { return LoadUnload(module.file); });
        std::snprintf(label, sizeof label, "load, open, close, unload %ls", module.file);
        cycle(label, [&] { return LoadOpenCloseUnload(module.file); });
        std::snprintf(label, sizeof label, "open, close %ls (kept loaded)", module.file);
        os::Library lib;
        const auto entry = lib.LoadFromFolder(os::ThisModuleFolder(), module.file)
                               ? lib.Resolve<TARNEntryPointProc>(kOvTARNEntryPointName)
                               : nullptr;
        cycle(label, [&] { return OpenAndCloseModule(entry); });
    }
    cycle("load, unload ovlivefeed.ax", [] { return LoadUnload(L"ovlivefeed.ax"); });
    std::printf("\n%-46s %9s %9s %7s\n", "what stays of the webcam filter's tries", "private", "heap", "blocks");
    RunFilterTries(cycles);
    std::printf("\n%-46s %9s %9s %7s\n", "what stays of open and close cycles", "private", "heap", "blocks");
    for (const ModuleFile& module : kModules) RunOpenCloseCycles(sim, module, cycles);
    std::printf("\n");
    for (const ModuleFile& module : kModules)
        for (Camera camera : {Camera::None, Camera::Quiet, Camera::Active})
            RunHostileCalls(sim, module, camera, calls, every);
    sim.reset();
    return 0;
}
