// The camera-memory deletion, the capture termination and the movie settings (screen size, sound,
// recording, sensitivity and ISO) on the scripted device control: what they send, what they refuse,
// how their Set follows the siblings and the camera's permission, and the events they fire.
#include <algorithm>
#include <chrono>

#include "ScriptedClassTest.h"
#include "capabilities/capture/TerminateCapture.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"

namespace ov::proptest {
namespace {

constexpr u32 kSet = kOvTARNCapOperation_Set;
constexpr u32 kStart = kOvTARNCapOperation_Start;
constexpr u32 kHidden = 0x20;

constexpr u32 kItem = kOvCapId_CurrentItemID;
constexpr u32 kDelete = kOvCapId_DeleteDramImage;
constexpr u32 kTerminate = kOvCapId_TerminateCapture;
constexpr u32 kScreen = kOvCapId_MovieScreenSize;
constexpr u32 kMicrophone = kOvCapId_MovieRecMicrophone;
constexpr u32 kQuality = kOvCapId_MovieImageQuality;
constexpr u32 kDestination = kOvCapId_MovieRecDestination;
constexpr u32 kFrames = kOvCapId_MovieRecFrameCount;
constexpr u32 kLevel = kOvCapId_MovieRecMicrophoneValue;
constexpr u32 kZone = kOvCapId_MovieRecordingZone;
constexpr u32 kRelease = kOvCapId_MovieReleaseButton;
constexpr u32 kWind = kOvCapId_MovieWindNoiseReduction;
constexpr u32 kSensitivity = kOvCapId_MovieSensitivity;
constexpr u32 kComp = kOvCapId_MovieExposureComp;
constexpr u32 kIsoControl = kOvCapId_MovieISOControl;
constexpr u32 kHiLimit = kOvCapId_MovieISOAutoHiLimit;
constexpr u32 kOffset = kOvCapId_ISOAutoShutterTimeAutoValue;

constexpr u32 kRecording = kOvCapId_MovRecInCardStatus;
constexpr u32 kSpotWB = kOvCapId_SpotWBMode;

// Every sibling the classes here bind, as integer fakes (the two booleans apart).
constexpr u32 kIntegerSiblings[] = {
    kOvCapId_EVInterval,   kOvCapId_ExposureMode,     kOvCapId_ShutterSpeed,      kOvCapId_ShootingMode,
    kOvCapId_ISOAutoShutterTime, kOvCapId_LiveViewStatus, kRecording,           kOvCapId_SaveMedia,
    kOvCapId_UserMode1,    kOvCapId_UserMode2,        kOvCapId_LiveViewSelector,  kSpotWB,
    kOvCapId_UserMode3,    kOvCapId_MovieLogOutput,   kOvCapId_StillCaptureModeSaveFrame,
};

// The fixture builds its own bench so that each test names just the classes it needs and fakes the
// rest. Tests set g_siblingStartValues before Create for conditions that must hold from the start,
// and use PushSibling for changes afterwards.
class MovieSettings : public ScriptedClassTest {
protected:
    // The classes named, with fakes for every other sibling; the model mask as the camera reports it.
    bool Create(std::initializer_list<u32> classes, u32 mask = 1) {
        // Each call replaces the bench, so a loop can create the classes anew for every table row.
        // The 7 is the device id that the deletion test expects to find in the withdrawal call.
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        // The mask goes in before the classes are created, because some of them decide by it: the
        // frame count's default and the image quality's Set both depend on the model.
        bench_->Object().caps.SetMask(mask);
        // An arbitrary id that the termination test looks for in the record sent to the camera.
        bench_->Object().ids.SetThirdId(0x55);
        bench_->WithEvents().WithBooleanSibling(kOvCapId_IsoControl);
        for (u32 id : kIntegerSiblings) bench_->WithSiblings({id});
        // Screen size and microphone are classes under test in some tests and siblings in others.
        // A fake is added only when the real class was not asked for, so that one id never has
        // both.
        for (u32 id : {kScreen, kMicrophone}) {
            if (std::find(classes.begin(), classes.end(), id) == classes.end()) bench_->WithSiblings({id});
        }
        for (u32 id : classes) bench_->With(ClassIdOf(id), id);
        return bench_->Create();
    }
    void PushSibling(u32 id, i32 value) { bench_->Sibling(id).Push(value); }
    Events TakeEvents() { return bench_->TakeEvents(); }
    // For the range classes the number passed is a step index and not the camera's value: 6 on the
    // microphone level writes 7.
    u32 SetUnsigned(u32 id, u32 value) { return Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, value); }
    u32 GetUnsigned(u32 id, u32* value) {
        return Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(value));
    }
    // The camera's value and set permission of a plain property.
    void Camera(u32 id, i32 value, u8 flag = 1) {
        // The lambda copies both arguments, so a script does not change by itself. To change what
        // the camera says, call Camera again, then let the class read through a get or a push.
        control_->Answer(GetSlotOf(id), [value, flag](DeviceValueRecord& r) {
            r.value.current = value;
            r.value.flag = flag;
        });
    }
};

