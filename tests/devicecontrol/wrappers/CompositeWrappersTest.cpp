// Composite reads and preset-name selectors.
#include <gtest/gtest.h>

#include "FakeWrapperPort.h"
#include "devicecontrol/plover/wrappers/CompositeWrappers.h"

namespace ov::test {
namespace {

using A = DeviceAccessor;
using Special = bool (*)(WrapperDevicePort&, DeviceValueRecord&);

// Runs the getters that build one answer from several device reads, and the selector that turns a
// preset number into an accessor, against a fake port. The port is given an answer for each
// accessor and records calls, lock depth, error fetches and the error kind. A call goes from the
// device check through reads under the lock to the combined record. A failed read has to fetch the
// device's error before the lock is released. The six getters share one signature, so the common
// failure rules are tested in a loop over this array.
constexpr Special kComposites[] = {GetExternalFlashStatus, GetExternalFlashSort, GetExternalNewTypeFlashMode,
                                   GetLensStatus,          GetFocalLength,       GetLensMaxAperture};

TEST(CompositeWrappers, AnUnknownDeviceFailsWithKind3AndNoDeviceCall) {
    for (Special read : kComposites) {
        FakeWrapperPort port;
        DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice + 1);
        // A marker value: finding 77 afterwards shows that the record was not written when the
        // device check failed.
        record.value.current = 77;
        EXPECT_FALSE(read(port, record));
        EXPECT_EQ(port.errorKind, 3);
        EXPECT_TRUE(port.calls.empty());
        EXPECT_EQ(port.lockDepth, 0);
        EXPECT_FALSE(port.checkedUnlocked);
        EXPECT_EQ(record.value.current, 77);
    }
    FakeWrapperPort port;
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice + 1);
    // The preset selector follows the same rule, even with a valid preset number.
    EXPECT_FALSE(AccessPresetName(port, PresetFamily::Still, WrapperDirection::Get, record, 1));
    EXPECT_EQ(port.errorKind, 3);
    EXPECT_TRUE(port.calls.empty());
}

TEST(CompositeWrappers, EveryFirstReadFailureFetchesTheDeviceErrorThenReleasesTheLock) {
    for (Special read : kComposites) {
        FakeWrapperPort port;
        // These four accessors cover the first read of all six getters, since the three flash
        // getters start with the same D120 read. Answers a getter does not ask for have no effect.
        for (A a : {A::GetExternalFlashStatusD120, A::GetLensInfoD0E1, A::GetFocalLengthMin, A::GetLensMaxApertureMin})
            port.answers[a] = Fails();
        DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
        EXPECT_FALSE(read(port, record));
        // One call means the getter stopped at the failed read and did not go on to the next.
        EXPECT_EQ(port.calls.size(), 1u);
        EXPECT_EQ(port.fetches, 1);
        // The error must be fetched while the lock is still held, and the depth of 0 below shows
        // that the failure path releases it afterwards.
        EXPECT_TRUE(port.fetchedLocked);
        EXPECT_EQ(port.lockDepth, 0);
        // The kind comes from the fetched device error, unlike the fixed kind 3 for an unknown
        // device.
        EXPECT_EQ(port.errorKind, FakeWrapperPort::kDeviceErrorKind);
    }
}

// The three answers to give, the status expected from them, and the number of reads it should
// take.
struct FlashCase {
    std::int32_t d120, d122, d121;
    std::int32_t status;
    std::size_t reads;
};

