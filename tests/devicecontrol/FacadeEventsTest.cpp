// Camera events on a source's device control: polls, dispatch, pushed values, relays and new
// camera objects, against a scripted device object and a scripted source.
#include <algorithm>
#include <memory>

#include "contracts/ErrorKinds.h"
#include "device/plover/transfer/ObjectWords.h"
#include "devicecontrol/HeldPictures.h"
#include "framework/module/EntryClock.h"
#include "framework/interfaces/IOvParent.h"
#include "tests/devicecontrol/EventWorld.h"
#include "tests/devicecontrol/FacadeFixture.h"

namespace ov::test {
namespace {

class EventsTest : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        g_mediators = &mediators;
        mediators.sources[kCamera] = &source;
        source.ids.SetModuleId(1);
        source.ids.SetSourceId(kCamera);
        OvRef<IOvParent> link = QueryRef<IOvParent>(static_cast<IOvRM5DeviceControl*>(control), kOvIID_Parent);
        ASSERT_TRUE(link);
        link->SetParent(&source);
        ASSERT_TRUE(control->Initialize());  // finds the module's object mediator through the parent
        fake.effects["GetObjectInfo"] = [](void* p) { static_cast<ObjectInfoRecord*>(p)->kind = 1; };
        fake.calls.clear();
    }
    void TearDown() override {
        FacadeTest::TearDown();
        g_mediators = nullptr;
    }

    void Camera(std::vector<DeviceEventRecord> batch) { fake.cameraEvents.push_back(std::move(batch)); }
    FakeValueCap& Cap(u32 id, u32 answers) {
        caps_.push_back(std::make_unique<FakeValueCap>(answers));
        source.capabilities[id] = caps_.back().get();
        return *caps_.back();
    }
    std::vector<Fired>& Events() { return source.eventProc.fired; }
    EventPollRecord Polled(i32 kind, i32 p1, i32 p2 = 0) {
        EventPollRecord r{};
        r.eventKind = kind;
        r.param1 = p1;
        r.param2 = p2;
        return r;
    }
    std::vector<u32> Children() {
        std::vector<u32> ids;
        OvRef<IOvIDIterator> it(source.children.NewIdIterator());
        for (it->Reset(); !it->AtEnd(); it->Next()) ids.push_back(it->Current());
        return ids;
    }

    FakeMediators mediators;
    FakeSource source;

private:
    std::vector<std::unique_ptr<FakeValueCap>> caps_;
};

Fired Value(u32 event, u64 data) { return {event, data, {}}; }
Fired Params(u32 event, u32 count, u32 p1, u32 p2) { return {event, 0, {event, count, p1, p2}}; }

TEST_F(EventsTest, ACachedCameraObjectHoldsNoneOfTheCamerasOtherEvents) {
    CacheObject(7, 1);
    Camera({{128, 0, 0}});
    EXPECT_TRUE(control->CheckEvent(kCamera));
    Camera({{128, 1, 0}});
    EXPECT_TRUE(control->PollDevice(kCamera));
    EXPECT_EQ((std::vector<Fired>{Value(264, 0), Value(264, 1)}), Events());
}