TEST_F(MovieSettings, TheFactoryBuildsEachWhichDescribesItself) {
    ASSERT_TRUE(Create({kItem, kDelete, kTerminate, kScreen, kMicrophone, kQuality, kDestination, kFrames, kLevel,
                        kZone, kRelease, kWind, kSensitivity, kComp, kIsoControl, kHiLimit, kOffset}))
        << bench_->Object().error.GetCode();
    // The columns are id, type, visibility, operations and name. Set is the bit 4 in the
    // operations, which is why an enum that follows the camera's permission shows 0xA instead of
    // 0xE, and an unsigned one 0x12 instead of 0x16. Termination starts hidden with no operations,
    // as no condition for it holds yet.
    const CapInfoRow rows[] = {
        {kItem, kOvTARNCapType_Unsigned, 4, 6, "Current ItemID"},
        {kDelete, kOvTARNCapType_Process, 4, 1, "Delete Dram Image"},
        {kTerminate, kOvTARNCapType_Generic, 1 | kHidden, 0, "Terminate Capture"},
        {kScreen, kOvTARNCapType_Unsigned, 4, 0x16, "Movie Screen Size"},
        {kMicrophone, kOvTARNCapType_Unsigned, 4, 0x16, "Movie Record Microphone"},
        {kQuality, kOvTARNCapType_Unsigned, 4, 0x12, "Movie Image Quality"},
        {kDestination, kOvTARNCapType_Unsigned, 4, 0x16, "Movie Record Destination"},
        {kFrames, kOvTARNCapType_Unsigned, 4, 0x12, "Movie Record Frame Count"},
        {kLevel, kOvTARNCapType_Range, 4, 2, "Movie Rec Microphone Value"},
        {kZone, kOvTARNCapType_Unsigned, 4, 0x16, "Movie Recording Zone"},
        {kRelease, kOvTARNCapType_Enum, 4, 0xE, "Movie Release Button"},
        // The scripted camera's reads permit no set (flag byte 0): those that follow it lose Set.
        {kWind, kOvTARNCapType_Unsigned, 4, 0x12, "Movie Wind Noise Reduction"},
        {kSensitivity, kOvTARNCapType_Enum, 4, 0xA, "Movie Sensitivity"},
        {kComp, kOvTARNCapType_Range, 4, 2, "Movie Exposure Comp."},
        {kIsoControl, kOvTARNCapType_Boolean, 4, 0x16, "Movie ISO Control"},
        {kHiLimit, kOvTARNCapType_Unsigned, 4, 0x12, "Movie ISO Auto Hi Limit"},
        {kOffset, kOvTARNCapType_Range, 4, 2, "ISO Auto Shutter Time Auto Value"},
    };
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
}

// --- Current item and deletion ---

TEST_F(MovieSettings, TheCurrentItemIsCheckedByTheDeviceControlEachTimeAndNeverReadFromTheCamera) {
    // Handle 9 is the one the device control knows. Handle 5 is refused with 55 and others with
    // BadValue, so that the test can see the control's own error kind passed on unchanged.
    u32 available = 9;
    control_->On(testsupport::DeviceOp::IsObjectAvailable, [&](testsupport::DeviceCall& call) {
        const auto handle = static_cast<u32>(call.liveRecord->param1);
        if (handle == available) return true;
        return control_->Refuse(handle == 5 ? 55 : kOvErrorKind_BadValue);
    });
    ASSERT_TRUE(Create({kItem}));
    Watch(kItem);
    EXPECT_EQ(kOvStep_Done, SetUnsigned(kItem, 9));
    EXPECT_EQ(kOvStep_Done, SetUnsigned(kItem, 9)) << "unchanged, still checked";
    EXPECT_EQ(2, control_->CallsTo(testsupport::DeviceOp::IsObjectAvailable));
    // Two notices for two sets of 9: setting the current item tells the watcher even when the
    // handle is the same.
    EXPECT_EQ((std::vector<u32>{kItem, kItem}), notices_.ids);

    struct Refusal {
        u32 handle;
        u32 kind;
    };
    for (const Refusal& r : {Refusal{12, kOvErrorKind_BadValue}, Refusal{5, 55}}) {
        EXPECT_EQ(kOvStep_Failed, SetUnsigned(kItem, r.handle));
        EXPECT_EQ(r.kind, ErrorKind(Cap(kItem)));
        u32 held = 0;
        EXPECT_EQ(kOvStep_Done, GetUnsigned(kItem, &held));
        EXPECT_EQ(9u, held) << "the previous handle stays";
    }
    // A device state refusal is reported to the host as done, yet the handle is not taken over:
    // after setting 3 the class still holds 9. A caller cannot conclude from Done that the item
    // changed.
    control_->Fail(testsupport::DeviceOp::IsObjectAvailable, kOvErrorKind_DeviceStateRefused);
    EXPECT_EQ(kOvStep_Done, SetUnsigned(kItem, 3)) << "112 counts as done";
    EXPECT_EQ(9, ValueOf(Cap(kItem)));

    // A get takes only a pointer; get default and the rest are not offered.
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kItem), kOvTARNCommand_CapGet, kOvTARNDataType_Unsigned, 0));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kItem)));
    u32 out = 0;
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kItem), kOvTARNCommand_CapGetDefault, kOvTARNDataType_UnsignedPtr, Ptr(&out)));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kItem)));
    // The count covers the whole test, creation included. Choosing, reading and refusing items
    // must all work without one camera command.
    EXPECT_EQ(0, control_->CallsTo(testsupport::DeviceOp::CallWrapper));
}

