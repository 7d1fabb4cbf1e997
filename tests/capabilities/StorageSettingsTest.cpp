// Shooting, storage, lens-correction and clock settings on the scripted device control: the
// compression level and its movie live-view regime, the fixed lists' fallbacks, shooting without a
// card held inverted, the read-only counters, the lens that refuses distortion control, and the
// clock's months.
#include <gtest/gtest.h>

#include <utility>

#include "SettingClassesBench.h"
#include "contracts/TarnRecords.h"
#include "framework/capability/COvCapDateTimeBasic.h"

namespace ov::proptest {
namespace {

constexpr u32 kCompression = kOvCapId_CompressionLevel;
constexpr u32 kClock = kOvCapId_ClockDateTime;

// A value property as the camera answers it.
void AnswerValue(testsupport::FakeDeviceControl& control, u32 capabilityId, const i32& value, const i32& defaultValue,
                 const i32& maximum = 0) {
    // The lambda holds references, so value and defaultValue are looked up afresh at each camera
    // read. A test changes its own local to change the camera's next answer, and those locals have
    // to outlive the last read.
    control.Answer(GetSlotOf(capabilityId), [&](DeviceValueRecord& r) {
        r.value.current = value;
        r.value.defaultValue = defaultValue;
        r.value.maximum = maximum;
    });
}

// Value and index part ways because level 6 is left out of the list: "JPEG Fine*" is level 5 at
// index 5, but "RAW" is level 7 at index 6 and "RAW + JPEG Fine" is level 12 at index 11.
TEST_F(SettingClasses, TheCompressionLevelOffersItsThirteenLevelsAndJpegFineStarInMovieLiveView) {
    i32 level = 12;
    i32 defaultLevel = 2;
    AnswerValue(*control_, kCompression, level, defaultLevel);
    Create({kCompression});
    IOvUnknown* cap = Cap(kCompression);
    EXPECT_EQ((Texts{"JPEG Basic", "JPEG Basic*", "JPEG Normal", "JPEG Normal*", "JPEG Fine", "JPEG Fine*", "RAW",
                     "RAW + JPEG Basic", "RAW + JPEG Basic*", "RAW + JPEG Normal", "RAW + JPEG Normal*",
                     "RAW + JPEG Fine", "RAW + JPEG Fine*"}),
              Labels(cap));
    EXPECT_EQ(12, ValueOf(cap));
    EXPECT_EQ(11u, CurrentIndex(cap));
    EXPECT_EQ(2u, DefaultIndexOf(cap));
    ASSERT_EQ(kOvStep_Done, SetIndex(kCompression, 6));
    EXPECT_EQ(7, Written(kCompression).back().value.current) << "the level, not the index";
    // Drains what the start and the Set left behind, so that the event checks below see the
    // live-view changes alone.
    bench_->TakeEvents();

    // Movie live view: "JPEG Fine*" without asking the camera, Set withdrawn, one event 4.
    const int reads = control_->CallsTo(GetSlotOf(kCompression));
    // Both siblings must be 1 for the movie regime. The selector is pushed first to show that it
    // changes nothing until the live-view status follows.
    Sibling(kOvCapId_LiveViewSelector, 1);
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "the selector alone is no live view";
    Sibling(kOvCapId_LiveViewStatus, 1);
    // The camera still answers 12, so 5 can only come from the regime itself; the default stays
    // the camera's 2.
    EXPECT_EQ(5, ValueOf(cap));
    EXPECT_EQ(2u, DefaultIndexOf(cap));
    EXPECT_EQ(0u, Operations(cap) & kSetOperation);
    EXPECT_EQ((Events{{4, kCompression}}), bench_->TakeEvents());
    TARNEnumRecord record{};
    // An explicit read by the host is answered from the held value too: the number of camera reads
    // has to stay where it was before live view began.
    ASSERT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&record)));
    EXPECT_EQ(reads, control_->CallsTo(GetSlotOf(kCompression)));
    EXPECT_EQ(kOvStep_Failed, SetIndex(kCompression, 0));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(cap));
    // The report is accepted, yet it causes no camera read while the regime holds.
    EXPECT_TRUE(Push(cap));
    EXPECT_EQ(reads, control_->CallsTo(GetSlotOf(kCompression))) << "the camera's reports wait";

    // Live view ends: the camera is read again.
    level = 4;
    // The level was changed to 4 beforehand, so neither the held 5 nor the earlier 12 can pass for
    // the new read.
    Sibling(kOvCapId_LiveViewStatus, 0);
    EXPECT_EQ(4, ValueOf(cap));
    EXPECT_NE(0u, Operations(cap) & kSetOperation);
    // Value and Set came back together, which is told as a single event 4; the next step changes
    // Set alone and gets 267.
    EXPECT_EQ((Events{{4, kCompression}}), bench_->TakeEvents());
    // Spot white balance withdraws Set alone: 267.
    Sibling(kOvCapId_SpotWBMode, 1);
    EXPECT_EQ((Events{{267, kCompression}}), bench_->TakeEvents());
    // The camera's report of a new level: 6.
    level = 0;
    EXPECT_TRUE(Push(cap));
    EXPECT_EQ((Events{{6, kCompression}}), bench_->TakeEvents());
    // Level 6 is not offered: no current entry, nothing read beyond the list.
    level = 6;
    // The camera's default 2 is in the list but is not taken in place of the unlisted 6, unlike in
    // the fixed lists tested further down.
    EXPECT_TRUE(Push(cap));
    EXPECT_EQ(-1, ValueOf(cap));
    EXPECT_EQ(13u, Labels(cap).size());
}

