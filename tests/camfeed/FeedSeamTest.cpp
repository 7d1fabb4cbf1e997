// The output pin with a stand-in camera feed (this executable supplies CreateFrameSource in place of
// the library's), and the pin's own negotiation answers, on a filter built in-process.
#include "GraphTestSupport.h"
#include "camfeed/FrameSource.h"
#include "camfeed/ModuleState.h"
#include "camfeed/OrvelVideoCaptureSource.h"
#include "camfeed/OrvelVideoCaptureSourceStream.h"
#include "camfeed/base/MediaType.h"
#include "os/Thread.h"
#include "tools/bench/LoaderLockHold.h"
#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

using namespace ov::camfeed;

namespace {

// The tests cannot reach the feed itself, because the filter owns it, so the feed reports through
// this global record. The feed's methods may write it on the streaming thread while a test reads
// it, hence the atomics.
struct FeedLog {
    std::atomic<bool> live{false};
    std::atomic<int> created{0}, destroyed{0}, frames{0}, closes{0};
    // Copy of the frame count taken at the latest Close, or -1 while nothing has been closed. If
    // it still equals the frame count later, no GetFrame call began after that Close.
    std::atomic<int> framesAtLastClose{-1};
    std::atomic<bool> streamingAtClose{false};
    std::atomic<int> inFrame{0};  // GetFrame calls under way

    // Must run before a test builds its filter, since building one already counts a created feed.
    // The fields are cleared one after another, so no feed may be at work meanwhile.
    void Reset() {
        live = false;
        created = destroyed = frames = closes = 0;
        framesAtLastClose = -1;
        streamingAtClose = false;
        inFrame = 0;
    }
};
FeedLog g_feed;

constexpr BYTE kLiveByte = 0x5A;

class FakeFeed : public FrameSource {
public:
    ~FakeFeed() override { ++g_feed.destroyed; }
    // The call is counted as under way until after the sleep, so a Close that overlaps it finds
    // inFrame above zero. Tries without a picture count as frames too, and they leave the buffer
    // untouched.
    bool GetFrame(BYTE* frame, int width, int height, int stride) override {
        ++g_feed.inFrame;
        ++g_feed.frames;
        const bool live = g_feed.live;
        if (live) std::memset(frame, kLiveByte, static_cast<size_t>(stride) * height);
        // The pause widens the window in which a Close that came too early would be caught.
        Sleep(1);  // a frame takes a while
        --g_feed.inFrame;
        return live;
    }
    // streamingAtClose is only ever set here and stays set until Reset, so one overlap in an
    // earlier run still shows after a later one.
    void Close() override {
        ++g_feed.closes;
        g_feed.framesAtLastClose = g_feed.frames.load();
        if (g_feed.inFrame.load()) g_feed.streamingAtClose = true;
    }
};

// Grants one byte less than asked, or refuses with a given result.
class StingyAllocator : public IMemAllocator {
public:
    // A success code selects the short grant, while a failure code is handed back unchanged by
    // SetProperties.
    explicit StingyAllocator(HRESULT answer) : answer_(answer) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are constants because the object lives on a test's stack, so no Release may
    // destroy it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) override {
        if (FAILED(answer_)) return answer_;
        *actual = *request;
        // A request of 2359296 bytes is granted as 2359295 while the call still returns S_OK, so
        // the caller can notice the shortfall only by comparing the granted size.
        actual->cbBuffer = request->cbBuffer - 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetProperties(ALLOCATOR_PROPERTIES*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Commit() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Decommit() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBuffer(IMediaSample**, REFERENCE_TIME*, REFERENCE_TIME*, DWORD) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ReleaseBuffer(IMediaSample*) override { return E_NOTIMPL; }

private:
    HRESULT answer_;
};

class FeedSeam : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // COM is set up once for the whole suite, which the allocator and graph objects need.
        // TearDownTestSuite balances this call.
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // The placeholder resource is linked into this executable.
        SetModuleInstance(GetModuleHandleW(nullptr));
    }
    static void TearDownTestSuite() { CoUninitialize(); }
    void SetUp() override { g_feed.Reset(); }