TEST_F(MovieSettings, ADeletionDeletesTheCurrentItemThenWithdrawsItsObject) {
    control_->On(testsupport::DeviceOp::IsObjectAvailable, [](testsupport::DeviceCall&) { return true; });
    control_->On(testsupport::DeviceOp::RemoveObject, [](testsupport::DeviceCall&) { return true; });
    ASSERT_TRUE(Create({kItem, kDelete}));
    ASSERT_EQ(kOvStep_Done, SetUnsigned(kItem, 0x21));
    // The log is emptied after the item is chosen, so that calls[0] and calls[1] below are the two
    // steps of the deletion itself.
    control_->calls.clear();
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kDelete), kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0));
    // The order matters: the camera deletes first, and only then is the object withdrawn. Both
    // calls must carry the handle held by the current item, 0x21.
    ASSERT_EQ(2u, control_->calls.size());
    EXPECT_EQ(Position(CameraCommand::DeleteDramImage), control_->calls[0].code);
    EXPECT_EQ(0x21, control_->calls[0].record.param1);
    EXPECT_EQ(testsupport::DeviceOp::RemoveObject, control_->calls[1].op);
    EXPECT_EQ(0x21u, control_->calls[1].handle);
    EXPECT_EQ(7, control_->calls[1].deviceId);

    // A refused deletion stops before the withdrawal; a refused withdrawal fails the start.
    control_->calls.clear();
    control_->Fail(CameraCommand::DeleteDramImage, 55);
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kDelete), kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0));
    EXPECT_EQ(55u, ErrorKind(Cap(kDelete)));
    EXPECT_EQ(0, control_->CallsTo(testsupport::DeviceOp::RemoveObject));
    // The first step works again, so the failure that follows can come only from the withdrawal.
    // Its error kind must reach the host although the camera has already accepted the deletion.
    control_->Succeed(CameraCommand::DeleteDramImage);
    control_->Fail(testsupport::DeviceOp::RemoveObject, kOvErrorKind_BadValue);
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kDelete), kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kDelete)));
}

TEST_F(MovieSettings, DeletionIsUnavailableWhileRecordingOrWithPicturesSavedToTheCardOnly) {
    ASSERT_TRUE(Create({kItem, kDelete}));
    struct Case {
        u32 sibling;
        i32 value;
        bool available;
    };
    // The rows run in order on one object and each must flip the availability, since each expects
    // exactly one event 267. Reordering them, or repeating a state, would leave a row without its
    // event.
    const Case cases[] = {{kOvCapId_SaveMedia, 2, false}, {kOvCapId_SaveMedia, 1, true},
                          {kRecording, 1, false},         {kRecording, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        PushSibling(c.sibling, c.value);
        const CapabilityDescription d = DescriptionOf(Cap(kDelete));
        EXPECT_EQ(c.available ? kStart : 0u, d.operations);
        // When unavailable the capability keeps its 4 and gains the hidden bit, giving 0x24, while
        // its operations drop to 0.
        EXPECT_EQ(c.available ? 4u : 4u | kHidden, d.visibility);
        EXPECT_EQ((Events{{267, kDelete}}), TakeEvents());
    }
    PushSibling(kOvCapId_SaveMedia, 2);
    // The log is cleared so that its emptiness after the start proves the refusal comes before
    // anything is sent.
    control_->calls.clear();
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kDelete), kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kDelete)));
    EXPECT_TRUE(control_->calls.empty());
}

// --- Capture termination ---

TEST_F(MovieSettings, TerminationIsAvailableInBulbStillLiveViewOrMovieSaveFrameUnlessRecording) {
    struct Case {
        const char* name;
        i32 mode, shutter, selector, shooting, saveFrame, recording;
        bool available;
    };
    // Three separate conditions are tabled. Bulb needs mode 3 together with shutter value 555, and
    // its rows use selector 5 so that neither live view condition can apply. Selector 0 goes by
    // the shooting mode, where 1 and 11 pass and 3 does not. Selector 1 needs save frame 2. The
    // while-recording rows repeat passing combinations with only recording turned on.
    const Case cases[] = {
        {"bulb in manual mode", 3, 555, 5, 3, 0, 0, true},
        {"bulb while recording", 3, 555, 5, 3, 0, 1, false},
        {"555 outside manual mode", 2, 555, 5, 3, 0, 0, false},
        {"still live view, shooting mode 3", 0, 0, 0, 3, 0, 0, false},
        {"still live view, shooting mode 11", 0, 0, 0, 11, 0, 0, true},
        {"still live view, shooting mode 1", 0, 0, 0, 1, 0, 0, true},
        {"movie live view, save frame 2", 0, 0, 1, 0, 2, 0, true},
        {"movie live view, save frame 1", 0, 0, 1, 0, 1, 0, false},
        {"movie live view, save frame 2 while recording", 0, 0, 1, 0, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_siblingStartValues = {{kOvCapId_ExposureMode, c.mode},     {kOvCapId_ShutterSpeed, c.shutter},
                                {kOvCapId_LiveViewSelector, c.selector}, {kOvCapId_ShootingMode, c.shooting},
                                {kOvCapId_StillCaptureModeSaveFrame, c.saveFrame}, {kRecording, c.recording}};
        ASSERT_TRUE(Create({kTerminate}));
        const CapabilityDescription d = DescriptionOf(Cap(kTerminate));
        EXPECT_EQ(c.available ? kStart : 0u, d.operations);
        EXPECT_EQ(c.available ? 1u : 1u | kHidden, d.visibility);
        EXPECT_TRUE(TakeEvents().empty()) << "Initialize tells nobody";
    }
    // A watched sibling that flips Start fires 4 once; one that does not, nothing.
    PushSibling(kRecording, 0);
    // This continues from the last row, movie live view with save frame 2 while recording. Ending
    // the recording removes the only obstacle, so Start appears. That row must therefore stay
    // last.
    EXPECT_EQ((Events{{4, kTerminate}}), TakeEvents());
    // In movie live view the shooting mode plays no part, so this change leaves Start as it was
    // and must stay silent.
    PushSibling(kOvCapId_ShootingMode, 2);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(MovieSettings, TerminationSendsEachStartsParametersAndRefusesAStartWithoutARecord) {
    g_siblingStartValues = {{kOvCapId_ExposureMode, 3}, {kOvCapId_ShutterSpeed, 555}};
    ASSERT_TRUE(Create({kTerminate}));
    // Two different records are sent one after the other, so parameters kept from the first start
    // would show up in the second. The 0xFFFFFFFF also checks that all 32 bits arrive, which is
    // why the comparison below casts back to u32.
    TerminateCaptureRecord first{0x11, 0x22};
    TerminateCaptureRecord second{0xFFFFFFFF, 7};
    for (const TerminateCaptureRecord& r : {first, second}) {
        control_->calls.clear();
        TerminateCaptureRecord host = r;
        ASSERT_EQ(kOvStep_Done, Operate(Cap(kTerminate), kOvTARNCommand_CapStart, kOvTARNDataType_GenericPtr, Ptr(&host)));
        ASSERT_EQ(1u, control_->calls.size());
        EXPECT_EQ(Position(CameraCommand::TerminateCapture), control_->calls[0].code);
        EXPECT_EQ(r.firstParameter, static_cast<u32>(control_->calls[0].record.param1));
        EXPECT_EQ(r.secondParameter, static_cast<u32>(control_->calls[0].record.param2));
        EXPECT_EQ(0x55u, control_->calls[0].record.thirdId);
    }

    // No record (null, or data of another type): kind 2, nothing sent.
    control_->calls.clear();
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kTerminate), kOvTARNCommand_CapStart, kOvTARNDataType_GenericPtr, 0));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kTerminate)));
    // 0x1234 is a plain number here and not an address. The data type has to be checked before the
    // value is used as a pointer.
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kTerminate), kOvTARNCommand_CapStart, kOvTARNDataType_Unsigned, 0x1234));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kTerminate)));
    EXPECT_TRUE(control_->calls.empty());

    // The camera's refusals: 112 is done, others fail; a get is no start.
    TerminateCaptureRecord host = first;
    control_->Fail(CameraCommand::TerminateCapture, kOvErrorKind_DeviceStateRefused);
    EXPECT_EQ(kOvStep_Done, Operate(Cap(kTerminate), kOvTARNCommand_CapStart, kOvTARNDataType_GenericPtr, Ptr(&host)));
    control_->Fail(CameraCommand::TerminateCapture, 41);
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kTerminate), kOvTARNCommand_CapStart, kOvTARNDataType_GenericPtr, Ptr(&host)));
    EXPECT_EQ(41u, ErrorKind(Cap(kTerminate)));
    // The record and its type are valid this time, so NotPermitted can refer only to the command:
    // a generic get is refused before the camera's scripted 41 could matter.
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kTerminate), kOvTARNCommand_CapGet, kOvTARNDataType_GenericPtr, Ptr(&host)));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kTerminate)));
}