// The siblings already stand at 1 when the capability is created, so it starts inside the regime.
// There is no earlier state to differ from, hence no event, and the camera's level 0 does not
// show.
TEST_F(SettingClasses, MovieLiveViewAtStartGivesJpegFineStarWithoutAnEvent) {
    const i32 level = 0;
    AnswerValue(*control_, kCompression, level, level);
    Create({kCompression}, {{kOvCapId_LiveViewStatus, 1}, {kOvCapId_LiveViewSelector, 1}});
    EXPECT_EQ(5, ValueOf(Cap(kCompression)));
    EXPECT_EQ(0u, Operations(Cap(kCompression)) & kSetOperation);
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

// Two unlisted values with different ends: numbering 7 falls back to its listed default 0, while
// speed 9 has the default 8, which is not listed either, and ends without an entry as -1.
TEST_F(SettingClasses, FixedListsTakeTheCamerasDefaultForAnUnlistedValueAndNoEntryWithout) {
    i32 numbering = 7;
    i32 numberingDefault = 0;
    i32 speed = 9;
    i32 speedDefault = 8;
    AnswerValue(*control_, kOvCapId_NumberingMode, numbering, numberingDefault);
    AnswerValue(*control_, kOvCapId_ShootingSpeed, speed, speedDefault);
    Create({kOvCapId_NumberingMode, kOvCapId_ShootingSpeed});
    // These two checks must come before Labels, which makes the class read the camera; until then
    // each class shows a starting value of its own, 1 and 3.
    EXPECT_EQ(1, ValueOf(Cap(kOvCapId_NumberingMode))) << "before the first read";
    EXPECT_EQ(3, ValueOf(Cap(kOvCapId_ShootingSpeed)));
    EXPECT_EQ((Texts{"5 frames / second", "4 frames / second", "3 frames / second", "2 frames / second",
                     "1 frame / second"}),
              Labels(Cap(kOvCapId_ShootingSpeed)));
    EXPECT_EQ(-1, ValueOf(Cap(kOvCapId_ShootingSpeed))) << "neither value nor default listed";
    EXPECT_EQ((Texts{"Normal filename assignment", "Sequential filename assignment"}),
              Labels(Cap(kOvCapId_NumberingMode)));
    // The Labels call just above brought in the camera's 7, which became the default 0, the first
    // entry of the list.
    EXPECT_EQ(0, ValueOf(Cap(kOvCapId_NumberingMode)));
    EXPECT_EQ(0u, CurrentIndex(Cap(kOvCapId_NumberingMode)));

    // Numbering is also held by HDR shooting; the shooting speed is not.
    bench_->TakeEvents();
    Sibling(kOvCapId_HDRMode, 1);
    EXPECT_EQ(0u, Operations(Cap(kOvCapId_NumberingMode)) & kSetOperation);
    EXPECT_NE(0u, Operations(Cap(kOvCapId_ShootingSpeed)) & kSetOperation);
    EXPECT_EQ((Events{{267, kOvCapId_NumberingMode}}), bench_->TakeEvents());
    // HDR is switched off again so that the card recording alone accounts for the withdrawn Set of
    // both classes.
    Sibling(kOvCapId_HDRMode, 0);
    Sibling(kOvCapId_MovRecInCardStatus, 1);
    EXPECT_EQ(0u, Operations(Cap(kOvCapId_NumberingMode)) & kSetOperation);
    EXPECT_EQ(0u, Operations(Cap(kOvCapId_ShootingSpeed)) & kSetOperation);
}

// The inversion applies in each direction: the camera's word 0 reads as true, and a host Set of 0
// writes the word 1.
TEST_F(SettingClasses, ShootingWithoutACardIsTheInverseOfTheCamerasWord) {
    i32 word = 0;
    AnswerValue(*control_, kOvCapId_ShootNoCard, word, word);
    Create({kOvCapId_ShootNoCard});
    IOvUnknown* cap = Cap(kOvCapId_ShootNoCard);
    auto* flag = QueryRef<IOvTransBoolean>(cap, kOvIID_TransBoolean).get();
    EXPECT_TRUE(flag->GetValue()) << "true to begin with";
    // Starts at 9, neither 0 nor 1, so that the check proves the read filled the byte.
    u8 value = 9;
    ASSERT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&value)));
    EXPECT_EQ(1, value);
    ASSERT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 0));
    EXPECT_EQ(1, Written(kOvCapId_ShootNoCard).back().value.current);
    ASSERT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 1));
    EXPECT_EQ(0, Written(kOvCapId_ShootNoCard).back().value.current);
    // A camera report reads the word again (the pushed flag cannot tell 0 from 2): only 0 is true.
    for (auto [cameraWord, shootsWithoutCard] : {std::pair{1, false}, std::pair{0, true}, std::pair{2, false}}) {
        word = cameraWord;
        // The flag passed in is true for word 1 only. Words 0 and 2 both arrive as false but must
        // end as true and false, so the result has to come from a new read of the word and not
        // from inverting the flag.
        ASSERT_TRUE(flag->SetValue(cameraWord == 1));
        EXPECT_EQ(shootsWithoutCard, flag->GetValue()) << cameraWord;
        value = 9;
        ASSERT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&value)));
        EXPECT_EQ(shootsWithoutCard ? 1 : 0, value) << "a read agrees with the report";
    }
    Sibling(kOvCapId_SpotWBMode, 1);
    EXPECT_EQ(0u, Operations(cap) & kSetOperation);
}