    // Builds the filter without any registration. The new object starts with no references, so the
    // interface query takes the first one, and dropping the returned pointer destroys the filter
    // together with its feed.
    static ComPtr<IBaseFilter> NewFilter() {
        HRESULT hr = S_OK;
        CUnknown* object = COrvelVideoCaptureSource::CreateInstance(nullptr, &hr);
        EXPECT_EQ(hr, S_OK);
        ComPtr<IBaseFilter> filter;
        if (object) {
            EXPECT_EQ(object->NonDelegatingQueryInterface(IID_IBaseFilter, filter.PutVoid()), S_OK);
        }
        return filter;
    }
    // The cast goes down from IPin through CBasePin and is unchecked, so it holds only for this
    // filter's own output pin. The reference taken by FindPin is dropped on return, so the caller
    // must keep the filter alive while using the pointer.
    static COrvelVideoCaptureSourceStream* PinOf(IBaseFilter* filter) {
        ComPtr<IPin> pin;
        EXPECT_EQ(filter->FindPin(L"Output", pin.Put()), S_OK);
        return static_cast<COrvelVideoCaptureSourceStream*>(static_cast<CBasePin*>(pin.Get()));
    }
};

}  // namespace

namespace ov::camfeed {
// Defining the function here makes the linker bind the filter to the fake feed. Ownership passes
// to the caller, so the tests follow the feed through g_feed alone.
std::unique_ptr<FrameSource> CreateFrameSource(HINSTANCE) {
    ++g_feed.created;
    return std::make_unique<FakeFeed>();
}
}  // namespace ov::camfeed

TEST_F(FeedSeam, LiveFeedFillsTheFramesAndStopEndsStreamingBeforeClosingIt) {
    g_feed.live = true;
    FrameCollector collector(5);
    TestGraph g;
    auto filter = NewFilter();
    ASSERT_NO_FATAL_FAILURE(g.Create(filter.Get(), collector));
    ASSERT_NO_FATAL_FAILURE(g.ConnectByHand());
    // The second round shows that a closed feed can stream again and that the time stamps start
    // over from zero.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        collector.Restart();
        ASSERT_TRUE(SUCCEEDED(g.control->Run()));
        ASSERT_TRUE(collector.Wait());
        // The stop has to come before the counters are compared, as the streaming thread would
        // otherwise still be changing them.
        g.Stop();
        ExpectTimeStampsFromZero(collector.Frames());
        auto first = collector.FirstFrame();
        // A frame is 1024 x 768 pixels of 3 bytes, which makes 2359296.
        ASSERT_EQ(first.size(), 2359296u);
        // Checking the first and last bytes shows that the feed was given the whole frame to fill,
        // not just a part.
        EXPECT_EQ(first.front(), kLiveByte);
        EXPECT_EQ(first.back(), kLiveByte);
        // The feed was closed once the streaming loop had ended (none of its frames under way), and nothing
        // fetched a frame after.
        EXPECT_EQ(g_feed.closes, run + 1);
        EXPECT_FALSE(g_feed.streamingAtClose);
        EXPECT_EQ(g_feed.framesAtLastClose, g_feed.frames);
    }
    // Both runs used the same feed: it is made with the filter, and stopping closes it without
    // replacing it.
    EXPECT_EQ(g_feed.created, 1);
}

