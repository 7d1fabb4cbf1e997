#pragma once
// A graph for the filter under test: source -> Sample Grabber (collecting frames) -> Null Renderer.
#include "camfeed/base/ComPtr.h"
#include <gtest/gtest.h>
#include <dshow.h>
#include <qedit.h>
#include <uuids.h>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

using ov::camfeed::ComPtr;

// Defined here: mingw's headers declare the interfaces but not these class ids.
extern const CLSID kClsidSampleGrabber;
extern const CLSID kClsidNullRenderer;

// A bottom-up 1024x768 RGB24 frame's pixel at (x, y from the top) as 0xRRGGBB.
unsigned PixelAt(const unsigned char* frame, int x, int yFromTop);
// The frame shows the placeholder test card.
void ExpectPlaceholder(const std::vector<BYTE>& frame);
bool ShowsPlaceholder(const std::vector<BYTE>& frame);

struct Frame {
    REFERENCE_TIME start = -1, end = -1;
    bool syncPoint = false;
    long length = 0;
};

// A grabber callback that lives on the test's stack, longer than the graph: it counts no references.
class StackCallback : public ISampleGrabberCB {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_ISampleGrabberCB) {
            *out = static_cast<ISampleGrabberCB*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE BufferCB(double, BYTE*, long) override { return S_OK; }
};

// Collects the first frames that pass the grabber (on the filter's streaming thread).
class FrameCollector : public StackCallback {
public:
    explicit FrameCollector(size_t want) : want_(want), done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~FrameCollector() { CloseHandle(done_); }

    HRESULT STDMETHODCALLTYPE SampleCB(double, IMediaSample* sample) override {
        std::lock_guard<std::mutex> guard(mutex_);
        if (frames_.size() >= want_) return S_OK;
        Frame f;
        sample->GetTime(&f.start, &f.end);
        f.syncPoint = sample->IsSyncPoint() == S_OK;
        f.length = sample->GetActualDataLength();
        BYTE* bytes = nullptr;
        if (frames_.empty() && SUCCEEDED(sample->GetPointer(&bytes)) && f.length > 0)
            first_.assign(bytes, bytes + f.length);
        frames_.push_back(f);
        if (frames_.size() == want_) SetEvent(done_);
        return S_OK;
    }

    // A safety limit only: frames come as fast as the graph can carry them.
    bool Wait() { return WaitForSingleObject(done_, 20000) == WAIT_OBJECT_0; }
    void Restart() {
        std::lock_guard<std::mutex> guard(mutex_);
        frames_.clear();
        first_.clear();
        ResetEvent(done_);
    }
    std::vector<Frame> Frames() {
        std::lock_guard<std::mutex> guard(mutex_);
        return frames_;
    }
    std::vector<BYTE> FirstFrame() {
        std::lock_guard<std::mutex> guard(mutex_);
        return first_;
    }

private:
    size_t want_;
    HANDLE done_;
    std::mutex mutex_;
    std::vector<Frame> frames_;
    std::vector<BYTE> first_;
};

struct TestGraph {
    ComPtr<IGraphBuilder> graph;
    ComPtr<IBaseFilter> source, grabberFilter, renderer;
    ComPtr<ISampleGrabber> grabber;
    ComPtr<IMediaControl> control;

