// Camlet's capture termination, movie, scene and flash-mode settings and storage settings: made by
// Camlet's factory and describing themselves; on the scripted device control when each may be set
// (or started, or shown), the lists that follow the siblings and the camera, and the camera reports;
// on the simulated camera the values read from it and the writes that reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "CamletPropertyFixture.h"
#include "capabilities/capture/TerminateCapture.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "contracts/PtpCodes.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;
using Texts = std::vector<std::string>;
using Values = std::map<u32, i32>;

// A bit of a capability's operations word. Tests mask Operations(cap) with it, so a case sees
// whether the class offers Set and nothing about its other operations.
constexpr u32 kSet = kOvTARNCapOperation_Set;
constexpr u32 kStart = kOvTARNCapOperation_Start;
// A visibility bit, not an operation: it is masked against DescriptionOf(cap).visibility. These
// tests read the bit as hidden when set and as shown when clear.
constexpr u32 kHidden = kOvCapVisibility_ReadOnlyNow;
// The shutter value that, together with exposure mode 3 and no recording, lets termination start.
// The values 30 and 20 used below are ordinary shutter values that do not.
constexpr i32 kBulb = 555;

// Every sibling the family binds, integers and booleans; a bench makes a fake of each that is not
// one of the classes under test.
constexpr u32 kIntegerSiblings[] = {
    kOvCapId_CompressionLevel, kOvCapId_ExposureMode,     kOvCapId_ShutterSpeed,       kOvCapId_ExternalFlashSort,
    kOvCapId_AFMode,           kOvCapId_LiveViewStatus,   kOvCapId_LensType,           kOvCapId_MovieRecMicrophone,
    kOvCapId_MovRecInCardStatus, kOvCapId_MovRecInCardProhibit, kOvCapId_SaveMedia,   kOvCapId_EffectMode,
    kOvCapId_HDRMode,
};
// None of these is a class under test in this suite, so Bench makes a fake for each without the
// check it applies to the integer siblings.
constexpr u32 kBooleanSiblings[] = {kOvCapId_InfoDisplayErrStatus, kOvCapId_EnableBracketing,
                                    kOvCapId_RetractableLensWarningStatus};

// Start values travel through g_siblingStartValues, which outlives a bench. Bench adds to the map
// and overwrites entries but does not empty it, so a test that builds several benches with
// different sets of siblings clears it between them.
class SceneStorage : public CamletScriptedTest {
protected:
    // The classes under test on one bench, the siblings at these values from the start.
    PropertyBench& Bench(std::initializer_list<u32> classes, const Values& start = {}) {
        // Done before the bench exists, so that the classes meet these values when they initialize
        // and no sibling change has to be pushed, which could leave events behind.
        for (const auto& [id, value] : start) g_siblingStartValues[id] = value;
        // 7 stands where the test on the simulated camera passes its device id.
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents();
        // A class under test must not also exist as a fake with the same id. For example, Create
        // with MovRecInCardStatus and MovRecInCardProhibit leaves fakes for 11 of the 13 integer
        // siblings, and the status class then works with the real prohibition class.
        auto underTest = [&](u32 id) { return std::find(classes.begin(), classes.end(), id) != classes.end(); };
        for (u32 id : kIntegerSiblings)
            if (!underTest(id)) bench_->WithSiblings({id});
        for (u32 id : kBooleanSiblings) bench_->WithBooleanSibling(id);
        for (u32 id : classes) WithCamletClass(*bench_, id);
        return *bench_;
    }
    // Returns void because ASSERT_TRUE can only be used in such a function. A failed assertion
    // leaves this helper, not the test that called it; the printed error code tells why creation
    // failed.
    void Create(std::initializer_list<u32> classes, const Values& start = {}) {
        ASSERT_TRUE(Bench(classes, start).Create()) << bench_->Object().error.GetCode();
    }
    // Works on the fakes only. A sibling that is itself under test has no fake here and is changed
    // with Push(Cap(id), value) instead.
    void PushSibling(u32 id, i32 value) { bench_->Sibling(id).Push(value); }
    // The camera's answer to a class's get.
    void CameraHolds(u32 capabilityId, i32 current, i32 defaultValue = 0, u8 settable = 1) {
        // The values are captured by copy because the answer is used long after this call has
        // returned. It replaces what later gets receive and tells the class nothing: a test must
        // still cause a read, by a push, a notice or a request for the list, before the new value
        // shows. The flag is the camera's own word on whether the value may be set, which wind
        // noise reduction follows.
        control_->Answer(CamletGetSlotOf(capabilityId), [=](::ov::DeviceValueRecord& r) {
            r.value.current = current;
            r.value.defaultValue = defaultValue;
            r.value.flag = settable;
        });
    }
};