// A graph's stop waits for the streaming loop's end, not for its thread's: a thread's end waits for the
// system's loader lock, which the feed's tries hold while they load or free a module. Here another thread
// holds it, as a load does, while the graph stops (the stopping thread started before, as a thread's start
// needs the lock too).
TEST_F(FeedSeam, AStopWaitsForNoLoadOfALibrary) {
    g_feed.live = true;
    FrameCollector collector(3);
    TestGraph g;
    auto filter = NewFilter();
    ASSERT_NO_FATAL_FAILURE(g.Create(filter.Get(), collector));
    ASSERT_NO_FATAL_FAILURE(g.ConnectByHand());
    ASSERT_TRUE(SUCCEEDED(g.control->Run()));
    ASSERT_TRUE(collector.Wait());
    // A manual-reset event stays signalled, so the wake-up is not lost if the thread sets ready
    // but reaches its wait only after SetEvent.
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(go, nullptr);
    std::atomic<bool> ready{false}, stopped{false};
    ov::os::Thread stopping;
    ASSERT_TRUE(stopping.Start([&] {
        ready = true;
        WaitForSingleObject(go, INFINITE);
        g.Stop();
        stopped = true;
    }));
    while (!ready.load()) Sleep(1);
    {
        constexpr DWORD kHeldMs = 20000;
        ov::bench::LoaderLockHold load(kHeldMs);
        ASSERT_TRUE(load.Start());
        SetEvent(go);
        // Polling gives up after 10000 ms, half of the 20000 ms the lock is held. A stop seen
        // within that time therefore finished while the lock was still taken, not because it had
        // been let go.
        for (const ULONGLONG start = GetTickCount64(); !stopped.load() && GetTickCount64() - start < kHeldMs / 2;)
            Sleep(5);
        EXPECT_TRUE(stopped.load()) << "the stop waited for the library's load";
    }
    // Joined only after the block that holds the lock, because the thread's own end needs that
    // lock.
    stopping.Join();
    CloseHandle(go);
    EXPECT_EQ(g_feed.framesAtLastClose, g_feed.frames);
}

// Reset left live false, so each GetFrame returns false without writing, and the picture that
// arrives must come from the pin.
TEST_F(FeedSeam, FeedWithoutAPictureLeavesThePlaceholder) {
    FrameCollector collector(3);
    TestGraph g;
    auto filter = NewFilter();
    ASSERT_NO_FATAL_FAILURE(g.Create(filter.Get(), collector));
    ASSERT_NO_FATAL_FAILURE(g.ConnectByHand());
    ASSERT_TRUE(SUCCEEDED(g.control->Run()));
    ASSERT_TRUE(collector.Wait());
    g.Stop();
    // At least three tries for three frames show that the pin keeps asking the feed after a first
    // failure. More are possible, as streaming goes on until the stop.
    EXPECT_GE(g_feed.frames, 3);
    ExpectPlaceholder(collector.FirstFrame());
}

// The filter never runs here, so the single Close comes from its destruction and not from a stop.
TEST_F(FeedSeam, ReleasingTheFilterClosesAndDestroysTheFeed) {
    {
        auto filter = NewFilter();
        EXPECT_EQ(g_feed.created, 1);
        EXPECT_EQ(g_feed.destroyed, 0);
    }
    EXPECT_EQ(g_feed.closes, 1);
    EXPECT_EQ(g_feed.destroyed, 1);
}

