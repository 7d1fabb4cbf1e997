// The filter in a running graph: source -> Sample Grabber -> Null Renderer, built by hand and by the
// capture graph builder as video applications do it.
#include "FilterTestSupport.h"
#include "GraphTestSupport.h"
#include "camfeed/base/MediaType.h"
#include <gtest/gtest.h>
#include <qedit.h>
#include <uuids.h>
#include <mutex>
#include <vector>

// Runs the source filter in a real filter graph and checks the frames that a FrameCollector
// gathers behind the grabber. Each test creates the graph, connects it, runs it, waits for the
// collector to fill and stops the graph before reading the frames. One test joins the pins by hand
// and runs twice, the other leaves the connecting to the capture graph builder.
TEST(FilterStreaming, DeliversTimeStampedPlaceholderFramesFromZeroOnEveryRun) {
    FrameCollector collector(10);
    TestGraph g;
    auto source = CreateFilter();
    ASSERT_NO_FATAL_FAILURE(g.Create(source.Get(), collector));
    ASSERT_NO_FATAL_FAILURE(g.ConnectByHand());

    AM_MEDIA_TYPE connected{};
    ASSERT_EQ(g.grabber->GetConnectedMediaType(&connected), S_OK);
    EXPECT_EQ(connected.subtype, MEDIASUBTYPE_RGB24);
    ASSERT_EQ(connected.cbFormat, 88u);
    // 2359296 bytes are 786432 pixels of 3 bytes each.
    EXPECT_EQ(reinterpret_cast<VIDEOINFOHEADER*>(connected.pbFormat)->bmiHeader.biSizeImage, 2359296u);
    ov::camfeed::FreeMediaType(connected);

    // Run may answer S_FALSE while the graph is still changing state, so any success code is
    // accepted.
    ASSERT_TRUE(SUCCEEDED(g.control->Run()));
    ASSERT_TRUE(collector.Wait()) << "no frames";
    // The format cannot change under a running stream.
    ComPtr<IAMStreamConfig> config;
    ASSERT_EQ(g.source.As(IID_IAMStreamConfig, config), S_OK);
    AM_MEDIA_TYPE* current = nullptr;
    ASSERT_EQ(config->GetFormat(&current), S_OK);
    // The format is the one just read, so the refusal comes from the running state and not from
    // the format.
    EXPECT_EQ(config->SetFormat(current), VFW_E_NOT_STOPPED);
    ov::camfeed::DeleteMediaType(current);
    g.Stop();

    auto frames = collector.Frames();
    ASSERT_EQ(frames.size(), 10u);
    ExpectTimeStampsFromZero(frames);
    // Times are in 100 ns units and a frame lasts 333333: frame 9 starts at 9 * 333333 = 2999997
    // and ends at 10 * 333333 = 3333330.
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
    auto source = CreateFilter();
    ASSERT_NO_FATAL_FAILURE(g.Create(source.Get(), collector));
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
    // QueryPinInfo adds a reference to the filter it returns, which the caller must release.
    info.pFilter->Release();

    ASSERT_TRUE(SUCCEEDED(builder->RenderStream(&PIN_CATEGORY_CAPTURE, &MEDIATYPE_Video, g.source.Get(),
                                                g.grabberFilter.Get(), g.renderer.Get())));
    ComPtr<IPin> peer;
    // Shows that RenderStream used the very pin that FindPin returned.
    EXPECT_EQ(capture->ConnectedTo(peer.Put()), S_OK);

    ASSERT_TRUE(SUCCEEDED(g.control->Run()));
    ASSERT_TRUE(collector.Wait()) << "no frames";
    g.Stop();
    ExpectTimeStampsFromZero(collector.Frames());
}