// Puts all 24 classes on one bench, so they bind to each other where they can and to fakes
// elsewhere, and compares each one's description with a table. The expected operations depend on
// the start values chosen below.
TEST_F(SceneStorage, FactoryBuildsEachClassAndItDescribesItself) {
    CameraHolds(kOvCapId_MovieWindNoiseReduction, 0, 0, 1);
    // Chosen so that conditional operations appear in the table: mode 3 with kBulb allows
    // termination, microphone 5 allows its value to be set, and lens bit 0x100000 allows automatic
    // distortion control. Mode 3 is not 17, so the effect mode row lacks Set.
    const Values start = {{kOvCapId_ExposureMode, 3},        {kOvCapId_ShutterSpeed, kBulb},
                          {kOvCapId_MovieRecMicrophone, 5},   {kOvCapId_LensType, 0x100000}};
    constexpr u32 kAll[] = {
        kOvCapId_CompressionLevel,   kOvCapId_ClockDateTime,       kOvCapId_BracketingVary,  kOvCapId_AFcPriority,
        kOvCapId_InternalFlxMode,    kOvCapId_AFAreaPoint,         kOvCapId_VignetteControl, kOvCapId_AutoDistortion,
        kOvCapId_RemainCountInMedia, kOvCapId_MovRecInCardStatus,   kOvCapId_MovRecInCardProhibit,
        kOvCapId_SaveMedia,          kOvCapId_MovieManualSetting,  kOvCapId_AFModeAtLiveView, kOvCapId_VideoMode,
        kOvCapId_TerminateCapture,   kOvCapId_EffectMode,          kOvCapId_HDRMode,         kOvCapId_BlinkingStatus,
        kOvCapId_AutoSceneModeStatus, kOvCapId_MovieImageQuality,  kOvCapId_MovieRecMicrophoneValue,
        kOvCapId_MovieWindNoiseReduction, kOvCapId_RawJpegTransferStatus,
    };
    // Bench takes an initializer_list, which an array cannot become, so its steps are repeated
    // here. The seven integer siblings faked below are those that kAll does not hold; the other
    // six of kIntegerSiblings are real classes on this bench.
    for (const auto& [id, value] : start) g_siblingStartValues[id] = value;
    bench_ = std::make_unique<PropertyBench>(control_, 7);
    bench_->WithEvents().WithSiblings({kOvCapId_ExposureMode, kOvCapId_ShutterSpeed, kOvCapId_ExternalFlashSort,
                                       kOvCapId_AFMode, kOvCapId_LiveViewStatus, kOvCapId_LensType,
                                       kOvCapId_MovieRecMicrophone});
    for (u32 id : kBooleanSiblings) bench_->WithBooleanSibling(id);
    for (u32 id : kAll) WithCamletClass(*bench_, id);
    ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();

    constexpr u32 kU = kOvTARNCapType_Unsigned, kE = kOvTARNCapType_Enum;
    // The columns are id, type, visibility, operations and name. 22 and 0x16 are the same
    // operations word, and a row that differs by a condition spells it out, as 22 & ~kSet does.
    const CapInfoRow rows[] = {
        {kOvCapId_CompressionLevel, kE, 4, 14, "Compression Level"},
        {kOvCapId_ClockDateTime, kOvTARNCapType_DateTime, 5, 6, "Date and Time"},
        {kOvCapId_BracketingVary, kE, 4, 14, "Bracketing Vary"},
        {kOvCapId_AFcPriority, kE, 4, 14, "Continuous AF Area Priority"},
        {kOvCapId_InternalFlxMode, kE, 4, 14, "Internal Flx Mode"},
        {kOvCapId_AFAreaPoint, kU, 4, 22, "AF Area Point"},
        {kOvCapId_VignetteControl, kU, 4, 22, "Vignette Control"},
        {kOvCapId_AutoDistortion, kU, 4, 0x16, "Auto Distortion"},
        {kOvCapId_RemainCountInMedia, kU, 4, 0x12, "Remain Count In Media"},
        {kOvCapId_MovRecInCardStatus, kU, 4, 0x12, "Movie Record In Card Status"},  // Set only in live view
        {kOvCapId_MovRecInCardProhibit, kU, 4 | kHidden, 2, "Movie Record In Card Prohibit"},
        {kOvCapId_SaveMedia, kU, 4, 0x16, "Save Media"},
        {kOvCapId_MovieManualSetting, kU, 4, 22, "Movie Manual Setting"},
        {kOvCapId_AFModeAtLiveView, kE, 4, 14, "AF Mode At Live View"},
        {kOvCapId_VideoMode, kU, 4, 22, "Video Mode"},
        {kOvCapId_TerminateCapture, kOvTARNCapType_Generic, 1, 1, "Terminate Capture"},
        {kOvCapId_EffectMode, kU, 4, 22 & ~kSet, "Effect Mode"},  // only in exposure mode 17
        {kOvCapId_HDRMode, kU, 4, 22, "HDR Mode"},
        {kOvCapId_BlinkingStatus, kU, 5, 2, "Blinking Status"},
        {kOvCapId_AutoSceneModeStatus, kE, 4, 10, "Auto Scene Mode Status"},
        {kOvCapId_MovieImageQuality, kU, 4, 22, "Movie Image Quality"},
        {kOvCapId_MovieRecMicrophoneValue, kOvTARNCapType_Range, 4, 6, "Movie Rec Microphone Value"},
        {kOvCapId_MovieWindNoiseReduction, kU, 4, 22, "Movie Wind Noise Reduction"},
        {kOvCapId_RawJpegTransferStatus, kOvTARNCapType_Boolean, 4 | kHidden, 22, "Raw+Jpeg Transfer Status"},
    };
    // Catches a class that was added to one list and forgotten in the other. It compares lengths
    // only, so the ids themselves still have to be kept in step by hand.
    ASSERT_EQ(std::size(rows), std::size(kAll));
    for (const CapInfoRow& row : rows) {
        IOvUnknown* cap = Cap(row.id);
        // A class that the bench does not hold ends the test here, before ExpectCapInfo would use
        // the null pointer. The id is printed in hex.
        ASSERT_NE(cap, nullptr) << std::hex << row.id;
        ExpectCapInfo(cap, row);
    }
}