// Position 0 holds the only type offered: a negative position is an error, and position 1 is past
// the end. The type read from position 0 then serves as the accepted baseline that the refused
// cases alter.
TEST_F(FeedSeam, PinAnswersMediaTypePositionsAndChecks) {
    auto filter = NewFilter();
    COrvelVideoCaptureSourceStream* pin = PinOf(filter.Get());
    CMediaType mt;
    EXPECT_EQ(pin->GetMediaType(-1, &mt), E_INVALIDARG);
    EXPECT_EQ(pin->GetMediaType(1, &mt), VFW_S_NO_MORE_ITEMS);
    ASSERT_EQ(pin->GetMediaType(0, &mt), S_OK);
    EXPECT_EQ(pin->CheckMediaType(&mt), S_OK);

    // Each case spoils one field of a fresh copy, so a refusal can be put down to that field
    // alone.
    struct Case {
        const char* name;
        void (*spoil)(CMediaType&);
    };
    // The accepted format block is a VIDEOINFOHEADER of 88 bytes, so 87 is one short. A negative
    // biHeight marks a top-down bitmap, so -768 differs from the accepted type only in row order.
    const Case refused[] = {
        {"87-byte format", [](CMediaType& m) { m.cbFormat = 87; }},
        {"other subtype", [](CMediaType& m) { m.subtype = MEDIASUBTYPE_RGB32; }},
        {"other format type", [](CMediaType& m) { m.formattype = FORMAT_VideoInfo2; }},
        {"other width", [](CMediaType& m) { reinterpret_cast<VIDEOINFOHEADER*>(m.pbFormat)->bmiHeader.biWidth = 640; }},
        {"top-down", [](CMediaType& m) { reinterpret_cast<VIDEOINFOHEADER*>(m.pbFormat)->bmiHeader.biHeight = -768; }},
        {"other image size",
         [](CMediaType& m) { reinterpret_cast<VIDEOINFOHEADER*>(m.pbFormat)->bmiHeader.biSizeImage = 1; }},
    };
    for (const Case& c : refused) {
        CMediaType spoilt(mt);
        const ULONG size = spoilt.cbFormat;
        c.spoil(spoilt);
        EXPECT_EQ(pin->CheckMediaType(&spoilt), VFW_E_INVALIDMEDIATYPE) << c.name;
        // Puts the recorded length back before the copy is destroyed, so that it matches the
        // allocated format block again.
        spoilt.cbFormat = size;
    }
}

TEST_F(FeedSeam, BufferSizeIsOneFrameAndATooSmallGrantFails) {
    auto filter = NewFilter();
    COrvelVideoCaptureSourceStream* pin = PinOf(filter.Get());
    ComPtr<IMemAllocator> allocator;
    ASSERT_EQ(
        CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IMemAllocator, allocator.PutVoid()),
        S_OK);
    // Asks for a single buffer of no size, so the frame-sized buffers and the count of at least
    // two found below come from the pin's own demands.
    ALLOCATOR_PROPERTIES request{0, 0, 1, 0};
    ASSERT_EQ(pin->DecideBufferSize(allocator.Get(), &request), S_OK);
    ALLOCATOR_PROPERTIES granted{};
    ASSERT_EQ(allocator->GetProperties(&granted), S_OK);
    EXPECT_EQ(granted.cbBuffer, 2359296);
    EXPECT_GE(granted.cBuffers, 2);
    // A grant smaller than one frame fails; a refusal is passed on as it came.
    StingyAllocator stingy(S_OK);
    ALLOCATOR_PROPERTIES again{0, 0, 1, 0};
    EXPECT_EQ(pin->DecideBufferSize(&stingy, &again), E_FAIL);
    // The failure code differs from the E_FAIL of the short grant, so the two paths cannot be
    // mistaken for each other.
    StingyAllocator refusing(VFW_E_BADALIGN);
    EXPECT_EQ(pin->DecideBufferSize(&refusing, &again), VFW_E_BADALIGN);
}

