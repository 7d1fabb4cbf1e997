// A picture that waits for its description is never lost, through each module file and a simulated camera
// of its family: busy answers (the transport's, the camera's device busy) never count toward a bound, with
// the module's clocks moved far past it; a passing failure (another word of the transport, a camera error)
// holds a new picture, and only one that lasts past the one bound gives it up, out of the read-ahead and
// never silently (CamletB keeps it a child of the source, which describes it again when opened; Camlet
// drops it), while the pictures behind it go on, and once the camera sends its event again and describes
// it, it is announced (a Camlet movie too, as a video object); a second host thread reading the source's
// capabilities while the first polls changes nothing, nor does a module procedure that waits for it, and its
// name read waits for the first thread's event poll (held open at the module's clock); a slow link's
// repeated events, and Camlet's movies in a capability command's poll, cost about a second of descriptions
// per call.
#include <algorithm>
#include <atomic>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "contracts/CapabilityIds.h"
#include "framework/module/SourcePreChecks.h"
#include "tests/devicecontrol/PictureHost.h"
#include "tests/support/ModuleClock.h"

namespace ov::hosttest {
namespace {

// Far past the one bound of a picture's descriptions (30 s), moved on the module's clocks.
constexpr std::uint64_t kPastTheBoundMs = 40000;

using WaitCase = HostCase;

class PictureWaitTest : public PictureHost, public ::testing::WithParamInterface<WaitCase> {
protected:
    PictureWaitTest() : PictureHost(GetParam().family, GetParam().where) {}
    bool KeepsUndescribedChild() const { return GetParam().family.model == nullptr; }  // CamletB
    void Steps(int count) {
        for (int step = 0; step < count; ++step) Step();
    }
    // One step while the module's clocks move past the bound: what the step waits for by the clock (the busy
    // retries of a description, 5 s) ends at once.
    void StepPastTheBound(testsupport::ModuleClock& clock) {
        std::thread mover([&clock] {
            Sleep(50);
            clock.Advance(kPastTheBoundMs);
        });
        Step();
        mover.join();
    }
    bool AwaitAnnouncements(std::uint32_t handle, int count) {
        const ULONGLONG deadline = GetTickCount64() + kAwaitMs;
        while (Announcements(handle) < count && GetTickCount64() < deadline) Step();
        return Announcements(handle) >= count;
    }
    // The camera's descriptions answered as the case says, `count` times (OV_SIM_FOREVER: until cleared).
    struct Failure {
        const char* what;
        bool transport;        // a transport status, else the camera's response code
        std::uint32_t answer;  // the status or the response code
    };
    void FailDescriptions(const Failure& f, std::uint32_t count) {
        if (f.transport) {
            ASSERT_TRUE(sim_.OvSimFailTransport(camera_, ov::ptp::op::kGetObjectInfo, f.answer, count));
        } else {
            ASSERT_TRUE(sim_.OvSimFailResponse(camera_, ov::ptp::op::kGetObjectInfo,
                                               static_cast<std::uint16_t>(f.answer), 0, nullptr, count));
        }
    }
    // How many times the source lists the handle among its children.
    int ChildCount(std::uint32_t handle) {
        TARNEnumRecord children{};
        std::uint32_t ids[8] = {};
        children.elements = ids;
        EXPECT_EQ(Entry(&source_, kOvTARNCommand_CapGet, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&children)),
                  0);
        EXPECT_LE(children.elementCount, 8u);
        if (children.elementCount > 8u) return -1;
        EXPECT_EQ(
            Entry(&source_, kOvTARNCommand_CapGetArray, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
        return static_cast<int>(std::count(ids, ids + children.elementCount, handle));
    }
    // An object the camera announces (announce() answers its handle) and describes with a general error until
    // past the bound: given up with one failed step.
    template <class Announce>
    std::uint32_t GiveUp(testsupport::ModuleClock& clock, Announce announce) {
        FailDescriptions({"general error", false, ov::ptp::rc::kGeneralError}, OV_SIM_FOREVER);
        const std::uint32_t handle = announce();
        if (handle == 0) return 0;
        Steps(3);
        EXPECT_TRUE(failedSteps_.empty()) << "a passing failure failed a step: " << failedSteps_.front();
        clock.Advance(kPastTheBoundMs);
        Steps(3);
        EXPECT_EQ(failedSteps_.size(), 1u) << "the picture was not given up once, with the step's failure";
        failedSteps_.clear();
        EXPECT_TRUE(sim_.OvSimClearFaults());
        return handle;
    }
    std::uint32_t GiveUpPicture(testsupport::ModuleClock& clock, const std::vector<std::uint8_t>& bytes,
                                const char* name) {
        return GiveUp(clock, [&] { return TakePicture(bytes, name); });
    }
};

// Busy answers, the transport's or the camera's, for longer than any bound by the module's clocks: the
// picture waits unannounced, and once the camera answers it is announced, then the one behind it, each taken
// whole.
TEST_P(PictureWaitTest, ABusySpellPastTheBoundLosesNoPicture) {
    testsupport::ModuleClock clock(module_.Get());
    ASSERT_TRUE(clock.MovesEntryAndTickClocks());
    const Failure busy[] = {{"device busy", false, ov::ptp::rc::kDeviceBusy}, {"transport busy", true, OV_SIM_STATUS_BUSY}};
    for (const Failure& f : busy) {
        SCOPED_TRACE(f.what);
        const std::vector<std::uint8_t> firstBytes = PictureBytes(51, 90000), nextBytes = PictureBytes(52, 60000);
        ASSERT_NO_FATAL_FAILURE(FailDescriptions(f, OV_SIM_FOREVER));
        const std::uint32_t first = TakePicture(firstBytes, "WAIT0001.JPG");
        ASSERT_NE(first, 0u);
        for (int step = 0; step < 3; ++step) StepPastTheBound(clock);
        EXPECT_EQ(Announcements(first), 0);
        ASSERT_TRUE(sim_.OvSimClearFaults());

        const std::uint32_t next = TakePicture(nextBytes, "WAIT0002.JPG");
        ASSERT_NE(next, 0u);
        ASSERT_TRUE(AwaitAnnouncement(first)) << "the picture on the busy link was given up";
        EXPECT_TRUE(TakeWhole(first, firstBytes));
        ASSERT_TRUE(AwaitAnnouncement(next)) << "the picture behind it never came";
        EXPECT_TRUE(TakeWhole(next, nextBytes));
        Steps(10);
        EXPECT_EQ(Announcements(first), 1);
        EXPECT_EQ(Announcements(next), 1);
        EXPECT_TRUE(failedSteps_.empty()) << "a step failed with " << failedSteps_.front();
    }
}

// A new picture under a used handle waits for its judgement without a clock of its own, the module's clocks
// moved far past any bound meanwhile: while the camera answers its descriptions busy, and (a card picture)
// while the host keeps the earlier picture's item open. Once the camera answers and the item closes, it is
// announced and taken as itself.
TEST_P(PictureWaitTest, ANewPictureUnderAUsedHandleWaitsPastTheBound) {
    testsupport::ModuleClock clock(module_.Get());
    ASSERT_TRUE(clock.MovesEntryAndTickClocks());
    {
        SCOPED_TRACE("descriptions answered busy");
        const std::vector<std::uint8_t> firstBytes = PictureBytes(81, 60000), newBytes = PictureBytes(82, 70000);
        const std::uint32_t handle = TakePicture(firstBytes, "USED0001.JPG");
        ASSERT_NE(handle, 0u);
        ASSERT_TRUE(AwaitAnnouncement(handle));
        ASSERT_TRUE(TakeWhole(handle, firstBytes));
        if (where_ == Where::Memory) {
            ASSERT_TRUE(AwaitFreed(handle));
        } else {
            ASSERT_EQ(sim_.OvSimRemoveObject(camera_, handle), 1);
        }
        ASSERT_TRUE(sim_.OvSimFailTransport(camera_, ov::ptp::op::kGetObjectInfo, OV_SIM_STATUS_BUSY, OV_SIM_FOREVER));
        ASSERT_EQ(TakePicture(newBytes, "USED0002.JPG", handle), handle);
        for (int step = 0; step < 3; ++step) StepPastTheBound(clock);
        ASSERT_TRUE(sim_.OvSimClearFaults());
        ASSERT_TRUE(AwaitAnnouncements(handle, 2)) << "the new picture was lost on the busy link";
        EXPECT_TRUE(TakeWhole(handle, newBytes));
    }
    if (where_ == Where::Card) {
        SCOPED_TRACE("the earlier item kept open");
        const std::vector<std::uint8_t> firstBytes = PictureBytes(83, 60000), newBytes = PictureBytes(84, 70000);
        const std::uint32_t handle = TakePicture(firstBytes, "USED0003.JPG");
        ASSERT_NE(handle, 0u);
        ASSERT_TRUE(AwaitAnnouncement(handle));
        TARNObjectRecord item{};
        ASSERT_EQ(OpenItem(handle, &item), 0);
        ASSERT_EQ(sim_.OvSimRemoveObject(camera_, handle), 1);
        ASSERT_EQ(TakePicture(newBytes, "USED0004.JPG", handle), handle);
        for (int step = 0; step < 3; ++step) StepPastTheBound(clock);
        ASSERT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
        ASSERT_TRUE(AwaitAnnouncements(handle, 2)) << "the new picture was lost while the item was open";
        EXPECT_TRUE(HeardRemoval(handle));
        EXPECT_TRUE(TakeWhole(handle, newBytes));
    }
    EXPECT_TRUE(failedSteps_.empty()) << "a step failed with " << failedSteps_.front();
}

// A camera error on every description: the picture waits within the bound, the steps succeed; past it, it
// is given up with one failed step, never announced, and the pictures behind it go on. CamletB keeps it a
// child of the source: once the camera answers, its open describes it and it is taken whole. Camlet drops it.
TEST_P(PictureWaitTest, APassingFailurePastTheBoundGivesThePictureUpAndThoseBehindGoOn) {
    testsupport::ModuleClock clock(module_.Get());
    ASSERT_TRUE(clock.MovesEntryAndTickClocks());
    const std::vector<std::uint8_t> lostBytes = PictureBytes(61, 80000), nextBytes = PictureBytes(62, 50000);
    const std::uint32_t lost = GiveUpPicture(clock, lostBytes, "LOST0001.JPG");
    ASSERT_NE(lost, 0u);

    const std::uint32_t next = TakePicture(nextBytes, "LOST0002.JPG");
    ASSERT_NE(next, 0u);
    ASSERT_TRUE(AwaitAnnouncement(next)) << "the picture given up held up the one behind it";
    EXPECT_TRUE(TakeWhole(next, nextBytes));
    Steps(10);
    EXPECT_EQ(Announcements(lost), 0);
    if (KeepsUndescribedChild()) {
        EXPECT_TRUE(TakeWhole(lost, lostBytes)) << "the child kept is not the camera's picture";
    } else {
        EXPECT_EQ(ChildCount(lost), 0) << "a picture Camlet dropped is still a child";
    }
}

// A picture given up past the bound, whose event the camera sends again (as once its link is back): the
// event is judged afresh, its bound started again (the passing failures of its next descriptions give it
// up no more), and the picture is announced once the camera describes it, then taken whole. CamletB's
// child kept of it is announced then, once, and stays one child.
TEST_P(PictureWaitTest, APictureGivenUpIsAnnouncedOnceItsEventComesAgainAndItIsDescribed) {
    testsupport::ModuleClock clock(module_.Get());
    ASSERT_TRUE(clock.MovesEntryAndTickClocks());
    const std::vector<std::uint8_t> bytes = PictureBytes(63, 80000);
    const std::uint32_t handle = GiveUpPicture(clock, bytes, "BACK0001.JPG");
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(ChildCount(handle), KeepsUndescribedChild() ? 1 : 0);

    ASSERT_NO_FATAL_FAILURE(FailDescriptions({"general error", false, ov::ptp::rc::kGeneralError}, 2));
    const std::uint32_t params[1] = {handle};
    ASSERT_EQ(sim_.OvSimQueueEvent(camera_, AnnounceEvent(), 1, params), 1);
    ASSERT_TRUE(AwaitAnnouncement(handle)) << "the picture given up was never announced again";
    Steps(10);
    EXPECT_EQ(Announcements(handle), 1);
    EXPECT_EQ(ChildCount(handle), 1);
    EXPECT_TRUE(failedSteps_.empty()) << "a step failed with " << failedSteps_.front();
    EXPECT_TRUE(TakeWhole(handle, bytes));
}

// A movie given up past the bound likewise, whose event (0x4002) the camera sends again: announced once as a
// video object once the camera describes it, one child, and its bytes read whole. Camlet only: CamletB holds
// a movie's event until its recording ends and describes it with what it sized then.
class GivenUpMovieTest : public PictureWaitTest {
protected:
    // A movie recorded to the card, announced as the camera does when a recording ends.
    std::uint32_t RecordMovie(const std::vector<std::uint8_t>& bytes, const char* name) {
        constexpr std::uint32_t kMovieHandleClass = 11;
        OvSimObject movie{};
        movie.handleClass = kMovieHandleClass;
        movie.fileName = name;
        movie.data = bytes.data();
        movie.dataSize = bytes.size();
        movie.storageId = kCardStorage;
        const std::uint32_t handle = sim_.OvSimAddObject(camera_, &movie, ov::ptp::ev::kObjectAdded);
        const std::uint32_t recordingEnded[1] = {0};
        if (handle != 0) {
            EXPECT_EQ(sim_.OvSimQueueEvent(camera_, ov::ptp::ev::kMovieRecordComplete, 1, recordingEnded), 1);
        }
        return handle;
    }
    static int VideoObjects(std::uint32_t handle) {
        const auto ids = EventData(kVideoObjectAddedEvent, kSourceEvents);
        return static_cast<int>(std::count(ids.begin(), ids.end(), handle));
    }
    // Opens the movie's item and its video object and reads the movie piece by piece: whether the host
    // received exactly the bytes.
    bool TakeMovieWhole(std::uint32_t handle, const std::vector<std::uint8_t>& bytes) {
        constexpr std::uint32_t kVideoChild = 4, kPiece = 100000;
        TARNObjectRecord item{}, video = BlankRecord(0x71D);
        if (OpenItem(handle, &item) != 0) return false;
        std::vector<std::uint8_t> taken;
        if (Entry(&item, kOvTARNCommand_Open, kVideoChild, kOvTARNDataType_ObjectPtr, Ptr(&video)) == 0) {
            TARNVideoChunkRecord record{};
            EXPECT_EQ(
                Entry(&video, kOvTARNCommand_CapGet, kOvCapId_GetVideoImage, kOvTARNDataType_GenericPtr, Ptr(&record)),
                0);
            EXPECT_EQ(record.length, bytes.size());
            std::vector<std::uint8_t> piece(kPiece);
            while (taken.size() < bytes.size()) {
                record = TARNVideoChunkRecord{};
                record.length = kPiece;
                record.buffer = piece.data();
                if (Entry(&video, kOvTARNCommand_CapGetArray, kOvCapId_GetVideoImage, kOvTARNDataType_GenericPtr,
                          Ptr(&record)) != 0 ||
                    record.delivered == 0)
                    break;
                taken.insert(taken.end(), piece.begin(), piece.begin() + record.delivered);
            }
            EXPECT_EQ(Entry(&video, kOvTARNCommand_Close, 0, 0, 0), 0);
        }
        EXPECT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
        return taken == bytes;
    }
};
TEST_P(GivenUpMovieTest, AMovieGivenUpIsAnnouncedOnceItsEventComesAgainAndItIsDescribed) {
    testsupport::ModuleClock clock(module_.Get());
    ASSERT_TRUE(clock.MovesEntryAndTickClocks());
    const std::vector<std::uint8_t> bytes = PictureBytes(64, 250000);
    const std::uint32_t handle = GiveUp(clock, [&] { return RecordMovie(bytes, "MVI_0001.MOV"); });
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(VideoObjects(handle), 0);

    ASSERT_NO_FATAL_FAILURE(FailDescriptions({"general error", false, ov::ptp::rc::kGeneralError}, 2));
    const std::uint32_t params[1] = {handle};
    ASSERT_EQ(sim_.OvSimQueueEvent(camera_, ov::ptp::ev::kObjectAdded, 1, params), 1);
    const ULONGLONG deadline = GetTickCount64() + kAwaitMs;
    while (VideoObjects(handle) == 0 && GetTickCount64() < deadline) Step();
    ASSERT_EQ(VideoObjects(handle), 1) << "the movie given up was never announced again";
    Steps(10);
    EXPECT_EQ(VideoObjects(handle), 1);
    EXPECT_EQ(Announcements(handle), 0) << "announced as a picture too";
    EXPECT_EQ(ChildCount(handle), 1);
    EXPECT_TRUE(failedSteps_.empty()) << "a step failed with " << failedSteps_.front();
    EXPECT_TRUE(TakeMovieWhole(handle, bytes));
}

// Each kind of failure a new picture's description may meet, twice (the read-ahead's try and the device
// control's): busy and passing failures hold it, and it is announced and taken whole once the camera
// answers; the camera's word that it has no such object drops it, and the picture behind it comes.
TEST_P(PictureWaitTest, EachFailureClassOfADescription) {
    struct Row {
        Failure failure;
        bool announced;
    };
    const Row rows[] = {
        {{"transport busy", true, OV_SIM_STATUS_BUSY}, true},
        {{"device busy", false, ov::ptp::rc::kDeviceBusy}, true},
        {{"transport: unknown device", true, OV_SIM_STATUS_UNKNOWN_DEVICE}, true},
        {{"transport: device in use", true, OV_SIM_STATUS_DEVICE_IN_USE}, true},
        {{"transport: input or output failure", true, OV_SIM_STATUS_IO_FAILURE}, true},
        {{"camera: general error", false, ov::ptp::rc::kGeneralError}, true},
        {{"camera: no such object", false, ov::ptp::rc::kInvalidObjectHandle}, false},
    };
    std::uint32_t seed = 70;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.failure.what);
        const std::vector<std::uint8_t> bytes = PictureBytes(++seed, 40000), nextBytes = PictureBytes(++seed, 30000);
        ASSERT_NO_FATAL_FAILURE(FailDescriptions(row.failure, 2));
        const std::uint32_t handle = TakePicture(bytes, "FAIL0001.JPG");
        ASSERT_NE(handle, 0u);
        Steps(3);
        ASSERT_TRUE(sim_.OvSimClearFaults());
        const std::uint32_t next = TakePicture(nextBytes, "FAIL0002.JPG");
        ASSERT_NE(next, 0u);
        if (row.announced) {
            ASSERT_TRUE(AwaitAnnouncement(handle)) << "the picture was lost to a failure that passes";
            EXPECT_TRUE(TakeWhole(handle, bytes));
        }
        ASSERT_TRUE(AwaitAnnouncement(next)) << "the picture behind it never came";
        EXPECT_TRUE(TakeWhole(next, nextBytes));
        Steps(5);
        EXPECT_EQ(Announcements(handle), row.announced ? 1 : 0);
        EXPECT_EQ(Announcements(next), 1);
        failedSteps_.clear();
    }
}

// A slow link (every transaction answered late) and the events of pictures the host took coming again:
// one host call describes them for about a second, the rest at later polls; none is announced again, and a
// new picture behind them is announced once and taken whole.
TEST_P(PictureWaitTest, ASlowLinksRepeatedEventsCostAboutASecondPerCall) {
    constexpr int kPictures = 8;
    constexpr std::uint32_t kSlowMs = 400;
    // A second of descriptions and the one under way when it ends.
    constexpr std::size_t kMostDescriptionsPerCall = 1000 / kSlowMs + 1;
    std::vector<std::uint32_t> handles;
    for (int i = 0; i < kPictures; ++i) {
        const std::vector<std::uint8_t> bytes = PictureBytes(90 + i, 20000);
        handles.push_back(TakePicture(bytes, "SLOW0001.JPG"));
        ASSERT_NE(handles.back(), 0u);
        ASSERT_TRUE(AwaitAnnouncement(handles.back()));
        ASSERT_TRUE(TakeWhole(handles.back(), bytes));
    }
    Steps(5);
    ASSERT_TRUE(sim_.OvSimDelay(camera_, OV_SIM_ANY_OPERATION, kSlowMs, OV_SIM_FOREVER));
    for (const std::uint32_t handle : handles) {
        const std::uint32_t params[1] = {handle};
        ASSERT_EQ(sim_.OvSimQueueEvent(camera_, AnnounceEvent(), 1, params), 1);
    }
    for (int call = 0; call < 3; ++call) {
        const std::size_t from = sim_.Log().size();
        Step();
        std::size_t described = 0;
        const std::vector<OvSimLogEntry> log = sim_.Log();
        for (std::size_t i = from; i < log.size(); ++i) described += log[i].operation == ov::ptp::op::kGetObjectInfo;
        EXPECT_LE(described, kMostDescriptionsPerCall) << "call " << call;
    }
    // A new picture behind the repeats still waiting, on the slow link.
    const std::vector<std::uint8_t> nextBytes = PictureBytes(99, 20000);
    const std::uint32_t next = TakePicture(nextBytes, "SLOW0002.JPG");
    ASSERT_NE(next, 0u);
    ASSERT_TRUE(sim_.OvSimClearFaults());
    ASSERT_TRUE(AwaitAnnouncement(next)) << "the picture behind the repeats was lost";
    EXPECT_TRUE(TakeWhole(next, nextBytes));
    Steps(20);
    for (const std::uint32_t handle : handles) EXPECT_EQ(Announcements(handle), 1) << std::hex << handle;
    EXPECT_EQ(Announcements(next), 1);
}

// A slow link and eight movies the camera announces at once (Camlet: a clip's handle class, its own object
// event), each of whose descriptions answers late: a capability command's event poll, as the Async's,
// describes them for about a second by the clock, the rest at later polls; each is announced once.
class SlowMovieTest : public PictureWaitTest {};
TEST_P(SlowMovieTest, ACapabilityCommandsPollDescribesForAboutASecond) {
    constexpr int kMovies = 8;
    constexpr std::uint32_t kClipHandleClass = 11;
    constexpr std::uint32_t kSlowMs = 400;
    // A second of descriptions and the one under way when it ends.
    constexpr std::size_t kMostDescriptionsPerCall = 1000 / kSlowMs + 1;
    ASSERT_TRUE(sim_.OvSimDelay(camera_, ov::ptp::op::kGetObjectInfo, kSlowMs, OV_SIM_FOREVER));
    std::vector<std::uint64_t> movies;
    for (int i = 0; i < kMovies; ++i) {
        OvSimObject clip{};
        clip.handleClass = kClipHandleClass;
        clip.fileName = "MVI_0001.MOV";
        clip.size = 3000000;
        movies.push_back(sim_.OvSimAddObject(camera_, &clip, ov::ptp::ev::kObjectAdded));
        ASSERT_NE(movies.back(), 0u);
    }
    // The source's capability commands poll its events at most once per interval.
    Sleep(2 * kOvEventPollInterval);
    const std::size_t from = sim_.Log().size();
    std::int32_t level = 0;
    EXPECT_EQ(Entry(&source_, kOvTARNCommand_CapGet, kOvCapId_BatteryLevel, kOvTARNDataType_IntegerPtr, Ptr(&level)), 0);
    std::size_t described = 0;
    const std::vector<OvSimLogEntry> log = sim_.Log();
    for (std::size_t i = from; i < log.size(); ++i) described += log[i].operation == ov::ptp::op::kGetObjectInfo;
    EXPECT_GT(described, 0u) << "the capability command's poll took none of the movies' events";
    EXPECT_LE(described, kMostDescriptionsPerCall);

    ASSERT_TRUE(sim_.OvSimClearFaults());
    const ULONGLONG deadline = GetTickCount64() + kAwaitMs;
    while (EventData(kVideoObjectAddedEvent, kSourceEvents).size() < movies.size() && GetTickCount64() < deadline)
        Step();
    Steps(10);
    EXPECT_EQ(EventData(kVideoObjectAddedEvent, kSourceEvents), movies) << "not each once, in order";
}

// The second thread of a host with a window: it reads capabilities of the source one read after another
// (a settings panel at its fastest; its event poll runs at most every 200 ms) until stopped, walking a
// small table: the battery level, which the source reads from the camera every time, then the camera's
// name over and over (shown on every repaint), which the source reads from the device object's list of
// cameras, a call that needs no transaction and so meets the other thread's calls most. Each of its calls
// answers for itself: a failure is counted.
class CapabilityReader {
public:
    CapabilityReader(TARNEntryPointProc entry, TARNObjectRecord* source) : entry_(entry), source_(source) {}
    ~CapabilityReader() { Stop(); }
    void Start() {
        reading_ = true;
        thread_ = std::thread([this] {
            struct Read {
                std::uint32_t capability;
                std::uint32_t dataType;
                int times;  // read one after another
            };
            static constexpr Read kReads[] = {{kOvCapId_BatteryLevel, kOvTARNDataType_IntegerPtr, 1},
                                              {kOvCapId_Name, kOvTARNDataType_StringPtr, 20}};
            for (std::size_t next = 0; reading_; next = (next + 1) % std::size(kReads)) {
                for (int time = 0; time < kReads[next].times && reading_; ++time) {
                    char value[256] = {};  // room for any of them
                    const std::int32_t result = entry_(source_, kOvTARNCommand_CapGet, kReads[next].capability,
                                                       kReads[next].dataType, Ptr(value), &Quiet, 0);
                    if (result != kOvTARNResult_Success && result != kOvTARNResult_Pending) {
                        ++failures_;
                        lastFailure_ = result;
                    }
                    ++reads_;
                }
            }
        });
    }
    void Stop() {
        reading_ = false;
        if (thread_.joinable()) thread_.join();
    }
    int Reads() const { return reads_; }
    int Failures() const { return failures_; }
    std::int32_t LastFailure() const { return lastFailure_; }

private:
    static void Quiet(TARNObjectRecord*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint64_t, std::uint64_t,
                      std::int32_t) {}
    TARNEntryPointProc entry_;
    TARNObjectRecord* source_;
    std::atomic<bool> reading_{false};
    std::atomic<int> reads_{0};
    std::atomic<int> failures_{0};
    std::atomic<std::int32_t> lastFailure_{0};
    std::thread thread_;
};

// A host with a window: one thread reads a capability of the source while the other steps it, through a
// busy spell on the pictures' descriptions, on a slow link, and on a fast link where both threads call
// as fast as they can for a while. Every picture is announced once and in order, and taken whole, no call
// answers a failure of the other thread's, and the source closes cleanly.
class SecondHostThreadTest : public PictureWaitTest {};
TEST_P(SecondHostThreadTest, ASecondHostThreadOnTheSourceLosesNoPicture) {
    struct Link {
        const char* what;
        std::uint32_t busyMs;  // a busy spell on the descriptions first
        std::uint32_t slowMs;  // every transaction answered late
        std::uint32_t bothMs;  // both threads calling on, once the pictures came
    };
    const Link links[] = {{"busy spell", 2000, 0, 0}, {"slow link", 0, 100, 0}, {"fast link", 0, 0, 3000}};
    constexpr int kPictures = 4;
    std::uint32_t seed = 100;
    for (const Link& link : links) {
        SCOPED_TRACE(link.what);
        CapabilityReader reader(entry_, &source_);
        reader.Start();
        if (link.busyMs != 0) {
            ASSERT_TRUE(sim_.OvSimFailTransport(camera_, ov::ptp::op::kGetObjectInfo, OV_SIM_STATUS_BUSY, OV_SIM_FOREVER));
        }
        if (link.slowMs != 0) {
            ASSERT_TRUE(sim_.OvSimDelay(camera_, OV_SIM_ANY_OPERATION, link.slowMs, OV_SIM_FOREVER));
        }
        std::vector<std::uint32_t> handles;
        std::vector<std::vector<std::uint8_t>> bytes;
        for (int i = 0; i < kPictures; ++i) {
            bytes.push_back(PictureBytes(++seed, 30000));
            handles.push_back(TakePicture(bytes.back(), "TWO00001.JPG"));
            ASSERT_NE(handles.back(), 0u);
        }
        const ULONGLONG busyUntil = GetTickCount64() + link.busyMs;
        while (GetTickCount64() < busyUntil) Step();
        if (link.busyMs != 0) {
            ASSERT_TRUE(sim_.OvSimClearFaults());
        }
        // The host steps the source and looks at each picture once it is announced (opens its item and closes
        // it again, so the next one comes), the other thread reading on.
        std::size_t seen = 0;
        const ULONGLONG deadline = GetTickCount64() + kAwaitMs;
        while (seen < handles.size() && GetTickCount64() < deadline) {
            Step();
            if (Announcements(handles[seen]) == 0) continue;
            TARNObjectRecord item{};
            EXPECT_EQ(OpenItem(handles[seen], &item), 0) << seen;
            EXPECT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0) << seen;
            ++seen;
        }
        const ULONGLONG bothUntil = GetTickCount64() + link.bothMs;
        while (GetTickCount64() < bothUntil) Step();
        reader.Stop();
        ASSERT_TRUE(sim_.OvSimClearFaults());
        EXPECT_EQ(seen, handles.size()) << "a picture never came";
        EXPECT_GT(reader.Reads(), 0);
        EXPECT_EQ(reader.Failures(), 0) << "a read failed, the last with " << reader.LastFailure();
        std::vector<std::uint64_t> announced;
        for (const std::uint64_t id : AddChildEvents(kSourceEvents)) {
            if (std::find(handles.begin(), handles.end(), static_cast<std::uint32_t>(id)) != handles.end())
                announced.push_back(id);
        }
        EXPECT_EQ(announced, std::vector<std::uint64_t>(handles.begin(), handles.end())) << "not each once, in order";
        for (std::size_t i = 0; i < handles.size(); ++i) EXPECT_TRUE(TakeWhole(handles[i], bytes[i])) << i;
        EXPECT_TRUE(failedSteps_.empty()) << "a step failed with " << failedSteps_.front();
        failedSteps_.clear();
    }
    EXPECT_EQ(Entry(&source_, kOvTARNCommand_Close, 0, 0, 0), 0);
}