// One case meets all three conditions and each other case breaks exactly one of them, so a
// condition that is dropped from the class makes exactly one case fail.
TEST_F(SceneStorage, TerminationStartsOnlyInManualBulbWithoutRecording) {
    struct Case {
        i32 mode;
        i32 shutter;
        i32 recording;
        bool startable;
    };
    // No clearing of the start values is needed between these cases: each one sets the same three
    // siblings and so overwrites all that the case before it left.
    for (const Case& c : {Case{3, kBulb, 0, true}, Case{2, kBulb, 0, false}, Case{3, kBulb, 1, false},
                          Case{3, 30, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.shutter << " " << c.recording);
        Create({kOvCapId_TerminateCapture}, {{kOvCapId_ExposureMode, c.mode},
                                             {kOvCapId_ShutterSpeed, c.shutter},
                                             {kOvCapId_MovRecInCardStatus, c.recording}});
        EXPECT_EQ(c.startable, (Operations(Cap(kOvCapId_TerminateCapture)) & kStart) != 0);
        // Conditions take away the Start bit alone. The command stays visible in all four cases,
        // unlike settings that hide themselves when they are blocked.
        EXPECT_EQ(0u, DescriptionOf(Cap(kOvCapId_TerminateCapture)).visibility & kHidden);
        EXPECT_TRUE(bench_->TakeEvents().empty()) << "Initialize tells no one";
    }
}

// Follows the start command from the host's record to the camera call, then through three kinds of
// answer, and last through a shutter change that must stop the command before it reaches the
// camera.
TEST_F(SceneStorage, TerminationSendsTheHostsParametersAndFollowsTheShutter) {
    Create({kOvCapId_TerminateCapture}, {{kOvCapId_ExposureMode, 3}, {kOvCapId_ShutterSpeed, kBulb}});
    IOvUnknown* cap = Cap(kOvCapId_TerminateCapture);
    // Two different numbers, so that swapped parameters would show: 7 must arrive as param1 and 9
    // as param2.
    TerminateCaptureRecord parameters{7, 9};
    ASSERT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapStart, kOvTARNDataType_GenericPtr, Ptr(&parameters)));
    ASSERT_EQ(1, control_->CallsTo(CameraCommand::TerminateCapture));
    EXPECT_EQ(7, control_->calls.back().record.param1);
    EXPECT_EQ(9, control_->calls.back().record.param2);

    // The camera's "unchanged" answer still completes the command.
    control_->Fail(CameraCommand::TerminateCapture, 112);
    EXPECT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapStart, kOvTARNDataType_GenericPtr, Ptr(&parameters)));
    // The counterpart of the answer 112 above: a real error from the camera does fail the command.
    control_->Fail(CameraCommand::TerminateCapture, kOvErrorKind_BadValue);
    EXPECT_EQ(kOvStep_Failed, Operate(cap, kOvTARNCommand_CapStart, kOvTARNDataType_GenericPtr, Ptr(&parameters)));
    // Without this the refusal tested further down could come from the scripted failure rather
    // than from the class's own check of the shutter. The events are then dropped so that the next
    // check sees the shutter's effect alone.
    control_->Succeed(CameraCommand::TerminateCapture);
    bench_->TakeEvents();

    // The event marks a change of the Start bit, not of the shutter. Going from kBulb to 30 turns
    // startable from true to false and gives one event; going from 30 to 20 leaves it false and
    // gives none.
    PushSibling(kOvCapId_ShutterSpeed, 30);
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_AvailabilityChanged, kOvCapId_TerminateCapture}}));
    PushSibling(kOvCapId_ShutterSpeed, 20);
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "still not startable: no event";
    EXPECT_EQ(kOvStep_Failed, Operate(cap, kOvTARNCommand_CapStart, kOvTARNDataType_GenericPtr, Ptr(&parameters)));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(cap));
    // The three calls are the plain success, the answer 112 and the bad value, since failed calls
    // count too. The refused start adds none, which shows that it never got to the camera.
    EXPECT_EQ(3, control_->CallsTo(CameraCommand::TerminateCapture));
}

// When each plain setting may be set, by its siblings' values.
TEST_F(SceneStorage, SetFollowsEachSettingsConditions) {
    // A single bit of the lens type decides. With 0x80 added, 0x100080 still allows automatic
    // distortion control, while 0x80 alone does not, so the class must mask the value and not
    // compare it whole.
    constexpr i32 kOwnCorrection = 0x100000;
    struct Case {
        u32 id;
        Values siblings;
        bool settable;
    };
    // Siblings that a case does not name stay at the value a fake starts with. Several recording
    // cases are paired with a case that is settable, so that recording is what makes the
    // difference: effect mode with exposure mode 17 can be set, and with 17 plus a recording it
    // cannot.
    const Case cases[] = {
        {kOvCapId_EffectMode, {{kOvCapId_ExposureMode, 17}}, true},
        {kOvCapId_EffectMode, {{kOvCapId_ExposureMode, 16}}, false},
        {kOvCapId_EffectMode, {{kOvCapId_ExposureMode, 17}, {kOvCapId_MovRecInCardStatus, 1}}, false},
        {kOvCapId_HDRMode, {{kOvCapId_ExposureMode, 3}, {kOvCapId_CompressionLevel, 2}}, true},
        {kOvCapId_HDRMode, {{kOvCapId_ExposureMode, 4}}, false},
        {kOvCapId_HDRMode, {{kOvCapId_CompressionLevel, 4}}, false},
        {kOvCapId_HDRMode, {{kOvCapId_EnableBracketing, 1}}, false},
        {kOvCapId_HDRMode, {{kOvCapId_InfoDisplayErrStatus, 1}}, false},
        {kOvCapId_HDRMode, {{kOvCapId_MovRecInCardStatus, 1}}, false},
        {kOvCapId_MovieRecMicrophoneValue, {{kOvCapId_MovieRecMicrophone, 5}}, true},
        {kOvCapId_MovieRecMicrophoneValue, {{kOvCapId_MovieRecMicrophone, 4}}, false},
        {kOvCapId_MovieRecMicrophoneValue, {{kOvCapId_MovieRecMicrophone, 5}, {kOvCapId_MovRecInCardStatus, 1}}, false},
        {kOvCapId_AutoDistortion, {{kOvCapId_LensType, kOwnCorrection | 0x80}}, true},
        {kOvCapId_AutoDistortion, {{kOvCapId_LensType, 0x80}}, false},
        {kOvCapId_AutoDistortion, {{kOvCapId_LensType, kOwnCorrection}, {kOvCapId_MovRecInCardStatus, 1}}, false},
        {kOvCapId_BracketingVary, {{kOvCapId_ExposureMode, 2}}, true},
        {kOvCapId_BracketingVary, {{kOvCapId_ExposureMode, 5}}, false},
        {kOvCapId_BracketingVary, {{kOvCapId_InfoDisplayErrStatus, 1}}, false},
        {kOvCapId_BracketingVary, {{kOvCapId_HDRMode, 1}}, false},
        {kOvCapId_BracketingVary, {{kOvCapId_MovRecInCardStatus, 1}}, false},
        {kOvCapId_AFcPriority, {{kOvCapId_LiveViewStatus, 0}}, true},
        {kOvCapId_AFcPriority, {{kOvCapId_LiveViewStatus, 1}}, false},
        {kOvCapId_AFAreaPoint, {{kOvCapId_LiveViewStatus, 1}}, false},
        {kOvCapId_InternalFlxMode, {{kOvCapId_ExposureMode, 1}}, true},
        {kOvCapId_InternalFlxMode, {{kOvCapId_ExposureMode, 5}}, false},
        {kOvCapId_InternalFlxMode, {{kOvCapId_ExposureMode, 1}, {kOvCapId_MovRecInCardStatus, 1}}, false},
        // A movie recorded to the card holds the rest.
        {kOvCapId_ClockDateTime, {{kOvCapId_MovRecInCardStatus, 1}}, false},
        {kOvCapId_SaveMedia, {{kOvCapId_MovRecInCardStatus, 1}}, false},
        {kOvCapId_VignetteControl, {{kOvCapId_MovRecInCardStatus, 1}}, false},
        {kOvCapId_VideoMode, {{kOvCapId_MovRecInCardStatus, 1}}, false},
        {kOvCapId_MovieImageQuality, {{kOvCapId_MovRecInCardStatus, 1}}, false},
        {kOvCapId_MovieManualSetting, {{kOvCapId_MovRecInCardStatus, 1}}, false},
        {kOvCapId_MovieManualSetting, {{kOvCapId_MovRecInCardStatus, 0}}, true},
    };
    // The loop variable must stay a reference. &c - cases gives the index for the trace only while
    // c is the array's own element, not a copy.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " case " << std::dec << (&c - cases));
        Create({c.id}, c.siblings);
        EXPECT_EQ(c.settable, (Operations(Cap(c.id)) & kSet) != 0);
        EXPECT_TRUE(bench_->TakeEvents().empty()) << "Initialize tells no one";
        // The bench goes first, then the map. Without the clear, values would leak into the next
        // case: the HDR case with exposure mode 4 is followed by one that names only compression
        // level 4, which would then fail to be settable because of the leftover mode and prove
        // nothing about compression.
        bench_.reset();
        g_siblingStartValues.clear();
    }
}