// --- Screen size and microphone ---

TEST_F(MovieSettings, AScreenSizeWriteWaitsForTheCameraAndIsRefusedWhileRecordingOrMeasuring) {
    Camera(kScreen, 5);
    ASSERT_TRUE(Create({kScreen}));
    EXPECT_EQ(5, ValueOf(Cap(kScreen)));
    // A steady clock cannot be set back, so a change of the system time during the test cannot
    // falsify the measured pause.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(kOvStep_Done, SetUnsigned(kScreen, 16));
    // The pause holds the caller; a few milliseconds are left to the clocks' granularity.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(145));
    EXPECT_EQ((std::vector<i32>{16}), Written(SetSlotOf(kScreen)));

    for (u32 sibling : {kRecording, kSpotWB}) {
        PushSibling(sibling, 2);  // anything but 0
        EXPECT_EQ(0u, Operations(Cap(kScreen)) & kSet);
        EXPECT_EQ((Events{{267, kScreen}}), TakeEvents());
        // The sibling returns to 0 before the next one is tried, so each is shown to take Set away
        // on its own. The event of the return is dropped because the next pass expects a single
        // one.
        PushSibling(sibling, 0);
        EXPECT_NE(0u, Operations(Cap(kScreen)) & kSet);
        TakeEvents();
    }
}

TEST_F(MovieSettings, TheMicrophoneTakes0_4And5AndFollowsScreenSizeRecordingAndSpotWB) {
    Camera(kMicrophone, 0);
    ASSERT_TRUE(Create({kMicrophone}));
    for (u32 refused : {1u, 2u, 3u, 6u, 8u}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(kOvStep_Failed, SetUnsigned(kMicrophone, refused));
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kMicrophone)));
        EXPECT_EQ(0, ValueOf(Cap(kMicrophone)));
    }
    // The order ends at 0 on purpose. The recording check that follows relies on the microphone
    // holding a value other than 4.
    for (u32 accepted : {4u, 5u, 0u}) EXPECT_EQ(kOvStep_Done, SetUnsigned(kMicrophone, accepted));
    EXPECT_EQ((std::vector<i32>{4, 5, 0}), Written(SetSlotOf(kMicrophone)));

    // Recording takes Set only from the value 4.
    PushSibling(kRecording, 1);
    EXPECT_NE(0u, Operations(Cap(kMicrophone)) & kSet);
    TakeEvents();
    // Set was still there while recording with value 0. The reported 4 takes it away, so this one
    // push changes both the value and the rule's outcome and fires event 4 twice. Repeating it
    // changes neither and is silent.
    ASSERT_TRUE(Push(Cap(kMicrophone), 4));
    EXPECT_EQ(0u, Operations(Cap(kMicrophone)) & kSet);
    EXPECT_EQ((Events{{4, kMicrophone}, {4, kMicrophone}}), TakeEvents()) << "its rule's 4, then the push's";
    ASSERT_TRUE(Push(Cap(kMicrophone), 4));
    EXPECT_TRUE(TakeEvents().empty());
    PushSibling(kRecording, 0);
    TakeEvents();
    // With recording over, 4 to 5 is a change of value alone, so one event 6 is expected and no 4.
    ASSERT_TRUE(Push(Cap(kMicrophone), 5));
    EXPECT_EQ((Events{{6, kMicrophone}}), TakeEvents());

    // Sizes 15 to 17 form a closed block that takes Set away. Size 18 just above it gives Set
    // back, which also clears the way for the spot white balance check.
    for (i32 size : {15, 16, 17}) {
        PushSibling(kScreen, size);
        EXPECT_EQ(0u, Operations(Cap(kMicrophone)) & kSet) << size;
    }
    PushSibling(kScreen, 18);
    EXPECT_NE(0u, Operations(Cap(kMicrophone)) & kSet);
    PushSibling(kSpotWB, 1);
    EXPECT_EQ(0u, Operations(Cap(kMicrophone)) & kSet);
}