// The burst count and its default are both capped by the camera's maximum: 120 and 150 each come
// out as 100.
TEST_F(SettingClasses, TheCountersOnlyRead) {
    const i32 burst = 120;
    const i32 burstDefault = 150;
    const i32 burstMaximum = 100;
    const i32 card = 1234;
    AnswerValue(*control_, kOvCapId_RemainContinuousShooting, burst, burstDefault, burstMaximum);
    AnswerValue(*control_, kOvCapId_RemainCountInMedia, card, card);
    Create({kOvCapId_RemainContinuousShooting, kOvCapId_RemainCountInMedia, kOvCapId_CameraInclination});
    for (u32 id : {kOvCapId_RemainContinuousShooting, kOvCapId_RemainCountInMedia}) {
        // Checked before the first host command, so the one call counted belongs to the start.
        EXPECT_EQ(1, control_->CallsTo(GetSlotOf(id))) << "read at Initialize";
    }
    u32 value = 0;
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kOvCapId_RemainContinuousShooting), kOvTARNCommand_CapGet,
                                    kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(100u, value) << "at most the camera's maximum";
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kOvCapId_RemainContinuousShooting), kOvTARNCommand_CapGetDefault,
                                    kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(100u, value);
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kOvCapId_RemainCountInMedia), kOvTARNCommand_CapGet,
                                    kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(1234u, value);
    for (u32 id : {kOvCapId_RemainContinuousShooting, kOvCapId_RemainCountInMedia, kOvCapId_CameraInclination}) {
        // A value of the plain unsigned type is sent, and the refusal is for the operation itself:
        // kind NotPermitted, not a bad value.
        EXPECT_EQ(kOvStep_Failed, Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
        EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(id)));
    }
    EXPECT_EQ(0, control_->CallsTo(GetSlotOf(kOvCapId_CameraInclination))) << "no read at Initialize";
}