// Pushes one sibling twice with the same value. The first push must change the operations and give
// one event, and the second changes nothing and must be silent.
TEST_F(SceneStorage, ASiblingThatChangesSetFiresTheClassesEventOnceAndOnlyWhenTold) {
    struct Case {
        u32 id;
        u32 sibling;
        i32 value;
        u32 event;
    };
    // Effect mode goes from not settable to settable, and the other three go the opposite way. The
    // event belongs to the class: continuous AF priority announces the change as a changed
    // description, the rest as changed availability.
    for (const Case& c : {Case{kOvCapId_EffectMode, kOvCapId_ExposureMode, 17, kOvCapEvent_AvailabilityChanged},
                          Case{kOvCapId_AFcPriority, kOvCapId_LiveViewStatus, 1, kOvCapEvent_DescriptionChanged},
                          Case{kOvCapId_ClockDateTime, kOvCapId_MovRecInCardStatus, 1, kOvCapEvent_AvailabilityChanged},
                          Case{kOvCapId_SaveMedia, kOvCapId_MovRecInCardStatus, 1, kOvCapEvent_AvailabilityChanged}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        Create({c.id});
        // Only a difference is checked, so that one loop serves both directions of change.
        const u32 before = Operations(Cap(c.id));
        PushSibling(c.sibling, c.value);
        EXPECT_NE(before, Operations(Cap(c.id)));
        EXPECT_EQ(bench_->TakeEvents(), (Events{{c.event, c.id}}));
        PushSibling(c.sibling, c.value);
        EXPECT_TRUE(bench_->TakeEvents().empty());
        bench_.reset();
        g_siblingStartValues.clear();
    }
}

// Visibility here comes from two siblings: save media 2 together with compression level 5, 6 or 7.
// Level 4 keeps the setting hidden even with save media 2.
TEST_F(SceneStorage, RawJpegTransferStatusIsShownOnlyForRawAndJpegToBothMedia) {
    Create({kOvCapId_RawJpegTransferStatus}, {{kOvCapId_SaveMedia, 2}, {kOvCapId_CompressionLevel, 4}});
    IOvUnknown* cap = Cap(kOvCapId_RawJpegTransferStatus);
    EXPECT_NE(0u, DescriptionOf(cap).visibility & kHidden);
    for (i32 quality : {5, 6, 7}) {
        PushSibling(kOvCapId_CompressionLevel, quality);
        EXPECT_EQ(0u, DescriptionOf(cap).visibility & kHidden) << quality;
    }
    // Three pushes but one event: level 5 makes the setting visible, while 6 and 7 leave it so.
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kOvCapId_RawJpegTransferStatus}}));
    // The compression level is still 7 at this point, so the save media value alone hides the
    // setting again.
    PushSibling(kOvCapId_SaveMedia, 1);
    EXPECT_NE(0u, DescriptionOf(cap).visibility & kHidden);
    EXPECT_EQ(0, control_->CallsTo(testsupport::DeviceOp::CallWrapper)) << "nothing is read from the camera";
}

