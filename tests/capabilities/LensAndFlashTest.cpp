// Lens, lock-setting and flash-unit classes on the scripted device control: the lens's name as the
// camera's focal lengths, aperture codes and flags make it, the lens-type bits, the angle word, the
// lock settings whose Set the camera grants, the manual lens number pushed before the Fmm list, and
// the flash unit read again when it changes.
#include <gtest/gtest.h>

#include <string>

#include "SettingBench.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/HostData.h"

namespace ov::proptest {
namespace {

// The tests run the lens, lock and flash capabilities against a scripted control whose answers are
// set per device call and can change between steps. A get, a camera report through Push or a
// sibling's change makes a capability read again, and the tests then compare its value, its
// operations and the events it sent. Several answers capture local variables by reference, so
// assigning the variable is enough to change what the camera says next. Events and recorded calls
// pile up until they are taken or cleared, so the order of the steps matters.
constexpr u32 kLensInfo = kOvCapId_LensInfo;
constexpr u32 kLensType = kOvCapId_LensType;
// These positions name the device calls the lens classes read through, and they serve both to
// script answers and to count calls.
constexpr u16 kFocal = Position(WrapperPosition::GetFocalLength);
constexpr u16 kApertures = Position(WrapperPosition::GetLensMaxAperture);
constexpr u16 kLensStatus = Position(WrapperPosition::GetLensStatus);
constexpr u16 kLensBits = Position(WrapperPosition::GetLensType);

// The helpers replace whole answers, so calling one again describes a different lens to
// capabilities that already exist.
class LensAndFlash : public SettingBench {
protected:
    // The lens as the camera describes it.
    void Lens(i32 shortest, i32 longest, i32 codeShortest, i32 codeLongest, i32 flags) {
        // Focal lengths are in hundredths of a millimetre, so 1800 and 5500 read as 18-55. The
        // values are captured by copy because the answer runs long after this helper has returned.
        control_->Answer(kFocal, [=](DeviceValueRecord& r) { r.value.minimum = shortest, r.value.maximum = longest; });
        // The codes belong to the two ends of the focal range: 35 at the shortest and 56 at the
        // longest give F3.5-5.6.
        control_->Answer(kApertures,
                         [=](DeviceValueRecord& r) { r.value.minimum = codeShortest, r.value.maximum = codeLongest; });
        control_->Answer(kLensBits, [=](DeviceValueRecord& r) { r.value.current = flags; });
    }
    void LensStatus(i32 status) {
        control_->Answer(kLensStatus, [=](DeviceValueRecord& r) { r.value.current = status; });
    }
    u32 GetText(std::string& text) {
        // The buffer starts with a known word, so a get that reports success without writing a
        // text cannot pass for a right answer. The text is copied out whatever the step returned.
        char buffer[300] = "unchanged";
        const u32 step = Operate(Cap(kLensInfo), kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(buffer));
        text = buffer;
        return step;
    }
    double GetAngle() {
        // The start value 99 is none of the expected angles, so a get that leaves the number
        // untouched fails the comparison.
        double value = 99;
        EXPECT_EQ(kOvStep_Done,
                  Operate(Cap(kOvCapId_AngleLevel), kOvTARNCommand_CapGet, kOvTARNDataType_FloatPtr, Ptr(&value)));
        return value;
    }
};

TEST_F(LensAndFlash, EveryClassIsBuiltByTheFactoryAndDescribesItself) {
    // The aperture lock's camera grants Set, the shutter-speed lock's does not.
    control_->Answer(GetSlotOf(kOvCapId_ApertureLockSetting), [](DeviceValueRecord& r) { r.value.flag = 1; });
    // The lock-camera class reads through its own device operation and not through a get slot. The
    // empty answer lets that read succeed without filling in anything.
    control_->Answer(testsupport::DeviceKey(testsupport::DeviceOp::GetLockCamera), [](DeviceValueRecord&) {});
    // The row's text does double duty as the expected description and as the trace that names the
    // failing class.
    struct Row {
        u32 id;
        u32 type;
        u32 visibility;
        u32 operations;
        const char* text;
    };
    // The operations are a sum of bits in which 4 is Set. The two lock settings show it: 22 with
    // the camera's grant and 18 without it.
    const Row rows[] = {
        {kLensInfo, kOvTARNCapType_String, 5, 2, "Focal length and Minimum F number"},
        {kOvCapId_FmmManual, kOvTARNCapType_Enum, 4, 14, "Fmm Manual"},
        {kOvCapId_ExternalFlashSort, kOvTARNCapType_Unsigned, 4, 2, "External Flash Sort"},
        {kOvCapId_ExternalNewTypeFlashMode, kOvTARNCapType_Enum, 4, 10, "External New Type Flash Mode"},
        {kOvCapId_CaptureDustImage, kOvTARNCapType_Process, 1, 1, "Capture Dust Removal Reference Image"},
        {kOvCapId_LockCamera, kOvTARNCapType_Boolean, 4, 22, "Lock Camera operation"},
        {kOvCapId_ResetMenuBank, kOvTARNCapType_Process, 4, 1, "Reset Menu Bank"},
        {kOvCapId_ShootingMode, kOvTARNCapType_Enum, 4, 14, "Shooting Mode"},  // Set added: no recording
        {kOvCapId_ShootingLimit, kOvTARNCapType_Range, 4, 6, "Continuous Shooting Limit"},
        {kOvCapId_ContinuousShootingNum, kOvTARNCapType_Unsigned, 4, 22, "Continuous Shooting Num"},
        {kOvCapId_CCDDataMode, kOvTARNCapType_Unsigned, 4, 22, "CCD Data Mode"},
        {kOvCapId_NoiseReduction, kOvTARNCapType_Boolean, 4, 22, "Noise Reduction"},
        {kOvCapId_NoiseReductionHighISO, kOvTARNCapType_Unsigned, 4, 22, "Noise Reduction High ISO"},
        {kOvCapId_IsoControl, kOvTARNCapType_Boolean, 4, 22, "ISO Control"},
        {kLensType, kOvTARNCapType_Unsigned, 4, 2, "Lens Type"},
        {kOvCapId_ManualSetLensNo, kOvTARNCapType_Unsigned, 4, 22, "Manual Set Lens No"},
        {kOvCapId_ApertureLockSetting, kOvTARNCapType_Unsigned, 4, 22, "Aperture Lock Setting"},
        {kOvCapId_ShutterSpeedLockSetting, kOvTARNCapType_Unsigned, 4, 18, "ShutterSpeed Lock Setting"},
        {kOvCapId_AngleLevel, kOvTARNCapType_Float, 5, 2, "Angle Level"},
        {kOvCapId_InfoDisplayErrStatus, kOvTARNCapType_Boolean, 4, 2, "Information Display Error Status"},
    };
    // All the classes are built in one bench, and a failure prints the error code of the object
    // that holds them.
    ASSERT_TRUE(Create({kLensInfo,
                        kOvCapId_FmmManual,
                        kOvCapId_ExternalFlashSort,
                        kOvCapId_ExternalNewTypeFlashMode,
                        kOvCapId_CaptureDustImage,
                        kOvCapId_LockCamera,
                        kOvCapId_ResetMenuBank,
                        kOvCapId_ShootingMode,
                        kOvCapId_ShootingLimit,
                        kOvCapId_ContinuousShootingNum,
                        kOvCapId_CCDDataMode,
                        kOvCapId_NoiseReduction,
                        kOvCapId_NoiseReductionHighISO,
                        kOvCapId_IsoControl,
                        kLensType,
                        kOvCapId_ManualSetLensNo,
                        kOvCapId_ApertureLockSetting,
                        kOvCapId_ShutterSpeedLockSetting,
                        kOvCapId_AngleLevel,
                        kOvCapId_InfoDisplayErrStatus}))
        << bench_->Object().error.GetCode();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        TARNCapInfoRecord info{};
        ASSERT_TRUE(static_cast<IOvCapability*>(Cap(row.id))->GetCapInfo(&info));
        EXPECT_EQ(row.id, info.capId);
        EXPECT_EQ(row.type, info.capType);
        EXPECT_EQ(row.visibility, info.visibility);
        EXPECT_EQ(row.operations, info.operations);
        EXPECT_STREQ(row.text, info.description);
    }
    // Read-only classes refuse a set with kind 1.
    for (u32 id : {kLensType, kOvCapId_ExternalFlashSort, kOvCapId_InfoDisplayErrStatus}) {
        EXPECT_EQ(kOvStep_Failed, Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1)) << id;
        EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(id)));
    }
}

