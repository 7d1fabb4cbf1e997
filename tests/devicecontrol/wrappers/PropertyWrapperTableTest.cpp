// Every wrapper row against the device object's accessor table, and every row through the one body.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "FakeWrapperPort.h"
#include "devicecontrol/plover/wrappers/PropertyWrapper.h"

namespace ov::test {
namespace {

using convert::ConversionId;
using convert::Direction;

// Walks the table once and holds each row against the accessor it names. The strict comparison
// with the previous position fails on a repeated slot as well as on a wrong order, so a new row
// has to be inserted at its place, not appended.
TEST(PropertyWrapperTable, RowsMatchTheDeviceAccessorsAndTheirModes) {
    std::uint16_t previous = 0;
    std::set<std::string> names;
    for (const auto& row : kPropertyWrappers) {
        SCOPED_TRACE(row.name);
        EXPECT_GT(static_cast<std::uint16_t>(row.position), previous) << "rows in interface order, one per slot";
        previous = static_cast<std::uint16_t>(row.position);
        EXPECT_GE(static_cast<std::uint16_t>(row.position), 74);
        EXPECT_LE(static_cast<std::uint16_t>(row.position), 519);
        EXPECT_TRUE(names.insert(row.name).second);
        const std::string name = row.name;
        const bool set = row.direction == WrapperDirection::Set;
        EXPECT_EQ(name.substr(0, 3), set ? "Set" : "Get");
        EXPECT_EQ(AccessMode(row.direction), set ? 1 : 0);

        const PropertyAccessorRow* accessor = FindPropertyAccessor(row.accessor);
        // This must be fatal, because the checks below read through the pointer; the rows after a
        // missing accessor are then not checked in that run.
        ASSERT_NE(accessor, nullptr);
        EXPECT_EQ(row.propertyIndex, accessor->propertyIndex);
        // Only Set rows ask for an accessor that can do both. The modes behind a Get row are not
        // checked here.
        if (set) {
            EXPECT_EQ(accessor->modes, AccessorModes::GetSet) << accessor->name;
        }
        // This holds one way only: a List accessor may have a row without a list step.
        if (row.listAfter != ListAfter::None) {
            EXPECT_EQ(accessor->body, PropertyBody::List);
        }
        if (row.kind == WrapperKind::IdArgument) {
            EXPECT_EQ(accessor->body, PropertyBody::Array);
        }
        // Compares addresses, so the lookup has to return the table's own element, not a copy or
        // another row with equal fields.
        EXPECT_EQ(FindPropertyWrapper(static_cast<std::uint16_t>(row.position)), &row);
    }
    // 73 and 520 lie just outside the 74 to 519 allowed above, so they catch a lookup that is off
    // by one at either end.
    EXPECT_EQ(FindPropertyWrapper(73), nullptr);
    EXPECT_EQ(FindPropertyWrapper(128), nullptr);  // a composite read, not a row
    EXPECT_EQ(FindPropertyWrapper(520), nullptr);
}

// Pairs rows by the name behind the three-letter prefix: GetFlashMode and SetFlashMode both leave
// FlashMode. A Set row without a Get of the same name passes without a check.
TEST(PropertyWrapperTable, GetAndSetOfOnePropertyShareAccessorAndConversion) {
    for (const auto& set : kPropertyWrappers) {
        if (set.direction != WrapperDirection::Set) continue;
        for (const auto& get : kPropertyWrappers) {
            if (get.direction != WrapperDirection::Get || std::strcmp(get.name + 3, set.name + 3) != 0) continue;
            SCOPED_TRACE(set.name);
            EXPECT_EQ(get.accessor, set.accessor);
            // The exposure delay reads through its converter and writes through its own map: one id for both.
            EXPECT_EQ(get.conversion, set.conversion);
        }
    }
}

TEST(PropertyWrapperTable, AnUnknownDeviceFailsWithKind3BeforeAnything) {
    for (const auto& row : kPropertyWrappers) {
        SCOPED_TRACE(row.name);
        FakeWrapperPort port;
        DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice + 1);
        // A value other than zero, so that a wrapper that cleared or converted the record before
        // the device check would show up in the byte comparison below.
        record.value.current = 6;
        DeviceValueRecord before = record;
        EXPECT_FALSE(RunPropertyWrapper(port, row, record));
        EXPECT_EQ(port.errorKind, 3);
        // Only the upper half is compared, because the fake builds the location from its own
        // __LINE__, which moves when that header is edited.
        EXPECT_EQ(port.errorLocation >> 16, 0xFF);
        EXPECT_TRUE(port.calls.empty());
        EXPECT_EQ(port.lockDepth, 0);
        EXPECT_FALSE(port.checkedUnlocked) << "checked without the hold of the call";
        EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
    }
}

// The overload with a separate id is used here. The record holds 0, which the fake refuses, so
// success shows that the argument was looked up.
TEST(PropertyWrapperTable, IdArgumentRowsLookUpTheArgumentAndPassTheRecordUnchanged) {
    int seen = 0;
    for (const auto& row : kPropertyWrappers) {
        if (row.kind != WrapperKind::IdArgument) continue;
        ++seen;
        FakeWrapperPort port;
        DeviceValueRecord record = RecordFor(0);  // the record's own id is not what is looked up
        EXPECT_TRUE(RunPropertyWrapper(port, row, FakeWrapperPort::kDevice, record));
        ASSERT_EQ(port.calls.size(), 1u);
        EXPECT_EQ(record.deviceId, 0);
        // Same port, now with id 8: the count of calls must stay at 1, as the refusal comes before
        // the device is reached.
        EXPECT_FALSE(RunPropertyWrapper(port, row, FakeWrapperPort::kDevice + 1, record));
        EXPECT_EQ(port.calls.size(), 1u);
    }
    // Without this count the test would pass with no IdArgument row in the table at all.
    EXPECT_EQ(seen, 2);
}

// A module value that the row's conversion can send, and what the device then receives.
bool SendableValue(const PropertyWrapperRow& row, std::int32_t& module, std::int32_t& device) {
    // Starts from camera value 1 and converts it to the module's value, then back to get what
    // should be sent. For the flash mode, 1 becomes module value 7. The answer is that of the
    // second conversion, so it is false when the module value has no camera value.
    module = 1;
    convert::Convert(row.conversion, module, Direction::ToModule);
    device = module;
    return convert::Convert(row.conversion, device, Direction::ToDevice);
}

TEST(PropertyWrapperTable, EveryRowCallsItsAccessorOnceUnderTheLockWithItsMode) {
    for (const auto& row : kPropertyWrappers) {
        SCOPED_TRACE(row.name);
        FakeWrapperPort port;
        DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
        std::int32_t module = 0, device = 0;
        // Get rows and Set rows without a conversion keep 0 for both values, so such a Set must
        // send 0 unchanged.
        if (row.direction == WrapperDirection::Set && row.conversion != ConversionId::None) {
            ASSERT_TRUE(SendableValue(row, module, device));
        }
        record.value.current = module;
        // The result is left out on purpose: with no scripted answer the record comes back as
        // sent, and whether that converts back differs by row. Only the call itself is judged
        // here.
        RunPropertyWrapper(port, row, FakeWrapperPort::kDevice, record);
        ASSERT_EQ(port.calls.size(), 1u);
        EXPECT_EQ(port.calls[0].accessor, row.accessor);
        EXPECT_EQ(port.calls[0].mode, row.direction == WrapperDirection::Set ? 1 : 0);
        EXPECT_TRUE(port.calls[0].locked);
        EXPECT_EQ(port.lockDepth, 0);
        if (row.direction == WrapperDirection::Set) {
            EXPECT_EQ(port.calls[0].sentValue, device);
        }
    }
}

TEST(PropertyWrapperTable, EveryRowHandsOnTheDeviceError) {
    for (const auto& row : kPropertyWrappers) {
        SCOPED_TRACE(row.name);
        FakeWrapperPort port;
        port.answers[row.accessor] = Fails();
        DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
        std::int32_t module = 0, device = 0;
        if (row.direction == WrapperDirection::Set && row.conversion != ConversionId::None) {
            SendableValue(row, module, device);
        }
        record.value.current = module;
        EXPECT_FALSE(RunPropertyWrapper(port, row, FakeWrapperPort::kDevice, record));
        // Exactly one fetch, and the fetched kind 42 must survive: a later SetError with kind 3
        // would hide what the device reported.
        EXPECT_EQ(port.fetches, 1);
        EXPECT_TRUE(port.fetchedLocked);
        EXPECT_EQ(port.errorKind, FakeWrapperPort::kDeviceErrorKind);
        EXPECT_EQ(port.errorLocation, FakeWrapperPort::kDeviceErrorLocation);
        EXPECT_EQ(port.lockDepth, 0);
    }
}

}  // namespace
}  // namespace ov::test