// The Command entry depends on the external flash sort and, for sort 4, on a word read from the
// camera. The test varies the word first, then the sort, then lets the read fail.
TEST_F(SceneStorage, BuiltInFlashOffersCommandOnlyWhenTheFlashAllows) {
    control_->Answer(WrapperPosition::GetPropertyD12D, [](::ov::DeviceValueRecord& r) { r.value.current = 0; });
    Create({kOvCapId_InternalFlxMode}, {{kOvCapId_ExposureMode, 1}, {kOvCapId_ExternalFlashSort, 4}});
    IOvUnknown* cap = Cap(kOvCapId_InternalFlxMode);
    EXPECT_EQ(Labels(cap), (Texts{"TTL", "Manual"}));

    // The flash's word turns on and the sort is reported again.
    control_->Answer(WrapperPosition::GetPropertyD12D, [](::ov::DeviceValueRecord& r) { r.value.current = 1; });
    // The sort is still 4. The notice alone makes the class read the word again and rebuild its
    // list, here from two entries to three.
    EXPECT_TRUE(Notice(cap, kOvCapId_ExternalFlashSort));
    EXPECT_EQ(Labels(cap), (Texts{"TTL", "Manual", "Command"}));
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kOvCapId_InternalFlxMode}}));

    struct Case {
        i32 sort;
        std::size_t entries;
    };
    // The word stays at 1 for the whole loop, so the sort alone makes the difference. The last
    // case leaves three entries, which the failed read below relies on.
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{3, 2}, Case{2, 3}, Case{5, 3}}) {
        PushSibling(kOvCapId_ExternalFlashSort, c.sort);
        EXPECT_EQ(c.entries, Labels(cap).size()) << c.sort;
    }

    // A failed read of the flash's word keeps the list and fails the notice with the camera's error.
    control_->Fail(WrapperPosition::GetPropertyD12D, kOvErrorKind_BadValue);
    PushSibling(kOvCapId_ExternalFlashSort, 4);
    // Sort 5 left three entries, and they must survive the failure: the list is neither emptied
    // nor cut back to TTL and Manual.
    EXPECT_EQ(3u, Labels(cap).size());
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(cap));
}

TEST_F(SceneStorage, BuiltInFlashModeFollowsTheExposureModeAndTheCamerasReports) {
    Create({kOvCapId_InternalFlxMode}, {{kOvCapId_ExposureMode, 1}});
    IOvUnknown* cap = Cap(kOvCapId_InternalFlxMode);
    PushSibling(kOvCapId_ExposureMode, 5);
    EXPECT_EQ(0u, Operations(cap) & kSet);
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_AvailabilityChanged, kOvCapId_InternalFlxMode}}));
    PushSibling(kOvCapId_ExposureMode, 1);
    EXPECT_NE(0u, Operations(cap) & kSet);
    bench_->TakeEvents();

    // The camera reports a new mode: read again, observers told, event 6.
    CameraHolds(kOvCapId_InternalFlxMode, 1);
    // The new answer is scripted before the push, because the push is what makes the class read.
    // In the other order it would read the old value and the check for 1 would fail.
    EXPECT_TRUE(Push(cap, 1));
    EXPECT_EQ(1, ValueOf(cap));
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_ValueChanged, kOvCapId_InternalFlxMode}}));
    // A mode the list does not hold is never written.
    CameraHolds(kOvCapId_InternalFlxMode, 2);
    EXPECT_TRUE(Push(cap, 2));
    // -1 stands for no current entry. The refusal to write below follows from it, since there is
    // no listed value that could be sent.
    EXPECT_EQ(-1, ValueOf(cap));
    // The count is taken just before the attempt and compared afterwards, so the check does not
    // depend on whether earlier steps wrote anything.
    const int writes = control_->CallsTo(CamletSetSlotOf(kOvCapId_InternalFlxMode));
    EXPECT_FALSE(QueryRef<IOvDeviceValue>(cap, kOvIID_DeviceValue)->WriteToDevice());
    EXPECT_EQ(writes, control_->CallsTo(CamletSetSlotOf(kOvCapId_InternalFlxMode)));
}

// Two things are checked for each combination of siblings: which modes the list holds, and whether
// the setting is locked, meaning hidden and without Set at once.
TEST_F(SceneStorage, AFModeInLiveViewListsByAFModeEffectsAndLens) {
    struct Case {
        Values siblings;
        i32 camera;
        std::vector<u32> list;
        bool locked;  // hidden and not settable
    };
    // The effect counts in exposure mode 17 only: effect 7 cuts the list to 0 and 4 there, but in
    // mode 3 the same effect leaves 0, 2 and 4. AF mode 3 and the lens warning each leave the
    // single entry 3 and lock the setting, while a recording locks it and keeps the full list.
    const Case cases[] = {
        {{{kOvCapId_AFMode, 3}}, 3, {3}, true},
        {{{kOvCapId_ExposureMode, 17}, {kOvCapId_EffectMode, 7}}, 0, {0, 4}, false},
        {{{kOvCapId_ExposureMode, 17}, {kOvCapId_EffectMode, 1}}, 2, {0, 2, 4}, false},
        {{{kOvCapId_ExposureMode, 3}, {kOvCapId_EffectMode, 7}}, 2, {0, 2, 4}, false},
        {{{kOvCapId_RetractableLensWarningStatus, 1}}, 0, {3}, true},
        {{{kOvCapId_MovRecInCardStatus, 1}}, 0, {0, 2, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // Scripted before Create, so that the class finds this value on its first read.
        CameraHolds(kOvCapId_AFModeAtLiveView, c.camera);
        Create({kOvCapId_AFModeAtLiveView}, c.siblings);
        IOvUnknown* cap = Cap(kOvCapId_AFModeAtLiveView);
        EXPECT_EQ(c.list, ListedValues(cap));
        EXPECT_EQ(c.locked, (DescriptionOf(cap).visibility & kHidden) != 0);
        EXPECT_EQ(c.locked, (Operations(cap) & kSet) == 0);
        bench_.reset();
        g_siblingStartValues.clear();
    }
}

// Effect 11 limits the list as effect 7 does, so mode 2 drops out and the description has changed.
// The recording then touches only what may be done with the setting, hence the different event.
// Each TakeEvents empties the record, so the second check sees the second push alone.
TEST_F(SceneStorage, AFModeInLiveViewRebuildsWhenTheEffectLimitsIt) {
    CameraHolds(kOvCapId_AFModeAtLiveView, 0);
    Create({kOvCapId_AFModeAtLiveView}, {{kOvCapId_ExposureMode, 17}, {kOvCapId_EffectMode, 1}});
    IOvUnknown* cap = Cap(kOvCapId_AFModeAtLiveView);
    PushSibling(kOvCapId_EffectMode, 11);
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kOvCapId_AFModeAtLiveView}}));
    EXPECT_EQ((std::vector<u32>{0, 4}), ListedValues(cap));
    PushSibling(kOvCapId_MovRecInCardStatus, 1);
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_AvailabilityChanged, kOvCapId_AFModeAtLiveView}}));
}

