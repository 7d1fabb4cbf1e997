// The movie shutter speed and aperture on the scripted device control: the camera's lists with the
// still classes' labels, when each may be set (movie live view, mode, lens, status bit 0), and what
// a camera report rebuilds and tells.
#include <cstring>

#include "ScriptedClassTest.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"

namespace ov::proptest {
namespace {

constexpr u32 kShutter = kOvCapId_MovieShutterSpeed;
constexpr u32 kAperture = kOvCapId_MovieAperture;
constexpr u32 kSet = kOvTARNCapOperation_Set;
constexpr u32 kHidden = 0x20;
constexpr i32 kNoLensData = 0x30000;
constexpr i32 kApertureEE = -1;

// The fixture scripts the camera through its own fields. The handlers in SetUp capture this and
// read the fields at each call, so a test changes the camera by assigning to a field and then
// calling Create or pushing a report, with no handler to register again.
class MovieExposureValues : public ScriptedClassTest {
protected:
    void SetUp() override {
        ScriptedClassTest::SetUp();
        control_->Answer(GetSlotOf(kShutter), [this](DeviceValueRecord& r) { shutter.FillInto(r); });
        control_->Answer(GetSlotOf(kAperture), [this](DeviceValueRecord& r) { aperture.FillInto(r); });
        control_->Answer(WrapperPosition::GetLensStatus, [this](DeviceValueRecord& r) { r.value.current = lensStatus; });
        control_->Answer(WrapperPosition::GetLensType, [this](DeviceValueRecord& r) { r.value.current = lensType; });
        // The status goes into the live record before the result is decided, so a nonzero status
        // is both delivered and answered as a refusal of kind 41. A class that wants bit 0 has to
        // look at the record even though the call failed.
        control_->On(WrapperPosition::CheckDeviceStatus, [this](testsupport::DeviceCall& call) {
            call.liveRecord->value.current = static_cast<i32>(status);
            return status == 0 || control_->Refuse(41);
        });
        // Manual mode in movie live view: both settable.
        g_siblingStartValues = {{kOvCapId_ExposureMode, 3}, {kOvCapId_LiveViewStatus, 1}, {kOvCapId_LiveViewSelector, 1}};
    }
    // Tests call this repeatedly. Sibling values pushed earlier do not carry over, because the
    // fakes start again from g_siblingStartValues.
    bool Create() {
        Bench({kShutter, kAperture},
              {kOvCapId_Aperture, kOvCapId_FlexibleProgram, kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector,
               kOvCapId_SpotWBMode, kOvCapId_LensInfo, kOvCapId_ExposureMode, kOvCapId_UserMode1, kOvCapId_UserMode2,
               kOvCapId_UserMode3},
              {kOvCapId_RetractableLensWarningStatus});
        return bench_->Create();
    }
    void PushSibling(u32 id, i32 value) { bench_->Sibling(id).Push(value); }

    // A shutter speed packs the numerator in the high half and the denominator in the low half: (1
    // << 16) | 25 reads 1/25 and (5 << 16) | 2 reads 2.5. The last argument is the camera's
    // default, here 2 seconds.
    ScriptedList shutter{(1 << 16) | 25, 1, {(1 << 16) | 25, (2 << 16) | 1, (5 << 16) | 2}, (2 << 16) | 1};
    // Apertures are hundredths, so 560 reads 5.6 and 1100 reads 11. The entries 0 and -1 are
    // labelled "--" and "EE". No default is passed, unlike for the shutter.
    ScriptedList aperture{560, 1, {0, kApertureEE, 560, 1100}};
    i32 lensStatus = 0x10000;
    i32 lensType = 0;
    u32 status = 0;
};

TEST_F(MovieExposureValues, TheCamerasListsCarryTheStillLabelsAndNoSpecialValues) {
    ASSERT_TRUE(Create()) << bench_->Object().error.GetCode();
    ExpectCapInfo(Cap(kShutter), {kShutter, kOvTARNCapType_Enum, 4, 0xE, "Movie Shutter Speed"});
    ExpectCapInfo(Cap(kAperture), {kAperture, kOvTARNCapType_Enum, 4, 0xE, "Movie Aperture"});
    EXPECT_EQ((std::vector<std::string>{"1/25", "2", "2.5"}), Labels(Cap(kShutter)));
    EXPECT_EQ((std::vector<std::string>{"--", "EE", "5.6", "11"}), Labels(Cap(kAperture)));
    EXPECT_EQ(0u, CurrentIndex(Cap(kShutter)));
    EXPECT_EQ(2u, CurrentIndex(Cap(kAperture)));

    // A set takes an index, but the camera must receive the raw value at that index: index 2 sends
    // (5 << 16) | 2 and index 3 sends 1100.
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kShutter), 2));
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kAperture), 3));
    EXPECT_EQ((std::vector<i32>{(5 << 16) | 2}), Written(SetSlotOf(kShutter)));
    EXPECT_EQ((std::vector<i32>{1100}), Written(SetSlotOf(kAperture)));

    for (u32 id : {kShutter, kAperture}) {
        IOvUnknown* cap = Cap(id);
        TARNEnumRecord e{};
        ASSERT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        e.elements = buffer;
        // The host claims room for one entry fewer than the list has, 2 of 3 for the shutter and 3
        // of 4 for the aperture. The size must be checked before copying, and the surviving 'x' in
        // the first byte shows that nothing was written there.
        e.elementCount -= 1;
        EXPECT_EQ(kOvStep_Failed, Operate(cap, kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, Ptr(&e)));
        EXPECT_EQ(kOvErrorKind_SizeMismatch, ErrorKind(cap));
        EXPECT_EQ('x', buffer[0]);
    }
}

