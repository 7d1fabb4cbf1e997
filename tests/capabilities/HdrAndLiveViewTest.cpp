// The HDR settings, highlight brightness and KLX bracketing step, and the card-slot, live-view and
// status classes on the scripted device control: who withdraws Set (bracketing as the camera has it,
// recording, spot white balance, read-only modes, HDR, the camera lock), the highlight list's
// fallbacks and the events of its camera reports, the step's limit, the live-view selector's unlisted
// values, the RAW+JPEG switch shown only for RAW + JPEG to the host, and the reported status values.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ScriptedClassTest.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

constexpr u32 kHdrMode = kOvCapId_HDRMode;
constexpr u32 kHdrExposure = kOvCapId_HDRExposure;
constexpr u32 kHdrSmoothing = kOvCapId_HDRSmoothing;
constexpr u32 kHighlight = kOvCapId_HighlightBrightness;
constexpr u32 kKlxStep = kOvCapId_KLXBracketingStep;
constexpr u32 kSlot2 = kOvCapId_Slot2ImageSaveMode;
constexpr u32 kSelector = kOvCapId_LiveViewSelector;
constexpr u32 kPhotoMode = kOvCapId_LiveViewPhotoShootingMode;
constexpr u32 kRawJpeg = kOvCapId_RawJpegTransferStatus;
constexpr u32 kLensWarning = kOvCapId_RetractableLensWarningStatus;
constexpr u32 kIsoInUse = kOvCapId_ISOControlSensitivity;
constexpr u32 kSet = kOvTARNCapOperation_Set;
constexpr u32 kReadOnlyNow = kOvCapVisibility_ReadOnlyNow;
// Exposure mode and bracketing type both use 4 here, but they are values of different siblings and
// unrelated.
constexpr i32 kReadOnlyExposureMode = 4;
constexpr i32 kKlxBracketing = 4;

// These are the integer properties the rules look at. HDR mode is also a class under test, so
// Create leaves an id out of the siblings when the test asks for the real class.
constexpr u32 kIntegerSiblings[] = {
    kOvCapId_ExposureMode, kOvCapId_UserMode1,   kOvCapId_UserMode2,       kOvCapId_UserMode3,
    kOvCapId_SpotWBMode,   kOvCapId_MovRecInCardStatus, kOvCapId_HDRMode, kOvCapId_BracketingVary,
    kOvCapId_SaveMedia,    kOvCapId_CompressionLevel,
};