    // The three filters in a graph without a clock (frames flow as fast as they are made).
    void Create(IBaseFilter* sourceFilter, FrameCollector& collector) {
        ASSERT_EQ(
            CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, graph.PutVoid()),
            S_OK);
        ASSERT_NE(sourceFilter, nullptr);
        sourceFilter->AddRef();
        *source.Put() = sourceFilter;
        ASSERT_EQ(CoCreateInstance(kClsidSampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                   grabberFilter.PutVoid()),
                  S_OK);
        ASSERT_EQ(
            CoCreateInstance(kClsidNullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter, renderer.PutVoid()),
            S_OK);
        ASSERT_EQ(graph->AddFilter(source.Get(), L"Orvel Livefeed"), S_OK);
        ASSERT_EQ(graph->AddFilter(grabberFilter.Get(), L"Grabber"), S_OK);
        ASSERT_EQ(graph->AddFilter(renderer.Get(), L"Null"), S_OK);
        ASSERT_EQ(grabberFilter.As(IID_ISampleGrabber, grabber), S_OK);
        AM_MEDIA_TYPE want{};
        want.majortype = MEDIATYPE_Video;
        want.subtype = MEDIASUBTYPE_RGB24;
        ASSERT_EQ(grabber->SetMediaType(&want), S_OK);
        ASSERT_EQ(grabber->SetCallback(&collector, 0), S_OK);
        ComPtr<IMediaFilter> timing;
        ASSERT_EQ(graph.As(IID_IMediaFilter, timing), S_OK);
        ASSERT_EQ(timing->SetSyncSource(nullptr), S_OK);
        ASSERT_EQ(graph.As(IID_IMediaControl, control), S_OK);
    }

    void ConnectByHand() {
        ComPtr<IPin> grabberIn, grabberOut, rendererIn;
        ASSERT_EQ(grabberFilter->FindPin(L"In", grabberIn.Put()), S_OK);
        ASSERT_EQ(grabberFilter->FindPin(L"Out", grabberOut.Put()), S_OK);
        ComPtr<IEnumPins> pins;
        ASSERT_EQ(renderer->EnumPins(pins.Put()), S_OK);
        ASSERT_EQ(pins->Next(1, rendererIn.Put(), nullptr), S_OK);
        ComPtr<IPin> out;
        ASSERT_EQ(source->FindPin(L"Output", out.Put()), S_OK);
        ASSERT_EQ(graph->ConnectDirect(out.Get(), grabberIn.Get(), nullptr), S_OK);
        ASSERT_EQ(graph->ConnectDirect(grabberOut.Get(), rendererIn.Get(), nullptr), S_OK);
    }

    void Stop() {
        if (control) {
            EXPECT_EQ(control->Stop(), S_OK);
        }
    }
};

// Keeps the newest frame and counts them, and among them the placeholders and the frames all black.
class LatestFrame : public StackCallback {
public:
    HRESULT STDMETHODCALLTYPE SampleCB(double, IMediaSample* sample) override {
        BYTE* bytes = nullptr;
        const long n = sample->GetActualDataLength();
        std::lock_guard<std::mutex> guard(mutex_);
        if (SUCCEEDED(sample->GetPointer(&bytes)) && n > 0) {
            latest_.assign(bytes, bytes + n);
            if (ShowsPlaceholder(latest_)) ++placeholders_;
            if (std::all_of(latest_.begin(), latest_.end(), [](BYTE b) { return b == 0; })) ++blacks_;
        }
        ++count_;
        return S_OK;
    }

    int Count() const { return count_.load(); }
    int Placeholders() const { return placeholders_.load(); }
    int BlackFrames() const { return blacks_.load(); }

    // The newest frame once `more` further frames have passed. Fails only when the frames stop, none coming
    // for kStoppedMs: a loaded machine makes them slow, and how slow is no fault of the filter's.
    static constexpr ULONGLONG kStoppedMs = 20000;
    std::vector<BYTE> After(int more) {
        const int target = count_.load() + more;
        int seen = count_.load();
        for (ULONGLONG moved = GetTickCount64(); seen < target && GetTickCount64() - moved < kStoppedMs;) {
            Sleep(5);
            if (count_.load() != seen) {
                seen = count_.load();
                moved = GetTickCount64();
            }
        }
        EXPECT_GE(count_.load(), target) << "frames stopped: none for " << kStoppedMs / 1000 << " s";
        std::lock_guard<std::mutex> guard(mutex_);
        return latest_;
    }

    // Looks at each newest frame until one satisfies the test; false when none did within `frames`
    // frames or a minute, or the frames stopped (safety limits only: the graph runs as fast as it can).
    template <class Test>
    bool Until(Test test, int frames = 600) {
        const ULONGLONG limit = GetTickCount64() + 60000;
        for (int i = 0; i < frames && GetTickCount64() < limit; ++i) {
            const int before = count_.load();
            std::vector<BYTE> frame = After(1);
            if (test(frame)) return true;
            if (count_.load() == before) return false;
        }
        return false;
    }

private:
    std::mutex mutex_;
    std::vector<BYTE> latest_;
    std::atomic<int> count_{0};
    std::atomic<int> placeholders_{0};
    std::atomic<int> blacks_{0};
};

// Frames stamped [k x 333,333, (k + 1) x 333,333] from 0, each a sync point of a whole frame.
void ExpectTimeStampsFromZero(const std::vector<Frame>& frames);