TEST_F(EventsTest, WithoutAnEventProcedureNoEventIsTaken) {
    source.eventProc.installed = false;
    Camera({{128, 0, 0}});
    EXPECT_TRUE(control->CheckEvent(kCamera));
    EXPECT_TRUE(control->PollDevice(kCamera));
    EXPECT_TRUE(fake.calls.empty());

    // The reasons on the way: no procedure capability 12, no source 5.
    source.capabilities.erase(3);
    EXPECT_FALSE(control->HasEventProc(kCamera));
    EXPECT_EQ(kOvErrorKind_NoEventProc, Kind());
    EXPECT_FALSE(control->NotifySource(kCamera, 6, 1));
    EXPECT_EQ(kOvErrorKind_NoEventProc, Kind());
    EXPECT_FALSE(control->HasEventProc(kUnknownCamera));
    EXPECT_EQ(kOvErrorKind_Unexpected, Kind());
    // A control without a parent has no mediator: the module's own instance.
    EXPECT_FALSE(Another()->HasEventProc(kCamera));
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(EventsTest, CheckEventNeedsAListedCamera) {
    EXPECT_FALSE(control->CheckEvent(kUnknownCamera));
    EXPECT_EQ(kOvErrorKind_BadValue, Kind());
    EXPECT_TRUE(fake.calls.empty());
    // The source's step on an unlisted camera has nothing to poll.
    EXPECT_TRUE(control->PollDevice(kUnknownCamera));
    EXPECT_TRUE(fake.calls.empty());
}

struct PushCase {
    const char* name;
    u32 capability;
    u32 answers;
    i32 deviceValue;
    const char* took;  // the interface that took the value; empty: none
    double value;
    bool announced;  // module event 6 with the capability id
    u32 kind;        // 0: the check succeeds
    bool refuse = false;
};

const PushCase kPushCases[] = {
    {"focus mode 3 reads as 4", 0x8120, kInt, 3, "int", 4, true, 0},
    {"focus mode 7 reads as 0 without error", 0x8120, kInt, 7, "int", 0, true, 0},
    {"shooting mode 4 reads as 11", 0x818D, kInt, 4, "int", 11, true, 0},
    {"shooting mode 7 is refused", 0x818D, kInt, 7, "", -1, false, kOvErrorKind_BadValue},
    {"colour space 2 reads as 0", 0x81DB, kInt, 2, "int", 0, true, 0},
    {"white-balance auto type 0 reads as 3", 0x8462, kInt, 0, "int", 3, true, 0},
    {"flash mode 5 reads as 262, announced by itself", 0x35, kInt, 5, "int", 262, false, 0},
    {"flash mode 6 is refused", 0x35, kInt, 6, "", -1, false, kOvErrorKind_BadValue},
    {"exposure mode through its converter", 0x8111, kInt, 1, "int", 2, false, 0},
    {"live-view status updates without event 6", 0x823E, kInt, 1, "int", 1, false, 0},
    {"tenths reach a real capability as whole tens", 0x8193, kReal, 125, "real", 12.0, false, 0},
    {"tenths reach an integer capability unchanged", 0x8193, kInt, 125, "int", 125, false, 0},
    {"boolean first: 1 is on", 0x8201, kBool | kInt, 1, "bool", 1, true, 0},
    {"a boolean's 2 is off, as its read takes it", 0x8201, kBool | kInt, 2, "bool", 0, true, 0},
    {"boolean with raw value", 0x8202, kBoolEx, 0, "boolex", 0, true, 0},
    {"boolean with raw value: 2 is off", 0x8202, kBoolEx, 2, "boolex", 0, true, 0},
    {"integer before real", 0x8203, kInt | kReal, 9, "int", 9, true, 0},
    {"a real capability takes the camera's value", 0x8204, kReal, 33, "update", 33, true, 0},
    {"a block capability reads itself again, unannounced", 0x8205, kBlockEx, 9, "block", 0, false, 0},
    {"no value interface: nothing pushed, still announced", 0x8206, 0, 9, "", -1, true, 0},
    {"a refused push carries the capability's error", 0x8207, kInt, 9, "int", 9, false, 42, true},
};

TEST_F(EventsTest, PropertyChangesPushTheModulesValueIntoTheSourcesCapability) {
    for (const PushCase& c : kPushCases) {
        SCOPED_TRACE(c.name);
        FakeValueCap& cap = Cap(c.capability, c.answers);
        cap.refuse = c.refuse;
        Events().clear();
        fake.calls.clear();
        Camera({{98, static_cast<i32>(c.capability), c.deviceValue}});
        EXPECT_EQ(c.kind == 0, control->CheckEvent(kCamera));
        EXPECT_EQ(c.kind, Kind());
        EXPECT_EQ(std::string(c.took), cap.took);
        EXPECT_DOUBLE_EQ(c.value, cap.value);
        EXPECT_EQ(c.announced ? std::vector<Fired>{Value(6, c.capability)} : std::vector<Fired>{}, Events());
    }
}

TEST_F(EventsTest, APropertyChangeOfACapabilityTheSourceLacksEndsWithKind5) {
    Camera({{98, 0x8999, 1}, {128, 0, 0}});
    EXPECT_FALSE(control->CheckEvent(kCamera));
    EXPECT_EQ(kOvErrorKind_Unexpected, Kind());
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(1u, fake.Count("GetEvent"));
    // A change report without a capability is no change.
    EXPECT_TRUE(control->DispatchEventRecord(kCamera, Polled(98, 0, 5)));
    EXPECT_TRUE(control->DispatchEventRecord(kCamera, Polled(110, 0, 5)));
    EXPECT_TRUE(Events().empty());
}

struct RelayCase {
    i32 kind, p1, p2;
    Fired expected;
};

TEST_F(EventsTest, RelayedEventsReachTheHostAsTheirModuleEvents) {
    const RelayCase cases[] = {
        {128, 1, 9, Value(264, 1)},         {130, 5, 6, Params(266, 2, 5, 6)},
        {138, 5, 6, Params(270, 1, 5, 0)},  {139, 5, 6, Params(271, 1, 5, 0)},
        {140, 5, 6, Params(272, 2, 5, 6)},  {141, -1, 6, Params(273, 2, 0xFFFFFFFF, 6)},
        {148, 0x10, 6, Value(277, 0x10)},   {153, 0x1234, 7, Value(279, 0x1234)},
        {154, 5, 6, Params(281, 2, 5, 6)},  {156, 3, 6, Value(282, 3)},
        {163, 4, 6, Value(283, 4)},         {110, 0x8120, 6, Value(4, 0x8120)},
        {110, 0x8999, 6, Value(4, 0x8999)},  // whether or not the source has it
    };
    for (const RelayCase& c : cases) {
        SCOPED_TRACE(c.kind);
        Events().clear();
        Camera({{c.kind, c.p1, c.p2}});
        EXPECT_TRUE(control->CheckEvent(kCamera));
        EXPECT_EQ(kOvErrorKind_None, Kind());
        EXPECT_EQ(std::vector<Fired>{c.expected}, Events());
    }
    // The source's step relays the same way.
    Events().clear();
    Camera({{153, 0x42, 0}});
    EXPECT_TRUE(control->PollDevice(kCamera));
    EXPECT_EQ(std::vector<Fired>{Value(279, 0x42)}, Events());
    EXPECT_EQ(kOvErrorKind_None, Kind());
}

TEST_F(EventsTest, ARelayForAControlWithoutItsSourceFailsWithKind5) {
    OvRef<IOvParent> link = QueryRef<IOvParent>(static_cast<IOvRM5DeviceControl*>(control), kOvIID_Parent);
    link->SetParent(nullptr);  // the source's close cuts the link
    EXPECT_FALSE(control->DispatchEventRecord(kCamera, Polled(153, 1)));
    EXPECT_EQ(kOvErrorKind_Unexpected, Kind());
}

// A source told its camera is gone steps aside for a new source of the same id, which the module's tree
// then finds under that id: a control reaches its own source through its parent link, so that its new
// pictures and the children it forgets are never the new source's.
TEST_F(EventsTest, AControlWorksOnItsOwnSourceNeverOnANewSourceOfTheSameId) {
    FakeSource newer;
    newer.ids.SetSourceId(kCamera);
    ASSERT_TRUE(newer.children.AddId(0x9001));
    mediators.sources[kCamera] = &newer;
    Camera({{96, 0x9001, 0}});
    EXPECT_TRUE(control->CheckEvent(kCamera));
    EXPECT_EQ(std::vector<u32>{0x9001}, Children());
    EXPECT_EQ((std::vector<Fired>{Value(0, 0x9001)}), Events());
    EXPECT_TRUE(newer.eventProc.fired.empty());
    // Removed and let go of: forgotten by this source only.
    ObjectIdTriple ids{kCamera, 0, 0x9001};
    ASSERT_TRUE(control->RemoveObject(&ids));
    control->ReleaseObject(kCamera, 0x9001);
    EXPECT_TRUE(Children().empty());
    OvRef<IOvIDIterator> kept(newer.children.NewIdIterator());
    ASSERT_TRUE(kept);
    EXPECT_EQ(1u, kept->Count());
}

// The camera's removal moves its id to the removed list, unless another host opened the camera anew in
// the meantime: decided under the hold that moves it, so a session opened while this source's closes keeps
// the camera listed, and a host that has just listed it opens it.
TEST_F(EventsTest, ARemovalLeavesTheCameraListedWhenItWasOpenedAnewMeanwhile) {
    i32 flags = 0;
    ASSERT_TRUE(control->OpenDevice(kCamera, &flags));
    // Another host lists the camera plugged in again and opens it while this source's session closes.
    fake.effects["CloseSession"] = [&](void*) { fake.serial = 2; };
    control->DeviceRemoved(kCamera);
    EXPECT_TRUE(IsListed(SharedDeviceControlState(), kCamera));
    auto* other = Another();
    ASSERT_TRUE(other->Initialize());
    EXPECT_TRUE(other->OpenDevice(kCamera, &flags));
    other->CloseDevice(kCamera);
}

TEST_F(EventsTest, TheCameraGoingAwayStopsTheCheckWithKind99) {
    Camera({{99, 0, 0}, {128, 0, 0}});
    EXPECT_FALSE(control->CheckEvent(kCamera));
    EXPECT_EQ(kOvErrorKind_DeviceRemoved, Kind());
    EXPECT_EQ(1u, fake.Count("GetEvent"));
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(1u, fake.queued.size());  // the rest waits in the device layer
}

TEST_F(EventsTest, AFailedPollCarriesTheDeviceLayersErrorTriple) {
    fake.answers["PollEvents"] = false;
    fake.errorKind = 8;
    fake.errorLocation = 0x1234;
    fake.errorDetail = 77;
    EXPECT_FALSE(control->PollDevice(kCamera));
    EXPECT_EQ(8u, control->Error().Record().kind);
    EXPECT_EQ(0x1234u, control->Error().Record().location);
    EXPECT_EQ(77u, control->Error().Record().extra);
    EXPECT_TRUE(Events().empty());

    EXPECT_FALSE(control->CheckEvent(kCamera));
    EXPECT_EQ(8u, Kind());
    EXPECT_EQ(0x1234u, control->Error().Record().location);
}

TEST_F(EventsTest, EventsWithoutAHandlerFail) {
    EXPECT_FALSE(control->DispatchEventRecord(kCamera, Polled(97, 1)));
    EXPECT_FALSE(control->DispatchEventRecord(kCamera, Polled(164, 1)));
    COvError triple;
    triple.Set(99, 1, 2);
    EXPECT_FALSE(control->DispatchErrorEvent(kCamera, &triple));
    triple.Set(5, 1, 2);
    EXPECT_FALSE(control->DispatchErrorEvent(kCamera, &triple));
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(control->DispatchEventRecord(kCamera, Polled(0, 0)));
    EXPECT_EQ(kOvErrorKind_None, Kind());
}

TEST_F(EventsTest, EventsQueuedBehindTheFirstAreTakenByTheNextStep) {
    Camera({{128, 0, 0}, {128, 1, 0}});  // one camera change, two events
    EXPECT_TRUE(control->PollDevice(kCamera));
    EXPECT_EQ(std::vector<Fired>{Value(264, 0)}, Events());
    EXPECT_TRUE(control->PollDevice(kCamera));  // the camera has nothing new
    EXPECT_EQ((std::vector<Fired>{Value(264, 0), Value(264, 1)}), Events());
    EXPECT_TRUE(control->PollDevice(kCamera));
    EXPECT_EQ(2u, Events().size());
}

TEST_F(EventsTest, ACameraThatNeverRunsOutOfEventsDoesNotHoldTheCheck) {
    fake.endlessEvent = DeviceEventRecord{128, 0, 0};
    EXPECT_TRUE(control->CheckEvent(kCamera));
    EXPECT_EQ(256u, fake.Count("GetEvent"));
    EXPECT_EQ(256u, Events().size());
}

TEST_F(EventsTest, ANewCameraObjectIsAnnouncedOnceAndHoldsTheNextPictureOnly) {
    Camera({{96, 0x9001, 0}, {96, 0x9002, 0}, {128, 0, 0}});
    EXPECT_TRUE(control->CheckEvent(kCamera));
    // The second picture waits unannounced (not yet a child); the event behind it comes through.
    EXPECT_EQ((std::vector<Fired>{Value(0, 0x9001), Value(264, 0)}), Events());
    EXPECT_EQ(std::vector<u32>{0x9001}, Children());
    EXPECT_TRUE(control->MarkTransferComplete(kCamera, 0x9001));  // pending
    EXPECT_TRUE(control->CheckEvent(kCamera));
    EXPECT_TRUE(control->PollDevice(kCamera));
    EXPECT_EQ(2u, Events().size());

    // The host is done with it: the next picture is announced at the next poll.
    ObjectIdTriple ids{kCamera, 0, 0x9001};
    ASSERT_TRUE(control->RemoveObject(&ids));
    control->ReleaseObject(kCamera, 0x9001);
    EXPECT_TRUE(control->CheckEvent(kCamera));
    EXPECT_EQ((std::vector<Fired>{Value(0, 0x9001), Value(264, 0), Value(0, 0x9002)}), Events());
    EXPECT_EQ(std::vector<u32>{0x9002}, Children());
}

// The entry point's clock, as the tests of the fair chance set it.
u32 g_now = 0;
u32 TestClock() { return g_now; }

// How the host lets go of the picture it was told of decides when the next one comes: closing its item
// without taking it lets the read-ahead go at once (its read-ahead dropped); an open item keeps the next
// one waiting; one never opened keeps it waiting for a fair chance of so much time, however many polls
// fill it. Either way the earlier picture stays a child of the source, and the host hears of no removal.
TEST_F(EventsTest, AnUntakenPictureLetsTheNextComeOnReleaseOrAfterAFairChanceAndStays) {
    struct Case {
        const char* name;
        bool release;   // the host closes its item without acquiring
        bool keepOpen;  // the host has its item open throughout
    };
    const u32 chanceMs = HeldPictures::kFairChanceMs;
    const Case cases[] = {
        {"closed untaken", true, false},
        {"never opened", false, false},
        {"kept open", false, true},
    };
    SetEntryClock(&TestClock);
    std::vector<i32> reads;  // the request types of the device's data reads
    fake.effects["ReadObjectData"] = [&](void* r) { reads.push_back(static_cast<DataReadRequest*>(r)->requestType); };
    u32 handle = 0x9100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 first = ++handle, next = ++handle;
        Events().clear();
        Camera({{96, static_cast<i32>(first), 0}, {96, static_cast<i32>(next), 0}});
        ASSERT_TRUE(control->CheckEvent(kCamera));
        ASSERT_EQ(std::vector<Fired>{Value(0, first)}, Events());
        if (c.keepOpen) {
            ASSERT_TRUE(source.children.InsertOpen(first, &source));
        }
        reads.clear();
        if (c.release) {
            control->ReleaseObject(kCamera, first);
            // Its read-ahead cut short and dropped.
            EXPECT_EQ((std::vector<i32>{kOvObjectData_AbortTransfer, kOvObjectData_DropTransfer}), reads);
            ASSERT_TRUE(control->PollDevice(kCamera));
        } else {
            // Many polls in no time do not end the chance; its time does.
            for (int poll = 0; poll < 200; ++poll) ASSERT_TRUE(control->PollDevice(kCamera));
            g_now += chanceMs - 1;
            ASSERT_TRUE(control->PollDevice(kCamera));
            EXPECT_EQ(1u, Events().size()) << "announced before the chance was over";
            g_now += 1;
            ASSERT_TRUE(control->PollDevice(kCamera));
        }
        if (c.keepOpen) {
            EXPECT_EQ(1u, Events().size()) << "announced while the earlier item is open";
            source.children.ClearOpen();
            control->ReleaseObject(kCamera, first);
            ASSERT_TRUE(control->PollDevice(kCamera));
        }
        EXPECT_EQ((std::vector<Fired>{Value(0, first), Value(0, next)}), Events());
        EXPECT_EQ((std::vector<u32>{first, next}), Children()) << "the picture not taken is a child still";
        if (!c.release) {
            EXPECT_EQ((std::vector<i32>{kOvObjectData_AbortTransfer, kOvObjectData_DropTransfer}), reads);
        }
        // Done with both, for the next case.
        for (const u32 done : {first, next}) {
            ObjectIdTriple ids{kCamera, 0, done};
            ASSERT_TRUE(control->RemoveObject(&ids));
            control->ReleaseObject(kCamera, done);
        }
        EXPECT_TRUE(Children().empty());
        g_now += 10 * chanceMs;
    }
    SetEntryClock(nullptr);
}