// The lens type decides whether Set is offered: 0x200 withdraws it, 0x1FF gives it back. The value
// 1 can be read in either case.
TEST_F(SettingClasses, AutomaticDistortionControlIsNotSettableWithALensOfItsOwn) {
    i32 lensType = 0x200;
    control_->Answer(Position(WrapperPosition::GetLensType), [&](DeviceValueRecord& r) { r.value.current = lensType; });
    Create({kOvCapId_AutoDistortion});
    IOvUnknown* cap = Cap(kOvCapId_AutoDistortion);
    EXPECT_EQ(0u, Operations(cap) & kSetOperation);
    EXPECT_EQ(1, ValueOf(cap));
    lensType = 0x1FF;
    // Changing lensType does nothing by itself; the push of the lens information is what makes the
    // class ask for the type again.
    Sibling(kOvCapId_LensInfo, 1);
    EXPECT_NE(0u, Operations(cap) & kSetOperation);
    EXPECT_EQ((Events{{267, kOvCapId_AutoDistortion}}), bench_->TakeEvents());
    // A refused lens read leaves the availability as it was.
    control_->Fail(Position(WrapperPosition::GetLensType), 21);
    lensType = 0x200;
    // The camera would now answer 0x200, which withdraws Set, but the read fails with 21. The
    // earlier answer for 0x1FF stays in force, and the failure shows up as the capability's error
    // kind.
    Sibling(kOvCapId_LensInfo, 2);
    EXPECT_NE(0u, Operations(cap) & kSetOperation);
    EXPECT_EQ(21u, ErrorKind(cap));
}

// The month moves by one on the way through: the camera's 3 reaches the host as 2, and the host's
// 11 reaches the camera as 12. The other fields pass unchanged.
TEST_F(SettingClasses, TheClockCountsMonthsFromZeroWhereTheCameraCountsFromOne) {
    ObjectDateTime camera{2024, 3, 5, 14, 7, 9};
    std::vector<ObjectDateTime> sent;
    // Captures camera by reference, so the month set to 0 later in the test is what the next read
    // returns.
    control_->On(testsupport::DeviceKey(testsupport::DeviceOp::GetClockDateTime), [&](testsupport::DeviceCall& c) {
        *c.date = camera;
        return true;
    });
    control_->On(testsupport::DeviceKey(testsupport::DeviceOp::SetClockDateTime), [&](testsupport::DeviceCall& c) {
        // Copies the date at the time of the call, which lets the test count the writes and check
        // their fields afterwards.
        sent.push_back(*c.date);
        return true;
    });
    Create({kClock});
    IOvUnknown* cap = Cap(kClock);
    TARNDateTimeRecord date{};
    ASSERT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_DateTimePtr, Ptr(&date)));
    EXPECT_EQ(2024, date.year);
    EXPECT_EQ(2, date.month);
    EXPECT_EQ(5, date.day);
    EXPECT_EQ(14, date.hour);
    EXPECT_EQ(7, date.minute);
    EXPECT_EQ(9, date.second);

    struct Case {
        TARNDateTimeRecord set;
        u32 step;
    };
    // Months here are the host's, 0 to 11, so 12 is the first one out of range. The one valid row
    // has to stay at index 3, because the last Set of the test uses it again.
    const Case cases[] = {
        {{2024, 2, 0, 14, 7, 9, {}}, kOvStep_Failed},     // day 0
        {{2024, 12, 5, 14, 7, 9, {}}, kOvStep_Failed},    // month 12
        {{2024, 2, 5, 24, 7, 9, {}}, kOvStep_Failed},     // hour 24
        {{1900, 11, 31, 23, 59, 59, {}}, kOvStep_Done},   // any year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(c.step, Operate(cap, kOvTARNCommand_CapSet, kOvTARNDataType_DateTimePtr, Ptr(&c.set)));
        if (c.step == kOvStep_Failed) {
            EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(cap));
        }
    }
    ASSERT_EQ(1u, sent.size()) << "only the valid date is written";
    EXPECT_EQ(1900, sent[0].year);
    EXPECT_EQ(12, sent[0].month);
    EXPECT_EQ(31, sent[0].day);

    // A camera month outside 1 to 12 is no date: kind 3, the held one stays.
    camera.month = 0;
    EXPECT_EQ(kOvStep_Failed, Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_DateTimePtr, Ptr(&date)));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(cap));
    // The held date is 1900 because the accepted Set replaced the 2024 read earlier. Current is
    // reached by casting down step by step from the interface, which holds only while the clock is
    // built on COvCapDateTimeBasic.
    EXPECT_EQ(1900, static_cast<COvCapDateTimeBasic*>(static_cast<COvCapBase*>(static_cast<IOvCapability*>(cap)))
                        ->Current()
                        .year);

    // A card recording withdraws Set, reported as 4.
    bench_->TakeEvents();
    Sibling(kOvCapId_MovRecInCardStatus, 1);
    EXPECT_EQ((Events{{4, kClock}}), bench_->TakeEvents());
    // Sends the date that was accepted before, so only the withdrawn Set can be the reason for the
    // refusal.
    EXPECT_EQ(kOvStep_Failed, Operate(cap, kOvTARNCommand_CapSet, kOvTARNDataType_DateTimePtr, Ptr(&cases[3].set)));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(cap));
}

}  // namespace
}  // namespace ov::proptest
