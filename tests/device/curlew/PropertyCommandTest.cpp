// Commands 10 and 5 through the entry on the simulated second-family bodies: every row read and
// written with its maps and refusals, the clamps, the session's flags, and the poll's handling of the
// camera's events (property changes, object announcements, the RAW companion kept on a busy camera).
#include "CamletSimSession.h"
#include "device/curlew/handlers/PropertyCommands.h"
#include "device/curlew/property/PropertyResults.h"
#include "device/curlew/property/PropertyTable.h"
#include "contracts/PtpCodes.h"
#include "sim/model/Identity.h"
#include <cstring>
#include <string>

namespace ptp = ov::ptp;
using ov::DeviceControlResult;
using ov::curlew::test::CountedWaits;
using namespace ov::curlew;
using namespace ov::curlew::test;

namespace {

namespace dpc = ptp::dpc;

class CamletPropertyCommand : public CamletSimSession {
protected:
    DeviceControlResult Get(std::uint16_t index, PropertyPart* out = nullptr, std::int32_t handle = 1) {
        PropertyRequestRecord r{};
        r.session = handle;
        r.mode = 0;
        r.property.index = index;
        const DeviceControlResult result = Run(ov::kOvDevCtrl_DeviceProperty, &r);
        if (out) *out = r.property;
        return result;
    }
    DeviceControlResult Set(const PropertyPart& part) {
        PropertyRequestRecord r{};
        r.session = 1;
        r.mode = 1;
        r.property = part;
        return Run(ov::kOvDevCtrl_DeviceProperty, &r);
    }
    DeviceControlResult SetValue(std::uint16_t index, std::int32_t value) {
        PropertyPart p{};
        p.index = index;
        p.value = value;
        return Set(p);
    }
    EventPollRecord Poll(std::int32_t wanted = 0, DeviceControlResult* result = nullptr) {
        EventPollRecord r{};
        r.session = 1;
        r.wantedKind = wanted;
        const DeviceControlResult got = Run(ov::kOvDevCtrl_PollEvents, &r);
        if (result)
            *result = got;
        else
            EXPECT_EQ(got, 0u);
        return r;
    }
    void QueueCameraEvent(std::uint16_t code, std::uint32_t parameter) {
        ASSERT_TRUE(sim.OvSimQueueEvent(camera, code, 1, &parameter));
    }
    std::uint32_t AddObject(std::uint32_t handle, std::uint16_t announce = ptp::ev::kObjectAddedInCard) {
        OvSimObject o{};
        o.handle = handle;
        o.storageId = 0;
        return sim.OvSimAddObject(camera, &o, announce);
    }
};

}  // namespace

// Every row on every body: a get answers 0; a settable row takes back what it read and the camera keeps
// its value; a row that cannot be set is refused before anything is sent.
TEST_F(CamletPropertyCommand, EveryRowReadsAndWritesOnEveryBody) {
    for (const ov::sim::ModelIdentity& body : ov::sim::kCurlewModels) {
        SCOPED_TRACE(body.key);
        ASSERT_NO_FATAL_FAILURE(OpenOn(body.key));
        session->SetCameraLockCount(1);  // the program mode may be set
        for (std::uint16_t index = 0; index < kPropertyCount; ++index) {
            SCOPED_TRACE(index);
            PropertyPart part{};
            ASSERT_EQ(Get(index, &part), 0u);
            EXPECT_EQ(part.index, index);
            EXPECT_EQ(part.form, kPropertyTable[index].form);
            if (index == prop::kRawJpegTransferStatus) continue;
            const std::uint16_t code = kPropertyTable[index].code;
            const std::int64_t before = CameraValue(code);
            sim.OvSimLogClear();
            if (!kPropertyTable[index].settable) {
                EXPECT_EQ(Set(part), kPropNotSettable);
                EXPECT_TRUE(Operations().empty());
                continue;
            }
            ASSERT_EQ(Set(part), 0u);
            EXPECT_EQ(Operations(), std::vector<std::uint16_t>{ptp::op::kSetDevicePropValue});
            EXPECT_EQ(CameraValue(code), before);
        }
        state.CloseModule();
    }
}