// Each test scripts the camera and the sibling start values, calls Create with the classes it
// needs, then pushes siblings and checks operations, visibility, events and camera calls. Start
// values and answers for the first read have no effect on that read if they are set after Create.
class HdrAndLiveView : public ScriptedClassTest {
protected:
    bool Create(std::vector<u32> classes) {
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents().WithBooleanSibling(kOvCapId_LockCamera).WithBooleanExSibling(kOvCapId_EnableBracketing);
        for (u32 id : kIntegerSiblings) {
            // An id must come from one source. If HDR mode were added both as a sibling and as the
            // real class, pushes and sets could act on different objects.
            if (std::find(classes.begin(), classes.end(), id) == classes.end()) bench_->WithSiblings({id});
        }
        for (u32 id : classes) bench_->With(ClassIdOf(id), id);
        // A class that can't start makes this false, which the test of a refused highlight list
        // relies on.
        return bench_->Create();
    }
    void PushSibling(u32 id, i32 value) { bench_->Sibling(id).Push(value); }
    u32 SetValue(u32 id, u32 value) { return Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, value); }
    u32 Get(u32 id, u32 command = kOvTARNCommand_CapGet) {
        // The marker shows up as the result if a get succeeds without writing. The check inside is
        // an EXPECT because a fatal assertion can't be used in a function that returns a value.
        u32 value = 0xDEAD;
        EXPECT_EQ(kOvStep_Done, Operate(Cap(id), command, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
        return value;
    }
    bool Settable(u32 id) { return (Operations(Cap(id)) & kSet) != 0; }
    // The count runs over the control's whole record, across benches, so a test with several
    // creations has to compare against a count taken earlier.
    int Reads(u32 id) const { return control_->CallsTo(GetSlotOf(id)); }
    // The camera's highlight-brightness list.
    void CameraHighlight(const ScriptedList& list) {
        // The list is copied into the answer, since the argument is often a temporary and the
        // answer runs on later reads.
        control_->Answer(GetSlotOf(kHighlight), [list](DeviceValueRecord& r) { list.FillInto(r); });
    }
};

TEST_F(HdrAndLiveView, EveryClassIsBuiltByTheFactoryAndDescribesItself) {
    const CapInfoRow rows[] = {
        {kHdrMode, kOvTARNCapType_Unsigned, 4, 0x16, "HDR Mode"},
        {kHdrExposure, kOvTARNCapType_Unsigned, 4, 0x16, "HDR Exposure"},
        {kHdrSmoothing, kOvTARNCapType_Unsigned, 4, 0x16, "HDR Smoothing"},
        {kHighlight, kOvTARNCapType_Enum, 4, 0xE, "HighlightBrightness"},
        {kKlxStep, kOvTARNCapType_Unsigned, 4 | kReadOnlyNow, 0x12, "KLX Bracketing Step"},  // no KLX bracketing
        {kOvCapId_ActiveSlot, kOvTARNCapType_Unsigned, 4, 0x12, "Active Slot"},
        {kSlot2, kOvTARNCapType_Unsigned, 4, 0x16, "Slot2 Image Save Mode"},
        {kSelector, kOvTARNCapType_Enum, 4, 0xA, "Live View Selector"},  // the camera is not locked
        {kPhotoMode, kOvTARNCapType_Unsigned, 4, 0x16, "Live View Photo Shooting Mode"},
        {kRawJpeg, kOvTARNCapType_Boolean, 4 | kReadOnlyNow, 0x16, "Raw+Jpeg Transfer Status"},
        {kOvCapId_BlinkingStatus, kOvTARNCapType_Unsigned, 5, 2, "Blinking Status"},
        {kLensWarning, kOvTARNCapType_Boolean, 4, 0x12, "Retractable Lens Warning Status"},
        {kIsoInUse, kOvTARNCapType_Unsigned, 4, 2, "ISO Control Sensitivity"},
    };
    // The classes are taken from the table, so a row added there is also built and checked.
    std::vector<u32> classes;
    for (const CapInfoRow& row : rows) classes.push_back(row.id);
    ASSERT_TRUE(Create(classes)) << bench_->Object().error.GetCode();
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
    // Read at the start: HDR mode, the highlight list, the selector, the photo mode and the blinking
    // status; nothing else is asked.
    for (u32 id : {kHdrMode, kHighlight, kSelector, kPhotoMode, kOvCapId_BlinkingStatus}) EXPECT_EQ(1, Reads(id));
    // The counts are taken after the descriptions were compared, so they also show that describing
    // a property doesn't read the camera.
    for (u32 id : {kHdrExposure, kHdrSmoothing, kKlxStep, kOvCapId_ActiveSlot, kSlot2, kLensWarning, kIsoInUse}) {
        EXPECT_EQ(0, Reads(id)) << std::hex << id;
    }
    EXPECT_EQ(0, control_->CallsTo(GetSlotOf(kRawJpeg)));
}

TEST_F(HdrAndLiveView, TheHdrSettingsAreWithheldByBracketingRecordingSpotWhiteBalanceAndReadOnlyModes) {
    struct Case {
        u32 sibling;
        i32 value;
    };
    // Each blocker is enough on its own. It is pushed, checked and set back to 0 before the next,
    // so no row leans on an earlier one.
    const Case blockers[] = {
        {kOvCapId_EnableBracketing, 1},
        {kOvCapId_MovRecInCardStatus, 1},
        {kOvCapId_SpotWBMode, 1},
        {kOvCapId_ExposureMode, kReadOnlyExposureMode},
    };
    ASSERT_TRUE(Create({kHdrExposure, kHdrSmoothing}));
    for (const Case& c : blockers) {
        SCOPED_TRACE(c.sibling);
        PushSibling(c.sibling, c.value);
        EXPECT_FALSE(Settable(kHdrExposure));
        EXPECT_FALSE(Settable(kHdrSmoothing));
        EXPECT_EQ(kOvStep_Failed, SetValue(kHdrExposure, 6));
        PushSibling(c.sibling, 0);
        EXPECT_TRUE(Settable(kHdrExposure));
        Events events = bench_->TakeEvents();
        // The order in which the two classes report is not part of the rule, so the events are
        // sorted. Each class owes two: one when Set goes and one when it returns. The refused set
        // in between adds none.
        std::sort(events.begin(), events.end());
        EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, kHdrExposure},
                          {kOvCapEvent_AvailabilityChanged, kHdrExposure},
                          {kOvCapEvent_AvailabilityChanged, kHdrSmoothing},
                          {kOvCapEvent_AvailabilityChanged, kHdrSmoothing}}),
                  events);
    }
    // No read at the start: the defaults are 0 and 1; a get reads the camera.
    EXPECT_EQ(0u, Get(kHdrExposure, kOvTARNCommand_CapGetDefault));
    EXPECT_EQ(1u, Get(kHdrSmoothing, kOvTARNCommand_CapGetDefault));
    // The answer is scripted after Create, so the 3 can only come from a read made by the get.
    control_->Answer(GetSlotOf(kHdrSmoothing), [](DeviceValueRecord& r) { r.value.current = 3; });
    EXPECT_EQ(3u, Get(kHdrSmoothing));
    ASSERT_EQ(kOvStep_Done, SetValue(kHdrExposure, 12));
    // The four refused sets of 6 must not appear here: 12 is the only value that reached the
    // camera.
    EXPECT_EQ(std::vector<i32>{12}, Written(SetSlotOf(kHdrExposure)));
}

