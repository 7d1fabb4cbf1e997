// webcam_bench: the webcam filter as a capture application runs it. ICaptureGraphBuilder2 renders the
// capture pin of "Orvel Livefeed" (from ovlivefeed.ax beside this program, through its class factory)
// through a Sample Grabber into the default video renderer, with the graph's own clock. It measures:
//   1. no camera: frames per second and the process's CPU (cores) while the placeholder streams, and what
//      the process's memory and handles grow by meanwhile (per minute: private bytes, busy heap bytes);
//   2. the same while the system lists a camera that the transport does not offer (a camera of another
//      make, or one the transport cannot reach);
//   3. the simulated camera plugged in while the graph runs: the time until the first live frame;
//   4. with the camera: frames per second, CPU and the longest gap between two frames while live
//      pictures stream, alone and then with one and with two more instances of the filter in graphs of
//      their own beside it, waiting for a camera (a preview beside a recording); then again with the
//      waiting graphs ending in a null renderer, which draws nothing: the display's share told apart.
//   webcam_bench [--seconds N] [--unannounced] [--without-camera] (--help says more)
// Each measured phase lasts N seconds (default 10). --unannounced plugs the camera in without the
// system's device-change message (as a camera reached over the network may appear); --without-camera
// runs the first two phases alone (e.g. --seconds 600: ten minutes of each).
// A benchmark, not a test: run by hand, never by ctest.
#include "camfeed/FilterIds.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "sim/SimControl.h"
#include "sim/devtool/RunDevTool.h"
#include "tools/bench/BusyHeapBlocks.h"
#include "tools/bench/GrabberGraph.h"
#include "tools/bench/ProcessHandles.h"
#include "tools/bench/WebcamBenchOptions.h"
#include <windows.h>
#include <dshow.h>
#include <psapi.h>
#include <qedit.h>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using ov::bench::CpuSeconds;
using ov::bench::kClsidNullRenderer;
using ov::bench::kClsidSampleGrabber;
using ov::bench::NowSeconds;
using ov::bench::SafeRelease;

constexpr DWORD kWarmupMs = 2000;
constexpr DWORD kLiveLimitMs = 30000;
constexpr int kMaxWaiting = 2;  // instances waiting beside the streaming one, at most

// Counts the frames on the streaming thread, tells placeholder frames from live ones (the first frame of
// the run, with no camera yet, is the placeholder) and keeps the longest gap between two frames.
class Counter : public ISampleGrabberCB {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = (iid == IID_IUnknown || iid == IID_ISampleGrabberCB) ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SampleCB(double, IMediaSample* sample) override {
        BYTE* bytes = nullptr;
        const long n = sample->GetActualDataLength();
        const double now = NowSeconds();
        std::lock_guard<std::mutex> guard(mutex_);
        if (SUCCEEDED(sample->GetPointer(&bytes)) && n > 0) {
            if (placeholder_.empty()) {
                placeholder_.assign(bytes, bytes + n);
            } else if (firstLive_ == 0 &&
                       (static_cast<size_t>(n) != placeholder_.size() || memcmp(bytes, placeholder_.data(), n) != 0)) {
                firstLive_ = now;
            }
        }
        if (last_ != 0 && now - last_ > longestGap_) longestGap_ = now - last_;
        last_ = now;
        ++frames_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE BufferCB(double, BYTE*, long) override { return S_OK; }