// The maps both ways and the refusals of a set, with what reaches the camera.
TEST_F(CamletPropertyCommand, SetsMapTheValueOrAreRefusedBeforeSending) {
    ASSERT_NO_FATAL_FAILURE(OpenOn());
    struct Case {
        std::uint16_t index;
        std::int32_t value;
        std::int32_t lockCount;
        DeviceControlResult result;
        std::int64_t camera;  // the camera's value afterwards
    };
    const Case cases[] = {
        {prop::kWhiteBalance, 1, 0, 0, 6},
        {prop::kWhiteBalance, 8, 0, 0, 0x8013},
        {prop::kWhiteBalance, 9, 0, kPropOutOfRange, 0x8013},
        {prop::kExposureBiasCompensation, 8, 0, 0, 1333},
        {prop::kExposureBiasCompensation, -4, 0, 0, -666},
        {prop::kExposureBiasCompensation, 7, 0, kPropCannotEncode, -666},
        {prop::kFNumber, 80, 0, 0, 800},
        {prop::kSensitivityAuto, 0, 0, 0, 1},
        {prop::kExposureMeteringMode, 2, 0, 0, 4},
        {prop::kExposureProgramMode, 1, 0, kPropCameraNotLocked, 2},
        {prop::kExposureProgramMode, 1, 1, 0, 4},
        {prop::kAEBracketNum, 4, 0, kPropNotSettable, 4},
        {prop::kInternalFlashComp, 7, 0, kPropOutOfRange, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " := " << c.value);
        session->SetCameraLockCount(c.lockCount);
        sim.OvSimLogClear();
        EXPECT_EQ(SetValue(c.index, c.value), c.result);
        EXPECT_EQ(Operations().size(), c.result == 0 ? 1u : 0u);
        EXPECT_EQ(CameraValue(kPropertyTable[c.index].code), c.camera);
    }

    // The image size goes out as the camera's text.
    ASSERT_EQ(SetValue(prop::kImageSize, 1), 0u);
    char text[32] = {};
    sim.OvSimGetPropertyText(camera, dpc::kImageSize, text, sizeof text);
    EXPECT_STREQ(text, "4496x3000");
}