// The camera holds 9, which is not among the six entries, so the class falls back on the default 2
// that came with the same answer.
TEST_F(SceneStorage, AutomaticSceneStatusTakesTheCamerasDefaultForAnUnlistedValue) {
    CameraHolds(kOvCapId_AutoSceneModeStatus, 9, 2);
    Create({kOvCapId_AutoSceneModeStatus});
    IOvUnknown* cap = Cap(kOvCapId_AutoSceneModeStatus);
    EXPECT_EQ(2, ValueOf(cap));
    // The blank at the end of the last label is part of the expected text; trimming it here makes
    // the comparison fail.
    EXPECT_EQ(Labels(cap), (Texts{"Unjudgment", "Auto", "Portrait", "Landscape", "Closeup", "NightPortrait "}));
    CameraHolds(kOvCapId_AutoSceneModeStatus, 4, 2);
    // Called for its effect, not its result: asking for the list makes the class read the camera
    // again. Without this line the value would still be the earlier 2.
    Labels(cap);
    EXPECT_EQ(4, ValueOf(cap));
}

// The opposite rule to the automatic scene status. Here the default is listed too, yet the class
// must not take it and shows that nothing is current.
TEST_F(SceneStorage, AnUnlistedCameraValueIsNoEntryWhereTheDefaultWouldBeAValueTheCameraDoesNotHold) {
    struct Case {
        u32 id;
        i32 unlisted;
        i32 listedDefault;
    };
    const Case cases[] = {{kOvCapId_AFcPriority, 5, 1}, {kOvCapId_BracketingVary, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        CameraHolds(c.id, c.unlisted, c.listedDefault);
        Create({c.id});
        IOvUnknown* cap = Cap(c.id);
        const std::size_t listed = Labels(cap).size();
        // An index equal to the number of entries, one past the last, is how the enumeration says
        // that none is current.
        EXPECT_EQ(listed, CurrentIndex(cap)) << "no current entry";
        EXPECT_EQ(-1, ValueOf(cap)) << "what a sibling reads: no value rather than the camera's default";
        CameraHolds(c.id, c.listedDefault, c.listedDefault);
        // Also triggers the new read that the next line depends on. The count is unchanged because
        // only the value is new, not the list.
        EXPECT_EQ(Labels(cap).size(), listed);
        EXPECT_EQ(c.listedDefault, ValueOf(cap)) << "a listed value is read again";
    }
}

TEST_F(SceneStorage, BlinkingStatusReadsAgainOnlyWhenTheCameraAsks) {
    CameraHolds(kOvCapId_BlinkingStatus, 1);
    Create({kOvCapId_BlinkingStatus});
    IOvUnknown* cap = Cap(kOvCapId_BlinkingStatus);
    // Create has already read the value, so the reads are counted from here on.
    const int reads = control_->CallsTo(CamletGetSlotOf(kOvCapId_BlinkingStatus));
    CameraHolds(kOvCapId_BlinkingStatus, 2);
    EXPECT_TRUE(Push(cap, 1));
    EXPECT_EQ(reads, control_->CallsTo(CamletGetSlotOf(kOvCapId_BlinkingStatus)));
    // The camera holds 2 by now, but a push with 1 does not cause a read, so the class still gives
    // its earlier value. The push with 0x11111111 is the one that makes it read.
    EXPECT_EQ(1, ValueOf(cap));
    EXPECT_TRUE(Push(cap, 0x11111111));
    EXPECT_EQ(reads + 1, control_->CallsTo(CamletGetSlotOf(kOvCapId_BlinkingStatus)));
    EXPECT_EQ(2, ValueOf(cap));
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kOvCapId_BlinkingStatus}}));
}

// The camera's flag decides on Set, not the siblings. Creating the class with flag 0 already gives
// an event, since its first read takes Set away; the settings tested above stay silent while they
// initialize.
TEST_F(SceneStorage, WindNoiseReductionIsSettableAsTheCameraSays) {
    CameraHolds(kOvCapId_MovieWindNoiseReduction, 0, 0, 0);
    Create({kOvCapId_MovieWindNoiseReduction});
    IOvUnknown* cap = Cap(kOvCapId_MovieWindNoiseReduction);
    EXPECT_EQ(0u, Operations(cap) & kSet);
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_AvailabilityChanged, kOvCapId_MovieWindNoiseReduction}}))
        << "each read tells a change of Set";
    CameraHolds(kOvCapId_MovieWindNoiseReduction, 1, 0, 1);
    EXPECT_TRUE(Push(cap, 1));
    EXPECT_NE(0u, Operations(cap) & kSet);
    EXPECT_EQ(1, ValueOf(cap));
    // The order is part of the check, because vectors are compared element by element: the
    // regained Set is told before the new value.
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_AvailabilityChanged, kOvCapId_MovieWindNoiseReduction},
                                            {kOvCapEvent_ValueChanged, kOvCapId_MovieWindNoiseReduction}}));
}