// A host whose event procedure waits for its other thread while that one calls the module (a window's thread
// asked to show the new picture, which reads the source first): the other thread's call is answered while
// the procedure waits, and the procedure's thread goes on after it.
HANDLE g_asked = nullptr;     // the procedure asks the other thread
HANDLE g_answered = nullptr;  // the other thread's call has its answer
std::atomic<bool> g_procedureWaited{false};
// Told of a child, it asks the other thread and waits up to kWaitMs for its answer.
template <DWORD kWaitMs>
std::int32_t WaitForTheOtherThread(std::uint64_t, std::uint32_t event, std::uint64_t) {
    if (event != kOvTARNEvent_AddChild) return 0;
    SetEvent(g_asked);
    g_procedureWaited = WaitForSingleObject(g_answered, kWaitMs) == WAIT_OBJECT_0;
    return 0;
}
// The two events of one test, closed at its end.
struct Handshake {
    Handshake() {
        g_asked = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        g_answered = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        g_procedureWaited = false;
    }
    ~Handshake() {
        if (g_asked) CloseHandle(g_asked);
        if (g_answered) CloseHandle(g_answered);
        g_asked = g_answered = nullptr;
    }
    Handshake(const Handshake&) = delete;
    Handshake& operator=(const Handshake&) = delete;
    bool Made() const { return g_asked != nullptr && g_answered != nullptr; }
};

