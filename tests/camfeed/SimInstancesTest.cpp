// The shipped filter as applications hold it: two instances in one process (a preview and a recording,
// a settings dialog beside a call), on one camera or on two; and a link that fails in short bursts.
#include "SimFeedSupport.h"
#include "camfeed/InstanceShare.h"
#include "camfeed/RetrySchedule.h"
#include "contracts/TarnResults.h"
#include "tools/bench/ProcessHandles.h"
#include <tlhelp32.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

// A frame of a camera's live view: neither the placeholder nor black.
bool IsLive(const std::vector<BYTE>& frame) {
    return !frame.empty() && !ShowsPlaceholder(frame) &&
           std::any_of(frame.begin(), frame.end(), [](BYTE b) { return b != 0; });
}

// A live frame that differs from `last` (which becomes it); false when none came within the frames.
bool UntilNewLive(LatestFrame& frames, std::vector<BYTE>& last, int within = 120) {
    return frames.Until(
        [&](const std::vector<BYTE>& f) {
            const bool fresh = IsLive(f) && f != last;
            if (fresh) last = f;
            return fresh;
        },
        within);
}

// Waits for a camera to be opened and its live view started: only the minute limit bounds it.
constexpr int kWhileTheCameraOpens = 1 << 30;

std::uint32_t ThreadCount() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    std::uint32_t n = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        n += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return n;
}

std::uint32_t HandleCount() { return ov::bench::CountProcessHandles(); }

// The handles the platform itself keeps for graphs made and let go of (Wine's filter graph keeps one
// each): the share of a test's rounds that is no leak of the filter's.
std::uint32_t HandlesKeptByBareGraphs(int graphs) {
    const std::uint32_t before = HandleCount();
    for (int i = 0; i < graphs; ++i) {
        ComPtr<IGraphBuilder> graph;
        EXPECT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, graph.PutVoid()),
                  S_OK);
    }
    const std::uint32_t after = HandleCount();
    return after > before ? after - before : 0;
}

// One more instance of the filter, from the fixture's class factory, in a graph of its own.
struct Instance {
    LatestFrame frames;
    FrameCollector unused{0};
    ComPtr<IBaseFilter> filter;
    TestGraph graph;

    void Run(IClassFactory* factory) {
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IBaseFilter, filter.PutVoid()), S_OK);
        ASSERT_NO_FATAL_FAILURE(graph.Create(filter.Get(), unused));
        ASSERT_EQ(graph.grabber->SetCallback(&frames, 0), S_OK);
        ASSERT_NO_FATAL_FAILURE(graph.ConnectByHand());
        ASSERT_TRUE(SUCCEEDED(graph.control->Run()));
    }
};

// Stops the instance's graph and lets the instance go.
void StopAndRelease(std::unique_ptr<Instance>& instance) {
    instance->graph.Stop();
    instance.reset();
}

class TwoInstances : public SimFeedFixture, public ::testing::WithParamInterface<Family> {
protected:
    TwoInstances() : SimFeedFixture(GetParam()) {}
    void TearDown() override {
        if (second_) StopAndRelease(second_);
        SimFeedFixture::TearDown();
    }

    // The fixture's instance streams the camera's own pictures; a second waits beside it.
    void FirstStreamsSecondWaits() {
        ASSERT_NO_FATAL_FAILURE(PlugIn());
        ASSERT_NO_FATAL_FAILURE(Serve(nullptr));
        ASSERT_NO_FATAL_FAILURE(Run());
        ASSERT_TRUE(UntilNewLive(frames_, lastFirst_, kWhileTheCameraOpens)) << "the first instance never went live";
        second_ = std::make_unique<Instance>();
        ASSERT_NO_FATAL_FAILURE(second_->Run(factory_.Get()));
        ExpectPlaceholder(second_->frames.After(30));
    }
    void ExpectTheFirstGoesOnLive() {
        for (int later : {0, 30, 90, 150}) {
            frames_.After(later);
            EXPECT_TRUE(UntilNewLive(frames_, lastFirst_)) << "no new picture " << later << " frames later";
        }
        EXPECT_TRUE(CameraState().liveViewOn);
        EXPECT_TRUE(CameraState().ptpSessionOpen);
    }