TEST_F(LensAndFlash, TheLensTextNamesRangeAperturesAndKind) {
    struct Case {
        i32 shortest, longest, codeShortest, codeLongest, flags;
        const char* text;
    };
    // In the first row 0x4 puts SG in front and 0x2 puts G at the end. Equal ends collapse to one
    // number, so 5000 and 5000 give 50, and codes 28 and 28 give F2.8.
    const Case cases[] = {
        {1800, 5500, 35, 56, 0x4 | 0x2, "SG 18-55/F3.5-5.6G"},
        {5000, 5000, 14, 14, 0, "50/F1.4"},
        {7000, 20000, 28, 28, 0x80, "70-200/F2.8E"},
        {0, 3500, 0, 40, 0x2000, "35/F4D"},                 // no shortest length: the longest alone
        {1000, 2400, 40, 35, 0x80 | 0x2, "10-24/F4-3.5E"},  // E before G; "4.0" reads 4
        {1800, 5500, 0, 56, 0x1, "18-55/F5.6D"},            // no code at the shortest end
    };
    ASSERT_TRUE(Create({kLensInfo}));
    for (const Case& c : cases) {
        // The capability was built once before the loop, so a right text in every row also shows
        // that each get asks the camera anew.
        Lens(c.shortest, c.longest, c.codeShortest, c.codeLongest, c.flags);
        std::string text;
        EXPECT_EQ(kOvStep_Done, GetText(text));
        EXPECT_EQ(c.text, text);
    }
    // A lens the camera cannot tell the kind of is named without it.
    control_->Fail(kLensBits, kOvErrorKind_DeviceStateRefused);
    std::string text;
    EXPECT_EQ(kOvStep_Done, GetText(text));
    EXPECT_EQ("18-55/F5.6", text);
}