// Gets in the module's numbering, the clamps (the camera's own limits for the rows read by descriptor,
// none for the bracket counts), and the words for a bad request or an answer that does not decode.
TEST_F(CamletPropertyCommand, GetsMapClampAndRefuse) {
    ASSERT_NO_FATAL_FAILURE(OpenOn());
    struct Case {
        std::uint16_t index;
        std::int64_t camera;  // set first unless -1
        std::int32_t value;
    };
    const Case cases[] = {
        {prop::kWhiteBalance, 0x8012, 7},
        {prop::kAutoSceneModeStatus, 0x8020, 5},
        {prop::kLensMaxApertureMin, -1, 35},
        {prop::kBatteryLevel, 0, 1},               // the table's minimum
        {prop::kWBBracketNum, -1, 2},              // the camera's count
        {prop::kRemainContinuousShooting, 57, 57}, // within the camera's 0..100
        {prop::kFNumber, 800, 80},
        {prop::kExposureIndex, 400, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        if (c.camera != -1) {
            ASSERT_TRUE(sim.OvSimSetProperty(camera, kPropertyTable[c.index].code, c.camera));
        }
        PropertyPart p{};
        ASSERT_EQ(Get(c.index, &p), 0u);
        EXPECT_EQ(p.value, c.value);
    }
    PropertyPart p{};
    ASSERT_EQ(Get(prop::kFNumber, &p), 0u);
    EXPECT_EQ(p.listCount, 17);
    EXPECT_EQ(p.list[0], 35);

    EXPECT_EQ(Get(kPropertyCount), kPropIndexTooLarge);
    EXPECT_EQ(Get(prop::kWhiteBalance, nullptr, 2), kPropNoSession);
    const std::uint8_t unknownBalance[] = {3, 0};
    ASSERT_TRUE(sim.OvSimReplaceData(camera, ptp::op::kGetDevicePropValue, unknownBalance, 2, 1));
    EXPECT_EQ(Get(prop::kWhiteBalance), kPropCannotDecode);

    // The camera refuses with class 11: the scene mode has its own word, other rows keep the camera's.
    ASSERT_TRUE(sim.OvSimFailResponse(camera, ptp::op::kSetDevicePropValue, ptp::rc::kInvalidDevicePropValue, 0,
                                      nullptr, 2));
    EXPECT_EQ(SetValue(prop::kSceneMode, 3), kPropSceneModeRefused);
    EXPECT_EQ(ResultClass(SetValue(prop::kEffectMode, 3)), 11u);
}

// Index 71 is the session's RAW + JPEG flag; a save-media write also sets the session's flag.
TEST_F(CamletPropertyCommand, SessionFlagsOfTheRawJpegStatusAndTheSaveMedia) {
    ASSERT_NO_FATAL_FAILURE(OpenOn());
    PropertyPart p{};
    ASSERT_EQ(Get(prop::kRawJpegTransferStatus, &p), 0u);
    EXPECT_EQ(p.value, 0);
    ASSERT_EQ(SetValue(prop::kRawJpegTransferStatus, 1), 0u);
    ASSERT_EQ(Get(prop::kRawJpegTransferStatus, &p), 0u);
    EXPECT_EQ(p.value, 1);
    EXPECT_TRUE(Operations().empty());

    ASSERT_EQ(SetValue(prop::kSaveMedia, 2), 0u);
    EXPECT_TRUE(session->SaveMediaFlag());
    EXPECT_EQ(CameraValue(dpc::kSaveMedia), 2);
    ASSERT_EQ(SetValue(prop::kSaveMedia, 1), 0u);
    EXPECT_FALSE(session->SaveMediaFlag());
}

TEST_F(CamletPropertyCommand, PollHandsOutPropertyChangesWithTheNewValue) {
    ASSERT_NO_FATAL_FAILURE(OpenOn());
    EventPollRecord r = Poll();  // the session's own write of 0xD1F0 is no row of the table
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(r.eventsQueued, 0);

    // The first change of a listed property reports its list as new; the next only its value.
    ASSERT_TRUE(sim.OvSimSetProperty(camera, dpc::kFNumber, 800));
    r = Poll();
    EXPECT_EQ(r.kind, kEvent_PropertyListChanged);
    EXPECT_EQ(r.value, prop::kFNumber);
    EXPECT_EQ(r.property.value, 80);
    ASSERT_TRUE(sim.OvSimSetProperty(camera, dpc::kFNumber, 900));
    r = Poll();
    EXPECT_EQ(r.kind, kEvent_PropertyChanged);
    EXPECT_EQ(r.property.value, 90);
    const std::int64_t fewer[] = {350, 900};
    ASSERT_TRUE(sim.OvSimSetPropertyValues(camera, dpc::kFNumber, fewer, 2));
    QueueCameraEvent(ptp::ev::kDevicePropChanged, dpc::kFNumber);
    r = Poll();
    EXPECT_EQ(r.kind, kEvent_PropertyListChanged);
    EXPECT_EQ(r.property.listCount, 2);

    // A plain row: its value, kind 2.
    ASSERT_TRUE(sim.OvSimSetProperty(camera, dpc::kBatteryLevel, 40));
    r = Poll();
    EXPECT_EQ(r.kind, kEvent_PropertyChanged);
    EXPECT_EQ(r.value, prop::kBatteryLevel);
    EXPECT_EQ(r.property.value, 40);
}

// The end of a recording and the prohibition change after it overtake what is queued; a code of no row
// is dropped; the next prohibition change queues as any other.
TEST_F(CamletPropertyCommand, PollQueuesTheCameraEventsInTheirOrder) {
    ASSERT_NO_FATAL_FAILURE(OpenOn());
    QueueCameraEvent(ptp::ev::kCaptureComplete, 0);
    QueueCameraEvent(ptp::ev::kDevicePropChanged, 0xD999);
    QueueCameraEvent(ptp::ev::kDevicePropChanged, dpc::kSceneMode);
    QueueCameraEvent(ptp::ev::kMovieRecordComplete, 2);
    QueueCameraEvent(ptp::ev::kDevicePropChanged, dpc::kMovRecInCardProhibit);
    QueueCameraEvent(ptp::ev::kDevicePropChanged, dpc::kMovRecInCardProhibit);
    QueueCameraEvent(ptp::ev::kCaptureCompleteRecInSdram, 0);
    QueueCameraEvent(ptp::ev::kObjectAdded, 0x58000001);
    QueueCameraEvent(ptp::ev::kObjectAdded, 0x28000001);  // not a direct object: ignored

    const EventPollRecord r = Poll();
    EXPECT_EQ(r.kind, kEvent_MovieRecordComplete);
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(r.eventsQueued, 6);
    const std::vector<SessionEvent> rest = {{kEvent_PropertyChanged, kMovieProhibitPropertyIndex},
                                            {kEvent_DirectObjectAdded, 0x58000001},
                                            {kEvent_CaptureComplete, 0},
                                            {kEvent_PropertyChanged, prop::kSceneMode},
                                            {kEvent_VendorC102, 0}};
    EXPECT_EQ(session->EventsSnapshot(), rest);

    QueueCameraEvent(ptp::ev::kDevicePropChanged, dpc::kMovRecInCardProhibit);
    QueueCameraEvent(ptp::ev::kMovieRecordComplete, 5);
    Poll(99);  // wants a kind nobody queued: takes nothing
    const auto after = session->EventsSnapshot();
    ASSERT_EQ(after.size(), 6u);
    EXPECT_EQ(after.front(), (SessionEvent{kEvent_MovieRecordComplete, 5}));
}

// Objects in camera memory: queued for read-ahead; one whose transfer was cancelled before it began is
// deleted, or read through when its name is long.
TEST_F(CamletPropertyCommand, PollQueuesOrDisposesObjectsInCameraMemory) {
    LoggingQueue queue;
    state.SetTransferQueue(&queue);
    ASSERT_NO_FATAL_FAILURE(OpenOn());
    const std::uint32_t queued = AddObject(0x28000010);
    ASSERT_NE(queued, 0u);
    EventPollRecord r = Poll();
    EXPECT_EQ(r.kind, kEvent_ObjectQueued);
    EXPECT_EQ(static_cast<std::uint32_t>(r.value), queued);
    EXPECT_EQ(queue.enqueued, std::vector<std::uint32_t>{queued});

    queue.fileName = "DSC_0002.JPG";
    queue.size = 1000;
    session->AddPendingHandle(0x28000011);
    ASSERT_EQ(AddObject(0x28000011), 0x28000011u);
    sim.OvSimLogClear();
    r = Poll();
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(Operations(), (std::vector<std::uint16_t>{ptp::op::kCheckEvent, ptp::op::kDeleteImage}));
    EXPECT_FALSE(sim.OvSimObjectExists(camera, 0x28000011));

    queue.fileName = "DSC_0003_LONGER.JPG";
    session->AddPendingHandle(0x28000012);
    ASSERT_EQ(AddObject(0x28000012), 0x28000012u);
    r = Poll();
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(queue.readThrough, (std::vector<LoggingQueue::Read>{{0x28000012, 0, 1000}}));
    EXPECT_EQ(queue.enqueued.size(), 1u);
    state.CloseModule();
    state.SetTransferQueue(nullptr);
}

// A RAW companion while RAW + JPEG goes to both media: 0x940C, tried again while the camera is busy,
// pausing from the third try, and given up after a bounded number of tries with the busy answer.
TEST_F(CamletPropertyCommand, PollKeepsTheRawCompanionWithBoundedRetries) {
    ASSERT_NO_FATAL_FAILURE(OpenOn());
    ASSERT_EQ(SetValue(prop::kRawJpegTransferStatus, 1), 0u);
    ASSERT_EQ(SetValue(prop::kSaveMedia, 2), 0u);
    struct Case {
        std::uint32_t busyAnswers;
        bool busy;
        int attempts;
        int pauses;
    };
    const Case cases[] = {{0, false, 1, 0}, {1, false, 2, 0}, {3, false, 4, 2}, {1000, true, 50, 48}};
    std::uint32_t handle = 0x0F000100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.busyAnswers);
        ++handle;
        ASSERT_EQ(AddObject(handle), handle);
        if (c.busyAnswers) {
            ASSERT_TRUE(sim.OvSimFailResponse(camera, ptp::op::kTransferRawCompanion, ptp::rc::kDeviceBusy, 0, nullptr,
                                              c.busyAnswers));
        }
        sim.OvSimLogClear();
        CountedWaits::pauses = 0;
        EventPollRecord r{};
        r.session = 1;
        const DeviceControlResult result = PollEvents(state, r);
        EXPECT_EQ(IsBusy(result), c.busy);
        EXPECT_EQ(r.kind, 0);  // nothing queued for it
        int attempts = 0;
        for (std::uint16_t op : Operations()) attempts += op == ptp::op::kTransferRawCompanion;
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(CountedWaits::pauses, c.pauses);
        sim.OvSimClearFaults();
    }
    EXPECT_EQ(kKeepRawCompanionAttempts, 50);
}