// The chance is time from the announcement: polls that each take long (a slow link) end it at the first
// poll past its time, not after a count of them, and the picture announced then has a whole chance of its
// own. One the host was told of long before the next picture came has had its chance.
TEST_F(EventsTest, TheFairChanceIsTimeHoweverLongEachPollTakes) {
    SetEntryClock(&TestClock);
    constexpr u32 kSlowPollMs = 450;
    const u32 chanceMs = HeldPictures::kFairChanceMs;
    Camera({{96, 0x9201, 0}, {96, 0x9202, 0}, {96, 0x9203, 0}});
    ASSERT_TRUE(control->CheckEvent(kCamera));
    ASSERT_EQ(std::vector<Fired>{Value(0, 0x9201)}, Events());
    for (std::size_t announced = 1; announced <= 2; ++announced) {
        SCOPED_TRACE(announced);
        for (u32 waited = 0; waited < chanceMs; waited += kSlowPollMs) {
            ASSERT_TRUE(control->PollDevice(kCamera));
            ASSERT_EQ(announced, Events().size()) << "announced after " << waited << " ms";
            g_now += kSlowPollMs;
        }
        ASSERT_TRUE(control->PollDevice(kCamera));
        EXPECT_EQ(announced + 1, Events().size()) << "the chance outlasted its time";
    }
    EXPECT_EQ((std::vector<Fired>{Value(0, 0x9201), Value(0, 0x9202), Value(0, 0x9203)}), Events());
    g_now += 10 * chanceMs;
    Camera({{96, 0x9204, 0}});
    ASSERT_TRUE(control->CheckEvent(kCamera));
    EXPECT_EQ(3u, Events().size()) << "announced while the one before was in hand";
    ASSERT_TRUE(control->PollDevice(kCamera));
    EXPECT_EQ(4u, Events().size()) << "a picture told of long before kept the next waiting";
    SetEntryClock(nullptr);
}