    std::unique_ptr<Instance> second_;
    std::vector<BYTE> lastFirst_;
};

TEST_P(TwoInstances, TheWaitingOneReleasedLeavesTheStreamingOneLive) {
    ASSERT_NO_FATAL_FAILURE(FirstStreamsSecondWaits());
    const std::uint32_t mark = sim_.OvSimLogCount();
    StopAndRelease(second_);
    ExpectTheFirstGoesOnLive();
    EXPECT_EQ(SessionChangesFrom(mark), 0u) << "the streaming instance's session was closed or opened again";
}

TEST_P(TwoInstances, TheStreamingOneReleasedHandsTheCameraToTheWaitingOne) {
    ASSERT_NO_FATAL_FAILURE(FirstStreamsSecondWaits());
    graph_.Stop();
    graph_ = TestGraph{};
    filter_.Reset();
    const ULONGLONG released = GetTickCount64();
    std::vector<BYTE> last;
    ASSERT_TRUE(UntilNewLive(second_->frames, last, kWhileTheCameraOpens)) << "the waiting instance never went live";
    // Woken by the release, not kept away as from a lost camera's module: well within the time a lost
    // camera's claim holds (the open itself takes a second or two, and several on a loaded machine).
    EXPECT_LT(GetTickCount64() - released, ov::camfeed::InstanceShare::kLostCameraHeldMs / 2);
    EXPECT_TRUE(UntilNewLive(second_->frames, last)) << "the second instance's live view froze";
    StopAndRelease(second_);
}

// The camera pulled and plugged in again, five times: each time it comes back to the instance that
// streamed it until it was pulled, though both try as it arrives (the filter tries the modules in the
// order of its folder, the second family's first); the other waits beside it, the placeholder throughout.
TEST_P(TwoInstances, TheStreamingOneTakesItsCameraBackAtEveryReplug) {
    ASSERT_NO_FATAL_FAILURE(FirstStreamsSecondWaits());
    // Frames of the waiting instance that were not the placeholder (a sample under way not counted).
    auto shownBySecond = [&] {
        const int frames = second_->frames.Count();
        return frames - std::min(frames, second_->frames.Placeholders());
    };
    const int shown = shownBySecond();
    for (int replug = 1; replug <= 5; ++replug) {
        SCOPED_TRACE(replug);
        ASSERT_NO_FATAL_FAILURE(Pull());
        ASSERT_TRUE(UntilPlaceholder()) << "the frames kept the pulled camera's picture";
        ASSERT_NO_FATAL_FAILURE(PlugInAgain());
        bool secondShows = false;
        ASSERT_TRUE(frames_.Until(
            [&](const std::vector<BYTE>& f) {
                secondShows = shownBySecond() > shown;
                return secondShows || (IsLive(f) && f != lastFirst_);
            },
            kWhileTheCameraOpens))
            << "neither instance went live";
        ASSERT_FALSE(secondShows) << "the camera went to the instance that waited";
        lastFirst_ = frames_.After(0);
    }
    ExpectPlaceholder(second_->frames.After(30));
    ExpectTheFirstGoesOnLive();
}

// While the first streams, the waiting one tries no more: neither a module nor the transport is opened
// again beside it, for longer than the pause after a try. Only a camera's module given up or a device
// arrival calls for a try there (a try opens and closes the modules the first does not hold, and a
// transport may end every session of the process when one of its openers closes it).
TEST_P(TwoInstances, TheWaitingOneOpensNothingBesideTheStreamingOne) {
    ASSERT_NO_FATAL_FAILURE(FirstStreamsSecondWaits());
    const std::uint32_t opens = sim_.OvSimTransportOpens(), mark = sim_.OvSimLogCount();
    for (const ULONGLONG start = GetTickCount64(); GetTickCount64() - start < 3 * ov::camfeed::RetrySchedule::kShortPauseMs;)
        ExpectPlaceholder(second_->frames.After(10));
    EXPECT_EQ(sim_.OvSimTransportOpens(), opens) << "the waiting instance opened the transport";
    EXPECT_EQ(SessionChangesFrom(mark), 0u) << "the streaming instance's session was closed or opened again";
    ExpectTheFirstGoesOnLive();
}

