// picture_wait_bench: how long a new picture waits for its announcement and its acquire while other threads
// of the host read the camera, on a link that answers every transaction late. Plugs in a simulated camera of
// either family, opens its source through the module beside this program and, in three rows (no reader; two
// host threads reading the battery level once a second; the same two nonstop), lets the camera put pictures
// on its card or in its memory, one after another. The host's own thread polls the source every 50 ms until
// the picture is announced, then opens it and acquires its image, stepping the acquire without a pause.
// Prints per picture the time from the picture taken to its announcement and until the host's own thread
// had it, the acquire's duration and the host thread's longest call; per row the readers' reads and the
// longest of them.
//   picture_wait_bench [--family plover|curlew] [--where card|memory] [--pictures N] [--delay MS] [--size KIB]
//   [--max-transfer KIB]
// A benchmark, not a test: run by hand, never by ctest.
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
#include "tools/bench/PictureWaitBenchOptions.h"
#include <windows.h>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace ov;

constexpr DWORD kPollEveryMs = 50;      // the host's own thread, between two polls of its source
constexpr DWORD kReadEveryMs = 1000;    // a reader's pause in the once-a-second row
constexpr int kReaders = 2;
constexpr ULONGLONG kGiveUpMs = 600000;  // a picture not announced, or an acquire not done, within it
constexpr std::uint32_t kCardStorage = 0x00010001;  // as the camera reports its card
constexpr std::uint32_t kMemoryStorage = 0;         // the simulator's camera memory, freed as it is read
constexpr std::uint32_t kImageChild = 0x1;          // an item's image data object

struct Family {
    const char* model;           // the simulator's; null for the first family
    const wchar_t* plugOptions;  // the device tool's
    const wchar_t* module;
};
const Family kFamilies[] = {{nullptr, L"", L"CamletB.tnx"}, {"curlew", L" --model curlew", L"Camlet.tnx"}};
static_assert(std::size(kFamilies) == std::size(bench::kPictureWaitFamilies));

std::uint64_t Ptr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
double Seconds(ULONGLONG ms) { return static_cast<double>(ms) / 1000.0; }

TARNObjectRecord BlankRecord() {
    TARNObjectRecord record;
    std::memset(&record, 0, sizeof record);
    return record;
}

// What the host's procedures heard, on whichever of its threads the module called them.
std::mutex g_heard;
std::vector<std::pair<std::uint32_t, ULONGLONG>> g_announced;  // handle, when
std::atomic<bool> g_acquireDone{false};
std::atomic<std::int32_t> g_acquireResult{0};
std::atomic<std::uint64_t> g_imageBytes{0};

std::int32_t HearEvent(std::uint64_t, std::uint32_t event, std::uint64_t data) {
    if (event == kOvTARNEvent_AddChild) {
        std::lock_guard<std::mutex> guard(g_heard);
        g_announced.emplace_back(static_cast<std::uint32_t>(data), GetTickCount64());
    }
    return 0;
}

// When it was announced; 0 while it was not.
ULONGLONG AnnouncedAt(std::uint32_t handle) {
    std::lock_guard<std::mutex> guard(g_heard);
    for (const auto& [h, when] : g_announced)
        if (h == handle) return when;
    return 0;
}

void Complete(TARNObjectRecord*, std::uint32_t command, std::uint32_t param, std::uint32_t, std::uint64_t,
              std::uint64_t, std::int32_t result) {
    if (command == kOvTARNCommand_CapStart && param == kOvCapId_ImageAcquire) {
        g_acquireResult = result;
        g_acquireDone = true;
    }
}

std::int32_t TakeData(std::uint64_t, TARNDataInfoRecord* info, void*) {
    if (info->dataKind != kOvTARNDataKind_Thumbnail) g_imageBytes += info->file.length;
    return 0;
}

