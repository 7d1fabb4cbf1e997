// livefeed_bench: how fast the webcam filter turns the simulated camera's live view into frames.
// Plugs in the simulated camera, runs "Orvel Livefeed" (from ovlivefeed.ax beside this program,
// through its class factory) into a Sample Grabber and a Null Renderer in a graph without a reference
// clock, and measures a few hundred frames: frames per second and CPU time per frame. Then it times
// locating and decoding the same camera JPEGs alone (the simulator's own live-view pictures, made
// the way the camera makes them), without the graph and the module.
//   livefeed_bench [--frames N] [--warmup N]
// A benchmark, not a test: run by hand, never by ctest.
#include "camfeed/FilterIds.h"
#include "camfeed/LiveViewPicture.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "sim/SimControl.h"
#include "sim/devtool/RunDevTool.h"
#include "sim/jpeg/JpegEncoder.h"
#include "sim/jpeg/TestPicture.h"
#include <windows.h>
#include <dshow.h>
#include <qedit.h>
#include <atomic>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Not declared by mingw's headers.
const CLSID kClsidSampleGrabber = {0xC1F400A0, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};
const CLSID kClsidNullRenderer = {0xC1F400A4, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kStride = kWidth * 3;
constexpr int kHeaderBytes = 384;  // the simulated camera's live-view header
constexpr DWORD kRunLimitMs = 600000;

double Seconds(LONGLONG ticks) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(ticks) / static_cast<double>(f.QuadPart);
}

LONGLONG Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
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

using GetCameraState = decltype(&::OvSimGetCameraState);

// Marks the start and the end of the measured frames (on the streaming thread).
class Meter : public ISampleGrabberCB {
public:
    Meter(int warmup, int frames, GetCameraState state, std::uint32_t camera)
        : warmup_(warmup),
          frames_(frames),
          state_(state),
          camera_(camera),
          done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Meter() { CloseHandle(done_); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = (iid == IID_IUnknown || iid == IID_ISampleGrabberCB) ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SampleCB(double, IMediaSample*) override {
        const int n = ++count_;
        if (n == warmup_) Mark(start_);
        if (n == warmup_ + frames_) {
            Mark(end_);
            SetEvent(done_);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE BufferCB(double, BYTE*, long) override { return S_OK; }

    struct Point {
        LONGLONG time = 0;
        double cpu = 0;
        std::uint32_t cameraPictures = 0;
    };
    Point start_, end_;
    HANDLE Done() const { return done_; }

private:
    void Mark(Point& p) {
        p.time = Now();
        p.cpu = CpuSeconds();
        OvSimCameraState s{};
        if (state_ && state_(camera_, &s)) p.cameraPictures = s.liveViewFrames;
    }
    int warmup_, frames_;
    GetCameraState state_;
    std::uint32_t camera_;
    HANDLE done_;
    std::atomic<int> count_{0};
};

HRESULT Connect(IGraphBuilder* graph, IBaseFilter* from, const wchar_t* outName, IBaseFilter* to) {
    IPin* out = nullptr;
    IPin* in = nullptr;
    IEnumPins* pins = nullptr;
    HRESULT hr = from->FindPin(outName, &out);
    if (SUCCEEDED(hr)) hr = to->EnumPins(&pins);
    if (SUCCEEDED(hr)) hr = pins->Next(1, &in, nullptr) == S_OK ? S_OK : E_FAIL;
    if (SUCCEEDED(hr)) hr = graph->ConnectDirect(out, in, nullptr);
    SafeRelease(in);
    SafeRelease(pins);
    SafeRelease(out);
    return hr;
}

// The graph part: true when the measured frames passed.
bool RunGraph(int warmup, int frames, GetCameraState state, std::uint32_t camera) {
    ov::os::Library ax;
    if (!ax.LoadFromFolder(ov::os::ThisModuleFolder(), L"ovlivefeed.ax")) {
        std::printf("cannot load ovlivefeed.ax beside the benchmark\n");
        return false;
    }
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    auto get = ax.Resolve<GetClassObject>("DllGetClassObject");
    IClassFactory* factory = nullptr;
    IBaseFilter *source = nullptr, *grabberFilter = nullptr, *renderer = nullptr;
    IGraphBuilder* graph = nullptr;
    ISampleGrabber* grabber = nullptr;
    IMediaFilter* timing = nullptr;
    IMediaControl* control = nullptr;
    Meter meter(warmup, frames, state, camera);
    HRESULT hr =
        get ? get(ov::camfeed::CLSID_OrvelLivefeed, IID_IClassFactory, reinterpret_cast<void**>(&factory)) : E_FAIL;
    if (SUCCEEDED(hr)) hr = factory->CreateInstance(nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&source));
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                              reinterpret_cast<void**>(&graph));
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(kClsidSampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                              reinterpret_cast<void**>(&grabberFilter));
    if (SUCCEEDED(hr))
        hr = CoCreateInstance(kClsidNullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                              reinterpret_cast<void**>(&renderer));
    if (SUCCEEDED(hr)) hr = graph->AddFilter(source, L"Orvel Livefeed");
    if (SUCCEEDED(hr)) hr = graph->AddFilter(grabberFilter, L"Grabber");
    if (SUCCEEDED(hr)) hr = graph->AddFilter(renderer, L"Null");
    if (SUCCEEDED(hr)) hr = grabberFilter->QueryInterface(IID_ISampleGrabber, reinterpret_cast<void**>(&grabber));
    if (SUCCEEDED(hr)) {
        AM_MEDIA_TYPE want{};
        want.majortype = MEDIATYPE_Video;
        want.subtype = MEDIASUBTYPE_RGB24;
        hr = grabber->SetMediaType(&want);
    }
    if (SUCCEEDED(hr)) hr = grabber->SetCallback(&meter, 0);
    // No reference clock: frames flow as fast as the filter makes them.
    if (SUCCEEDED(hr)) hr = graph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&timing));
    if (SUCCEEDED(hr)) hr = timing->SetSyncSource(nullptr);
    if (SUCCEEDED(hr)) hr = Connect(graph, source, L"Output", grabberFilter);
    if (SUCCEEDED(hr)) hr = Connect(graph, grabberFilter, L"Out", renderer);
    if (SUCCEEDED(hr)) hr = graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    if (SUCCEEDED(hr)) hr = control->Run();
    bool measured = false;
    if (FAILED(hr)) {
        std::printf("building or running the graph failed: 0x%08lX\n", static_cast<unsigned long>(hr));
    } else {
        measured = WaitForSingleObject(meter.Done(), kRunLimitMs) == WAIT_OBJECT_0;
        control->Stop();
        if (!measured) std::printf("the frames did not come within %lu s\n", kRunLimitMs / 1000);
    }
    if (measured) {
        const double wall = Seconds(meter.end_.time - meter.start_.time);
        const double cpu = meter.end_.cpu - meter.start_.cpu;
        const std::uint32_t pictures = meter.end_.cameraPictures - meter.start_.cameraPictures;
        std::printf("graph, no clock:  %d frames in %.3f s = %.1f frames/s; CPU %.2f ms/frame (all threads)\n", frames,
                    wall, frames / wall, cpu * 1000 / frames);
        std::printf("                  the camera served %u live-view pictures meanwhile%s\n", pictures,
                    pictures ? "" : " (no live view: these are placeholder frames)");
    }
    SafeRelease(control);
    SafeRelease(timing);
    SafeRelease(grabber);
    SafeRelease(renderer);
    SafeRelease(grabberFilter);
    SafeRelease(source);
    SafeRelease(graph);
    SafeRelease(factory);
    return measured;
}