TEST_F(LensAndFlash, WithoutLensDataTheTextIsASpaceAndNothingMoreIsAsked) {
    // The status is scripted before Create, because the class already reads it while it is being
    // built.
    LensStatus(0x30000);
    ASSERT_TRUE(Create({kLensInfo}));
    EXPECT_EQ(0x30000, ValueOf(Cap(kLensInfo))) << "the integer part is the lens status";
    std::string text;
    EXPECT_EQ(kOvStep_Done, GetText(text));
    EXPECT_EQ(" ", text);
    // The counts run from the start of the test, so neither the building nor the get may have
    // asked for focal lengths or apertures.
    EXPECT_EQ(0, control_->CallsTo(kFocal) + control_->CallsTo(kApertures));
}

TEST_F(LensAndFlash, TheTextTellsObserversOnlyOfAChangeAndFailsOnAnUnknownCode) {
    Lens(5000, 5000, 14, 14, 0);
    ASSERT_TRUE(Create({kLensInfo}));
    // The watch begins after Create, so it counts notices of the gets alone: the first get makes
    // the text and the second finds it the same.
    NoticeCounter& notices = Watch(kLensInfo);
    std::string text;
    ASSERT_EQ(kOvStep_Done, GetText(text));
    ASSERT_EQ(kOvStep_Done, GetText(text));
    EXPECT_EQ(1u, notices.ids.size()) << "the same text again tells nobody";

    // Code 999 has no aperture text, and the whole get fails instead of giving a name without its
    // aperture.
    Lens(5000, 5000, 999, 999, 0);  // no text for that code
    EXPECT_EQ(kOvStep_Failed, GetText(text));
    EXPECT_NE(0u, ErrorKind(Cap(kLensInfo)));

    // The camera refusing for its state keeps the text; any other refusal fails the get.
    Lens(5000, 5000, 14, 14, 0);
    // The text expected next was made before the failed get with code 999, so that failure must
    // not have cleared it.
    control_->Fail(kFocal, kOvErrorKind_DeviceStateRefused);
    EXPECT_EQ(kOvStep_Done, GetText(text));
    EXPECT_EQ("50/F1.4", text);
    // The refusal has the same source as the one before and differs in its kind alone, which
    // decides between keeping the text and failing.
    control_->Fail(kFocal, kOvErrorKind_Unexpected);
    EXPECT_EQ(kOvStep_Failed, GetText(text));
    EXPECT_EQ(kOvErrorKind_Unexpected, ErrorKind(Cap(kLensInfo)));

    // Wrong data type, then a set.
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kLensInfo), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, 0));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kLensInfo)));
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kLensInfo), kOvTARNCommand_CapSet, kOvTARNDataType_StringPtr, Ptr("x")));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kLensInfo)));
}