// Takes the reasons for the short list one at a time: first HDR, then the effect in exposure mode
// 17. Between them it shows that a RAW value from the camera overrides the short list.
TEST_F(SceneStorage, CompressionListShrinksToJpegWhereNoRawCanBeTaken) {
    const Texts kJpeg = {"JPEG Basic", "JPEG Normal", "JPEG Fine"};
    CameraHolds(kOvCapId_CompressionLevel, 2, 2);
    Create({kOvCapId_CompressionLevel});
    IOvUnknown* cap = Cap(kOvCapId_CompressionLevel);
    EXPECT_EQ(7u, Labels(cap).size());

    PushSibling(kOvCapId_HDRMode, 1);
    EXPECT_EQ(Labels(cap), kJpeg);
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kOvCapId_CompressionLevel}}));
    // A camera that still reports a RAW quality brings the full list back.
    CameraHolds(kOvCapId_CompressionLevel, 5, 2);
    EXPECT_TRUE(Push(cap));
    EXPECT_EQ(7u, Labels(cap).size());
    EXPECT_EQ(5, ValueOf(cap));
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kOvCapId_CompressionLevel}}));

    // Undoes both earlier influences before the effects are tried: the camera goes back to a JPEG
    // value, which does not force the full list, and HDR is switched off, which would keep the
    // list short.
    CameraHolds(kOvCapId_CompressionLevel, 1, 2);
    PushSibling(kOvCapId_HDRMode, 0);
    struct Case {
        i32 effect;
        std::size_t entries;
    };
    PushSibling(kOvCapId_ExposureMode, 17);
    // The effects are ordered so that the expected size alternates, 3, 7, 3, 7, 3. From the second
    // case on every push must change the list, so a class that misses a rebuild fails at once.
    for (const Case& c : {Case{9, 3}, Case{1, 7}, Case{0, 3}, Case{4, 7}, Case{11, 3}}) {
        PushSibling(kOvCapId_EffectMode, c.effect);
        EXPECT_EQ(c.entries, Labels(cap).size()) << c.effect;
    }
}

TEST_F(SceneStorage, CompressionIsHiddenWhileRecordingOrTheDisplayReportsAnError) {
    CameraHolds(kOvCapId_CompressionLevel, 2, 2);
    Create({kOvCapId_CompressionLevel});
    IOvUnknown* cap = Cap(kOvCapId_CompressionLevel);
    // Each blocker is set back to 0 before the next, so the two are tested one by one. Losing
    // visibility and Set together gives a single event, not one for each.
    for (u32 blocker : {kOvCapId_MovRecInCardStatus, kOvCapId_InfoDisplayErrStatus}) {
        PushSibling(blocker, 1);
        EXPECT_NE(0u, DescriptionOf(cap).visibility & kHidden);
        EXPECT_EQ(0u, Operations(cap) & kSet);
        EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_AvailabilityChanged, kOvCapId_CompressionLevel}}));
        PushSibling(blocker, 0);
        EXPECT_NE(0u, Operations(cap) & kSet);
        bench_->TakeEvents();
    }
    // Neither the camera's value nor its default listed: no entry, and nothing written.
    CameraHolds(kOvCapId_CompressionLevel, 3, 9);
    EXPECT_TRUE(Push(cap));
    EXPECT_EQ(-1, ValueOf(cap));
    EXPECT_FALSE(QueryRef<IOvDeviceValue>(cap, kOvIID_DeviceValue)->WriteToDevice());
    EXPECT_EQ(0, control_->CallsTo(CamletSetSlotOf(kOvCapId_CompressionLevel)));
}