// --- Recording settings ---

TEST_F(MovieSettings, ImageQualityIsSettableByScreenSizeModelAndTheCamerasPermission) {
    struct Case {
        u32 mask;
        i32 size;
        bool settable;
    };
    // The outcome depends on the size and, for some sizes, on the model mask. Size 22 shows this:
    // it is refused with mask 2 and settable with mask 0. Pairs such as 2 and 3, 14 and 15, or 19
    // and 20 mark the edges between refused and settable sizes.
    const Case cases[] = {
        {1, 18, false}, {0, 18, false}, {2, 22, false}, {0, 22, true}, {1, 23, false}, {1, 24, true},
        {0, 2, false},  {0, 3, true},  {0, 15, false}, {0, 19, false}, {0, 20, true}, {1, 14, true},
    };
    // The camera permits the set in every row, so a missing Set below is due to the screen size or
    // the model.
    Camera(kQuality, 2, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " size " << c.size);
        g_siblingStartValues = {{kScreen, c.size}};
        ASSERT_TRUE(Create({kQuality}, c.mask));
        EXPECT_EQ(0u, Operations(Cap(kQuality)) & kSet) << "not before a read permits it";
        u32 value = 0;
        // The get does more than fetch the 2: it brings in the camera's permission flag. Only then
        // can Set appear, and a 267 is fired just for the rows where it does.
        ASSERT_EQ(kOvStep_Done, GetUnsigned(kQuality, &value));
        EXPECT_EQ(2u, value);
        EXPECT_EQ(c.settable ? kSet : 0u, Operations(Cap(kQuality)) & kSet);
        const Events expected = c.settable ? Events{{267, kQuality}} : Events{};
        EXPECT_EQ(expected, TakeEvents());
    }
    // Recording or spot white balance refuse it whatever the camera says.
    PushSibling(kRecording, 1);
    EXPECT_EQ(0u, Operations(Cap(kQuality)) & kSet);
    EXPECT_EQ((Events{{267, kQuality}}), TakeEvents());

    // The camera's report: a new value alone is 6, a permission taken with it 4.
    PushSibling(kRecording, 0);
    TakeEvents();
    // Three reports in a row separate the cases: 2 to 3 with the permission kept is 6, 3 to 4 with
    // the permission withdrawn is 4, and the permission returning while the value stays at 4 is
    // 267.
    Camera(kQuality, 3, 1);
    ASSERT_TRUE(Push(Cap(kQuality)));
    EXPECT_EQ((Events{{6, kQuality}}), TakeEvents());
    Camera(kQuality, 4, 0);
    ASSERT_TRUE(Push(Cap(kQuality)));
    EXPECT_EQ((Events{{4, kQuality}}), TakeEvents());
    Camera(kQuality, 4, 1);
    ASSERT_TRUE(Push(Cap(kQuality)));
    EXPECT_EQ((Events{{267, kQuality}}), TakeEvents());
}

TEST_F(MovieSettings, WindNoiseReductionsSetFollowsEachReadsPermission) {
    Camera(kWind, 1, 1);
    ASSERT_TRUE(Create({kWind}));
    // Unlike the image quality, this class already has Set after creation, without a get from the
    // host.
    EXPECT_NE(0u, Operations(Cap(kWind)) & kSet);
    Camera(kWind, 1, 0);
    u32 value = 0;
    // An ordinary get can change the operations. The value is still 1, but the flag that came with
    // it is now 0, so Set goes and event 4 is fired.
    ASSERT_EQ(kOvStep_Done, GetUnsigned(kWind, &value));
    EXPECT_EQ(0u, Operations(Cap(kWind)) & kSet);
    EXPECT_EQ((Events{{4, kWind}}), TakeEvents());

    Watch(kWind);
    Camera(kWind, 2, 1);
    ASSERT_TRUE(Push(Cap(kWind)));
    EXPECT_EQ((Events{{4, kWind}}), TakeEvents()) << "value and permission";
    EXPECT_EQ((std::vector<u32>{kWind}), notices_.ids);
    // Only the flag differs from the last report, and here that is event 267, whereas the same
    // loss noticed by a get above was event 4. Hosts see different events for the two paths.
    Camera(kWind, 2, 0);
    ASSERT_TRUE(Push(Cap(kWind)));
    EXPECT_EQ((Events{{267, kWind}}), TakeEvents()) << "permission alone";

    control_->Fail(GetSlotOf(kWind), 41);
    EXPECT_EQ(kOvStep_Failed, GetUnsigned(kWind, &value));
    // The scripted failure 41 is still active, yet the error kind is WrongDataType: the wrong
    // argument type is what gets reported, not the camera's failure.
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kWind), kOvTARNCommand_CapGet, kOvTARNDataType_Unsigned, 0));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kWind)));
}

