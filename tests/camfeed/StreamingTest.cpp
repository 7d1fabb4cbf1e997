// The filter in a running graph: source -> Sample Grabber -> Null Renderer, built by hand and by the
// capture graph builder as video applications do it.
#include "FilterTestSupport.h"
#include "camfeed/base/MediaType.h"
#include <gtest/gtest.h>
#include <qedit.h>
#include <uuids.h>
#include <mutex>
#include <vector>

namespace {

struct Frame {
    REFERENCE_TIME start = -1, end = -1;
    bool syncPoint = false;
    long length = 0;
};

// Collects the first frames that pass the grabber (on the filter's streaming thread).
class FrameCollector : public ISampleGrabberCB {
public:
    explicit FrameCollector(size_t want) : want_(want), done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~FrameCollector() { CloseHandle(done_); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_ISampleGrabberCB) {
            *out = static_cast<ISampleGrabberCB*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the test's stack, longer than the graph.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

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
    HRESULT STDMETHODCALLTYPE BufferCB(double, BYTE*, long) override { return S_OK; }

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
    void Create(FrameCollector& collector) {
        ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                   graph.PutVoid()),
                  S_OK);
        source = CreateFilter();
        ASSERT_TRUE(source);
        ASSERT_EQ(CoCreateInstance(kClsidSampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                   grabberFilter.PutVoid()),
                  S_OK);
        ASSERT_EQ(CoCreateInstance(kClsidNullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                   renderer.PutVoid()),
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
        ASSERT_EQ(graph->ConnectDirect(OutputPin(source.Get()).Get(), grabberIn.Get(), nullptr), S_OK);
        ASSERT_EQ(graph->ConnectDirect(grabberOut.Get(), rendererIn.Get(), nullptr), S_OK);
    }

    void Stop() {
        if (control) EXPECT_EQ(control->Stop(), S_OK);
    }
};

// The test card (see camfeed/res/make_placeholder.py) scaled to the frame: eight colour bars on the
// upper half, eight grey steps along the bottom.
const unsigned kBars[] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};

void ExpectPlaceholder(const std::vector<BYTE>& frame) {
    ASSERT_EQ(frame.size(), 2359296u);
    for (int i = 0; i < 8; ++i) {
        const int x = 64 + 128 * i;
        EXPECT_EQ(PixelAt(frame.data(), x, 100), kBars[i]) << "bar " << i;
        const unsigned grey = 36u * i;
        EXPECT_EQ(PixelAt(frame.data(), x, 700), (grey << 16) | (grey << 8) | grey) << "grey step " << i;
    }
    EXPECT_EQ(PixelAt(frame.data(), 4, 400), 0x000000u);  // the black band behind the title
}

void ExpectTimeStampsFromZero(const std::vector<Frame>& frames) {
    for (size_t k = 0; k < frames.size(); ++k) {
        EXPECT_EQ(frames[k].start, REFERENCE_TIME(k) * 333333) << "frame " << k;
        EXPECT_EQ(frames[k].end, REFERENCE_TIME(k + 1) * 333333) << "frame " << k;
        EXPECT_TRUE(frames[k].syncPoint) << "frame " << k;
        EXPECT_EQ(frames[k].length, 2359296) << "frame " << k;
    }
}

}  // namespace

TEST(FilterStreaming, DeliversTimeStampedPlaceholderFramesFromZeroOnEveryRun) {
    FrameCollector collector(10);
    TestGraph g;
    ASSERT_NO_FATAL_FAILURE(g.Create(collector));
    ASSERT_NO_FATAL_FAILURE(g.ConnectByHand());

    AM_MEDIA_TYPE connected{};
    ASSERT_EQ(g.grabber->GetConnectedMediaType(&connected), S_OK);
    EXPECT_EQ(connected.subtype, MEDIASUBTYPE_RGB24);
    ASSERT_EQ(connected.cbFormat, 88u);
    EXPECT_EQ(reinterpret_cast<VIDEOINFOHEADER*>(connected.pbFormat)->bmiHeader.biSizeImage, 2359296u);
    ov::camfeed::FreeMediaType(connected);

    ASSERT_TRUE(SUCCEEDED(g.control->Run()));
    ASSERT_TRUE(collector.Wait()) << "no frames";
    // The format cannot change under a running stream.
    ComPtr<IAMStreamConfig> config;
    ASSERT_EQ(g.source.As(IID_IAMStreamConfig, config), S_OK);
    AM_MEDIA_TYPE* current = nullptr;
    ASSERT_EQ(config->GetFormat(&current), S_OK);
    EXPECT_EQ(config->SetFormat(current), VFW_E_NOT_STOPPED);
    ov::camfeed::DeleteMediaType(current);
    g.Stop();

    auto frames = collector.Frames();
    ASSERT_EQ(frames.size(), 10u);
    ExpectTimeStampsFromZero(frames);
    EXPECT_EQ(frames[9].start, 2999997);
    EXPECT_EQ(frames[9].end, 3333330);
    ExpectPlaceholder(collector.FirstFrame());

    // A second run starts the clock of the stream again at 0.
    collector.Restart();
    ASSERT_TRUE(SUCCEEDED(g.control->Run()));
    ASSERT_TRUE(collector.Wait()) << "no frames on the second run";
    g.Stop();
    ExpectTimeStampsFromZero(collector.Frames());
    ExpectPlaceholder(collector.FirstFrame());
}

TEST(FilterStreaming, CaptureGraphBuilderRendersTheCapturePin) {
    FrameCollector collector(3);
    TestGraph g;
    ASSERT_NO_FATAL_FAILURE(g.Create(collector));
    ComPtr<ICaptureGraphBuilder2> builder;
    ASSERT_EQ(CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER, IID_ICaptureGraphBuilder2,
                               builder.PutVoid()),
              S_OK);
    ASSERT_EQ(builder->SetFiltergraph(g.graph.Get()), S_OK);

    ComPtr<IPin> capture;
    ASSERT_EQ(builder->FindPin(g.source.Get(), PINDIR_OUTPUT, &PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, FALSE, 0,
                               capture.Put()),
              S_OK);
    PIN_INFO info{};
    ASSERT_EQ(capture->QueryPinInfo(&info), S_OK);
    EXPECT_STREQ(info.achName, L"Output");
    info.pFilter->Release();

    ASSERT_TRUE(SUCCEEDED(builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g.source.Get(),
                                                g.grabberFilter.Get(), g.renderer.Get())));
    ComPtr<IPin> peer;
    EXPECT_EQ(capture->ConnectedTo(peer.Put()), S_OK);

    ASSERT_TRUE(SUCCEEDED(g.control->Run()));
    ASSERT_TRUE(collector.Wait()) << "no frames";
    g.Stop();
    ExpectTimeStampsFromZero(collector.Frames());
}