TEST_P(SecondHostThreadTest, AnEventProcedureMayWaitForTheHostsOtherThread) {
    Handshake handshake;
    ASSERT_TRUE(handshake.Made());
    TARNCallbackRecord callback{reinterpret_cast<void*>(&WaitForTheOtherThread<10000>), kSourceEvents};
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_CapSet, kOvCapId_EventProc, kOvTARNDataType_CallbackPtr, Ptr(&callback)),
              0);
    std::atomic<std::int32_t> read{-1};
    std::thread other([&] {
        if (WaitForSingleObject(g_asked, kAwaitMs) != WAIT_OBJECT_0) return;
        std::int32_t level = 0;
        read = Entry(&source_, kOvTARNCommand_CapGet, kOvCapId_BatteryLevel, kOvTARNDataType_IntegerPtr, Ptr(&level));
        SetEvent(g_answered);
    });
    const std::vector<std::uint8_t> bytes = PictureBytes(120, 20000);
    ASSERT_NE(TakePicture(bytes, "WAIT0001.JPG"), 0u);
    const ULONGLONG deadline = GetTickCount64() + kAwaitMs;
    while (read == -1 && GetTickCount64() < deadline) Step();
    other.join();
    EXPECT_EQ(read, 0);
    EXPECT_TRUE(g_procedureWaited) << "the other thread's call waited for the procedure to end";
}

