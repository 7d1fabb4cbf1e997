// A picture the camera announces while its link answers busy for longer than the module's retries of a
// read, through each module file and a simulated camera of its family: no host call waits on the busy link
// for longer than those retries, the picture is kept while it cannot be described, and once the link
// answers it is announced (once, before the picture the camera announced behind it) and taken whole; a
// picture in the camera's memory still read only once the host reads its data. A movie likewise (Camlet).
// An acquire whose picture's data meet a link slow to answer busy answers busy within one round of those
// retries, and the picture is taken whole once the link answers.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/devicecontrol/PictureHost.h"

namespace ov::hosttest {
namespace {

// The most transport-busy answers one host call meets: the read-ahead's 5 s of retries of a read, six
// transactions, each answered busy twice, a second apart. A call that met more waited on the link longer.
constexpr std::size_t kMostBusyAnswersPerCall = 12;

using BusyCase = HostCase;

class BusyPictureTest : public PictureHost, public ::testing::WithParamInterface<BusyCase> {
protected:
    BusyPictureTest() : PictureHost(GetParam().family, GetParam().where) {}

    // One Async on the busy link: it met the link's busy answers no more often than the read-ahead's
    // retries do, and the camera was not reported lost.
    void StepOnBusyLink() {
        const std::size_t from = sim_.Log().size();
        const std::int32_t result = Entry(&source_, kOvTARNCommand_Async, 0, 0, 0);
        EXPECT_NE(result, kOvTARNResult_DeviceRemoved);
        const std::vector<OvSimLogEntry> log = sim_.Log();
        std::size_t busy = 0;
        for (std::size_t i = from; i < log.size(); ++i) busy += log[i].status == OV_SIM_STATUS_BUSY ? 1 : 0;
        EXPECT_LE(busy, kMostBusyAnswersPerCall) << "one host call waited on the busy link for too long";
    }
};

TEST_P(BusyPictureTest, APictureAnnouncedOnALongBusyLinkIsAnnouncedOnceTheLinkAnswers) {
    const std::vector<std::uint8_t> firstBytes = PictureBytes(31, 260000), nextBytes = PictureBytes(32, 70000);
    // The link turns busy as the camera announces the picture: its description cannot be read.
    ASSERT_TRUE(sim_.OvSimFailTransport(camera_, ov::ptp::op::kGetObjectInfo, OV_SIM_STATUS_BUSY, OV_SIM_FOREVER));
    const std::uint32_t first = TakePicture(firstBytes, "BUSY0001.JPG");
    ASSERT_NE(first, 0u);
    StepOnBusyLink();
    // The camera announces the next picture while the first still cannot be described.
    const std::uint32_t next = TakePicture(nextBytes, "BUSY0002.JPG");
    ASSERT_NE(next, 0u);
    StepOnBusyLink();
    // Then every transaction meets the busy link, the event poll's as well.
    ASSERT_TRUE(sim_.OvSimFailTransport(camera_, OV_SIM_ANY_OPERATION, OV_SIM_STATUS_BUSY, OV_SIM_FOREVER));
    StepOnBusyLink();
    EXPECT_EQ(Announcements(first), 0);
    EXPECT_EQ(Announcements(next), 0);
    ASSERT_TRUE(sim_.OvSimClearFaults());

    // The link answers: the pictures come in the camera's order, each once, and are taken whole.
    ASSERT_TRUE(AwaitAnnouncement(first)) << "the picture announced on the busy link was lost";
    for (int step = 0; step < 30; ++step) Step();
    EXPECT_EQ(Announcements(first), 1);
    EXPECT_EQ(Announcements(next), 0) << "announced while the host still had the earlier picture in hand";
    if (GetParam().where == Where::Memory) {
        EXPECT_FALSE(DataRead(first)) << "read before the host took its data";
    }
    EXPECT_TRUE(TakeWhole(first, firstBytes)) << "the picture acquired is not the camera's";
    ASSERT_TRUE(AwaitAnnouncement(next)) << "the picture behind it never came";
    EXPECT_TRUE(TakeWhole(next, nextBytes)) << "the next picture acquired is not the camera's";
    for (int step = 0; step < 30; ++step) Step();
    EXPECT_EQ(Announcements(first), 1);
    EXPECT_EQ(Announcements(next), 1);
    EXPECT_FALSE(HeardRemoval(first));
    EXPECT_TRUE(failedSteps_.empty()) << "a source step failed with " << failedSteps_.front();
}

// A movie the camera announces (a clip's handle class, its own object event) while its link answers busy
// to descriptions is not lost either: once the link answers, the host hears of it once, and its item opens.
// Camlet only: CamletB sizes a recording's movies as the recording ends, and one it could not size then
// has no recording entry to describe it with.
class BusyMovieTest : public BusyPictureTest {};
TEST_P(BusyMovieTest, AMovieAnnouncedOnABusyLinkIsAnnouncedOnceTheLinkAnswers) {
    constexpr std::uint32_t kClipHandleClass = 11;
    ASSERT_TRUE(sim_.OvSimFailTransport(camera_, ov::ptp::op::kGetObjectInfo, OV_SIM_STATUS_BUSY, OV_SIM_FOREVER));
    OvSimObject clip{};
    clip.handleClass = kClipHandleClass;
    clip.fileName = "MVI_0001.MOV";
    clip.size = 3000000;
    const std::uint32_t movie = sim_.OvSimAddObject(camera_, &clip, ov::ptp::ev::kObjectAdded);
    ASSERT_NE(movie, 0u);
    const std::uint32_t end[2] = {movie, 0};
    ASSERT_EQ(sim_.OvSimQueueEvent(camera_, ov::ptp::ev::kMovieRecordComplete, 2, end), 1);
    for (int step = 0; step < 3; ++step) StepOnBusyLink();
    EXPECT_TRUE(EventData(kVideoObjectAddedEvent, kSourceEvents).empty());
    ASSERT_TRUE(sim_.OvSimClearFaults());

    const ULONGLONG deadline = GetTickCount64() + kAwaitMs;
    while (EventData(kVideoObjectAddedEvent, kSourceEvents).empty() && GetTickCount64() < deadline) Step();
    for (int step = 0; step < 30; ++step) Step();
    EXPECT_EQ(EventData(kVideoObjectAddedEvent, kSourceEvents), (std::vector<std::uint64_t>{movie}))
        << "the movie announced on the busy link was lost";
    TARNObjectRecord item{};
    ASSERT_EQ(OpenItem(movie, &item), 0);
    EXPECT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
}

// The longest one host call may take on a busy link: one round of the read-ahead's retries (5 s by the
// clock) and the answer that ends it, with room for a loaded machine. And how late each busy answer of a
// slow transport comes: a round counted in busy answers would last far longer.
constexpr ULONGLONG kMostMsPerCall = 10000;
constexpr std::uint32_t kSlowBusyMs = 400;

class BusyAcquireTest : public BusyPictureTest {
protected:
    // One call on the object, timed: the longest in longestMs_.
    std::int32_t Timed(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param, std::uint32_t dataType) {
        const ULONGLONG start = GetTickCount64();
        const std::int32_t result = Entry(object, command, param, dataType, 0);
        longestMs_ = std::max(longestMs_, GetTickCount64() - start);
        return result;
    }
    ULONGLONG longestMs_ = 0;
};

// The picture is announced, then its data meet a link that answers busy, each answer late. The acquire
// waits one round of retries at most in any call (the read-ahead's own, or the host's read of the data
// when the read-ahead gave up before), and then answers busy; once the link answers, the picture is
// taken whole.
TEST_P(BusyAcquireTest, AnAcquireOnASlowBusyLinkAnswersBusyWithinOneRound) {
    const std::vector<std::uint8_t> bytes = PictureBytes(41, 260000);
    ASSERT_TRUE(sim_.OvSimFailTransport(camera_, ov::ptp::op::kGetPartialObject, OV_SIM_STATUS_BUSY, OV_SIM_FOREVER));
    ASSERT_TRUE(sim_.OvSimDelay(camera_, ov::ptp::op::kGetPartialObject, kSlowBusyMs, OV_SIM_FOREVER));
    const std::uint32_t handle = TakePicture(bytes, "SLOW0001.JPG");
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(AwaitAnnouncement(handle));

    TARNObjectRecord item{}, data = BlankRecord(0xDA);
    ASSERT_EQ(OpenItem(handle, &item), 0);
    ASSERT_EQ(Entry(&item, kOvTARNCommand_Open, kImageChild, kOvTARNDataType_ObjectPtr, Ptr(&data)), 0);
    TARNCallbackRecord proc{reinterpret_cast<void*>(&TakeData), kDataRef};
    ASSERT_EQ(Entry(&data, kOvTARNCommand_CapSet, kDataProc, kOvTARNDataType_CallbackPtr, Ptr(&proc)), 0);
    g_completions.clear();
    std::int32_t result = Timed(&data, kOvTARNCommand_CapStart, kAcquire, kOvTARNDataType_Null);
    const ULONGLONG deadline = GetTickCount64() + kAwaitMs;
    while (result == kOvTARNResult_Pending && Results(kOvTARNCommand_CapStart).empty() && GetTickCount64() < deadline)
        Timed(&data, kOvTARNCommand_Async, 0, 0);
    if (result == kOvTARNResult_Pending)
        result = Results(kOvTARNCommand_CapStart).empty() ? -1001 : Results(kOvTARNCommand_CapStart).back();
    EXPECT_EQ(result, kOvTARNResult_NotPossibleNow);
    EXPECT_LT(longestMs_, kMostMsPerCall) << "one call waited on the busy link for more than one round";
    EXPECT_EQ(Entry(&data, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);

    ASSERT_TRUE(sim_.OvSimClearFaults());
    EXPECT_TRUE(TakeWhole(handle, bytes)) << "the picture was lost to the busy link";
}

// Each case waits out the read-ahead's retries once (seconds): one case per module, one per place.
const BusyCase kBusyCases[] = {
    {"CamletB_OnCard", kPlover, Where::Card},
    {"Camlet_InMemory", kCurlew, Where::Memory},
};
INSTANTIATE_TEST_SUITE_P(Hosts, BusyPictureTest, ::testing::ValuesIn(kBusyCases),
                         [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Hosts, BusyAcquireTest,
                         ::testing::Values(BusyCase{"CamletB_OnCard", kPlover, Where::Card},
                                           BusyCase{"CamletB_InMemory", kPlover, Where::Memory},
                                           BusyCase{"Camlet_OnCard", kCurlew, Where::Card},
                                           BusyCase{"Camlet_InMemory", kCurlew, Where::Memory}),
                         [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Hosts, BusyMovieTest, ::testing::Values(BusyCase{"Camlet", kCurlew, Where::Card}),
                         [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ov::hosttest