// A picture whose event is dispatched while an earlier one is in hand is described at once and waits in the
// cache unannounced, until the host lets go of the earlier one. Its chance counts from its announcement then,
// not from its description long before: the picture waiting behind it waits the whole chance.
TEST_F(EventsTest, APictureDescribedWhileAnotherIsInHandHasItsWholeChanceFromItsAnnouncement) {
    SetEntryClock(&TestClock);
    constexpr u32 kStepMs = 100;
    const u32 chanceMs = HeldPictures::kFairChanceMs;
    constexpr u32 first = 0x9601, described = 0x9602, behind = 0x9603;
    Camera({{96, static_cast<i32>(first), 0}});
    ASSERT_TRUE(control->CheckEvent(kCamera));
    g_now += kStepMs;
    ASSERT_TRUE(control->DispatchEventRecord(kCamera, Polled(96, static_cast<i32>(described))));
    Camera({{96, static_cast<i32>(behind), 0}});
    ASSERT_TRUE(control->CheckEvent(kCamera));
    ASSERT_EQ(std::vector<Fired>{Value(0, first)}, Events());

    // Within the first one's chance the host closes it untaken: the one described meanwhile comes next.
    g_now += chanceMs - 2 * kStepMs;
    control->ReleaseObject(kCamera, first);
    ASSERT_TRUE(control->PollDevice(kCamera));
    ASSERT_EQ((std::vector<Fired>{Value(0, first), Value(0, described)}), Events());
    for (u32 waited = 0; waited < chanceMs; waited += kStepMs) {
        ASSERT_TRUE(control->PollDevice(kCamera));
        ASSERT_EQ(2u, Events().size()) << "announced " << waited << " ms into the chance of the one before";
        g_now += kStepMs;
    }
    ASSERT_TRUE(control->PollDevice(kCamera));
    EXPECT_EQ((std::vector<Fired>{Value(0, first), Value(0, described), Value(0, behind)}), Events());
    SetEntryClock(nullptr);
}