TEST_F(LensAndFlash, ALensChangeIsReadAgainAndTheLensTypeFollows) {
    LensStatus(0x10000);
    control_->Answer(kLensBits, [](DeviceValueRecord& r) { r.value.current = 0x2; });
    ASSERT_TRUE(Create({kLensInfo, kLensType}));
    // The camera's 0x2 becomes 0x10 in the lens type: the two words use different bits.
    EXPECT_EQ(0x10, ValueOf(Cap(kLensType)));

    LensStatus(0x30000);
    control_->Answer(kLensBits, [](DeviceValueRecord& r) { r.value.current = 0x8; });
    // The report goes to the lens information alone, yet the lens type must read its bits again as
    // well.
    EXPECT_TRUE(Push(Cap(kLensInfo), 0));  // the camera's report: the pushed value itself is not used
    EXPECT_EQ(0x30000, ValueOf(Cap(kLensInfo)));
    EXPECT_EQ(0x1000, ValueOf(Cap(kLensType)));
    // Only the lens type sends an event. The lens information changed from 0x10000 to 0x30000 but
    // adds none.
    EXPECT_EQ((Events{{kOvCapEvent_ValueChanged, kLensType}}), TakeEvents());
    EXPECT_TRUE(Push(Cap(kLensInfo), 0));
    EXPECT_TRUE(TakeEvents().empty()) << "the same lens type again";
}

TEST_F(LensAndFlash, LensTypeBitsMapAndAnUnreadableKindReadsZero) {
    struct Case {
        i32 camera;
        u32 capability;
    };
    // Each camera bit adds its own bit to the result: 0x2 gives 0x10 and 0x80 gives 0x20, together
    // 0x30. Bits 0x1 and 0x2000 lead to the same 0x1, so both at once still read 0x1. In the last
    // row the upper half of the word maps to nothing.
    const Case cases[] = {
        {0x2 | 0x80, 0x30},
        {0x1000, 0x1},
        {0x4 | 0x40, 0x1000100},
        {0x1 | 0x2000, 0x1},
        {0x8 | 0x20, 0x101000},
        {0x100 | 0x200 | 0x10, 0x100C0},
        {static_cast<i32>(0xFFFF0000u), 0},
    };
    ASSERT_TRUE(Create({kLensType}));
    for (const Case& c : cases) {
        control_->Answer(kLensBits, [&](DeviceValueRecord& r) { r.value.current = c.camera; });
        u32 value = 0;
        EXPECT_EQ(kOvStep_Done, GetUnsigned(kLensType, &value));
        EXPECT_EQ(c.capability, value) << std::hex << c.camera;
    }
    control_->Fail(kLensBits, kOvErrorKind_Unexpected);
    // Starting from 7 shows that the get writes a zero of its own when the camera refuses, and
    // does not just leave the caller's number alone.
    u32 value = 7;
    EXPECT_EQ(kOvStep_Done, GetUnsigned(kLensType, &value));
    EXPECT_EQ(0u, value);
}

TEST_F(LensAndFlash, TheAngleWordDecodes) {
    struct Case {
        u32 word;
        double angle;
    };
    // The high half is a signed whole number and the low half holds the decimal digits: 5 means
    // .5, 25 means .25 and 125 means .125. A high half of 0xFFFF is -1, and adding .5 gives -0.5.
    // The word with all bits set reads as -1.0, with no fraction made from its low half.
    const Case cases[] = {
        {(3u << 16) | 5, 3.5},   {(0xFFFFu << 16) | 5, -0.5}, {(10u << 16) | 0, 10.0},
        {(1u << 16) | 25, 1.25}, {(2u << 16) | 125, 2.125},   {0xFFFFFFFFu, -1.0},
    };
    ASSERT_TRUE(Create({kOvCapId_AngleLevel}));
    for (const Case& c : cases) {
        control_->Answer(GetSlotOf(kOvCapId_AngleLevel),
                         [&](DeviceValueRecord& r) { r.value.current = static_cast<i32>(c.word); });
        EXPECT_DOUBLE_EQ(c.angle, GetAngle()) << std::hex << c.word;
    }
}