TEST(CompositeWrappers, ExternalFlashStatusCombinesThreeReads) {
    // A D120 of 0 settles the status as 0 after a single read, whatever the others would say.
    // Otherwise D122 picks the pair and D121 the member: with D122 at 1 the status is 1 or 2, with
    // D122 at 0 it is 4 or 5. The second member is chosen by D121 of 1 in one row and 3 in
    // another.
    const FlashCase cases[] = {
        {0, 1, 1, 0, 1}, {1, 1, 0, 1, 3}, {1, 1, 1, 2, 3}, {1, 0, 0, 4, 3}, {1, 0, 3, 5, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d120 << c.d122 << c.d121);
        FakeWrapperPort port;
        port.answers[A::GetExternalFlashStatusD120] = Reads(c.d120);
        port.answers[A::GetExternalFlashStatusD122] = Reads(c.d122);
        port.answers[A::GetExternalFlashStatusD121] = Reads(c.d121);
        DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
        EXPECT_TRUE(GetExternalFlashStatus(port, record));
        EXPECT_EQ(port.calls.size(), c.reads);
        EXPECT_EQ(port.locks, 1);  // one hold for all reads
        EXPECT_EQ(record.value.current, c.status);
        // Default and range are constants and are filled in on the short path with one read as
        // well.
        EXPECT_EQ(record.value.defaultValue, 0);
        EXPECT_EQ(record.value.minimum, 0);
        EXPECT_EQ(record.value.maximum, 5);
    }
}

TEST(CompositeWrappers, ExternalFlashSortTranslatesTheUnitKind) {
    // With D120 at 0 the sort is 3 and the D122 answer does not matter. With D120 at 1, D122 is
    // translated: 0 to 0, 1 to 4 and 2 to 2.
    struct {
        std::int32_t d120, d122, sort;
    } cases[] = {{0, 1, 3}, {1, 0, 0}, {1, 1, 4}, {1, 2, 2}};
    for (const auto& c : cases) {
        FakeWrapperPort port;
        port.answers[A::GetExternalFlashStatusD120] = Reads(c.d120);
        port.answers[A::GetExternalFlashStatusD122] = Reads(c.d122);
        DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
        EXPECT_TRUE(GetExternalFlashSort(port, record));
        EXPECT_EQ(record.value.current, c.sort);
        EXPECT_EQ(port.lockDepth, 0);
    }
}

TEST(CompositeWrappers, ExternalFlashSortWithAnUnknownKindCarriesKind3) {
    FakeWrapperPort port;
    port.answers[A::GetExternalFlashStatusD120] = Reads(1);
    // The translation knows 0, 1 and 2, so 3 is the first kind without a sort.
    port.answers[A::GetExternalFlashStatusD122] = Reads(3);
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    EXPECT_FALSE(GetExternalFlashSort(port, record));
    EXPECT_EQ(port.errorKind, 3);  // never a false answer that reads as success
    // Both reads succeeded, so there is no device error to fetch; the getter has to set the kind
    // itself.
    EXPECT_EQ(port.fetches, 0);
    EXPECT_EQ(port.lockDepth, 0);
}

TEST(CompositeWrappers, NewTypeFlashModeWithoutSuchAUnitIsTheSingleMode8) {
    // Such a unit needs both D120 and D122 to be 1. A D120 of 0 or 2 ends after one read, and a
    // D122 of 0 after two. In none of the rows is the mode list itself read.
    struct {
        std::int32_t d120, d122;
        std::size_t reads;
    } cases[] = {{0, 1, 1}, {2, 1, 1}, {1, 0, 2}};
    for (const auto& c : cases) {
        FakeWrapperPort port;
        port.answers[A::GetExternalFlashStatusD120] = Reads(c.d120);
        port.answers[A::GetExternalFlashStatusD122] = Reads(c.d122);
        DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
        // A leftover count of 5 must be replaced by 1, or the caller would read stale entries
        // after the single mode.
        record.list.count = 5;
        EXPECT_TRUE(GetExternalNewTypeFlashMode(port, record));
        EXPECT_EQ(port.calls.size(), c.reads);
        EXPECT_EQ(record.list.current, 8);
        EXPECT_EQ(record.list.defaultValue, 8);
        EXPECT_EQ(record.list.count, 1);
        EXPECT_EQ(record.list.values[0], 8);
    }
}