    int Frames() const { return frames_.load(); }
    double FirstLive() {
        std::lock_guard<std::mutex> guard(mutex_);
        return firstLive_;
    }
    // The longest gap since the last call (also the one up to the next frame after it).
    double TakeLongestGap() {
        std::lock_guard<std::mutex> guard(mutex_);
        const double gap = std::max(longestGap_, last_ != 0 ? NowSeconds() - last_ : 0.0);
        longestGap_ = 0;
        return gap;
    }

private:
    std::atomic<int> frames_{0};
    std::mutex mutex_;
    std::vector<BYTE> placeholder_;
    double firstLive_ = 0;
    double last_ = 0;
    double longestGap_ = 0;
};

struct Rate {
    double fps = 0, cores = 0, longestGapMs = 0;
};

Rate Measure(Counter& counter, DWORD ms) {
    const double t0 = NowSeconds(), c0 = CpuSeconds();
    const int f0 = counter.Frames();
    counter.TakeLongestGap();
    Sleep(ms);
    const double wall = NowSeconds() - t0;
    return {(counter.Frames() - f0) / wall, (CpuSeconds() - c0) / wall, counter.TakeLongestGap() * 1000};
}

// What the process holds: private bytes (the figure Wine reports as the page-file use), the bytes of the
// busy blocks of every heap, and the handles.
struct Holdings {
    std::int64_t privateBytes = 0, heapBytes = 0;
    DWORD handles = 0;

    static Holdings Now() {
        Holdings h;
        PROCESS_MEMORY_COUNTERS_EX counters{};
        counters.cb = sizeof counters;
        if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                 sizeof counters))
            h.privateBytes = static_cast<std::int64_t>(counters.PrivateUsage != 0 ? counters.PrivateUsage
                                                                                   : counters.PagefileUsage);
        ov::bench::ForEachBusyHeapBlock([&](std::uintptr_t, std::size_t size) {
            h.heapBytes += static_cast<std::int64_t>(size);
        });
        h.handles = ov::bench::CountProcessHandles();
        return h;
    }
};

// A phase without a camera: frames, CPU, and what the process's holdings grow by, per minute; a phase
// longer than two minutes also gives a row each minute, so that growth that settles shows apart from
// growth that goes on.
void MeasureWithoutCamera(const char* label, Counter& counter, DWORD seconds) {
    constexpr DWORD kRowSeconds = 60;
    Sleep(kWarmupMs);
    const Holdings before = Holdings::Now();
    const double t0 = NowSeconds(), c0 = CpuSeconds();
    const int f0 = counter.Frames();
    if (seconds > 2 * kRowSeconds) {
        Holdings last = before;
        for (DWORD minute = 1; minute * kRowSeconds <= seconds; ++minute) {
            Sleep(kRowSeconds * 1000);
            const Holdings now = Holdings::Now();
            std::printf("  minute %2lu: %+8.1f KiB private, %+8.1f KiB heap, %lu handles\n", minute,
                        static_cast<double>(now.privateBytes - last.privateBytes) / 1024,
                        static_cast<double>(now.heapBytes - last.heapBytes) / 1024, now.handles);
            last = now;
        }
        Sleep((seconds % kRowSeconds) * 1000);
    } else {
        Sleep(seconds * 1000);
    }
    const double wall = NowSeconds() - t0;
    const Rate rate{(counter.Frames() - f0) / wall, (CpuSeconds() - c0) / wall, 0};
    const Holdings after = Holdings::Now();
    const double perMinute = 60.0 / seconds / 1024;
    std::printf("%-12s %5.1f frames/s, CPU %.2f cores; per minute %+.1f KiB private, %+.1f KiB heap; handles "
                "%lu -> %lu\n",
                label, rate.fps, rate.cores, static_cast<double>(after.privateBytes - before.privateBytes) * perMinute,
                static_cast<double>(after.heapBytes - before.heapBytes) * perMinute, before.handles, after.handles);
}

struct Sim {
    ov::os::Library library;
    decltype(&::OvSimReset) reset = nullptr;
    decltype(&::OvSimAddCamera) add = nullptr;
    decltype(&::OvSimGetCameraState) state = nullptr;

    bool Load() {
        if (!library.LoadFromFolder(ov::os::ThisModuleFolder(), L"OvtPTP.dll")) return false;
        reset = library.Resolve<decltype(reset)>("OvSimReset");
        add = library.Resolve<decltype(add)>("OvSimAddCamera");
        state = library.Resolve<decltype(state)>("OvSimGetCameraState");
        return reset && add && state;
    }
};

// Where a graph's frames end: a video window, as a capture application's preview, or a null renderer, which
// draws nothing (so that what the display costs is told apart from what the filter costs).
enum class Sink { Window, Null };

