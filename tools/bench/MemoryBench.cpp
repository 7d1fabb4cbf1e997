// memory_bench: what the modules keep of the process's memory for good.
//   1. Cycles, each measured over --cycles rounds (default 200) after 5 warm-up rounds:
//      - the baselines, the platform's own share: a small DLL without a C++ runtime loaded and unloaded
//        (the loader), and a thread that registers a window class, makes a hidden window, ends and
//        unregisters the class (what each module's watcher does at every module open);
//      - each module file loaded and unloaded bare; loaded, its module object opened and closed through
//        TARNEntryPoint, and unloaded (what the webcam filter's retry does about every 5 s while no camera
//        is there); and kept loaded while its module object is opened and closed;
//      - the webcam filter's file loaded and unloaded bare.
//   2. Host calls, --calls of them (default 20,000) in batches of 100, from a fixed seed: well-formed
//      TARNEntryPoint calls of any command (Async, children opened and closed, capability counts and
//      descriptions, marks and aborts, child enumerations, parents, and capability commands mostly with
//      the data type the capability takes, on zeroed records with room behind their pointers) on an
//      opened module with no camera; on the module and its source over the simulated camera sending no
//      events; and the same while the camera takes a picture every 400 calls. Between batches the host
//      closes what it opened under the module and source, so each measurement sees the same tree. A
//      second line does the same with calls that close anything, the module too, each batch on a tree
//      opened anew and closed whole after it: what stays for good.
// Each line gives what stays per cycle (per 1,000 calls) two ways:
//   private: the private bytes the system reports (GetProcessMemoryInfo; Wine leaves PrivateUsage at 0 and
//            reports the same figure, its resident anonymous pages, as PagefileUsage, which on Windows
//            equals PrivateUsage): the memory the process holds, whoever took it, the platform's own
//            libraries too, but by whole pages and only once the heap asks the system for more;
//   heap:    the bytes of the busy blocks of every heap of the process (HeapWalk of each heap), counted
//            to the byte the moment a block is kept; the walk keeps its own record outside every heap.
// The heap walk tells what the modules keep (everything they allocate lives in a heap); the private bytes
// show the rest, the platform's included. --blocks lists the blocks a line kept, by size, each size with
// the first bytes of one of them; --only TEXT runs the lines whose label holds TEXT.
//   memory_bench [--cycles N] [--calls N] [--blocks] [--only TEXT]
// A benchmark, not a test: run by hand, never by ctest.
#include "contracts/TarnConstants.h"
#include "contracts/TarnRecords.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "sim/SimControl.h"
#include "sim/devtool/RunDevTool.h"
#include <windows.h>
#include <psapi.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <map>
#include <new>
#include <random>
#include <string>
#include <utility>