// The status is computed, not read: it is 1 when live view is 1 and bit 0x400 of the prohibition
// word is set. Set depends on live view alone.
TEST_F(SceneStorage, RecordingToTheCardIsDerivedFromLiveViewAndTheProhibitionWord) {
    struct Case {
        i32 liveView;
        i32 prohibit;
        i32 value;
        bool settable;
    };
    // 0x3FF has all ten bits below 0x400 set and still gives 0, so none of those counts as a
    // recording. Live view 2 is treated like 0, both for the value and for Set.
    for (const Case& c : {Case{1, 0x400, 1, true}, Case{1, 0x3FF, 0, true}, Case{0, 0x400, 0, false},
                          Case{2, 0x400, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.liveView << " " << c.prohibit);
        Create({kOvCapId_MovRecInCardStatus},
               {{kOvCapId_LiveViewStatus, c.liveView}, {kOvCapId_MovRecInCardProhibit, c.prohibit}});
        EXPECT_EQ(c.value, ValueOf(Cap(kOvCapId_MovRecInCardStatus)));
        EXPECT_EQ(c.settable, (Operations(Cap(kOvCapId_MovRecInCardStatus)) & kSet) != 0);
        bench_.reset();
        g_siblingStartValues.clear();
    }

    // Now both classes are real, and the status has to follow the prohibition class itself instead
    // of a fake.
    Create({kOvCapId_MovRecInCardStatus, kOvCapId_MovRecInCardProhibit}, {{kOvCapId_LiveViewStatus, 1}});
    IOvUnknown* status = Cap(kOvCapId_MovRecInCardStatus);
    EXPECT_EQ(0u, DescriptionOf(Cap(kOvCapId_MovRecInCardProhibit)).visibility & kHidden);
    ASSERT_TRUE(Push(Cap(kOvCapId_MovRecInCardProhibit), 0x400));
    EXPECT_EQ(1, ValueOf(status));
    // Filtered to the status, because the prohibition class may tell of its own change in the same
    // step.
    EXPECT_EQ(EventsOf(bench_->TakeEvents(), kOvCapId_MovRecInCardStatus),
              (Events{{kOvCapEvent_ValueChanged, kOvCapId_MovRecInCardStatus}}));
    // The prohibition word is still 0x400. Leaving live view is enough to bring the status to 0,
    // and it hides the prohibition class as well.
    PushSibling(kOvCapId_LiveViewStatus, 0);
    EXPECT_EQ(0, ValueOf(status));
    EXPECT_NE(0u, DescriptionOf(Cap(kOvCapId_MovRecInCardProhibit)).visibility & kHidden);
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kOvCapId_MovRecInCardStatus},
                                            {kOvCapEvent_DescriptionChanged, kOvCapId_MovRecInCardProhibit}}));
    // Starting a recording is CamletB's: the camera's start command.
    PushSibling(kOvCapId_LiveViewStatus, 1);
    // Clearing the word brings the status back to 0 with live view on, so the Set below starts a
    // recording and does not repeat a state already reached.
    ASSERT_TRUE(Push(Cap(kOvCapId_MovRecInCardProhibit), 0));
    EXPECT_EQ(kOvStep_Done, Operate(status, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
    EXPECT_EQ(1, control_->CallsTo(CameraCommand::StartMovieRecInCard));
}

// The value is fetched on demand. Creating the class and asking for its value make no camera call
// and give 0; the host's get is what brings in the 42.
TEST_F(SceneStorage, RemainingCountReadsZeroUntilAGetReachesTheCamera) {
    CameraHolds(kOvCapId_RemainCountInMedia, 42);
    Create({kOvCapId_RemainCountInMedia});
    IOvUnknown* cap = Cap(kOvCapId_RemainCountInMedia);
    EXPECT_EQ(0, ValueOf(cap));
    EXPECT_EQ(0, control_->CallsTo(CamletGetSlotOf(kOvCapId_RemainCountInMedia)));
    u32 value = 0;
    EXPECT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(42u, value);
    EXPECT_EQ(kOvStep_Failed, Operate(cap, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
}

TEST_F(SceneStorage, ClockStartsInTwoThousandSixteen) {
    Create({kOvCapId_ClockDateTime});
    // None of these starts at the value expected below, so a field that GetDate leaves alone makes
    // its check fail.
    u16 year = 0, month = 9, day = 0;
    QueryRef<IOvTransDateTime>(Cap(kOvCapId_ClockDateTime), kOvIID_TransDateTime)->GetDate(&year, &month, &day);
    EXPECT_EQ(2016, year);
    EXPECT_EQ(1, month);  // the interface counts months from 1
    EXPECT_EQ(1, day);
}

// --- On the simulated camera ---

using SceneStorageSim = CamletPropertySimTest;

// The same classes against a simulated camera, where compression and HDR are both real and limit
// each other. Values are checked twice, in the module and in the camera's own properties, because
// the two can use different numbers.
TEST_F(SceneStorageSim, SettingsReadTheCameraAndWritesReachIt) {
    // Set before the bench is made; HDR can be set in exposure mode 3, and the first step needs
    // that.
    g_siblingStartValues[kOvCapId_ExposureMode] = 3;
    {
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        bench.WithEvents().WithSiblings({kOvCapId_ExposureMode, kOvCapId_ExternalFlashSort, kOvCapId_LiveViewStatus,
                                         kOvCapId_MovRecInCardStatus, kOvCapId_EffectMode});
        bench.WithBooleanSibling(kOvCapId_InfoDisplayErrStatus).WithBooleanSibling(kOvCapId_EnableBracketing);
        for (u32 id : {kOvCapId_CompressionLevel, kOvCapId_InternalFlxMode, kOvCapId_HDRMode,
                       kOvCapId_RemainCountInMedia, kOvCapId_BracketingVary})
            WithCamletClass(bench, id);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();

        // HDR shooting leaves the JPEG qualities alone.
        IOvUnknown* hdr = bench.Find(kOvCapId_HDRMode);
        ASSERT_NE(0u, ::ov::proptest::Operations(hdr) & kSet);
        ASSERT_EQ(kOvStep_Done, Operate(hdr, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 2)) << ErrorKind(hdr);
        i64 onCamera = 0;
        // A result other than 0 means that the property was found, and only then does onCamera
        // hold the camera's value.
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kHDRMode, &onCamera), 0);
        EXPECT_EQ(3, onCamera) << "the facade converts the module's 2 into the camera's 3";
        IOvUnknown* compression = bench.Find(kOvCapId_CompressionLevel);
        EXPECT_EQ(Labels(compression), (Texts{"JPEG Basic", "JPEG Normal", "JPEG Fine"}));
        // HDR has to go off before a RAW entry is chosen: while it is on, the list has three
        // entries and index 5 does not exist.
        ASSERT_EQ(kOvStep_Done, Operate(hdr, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0)) << ErrorKind(hdr);

        EXPECT_EQ(Labels(compression), (Texts{"JPEG Basic", "JPEG Normal", "JPEG Fine", "RAW", "RAW + JPEG Basic",
                                             "RAW + JPEG Normal", "RAW + JPEG Fine"}));
        EXPECT_EQ(2, ValueOf(compression));
        ASSERT_EQ(kOvStep_Done, SetIndex(compression, 5)) << ErrorKind(compression);
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kCompressionSetting, &onCamera), 0);
        // Index and value differ. Index 5 is the sixth entry, RAW + JPEG Normal, and its value on
        // the camera is 6, because the listed values skip 3.
        EXPECT_EQ(6, onCamera);
        EXPECT_EQ(0u, ::ov::proptest::Operations(hdr) & kSet) << "no HDR with RAW";

        IOvUnknown* flash = bench.Find(kOvCapId_InternalFlxMode);
        // The index is given to the enumeration and the camera then holds 1, the same number in
        // this list, unlike the compression level above.
        ASSERT_EQ(kOvStep_Done, SetIndex(flash, 1)) << ErrorKind(flash);
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kInternalFlxMode, &onCamera), 0);
        EXPECT_EQ(1, onCamera);

        u32 value = 0;
        IOvUnknown* remaining = bench.Find(kOvCapId_RemainCountInMedia);
        // The get is needed, since the class gives 0 until one has reached the camera. The
        // variable starts at 0, so 1234 can only have come from there.
        EXPECT_EQ(kOvStep_Done, Operate(remaining, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
        EXPECT_EQ(1234u, value);

        IOvUnknown* vary = bench.Find(kOvCapId_BracketingVary);
        EXPECT_EQ(Labels(vary), (Texts{"AE Only", "White Balance", "KLX bracketing"}));
        EXPECT_EQ(1, ValueOf(vary));
    }
    // The bench has ended with the block above, so nothing uses the map any longer. Clearing it
    // keeps exposure mode 3 out of the tests that run afterwards.
    g_siblingStartValues.clear();
}

}  // namespace
}  // namespace ov::curlew::proptest