TEST_F(FeedSeam, ConnectsWithAPartlyGivenTypeAndRefusesAnotherSubtype) {
    FrameCollector collector(1);
    TestGraph g;
    auto filter = NewFilter();
    ASSERT_NO_FATAL_FAILURE(g.Create(filter.Get(), collector));
    ComPtr<IPin> out, grabberIn;
    ASSERT_EQ(filter->FindPin(L"Output", out.Put()), S_OK);
    ASSERT_EQ(g.grabberFilter->FindPin(L"In", grabberIn.Put()), S_OK);

    AM_MEDIA_TYPE partial{};
    partial.majortype = MEDIATYPE_Video;
    partial.subtype = MEDIASUBTYPE_RGB32;
    EXPECT_TRUE(FAILED(g.graph->ConnectDirect(out.Get(), grabberIn.Get(), &partial)));
    // The failed attempt must leave the pin unconnected, or the second attempt below could not
    // succeed.
    ComPtr<IPin> peer;
    EXPECT_EQ(out->ConnectedTo(peer.Put()), VFW_E_NOT_CONNECTED);

    // A zeroed format type acts as a wildcard, so the pin has to supply the full format, seen
    // below as its 88-byte block.
    partial.subtype = MEDIASUBTYPE_RGB24;  // format type left open
    ASSERT_EQ(g.graph->ConnectDirect(out.Get(), grabberIn.Get(), &partial), S_OK);
    AM_MEDIA_TYPE connected{};
    ASSERT_EQ(out->ConnectionMediaType(&connected), S_OK);
    EXPECT_EQ(connected.cbFormat, 88u);
    // ConnectionMediaType hands out a copy whose format block belongs to the caller.
    FreeMediaType(connected);
    // Connected pins refuse a second connection and a disconnection only while running.
    EXPECT_EQ(out->Connect(grabberIn.Get(), nullptr), VFW_E_ALREADY_CONNECTED);
    EXPECT_EQ(g.graph->Disconnect(out.Get()), S_OK);
    EXPECT_EQ(out->ConnectedTo(peer.Put()), VFW_E_NOT_CONNECTED);
}

// ---- time stamps by the graph's clock ---------------------------------------------------------------------