TEST_F(MovieSettings, FrameCountStartsByModelAndIsNeverSet) {
    // The default frame count comes from the model mask alone: 50 for mask 2 and 40 for mask 1. No
    // camera value has been scripted at this point.
    for (const auto& [mask, frames] : {std::pair<u32, u32>{2, 50}, {1, 40}}) {
        ASSERT_TRUE(Create({kFrames}, mask));
        u32 value = 0;
        ASSERT_EQ(kOvStep_Done, Operate(Cap(kFrames), kOvTARNCommand_CapGetDefault, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
        EXPECT_EQ(frames, value);
    }
    Camera(kFrames, 25);
    u32 value = 0;
    ASSERT_EQ(kOvStep_Done, GetUnsigned(kFrames, &value));
    EXPECT_EQ(25u, value) << "a get reads the camera";
    // 50 is a count used as a default above, so the value is not what is wrong. The class offers
    // no set at all.
    EXPECT_EQ(kOvStep_Failed, SetUnsigned(kFrames, 50));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kFrames)));
}

TEST_F(MovieSettings, MicrophoneLevelAndRecordingZoneFollowTheMicrophoneSetting) {
    g_siblingStartValues = {{kMicrophone, 5}};
    Camera(kZone, 1);
    Camera(kLevel, 15);
    ASSERT_TRUE(Create({kLevel, kZone}));
    const TARNRangeRecord range = RangeOf(Cap(kLevel));
    EXPECT_EQ(1.0, range.minimum);
    EXPECT_EQ(20.0, range.maximum);
    // The range runs from 1 to 20 in steps of 1, so the index is the level minus 1. The camera's
    // 15 is index 14, and setting index 6 writes level 7.
    EXPECT_EQ(20u, range.stepCount);
    EXPECT_EQ(14u, range.stepIndex) << "15";
    EXPECT_NE(0u, Operations(Cap(kLevel)) & kSet);
    ASSERT_EQ(kOvStep_Done, SetUnsigned(kLevel, 6));
    EXPECT_EQ((std::vector<i32>{7}), Written(SetSlotOf(kLevel)));

    struct Case {
        const char* name;
        i32 microphone, recording, spot, size;
        bool level, zone;
    };
    // The two classes share most conditions but treat the microphone setting differently. The
    // level needs the value 5, while the zone is lost only for 4 during recording. Spot white
    // balance and the screen sizes 15 and 17 take Set from both.
    const Case cases[] = {
        {"manual microphone", 5, 0, 0, 3, true, true},
        {"microphone 0", 0, 0, 0, 3, false, true},
        {"microphone 4, not recording", 4, 0, 0, 3, false, true},
        {"microphone 4 while recording", 4, 1, 0, 3, false, false},
        {"manual while recording", 5, 1, 0, 3, true, true},
        {"spot white balance", 5, 0, 1, 3, false, false},
        {"screen size 15", 5, 0, 0, 15, false, false},
        {"screen size 17", 5, 0, 0, 17, false, false},
        {"screen size 18", 5, 0, 0, 18, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row pushes all four siblings, so nothing from an earlier row remains, and rows can
        // be added or moved freely as long as the last one leaves the level settable for the event
        // check below.
        PushSibling(kMicrophone, c.microphone);
        PushSibling(kRecording, c.recording);
        PushSibling(kSpotWB, c.spot);
        PushSibling(kScreen, c.size);
        EXPECT_EQ(c.level ? kSet : 0u, Operations(Cap(kLevel)) & kSet);
        EXPECT_EQ(c.zone ? kSet : 0u, Operations(Cap(kZone)) & kSet);
    }
    TakeEvents();
    PushSibling(kMicrophone, 0);
    // The zone stays settable with microphone 0, so only the level has something to tell.
    // Filtering keeps the check to the level's single event.
    EXPECT_EQ((Events{{4, kLevel}}), EventsOf(TakeEvents(), kLevel));
}

TEST_F(MovieSettings, ReleaseButtonTakesTheCamerasDefaultForAnUnlistedValue) {
    control_->Answer(GetSlotOf(kRelease), [](DeviceValueRecord& r) {
        // The scripted answer gives just a current value and a default. The current 2 is not among
        // the listed 0 and 1, so the class must end on 1.
        r.list.current = 2;
        r.list.defaultValue = 1;
    });
    ASSERT_TRUE(Create({kRelease, kDestination}));
    EXPECT_EQ((std::vector<u32>{0, 1}), ListedValues(Cap(kRelease)));
    EXPECT_EQ(1u, CurrentIndex(Cap(kRelease)));
    // Both classes lose Set to recording and to spot white balance. Each sibling is switched on
    // alone and back off, so neither can hide a missing check of the other.
    for (u32 id : {kRelease, kDestination}) {
        PushSibling(kRecording, 1);
        EXPECT_EQ(0u, Operations(Cap(id)) & kSet);
        PushSibling(kRecording, 0);
        PushSibling(kSpotWB, 1);
        EXPECT_EQ(0u, Operations(Cap(id)) & kSet);
        PushSibling(kSpotWB, 0);
        EXPECT_NE(0u, Operations(Cap(id)) & kSet);
    }
}

// --- Sensitivity, compensation and ISO ---

TEST_F(MovieSettings, MovieSensitivityIsLabelledByIndexAndRebuiltForANewIntervalOrLogOutput) {
    // The camera's numbers are codes and not sensitivities: 2, 6 and 31 are labelled 200, 400 and
    // 100. The handler holds this list by reference, so later changes to it are seen at the next
    // read.
    ScriptedList camera{6, 1, {2, 6, 31}};
    control_->Answer(GetSlotOf(kSensitivity), [&camera](DeviceValueRecord& r) { camera.FillInto(r); });
    ASSERT_TRUE(Create({kSensitivity}));
    EXPECT_EQ((std::vector<std::string>{"200", "400", "100"}), Labels(Cap(kSensitivity)));
    TARNEnumRecord e{};
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kSensitivity), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
    EXPECT_EQ(1u, e.currentIndex);
    EXPECT_EQ(2u, e.defaultIndex) << "100";
    // Index 2 is the entry labelled 100, and what reaches the camera is its code 31.
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kSensitivity), 2));
    EXPECT_EQ((std::vector<i32>{31}), Written(SetSlotOf(kSensitivity)));

    camera = ScriptedList{99, 1, {2, 31}, 31};  // an unlisted value gives way to the camera's default
    // The camera's list has already changed, but pushing the interval the class knows does not
    // make it read again. Only the real change to 1 does, and the current value then becomes the
    // default 31, because 99 is not listed.
    PushSibling(kOvCapId_EVInterval, 0);
    EXPECT_TRUE(TakeEvents().empty()) << "the interval it had";
    PushSibling(kOvCapId_EVInterval, 1);
    EXPECT_EQ((Events{{4, kSensitivity}}), TakeEvents());
    EXPECT_EQ(31, ValueOf(Cap(kSensitivity)));
    // The longer list goes unnoticed until the log output changes. Seeing three entries again
    // proves that this sibling also triggers a rebuild.
    camera.values = {2, 6, 31};
    PushSibling(kOvCapId_MovieLogOutput, 1);
    EXPECT_EQ(3u, Labels(Cap(kSensitivity)).size());

    // Set: the camera's permission, spot white balance, the modes above 3, and recording unless manual.
    struct Case {
        const char* name;
        i32 mode, recording, spot, flag;
        bool settable;
    };
    const Case cases[] = {
        {"free", 2, 0, 0, 1, true},          {"camera refuses", 2, 0, 0, 0, false},
        {"spot white balance", 2, 0, 1, 1, false}, {"mode 4", 4, 0, 0, 1, false},
        {"recording", 2, 1, 0, 1, false},    {"recording in manual", 3, 1, 0, 1, true},
    };
    // Each row first reports the camera's flag and then pushes all three siblings, so the result
    // is checked with the whole row in place and without leftovers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera.settable = c.flag;
        ASSERT_TRUE(Push(Cap(kSensitivity)));
        PushSibling(kOvCapId_ExposureMode, c.mode);
        PushSibling(kRecording, c.recording);
        PushSibling(kSpotWB, c.spot);
        EXPECT_EQ(c.settable ? kSet : 0u, Operations(Cap(kSensitivity)) & kSet);
    }
}