TEST_F(LensAndFlash, ALockSettingIsSettableWhileTheCamerasFlagSaysSo) {
    constexpr u32 kLock = kOvCapId_ApertureLockSetting;
    i32 flag = 1;
    // The flag is captured by reference, so the assignments below change the camera's grant
    // without scripting a new answer.
    control_->Answer(GetSlotOf(kLock), [&](DeviceValueRecord& r) { r.value.current = 2, r.value.flag = flag; });
    ASSERT_TRUE(Create({kLock}));
    EXPECT_EQ(22u, Operations(Cap(kLock)));

    flag = 0;
    u32 value = 0;
    // The get does two things: it returns the value, still 2, and takes over the flag, which
    // removes Set and sends the description event.
    EXPECT_EQ(kOvStep_Done, GetUnsigned(kLock, &value));
    EXPECT_EQ(2u, value);
    EXPECT_EQ(18u, Operations(Cap(kLock)));
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kLock}}), TakeEvents());
    // The refusal follows from the operations the last get left, so the capability must have read
    // the flag before this set.
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kLock), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kLock)));

    flag = 1;
    EXPECT_EQ(kOvStep_Done, GetUnsigned(kLock, &value));
    EXPECT_EQ(22u, Operations(Cap(kLock)));
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kLock}}), TakeEvents());

    // A camera report reads again: Set and value both changed is event 4, the value alone 6.
    flag = 0;
    control_->Answer(GetSlotOf(kLock), [&](DeviceValueRecord& r) { r.value.current = 3, r.value.flag = flag; });
    // Here the value goes from 2 to 3 and the flag from 1 to 0, and the one event covers both. In
    // the next report the flag stays 0 and only the value moves, from 3 to 4.
    EXPECT_TRUE(Push(Cap(kLock), 0));
    control_->Answer(GetSlotOf(kLock), [&](DeviceValueRecord& r) { r.value.current = 4, r.value.flag = flag; });
    EXPECT_TRUE(Push(Cap(kLock), 0));
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kLock}, {kOvCapEvent_ValueChanged, kLock}}), TakeEvents());
}

TEST_F(LensAndFlash, TheFmmListFirstBringsTheManualLensNumberInLine) {
    constexpr u32 kFmm = kOvCapId_FmmManual;
    constexpr u32 kNumber = kOvCapId_ManualSetLensNo;
    i32 cameraNumber = 3;
    control_->Answer(GetSlotOf(kNumber), [&](DeviceValueRecord& r) { r.value.current = cameraNumber; });
    // The camera's current entry 50 is the third of 24, 35 and 50, so the index expected below is
    // 2.
    control_->Answer(GetSlotOf(kFmm), [](DeviceValueRecord& r) { ScriptedList{50, 1, {24, 35, 50}}.FillInto(r); });
    ASSERT_TRUE(Create({kFmm, kNumber}));
    EXPECT_EQ(50, ValueOf(Cap(kFmm)));

    cameraNumber = 5;
    // Reading the Fmm list also refreshes the lens number, which is why the number shows 5 in the
    // next line without a get of its own.
    EXPECT_EQ(2u, CurrentIndex(Cap(kFmm)));  // a get reads the camera
    EXPECT_EQ(5, ValueOf(Cap(kNumber)));

    // A write sends the lens number, then the entry.
    control_->calls.clear();
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kFmm), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
    // Exactly two calls are allowed, so a further call to the control within the set would fail
    // the test. The record cleared just before makes their positions those of this set.
    ASSERT_EQ(2u, control_->calls.size());
    EXPECT_EQ(SetSlotOf(kNumber), control_->calls[0].code);
    EXPECT_EQ(5, control_->calls[0].record.value.current);
    EXPECT_EQ(SetSlotOf(kFmm), control_->calls[1].code);
    // The set is given the index 1, but the camera is sent the entry at that index, 35.
    EXPECT_EQ(35, control_->calls[1].record.value.current);

    // A refused lens number sends no entry.
    control_->Fail(SetSlotOf(kNumber), kOvErrorKind_Unexpected);
    control_->calls.clear();
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kFmm), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0));
    // The lens number goes first and its failure ends the set, so the camera never gets an entry
    // meant for another lens number.
    EXPECT_EQ(0, control_->CallsTo(SetSlotOf(kFmm)));
}