struct Sim {
    os::Library library;
    decltype(&::OvSimReset) reset = nullptr;
    decltype(&::OvSimAddCamera) add = nullptr;
    decltype(&::OvSimAddObject) addObject = nullptr;
    decltype(&::OvSimDelay) delay = nullptr;
    decltype(&::OvSimClearFaults) clearFaults = nullptr;
    decltype(&::OvSimSetMaxTransferSize) setMaxTransfer = nullptr;

    bool Load() {
        if (!library.LoadFromFolder(os::ThisModuleFolder(), L"OvtPTP.dll")) return false;
        reset = library.Resolve<decltype(reset)>("OvSimReset");
        add = library.Resolve<decltype(add)>("OvSimAddCamera");
        addObject = library.Resolve<decltype(addObject)>("OvSimAddObject");
        delay = library.Resolve<decltype(delay)>("OvSimDelay");
        clearFaults = library.Resolve<decltype(clearFaults)>("OvSimClearFaults");
        setMaxTransfer = library.Resolve<decltype(setMaxTransfer)>("OvSimSetMaxTransferSize");
        return reset && add && addObject && delay && clearFaults && setMaxTransfer;
    }
};

// A host of the module: its module object and the source of its one camera, listened to.
class Host {
public:
    explicit Host(TARNEntryPointProc entry) : entry_(entry) {}

    std::int32_t Call(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param = 0,
                      std::uint32_t dataType = 0, std::uint64_t data = 0) {
        return entry_(object, command, param, dataType, data, &Complete, 0);
    }
    bool Open(TARNObjectRecord* parent, std::uint32_t id, TARNObjectRecord& child) {
        child = BlankRecord();
        return Call(parent, kOvTARNCommand_Open, id, kOvTARNDataType_ObjectPtr, Ptr(&child)) == 0;
    }
    bool Close(TARNObjectRecord& object) { return Call(&object, kOvTARNCommand_Close) == 0; }

    bool OpenSource() {
        if (!Open(nullptr, 0, module_)) return false;
        std::uint32_t id = 0;
        TARNEnumRecord children{};
        children.elements = &id;
        if (Call(&module_, kOvTARNCommand_CapGet, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&children)) != 0 ||
            children.elementCount != 1 ||
            Call(&module_, kOvTARNCommand_CapGetArray, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&children)) != 0 ||
            !Open(&module_, id, source))
            return false;
        TARNCallbackRecord listen{reinterpret_cast<void*>(&HearEvent), 0};
        return Call(&source, kOvTARNCommand_CapSet, kOvCapId_EventProc, kOvTARNDataType_CallbackPtr, Ptr(&listen)) == 0;
    }
    void CloseAll() {
        if (source.moduleRef) Close(source);
        if (module_.moduleRef) Close(module_);
    }

    TARNObjectRecord source = BlankRecord();

private:
    TARNEntryPointProc entry_;
    TARNObjectRecord module_ = BlankRecord();
};

// Host threads reading the source's battery level, each nonstop or with a pause after every read.
class Readers {
public:
    void Start(Host& host, int count, DWORD pauseMs) {
        for (int i = 0; i < count; ++i) {
            threads_.emplace_back([this, &host, pauseMs] {
                while (!stop_) {
                    std::int32_t level = 0;
                    const ULONGLONG from = GetTickCount64();
                    const std::int32_t result = host.Call(&host.source, kOvTARNCommand_CapGet, kOvCapId_BatteryLevel,
                                                          kOvTARNDataType_IntegerPtr, Ptr(&level));
                    const ULONGLONG took = GetTickCount64() - from;
                    ++reads_;
                    if (result != 0) ++failures_;
                    for (ULONGLONG longest = longestMs_; took > longest && !longestMs_.compare_exchange_weak(longest, took);) {
                    }
                    if (pauseMs) Sleep(pauseMs);
                }
            });
        }
    }
    void Stop() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
        threads_.clear();
    }
    int Reads() const { return reads_; }
    int Failures() const { return failures_; }
    ULONGLONG LongestMs() const { return longestMs_; }