// The same pictures as the camera makes them for the 1024 x 768 live view: header, then the JPEG.
std::vector<std::vector<std::uint8_t>> CameraBlocks(int count) {
    std::vector<std::vector<std::uint8_t>> blocks;
    for (int n = 1; n <= count; ++n) {
        const std::vector<std::uint8_t> jpeg =
            ov::sim::EncodeJpeg(ov::sim::PaintLiveViewFrame(kWidth, kHeight, static_cast<std::uint32_t>(n)),
                                {75, ov::sim::JpegSampling::H2V1, true});
        std::vector<std::uint8_t> block(kHeaderBytes, 0);
        block[1] = 1;
        block[10] = kHeaderBytes >> 8;
        block[11] = kHeaderBytes & 0xFF;
        block.insert(block.end(), jpeg.begin(), jpeg.end());
        blocks.push_back(std::move(block));
    }
    return blocks;
}

void TimeDecoding(int count) {
    const auto blocks = CameraBlocks(count);
    std::vector<BYTE> frame(static_cast<std::size_t>(kStride) * kHeight);
    std::size_t jpegBytes = 0;
    int decoded = 0;
    const LONGLONG t0 = Now();
    const double cpu0 = CpuSeconds();
    for (const auto& block : blocks) {
        if (ov::camfeed::DecodeLiveViewFrame(block.data(), block.size(), frame.data(), kWidth, kHeight, kStride))
            ++decoded;
        jpegBytes += block.size() - kHeaderBytes;
    }
    const double wall = Seconds(Now() - t0);
    const double cpu = CpuSeconds() - cpu0;
    std::printf(
        "decode alone:     %d of %d camera JPEGs (%zu bytes each on average) located and decoded in %.3f s"
        " = %.1f pictures/s; CPU %.2f ms/picture\n",
        decoded, count, jpegBytes / (count ? count : 1), wall, count / wall, cpu * 1000 / count);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int frames = 300, warmup = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!wcscmp(argv[i], L"--frames"))
            frames = _wtoi(argv[i + 1]);
        else if (!wcscmp(argv[i], L"--warmup"))
            warmup = _wtoi(argv[i + 1]);
    }
    if (frames < 1 || warmup < 1) {
        std::fprintf(stderr, "usage: livefeed_bench [--frames N] [--warmup N]\n");
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return 1;
    // Kept loaded for the whole run, so the module's own loads and unloads keep the camera.
    ov::os::Library sim;
    if (!sim.LoadFromFolder(ov::os::ThisModuleFolder(), L"OvtPTP.dll")) {
        std::printf("cannot load OvtPTP.dll beside the benchmark\n");
        return 1;
    }
    auto reset = sim.Resolve<decltype(&::OvSimReset)>("OvSimReset");
    auto add = sim.Resolve<decltype(&::OvSimAddCamera)>("OvSimAddCamera");
    auto state = sim.Resolve<GetCameraState>("OvSimGetCameraState");
    if (!reset || !add || !state) return 1;
    reset();
    const std::uint32_t camera = add(nullptr);
    if (!camera || ov::sim::RunDevTool(L"add") != 0) {
        std::printf("cannot plug in the simulated camera\n");
        return 1;
    }
    std::printf("%d frames of 1024 x 768 RGB24 after %d to warm up\n", frames, warmup);
    const bool ran = RunGraph(warmup, frames, state, camera);
    ov::sim::RunDevTool(L"remove");
    TimeDecoding(frames);
    CoUninitialize();
    return ran ? 0 : 1;
}