TEST_F(MovieSettings, MovieExposureCompensationStepsByIntervalAndIsSetOnlyInMovieLiveView) {
    Camera(kComp, -9);
    g_siblingStartValues = {{kOvCapId_LiveViewStatus, 1}, {kOvCapId_LiveViewSelector, 1}};
    ASSERT_TRUE(Create({kComp}));
    // The camera counts in sixths of a stop, so -9 is -1.5.
    EXPECT_EQ(-1.5, RealOf(Cap(kComp)));
    // The range covers -3 to +3. Interval 0 gives thirds, 6 x 3 + 1 = 19 steps; interval 1 gives
    // halves, 6 x 2 + 1 = 13.
    EXPECT_EQ(19u, RangeOf(Cap(kComp)).stepCount);
    EXPECT_NE(0u, Operations(Cap(kComp)) & kSet);
    PushSibling(kOvCapId_EVInterval, 1);
    EXPECT_EQ(13u, RangeOf(Cap(kComp)).stepCount);
    EXPECT_EQ((Events{{4, kComp}}), TakeEvents());
    // Interval 2 uses the same 13 steps as interval 1, so the range does not change and no event
    // is due.
    PushSibling(kOvCapId_EVInterval, 2);
    EXPECT_EQ(13u, RangeOf(Cap(kComp)).stepCount);
    EXPECT_TRUE(TakeEvents().empty());

    // Sixths rounded half away from zero: -0.5 at halves, +1/3 at thirds.
    ASSERT_EQ(kOvStep_Done, SetUnsigned(kComp, 5));
    PushSibling(kOvCapId_EVInterval, 0);
    TakeEvents();
    // The same kind of index means another value after the interval change. At halves, index 5 is
    // -3 + 2.5 = -0.5, or -3 sixths. At thirds, index 10 is -3 + 10/3 = 1/3, or 2 sixths.
    ASSERT_EQ(kOvStep_Done, SetUnsigned(kComp, 10));
    EXPECT_EQ((std::vector<i32>{-3, 2}), Written(SetSlotOf(kComp)));

    // Live view must be on and the selector must be 1. Each is switched off alone and restored, so
    // both conditions are shown to count.
    for (u32 sibling : {kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector}) {
        PushSibling(sibling, 0);
        EXPECT_EQ(0u, Operations(Cap(kComp)) & kSet);
        EXPECT_EQ((Events{{4, kComp}}), TakeEvents());
        PushSibling(sibling, 1);
        TakeEvents();
    }
    PushSibling(kOvCapId_ExposureMode, 13);
    EXPECT_EQ(0u, Operations(Cap(kComp)) & kSet);

    Watch(kComp);
    EXPECT_TRUE(PushReal(Cap(kComp), 3));
    EXPECT_EQ(0.5, RealOf(Cap(kComp)));
    // A second report of 3 sixths repeats the 0.5 already held, so the watcher's list stays at one
    // entry.
    EXPECT_TRUE(PushReal(Cap(kComp), 3));
    EXPECT_EQ((std::vector<u32>{kComp}), notices_.ids) << "an unchanged value tells nobody";
}