// One instance of the filter in a capture graph of its own, as a capture application builds it: the
// capture pin through a Sample Grabber into the default video renderer (or a null one), with the graph's clock.
class CaptureGraph {
public:
    ~CaptureGraph() {
        if (control_) control_->Stop();
        SafeRelease(control_);
        SafeRelease(grabber_);
        SafeRelease(grabberFilter_);
        SafeRelease(renderer_);
        SafeRelease(builder_);
        SafeRelease(source_);
        SafeRelease(graph_);
    }

    HRESULT Run(IClassFactory* factory, Counter& counter, Sink sink = Sink::Window) {
        HRESULT hr = factory->CreateInstance(nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&source_));
        if (SUCCEEDED(hr))
            hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                  reinterpret_cast<void**>(&graph_));
        if (SUCCEEDED(hr))
            hr = CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER, IID_ICaptureGraphBuilder2,
                                  reinterpret_cast<void**>(&builder_));
        if (SUCCEEDED(hr))
            hr = CoCreateInstance(kClsidSampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                  reinterpret_cast<void**>(&grabberFilter_));
        if (SUCCEEDED(hr) && sink == Sink::Null) {
            hr = CoCreateInstance(kClsidNullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                  reinterpret_cast<void**>(&renderer_));
            if (SUCCEEDED(hr)) hr = graph_->AddFilter(renderer_, L"Null renderer");
        }
        if (SUCCEEDED(hr)) hr = builder_->SetFiltergraph(graph_);
        if (SUCCEEDED(hr)) hr = graph_->AddFilter(source_, L"Orvel Livefeed");
        if (SUCCEEDED(hr)) hr = graph_->AddFilter(grabberFilter_, L"Grabber");
        if (SUCCEEDED(hr))
            hr = grabberFilter_->QueryInterface(IID_ISampleGrabber, reinterpret_cast<void**>(&grabber_));
        if (SUCCEEDED(hr)) {
            AM_MEDIA_TYPE want{};
            want.majortype = MEDIATYPE_Video;
            want.subtype = MEDIASUBTYPE_RGB24;
            hr = grabber_->SetMediaType(&want);
        }
        if (SUCCEEDED(hr)) hr = grabber_->SetCallback(&counter, 0);
        if (SUCCEEDED(hr))
            hr = builder_->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, source_, grabberFilter_, renderer_);
        if (SUCCEEDED(hr)) hr = graph_->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control_));
        if (SUCCEEDED(hr)) hr = control_->Run();
        return hr;
    }

private:
    IBaseFilter *source_ = nullptr, *grabberFilter_ = nullptr, *renderer_ = nullptr;
    IGraphBuilder* graph_ = nullptr;
    ICaptureGraphBuilder2* builder_ = nullptr;
    ISampleGrabber* grabber_ = nullptr;
    IMediaControl* control_ = nullptr;
};

// Phase 4: the streaming instance alone, then with one and with two instances waiting beside it, their
// graphs drawing into windows, and again with their graphs drawing nothing.
bool MeasureBesideWaitingInstances(Sim& sim, std::uint32_t camera, IClassFactory* factory, Counter& counter,
                                   DWORD seconds) {
    double alone = 0;
    for (const Sink sink : {Sink::Window, Sink::Null}) {
        Counter waitingCounters[kMaxWaiting];
        std::unique_ptr<CaptureGraph> waiting[kMaxWaiting];
        for (int n = sink == Sink::Window ? 0 : 1; n <= kMaxWaiting; ++n) {
            if (n > 0) {
                waiting[n - 1] = std::make_unique<CaptureGraph>();
                const HRESULT hr = waiting[n - 1]->Run(factory, waitingCounters[n - 1], sink);
                if (FAILED(hr)) {
                    std::printf("the waiting instance's graph failed: 0x%08lX\n", static_cast<unsigned long>(hr));
                    return false;
                }
            }
            Sleep(kWarmupMs);
            OvSimCameraState before{}, after{};
            sim.state(camera, &before);
            const Rate rate = Measure(counter, seconds * 1000);
            sim.state(camera, &after);
            if (n == 0) alone = rate.fps;
            char label[32];
            const char* format = n == 0 ? "with camera:" : sink == Sink::Window ? "%d waiting:" : "%d, no window:";
            std::snprintf(label, sizeof label, format, n);
            std::printf("%-15s %5.1f frames/s (%3.0f %% of alone), longest gap %4.0f ms, CPU %.2f cores (%u live-view "
                        "pictures served)\n",
                        label, rate.fps, alone > 0 ? 100 * rate.fps / alone : 0.0, rate.longestGapMs, rate.cores,
                        after.liveViewFrames - before.liveViewFrames);
        }
    }
    return true;
}