TEST_F(HdrAndLiveView, TheHdrModeIsReadAtTheStartAndWithholdsTheKlxStepAndTheSlot2SaveMode) {
    // HDR mode is read during Create, so the answer has to be there first.
    control_->Answer(GetSlotOf(kHdrMode), [](DeviceValueRecord& r) { r.value.current = 1; });
    g_siblingStartValues = {{kOvCapId_BracketingVary, kKlxBracketing}, {kOvCapId_EnableBracketing, 1}};
    ASSERT_TRUE(Create({kHdrMode, kKlxStep, kSlot2}));
    EXPECT_EQ(1, ValueOf(Cap(kHdrMode)));
    EXPECT_FALSE(Settable(kHdrMode)) << "bracketing is on";
    // KLX bracketing is selected, so the step would be offered if HDR mode were 0. That makes HDR
    // mode the reason it is withheld.
    EXPECT_FALSE(Settable(kKlxStep));
    EXPECT_EQ(4u | kReadOnlyNow, DescriptionOf(Cap(kKlxStep)).visibility);
    EXPECT_FALSE(Settable(kSlot2));

    // With bracketing off, HDR mode can be set again, while the step and the slot-2 mode still
    // wait for HDR mode itself to become 0.
    PushSibling(kOvCapId_EnableBracketing, 0);
    EXPECT_TRUE(Settable(kHdrMode));
    bench_->TakeEvents();
    ASSERT_EQ(kOvStep_Done, SetValue(kHdrMode, 0));
    EXPECT_TRUE(Settable(kKlxStep));
    EXPECT_EQ(4u, DescriptionOf(Cap(kKlxStep)).visibility);
    EXPECT_TRUE(Settable(kSlot2));
    Events events = bench_->TakeEvents();
    std::sort(events.begin(), events.end());
    // The set releases both dependents without a push from the camera. The step reports a changed
    // description because its visibility flag changes, the slot-2 mode a changed availability. HDR
    // mode adds no event for its own set.
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kKlxStep}, {kOvCapEvent_AvailabilityChanged, kSlot2}}), events);

    // The slot-2 save mode also gives way to recording and spot white balance.
    for (u32 sibling : {kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode}) {
        PushSibling(sibling, 1);
        EXPECT_FALSE(Settable(kSlot2));
        PushSibling(sibling, 0);
        EXPECT_TRUE(Settable(kSlot2));
    }
}

