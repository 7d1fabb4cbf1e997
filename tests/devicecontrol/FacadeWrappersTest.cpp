// The property wrappers reached through the facade's own interface, on the scripted device object.
#include <cstring>
#include <string>

#include "contracts/ErrorKinds.h"
#include "devicecontrol/plover/wrappers/PropertyWrapperTable.h"
#include "tests/devicecontrol/FacadeFixture.h"

namespace ov::test {
namespace {

using FacadeWrappers = FacadeTest;
using A = DeviceAccessor;

// Takes the interface type and a bare position number, so these calls depend on nothing that the
// concrete control class adds.
bool Call(IOvRM5DeviceControl* c, u16 position, DeviceValueRecord& r) { return c->CallWrapper(position, &r); }

// Walks the whole table, calls each row through the entry its kind asks for, and compares what the
// fake logged with the row's accessor and direction. A new row is covered as soon as it is in the
// table.
TEST_F(FacadeWrappers, EveryTableRowCallsItsAccessorWithItsModeOnce) {
    std::size_t reached = 0;
    for (const PropertyWrapperRow& row : kPropertyWrappers) {
        SCOPED_TRACE(row.name);
        // Both logs start empty for each row, because the checks below read an empty log as a
        // refusal and entry 0 as this row's access.
        fake.calls.clear();
        fake.accesses.clear();
        DeviceValueRecord r = Record();
        // A value every converter of the set side accepts is not known for every row: a set that
        // refuses the module value must refuse before the camera, with kind 3.
        const bool ok = row.kind == WrapperKind::Template ? control->CallWrapper(static_cast<std::uint16_t>(row.position), &r)
                                                          : control->CallWrapperForDevice(static_cast<std::uint16_t>(row.position), kCamera, &r);
        // No access is accepted only from a set row that answered false with BadValue; a get row
        // that stops early fails on the direction check.
        if (fake.accesses.empty()) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(WrapperDirection::Set, row.direction);
            EXPECT_EQ(kOvErrorKind_BadValue, Kind());
            continue;
        }
        // Counts the rows that got as far as the device. The bound after the loop is strict, so at
        // most 39 rows may be refused: with 40 refused, reached equals the count less 40 and the
        // test fails.
        ++reached;
        ASSERT_EQ(1u, fake.accesses.size());
        EXPECT_EQ(row.accessor, fake.accesses[0].first);
        EXPECT_EQ(row.direction == WrapperDirection::Set ? 1 : 0, fake.accesses[0].second);
        // The call log also holds the fake's other named methods, so a size of 1 shows that the
        // wrapper made no further logged call beside its access.
        EXPECT_EQ(1u, fake.calls.size());
    }
    // Only converting set rows may stop before the camera.
    EXPECT_GT(reached, kPropertyWrapperCount - 40);
}

// Runs over 74 to 519, whether or not a number takes the form called, since the refusal must be
// the same. The numbers just outside, 73 and 520, are tried in the next test.
TEST_F(FacadeWrappers, AnUnlistedCameraReachesNothingAtAnyPosition) {
    for (u16 position = 74; position <= 519; ++position) {
        SCOPED_TRACE(position);
        // Zeroes the error first, or the BadValue left by the previous position would satisfy the
        // check after CallWrapper.
        control->Error().Set(0, 0, 0);
        DeviceValueRecord r = Record(kUnknownCamera);
        EXPECT_FALSE(control->CallWrapper(position, &r));
        EXPECT_EQ(kOvErrorKind_BadValue, Kind());
        EXPECT_FALSE(control->CallWrapperForDevice(position, kUnknownCamera, &r));
        EXPECT_FALSE(control->CallPresetWrapper(position, &r, 1));
    }
    // One check serves the whole loop, because nothing in it clears the log.
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(FacadeWrappers, PositionsOfAnotherFormOrNoneAreRefusedWithoutADeviceCall) {
    // Mixes numbers outside 74 to 519 with numbers inside it that need another entry: 180, 181,
    // 389 and 390 take a preset number, 489 and 490 take the camera as an argument of their own.
    const u16 refused[] = {0, 37, 73, 74, 75, 180, 181, 270, 271, 389, 390, 489, 490, 520, 0xFFFF};
    for (u16 position : refused) {
        SCOPED_TRACE(position);
        DeviceValueRecord r = Record();
        EXPECT_FALSE(control->CallWrapper(position, &r));
        EXPECT_EQ(kOvErrorKind_BadValue, Kind());
    }
    DeviceValueRecord r = Record();
    EXPECT_FALSE(control->CallWrapperForDevice(76, kCamera, &r));  // a record-form row
    EXPECT_FALSE(control->CallPresetWrapper(76, &r, 1));
    // Position 76 is a record-form row, so here the null record is what gets the call refused.
    EXPECT_FALSE(control->CallWrapper(76, nullptr));
    EXPECT_TRUE(fake.calls.empty());
}

// The camera's answer for one accessor, written into the record the device object is given.
void Answer(FakeDevice& fake, std::function<void(DeviceValueRecord&)> fill) {
    // The key is the method and not the accessor, so the answer applies to all property reads and
    // writes until another effect replaces it. The cast holds because the fake passes
    // AccessProperty's own record.
    fake.effects["AccessProperty"] = [fill](void* p) { fill(*static_cast<DeviceValueRecord*>(p)); };
}

TEST_F(FacadeWrappers, ValuesAreConvertedBetweenTheModulesAndTheCamerasNumbering) {
    // Shutter speed: specials mapped, list reversed.
    Answer(fake, [](DeviceValueRecord& r) {
        // Traced through position 88: the current value -2 becomes 666, and the list -3, 10, 20
        // comes back as 20, 10, 777, because -3 maps to 777 and the order is turned round.
        r.list.current = -2;
        r.list.defaultValue = 10;
        r.list.count = 3;
        r.list.values[0] = -3;
        r.list.values[1] = 10;
        r.list.values[2] = 20;
    });
    DeviceValueRecord r = Record();
    ASSERT_TRUE(Call(control, 88, r));
    EXPECT_EQ(666, r.list.current);
    EXPECT_EQ(20, r.list.values[0]);
    EXPECT_EQ(10, r.list.values[1]);
    EXPECT_EQ(777, r.list.values[2]);

    // Flash mode toward the camera and back: the camera sees 2, the caller keeps 8.
    i32 sent = -1;
    // Reads the value during the device call. Afterwards the record holds the caller's 8 again, so
    // looking at it then would not show the 2 that was sent.
    fake.effects["AccessProperty"] = [&](void* p) { sent = static_cast<DeviceValueRecord*>(p)->value.current; };
    r = Record();
    r.value.current = 8;
    ASSERT_TRUE(Call(control, 116, r));
    EXPECT_EQ(2, sent);
    EXPECT_EQ(8, r.value.current);
    // The second number is the access mode: 1 for a write, 0 for a read.
    EXPECT_EQ(std::make_pair(A::AccessFlashMode, 1), fake.accesses.back());

    // A module value without a camera value never reaches the camera.
    fake.accesses.clear();
    r = Record();
    r.value.current = 5;
    EXPECT_FALSE(Call(control, 116, r));
    EXPECT_EQ(kOvErrorKind_BadValue, Kind());
    EXPECT_TRUE(fake.accesses.empty());

    // Aperture with one entry: default and entry become the current value.
    Answer(fake, [](DeviceValueRecord& r) {
        // The default is left unscripted and the entry is 0, so a 560 in either can only have been
        // taken from the current value.
        r.list.current = 560;
        r.list.count = 1;
        r.list.values[0] = 0;
    });
    r = Record();
    ASSERT_TRUE(Call(control, 92, r));
    EXPECT_EQ(560, r.list.defaultValue);
    EXPECT_EQ(560, r.list.values[0]);
}

// The fake gives its error fields to the facade through GetLastError. Kind 45 differs from the
// wrappers' own BadValue, so finding it on the carrier shows that the device's error was passed on
// and not replaced.
TEST_F(FacadeWrappers, ADeviceFailureLeavesTheDeviceErrorOnTheCarrier) {
    fake.answers["AccessProperty"] = false;
    fake.errorKind = 45;
    fake.errorLocation = 0x20011;
    DeviceValueRecord r = Record();
    EXPECT_FALSE(Call(control, 225, r));
    EXPECT_EQ(45u, Kind());
    EXPECT_EQ(0x20011u, control->Error().Record().location);
}

// One position and the fake's log name it must lead to. With accesses at 0 the operation has a
// device method of its own, which is then expected exactly once.
struct SpecialCase {
    u16 position;
    const char* deviceCall;
    std::size_t accesses;  // property accessor calls of a composite read
};

TEST_F(FacadeWrappers, TheRangesOtherRecordOperationsAreReachedByPosition) {
    const SpecialCase cases[] = {
        {128, "AccessProperty", 1},  // flash status: no unit, one read
        {129, "AccessProperty", 1},  // lens status: lens info is not 1
        {130, "GetLensType", 0},
        {131, "AccessProperty", 3},  // focal length: three reads
        {132, "AccessProperty", 2},
        {133, "GetDeviceStatus", 0},
        {204, "AccessProperty", 1},
        {205, "AccessProperty", 1},
        {249, "GetImagetoneDataEx2", 0},
        {250, "SetImagetoneDataEx2", 0},
        {330, "GetQKHandles", 0},
        {333, "SetQKAttrValue", 0},
        {336, "SetQKGroupAttrValue", 0},
        {337, "RunCameraCommand", 0},
        {360, "RunCameraCommand", 0},
        {433, "GetLiveViewBufferSize", 0},
        {498, "GetManualSettingLensData", 0},
        {508, "RunCameraCommand", 0},
    };
    for (const SpecialCase& c : cases) {
        SCOPED_TRACE(c.position);
        fake.calls.clear();
        fake.accesses.clear();
        // This test scripts no effect, so the fake fills nothing in and the composite reads take
        // the branch that such an answer leads to, as 129 does with its single read.
        DeviceValueRecord r = Record();
        EXPECT_TRUE(Call(control, c.position, r)) << Kind();
        // For 131 the log must name AccessProperty three times; for 130 it must name GetLensType
        // once, and the next check then demands no property access at all.
        EXPECT_EQ(c.accesses != 0 ? c.accesses : 1u, fake.Count(c.deviceCall));
        EXPECT_EQ(c.accesses, fake.accesses.size());
    }
    // The commands are the ones of their positions.
    DeviceValueRecord r = Record();
    // Positions 337, 360 and 508 all log RunCameraCommand, so the name cannot tell them apart; the
    // command argument kept by the fake does.
    ASSERT_TRUE(Call(control, 337, r));
    EXPECT_EQ(CameraCommand::TestFlash, fake.lastCommand);
    ASSERT_TRUE(Call(control, 508, r));
    EXPECT_EQ(CameraCommand::ChangeMonitorOffStatus, fake.lastCommand);
}

TEST_F(FacadeWrappers, CompositeReadsComposeTheirFieldsThroughTheFacade) {
    // Focal length: minimum, maximum, current from three reads; the default untouched.
    i32 next = 18;
    // Each read gets the next number, so the fields reveal the order of the reads: 18 goes to the
    // minimum, 19 to the maximum and 20 to the current value.
    Answer(fake, [&](DeviceValueRecord& r) { r.value.current = next++; });
    DeviceValueRecord r = Record();
    // 99 is none of the numbers the reads hand out, so a write to the default would show.
    r.value.defaultValue = 99;
    ASSERT_TRUE(control->CallWrapper(WrapperPosition::GetFocalLength, &r));
    EXPECT_EQ(18, r.value.minimum);
    EXPECT_EQ(19, r.value.maximum);
    EXPECT_EQ(20, r.value.current);
    EXPECT_EQ(99, r.value.defaultValue);
    EXPECT_EQ(A::GetFocalLengthMin, fake.accesses[0].first);
    EXPECT_EQ(A::GetFocalLength, fake.accesses[2].first);

    // Flash sort with an unknown unit kind fails with kind 3, not as success.
    fake.accesses.clear();
    // The fake logs an access before it runs the effect, so the size is already 1 during the first
    // read. That read is answered with 1 and the later ones with 3, which relies on the log having
    // been cleared just before.
    Answer(fake, [&](DeviceValueRecord& r) { r.value.current = fake.accesses.size() == 1 ? 1 : 3; });
    r = Record();
    EXPECT_FALSE(control->CallWrapper(WrapperPosition::GetExternalFlashSort, &r));
    EXPECT_EQ(kOvErrorKind_BadValue, Kind());
}

// The position fixes the family of names and the direction, 180 and 389 writing and 181 and 390
// reading; the preset number then picks the accessor within the family.
TEST_F(FacadeWrappers, PresetNamesSelectTheirAccessorByNumber) {
    struct Case {
        u16 position;
        u32 preset;
        A accessor;
        i32 mode;
    };
    const Case cases[] = {
        {181, 2, A::AccessWBPresetName2, 0},
        {180, 6, A::AccessWBPresetName6, 1},
        {390, 1, A::AccessMovieWBPresetName1, 0},
        {389, 4, A::AccessMovieWBPresetName4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        fake.accesses.clear();
        DeviceValueRecord r = Record();
        ASSERT_TRUE(control->CallPresetWrapper(c.position, &r, c.preset));
        ASSERT_EQ(1u, fake.accesses.size());
        EXPECT_EQ(c.accessor, fake.accesses[0].first);
        EXPECT_EQ(c.mode, fake.accesses[0].second);
    }
    // Numbers outside 1 to 6 read nothing and answer true.
    fake.accesses.clear();
    DeviceValueRecord r = Record();
    // 0 and 7 lie just outside the range. A caller cannot tell from the true answer that the
    // record was left unfilled.
    EXPECT_TRUE(control->CallPresetWrapper(181, &r, 0));
    EXPECT_TRUE(control->CallPresetWrapper(181, &r, 7));
    EXPECT_TRUE(fake.accesses.empty());
}

TEST_F(FacadeWrappers, TimeCodeOriginNamesTheCameraApartFromTheRecord) {
    DeviceValueRecord r{};
    r.deviceId = 0x77;  // goes to the camera as the caller gave it
    i32 seen = 0;
    // Keeps the id the record carries when it reaches the device, which shows whether the wrapper
    // overwrote it with the camera argument.
    fake.effects["AccessProperty"] = [&](void* p) { seen = static_cast<DeviceValueRecord*>(p)->deviceId; };
    ASSERT_TRUE(control->CallWrapperForDevice(489, kCamera, &r));
    ASSERT_EQ(1u, fake.accesses.size());
    EXPECT_EQ(std::make_pair(A::AccessTimeCodeOrigin, 0), fake.accesses[0]);
    EXPECT_EQ(0x77, seen);
    // The camera argument decides whether the call is let through: the same record passed above
    // with kCamera and is refused here with kUnknownCamera.
    EXPECT_FALSE(control->CallWrapperForDevice(490, kUnknownCamera, &r));
    EXPECT_EQ(kOvErrorKind_BadValue, Kind());
}

TEST_F(FacadeWrappers, TheClockIsSetFieldByField) {
    DateTimeRecord seen{};
    // Copies the record inside the call, since the pointer refers to the caller's record, which
    // may be gone once SetClockDateTime returns.
    fake.effects["SetDateTime"] = [&](void* p) { seen = *static_cast<DateTimeRecord*>(p); };
    // The six numbers all differ, so a field filled from its neighbour shows up in the year, day
    // or second checked below.
    const ObjectDateTime clock{2026, 12, 14, 21, 5, 30};
    ASSERT_TRUE(control->SetClockDateTime(kCamera, &clock));
    EXPECT_EQ(2026, seen.year);
    EXPECT_EQ(14, seen.day);
    EXPECT_EQ(30, seen.second);
    EXPECT_FALSE(control->SetClockDateTime(kUnknownCamera, &clock));
    // Still 1 after two calls: the one for the unknown camera was refused before the device.
    EXPECT_EQ(1u, fake.Count("SetDateTime"));
}

// Ties the named positions to the table: if a row moves or a constant is renumbered, the lookup
// finds a row of another name, or none.
TEST_F(FacadeWrappers, NamedPositionsAreTheTablesOwn) {
    const std::pair<WrapperPosition, const char*> named[] = {
        {WrapperPosition::GetBatteryLevel, "GetBatteryLevel"},
        {WrapperPosition::GetLiveViewProhibit, "GetLiveViewProhibit"},
        {WrapperPosition::GetLiveViewStatus, "GetLiveViewStatus"},
        {WrapperPosition::GetLiveViewOn, "GetLiveViewOn"},
        {WrapperPosition::SetLiveViewImageSize, "SetLiveViewImageSize"},
        {WrapperPosition::GetLiveViewImageSize, "GetLiveViewImageSize"},
        {WrapperPosition::GetLiveViewImageMode, "GetLiveViewImageMode"},
        {WrapperPosition::SetLiveViewImageMode, "SetLiveViewImageMode"},
        {WrapperPosition::GetTimeCodeOrigin, "GetTimeCodeOrigin"},
        {WrapperPosition::SetTimeCodeOrigin, "SetTimeCodeOrigin"},
        {WrapperPosition::GetLiveViewImageStatus, "GetLiveViewImageStatus"},
        {WrapperPosition::GetLiveViewImageModeHint, "GetLiveViewImageModeHint"},
    };
    for (const auto& [position, name] : named) {
        const PropertyWrapperRow* row = FindPropertyWrapper(static_cast<u16>(position));
        // Has to be an ASSERT, because the next line dereferences the row.
        ASSERT_NE(nullptr, row) << name;
        EXPECT_STREQ(name, row->name);
    }
}

}  // namespace
}  // namespace ov::test
