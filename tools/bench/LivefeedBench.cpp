// livefeed_bench: how fast the webcam filter turns a simulated camera's live view into frames.
// Plugs in a simulated camera of either family, runs "Orvel Livefeed" (from ovlivefeed.ax beside this
// program, through its class factory, with both modules beside it) into a Sample Grabber and a Null
// Renderer in a graph without a reference clock, and measures a few hundred frames: frames per second,
// new camera pictures per second, CPU time per frame, and, apart from it, the time the simulated camera
// (running in this process) spent making its pictures, so the filter's and module's share can be read.
// Then it times locating and decoding the same camera blocks alone, without the graph and the module.
// The filter's live-view size setting is set to the largest (3) first, so the camera serves the
// pictures the decoding alone is timed on.
//   livefeed_bench [--family plover|curlew] [--frames N] [--warmup N] (--help says more)
// A benchmark, not a test: run by hand, never by ctest.
#include "camfeed/FeedNames.h"
#include "camfeed/FilterIds.h"
#include "camfeed/LiveViewPicture.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "sim/SimControl.h"
#include "sim/devtool/RunDevTool.h"
#include "sim/jpeg/JpegEncoder.h"
#include "sim/jpeg/TestPicture.h"
#include "tools/bench/GrabberGraph.h"
#include "tools/bench/LivefeedBenchOptions.h"
#include <windows.h>
#include <dshow.h>
#include <qedit.h>
#include <atomic>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

using ov::bench::CpuSeconds;

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kStride = kWidth * 3;
constexpr DWORD kRunLimitMs = 600000;

// How a family's camera makes its live view at the filter's setting (its largest picture), in the order
// of the names --family takes.
struct Family {
    const wchar_t* name;
    const char* model;  // the simulator's; null for the first family
    const wchar_t* plugOptions;  // the device tool's, for the system's view of the camera
    const char* module;
    int pictureWidth, pictureHeight;
    int headerBytes;  // before the JPEG in a block
    int blockBytes;   // 0: header and JPEG only; else the fixed block, zeros after the JPEG
};
const Family kFamilies[] = {
    {ov::bench::kLivefeedFamilies[0], nullptr, L"", "CamletB.tnx", 1024, 768, 384, 0},
    {ov::bench::kLivefeedFamilies[1], "curlew", L" --model curlew", "Camlet.tnx", 640, 480, 128, 50304},
};
static_assert(std::size(kFamilies) == std::size(ov::bench::kLivefeedFamilies));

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
    // The warm-up counts from the first frame after the camera served a picture: until the filter has
    // opened the camera (on its retry thread, when the camera was not there at once) the frames are
    // placeholders. A camera that never serves one within kLiveWaitMs gets placeholder figures.
    HRESULT STDMETHODCALLTYPE SampleCB(double, IMediaSample*) override {
        if (liveFrom_ < 0) {
            OvSimCameraState s{};
            const bool served = state_ && state_(camera_, &s) && s.liveViewFrames > 0;
            if (!firstSample_) firstSample_ = GetTickCount64();
            if (!served && GetTickCount64() - firstSample_ < kLiveWaitMs) return S_OK;
            liveFrom_ = count_;
        }
        const int n = ++count_ - liveFrom_;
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
        std::uint64_t makingMicros = 0;
    };
    Point start_, end_;
    HANDLE Done() const { return done_; }

private:
    void Mark(Point& p) {
        p.time = Now();
        p.cpu = CpuSeconds();
        OvSimCameraState s{};
        if (state_ && state_(camera_, &s)) {
            p.cameraPictures = s.liveViewFrames;
            p.makingMicros = s.liveViewMakingMicros;
        }
    }
    static constexpr ULONGLONG kLiveWaitMs = 30000;
    int warmup_, frames_;
    int liveFrom_ = -1;  // the streaming thread's only
    ULONGLONG firstSample_ = 0;
    GetCameraState state_;
    std::uint32_t camera_;
    HANDLE done_;
    std::atomic<int> count_{0};
};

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
    Meter meter(warmup, frames, state, camera);
    ov::bench::GrabberGraph graph;
    HRESULT hr =
        get ? get(ov::camfeed::CLSID_OrvelLivefeed, IID_IClassFactory, reinterpret_cast<void**>(&factory)) : E_FAIL;
    // No reference clock: frames flow as fast as the filter makes them.
    if (SUCCEEDED(hr)) hr = graph.Build(factory, &meter, ov::bench::GrabberGraph::Clock::None);
    if (SUCCEEDED(hr)) hr = graph.Control()->Run();
    bool measured = false;
    if (FAILED(hr)) {
        std::printf("building or running the graph failed: 0x%08lX\n", static_cast<unsigned long>(hr));
    } else {
        measured = WaitForSingleObject(meter.Done(), kRunLimitMs) == WAIT_OBJECT_0;
        graph.Control()->Stop();
        if (!measured) std::printf("the frames did not come within %lu s\n", kRunLimitMs / 1000);
    }
    if (measured) {
        const double wall = Seconds(meter.end_.time - meter.start_.time);
        const double cpu = meter.end_.cpu - meter.start_.cpu;
        const std::uint32_t pictures = meter.end_.cameraPictures - meter.start_.cameraPictures;
        const double making = static_cast<double>(meter.end_.makingMicros - meter.start_.makingMicros) / 1e6;
        std::printf("graph, no clock:  %d frames in %.3f s = %.1f frames/s\n", frames, wall, frames / wall);
        std::printf("new pictures:     %u from the camera = %.1f pictures/s%s\n", pictures, pictures / wall,
                    pictures ? "" : " (no live view: these are placeholder frames)");
        std::printf("CPU per frame:    %.2f ms (all threads of the process)\n", cpu * 1000 / frames);
        std::printf("  of it camera:   %.2f ms/frame making its pictures (%.2f ms each; the simulator, not the filter)\n",
                    making * 1000 / frames, pictures ? making * 1000 / pictures : 0.0);
        std::printf("  filter, module: %.2f ms/frame (%.2f ms per new picture)\n", (cpu - making) * 1000 / frames,
                    pictures ? (cpu - making) * 1000 / pictures : 0.0);
    }
    ov::bench::SafeRelease(factory);
    return measured;
}