TEST_F(HdrAndLiveView, TheKlxStepIsOfferedOnlyInKlxBracketingAndTakesAtMostFour) {
    g_siblingStartValues = {{kOvCapId_BracketingVary, kKlxBracketing}};
    ASSERT_TRUE(Create({kKlxStep}));
    ASSERT_TRUE(Settable(kKlxStep));
    // The limit is inclusive: 5 is a bad value and leaves the 0 in place, 4 is sent. The written
    // list holds 4 alone, so the 5 never went out.
    EXPECT_EQ(kOvStep_Failed, SetValue(kKlxStep, 5));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kKlxStep)));
    EXPECT_EQ(0, ValueOf(Cap(kKlxStep)));
    ASSERT_EQ(kOvStep_Done, SetValue(kKlxStep, 4));
    EXPECT_EQ(std::vector<i32>{4}, Written(SetSlotOf(kKlxStep)));

    struct Case {
        u32 sibling;
        i32 value;
    };
    // HDR mode 2 blocks here as 1 does in the test before, and spot white balance is tried with 1
    // and 2, so the rule isn't tied to the value 1.
    const Case blockers[] = {
        {kOvCapId_BracketingVary, 3}, {kOvCapId_HDRMode, 2},       {kOvCapId_SpotWBMode, 1},
        {kOvCapId_SpotWBMode, 2},     {kOvCapId_MovRecInCardStatus, 1}, {kOvCapId_ExposureMode, kReadOnlyExposureMode},
    };
    for (const Case& c : blockers) {
        SCOPED_TRACE(c.sibling);
        // The sibling's own value is kept because the unblocked state isn't 0 for all of them: the
        // bracketing type has to return to 4, or the later rows would be blocked by it.
        const i32 was = ValueOf(bench_->Sibling(c.sibling).Unknown());
        PushSibling(c.sibling, c.value);
        EXPECT_FALSE(Settable(kKlxStep));
        EXPECT_EQ(4u | kReadOnlyNow, DescriptionOf(Cap(kKlxStep)).visibility);
        PushSibling(c.sibling, was);
        EXPECT_TRUE(Settable(kKlxStep));
        EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kKlxStep}, {kOvCapEvent_DescriptionChanged, kKlxStep}}),
                  bench_->TakeEvents());
    }
}