// An object the read-ahead let go of, opened again, is asked of the camera: while the camera has it the
// open goes on; once the camera answers that it has no such object the open is refused (kind 55), the
// host hears that it is gone, and later opens are refused without asking. A busy camera refuses nothing.
TEST_F(EventsTest, AnObjectLetGoOfIsRefusedAtItsOpenOnceTheCameraHasItNoMore) {
    Camera({{96, 0x9301, 0}});
    ASSERT_TRUE(control->CheckEvent(kCamera));
    control->ReleaseObject(kCamera, 0x9301);
    fake.calls.clear();
    EXPECT_TRUE(control->ObjectOpened(kCamera, 0x9301));
    EXPECT_EQ(1u, fake.Count("GetObjectInfo"));

    fake.answers["GetObjectInfo"] = false;
    fake.errorKind = 3;
    fake.errorDetail = 0x2019;  // busy
    EXPECT_TRUE(control->ObjectOpened(kCamera, 0x9301));
    EXPECT_EQ(kOvErrorKind_None, Kind());
    EXPECT_EQ(std::vector<u32>{0x9301}, Children());

    fake.errorDetail = 0x2009;  // no such object
    EXPECT_FALSE(control->ObjectOpened(kCamera, 0x9301));
    EXPECT_EQ(kOvErrorKind_ObjectDeleted, Kind());
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ((std::vector<Fired>{Value(0, 0x9301), Value(1, 0x9301)}), Events());
    fake.calls.clear();
    EXPECT_FALSE(control->ObjectOpened(kCamera, 0x9301));
    EXPECT_EQ(kOvErrorKind_ObjectDeleted, Kind());
    EXPECT_EQ(0u, fake.Count("GetObjectInfo"));
    EXPECT_EQ(2u, Events().size());
}