TEST(CompositeWrappers, NewTypeFlashModeConvertsEveryModeOfTheList) {
    FakeWrapperPort port;
    port.answers[A::GetExternalFlashStatusD120] = Reads(1);
    port.answers[A::GetExternalFlashStatusD122] = Reads(1);
    // The third read fills a whole list, with values on both sides of the limit: 7 is the last
    // mode kept, while 9, 12 and -1 lie outside 0 to 7.
    port.answers[A::GetExternalNewTypeFlashMode] = [](DeviceValueRecord& r) {
        r.list.current = 9;
        r.list.defaultValue = 2;
        r.list.count = 4;
        r.list.values[0] = 0;
        r.list.values[1] = 12;
        r.list.values[2] = 7;
        r.list.values[3] = -1;
        return true;
    };
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    EXPECT_TRUE(GetExternalNewTypeFlashMode(port, record));
    // This check ends the test on failure, because the next line reads the third call by index.
    ASSERT_EQ(port.calls.size(), 3u);
    EXPECT_EQ(port.calls[2].accessor, A::GetExternalNewTypeFlashMode);
    // Current, default and list entries go through the same conversion: 9 becomes 8 and 2 stays 2.
    EXPECT_EQ(record.list.current, 8);
    EXPECT_EQ(record.list.defaultValue, 2);
    EXPECT_EQ(record.list.values[1], 8);
    EXPECT_EQ(record.list.values[2], 7);
    EXPECT_EQ(record.list.values[3], 8);
}

TEST(CompositeWrappers, LensStatusFromTheLensInfoAndTheDeviceStatus) {
    // Only a lens info of 1 leads to the second read, the device status, where bit 0x20 decides:
    // set gives 0x20000, clear gives 0x10000. The 0x1F row sets all the lower bits to show that
    // they do not count. Lens info 0 or 2 gives 0x30000 after one read, even if the flags would
    // have 0x20 set.
    struct {
        std::int32_t info, flags, status;
        std::size_t reads;
    } cases[] = {{1, 0x20, 0x20000, 2}, {1, 0x1F, 0x10000, 2}, {0, 0x20, 0x30000, 1}, {2, 0, 0x30000, 1}};
    for (const auto& c : cases) {
        FakeWrapperPort port;
        port.answers[A::GetLensInfoD0E1] = Reads(c.info);
        // The device status is scripted apart from the accessor answers, but the fake counts it
        // among the calls.
        port.statusAnswer = Reads(c.flags);
        DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
        EXPECT_TRUE(GetLensStatus(port, record));
        EXPECT_EQ(port.calls.size(), c.reads);
        EXPECT_EQ(record.value.current, c.status);
        EXPECT_EQ(record.value.defaultValue, 0x10000);
        EXPECT_EQ(record.value.minimum, 0x10000);
        EXPECT_EQ(record.value.maximum, 0x30000);
    }
    FakeWrapperPort port;
    port.answers[A::GetLensInfoD0E1] = Reads(1);
    // A failure in the second read must follow the same path as one in the first: device error
    // kind set, lock released.
    port.statusAnswer = Fails();
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    EXPECT_FALSE(GetLensStatus(port, record));
    EXPECT_EQ(port.errorKind, FakeWrapperPort::kDeviceErrorKind);
    EXPECT_EQ(port.lockDepth, 0);
}