namespace {

// A clock that tells the times of a script, one per reading (the last one from then on).
class ScriptedClock : public IReferenceClock {
public:
    // The script must hold at least one time, since GetTime takes size() - 1 as the last index.
    explicit ScriptedClock(std::vector<REFERENCE_TIME> times) : times_(std::move(times)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IReferenceClock) {
            *out = static_cast<IReferenceClock*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Constant counts again: the clock lives on the test's stack, and holding a reference does not
    // keep it alive.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // With four times, the fifth reading has next_ at 4, which is capped to index 3 and repeats
    // the last time. Every reading uses up an entry, so the script fits the frames only if the pin
    // reads the clock once per frame.
    HRESULT STDMETHODCALLTYPE GetTime(REFERENCE_TIME* time) override {
        *time = times_[std::min(next_, times_.size() - 1)];
        ++next_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AdviseTime(REFERENCE_TIME, REFERENCE_TIME, HEVENT, DWORD_PTR*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE AdvisePeriodic(REFERENCE_TIME, REFERENCE_TIME, HSEMAPHORE, DWORD_PTR*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD_PTR) override { return E_NOTIMPL; }

private:
    std::vector<REFERENCE_TIME> times_;
    std::size_t next_ = 0;
};

// A sample with a frame's room that keeps the times it is given.
class FrameSample : public IMediaSample {
public:
    // Room for exactly one 1024 x 768 frame at 3 bytes a pixel.
    FrameSample() : bytes_(2359296) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IMediaSample) {
            *out = static_cast<IMediaSample*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetPointer(BYTE** buffer) override {
        *buffer = bytes_.data();
        return S_OK;
    }
    long STDMETHODCALLTYPE GetSize() override { return static_cast<long>(bytes_.size()); }
    HRESULT STDMETHODCALLTYPE GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override {
        *start = start_;
        *end = end_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override {
        start_ = *start;
        end_ = *end;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsSyncPoint() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSyncPoint(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsPreroll() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE SetPreroll(BOOL) override { return S_OK; }
    long STDMETHODCALLTYPE GetActualDataLength() override { return length_; }
    HRESULT STDMETHODCALLTYPE SetActualDataLength(long length) override {
        length_ = length;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMediaType(AM_MEDIA_TYPE** type) override {
        *type = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE SetMediaType(AM_MEDIA_TYPE*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsDiscontinuity() override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE SetDiscontinuity(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetMediaTime(LONGLONG*, LONGLONG*) override { return VFW_E_MEDIA_TIME_NOT_SET; }
    HRESULT STDMETHODCALLTYPE SetMediaTime(LONGLONG*, LONGLONG*) override { return S_OK; }

    // Starts at -1 so that a sample never stamped is told apart from one stamped 0.
    REFERENCE_TIME start_ = -1, end_ = -1;

private:
    std::vector<BYTE> bytes_;
    long length_ = 0;
};

// Reference times count units of 100 ns, so this is about a thirtieth of a second.
constexpr REFERENCE_TIME kFrame = 333333;
constexpr REFERENCE_TIME kSecond = 10000000;
// Not zero, so that clock time and stream time differ: a reading of 50000000 is stream time 0, and
// a stamp taken straight from the clock would fail the test.
constexpr REFERENCE_TIME kRunStart = 5 * kSecond;  // the clock's time at which the run began

// Both lists need the same length, as the test loops over starts and each frame uses one clock
// entry.
struct StampCase {
    const char* name;
    std::vector<REFERENCE_TIME> clock;   // stream times the clock tells, one per frame
    std::vector<REFERENCE_TIME> starts;  // the frames' start stamps
};

}  // namespace

// Running with a clock, a frame is stamped a frame's time after the one before, or at the clock when it
// comes later than that: frames faster than the format's rate keep its pace, slower ones (a slow camera,
// one that stalled or went) keep up with the clock instead of running behind it.
TEST_F(FeedSeam, FramesAreStampedByTheGraphsClockWhenTheyComeLaterThanTheFormatsPace) {
    // Each expected start is the later of the clock and the previous start plus 333333. In the
    // stall case the third frame could start at 666666, but the clock says 100000000 and wins. The
    // fourth finds the clock unchanged, so the pace wins with 100333333. The slow camera's 1250000
    // is beyond 333333, so the clock decides each time.
    const StampCase cases[] = {
        {"quick frames keep the format's pace", {0, 0, 0, 0}, {0, kFrame, 2 * kFrame, 3 * kFrame}},
        {"a slow camera keeps up with the clock", {0, kSecond / 8, 2 * kSecond / 8}, {0, kSecond / 8, 2 * kSecond / 8}},
        {"a stall is not made up with a burst",
         {0, kFrame, 10 * kSecond, 10 * kSecond, 10 * kSecond},
         {0, kFrame, 10 * kSecond, 10 * kSecond + kFrame, 10 * kSecond + 2 * kFrame}},
    };
    g_feed.live = true;
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto filter = NewFilter();
        std::vector<REFERENCE_TIME> times;
        // The script is written in stream time, while the clock must tell absolute time, so the
        // run's start is added.
        for (REFERENCE_TIME t : c.clock) times.push_back(kRunStart + t);
        ScriptedClock clock(times);
        ASSERT_EQ(filter->SetSyncSource(&clock), S_OK);
        // The pin is not connected, so running the filter starts no streaming thread, and the test
        // can make that thread's calls itself, one frame at a time.
        ASSERT_EQ(filter->Run(kRunStart), S_OK);
        COrvelVideoCaptureSourceStream* pin = PinOf(filter.Get());
        // The streaming thread makes this call once before its first frame, so it has to come
        // ahead of FillBuffer here too.
        ASSERT_EQ(pin->OnThreadCreate(), S_OK);
        for (std::size_t k = 0; k < c.starts.size(); ++k) {
            FrameSample sample;
            ASSERT_EQ(pin->FillBuffer(&sample), S_OK);
            EXPECT_EQ(sample.start_, c.starts[k]) << "frame " << k;
            // The end is always one frame's time after the start, even where a stall leaves a gap
            // between two frames.
            EXPECT_EQ(sample.end_, c.starts[k] + kFrame) << "frame " << k;
        }
        EXPECT_EQ(filter->Stop(), S_OK);
        // The clock is declared after the filter and so is destroyed before it. The filter has to
        // let go of it here, or it would be left with a pointer to a dead object.
        EXPECT_EQ(filter->SetSyncSource(nullptr), S_OK);
    }
}
