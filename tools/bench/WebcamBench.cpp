// webcam_bench: the webcam filter as a capture application runs it. ICaptureGraphBuilder2 renders the
// capture pin of "Orvel Livefeed" (from ovlivefeed.ax beside this program, through its class factory)
// through a Sample Grabber into the default video renderer, with the graph's own clock. It measures:
//   1. no camera: frames per second and the process's CPU (cores) while the placeholder streams;
//   2. the simulated camera plugged in while the graph runs: the time until the first live frame;
//   3. with the camera: frames per second and CPU while live pictures stream.
//   webcam_bench [--seconds N] [--unannounced] (--help says more)
// Each measured phase lasts N seconds (default 10). --unannounced plugs the camera in without the
// system's device-change message (as a camera reached over the network may appear).
// A benchmark, not a test: run by hand, never by ctest.
#include "camfeed/FilterIds.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "sim/SimControl.h"
#include "sim/devtool/RunDevTool.h"
#include "tools/bench/WebcamBenchOptions.h"
#include <windows.h>
#include <dshow.h>
#include <qedit.h>
#include <atomic>
#include <cstdio>
#include <cwchar>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Not declared by mingw's headers.
const CLSID kClsidSampleGrabber = {0xC1F400A0, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};

constexpr DWORD kWarmupMs = 2000;
constexpr DWORD kLiveLimitMs = 30000;

double NowSeconds() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// User and kernel time of the whole process (the graph's threads included), in seconds.
double CpuSeconds() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    auto value = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return static_cast<double>(value(kernel) + value(user)) / 1e7;
}

template <class T>
void SafeRelease(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// Counts the frames on the streaming thread and tells placeholder frames from live ones: the first
// frame of the run (no camera yet) is the placeholder.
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
        if (SUCCEEDED(sample->GetPointer(&bytes)) && n > 0) {
            std::lock_guard<std::mutex> guard(mutex_);
            if (placeholder_.empty()) {
                placeholder_.assign(bytes, bytes + n);
            } else if (firstLive_ == 0 &&
                       (static_cast<size_t>(n) != placeholder_.size() || memcmp(bytes, placeholder_.data(), n) != 0)) {
                firstLive_ = NowSeconds();
            }
        }
        ++frames_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE BufferCB(double, BYTE*, long) override { return S_OK; }

    int Frames() const { return frames_.load(); }
    double FirstLive() {
        std::lock_guard<std::mutex> guard(mutex_);
        return firstLive_;
    }

private:
    std::atomic<int> frames_{0};
    std::mutex mutex_;
    std::vector<BYTE> placeholder_;
    double firstLive_ = 0;
};

struct Rate {
    double fps = 0, cores = 0;
};

Rate Measure(const Counter& counter, DWORD ms) {
    const double t0 = NowSeconds(), c0 = CpuSeconds();
    const int f0 = counter.Frames();
    Sleep(ms);
    const double wall = NowSeconds() - t0;
    return {(counter.Frames() - f0) / wall, (CpuSeconds() - c0) / wall};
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

int Run(Sim& sim, DWORD seconds, bool unannounced) {
    ov::os::Library ax;
    if (!ax.LoadFromFolder(ov::os::ThisModuleFolder(), L"ovlivefeed.ax")) {
        std::printf("cannot load ovlivefeed.ax beside the benchmark\n");
        return 1;
    }
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    auto get = ax.Resolve<GetClassObject>("DllGetClassObject");
    IClassFactory* factory = nullptr;
    IBaseFilter *source = nullptr, *grabberFilter = nullptr;
    IGraphBuilder* graph = nullptr;
    ICaptureGraphBuilder2* builder = nullptr;
    ISampleGrabber* grabber = nullptr;
    IMediaControl* control = nullptr;
    Counter counter;
    HRESULT hr =
        get ? get(ov::camfeed::CLSID_OrvelLivefeed, IID_IClassFactory, reinterpret_cast<void**>(&factory)) : E_FAIL;
    if (SUCCEEDED(hr)) hr = factory->CreateInstance(nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&source));
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                              reinterpret_cast<void**>(&graph));
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER, IID_ICaptureGraphBuilder2,
                              reinterpret_cast<void**>(&builder));
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(kClsidSampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                              reinterpret_cast<void**>(&grabberFilter));
    if (SUCCEEDED(hr)) hr = builder->SetFiltergraph(graph);
    if (SUCCEEDED(hr)) hr = graph->AddFilter(source, L"Orvel Livefeed");
    if (SUCCEEDED(hr)) hr = graph->AddFilter(grabberFilter, L"Grabber");
    if (SUCCEEDED(hr)) hr = grabberFilter->QueryInterface(IID_ISampleGrabber, reinterpret_cast<void**>(&grabber));
    if (SUCCEEDED(hr)) {
        AM_MEDIA_TYPE want{};
        want.majortype = MEDIATYPE_Video;
        want.subtype = MEDIASUBTYPE_RGB24;
        hr = grabber->SetMediaType(&want);
    }
    if (SUCCEEDED(hr)) hr = grabber->SetCallback(&counter, 0);
    // The capture pin through the grabber into the default video renderer; the graph keeps its clock.
    if (SUCCEEDED(hr))
        hr = builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, source, grabberFilter, nullptr);
    if (SUCCEEDED(hr)) hr = graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    if (SUCCEEDED(hr)) hr = control->Run();
    int rc = 0;
    if (FAILED(hr)) {
        std::printf("building or running the graph failed: 0x%08lX\n", static_cast<unsigned long>(hr));
        rc = 1;
    } else {
        Sleep(kWarmupMs);
        const Rate idle = Measure(counter, seconds * 1000);
        std::printf("no camera:   %5.1f frames/s, CPU %.2f cores\n", idle.fps, idle.cores);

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
                Sleep(kWarmupMs);
                OvSimCameraState before{}, after{};
                sim.state(camera, &before);
                const Rate withCamera = Measure(counter, seconds * 1000);
                sim.state(camera, &after);
                std::printf("with camera: %5.1f frames/s, CPU %.2f cores (%u live-view pictures served)\n",
                            withCamera.fps, withCamera.cores, after.liveViewFrames - before.liveViewFrames);
            }
            ov::sim::RunDevTool(L"remove");
        }
        control->Stop();
    }
    SafeRelease(control);
    SafeRelease(grabber);
    SafeRelease(grabberFilter);
    SafeRelease(builder);
    SafeRelease(source);
    SafeRelease(graph);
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
    const int rc = Run(sim, static_cast<DWORD>(options.seconds), options.unannounced);
    sim.reset();
    CoUninitialize();
    return rc;
}