private:
    std::vector<std::thread> threads_;
    std::atomic<bool> stop_{false};
    std::atomic<int> reads_{0}, failures_{0};
    std::atomic<ULONGLONG> longestMs_{0};
};

struct Row {
    const char* what;
    int readers;
    DWORD pauseMs;
};
const Row kRows[] = {
    {"no reader", 0, 0},
    {"two readers, once a second", kReaders, kReadEveryMs},
    {"two readers, nonstop", kReaders, 0},
};

// The times of a row's pictures, in seconds.
struct Times {
    std::vector<double> announced, inHand, acquired;
};

// One picture: taken, announced, acquired whole and let go of. False when a step failed (said why).
bool TakeOne(Host& host, Sim& sim, std::uint32_t camera, const std::vector<std::uint8_t>& bytes, bool inMemory,
             int number, Times& times) {
    OvSimObject picture{};
    picture.fileName = "WAIT0001.JPG";
    picture.data = bytes.data();
    picture.dataSize = bytes.size();
    picture.storageId = inMemory ? kMemoryStorage : kCardStorage;
    const std::uint32_t handle =
        sim.addObject(camera, &picture, inMemory ? ptp::ev::kObjectAddedInSdram : ptp::ev::kObjectAddedInCard);
    if (!handle) {
        std::printf("  the camera took no picture\n");
        return false;
    }
    const ULONGLONG taken = GetTickCount64();
    ULONGLONG longestCallMs = 0;
    auto step = [&](TARNObjectRecord* object) {
        const ULONGLONG from = GetTickCount64();
        host.Call(object, kOvTARNCommand_Async);
        longestCallMs = std::max(longestCallMs, GetTickCount64() - from);
    };
    while (!AnnouncedAt(handle) && GetTickCount64() - taken < kGiveUpMs) {
        step(&host.source);
        if (!AnnouncedAt(handle)) Sleep(kPollEveryMs);
    }
    // The procedure may have heard of it on a reader's thread while the host's own poll still waited.
    const ULONGLONG at = AnnouncedAt(handle), inHand = GetTickCount64();
    if (!at) {
        std::printf("  picture %d: not announced within %.0f s\n", number, Seconds(kGiveUpMs));
        return false;
    }
    TARNObjectRecord item, data;
    if (!host.Open(&host.source, handle, item)) {
        std::printf("  picture %d: its item did not open\n", number);
        return false;
    }
    bool ok = host.Open(&item, kImageChild, data);
    TARNCallbackRecord take{reinterpret_cast<void*>(&TakeData), 0};
    ok = ok && host.Call(&data, kOvTARNCommand_CapSet, kOvCapId_DataProc, kOvTARNDataType_CallbackPtr, Ptr(&take)) == 0;
    g_acquireDone = false;
    g_imageBytes = 0;
    const ULONGLONG start = GetTickCount64();
    if (ok) {
        const std::int32_t result = host.Call(&data, kOvTARNCommand_CapStart, kOvCapId_ImageAcquire);
        if (result != kOvTARNResult_Pending) {
            g_acquireResult = result;
            g_acquireDone = true;
        }
        while (!g_acquireDone && GetTickCount64() - start < kGiveUpMs) step(&data);
    }
    const ULONGLONG acquireMs = GetTickCount64() - start;
    if (data.moduleRef) host.Close(data);
    host.Close(item);
    if (!ok || !g_acquireDone || g_acquireResult != 0 || g_imageBytes != bytes.size()) {
        std::printf("  picture %d: the acquire failed (result %d, %llu of %zu bytes)\n", number,
                    static_cast<int>(g_acquireResult), static_cast<unsigned long long>(g_imageBytes), bytes.size());
        return false;
    }
    times.announced.push_back(Seconds(at - taken));
    times.inHand.push_back(Seconds(inHand - taken));
    times.acquired.push_back(Seconds(acquireMs));
    std::printf("  picture %d: announced after %5.1f s, in the host thread's hand after %5.1f s, acquired in %5.1f s;"
                " its longest call %5.1f s\n",
                number, Seconds(at - taken), Seconds(inHand - taken), Seconds(acquireMs), Seconds(longestCallMs));
    return true;
}