TEST_F(MovieExposureValues, AnUnlistedValueGivesWayToTheDefaultOrTheFirstEntry) {
    // In the packed form this is 1/7, which the list lacks. The camera's default of 2 seconds is
    // listed, so it is taken; the aperture's 999 ends at entry 0 instead.
    shutter.current = 0x00010007;
    aperture.current = 999;
    ASSERT_TRUE(Create());
    EXPECT_EQ(1u, CurrentIndex(Cap(kShutter))) << "the camera's default";
    EXPECT_EQ((2 << 16) | 1, ValueOf(Cap(kShutter)));
    EXPECT_EQ(0u, CurrentIndex(Cap(kAperture))) << "the first listed";
    EXPECT_EQ(0, ValueOf(Cap(kAperture)));
}

TEST_F(MovieExposureValues, TheShutterSpeedIsSettableOnlyInManualMovieLiveView) {
    struct Case {
        const char* name;
        u32 sibling;
        i32 value;
        bool settable;
        bool hidden;
    };
    const Case cases[] = {
        {"still aperture EE", kOvCapId_Aperture, kApertureEE, false, true},
        {"still live view", kOvCapId_LiveViewSelector, 0, false, false},
        {"live view off", kOvCapId_LiveViewStatus, 0, false, false},
        {"aperture priority", kOvCapId_ExposureMode, 1, false, false},
        {"spot white balance", kOvCapId_SpotWBMode, 1, false, false},
        {"lens warning", kOvCapId_RetractableLensWarningStatus, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Create());
        // Checking Set before the push ties its loss to the one sibling changed in this row.
        EXPECT_EQ(kSet, Operations(Cap(kShutter)) & kSet);
        PushSibling(c.sibling, c.value);
        const CapabilityDescription d = DescriptionOf(Cap(kShutter));
        EXPECT_EQ(c.settable ? kSet : 0u, d.operations & kSet);
        EXPECT_EQ(c.hidden ? kHidden : 0u, d.visibility & kHidden);
        // The aperture shares siblings with the shutter and may fire too, so the events are
        // narrowed to the shutter's before exactly one is demanded.
        EXPECT_EQ((Events{{4, kShutter}}), EventsOf(bench_->TakeEvents(), kShutter));
    }
    // Device status bit 0, announced as a program-shift change, hides it; a change without the bit
    // changing does nothing.
    ASSERT_TRUE(Create());
    // Changing the scripted status tells the class nothing. The FlexibleProgram push that follows
    // is what makes it ask for the status again.
    status = 0x01;
    PushSibling(kOvCapId_FlexibleProgram, 1);
    EXPECT_EQ(kHidden, DescriptionOf(Cap(kShutter)).visibility & kHidden);
    bench_->TakeEvents();
    // The sibling really changes, from 1 to 2, so the silence comes from the unchanged status bit
    // and not from a repeated value.
    PushSibling(kOvCapId_FlexibleProgram, 2);
    EXPECT_TRUE(EventsOf(bench_->TakeEvents(), kShutter).empty());
}