TEST_F(LensAndFlash, ARefusedSetLeavesSiblingsReadingTheValueTheCameraHolds) {
    constexpr u32 kNumber = kOvCapId_ManualSetLensNo;
    control_->Answer(GetSlotOf(kNumber), [](DeviceValueRecord& r) { r.value.current = 3; });
    control_->Answer(GetSlotOf(kOvCapId_FmmManual),
                     [](DeviceValueRecord& r) { ScriptedList{50, 1, {24, 35, 50}}.FillInto(r); });
    control_->Answer(GetSlotOf(kOvCapId_F0Manual),
                     [](DeviceValueRecord& r) { ScriptedList{20, 1, {10, 20, 30}}.FillInto(r); });
    control_->Answer(GetSlotOf(kOvCapId_ShootingMode), [](DeviceValueRecord& r) { r.value.current = 2; });
    ASSERT_TRUE(Create({kOvCapId_FmmManual, kOvCapId_F0Manual, kOvCapId_ShootingMode, kNumber}))
        << bench_->Object().error.GetCode();
    struct Case {
        u32 id;
        u32 askedIndex;
        i32 asked;
        i32 held;
    };
    // Each row gives the index to ask for, the value at that index and the value the camera holds.
    // For the Fmm list, index 0 is 24 while the camera holds 50.
    const Case cases[] = {
        {kOvCapId_ShootingMode, 1, 1, 2},
        {kOvCapId_FmmManual, 0, 24, 50},
        {kOvCapId_F0Manual, 0, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        ASSERT_EQ(c.held, ValueOf(Cap(c.id)));
        // Refused: siblings (the capture termination reads the shooting mode) read what the camera holds.
        control_->Fail(SetSlotOf(c.id), 81);
        EXPECT_EQ(kOvStep_Failed, SetIndex(Cap(c.id), c.askedIndex));
        EXPECT_EQ(81u, ErrorKind(Cap(c.id)));
        // A capability that kept the asked value after the refusal would show 24 here instead of
        // 50 for the Fmm list.
        EXPECT_EQ(c.held, ValueOf(Cap(c.id)));
        // A camera that already holds it (kind 112) counts as done, and the value is the asked one.
        control_->Fail(SetSlotOf(c.id), kOvErrorKind_DeviceStateRefused);
        EXPECT_EQ(kOvStep_Done, SetIndex(Cap(c.id), c.askedIndex));
        EXPECT_EQ(c.asked, ValueOf(Cap(c.id)));
        // The scripted refusal is lifted again, so it does not reach past its own row.
        control_->Succeed(SetSlotOf(c.id));
    }
}

TEST_F(LensAndFlash, TheFlashUnitIsReadAgainWhenItChanges) {
    constexpr u32 kSort = kOvCapId_ExternalFlashSort;
    constexpr u32 kModes = kOvCapId_ExternalNewTypeFlashMode;
    i32 sort = 3;
    ScriptedList modes{8, 1, {8}};
    // Both answers read their variables at the time of the call, so the new unit below is
    // described by plain assignments.
    control_->Answer(GetSlotOf(kSort), [&](DeviceValueRecord& r) { r.value.current = sort; });
    control_->Answer(GetSlotOf(kModes), [&](DeviceValueRecord& r) { modes.FillInto(r); });
    ASSERT_TRUE(Create({kSort, kModes}));
    EXPECT_EQ(3, ValueOf(Cap(kSort)));
    EXPECT_EQ(8, ValueOf(Cap(kModes)));
    EXPECT_TRUE(TakeEvents().empty());

    sort = 1;
    modes = {2, 1, {0, 2, 4}};
    // Neither flash class gets a report of its own. The status sibling's change makes both read
    // the camera again.
    PushSibling(kOvCapId_ExternalFlashStatus, 1);
    EXPECT_EQ(1, ValueOf(Cap(kSort)));
    EXPECT_EQ(2, ValueOf(Cap(kModes)));
    EXPECT_EQ(1u, CurrentIndex(Cap(kModes)));
    // Taking the events empties the queue, so they are kept here for three checks. Counting each
    // one leaves their order open, and the size rules out any third event.
    const Events events = TakeEvents();
    EXPECT_EQ(1, std::count(events.begin(), events.end(), std::pair{kOvCapEvent_ValueChanged, kSort}));
    EXPECT_EQ(1, std::count(events.begin(), events.end(), std::pair{kOvCapEvent_ValueChanged, kModes}));
    EXPECT_EQ(2u, events.size());

    // The same unit again: nothing new to tell.
    PushSibling(kOvCapId_ExternalFlashStatus, 0);
    EXPECT_TRUE(TakeEvents().empty());
}

}  // namespace
}  // namespace ov::proptest