bool RunRow(Host& host, Sim& sim, std::uint32_t camera, const Row& row, const bench::PictureWaitBenchOptions& options) {
    std::printf("%s:\n", row.what);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(options.sizeKiB) * 1024);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + (i >> 12));
    Readers readers;
    readers.Start(host, row.readers, row.pauseMs);
    Times times;
    bool ok = true;
    for (int i = 1; ok && i <= options.pictures; ++i)
        ok = TakeOne(host, sim, camera, bytes, options.where == 1, i, times);
    readers.Stop();
    if (row.readers)
        std::printf("  readers: %d reads, %d failed, the longest %.1f s\n", readers.Reads(), readers.Failures(),
                    Seconds(readers.LongestMs()));
    auto range = [](const std::vector<double>& v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f-%.1f s", *std::min_element(v.begin(), v.end()),
                      *std::max_element(v.begin(), v.end()));
        return std::string(text);
    };
    if (ok)
        std::printf("  announced after %s, in the host thread's hand after %s, acquired in %s\n",
                    range(times.announced).c_str(), range(times.inHand).c_str(), range(times.acquired).c_str());
    return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    bench::PictureWaitBenchOptions options;
    std::wstring problem;
    const auto line = bench::ParsePictureWaitBenchOptions(argc, argv, options, problem);
    if (const auto end = cli::EndBeforeRun(line, "picture_wait_bench", problem, &bench::PrintPictureWaitBenchHelp))
        return *end;
    const Family& family = kFamilies[options.family];
    // Kept loaded for the whole run, so that the module's own loads and unloads keep its camera.
    Sim sim;
    if (!sim.Load()) {
        std::printf("cannot load OvtPTP.dll beside the benchmark\n");
        return 1;
    }
    sim.reset();
    sim.setMaxTransfer(static_cast<std::uint32_t>(options.maxTransferKiB) * 1024);
    sim::RunDevTool(L"remove");
    sim::RunDevTool(L"remove --model curlew");
    const std::uint32_t camera = sim.add(family.model);
    if (!camera || sim::RunDevTool((std::wstring(L"add") + family.plugOptions).c_str()) != 0) {
        std::printf("cannot plug in the simulated camera\n");
        return 1;
    }
    int rc = 0;
    {
        os::Library lib;
        const auto entry = lib.LoadFromFolder(os::ThisModuleFolder(), family.module)
                               ? lib.Resolve<TARNEntryPointProc>(kOvTARNEntryPointName)
                               : nullptr;
        Host host(entry);
        if (!entry || !host.OpenSource()) {
            std::printf("cannot open %ls and the source of its camera\n", family.module);
            rc = 1;
        } else {
            std::printf("%ls, pictures of %d KiB in the camera's %ls, every transaction answered %d ms late, ",
                        family.module, options.sizeKiB, bench::kPictureWaitPlaces[options.where], options.delayMs);
            if (options.maxTransferKiB)
                std::printf("at most %d KiB a transaction\n", options.maxTransferKiB);
            else
                std::printf("no transfer limit\n");
            sim.delay(camera, OV_SIM_ANY_OPERATION, static_cast<std::uint32_t>(options.delayMs), OV_SIM_FOREVER);
            for (const Row& row : kRows)
                if (!RunRow(host, sim, camera, row, options)) rc = 1;
            sim.clearFaults();
        }
        host.CloseAll();
    }
    sim::RunDevTool((std::wstring(L"remove") + family.plugOptions).c_str());
    sim.reset();
    return rc;
}