// An object taken (forgotten once its item closed), opened again, is described again by the camera and
// kept as one let go of; a busy camera fails the open with its answer, and one that has no such object
// refuses it (kind 55) at this and every later open, without asking again.
TEST_F(EventsTest, AnObjectTakenIsDescribedAgainAtItsOpenOrRefusedOnceTheCameraHasItNoMore) {
    Camera({{96, 0x9501, 0}});
    ASSERT_TRUE(control->CheckEvent(kCamera));
    ObjectIdTriple ids{kCamera, 0, 0x9501};
    ASSERT_TRUE(control->RemoveObject(&ids));
    control->ReleaseObject(kCamera, 0x9501);
    EXPECT_TRUE(Children().empty());

    fake.calls.clear();
    EXPECT_TRUE(control->ObjectOpened(kCamera, 0x9501));
    EXPECT_EQ(1u, fake.Count("GetObjectInfo"));
    EXPECT_EQ(std::vector<u32>{0x9501}, Children());
    control->ReleaseObject(kCamera, 0x9501);  // opened and closed: let go of, still a child
    EXPECT_TRUE(control->ObjectOpened(kCamera, 0x9501));
    ASSERT_TRUE(control->RemoveObject(&ids));
    control->ReleaseObject(kCamera, 0x9501);  // taken again

    fake.answers["GetObjectInfo"] = false;
    fake.errorKind = 3;
    fake.errorDetail = 0x2019;  // busy
    EXPECT_FALSE(control->ObjectOpened(kCamera, 0x9501));
    EXPECT_EQ(3u, Kind());
    fake.errorDetail = 0x2009;  // no such object
    EXPECT_FALSE(control->ObjectOpened(kCamera, 0x9501));
    EXPECT_EQ(kOvErrorKind_ObjectDeleted, Kind());
    fake.calls.clear();
    EXPECT_FALSE(control->ObjectOpened(kCamera, 0x9501));
    EXPECT_EQ(kOvErrorKind_ObjectDeleted, Kind());
    EXPECT_EQ(0u, fake.Count("GetObjectInfo"));
    EXPECT_EQ(std::vector<Fired>{Value(0, 0x9501)}, Events());
}

// The camera sends a waiting picture's event again: it is ignored. The device layer tells the camera's
// event again from a new picture, so an event under a cached picture's handle is a new picture: it waits
// while the earlier one is in the host's hands; once the host let go of that one, the new picture takes its
// place (the host hears the earlier one is gone, then of the new one).
TEST_F(EventsTest, AnEventForAWaitingPictureIsIgnoredAndOneUnderACachedHandleIsANewPicture) {
    Camera({{96, 0x9401, 0}, {96, 0x9402, 0}, {96, 0x9402, 0}, {96, 0x9401, 0}});
    EXPECT_TRUE(control->CheckEvent(kCamera));
    EXPECT_EQ(kOvErrorKind_None, Kind());
    EXPECT_EQ(std::vector<Fired>{Value(0, 0x9401)}, Events());
    EXPECT_EQ(std::vector<u32>{0x9401}, Children());
    control->ReleaseObject(kCamera, 0x9401);  // let go of, untaken
    EXPECT_TRUE(control->PollDevice(kCamera));
    EXPECT_EQ((std::vector<Fired>{Value(0, 0x9401), Value(0, 0x9402)}), Events());
    control->ReleaseObject(kCamera, 0x9402);
    EXPECT_TRUE(control->PollDevice(kCamera));
    EXPECT_EQ((std::vector<Fired>{Value(0, 0x9401), Value(0, 0x9402), Value(1, 0x9401), Value(0, 0x9401)}), Events());
    EXPECT_TRUE(control->PollDevice(kCamera));
    EXPECT_EQ(4u, Events().size());
    EXPECT_EQ((std::vector<u32>{0x9401, 0x9402}), Children());
}