TEST_F(MovieSettings, MovieExposureCompensationDividesTheCamerasSixths) {
    // 7 sixths are 7/6 stop: step 13 of the thirds from -3 (x 1/6 would give 12.499..., step 12).
    Camera(kComp, 7);
    ASSERT_TRUE(Create({kComp}));
    // The doubles are compared exactly. That works because the expected value is formed by the
    // same division by 6; multiplying by a rounded 1/6 can differ in the last bit and move the
    // step index.
    EXPECT_EQ(7.0 / 6.0, RealOf(Cap(kComp)));
    EXPECT_EQ(13u, RangeOf(Cap(kComp)).stepIndex);
    // A camera report takes the same division.
    EXPECT_TRUE(PushReal(Cap(kComp), -7));
    EXPECT_EQ(-7.0 / 6.0, RealOf(Cap(kComp)));
}

TEST_F(MovieSettings, MovieISOHighLimitRefusesCodesByModelLimitsAndInterval) {
    control_->Answer(GetSlotOf(kHiLimit), [](DeviceValueRecord& r) {
        r.value.current = 20;
        r.value.minimum = 0;
        // A maximum of 29 is what opens the codes above it. The table writes 33 and 37 under it,
        // while the second script, with maximum 24, has 30 refused.
        r.value.maximum = 29;
        r.value.flag = 1;
    });
    struct Case {
        u32 mask;
        i32 interval;
        u32 value;
        u32 kind;  // 0: written
    };
    // The highest code depends on the mask: with mask 1, 37 is written and 38 refused with kind 3;
    // with mask 2, 33 is written and 34 refused. Codes below that may still be refused with kind 1
    // because of the interval. Code 27 shows it, refused at interval 1 and written at interval 2.
    const Case cases[] = {
        {1, 0, 22, 1}, {1, 0, 23, 0}, {1, 0, 38, 3}, {1, 0, 37, 0}, {1, 0, 35, 1}, {1, 1, 36, 1},
        {1, 1, 33, 0}, {1, 1, 27, 1}, {1, 1, 28, 0}, {1, 2, 27, 0}, {2, 0, 34, 3}, {2, 0, 33, 0},
        {2, 0, 31, 1}, {2, 1, 32, 1}, {2, 0, 35, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " interval " << c.interval << " value " << c.value);
        g_siblingStartValues = {{kOvCapId_EVInterval, c.interval}};
        ASSERT_TRUE(Create({kHiLimit}, c.mask));
        // Clearing the log after creation leaves only what this set sends, so a refused code must
        // show 0 writes and an accepted one exactly 1.
        control_->calls.clear();
        EXPECT_EQ(c.kind == 0 ? kOvStep_Done : kOvStep_Failed, SetUnsigned(kHiLimit, c.value));
        if (c.kind != 0) {
            EXPECT_EQ(c.kind, ErrorKind(Cap(kHiLimit)));
        }
        EXPECT_EQ(c.kind == 0 ? 1 : 0, control_->CallsTo(SetSlotOf(kHiLimit)));
    }

    // Below the camera's minimum, and the high codes when its maximum is not 29.
    control_->Answer(GetSlotOf(kHiLimit), [](DeviceValueRecord& r) {
        r.value.current = 20;
        // The limits are now 4 to 24 and count as allowed themselves. The refused 3 and 25 lie
        // just outside, and the accepted 24 is the maximum itself.
        r.value.minimum = 4;
        r.value.maximum = 24;
        r.value.flag = 1;
    });
    g_siblingStartValues = {{kOvCapId_EVInterval, 2}};
    ASSERT_TRUE(Create({kHiLimit}));
    for (u32 refused : {3u, 25u, 29u, 30u}) {
        EXPECT_EQ(kOvStep_Failed, SetUnsigned(kHiLimit, refused)) << refused;
        EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kHiLimit)));
    }
    EXPECT_EQ(kOvStep_Done, SetUnsigned(kHiLimit, 24));
}

TEST_F(MovieSettings, ISOControlAndTheShutterOffsetFollowRecordingModeAndTheAutomaticControl) {
    Camera(kIsoControl, 1);
    g_siblingStartValues = {{kOvCapId_ISOAutoShutterTime, 32}};
    ASSERT_TRUE(Create({kIsoControl, kOffset}));
    // The shutter offset needs two things at once: the ISO control switched on and the automatic
    // shutter time at 32. The latter was a start value, so this push completes the pair.
    PushSibling(kOvCapId_IsoControl, 1);
    EXPECT_NE(0u, Operations(Cap(kOffset)) & kSet);
    EXPECT_NE(0u, Operations(Cap(kIsoControl)) & kSet);
    const TARNRangeRecord range = RangeOf(Cap(kOffset));
    EXPECT_EQ(-2.0, range.minimum);
    EXPECT_EQ(2.0, range.maximum);
    // From -2 to +2 in whole steps makes five positions.
    EXPECT_EQ(5u, range.stepCount);

    TakeEvents();
    PushSibling(kOvCapId_ISOAutoShutterTime, 31);
    EXPECT_EQ(0u, Operations(Cap(kOffset)) & kSet) << "ISO control on, but not the automatic shutter time";
    EXPECT_EQ((Events{{267, kOffset}}), TakeEvents());
    // The automatic shutter time is restored first, so that the loss of Set after the next push is
    // due to recording alone.
    PushSibling(kOvCapId_ISOAutoShutterTime, 32);

    PushSibling(kRecording, 1);
    EXPECT_EQ(0u, Operations(Cap(kOffset)) & kSet);
    EXPECT_EQ(0u, Operations(Cap(kIsoControl)) & kSet);
    // Recording is still on. Manual mode lifts its effect on the ISO control, and mode 4 then
    // takes Set away again.
    PushSibling(kOvCapId_ExposureMode, 3);
    EXPECT_NE(0u, Operations(Cap(kIsoControl)) & kSet) << "recording in manual mode";
    PushSibling(kOvCapId_ExposureMode, 4);
    EXPECT_EQ(0u, Operations(Cap(kIsoControl)) & kSet) << "read-only mode";
}

}  // namespace
}  // namespace ov::proptest