// A host whose module event procedure, told of the camera by the child enumeration, waits for its other
// thread while that one reads the camera's source: the other thread's reads still poll the source's events,
// and a picture the camera took meanwhile is announced to it; only the procedure's own thread polls nothing.
TEST_P(SecondHostThreadTest, AModuleProcedureLeavesTheOtherThreadsPollsAlone) {
    // Long enough for a few of the other thread's polls, each at least the source's poll interval apart.
    constexpr ULONGLONG kReadForMs = 10000;
    Handshake handshake;
    ASSERT_TRUE(handshake.Made());
    TARNCallbackRecord callback{reinterpret_cast<void*>(&WaitForTheOtherThread<static_cast<DWORD>(kAwaitMs)>),
                                kModuleEvents};
    ASSERT_EQ(
        Entry(&moduleRecord_, kOvTARNCommand_CapSet, kOvCapId_EventProc, kOvTARNDataType_CallbackPtr, Ptr(&callback)),
        0);
    const std::uint32_t handle = TakePicture(PictureBytes(121, 20000), "MODP0001.JPG");
    ASSERT_NE(handle, 0u);
    std::atomic<bool> announcedMeanwhile{false};
    std::thread other([&] {
        if (WaitForSingleObject(g_asked, static_cast<DWORD>(kAwaitMs)) != WAIT_OBJECT_0) return;
        const ULONGLONG deadline = GetTickCount64() + kReadForMs;
        while (Announcements(handle) == 0 && GetTickCount64() < deadline) {
            Sleep(kOvEventPollInterval);
            std::int32_t level = 0;
            Entry(&source_, kOvTARNCommand_CapGet, kOvCapId_BatteryLevel, kOvTARNDataType_IntegerPtr, Ptr(&level));
        }
        announcedMeanwhile = Announcements(handle) != 0;
        SetEvent(g_answered);
    });
    EXPECT_EQ(Entry(&moduleRecord_, kOvTARNCommand_EnumChildren, 0, kOvTARNDataType_Null, 0), 0);
    other.join();
    EXPECT_TRUE(g_procedureWaited) << "the module's procedure never heard of the camera, or waited in vain";
    EXPECT_TRUE(announcedMeanwhile) << "the other thread's polls waited for the module's procedure";
}

