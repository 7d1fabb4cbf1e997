// bursts_bench: the webcam filter over a link that fails in bursts, as a capture application meets it.
// Plugs in a simulated camera of either family, runs "Orvel Livefeed" (from ovlivefeed.ax beside this
// program, through its class factory, with both modules beside it) into a Sample Grabber and a Null Renderer
// in a graph with its clock, and once live pictures come lets the transport fail every transaction for a
// while, then work for a while, again and again. It measures the share of the time the placeholder showed
// (from the first burst to the end of the last working spell), which working spells brought a new picture
// and how far into each the first came, and the process's CPU meanwhile; then how long the graph's Stop
// takes while the camera streams, while the tries after its lost link run, and as it meets a module's load.
//   bursts_bench [--family plover|curlew] [--spells N] [--fail S] [--work S] (--help says more)
// A benchmark, not a test: run by hand, never by ctest.
#include "camfeed/FeedNames.h"
#include "camfeed/FilterIds.h"
#include "camfeed/PlaceholderPicture.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "sim/SimControl.h"
#include "sim/devtool/RunDevTool.h"
#include "tools/bench/BurstsBenchOptions.h"
#include "tools/bench/GrabberGraph.h"
#include "tools/bench/LoaderLockHold.h"
#include "tools/bench/LivefeedBenchOptions.h"
#include <windows.h>
#include <dshow.h>
#include <qedit.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace {

using ov::bench::CpuSeconds;
using ov::bench::NowSeconds;

constexpr int kWidth = 1024, kHeight = 768;
constexpr DWORD kLiveLimitMs = 120000;
constexpr DWORD kSettleMs = 2000;  // live pictures before the first burst
constexpr int kStops = 3;          // of each kind
constexpr DWORD kTryingMs = 1000;  // after the placeholder came, before a stop that meets the tries
constexpr DWORD kLoaderLockHeldMs = 1000, kIntoTheHoldMs = 100;

// A family's camera as the simulator and the device tool know it, in the order of kLivefeedFamilies.
struct Family {
    const char* model;  // the simulator's; null for the first family
    const wchar_t* plugOptions;
};
const Family kFamilies[] = {{nullptr, L""}, {"curlew", L" --model curlew"}};
static_assert(std::size(kFamilies) == std::size(ov::bench::kLivefeedFamilies));

// What each frame showed, when: the placeholder, a new camera picture, or the last one again.
enum class Shown { Placeholder, NewPicture, SamePicture };
struct Sample {
    double at;
    Shown shown;
};