TEST_F(MovieExposureValues, TheApertureFollowsModeLensAndTheCamerasPermission) {
    struct Case {
        const char* name;
        i32 mode, lensStatus, lensType, flag;
        bool settable;
        bool hidden;
    };
    const Case cases[] = {
        {"manual", 3, 0x10000, 0, 1, true, false},
        {"aperture priority", 1, 0x10000, 0, 1, true, false},
        {"shutter priority", 2, 0x10000, 0, 1, false, false},
        {"camera refuses", 3, 0x10000, 0, 0, false, false},
        {"no lens data", 3, kNoLensData, 0, 1, false, false},
        {"lens type 0x1000", 3, 0x10000, 0x1000, 1, false, false},
    };
    // Here the conditions are in place before Create, so the first evaluation is tested rather
    // than a reaction to a push. The label check after the loop uses the object of the last row,
    // so the lens type 0x1000 row must stay last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_siblingStartValues[kOvCapId_ExposureMode] = c.mode;
        lensStatus = c.lensStatus;
        lensType = c.lensType;
        aperture.settable = c.flag;
        ASSERT_TRUE(Create());
        const CapabilityDescription d = DescriptionOf(Cap(kAperture));
        EXPECT_EQ(c.settable ? kSet : 0u, d.operations & kSet);
        EXPECT_EQ(c.hidden ? kHidden : 0u, d.visibility & kHidden);
    }
    // That lens without permission offers only the value it has.
    EXPECT_EQ((std::vector<std::string>{"5.6"}), Labels(Cap(kAperture)));

    // Out of movie live view it is hidden; status bit 0 from the start: no list until it clears.
    lensType = 0;
    aperture.settable = 1;
    g_siblingStartValues[kOvCapId_ExposureMode] = 3;
    ASSERT_TRUE(Create());
    PushSibling(kOvCapId_LiveViewSelector, 0);
    EXPECT_EQ(kHidden, DescriptionOf(Cap(kAperture)).visibility & kHidden);
    EXPECT_EQ((Events{{4, kAperture}}), EventsOf(bench_->TakeEvents(), kAperture));

    status = 0x01;
    // Creation must succeed even though the status check is refused. The list stays empty until a
    // FlexibleProgram push, with the bit cleared, brings back all four entries and Set.
    ASSERT_TRUE(Create());
    EXPECT_TRUE(Labels(Cap(kAperture)).empty());
    status = 0;
    PushSibling(kOvCapId_FlexibleProgram, 1);
    EXPECT_EQ(4u, Labels(Cap(kAperture)).size());
    EXPECT_EQ(kSet, Operations(Cap(kAperture)) & kSet);
}

TEST_F(MovieExposureValues, ACameraReportRebuildsAndTellsWhatChanged) {
    ASSERT_TRUE(Create());
    Watch(kShutter);
    // Only the current value moves here, which is event 6 and a notice to the watcher. A changed
    // list or a changed permission is event 4, and a report that repeats the known state fires
    // nothing.
    shutter.current = (2 << 16) | 1;
    ASSERT_TRUE(Push(Cap(kShutter)));
    EXPECT_EQ((Events{{6, kShutter}}), bench_->TakeEvents());
    EXPECT_EQ((std::vector<u32>{kShutter}), notices_.ids);
    // 0x000100FA is 1/250, since 0xFA is 250. The current value stays at 2 seconds, so the event
    // comes from the longer list alone.
    shutter.values.push_back(0x000100FA);
    ASSERT_TRUE(Push(Cap(kShutter)));
    EXPECT_EQ((Events{{4, kShutter}}), bench_->TakeEvents());
    ASSERT_TRUE(Push(Cap(kShutter)));
    EXPECT_TRUE(bench_->TakeEvents().empty());

    aperture.current = 1100;
    ASSERT_TRUE(Push(Cap(kAperture)));
    EXPECT_EQ((Events{{6, kAperture}}), bench_->TakeEvents());
    aperture.settable = 0;
    ASSERT_TRUE(Push(Cap(kAperture)));
    EXPECT_EQ((Events{{4, kAperture}}), bench_->TakeEvents());
    EXPECT_EQ(0u, Operations(Cap(kAperture)) & kSet);
}

}  // namespace
}  // namespace ov::proptest