// The same blocks as the family's camera makes them for its live view: header, JPEG, padding.
std::vector<std::vector<std::uint8_t>> CameraBlocks(const Family& family, int count) {
    std::vector<std::vector<std::uint8_t>> blocks;
    for (int n = 1; n <= count; ++n) {
        const std::vector<std::uint8_t> jpeg = ov::sim::EncodeJpeg(
            ov::sim::PaintLiveViewFrame(family.pictureWidth, family.pictureHeight, static_cast<std::uint32_t>(n)),
            {75, ov::sim::JpegSampling::H2V1, true});
        std::vector<std::uint8_t> block(static_cast<std::size_t>(family.headerBytes), 0);
        if (!family.blockBytes) {
            block[1] = 1;  // 00 01 00 00, the JPEG's offset in bytes 8 to 11
            block[10] = static_cast<std::uint8_t>(family.headerBytes >> 8);
            block[11] = static_cast<std::uint8_t>(family.headerBytes & 0xFF);
        }
        block.insert(block.end(), jpeg.begin(), jpeg.end());
        if (family.blockBytes && block.size() < static_cast<std::size_t>(family.blockBytes))
            block.resize(static_cast<std::size_t>(family.blockBytes), 0);
        blocks.push_back(std::move(block));
    }
    return blocks;
}

void TimeDecoding(const Family& family, int count) {
    const auto blocks = CameraBlocks(family, count);
    std::vector<BYTE> frame(static_cast<std::size_t>(kStride) * kHeight);
    ov::camfeed::LiveViewDecoder decoder;  // as the filter keeps one
    int decoded = 0;
    const LONGLONG t0 = Now();
    const double cpu0 = CpuSeconds();
    for (const auto& block : blocks) {
        if (decoder.Decode(block.data(), block.size(), frame.data(), kWidth, kHeight, kStride))
            ++decoded;
    }
    const double wall = Seconds(Now() - t0);
    const double cpu = CpuSeconds() - cpu0;
    std::printf("decode alone:     %d of %d camera blocks (%dx%d JPEG) located and decoded in %.3f s"
                " = %.1f pictures/s; CPU %.2f ms/picture\n",
                decoded, count, family.pictureWidth, family.pictureHeight, wall, count / wall, cpu * 1000 / count);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    ov::bench::LivefeedBenchOptions options;
    std::wstring problem;
    const auto line = ov::bench::ParseLivefeedBenchOptions(argc, argv, options, problem);
    if (const auto end = ov::cli::EndBeforeRun(line, "livefeed_bench", problem, &ov::bench::PrintLivefeedBenchHelp))
        return *end;
    const int frames = options.frames, warmup = options.warmup;
    const Family* family = &kFamilies[options.family];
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
    const std::uint32_t camera = add(family->model);
    const std::wstring plug = std::wstring(L"add") + family->plugOptions;
    if (!camera || ov::sim::RunDevTool(plug.c_str()) != 0) {
        std::printf("cannot plug in the simulated camera\n");
        return 1;
    }
    // The largest live-view picture, whatever an earlier run left in the setting.
    const DWORD largest = 3;
    if (RegSetKeyValueA(HKEY_CURRENT_USER, ov::camfeed::kSettingsKey, ov::camfeed::kImageSizeValue, REG_DWORD,
                        &largest, sizeof largest) != ERROR_SUCCESS)
        std::printf("cannot set the live-view size setting: the camera serves what it was set to\n");
    std::printf("%ls camera through %s: %d frames of 1024 x 768 RGB24 after %d to warm up\n", family->name,
                family->module, frames, warmup);
    const bool ran = RunGraph(warmup, frames, state, camera);
    ov::sim::RunDevTool((std::wstring(L"remove") + family->plugOptions).c_str());
    TimeDecoding(*family, frames);
    CoUninitialize();
    return ran ? 0 : 1;
}