TEST(CompositeWrappers, FocalLengthAndMaxApertureFillTheRangeFromLocalReads) {
    FakeWrapperPort port;
    port.answers[A::GetFocalLengthMin] = Reads(1800);
    port.answers[A::GetFocalLengthMax] = Reads(5500);
    port.answers[A::GetFocalLength] = Reads(3500);
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    // None of the three reads supplies a default, so the caller's 123 has to survive.
    record.value.defaultValue = 123;
    EXPECT_TRUE(GetFocalLength(port, record));
    // Minimum, maximum and current are read under one hold of the lock, not one hold each.
    EXPECT_EQ(port.locks, 1);
    EXPECT_EQ(record.value.current, 3500);
    EXPECT_EQ(record.value.minimum, 1800);
    EXPECT_EQ(record.value.maximum, 5500);
    EXPECT_EQ(record.value.defaultValue, 123);

    FakeWrapperPort lens;
    lens.answers[A::GetLensMaxApertureMin] = Reads(350);
    // The minimum read succeeds and the maximum read fails, which leaves the record partly filled.
    lens.answers[A::GetLensMaxApertureMax] = Fails();
    DeviceValueRecord r2 = RecordFor(FakeWrapperPort::kDevice);
    r2.value.current = 9;
    EXPECT_FALSE(GetLensMaxAperture(lens, r2));
    // The caller's 9 has already been replaced by 0 when the failure occurs, so after a false
    // return the record no longer holds its old contents.
    EXPECT_EQ(r2.value.current, 0);
    EXPECT_EQ(r2.value.minimum, 350);  // earlier steps stay
    EXPECT_EQ(lens.lockDepth, 0);
    // The same port and record are used again: once the maximum answers, the call succeeds and
    // completes the range with 560.
    lens.answers[A::GetLensMaxApertureMax] = Reads(560);
    EXPECT_TRUE(GetLensMaxAperture(lens, r2));
    EXPECT_EQ(r2.value.maximum, 560);
}

TEST(CompositeWrappers, PresetNumberPicksTheNameAccessor) {
    // Family and preset number together choose the accessor, and the direction becomes the mode: 0
    // for a get, 1 for a set. The still rows use both ends of the valid range, 1 and 6.
    struct {
        PresetFamily family;
        WrapperDirection dir;
        std::uint32_t preset;
        A accessor;
        std::int32_t mode;
    } cases[] = {
        {PresetFamily::Still, WrapperDirection::Get, 1, A::AccessWBPresetName1, 0},
        {PresetFamily::Still, WrapperDirection::Set, 6, A::AccessWBPresetName6, 1},
        {PresetFamily::Movie, WrapperDirection::Get, 3, A::AccessMovieWBPresetName3, 0},
        {PresetFamily::Movie, WrapperDirection::Set, 5, A::AccessMovieWBPresetName5, 1},
    };
    for (const auto& c : cases) {
        FakeWrapperPort port;
        DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
        // No answer is scripted here, and the fake treats such an accessor as succeeding.
        EXPECT_TRUE(AccessPresetName(port, c.family, c.dir, record, c.preset));
        ASSERT_EQ(port.calls.size(), 1u);
        EXPECT_EQ(port.calls[0].accessor, c.accessor);
        EXPECT_EQ(port.calls[0].mode, c.mode);
        EXPECT_TRUE(port.calls[0].locked);
    }
    // A preset outside 1 to 6 is not an error: the call returns true without reaching the device,
    // so the return value alone does not show that a name was read or written.
    for (std::uint32_t preset : {0u, 7u, 0xFFFFFFFFu}) {
        FakeWrapperPort port;
        DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
        EXPECT_TRUE(AccessPresetName(port, PresetFamily::Still, WrapperDirection::Get, record, preset));
        EXPECT_TRUE(port.calls.empty());
        EXPECT_EQ(port.lockDepth, 0);
    }
    FakeWrapperPort port;
    // A valid preset whose accessor fails does return false, with the device's error fetched under
    // the lock as in the getters.
    port.answers[A::AccessWBPresetName2] = Fails();
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    EXPECT_FALSE(AccessPresetName(port, PresetFamily::Still, WrapperDirection::Set, record, 2));
    EXPECT_EQ(port.errorKind, FakeWrapperPort::kDeviceErrorKind);
    EXPECT_TRUE(port.fetchedLocked);
}

}  // namespace
}  // namespace ov::test