namespace {

using namespace ov;

constexpr int kWarmup = 5;
constexpr std::size_t kDataBytes = 16384;  // a call's data block: a record with room behind its pointer
constexpr int kBatch = 100;                // host calls between two measurements
constexpr int kPictureEvery = 400;         // host calls between two pictures of an active camera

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
        Walk([&](std::uintptr_t, std::size_t) { ++blocks; });
        capacity_ = blocks + blocks / 4 + 4096;  // room for what the second walk finds besides
        blocks_ = static_cast<Block*>(
            VirtualAlloc(nullptr, capacity_ * sizeof(Block), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (!blocks_) return;
        Walk([&](std::uintptr_t address, std::size_t size) {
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
    template <class Add>
    static void Walk(Add add) {
        HANDLE heaps[256];
        const DWORD count = std::min<DWORD>(GetProcessHeaps(256, heaps), 256);
        for (DWORD i = 0; i < count; ++i) {
            if (!HeapLock(heaps[i])) continue;
            PROCESS_HEAP_ENTRY entry{};
            while (HeapWalk(heaps[i], &entry))
                if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                    add(reinterpret_cast<std::uintptr_t>(entry.lpData), static_cast<std::size_t>(entry.cbData));
            HeapUnlock(heaps[i]);
        }
    }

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
    const double scale = static_cast<double>(per) / rounds;
    std::printf("%-46s %9.0f %9.0f  bytes per %s (%d rounds: %+lld private, %+lld heap)\n", label,
                static_cast<double>(privateGrowth) * scale, static_cast<double>(heapGrowth) * scale, unit, rounds,
                static_cast<long long>(privateGrowth), static_cast<long long>(heapGrowth));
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

// A host making well-formed calls from a fixed seed. It allocates nothing while it calls: its records,
// data blocks and the ids its event procedure hears sit in fixed slots outside every heap, so what
// grows is the module's.
class Host {
public:
    static constexpr std::size_t kSlots = 48;   // objects open at once, at most
    static constexpr std::size_t kBlocks = 64;  // data blocks, used in turn (a queued command may still
                                                // write into an old one: it stays valid memory)
    static constexpr std::size_t kMaxCaps = 512;

    explicit Host(TARNEntryPointProc entry) : entry_(entry) {
        slots_ = static_cast<Object*>(
            VirtualAlloc(nullptr, sizeof(Object) * kSlots, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        blocks_ = static_cast<unsigned char*>(
            VirtualAlloc(nullptr, kBlocks * kDataBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        for (std::size_t i = 0; slots_ && i < kSlots; ++i) new (&slots_[i]) Object();
        listener_ = this;
    }
    ~Host() {
        listener_ = nullptr;
        if (slots_) VirtualFree(slots_, 0, MEM_RELEASE);
        if (blocks_) VirtualFree(blocks_, 0, MEM_RELEASE);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The tree the calls keep: the module, in slot 0, and with a camera its source, in slot 1,
    // listening. False when either cannot be opened.
    bool OpenTree(bool camera) {
        tree_ = 0;
        if (!entry_ || !slots_ || !blocks_ || !OpenModule()) return false;
        tree_ = 1;
        if (!camera) return true;
        cameraId_ = ListedCamera();
        Object* source = OpenChild(slots_[0], cameraId_);
        if (!source) return false;
        Listen(*source);
        tree_ = 2;
        return true;
    }
    // Whether the calls keep the tree open (else they close anything, and open the module again).
    void KeepTree(bool keep) { keepTree_ = keep; }
    // Closes every object still open but the tree (all of them with keepTree false), children first.
    void Close(bool keepTree) {
        if (!slots_) return;
        for (std::uint32_t type = kOvTARNObjectType_DataObject; type >= kOvTARNObjectType_Module; --type)
            for (std::size_t i = keepTree ? tree_ : 0; i < kSlots; ++i)
                if (slots_[i].type == type && slots_[i].Open()) Call(slots_[i], kOvTARNCommand_Close, 0, 0, 0);
    }

    void OneCall() {
        if (!slots_[0].Open() && !OpenModule()) return;
        Object* open[kSlots];
        std::uint32_t count = 0;
        for (std::size_t i = 0; i < kSlots; ++i)
            if (slots_[i].Open()) open[count++] = &slots_[i];
        Object& object = *open[Pick(count)];
        const std::uint32_t roll = Pick(100);
        if (roll < 8) {
            Call(object, kOvTARNCommand_Async, 0, 0, 0);
        } else if (roll < 16) {
            Object* child = OpenChild(object, ChildId(object.type));
            if (child && child->type <= kOvTARNObjectType_Item && Chance(50)) Listen(*child);
        } else if (roll < 19) {
            // Parents go less often than children, so that the tree grows.
            const bool inTree = &object - slots_ < static_cast<std::ptrdiff_t>(tree_);
            if (Pick(4) < object.type && !(keepTree_ && inTree)) Call(object, kOvTARNCommand_Close, 0, 0, 0);
        } else if (roll < 22) {
            Call(object, kOvTARNCommand_GetCapInfo, object.capCount, kOvTARNDataType_CapInfoPtr, Ptr(Block()));
        } else if (roll < 24) {
            Call(object, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(Block()));
        } else if (roll < 30) {
            Call(object, kOvTARNCommand_Mark + Pick(3), 0, 0, 0);
        } else if (roll < 34) {
            Call(object, kOvTARNCommand_EnumChildren, 0, 0, 0);
        } else if (roll < 37) {
            Call(object, kOvTARNCommand_GetParent, 0, kOvTARNDataType_ObjectPtr, Ptr(Block()));
        } else if (object.capCount != 0) {
            const TARNCapInfoRecord& cap = object.caps[Pick(object.capCount)];
            std::uint32_t dataType = Chance(80) ? DataTypeOfCapType(cap.capType) : Pick(20);
            if (dataType == kOvTARNDataType_CallbackPtr) dataType = kOvTARNDataType_Null;
            Call(object, kOvTARNCommand_CapStart + Pick(5), cap.capId, dataType, DataFor(dataType));
        }
    }

private:
    struct Object {
        TARNObjectRecord record = BlankRecord();
        std::uint32_t type = 0;  // 0: the slot was never used
        std::uint32_t capCount = 0;
        TARNCapInfoRecord caps[kMaxCaps];
        bool Open() const { return type != 0 && record.moduleRef != nullptr; }
    };
    static constexpr std::size_t kHeard = 16;

    // Keeps the ids of children the module announced (AddChild), the newest.
    static std::int32_t HearEvent(std::uint64_t, std::uint32_t event, std::uint64_t data) {
        if (event == kOvTARNEvent_AddChild && listener_)
            listener_->heard_[listener_->heardCount_++ % kHeard] = static_cast<std::uint32_t>(data);
        return 0;
    }

    std::int32_t Call(Object& object, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                      std::uint64_t data) {
        return entry_(&object.record, command, param, dataType, data, &Complete, 0);
    }

    std::uint32_t Pick(std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(rng_() % n); }
    bool Chance(std::uint32_t percent) { return Pick(100) < percent; }

    // The next data block, zeroed.
    unsigned char* Block() {
        unsigned char* block = blocks_ + (nextBlock_++ % kBlocks) * kDataBytes;
        std::memset(block, 0, kDataBytes);
        return block;
    }

    bool OpenModule() {
        Object& module = slots_[0];
        module = Object();
        if (entry_(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module.record), &Complete, 0) != 0)
            return false;
        module.type = kOvTARNObjectType_Module;
        Describe(module);
        return true;
    }
    std::uint32_t ListedCamera() {
        std::uint32_t id = 0;
        TARNEnumRecord children{};
        children.elements = &id;
        if (Call(slots_[0], kOvTARNCommand_CapGet, 7, kOvTARNDataType_EnumPtr, Ptr(&children)) != 0 ||
            children.elementCount != 1 ||
            Call(slots_[0], kOvTARNCommand_CapGetArray, 7, kOvTARNDataType_EnumPtr, Ptr(&children)) != 0)
            return 0;
        return id;
    }
    // A child id for an Open under an object of that type: mostly one the host was told of.
    std::uint32_t ChildId(std::uint32_t type) {
        switch (type) {
        case kOvTARNObjectType_Module:
            return Chance(85) ? cameraId_ : Pick(4);
        case kOvTARNObjectType_Source:
            if (heardCount_ != 0 && Chance(80))
                return heard_[Pick(static_cast<std::uint32_t>(std::min(heardCount_, kHeard)))];
            return 0x28000000u + Pick(16);
        case kOvTARNObjectType_Item: {
            static constexpr std::uint32_t kKinds[] = {1, 8, 4, 2};
            return kKinds[Pick(4)];
        }
        default:
            return Pick(16);
        }
    }
    // Opens a child in a free slot, as a host does; null when there is none or the Open failed.
    Object* OpenChild(Object& parent, std::uint32_t id) {
        Object* child = nullptr;
        for (std::size_t i = 1; i < kSlots && !child; ++i)
            if (!slots_[i].Open()) child = &slots_[i];
        if (!child) return nullptr;
        *child = Object();
        if (Call(parent, kOvTARNCommand_Open, id, kOvTARNDataType_ObjectPtr, Ptr(&child->record)) != 0) return nullptr;
        child->type = parent.type + 1;
        Describe(*child);
        return child;
    }
    void Describe(Object& object) {
        std::uint32_t count = 0;
        object.capCount = 0;
        if (Call(object, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(&count)) != 0 || count == 0 ||
            count > kMaxCaps)
            return;
        if (Call(object, kOvTARNCommand_GetCapInfo, count, kOvTARNDataType_CapInfoPtr, Ptr(object.caps)) == 0)
            object.capCount = count;
    }
    void Listen(Object& object) {
        TARNCallbackRecord callback{reinterpret_cast<void*>(&HearEvent), 0x3E};
        Call(object, kOvTARNCommand_CapSet, 3, kOvTARNDataType_CallbackPtr, Ptr(&callback));
    }

    // The data of one call for the data type: a zeroed record, half of them with room behind its pointer.
    std::uint64_t DataFor(std::uint32_t dataType) {
        if (dataType == kOvTARNDataType_Null) return 0;
        if (dataType == kOvTARNDataType_Boolean || dataType == kOvTARNDataType_Integer ||
            dataType == kOvTARNDataType_Unsigned)
            return Pick(8);
        unsigned char* block = Block();
        unsigned char* room = block + kDataBytes / 2;
        if (Chance(50)) return Ptr(block);
        switch (dataType) {
        case kOvTARNDataType_EnumPtr: {
            auto* e = reinterpret_cast<TARNEnumRecord*>(block);
            e->elementCount = Pick(64);
            e->elementSize = 4;
            e->elements = room;
            break;
        }
        case kOvTARNDataType_ArrayPtr: {
            auto* a = reinterpret_cast<TARNArrayRecord*>(block);
            a->elementCount = Pick(kDataBytes / 2);
            a->elementSize = 1;
            a->data = room;
            break;
        }
        case kOvTARNDataType_GenericPtr: {
            auto* v = reinterpret_cast<TARNVideoDataRecord*>(block);
            v->length = Pick(kDataBytes / 2);
            v->buffer = room;
            break;
        }
        case kOvTARNDataType_StringPtr:
            std::memcpy(block, "ABCD0001.JPG", 13);
            break;
        default:
            break;
        }
        return Ptr(block);
    }

    static Host* listener_;
    TARNEntryPointProc entry_;
    Object* slots_ = nullptr;
    std::size_t tree_ = 0;  // slots of the tree the calls keep
    bool keepTree_ = true;
    unsigned char* blocks_ = nullptr;
    std::size_t nextBlock_ = 0;
    std::uint32_t cameraId_ = 0;
    std::uint32_t heard_[kHeard] = {};
    std::size_t heardCount_ = 0;
    std::mt19937 rng_{65};
};

Host* Host::listener_ = nullptr;

// ---- the simulated camera ----

struct Sim {
    os::Library library;
    decltype(&::OvSimReset) reset = nullptr;
    decltype(&::OvSimAddCamera) add = nullptr;
    decltype(&::OvSimAddObject) addObject = nullptr;
    decltype(&::OvSimRemoveObject) removeObject = nullptr;
    decltype(&::OvSimLogClear) clearLog = nullptr;

    bool Load() {
        if (!library.LoadFromFolder(os::ThisModuleFolder(), L"OvtPTP.dll")) return false;
        reset = library.Resolve<decltype(reset)>("OvSimReset");
        add = library.Resolve<decltype(add)>("OvSimAddCamera");
        addObject = library.Resolve<decltype(addObject)>("OvSimAddObject");
        removeObject = library.Resolve<decltype(removeObject)>("OvSimRemoveObject");
        clearLog = library.Resolve<decltype(clearLog)>("OvSimLogClear");
        return reset && add && addObject && removeObject && clearLog;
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

// The host calls on one module. An active camera takes a picture on its card (its previous one taken
// off, so that the camera's own memory stays as it was) every 400 calls. The simulator's log of
// transactions, the test equipment's but in this process too, is emptied after every batch.
void MeasureHostCalls(Sim& sim, const ModuleFile& module, Camera camera, int calls) {
    static const char* const kCameraLabels[] = {"no camera", "camera, no events", "camera taking pictures"};
    char label[64];
    std::snprintf(label, sizeof label, "%s calls, %s", module.label, kCameraLabels[static_cast<int>(camera)]);
    if (!Wanted(label)) return;
    const bool withCamera = camera != Camera::None;
    sim.reset();
    std::uint32_t cameraId = 0;
    if (withCamera && (!(cameraId = sim.add(module.model)) ||
                       sim::RunDevTool((std::wstring(L"add") + module.plugOptions).c_str()) != 0)) {
        std::printf("%-46s cannot plug in the simulated camera\n", label);
        return;
    }
    {
        os::Library lib;
        Host host(lib.LoadFromFolder(os::ThisModuleFolder(), module.file)
                      ? lib.Resolve<TARNEntryPointProc>(kOvTARNEntryPointName)
                      : nullptr);
        int made = 0;
        std::uint32_t picture = 0;
        auto batch = [&] {
            for (int i = 0; i < kBatch; ++i) {
                if (camera == Camera::Active && ++made % kPictureEvery == 0) {
                    if (picture) sim.removeObject(cameraId, picture);
                    OvSimObject object{};
                    object.fileName = "ABCD0001.JPG";
                    object.captureDate = "20240305T102030";
                    object.size = 20000;
                    picture = sim.addObject(cameraId, &object, 0xC101);
                }
                host.OneCall();
            }
            sim.clearLog();
        };
        if (!host.OpenTree(withCamera)) {
            std::printf("%-46s cannot open the module%s\n", label, withCamera ? " and its source" : "");
        } else {
            Measure(label, calls / kBatch, 1000 / kBatch, "1,000 calls", [&] {
                batch();
                host.Close(true);
                return true;
            });
            host.Close(false);
            host.KeepTree(false);
            Measure("  the same, the tree closed too", calls / kBatch, 1000 / kBatch, "1,000 calls", [&] {
                if (!host.OpenTree(withCamera)) return false;
                batch();
                host.Close(false);
                return true;
            });
        }
        host.Close(false);
    }
    if (withCamera) sim::RunDevTool((std::wstring(L"remove") + module.plugOptions).c_str());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int cycles = 200, calls = 20000;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        if (!wcscmp(argv[i], L"--cycles") && i + 1 < argc)
            cycles = _wtoi(argv[++i]);
        else if (!wcscmp(argv[i], L"--calls") && i + 1 < argc)
            calls = _wtoi(argv[++i]);
        else if (!wcscmp(argv[i], L"--blocks"))
            g_listBlocks = true;
        else if (!wcscmp(argv[i], L"--only") && i + 1 < argc)
            for (const wchar_t* c = argv[++i]; *c; ++c) g_only += static_cast<char>(*c);
        else
            usage = true;
    }
    if (usage || cycles < 1 || calls < kBatch) {
        std::fprintf(stderr, "usage: memory_bench [--cycles N] [--calls N] [--blocks] [--only TEXT]\n");
        return 2;
    }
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

    std::printf("%-46s %9s %9s\n", "what stays", "private", "heap");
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
    for (const ModuleFile& module : kModules)
        for (Camera camera : {Camera::None, Camera::Quiet, Camera::Active})
            MeasureHostCalls(sim, module, camera, calls);
    sim.reset();
    return 0;
}