TEST_F(HdrAndLiveView, TheHighlightListFallsBackToSixAndItsReportsTellAListFromAValue) {
    struct Case {
        const char* what;
        ScriptedList camera;
        u32 defaultIndex;
        u32 currentIndex;
    };
    // Indexes count from 0 in the camera's list. In the first row the value 9 is at index 3 and
    // the default 5 at index 1. In the second, default 7 is missing, so 6 at index 2 replaces it.
    // In the fourth, the value 8 is missing as well and takes the index already found for the
    // default, 2. The last list has no 6, so index 0 serves for both.
    const Case cases[] = {
        {"all listed", {9, 1, {4, 5, 6, 9}, 5}, 1, 3},
        {"default not listed: 6", {5, 1, {4, 5, 6, 9}, 7}, 2, 1},
        {"value not listed: the default", {8, 1, {4, 5, 6, 9}, 4}, 0, 0},
        {"neither listed: the default's fallback", {8, 1, {4, 5, 6, 9}, 7}, 2, 2},
        {"no default and no 6: the first", {8, 1, {4, 5, 9}, 7}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is read while the class starts, so it must be scripted before Create.
        CameraHighlight(c.camera);
        ASSERT_TRUE(Create({kHighlight}));
        TARNEnumRecord e{};
        ASSERT_EQ(kOvStep_Done, Operate(Cap(kHighlight), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
        EXPECT_EQ(c.currentIndex, e.currentIndex);
        EXPECT_EQ(c.defaultIndex, e.defaultIndex);
        // Create builds the new bench before it would release the old one, so the reset makes sure
        // two benches never share the control.
        bench_.reset();
    }

    CameraHighlight({5, 1, {4, 5, 6}, 5});
    ASSERT_TRUE(Create({kHighlight}));
    Watch(kHighlight);
    // The count already includes the creations of the loop above, so only a difference from here
    // on means something.
    const int reads = Reads(kHighlight);
    EXPECT_EQ(1u, CurrentIndex(Cap(kHighlight)));
    EXPECT_EQ(reads, Reads(kHighlight)) << "a get answers the last refresh";
    // An index is set, but the camera receives the entry behind it: index 2 of {4, 5, 6} is 6.
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kHighlight), 2));
    EXPECT_EQ(std::vector<i32>{6}, Written(SetSlotOf(kHighlight)));

    // A report with a new value only: 6 and a notice; with a new list: 4; with nothing new: nothing.
    notices_.ids.clear();
    CameraHighlight({4, 1, {4, 5, 6}, 5});
    // The pushed 123 isn't taken as the value. The push prompts a read, and the 4 found there
    // becomes the current entry at index 0.
    ASSERT_TRUE(Push(Cap(kHighlight), 123));
    EXPECT_EQ(0u, CurrentIndex(Cap(kHighlight)));
    EXPECT_EQ((Events{{kOvCapEvent_ValueChanged, kHighlight}}), bench_->TakeEvents());
    EXPECT_EQ(std::vector<u32>{kHighlight}, notices_.ids);
    // The list grows by 7 while 4 stays current. That is a change of description alone, so the
    // number of notices stays at 1.
    CameraHighlight({4, 1, {4, 5, 6, 7}, 5});
    ASSERT_TRUE(Push(Cap(kHighlight)));
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kHighlight}}), bench_->TakeEvents());
    EXPECT_EQ(1u, notices_.ids.size()) << "the current entry stayed";
    // The camera still gives the same list and value, so this refresh has nothing to report.
    ASSERT_TRUE(Push(Cap(kHighlight)));
    EXPECT_TRUE(bench_->TakeEvents().empty());
    // A refused refresh keeps everything.
    control_->Fail(GetSlotOf(kHighlight), kOvErrorKind_DeviceLost);
    EXPECT_FALSE(Push(Cap(kHighlight)));
    // The four entries of the last good read remain, including the added 7.
    EXPECT_EQ(4u, ListedValues(Cap(kHighlight)).size());

    // Spot white balance and read-only modes withdraw Set, reported as 4.
    PushSibling(kOvCapId_SpotWBMode, 1);
    EXPECT_FALSE(Settable(kHighlight));
    PushSibling(kOvCapId_SpotWBMode, 0);
    PushSibling(kOvCapId_ExposureMode, kReadOnlyExposureMode);
    EXPECT_FALSE(Settable(kHighlight));
    // Three pushes changed the answer: spot white balance on, then off, then the read-only
    // exposure mode.
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kHighlight},
                      {kOvCapEvent_DescriptionChanged, kHighlight},
                      {kOvCapEvent_DescriptionChanged, kHighlight}}),
              bench_->TakeEvents());
}

TEST_F(HdrAndLiveView, AHighlightListTheCameraRefusesAtTheStartFailsInitialize) {
    control_->Fail(GetSlotOf(kHighlight), kOvErrorKind_DeviceLost);
    // Without a list there is nothing to choose from, so the refusal makes the whole creation fail
    // instead of leaving an empty property.
    EXPECT_FALSE(Create({kHighlight}));
}