// Over and over, the waiting instance goes while the streaming one is inside a frame (its live-view reads
// slowed down, so that the release meets one under way): nothing crashes, and no handle or thread stays.
TEST_P(TwoInstances, ReleasedFiftyTimesWhileTheOtherIsMidFrameKeepNothing) {
    ASSERT_NO_FATAL_FAILURE(PlugIn());
    ASSERT_NO_FATAL_FAILURE(Serve(nullptr));
    ASSERT_NO_FATAL_FAILURE(Run());
    ASSERT_TRUE(UntilNewLive(frames_, lastFirst_, kWhileTheCameraOpens));
    ASSERT_TRUE(sim_.OvSimDelay(camera_, GetParam().liveViewOperation, 20, OV_SIM_FOREVER));
    constexpr int kRounds = 50;
    std::uint32_t handles = 0, threads = 0;
    for (int round = 0; round < kRounds; ++round) {
        second_ = std::make_unique<Instance>();
        ASSERT_NO_FATAL_FAILURE(second_->Run(factory_.Get()));
        second_->frames.After(3);
        frames_.After(1);
        StopAndRelease(second_);
        // Counted after the first round: what the process sets up once (the graph's own threads, the other
        // module's first load) is no leak.
        if (round == 0) {
            handles = HandleCount();
            threads = ThreadCount();
        }
    }
    Sleep(500);  // threads that end as the last graph goes
    const std::uint32_t kept = HandleCount() - std::min(HandleCount(), handles);
    EXPECT_LE(kept, HandlesKeptByBareGraphs(kRounds - 1) + 20) << "handles kept";
    EXPECT_LE(ThreadCount(), threads + 2) << "threads kept";
    ASSERT_TRUE(sim_.OvSimClearFaults());
    ExpectTheFirstGoesOnLive();
}

