// Battery level, image colour space and flash sync mode over the device control's property
// operations of a scripted camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeCameraOwner.h"
#include "OwnerFixture.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/COvCapInteger.h"
#include "framework/objectcaps/source/COvCapBatteryLevel.h"
#include "framework/objectcaps/source/COvCapFlashMode.h"
#include "framework/objectcaps/source/COvCapImageColorSpace.h"

namespace ov::captest {
namespace {

// Checks three source capabilities whose values live in the camera: battery level, image colour
// space and flash sync mode. A test scripts the camera's fields, opens the capability with
// Initialize, then runs commands or calls SetValue, which for battery and flash acts as a change
// report that makes the capability read the camera again. Colour space and flash also watch
// sibling capabilities, which Sibling registers on the owner before the capability is opened;
// changing a sibling's value can withdraw or restore the Set operation. Results are read from the
// return codes, the host events, the observer's calls and the owner's call log.
class SourceDeviceValuesTest : public OwnerFixture<FakeCameraOwner> {
protected:
    COvCapInteger* Sibling(u32 id) {
        auto* cap = new Faked<COvCapInteger>;
        cap->AddRef();
        cap->SetDescription(CapabilityDescription{id, 1, kAllOperations, 19802});
        owner_->Add(id, static_cast<IOvCapability*>(cap));
        cap->Release();
        return cap;
    }
    // Counts calls since the log was last cleared, so tests compare against a number taken earlier
    // rather than an absolute one.
    int Count(const char* call) {
        return static_cast<int>(std::count(owner_->calls.begin(), owner_->calls.end(), call));
    }
};

// ---- Battery level --------------------------------------------------------------------------------

TEST_F(SourceDeviceValuesTest, BatteryLevelIsReadOnOpenAndOnEveryGet) {
    auto* battery = Make<COvCapBatteryLevel>(kOvCapId_BatteryLevel);
    ASSERT_TRUE(battery->Initialize());
    EXPECT_EQ(battery->Current(), 80);
    // The power source is asked first because it decides whether the level is asked for at all.
    EXPECT_EQ(owner_->calls, (std::vector<std::string>{"GetPowerSource", "GetBatteryLevel"}));
    owner_->camera.battery = 55;
    i32 out = 0;
    ASSERT_EQ(RunCommand(battery, kOvTARNCommand_CapGet, kOvTARNDataType_IntegerPtr, Ptr(&out)), 0);
    EXPECT_EQ(out, 55);
    // On mains there is no level, and the battery is not asked.
    owner_->camera.powerSource = 1;
    // The log still holds the calls of the opening and of the first get; only those of the next
    // get are wanted.
    owner_->calls.clear();
    ASSERT_EQ(RunCommand(battery, kOvTARNCommand_CapGet, kOvTARNDataType_IntegerPtr, Ptr(&out)), 0);
    EXPECT_EQ(out, -1);
    EXPECT_EQ(owner_->calls, (std::vector<std::string>{"GetPowerSource"}));
    EXPECT_EQ(RunCommand(battery, kOvTARNCommand_CapSet, kOvTARNDataType_Integer, 5), -127);

    // A camera that cannot tell its power cannot be opened.
    owner_->fail = {"GetPowerSource"};
    // The first battery is still registered, so this second one goes under an id of its own.
    auto* unreadable = Make<COvCapBatteryLevel>(kOvCapId_BatteryLevel + 0x1000);
    EXPECT_FALSE(unreadable->Initialize());
    EXPECT_EQ(ErrorKindToResult(&unreadable->Error()), -125);
}

TEST_F(SourceDeviceValuesTest, BatteryChangeReportReadsAgainAndAnEmptyBatteryFailsDeferred) {
    auto* battery = Make<COvCapBatteryLevel>(kOvCapId_BatteryLevel);
    ASSERT_TRUE(battery->Initialize());
    RecordingObserver observer;
    battery->Subject().Attach(&observer);

    owner_->camera.battery = 30;
    ASSERT_TRUE(battery->SetValue(999));  // the value passed is not the camera's
    EXPECT_EQ(battery->Current(), 30);
    // A level change reaches the observers only. The host gets no event here, as the check on the
    // fired list below shows.
    EXPECT_EQ(observer.calls, (std::vector<std::pair<u32, u32>>{{49, 1}}));
    ASSERT_TRUE(battery->SetValue(0));
    EXPECT_EQ(observer.calls.size(), 1u) << "no change, no notification";
    EXPECT_TRUE(events_->fired.empty());

    // Reaching 0 differs from other changes: the new level is stored and the host hears event 6,
    // yet SetValue returns false with a deferred error that maps to 147. A false return therefore
    // does not mean that the old value was kept.
    owner_->camera.battery = 0;
    EXPECT_FALSE(battery->SetValue(30));
    EXPECT_EQ(battery->Current(), 0);
    EXPECT_EQ(events_->fired, (std::vector<std::pair<u32, u64>>{{6, 49}}));
    EXPECT_EQ(battery->Error().GetCode(), kOvErrorKind_Deferred);
    EXPECT_EQ(ErrorKindToResult(&battery->Error()), 147);
    // The observer lives on the stack while the battery stays registered until TearDown, so it
    // must be detached before the test returns.
    battery->Subject().Detach(&observer);
}

// ---- Image colour space -----------------------------------------------------------------------------

TEST_F(SourceDeviceValuesTest, ColorSpaceIsReadWrittenAndLockedWhileRecordingOrSpotWhiteBalance) {
    auto* spot = Sibling(0x8358);
    auto* recording = Sibling(0x8298);
    // Set before opening, so that the very first evaluation of the rule already finds a reason to
    // lock.
    recording->SetValue(1);
    auto* space = Make<COvCapImageColorSpace>(kOvCapId_ImageColorSpace);
    ASSERT_TRUE(space->Initialize());
    EXPECT_EQ(space->Operations() & kOvTARNCapOperation_Set, 0u) << "locked from the start";
    EXPECT_TRUE(events_->fired.empty()) << "the first rule runs without notification";

    ASSERT_TRUE(recording->SetValue(0));
    EXPECT_NE(space->Operations() & kOvTARNCapOperation_Set, 0u);
    EXPECT_EQ(events_->fired, (std::vector<std::pair<u32, u64>>{{267, 0x81DB}}));
    // Either sibling alone is enough to lock: recording is 0 by now and the spot value 1 withdraws
    // Set again. Both must be 0 for a write to be accepted.
    ASSERT_TRUE(spot->SetValue(1));
    EXPECT_EQ(space->Operations() & kOvTARNCapOperation_Set, 0u);
    EXPECT_EQ(RunCommand(space, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 2), -127);
    ASSERT_TRUE(spot->SetValue(0));

    u32 out = 0;
    // Changed behind the capability's back; the get returns 2 because it asks the camera and not
    // the stored value.
    owner_->camera.colorSpace = 2;
    ASSERT_EQ(RunCommand(space, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&out)), 0);
    EXPECT_EQ(out, 2u);
    ASSERT_EQ(RunCommand(space, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1), 0);
    EXPECT_EQ(owner_->camera.colorSpaceWrites, (std::vector<i32>{1}));
    // From here the write fails at the camera. Current stays at 1 from the write before, so the
    // value is not taken over ahead of the camera's answer.
    owner_->fail = {"SetImageColorSpace"};
    EXPECT_EQ(RunCommand(space, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 2), -125);
    EXPECT_EQ(space->Current(), 1u) << "a failed write keeps the old value";
}

// ---- Flash sync mode --------------------------------------------------------------------------------

class FlashModeTest : public SourceDeviceValuesTest {
protected:
    // The base SetUp must run first, since it creates the owner to which the siblings are added.
    // They have to be there before a test opens the flash capability, which reads and watches
    // them.
    void SetUp() override {
        SourceDeviceValuesTest::SetUp();
        for (u32 id : {0x8111u, 0x8307u, 0x8308u, 0x850Du, 0x81BBu, 0x8320u, 0x823Eu, 0x8334u, 0x8346u, 0x8358u}) {
            siblings_[id] = Sibling(id);
        }
    }
    std::vector<u32> List(COvCapFlashMode* flash) {
        std::vector<u32> values;
        for (u32 i = 0; i < flash->ListSize(); ++i) values.push_back(flash->ValueAt(i));
        return values;
    }
    bool Settable(COvCapFlashMode* flash) { return (flash->Operations() & kOvTARNCapOperation_Set) != 0; }
    // Borrowed pointers for changing a sibling's value; the owner holds the references.
    std::map<u32, COvCapInteger*> siblings_;
};

TEST_F(FlashModeTest, ListIsSortedAndLosesSevenWhileTheExternalFlashModeIsSeven) {
    // Given out of order on purpose: {262, 7, 1, 6} must come back as {1, 6, 7, 262}. Positions in
    // the list are thus not the camera's positions.
    owner_->camera.flashValues = {262, 7, 1, 6};
    owner_->camera.flashCurrent = 7;
    owner_->camera.flashDefault = 1;
    auto* flash = Make<COvCapFlashMode>(kOvCapId_FlashMode);
    ASSERT_TRUE(flash->Initialize());
    EXPECT_EQ(List(flash), (std::vector<u32>{1, 6, 7, 262}));
    EXPECT_EQ(flash->GetValue(), 7);
    EXPECT_EQ(flash->GetDefault(), 1);
    EXPECT_TRUE(Settable(flash));

    events_->fired.clear();
    // The camera still reports 7 as current, but the rule takes 7 out of the list, so the value
    // has to move to one that is left.
    ASSERT_TRUE(siblings_[0x81BB]->SetValue(7));
    EXPECT_EQ(List(flash), (std::vector<u32>{1, 6, 262}));
    EXPECT_EQ(flash->GetValue(), 6) << "7 is gone: 6 stands in";
    EXPECT_EQ(events_->fired, (std::vector<std::pair<u32, u64>>{{4, 53}}));

    // A change that is no change of the rule's conditions reads nothing.
    const int reads = Count("GetFlashMode");
    ASSERT_TRUE(siblings_[0x81BB]->SetValue(8));
    EXPECT_EQ(Count("GetFlashMode"), reads + 1) << "leaving 7 rebuilds";
    // Going from 8 to 9 stays on the same side of the rule, which only asks whether the value is
    // 7, so the camera is not read again.
    ASSERT_TRUE(siblings_[0x81BB]->SetValue(9));
    EXPECT_EQ(Count("GetFlashMode"), reads + 1);
}

TEST_F(FlashModeTest, NotSettableInHdrLiveViewSelectorOneOrALoneValue262) {
    auto* flash = Make<COvCapFlashMode>(kOvCapId_FlashMode);
    ASSERT_TRUE(flash->Initialize());
    ASSERT_TRUE(Settable(flash));
    events_->fired.clear();
    ASSERT_TRUE(siblings_[0x8320]->SetValue(2));
    EXPECT_FALSE(Settable(flash));
    ASSERT_TRUE(siblings_[0x8320]->SetValue(0));
    EXPECT_TRUE(Settable(flash));
    // Two conditions belong together here: 0x8334 at 1 locks only once 0x823E is 3, and putting
    // 0x823E back to 0 unlocks while 0x8334 is still 1.
    ASSERT_TRUE(siblings_[0x8334]->SetValue(1));
    EXPECT_TRUE(Settable(flash)) << "the selector counts only while live view runs";
    ASSERT_TRUE(siblings_[0x823E]->SetValue(3));
    EXPECT_FALSE(Settable(flash));
    ASSERT_TRUE(siblings_[0x823E]->SetValue(0));
    EXPECT_TRUE(Settable(flash));

    // A list with the single value 262 leaves nothing to choose, so Set is withdrawn although no
    // sibling locks it.
    owner_->camera.flashValues = {262};
    owner_->camera.flashCurrent = 262;
    ASSERT_TRUE(flash->SetValue(0));  // the camera's change report
    EXPECT_FALSE(Settable(flash));
}

TEST_F(FlashModeTest, SetWritesTheValueAndACameraRefusalIsToldToTheHost) {
    owner_->camera.flashValues = {1, 6, 7};
    owner_->camera.flashCurrent = 1;
    auto* flash = Make<COvCapFlashMode>(kOvCapId_FlashMode);
    ASSERT_TRUE(flash->Initialize());
    // The host sends a position in the list and not a value: index 2 in {1, 6, 7} writes 7 to the
    // camera. Index 3 is past the end and is refused with -125.
    ASSERT_EQ(RunCommand(flash, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 2), 0);
    EXPECT_EQ(owner_->camera.flashWrites, (std::vector<i32>{7}));
    EXPECT_EQ(RunCommand(flash, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 3), -125);

    events_->fired.clear();
    // This refusal, kind 11 with extra 0x44400, is reported as success to the caller. The host
    // learns of it through event 6 and must read the value again to find that 7 was kept.
    owner_->camera.flashWriteKind = 11;
    owner_->camera.flashWriteExtra = 0x44400;
    EXPECT_EQ(RunCommand(flash, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0), 0);
    EXPECT_EQ(flash->GetValue(), 7) << "the old index is back";
    EXPECT_EQ(events_->fired, (std::vector<std::pair<u32, u64>>{{6, 53}}));
    // The same kind without that extra value is an ordinary failure: the command fails and the
    // camera's error kind stays readable.
    owner_->camera.flashWriteExtra = 0;
    EXPECT_NE(RunCommand(flash, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0), 0) << "other refusals fail";
    EXPECT_EQ(flash->Error().GetCode(), 11u);
}

TEST_F(FlashModeTest, ChangeReportsRebuildAndTellWhatChanged) {
    owner_->camera.flashValues = {1, 6};
    owner_->camera.flashCurrent = 1;
    auto* flash = Make<COvCapFlashMode>(kOvCapId_FlashMode);
    ASSERT_TRUE(flash->Initialize());
    const int reads = Count("GetFlashMode");
    // The argument -1 returns true before the camera is asked, unlike the 0 passed below, which
    // starts a new read.
    ASSERT_TRUE(flash->SetValue(-1));
    EXPECT_EQ(Count("GetFlashMode"), reads) << "-1 changes nothing";

    events_->fired.clear();
    ASSERT_TRUE(flash->SetValue(0));
    EXPECT_TRUE(events_->fired.empty()) << "nothing changed";
    owner_->camera.flashCurrent = 6;
    ASSERT_TRUE(flash->SetValue(0));
    EXPECT_EQ(events_->fired, (std::vector<std::pair<u32, u64>>{{6, 53}}));
    // The list grows while the current value stays 6, so event 4 is fired alone; the step before
    // changed the value only and fired event 6 alone.
    owner_->camera.flashValues = {1, 6, 7};
    events_->fired.clear();
    ASSERT_TRUE(flash->SetValue(0));
    EXPECT_EQ(events_->fired, (std::vector<std::pair<u32, u64>>{{4, 53}}));

    // A camera without a list now keeps the list and falls back to 6.
    owner_->camera.flashReadKind = 32;
    ASSERT_TRUE(flash->SetValue(0));
    EXPECT_EQ(flash->GetValue(), 6);
    owner_->camera.flashReadKind = 0;
    // Here the read itself succeeds and brings no values. That is an error, whereas the failed
    // read of kind 32 above was tolerated.
    owner_->camera.flashValues = {};
    EXPECT_FALSE(flash->SetValue(0)) << "an empty list is refused";
}

}  // namespace
}  // namespace ov::captest