// A picture the camera cannot describe now (busy: not possible now) is neither announced nor dropped: it is
// no child yet and waits before the picture behind it, the camera's other events still come and its event
// sent again changes nothing; each poll asks for its description once, and once the camera answers it is
// announced, then the picture behind it when the host is done with it.
TEST_F(EventsTest, APictureTheCameraCannotDescribeNowWaitsFirstAndIsAnnouncedOnceDescribed) {
    fake.answers["GetObjectInfo"] = false;
    fake.errorKind = static_cast<i32>(kOvErrorKind_NotPossibleNow);
    Camera({{96, 0x9501, 0}, {96, 0x9502, 0}, {128, 0, 0}, {96, 0x9501, 0}});
    EXPECT_TRUE(control->CheckEvent(kCamera));
    EXPECT_EQ(std::vector<Fired>{Value(264, 0)}, Events());
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(1u, fake.Count("GetObjectInfo"));
    for (int poll = 0; poll < 3; ++poll) {
        EXPECT_TRUE(control->PollDevice(kCamera));
        EXPECT_EQ(kOvErrorKind_None, Kind());
    }
    EXPECT_EQ(4u, fake.Count("GetObjectInfo"));
    EXPECT_EQ(1u, Events().size());
    EXPECT_TRUE(Children().empty());

    fake.answers["GetObjectInfo"] = true;
    EXPECT_TRUE(control->PollDevice(kCamera));
    EXPECT_EQ((std::vector<Fired>{Value(264, 0), Value(0, 0x9501)}), Events());
    EXPECT_EQ(std::vector<u32>{0x9501}, Children());
    DeviceValueRecord pending = Record();
    pending.param1 = 0x9501;
    EXPECT_TRUE(control->IsObjectAvailable(&pending));
    EXPECT_TRUE(control->PollDevice(kCamera));
    EXPECT_EQ(2u, Events().size()) << "the picture behind it came while the host had the first in hand";

    ObjectIdTriple ids{kCamera, 0, 0x9501};
    ASSERT_TRUE(control->RemoveObject(&ids));
    control->ReleaseObject(kCamera, 0x9501);
    EXPECT_TRUE(control->PollDevice(kCamera));
    EXPECT_EQ((std::vector<Fired>{Value(264, 0), Value(0, 0x9501), Value(0, 0x9502)}), Events());
}

// A movie and a picture that both wait for a camera that answers busy: each poll asks for one description,
// never the second after the first found the link busy; once the camera answers, the movie is announced
// first.
TEST_F(EventsTest, APollWaitsOnOneBusyDescriptionAtMost) {
    fake.answers["GetObjectInfo"] = false;
    fake.errorKind = static_cast<i32>(kOvErrorKind_NotPossibleNow);
    Camera({{129, 0x9601, 0}, {96, 0x9602, 0}, {96, 0x9603, 0}});
    EXPECT_TRUE(control->CheckEvent(kCamera));
    EXPECT_EQ(1u, fake.Count("GetObjectInfo")) << "the picture described after the movie found the link busy";
    for (int poll = 0; poll < 3; ++poll) {
        fake.calls.clear();
        EXPECT_TRUE(control->PollDevice(kCamera));
        EXPECT_EQ(1u, fake.Count("GetObjectInfo")) << poll;
    }
    EXPECT_TRUE(Events().empty());

    fake.answers["GetObjectInfo"] = true;
    EXPECT_TRUE(control->PollDevice(kCamera));
    EXPECT_TRUE(control->PollDevice(kCamera));
    EXPECT_EQ((std::vector<Fired>{Value(265, 0x9601)}), Events());
}

// The other order: a picture whose description finds the link busy, then a movie's event in the same poll,
// which asks for no second description; at later polls one description each.
TEST_F(EventsTest, APictureFoundBusyLeavesAMovieBehindItUndescribed) {
    fake.answers["GetObjectInfo"] = false;
    fake.errorKind = static_cast<i32>(kOvErrorKind_NotPossibleNow);
    Camera({{96, 0x9611, 0}, {129, 0x9612, 0}});
    EXPECT_TRUE(control->CheckEvent(kCamera));
    EXPECT_EQ(1u, fake.Count("GetObjectInfo")) << "the movie described after the picture found the link busy";
    for (int poll = 0; poll < 3; ++poll) {
        fake.calls.clear();
        EXPECT_TRUE(control->PollDevice(kCamera));
        EXPECT_EQ(1u, fake.Count("GetObjectInfo")) << poll;
    }
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Children().empty());
}

TEST_F(EventsTest, AnObjectAddedWhileAnotherIsCachedWaitsUnannounced) {
    CacheObject(7, 1);
    fake.effects["GetObjectInfo"] = [](void* p) { static_cast<ObjectInfoRecord*>(p)->kind = 1; };
    EXPECT_TRUE(control->DispatchEventRecord(kCamera, Polled(96, 0x9002)));
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(std::vector<u32>{0x9002}, Children());
    OvRef<IOvIDIterator> cached(control->CreateObjectIterator(kCamera));
    EXPECT_EQ(2u, cached->Count());
}