// The host's second thread reads the camera's name, a call that needs no transaction, while the first
// thread's battery read is inside its event poll, held there at the entry point's clock: the name read
// waits for that call to end, as every call on the module object's tree takes its turn.
TEST_P(SecondHostThreadTest, ANameReadWaitsForTheOtherThreadsEventPoll) {
    // How long the poll stays held for a name read that does not wait; one that waits as it should makes
    // the test only this much longer.
    constexpr DWORD kHoldMs = 2000;
    testsupport::ModuleClock clock(module_.Get());
    ASSERT_TRUE(clock.MovesEntryAndTickClocks());
    HANDLE answered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(answered, nullptr);
    Sleep(2 * kOvEventPollInterval);  // so that the battery read polls
    std::atomic<std::int32_t> battery{-1}, name{-1};
    std::thread poller([&] {
        // The first read decides whether the command polls; the second is the device control's poll's own.
        clock.HoldEntryClockRead(2);
        std::int32_t level = 0;
        battery =
            Entry(&source_, kOvTARNCommand_CapGet, kOvCapId_BatteryLevel, kOvTARNDataType_IntegerPtr, Ptr(&level));
    });
    const bool held = clock.AwaitHeld(static_cast<DWORD>(kAwaitMs));
    std::thread reader([&] {
        char value[256] = {};
        name = Entry(&source_, kOvTARNCommand_CapGet, kOvCapId_Name, kOvTARNDataType_StringPtr, Ptr(value));
        SetEvent(answered);
    });
    const bool answeredWhileHeld = held && WaitForSingleObject(answered, kHoldMs) == WAIT_OBJECT_0;
    clock.Release();
    reader.join();
    poller.join();
    CloseHandle(answered);
    EXPECT_TRUE(held) << "the battery read never reached its event poll";
    EXPECT_FALSE(answeredWhileHeld) << "the name read answered inside the other thread's event poll";
    EXPECT_EQ(name, 0);
    EXPECT_EQ(battery, 0);
}

const WaitCase kWaitCases[] = {
    {"CamletB_OnCard", kPlover, Where::Card},
    {"CamletB_InMemory", kPlover, Where::Memory},
    {"Camlet_OnCard", kCurlew, Where::Card},
    {"Camlet_InMemory", kCurlew, Where::Memory},
};
INSTANTIATE_TEST_SUITE_P(Hosts, PictureWaitTest, ::testing::ValuesIn(kWaitCases),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Hosts, SlowMovieTest, ::testing::Values(kWaitCases[2]),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Hosts, GivenUpMovieTest, ::testing::Values(kWaitCases[2]),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Hosts, SecondHostThreadTest, ::testing::Values(kWaitCases[0], kWaitCases[3]),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ov::hosttest