TEST_F(HdrAndLiveView, TheSelectorIsSettableOnlyWhileTheCameraIsLockedAndTakesTheDefaultForAnUnlistedValue) {
    i32 camera = 1;
    // The answer refers to the local variable, so changing it later changes what the next read
    // finds, with no new script.
    control_->Answer(GetSlotOf(kSelector), [&camera](DeviceValueRecord& r) {
        r.list.current = camera;
        r.list.defaultValue = 1;
    });
    ASSERT_TRUE(Create({kSelector}));
    // The script gives a current value and a default but no entries, so 0 and 1 are the class's
    // own list.
    EXPECT_EQ((std::vector<u32>{0, 1}), ListedValues(Cap(kSelector)));
    EXPECT_EQ(1u, CurrentIndex(Cap(kSelector)));
    EXPECT_FALSE(Settable(kSelector));
    EXPECT_EQ(kOvStep_Failed, SetIndex(Cap(kSelector), 0));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kSelector)));

    // The lock works the other way round from the blockers: 1 is what makes the selector settable.
    // It stays at 1 for the rest of the test, so the later refusals come from recording and spot
    // white balance.
    PushSibling(kOvCapId_LockCamera, 1);
    EXPECT_TRUE(Settable(kSelector));
    EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, kSelector}}), bench_->TakeEvents());
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kSelector), 0));
    EXPECT_EQ(std::vector<i32>{0}, Written(SetSlotOf(kSelector)));

    camera = 3;  // not listed: the camera's default
    // The last set was index 0, so getting 1 shows two things: the get reads the camera, and an
    // unlisted value leads to the default and not to the previous choice.
    EXPECT_EQ(1u, CurrentIndex(Cap(kSelector)));
    for (u32 sibling : {kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode}) {
        PushSibling(sibling, 1);
        EXPECT_FALSE(Settable(kSelector));
        PushSibling(sibling, 0);
        EXPECT_TRUE(Settable(kSelector));
    }
}

TEST_F(HdrAndLiveView, ThePhotoShootingModeReadsItsDefaultAndGivesWayToRecording) {
    control_->Answer(GetSlotOf(kPhotoMode), [](DeviceValueRecord& r) {
        r.value.current = 1;
        r.value.defaultValue = 1;
    });
    ASSERT_TRUE(Create({kPhotoMode}));
    EXPECT_EQ(1, ValueOf(Cap(kPhotoMode)));
    // The default here is what the camera reported, unlike the HDR settings, which keep fixed
    // defaults because they aren't read at the start.
    EXPECT_EQ(1u, Get(kPhotoMode, kOvTARNCommand_CapGetDefault));
    PushSibling(kOvCapId_MovRecInCardStatus, 1);
    EXPECT_FALSE(Settable(kPhotoMode));
    EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, kPhotoMode}}), bench_->TakeEvents());
}