int Run(Sim& sim, DWORD seconds, bool unannounced, bool withoutCameraOnly) {
    ov::os::Library ax;
    if (!ax.LoadFromFolder(ov::os::ThisModuleFolder(), L"ovlivefeed.ax")) {
        std::printf("cannot load ovlivefeed.ax beside the benchmark\n");
        return 1;
    }
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    auto get = ax.Resolve<GetClassObject>("DllGetClassObject");
    IClassFactory* factory = nullptr;
    HRESULT hr =
        get ? get(ov::camfeed::CLSID_OrvelLivefeed, IID_IClassFactory, reinterpret_cast<void**>(&factory)) : E_FAIL;
    Counter counter;
    int rc = 0;
    {
        CaptureGraph graph;
        if (SUCCEEDED(hr)) hr = graph.Run(factory, counter);
        if (FAILED(hr)) {
            std::printf("building or running the graph failed: 0x%08lX\n", static_cast<unsigned long>(hr));
            rc = 1;
        } else {
            MeasureWithoutCamera("no camera:", counter, seconds);
            // The system lists a camera, the transport offers none.
            if (ov::sim::RunDevTool(L"add") != 0) {
                std::printf("cannot list a camera\n");
                rc = 1;
            } else {
                MeasureWithoutCamera("not offered:", counter, seconds);
                ov::sim::RunDevTool(L"remove");
            }
        }
        if (rc == 0 && !withoutCameraOnly) {
            const double plugged = NowSeconds();
            const std::uint32_t camera = sim.add(nullptr);
            if (!camera || ov::sim::RunDevTool(unannounced ? L"add --announce no" : L"add") != 0) {
                std::printf("cannot plug in the simulated camera\n");
                rc = 1;
            } else {
                const double toolDone = NowSeconds();
                while (counter.FirstLive() == 0 && NowSeconds() - plugged < kLiveLimitMs / 1000.0) Sleep(10);
                const double live = counter.FirstLive();
                if (live == 0) {
                    std::printf("plugged in: no live frame within %lu s\n", kLiveLimitMs / 1000);
                    rc = 1;
                } else {
                    std::printf("plugged in:  first live frame after %.2f s (%.2f s after the device tool returned)\n",
                                live - plugged, live - toolDone);
                    if (!MeasureBesideWaitingInstances(sim, camera, factory, counter, seconds)) rc = 1;
                }
                ov::sim::RunDevTool(L"remove");
            }
        }
    }
    SafeRelease(factory);
    return rc;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    ov::bench::WebcamBenchOptions options;
    std::wstring problem;
    const auto line = ov::bench::ParseWebcamBenchOptions(argc, argv, options, problem);
    if (const auto end = ov::cli::EndBeforeRun(line, "webcam_bench", problem, &ov::bench::PrintWebcamBenchHelp))
        return *end;
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return 1;
    // Kept loaded for the whole run, so the module's own loads and unloads keep the camera.
    Sim sim;
    if (!sim.Load()) {
        std::printf("cannot load OvtPTP.dll beside the benchmark\n");
        return 1;
    }
    sim.reset();
    ov::sim::RunDevTool(L"remove");  // no camera at the start
    const int rc = Run(sim, static_cast<DWORD>(options.seconds), options.unannounced, options.withoutCamera);
    sim.reset();
    CoUninitialize();
    return rc;
}