// Described first: an object becomes pending and a child of the source only once the camera described it. A
// passing camera error, or a transport word, holds it for a later poll; the camera's word that it has no such
// object drops it; the module's own refusal (its codec, its object table, or the device layer's bound of the
// picture's descriptions over) gives it up, a child of the source that CamletB describes again when opened.
TEST_F(EventsTest, AnObjectBecomesPendingAndAChildOnlyOnceDescribed) {
    DeviceValueRecord pending = Record();
    pending.param1 = 0x9003;

    source.answersChildren = false;
    EXPECT_FALSE(control->DispatchEventRecord(kCamera, Polled(96, 0x9003)));
    EXPECT_EQ(kOvErrorKind_NoEventProc, Kind());
    EXPECT_FALSE(control->IsObjectAvailable(&pending));

    source.answersChildren = true;
    fake.answers["GetObjectInfo"] = false;
    fake.errorKind = 3;
    fake.errorDetail = 0;  // a transport word: unknown device, device in use
    EXPECT_TRUE(control->DispatchEventRecord(kCamera, Polled(96, 0x9007)));
    EXPECT_TRUE(Children().empty());
    fake.errorKind = 21;
    fake.errorDetail = 0x2002;  // general error
    EXPECT_TRUE(control->DispatchEventRecord(kCamera, Polled(96, 0x9004)));
    EXPECT_TRUE(Children().empty());
    pending.param1 = 0x9004;
    EXPECT_FALSE(control->IsObjectAvailable(&pending));

    fake.errorKind = 21;
    fake.errorDetail = 0x2009;  // no such object
    EXPECT_FALSE(control->DispatchEventRecord(kCamera, Polled(96, 0x9006)));
    EXPECT_TRUE(Children().empty());
    fake.errorKind = static_cast<i32>(kOvErrorKind_CameraRefused);
    fake.errorDetail = 0x00F50647;  // the module's object table
    EXPECT_FALSE(control->DispatchEventRecord(kCamera, Polled(96, 0x9008)));
    EXPECT_EQ(kOvErrorKind_CameraRefused, Kind()) << "given up silently";
    EXPECT_EQ(std::vector<u32>{0x9008}, Children());

    // The held ones are described at the next polls once the camera answers, in the camera's order.
    fake.answers["GetObjectInfo"] = true;
    EXPECT_TRUE(control->CheckEvent(kCamera));
    std::vector<u32> children = Children();
    std::sort(children.begin(), children.end());
    EXPECT_EQ((std::vector<u32>{0x9004, 0x9008}), children);
    EXPECT_TRUE(control->IsObjectAvailable(&pending));
    EXPECT_EQ(std::vector<Fired>{Value(0, 0x9004)}, Events());
}

// The read-ahead's word that the picture asked for is not its head (the device layer's own word, of the bad
// request class: bad value on the carrier) says nothing about the picture: the description holds it as a
// passing failure does, and once the camera describes it, it is announced.
TEST_F(EventsTest, ADescriptionThatMeetsTheReadAheadsNotTheHeadHoldsThePicture) {
    fake.answers["GetObjectInfo"] = false;
    fake.errorKind = static_cast<i32>(kOvErrorKind_BadValue);
    fake.errorDetail = static_cast<i32>(device::kInfoNotHead & 0xFFFFFFu);
    EXPECT_TRUE(control->DispatchEventRecord(kCamera, Polled(96, 0x9011)));
    EXPECT_EQ(kOvErrorKind_None, Kind()) << "given up";
    EXPECT_TRUE(Children().empty());

    fake.answers["GetObjectInfo"] = true;
    EXPECT_TRUE(control->CheckEvent(kCamera));
    EXPECT_EQ(std::vector<u32>{0x9011}, Children());
    EXPECT_EQ(std::vector<Fired>{Value(0, 0x9011)}, Events());
}

TEST_F(EventsTest, ANewMovieObjectIsCachedAndRelayedAs265) {
    Camera({{129, 0x9005, 0}});
    EXPECT_TRUE(control->CheckEvent(kCamera));
    EXPECT_EQ(std::vector<Fired>{Value(265, 0x9005)}, Events());
    EXPECT_EQ(std::vector<u32>{0x9005}, Children());
    OvRef<IOvIDIterator> cached(control->CreateObjectIterator(kCamera));
    EXPECT_EQ(1u, cached->Count());
}

TEST_F(EventsTest, RecordingToTheCardSetsItsCapabilityWithoutAnEvent) {
    FakeValueCap& recording = Cap(0x8298, kInt);
    const std::pair<i32, double> cases[] = {{157, 1}, {158, 0}, {157, 1}, {159, 0}};
    for (const auto& [kind, value] : cases) {
        SCOPED_TRACE(kind);
        recording.value = -1;
        Camera({{kind, 7, 8}});
        EXPECT_TRUE(control->CheckEvent(kCamera));
        EXPECT_EQ(value, recording.value);
    }
    EXPECT_TRUE(Events().empty());

    recording.refuse = true;
    EXPECT_FALSE(control->DispatchEventRecord(kCamera, Polled(157, 0)));
    EXPECT_EQ(42u, Kind());
    source.capabilities.erase(0x8298);
    EXPECT_FALSE(control->DispatchEventRecord(kCamera, Polled(157, 0)));
    EXPECT_EQ(kOvErrorKind_Unexpected, Kind());
}

}  // namespace
}  // namespace ov::test