TEST_F(HdrAndLiveView, TheRawJpegSwitchIsShownOnlyForRawPlusJpegToTheHostAndOnlyWritten) {
    ASSERT_TRUE(Create({kRawJpeg}));
    struct Case {
        i32 saveMedia;
        i32 level;
        bool shown;
    };
    // Save media must be 2 and the level within 8 to 13. The rows take both ends, 8 and 13, and
    // their outer neighbours 7 and 14. Levels 10 and 11 with save media 1 and 0 show that a
    // fitting level isn't enough.
    const Case cases[] = {{2, 8, true},  {2, 13, true}, {2, 7, false}, {2, 14, false},
                          {1, 10, false}, {2, 11, true}, {0, 11, false}};
    bool shownBefore = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Save media has to be pushed first. Going from {2, 14} to {1, 10} the other way round
        // would pass through {2, 10}, which shows the switch for a moment and brings events in a
        // row that expects none.
        PushSibling(kOvCapId_SaveMedia, c.saveMedia);
        PushSibling(kOvCapId_CompressionLevel, c.level);
        EXPECT_EQ(c.shown ? 4u : 4u | kReadOnlyNow, DescriptionOf(Cap(kRawJpeg)).visibility);
        EXPECT_EQ(0x16u, Operations(Cap(kRawJpeg))) << "the operations stay";
        const Events events = bench_->TakeEvents();
        // Events are expected exactly when the visibility differs from the row before. The start
        // counts as hidden, which matches the visibility the factory test finds.
        EXPECT_EQ(c.shown != shownBefore, !events.empty());
        for (const auto& event : events) EXPECT_EQ(kOvCapEvent_DescriptionChanged, event.first);
        shownBefore = c.shown;
    }
    // Hidden, a set still goes out: 1 for true, 0 for false; a get answers it without a read.
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kRawJpeg), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 1));
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kRawJpeg), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 0));
    EXPECT_EQ((std::vector<i32>{1, 0}), Written(SetSlotOf(kRawJpeg)));
    // A boolean is written as a single byte, and 9 is neither of its values, so an untouched
    // buffer would be noticed.
    u8 got = 9;
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kRawJpeg), kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&got)));
    EXPECT_EQ(0, got);
    // This covers the whole test: neither the start, nor the pushes, nor the get asked the camera
    // for the switch.
    EXPECT_EQ(0, control_->CallsTo(GetSlotOf(kRawJpeg)));
}

TEST_F(HdrAndLiveView, StatusValuesKeepTheirDefaultsAndReadTheCameraOnAGet) {
    control_->Answer(GetSlotOf(kIsoInUse), [](DeviceValueRecord& r) { r.value.current = 3200; });
    control_->Answer(GetSlotOf(kOvCapId_ActiveSlot), [](DeviceValueRecord& r) { r.value.current = 2; });
    control_->Answer(GetSlotOf(kOvCapId_BlinkingStatus), [](DeviceValueRecord& r) { r.value.current = 3; });
    control_->Answer(GetSlotOf(kLensWarning), [](DeviceValueRecord& r) { r.value.current = 2; });
    ASSERT_TRUE(Create({kIsoInUse, kOvCapId_ActiveSlot, kOvCapId_BlinkingStatus, kLensWarning}));
    // Its operations hold no get default: the default is only the module's value.
    auto iso = QueryRef<IOvTransInteger>(Cap(kIsoInUse), kOvIID_TransInteger);
    // The interface gives the held value, still 100 although the camera would say 3200. The get
    // command below is what reads the camera, and the default stays 100 after it.
    EXPECT_EQ(100, iso->GetValue());
    EXPECT_EQ(3200u, Get(kIsoInUse));
    EXPECT_EQ(100, iso->GetDefault());
    EXPECT_EQ(0u, Get(kOvCapId_ActiveSlot, kOvTARNCommand_CapGetDefault));
    // Nothing was read at the start for this class, so the 2 comes from this get, while the
    // default before it was the class's own 0.
    EXPECT_EQ(2u, Get(kOvCapId_ActiveSlot));
    EXPECT_EQ(3, ValueOf(Cap(kOvCapId_BlinkingStatus))) << "read at the start";
    EXPECT_EQ(kOvStep_Failed, SetValue(kIsoInUse, 200));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kIsoInUse)));

    // The lens warning: only a camera value of 1 is true; a pushed change is told, without an event.
    u8 warning = 9;
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kLensWarning), kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&warning)));
    // The camera answered 2, which is not zero but still counts as false.
    EXPECT_EQ(0, warning);
    Watch(kLensWarning);
    bench_->TakeEvents();
    auto flag = QueryRef<IOvTransBoolean>(Cap(kLensWarning), kOvIID_TransBoolean);
    // The first call changes false to true and gives the one notice. The second finds the value
    // unchanged and stays silent.
    ASSERT_TRUE(flag->SetValue(true));
    ASSERT_TRUE(flag->SetValue(true));
    EXPECT_TRUE(flag->GetValue());
    EXPECT_EQ(std::vector<u32>{kLensWarning}, notices_.ids);
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

}  // namespace
}  // namespace ov::proptest