INSTANTIATE_TEST_SUITE_P(Instances, TwoInstances, ::testing::Values(kPlover, kCurlew),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

// Two cameras, one of either family: each instance takes one, and both stream.
class TwoCameras : public SimFeedFixture, public ::testing::WithParamInterface<Family> {
protected:
    TwoCameras() : SimFeedFixture(GetParam()) {}
    ov::testsupport::PluggedCamera otherPlugged_{kCurlew.plugOptions};
};

TEST_P(TwoCameras, TwoInstancesStreamOneEach) {
    ASSERT_NO_FATAL_FAILURE(PlugIn());
    const std::uint32_t other = sim_.OvSimAddCamera(kCurlew.model);
    ASSERT_NE(other, 0u);
    ASSERT_TRUE(otherPlugged_.PlugIn());
    ASSERT_NO_FATAL_FAILURE(Run());
    Instance second;
    ASSERT_NO_FATAL_FAILURE(second.Run(factory_.Get()));
    std::vector<BYTE> lastFirst, lastSecond;
    ASSERT_TRUE(UntilNewLive(frames_, lastFirst, kWhileTheCameraOpens)) << "the first instance never went live";
    ASSERT_TRUE(UntilNewLive(second.frames, lastSecond, kWhileTheCameraOpens)) << "the second never went live";
    for (int later : {30, 90}) {
        frames_.After(later);
        EXPECT_TRUE(UntilNewLive(frames_, lastFirst)) << "the first froze " << later << " frames later";
        EXPECT_TRUE(UntilNewLive(second.frames, lastSecond)) << "the second froze " << later << " frames later";
    }
    EXPECT_TRUE(Loaded(kPlover.module));
    EXPECT_TRUE(Loaded(kCurlew.module));
    OvSimCameraState s{};
    ASSERT_TRUE(sim_.OvSimGetCameraState(other, &s));
    EXPECT_TRUE(s.liveViewOn);
    EXPECT_TRUE(CameraState().liveViewOn);
    second.graph.Stop();
    graph_.Stop();
}

INSTANTIATE_TEST_SUITE_P(Instances, TwoCameras, ::testing::Values(kPlover),
                         [](const ::testing::TestParamInfo<Family>&) { return std::string("plover_and_curlew"); });

// Two instances on two cameras, one of either family; the link of one (or of both) fails for a while and
// works again. An instance whose camera was lost to its link tries that camera alone, on its own module,
// also beside the other's open camera: it is live again soon after the heal, and the other streams on.
struct LinkCase {
    const char* name;
    bool ploverFails, curlewFails;
};

class TwoCamerasALinkFails : public SimFeedFixture, public ::testing::WithParamInterface<LinkCase> {
protected:
    TwoCamerasALinkFails() : SimFeedFixture(kPlover) {}
    void TearDown() override {
        if (second_) StopAndRelease(second_);
        otherPlugged_.Pull();
        SimFeedFixture::TearDown();
    }
    // An instance as the test watches it: its frames, its last live one, how long its first open took.
    struct Watched {
        LatestFrame* frames;
        std::vector<BYTE> last;
        ULONGLONG openMs = 0;
        bool lost = false;
    };
    // Opens, closes or gives up a session of the device from a log position on (SessionChangesFrom's
    // operations, of any camera).
    std::uint32_t SessionChangesOf(std::uint32_t device, std::uint32_t from) {
        std::uint32_t n = 0;
        for (std::uint32_t i = from; i < sim_.OvSimLogCount(); ++i) {
            OvSimLogEntry e{};
            if (!sim_.OvSimLogRead(i, &e) || e.deviceId != device) continue;
            n += e.operation == ov::ptp::op::kOpenSession || e.operation == ov::ptp::op::kCloseSession ||
                 (e.operation == ov::ptp::op::kSetDevicePropValue && e.params[0] == ov::ptp::dpc::kSaveMedia);
        }
        return n;
    }

    ov::testsupport::PluggedCamera otherPlugged_{kCurlew.plugOptions};
    std::unique_ptr<Instance> second_;
};

// The link fails some 6 s (the module reports the camera lost 3 s in), then works again. The window of
// the camera lost must show a new picture within 2 s of the heal, give or take what this run's first open
// of that instance took (a loaded machine stretches both alike; the first open loads the modules too, the
// tries after the loss do not); before, beside the other's camera it stayed dead until that one went.
TEST_P(TwoCamerasALinkFails, TheLostCamerasWindowIsLiveSoonAfterTheHealBesideTheOther) {
    constexpr ULONGLONG kFailingMs = 6000, kLiveAfterHealMs = 2000;
    const LinkCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(PlugIn());
    const std::uint32_t curlew = sim_.OvSimAddCamera(kCurlew.model);
    ASSERT_NE(curlew, 0u);
    ASSERT_TRUE(otherPlugged_.PlugIn());
    ULONGLONG start = GetTickCount64();
    ASSERT_NO_FATAL_FAILURE(Run());
    Watched first{&frames_, {}};
    ASSERT_TRUE(UntilNewLive(frames_, first.last, kWhileTheCameraOpens)) << "the first instance never went live";
    first.openMs = GetTickCount64() - start;
    second_ = std::make_unique<Instance>();
    start = GetTickCount64();
    ASSERT_NO_FATAL_FAILURE(second_->Run(factory_.Get()));
    Watched second{&second_->frames, {}};
    ASSERT_TRUE(UntilNewLive(second_->frames, second.last, kWhileTheCameraOpens)) << "the second never went live";
    second.openMs = GetTickCount64() - start;
    Watched* const watched[] = {&first, &second};

    const std::uint32_t mark = sim_.OvSimLogCount();
    const ULONGLONG failed = GetTickCount64();
    for (const auto& [fails, device] : {std::pair{c.ploverFails, camera_}, std::pair{c.curlewFails, curlew}}) {
        if (fails) {
            ASSERT_TRUE(sim_.OvSimFailTransport(device, OV_SIM_ANY_OPERATION, OV_SIM_STATUS_IO_FAILURE, OV_SIM_FOREVER));
        }
    }
    // The instances whose camera failed show the placeholder; the other streams on meanwhile.
    const int failing = c.ploverFails + c.curlewFails;
    auto lostCount = [&] { return std::count_if(std::begin(watched), std::end(watched), [](Watched* w) { return w->lost; }); };
    for (const ULONGLONG limit = failed + 60000; lostCount() < failing && GetTickCount64() < limit;) {
        for (Watched* w : watched) w->lost |= ShowsPlaceholder(w->frames->After(1));
    }
    ASSERT_EQ(lostCount(), failing) << "the failing link's camera was not lost";
    const ULONGLONG lostAt = GetTickCount64();
    while (GetTickCount64() - failed < kFailingMs || GetTickCount64() - lostAt < 1000) {
        for (Watched* w : watched) {
            if (w->lost)
                ExpectPlaceholder(w->frames->After(10));
            else
                EXPECT_TRUE(UntilNewLive(*w->frames, w->last)) << "the other instance froze while the link failed";
        }
    }
    ASSERT_TRUE(sim_.OvSimClearFaults());
    const ULONGLONG healed = GetTickCount64();
    for (Watched* w : watched) {
        if (!w->lost) continue;
        EXPECT_TRUE(UntilNewLive(*w->frames, w->last, kWhileTheCameraOpens)) << "the lost camera's window stayed dead";
        const ULONGLONG took = GetTickCount64() - healed;
        std::printf("live %llu ms after the heal (its first open took %llu ms)\n", took, w->openMs);
        EXPECT_LE(took, kLiveAfterHealMs + w->openMs) << "its first open took " << w->openMs << " ms";
    }
    for (Watched* w : watched) {
        w->frames->After(30);
        EXPECT_TRUE(UntilNewLive(*w->frames, w->last)) << "an instance froze after the heal";
    }
    // The camera that streamed on kept its session through the other's tries.
    if (!c.ploverFails) {
        EXPECT_EQ(SessionChangesOf(camera_, mark), 0u);
    }
    if (!c.curlewFails) {
        EXPECT_EQ(SessionChangesOf(curlew, mark), 0u);
    }
    StopAndRelease(second_);
    graph_.Stop();
}

INSTANTIATE_TEST_SUITE_P(Instances, TwoCamerasALinkFails,
                         ::testing::Values(LinkCase{"plover_fails", true, false}, LinkCase{"curlew_fails", false, true},
                                           LinkCase{"both_fail", true, true}),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// Counts the frames and, among them, those that differ from the one before: the camera's new pictures.
class FreshFrames : public StackCallback {
public:
    HRESULT STDMETHODCALLTYPE SampleCB(double, IMediaSample* sample) override {
        BYTE* bytes = nullptr;
        const long n = sample->GetActualDataLength();
        std::lock_guard<std::mutex> guard(mutex_);
        if (SUCCEEDED(sample->GetPointer(&bytes)) && n > 0) {
            if (IsLiveBytes(bytes, n) && (last_.size() != static_cast<size_t>(n) ||
                                          !std::equal(last_.begin(), last_.end(), bytes)))
                ++fresh_;
            last_.assign(bytes, bytes + n);
        }
        ++count_;
        return S_OK;
    }

    void Restart() {
        std::lock_guard<std::mutex> guard(mutex_);
        count_ = fresh_ = 0;
    }
    int Count() {
        std::lock_guard<std::mutex> guard(mutex_);
        return count_;
    }
    int Fresh() {
        std::lock_guard<std::mutex> guard(mutex_);
        return fresh_;
    }
    std::vector<BYTE> Latest() {
        std::lock_guard<std::mutex> guard(mutex_);
        return last_;
    }

private:
    static bool IsLiveBytes(const BYTE* bytes, long n) { return IsLive(std::vector<BYTE>(bytes, bytes + n)); }
    std::mutex mutex_;
    std::vector<BYTE> last_;
    int count_ = 0;
    int fresh_ = 0;
};

class FailingBursts : public SimFeedFixture, public ::testing::WithParamInterface<Family> {
protected:
    FailingBursts() : SimFeedFixture(GetParam()) { withClock_ = true; }
    FreshFrames fresh_;  // outlives the graph
};

// The transport answers "unknown device" (neither busy nor a lost connection) for a second of every two:
// the session stays, the last picture stays through each burst and new pictures come between them; a
// camera pulled afterwards still gives the placeholder at once. The graph runs with its clock, so that a
// failed read, which comes back at once, is not counted more often than a frame's time allows.
// The new pictures between the bursts are weighed against those of the working link in windows spread
// among them: a loaded machine slows the camera's pictures in both alike (and its frames of a failing link,
// which cost nothing to make, less than those of new pictures).
TEST_P(FailingBursts, KeepTheSessionAndTheNewPicturesBetweenThem) {
    ASSERT_NO_FATAL_FAILURE(PlugIn());
    ASSERT_NO_FATAL_FAILURE(Serve(nullptr));
    ASSERT_NO_FATAL_FAILURE(Run());
    std::vector<BYTE> last;
    ASSERT_TRUE(UntilNewLive(frames_, last, kWhileTheCameraOpens));
    FreshFrames& fresh = fresh_;
    ASSERT_EQ(graph_.grabber->SetCallback(&fresh, 0), S_OK);
    const std::uint32_t mark = sim_.OvSimLogCount();
    struct Span {
        int pictures = 0;
        ULONGLONG ms = 0;
    } working, bursts;
    auto measure = [&](Span& span, auto during) {
        const int before = fresh.Fresh();
        const ULONGLONG from = GetTickCount64();
        during();
        span.pictures += fresh.Fresh() - before;
        span.ms += GetTickCount64() - from;
    };
    for (int round = 0; round < 5; ++round) {
        measure(working, [] { Sleep(2000); });
        measure(bursts, [&] {
            for (int burst = 0; burst < 3; ++burst) {
                ASSERT_TRUE(sim_.OvSimFailTransport(camera_, OV_SIM_ANY_OPERATION, OV_SIM_STATUS_UNKNOWN_DEVICE,
                                                    OV_SIM_FOREVER));
                Sleep(1000);
                ASSERT_TRUE(sim_.OvSimClearFaults());
                Sleep(1000);
            }
        });
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(SessionChangesFrom(mark), 0u) << "the session was closed or opened again";
    // Half the time failing: at least a quarter of the working link's pictures per second.
    EXPECT_GE(4.0 * bursts.pictures / bursts.ms, 1.0 * working.pictures / working.ms)
        << bursts.pictures << " new pictures in " << bursts.ms << " ms of bursts, " << working.pictures << " in "
        << working.ms << " ms of the working link";
    EXPECT_TRUE(IsLive(fresh.Latest()));

    // Pulled: the placeholder as the module reports the camera removed, sooner than any bound of failed
    // reads could give it (the module's own, kOvDeadLinkAfterMs, is the shortest; the machine's load
    // only stretches the time until the next frame).
    ASSERT_TRUE(sim_.OvSimRemoveCamera(camera_));
    const ULONGLONG pulled = GetTickCount64();
    for (const ULONGLONG limit = pulled + 60000; GetTickCount64() < limit && !ShowsPlaceholder(fresh.Latest());)
        Sleep(5);
    EXPECT_LT(GetTickCount64() - pulled, ov::kOvDeadLinkAfterMs) << "the pulled camera's placeholder came late";
    ASSERT_TRUE(plugged_.Pull());
}

INSTANTIATE_TEST_SUITE_P(Bursts, FailingBursts, ::testing::Values(kCurlew),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

}  // namespace