// Records every frame on the streaming thread.
class Recorder : public ISampleGrabberCB {
public:
    explicit Recorder(std::vector<BYTE> placeholder) : placeholder_(std::move(placeholder)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = (iid == IID_IUnknown || iid == IID_ISampleGrabberCB) ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SampleCB(double, IMediaSample* sample) override {
        BYTE* bytes = nullptr;
        const long n = sample->GetActualDataLength();
        if (FAILED(sample->GetPointer(&bytes)) || n <= 0) return S_OK;
        const double now = NowSeconds();
        Shown shown = Shown::SamePicture;
        if (static_cast<size_t>(n) == placeholder_.size() && std::memcmp(bytes, placeholder_.data(), n) == 0) {
            shown = Shown::Placeholder;
        } else if (static_cast<size_t>(n) != last_.size() || std::memcmp(bytes, last_.data(), n) != 0) {
            shown = Shown::NewPicture;
            last_.assign(bytes, bytes + n);
        }
        std::lock_guard<std::mutex> guard(mutex_);
        samples_.push_back({now, shown});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE BufferCB(double, BYTE*, long) override { return S_OK; }

    std::vector<Sample> Samples() {
        std::lock_guard<std::mutex> guard(mutex_);
        return samples_;
    }
    bool ShownSince(double from, Shown shown) {
        std::lock_guard<std::mutex> guard(mutex_);
        return std::any_of(samples_.begin(), samples_.end(),
                           [&](const Sample& s) { return s.at >= from && s.shown == shown; });
    }

private:
    const std::vector<BYTE> placeholder_;
    std::vector<BYTE> last_;  // the streaming thread's only
    std::mutex mutex_;
    std::vector<Sample> samples_;
};

struct Sim {
    ov::os::Library library;
    decltype(&::OvSimReset) reset = nullptr;
    decltype(&::OvSimAddCamera) add = nullptr;
    decltype(&::OvSimFailTransport) fail = nullptr;
    decltype(&::OvSimClearFaults) clear = nullptr;

    bool Load() {
        if (!library.LoadFromFolder(ov::os::ThisModuleFolder(), L"OvtPTP.dll")) return false;
        reset = library.Resolve<decltype(reset)>("OvSimReset");
        add = library.Resolve<decltype(add)>("OvSimAddCamera");
        fail = library.Resolve<decltype(fail)>("OvSimFailTransport");
        clear = library.Resolve<decltype(clear)>("OvSimClearFaults");
        return reset && add && fail && clear;
    }
};

// Waits until the recorder has shown that since the time; false after the limit.
bool Await(Recorder& recorder, double since, Shown shown) {
    const double until = NowSeconds() + kLiveLimitMs / 1000.0;
    while (!recorder.ShownSince(since, shown)) {
        if (NowSeconds() > until) return false;
        Sleep(10);
    }
    return true;
}

// How long the graph's Stop takes while the camera streams, and while the tries after its lost link run
// (the link failing until the placeholder shows, then a second more); the graph runs again after each.
// Then how long a Stop takes that meets a module's load or unload of a try (the tries after the quick ones
// load the modules), held open: the system's loader lock held by another thread, as a load holds it.
bool MeasureStops(Sim& sim, std::uint32_t camera, IMediaControl* control, Recorder& recorder) {
    double live[2] = {1e9, 0}, lost[2] = {1e9, 0};
    auto timeStop = [&](double (&range)[2]) {
        const double t = NowSeconds();
        control->Stop();
        const double took = NowSeconds() - t;
        range[0] = std::min(range[0], took);
        range[1] = std::max(range[1], took);
    };
    auto runUntilLive = [&] {
        sim.clear();
        const double run = NowSeconds();
        return SUCCEEDED(control->Run()) && Await(recorder, run, Shown::NewPicture);
    };
    for (int i = 0; i < kStops; ++i) {
        timeStop(live);
        if (!runUntilLive()) return false;
        const double failed = NowSeconds();
        if (!sim.fail(camera, OV_SIM_ANY_OPERATION, OV_SIM_STATUS_UNKNOWN_DEVICE, OV_SIM_FOREVER) ||
            !Await(recorder, failed, Shown::Placeholder))
            return false;
        Sleep(kTryingMs);
        timeStop(lost);
        if (!runUntilLive()) return false;
    }
    std::printf("stop: %.2f-%.2f s while streaming, %.2f-%.2f s while the tries after a lost link run (%d each)\n",
                live[0], live[1], lost[0], lost[1], kStops);
    // A module's load as a try meets it, held open: the link failing, another thread holds the system's
    // loader lock for a while, and the stop comes a little into it.
    if (!sim.fail(camera, OV_SIM_ANY_OPERATION, OV_SIM_STATUS_UNKNOWN_DEVICE, OV_SIM_FOREVER) ||
        !Await(recorder, NowSeconds(), Shown::Placeholder))
        return false;
    double held[2] = {1e9, 0};
    for (int i = 0; i < kStops; ++i) {
        ov::bench::LoaderLockHold hold(kLoaderLockHeldMs);
        if (!hold.Start()) return false;
        Sleep(kIntoTheHoldMs);
        timeStop(held);
        hold.Wait();
        if (FAILED(control->Run())) return false;
        Sleep(kTryingMs);
    }
    sim.clear();
    std::printf("stop: %.2f-%.2f s %lu ms into a hold of the loader lock of %lu ms (%d), the link failing\n", held[0],
                held[1], kIntoTheHoldMs, kLoaderLockHeldMs, kStops);
    return true;
}

// The spells' figures from the frames recorded.
void Report(const std::vector<Sample>& samples, double from, double to, const std::vector<double>& spellStarts,
            double workSeconds, double cpu) {
    double placeholder = 0;
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const double a = std::max(samples[i].at, from), b = std::min(samples[i + 1].at, to);
        if (b > a && samples[i].shown == Shown::Placeholder) placeholder += b - a;
    }
    int withPicture = 0;
    double first = 1e9, last = 0;
    for (double start : spellStarts) {
        const auto it = std::find_if(samples.begin(), samples.end(), [&](const Sample& s) {
            return s.at >= start && s.at < start + workSeconds && s.shown == Shown::NewPicture;
        });
        if (it == samples.end()) {
            std::printf("  spell at %6.2f s: no new picture\n", start - from);
            continue;
        }
        ++withPicture;
        first = std::min(first, it->at - start);
        last = std::max(last, it->at - start);
        std::printf("  spell at %6.2f s: first new picture %.2f s in\n", start - from, it->at - start);
    }
    std::printf("placeholder %.0f %% of %.1f s; a new picture in %d of %zu working spells", 100 * placeholder / (to - from),
                to - from, withPicture, spellStarts.size());
    if (withPicture) std::printf(", %.2f-%.2f s in", first, last);
    std::printf("; CPU %.2f cores\n", cpu / (to - from));
}

bool RunBursts(Sim& sim, std::uint32_t camera, const ov::bench::BurstsBenchOptions& options) {
    ov::os::Library ax;
    if (!ax.LoadFromFolder(ov::os::ThisModuleFolder(), L"ovlivefeed.ax")) {
        std::printf("cannot load ovlivefeed.ax beside the benchmark\n");
        return false;
    }
    std::vector<BYTE> placeholder;
    if (!ov::camfeed::BuildPlaceholderFrame(ax.Get(), kWidth, kHeight, placeholder)) {
        std::printf("cannot read the placeholder picture of ovlivefeed.ax\n");
        return false;
    }
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    auto get = ax.Resolve<GetClassObject>("DllGetClassObject");
    IClassFactory* factory = nullptr;
    Recorder recorder(std::move(placeholder));
    ov::bench::GrabberGraph graph;
    HRESULT hr =
        get ? get(ov::camfeed::CLSID_OrvelLivefeed, IID_IClassFactory, reinterpret_cast<void**>(&factory)) : E_FAIL;
    // As capture applications run it: with the graph's clock, 30 frames/s at most.
    if (SUCCEEDED(hr)) hr = graph.Build(factory, &recorder, ov::bench::GrabberGraph::Clock::Graph);
    IMediaControl* control = SUCCEEDED(hr) ? graph.Control() : nullptr;
    if (SUCCEEDED(hr)) hr = control->Run();
    bool measured = false;
    if (FAILED(hr)) {
        std::printf("building or running the graph failed: 0x%08lX\n", static_cast<unsigned long>(hr));
    } else {
        const double started = NowSeconds();
        if (!Await(recorder, 0, Shown::NewPicture)) {
            std::printf("no live picture within %lu s\n", kLiveLimitMs / 1000);
        } else {
            std::printf("live after %.2f s\n", NowSeconds() - started);
            Sleep(kSettleMs);
            std::vector<double> spellStarts;
            const double from = NowSeconds(), cpu0 = CpuSeconds();
            bool faults = true;
            for (int spell = 0; spell < options.spells && faults; ++spell) {
                faults = sim.fail(camera, OV_SIM_ANY_OPERATION, OV_SIM_STATUS_UNKNOWN_DEVICE, OV_SIM_FOREVER) &&
                         (Sleep(static_cast<DWORD>(options.failSeconds) * 1000), sim.clear());
                spellStarts.push_back(NowSeconds());
                Sleep(static_cast<DWORD>(options.workSeconds) * 1000);
            }
            const double to = NowSeconds(), cpu = CpuSeconds() - cpu0;
            if (!faults) {
                std::printf("the simulator took no fault\n");
            } else {
                Report(recorder.Samples(), from, to, spellStarts, options.workSeconds, cpu);
                measured = MeasureStops(sim, camera, control, recorder);
                if (!measured) std::printf("the graph did not go live again, or the camera was not lost\n");
            }
        }
        control->Stop();
    }
    ov::bench::SafeRelease(factory);
    return measured;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    ov::bench::BurstsBenchOptions options;
    std::wstring problem;
    const auto line = ov::bench::ParseBurstsBenchOptions(argc, argv, options, problem);
    if (const auto end = ov::cli::EndBeforeRun(line, "bursts_bench", problem, &ov::bench::PrintBurstsBenchHelp))
        return *end;
    const Family& family = kFamilies[options.family];
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return 1;
    // Kept loaded for the whole run, so the module's own loads and unloads keep the camera.
    Sim sim;
    if (!sim.Load()) {
        std::printf("cannot load OvtPTP.dll beside the benchmark\n");
        return 1;
    }
    sim.reset();
    const std::uint32_t camera = sim.add(family.model);
    const std::wstring plug = std::wstring(L"add") + family.plugOptions;
    if (!camera || ov::sim::RunDevTool(plug.c_str()) != 0) {
        std::printf("cannot plug in the simulated camera\n");
        return 1;
    }
    const DWORD largest = 3;  // the live-view size setting, whatever an earlier run left
    RegSetKeyValueA(HKEY_CURRENT_USER, ov::camfeed::kSettingsKey, ov::camfeed::kImageSizeValue, REG_DWORD, &largest,
                    sizeof largest);
    std::printf("%ls camera; %d bursts of %d s failing, each followed by %d s working\n",
                ov::bench::kLivefeedFamilies[options.family], options.spells, options.failSeconds,
                options.workSeconds);
    const bool ran = RunBursts(sim, camera, options);
    ov::sim::RunDevTool((std::wstring(L"remove") + family.plugOptions).c_str());
    sim.reset();
    CoUninitialize();
    return ran ? 0 : 1;
}
