// Device object: the property accessor table, walked row by row, the four bodies and the lens type.
#include "ObjectFakeEntry.h"
#include "device/plover/property/PropertyTable.h"

#include <set>

namespace ov::test {
namespace {

// Answers a property get as a camera would for each body; records nothing of its own.
std::uint32_t AnswerProperty(void* r) {
    // Numbers are built from the property index, so an answer for the wrong property or a swapped
    // field shows. Index 2 gives value 1002, default 2002, minimum -2 and maximum 3002.
    auto& request = *static_cast<PropertyRequestRecord*>(r);
    // A set succeeds and leaves the record alone; the test examines the request that was sent
    // instead.
    if (request.mode != kOvDevCtrlMode_Get) return 0;
    PropertyDescription& p = request.property;
    std::int32_t i = p.index;
    p.getSet = 1;
    p.value = 1000 + i;
    p.defaultValue = 2000 + i;
    p.minimum = -i;
    p.maximum = 3000 + i;
    // The cast keeps the low byte, so the sum wraps at 256: index 250 with k = 7 gives 257, stored
    // as 1.
    for (int k = 0; k < 8; ++k) p.extra[k] = static_cast<std::uint8_t>(i + k);
    // This index is answered through the arrays alone and returns before the list and text are
    // filled.
    if (p.index == 117) {  // the array property
        p.arrays.currentCount = 2;
        p.arrays.current[0] = i;
        p.arrays.current[1] = i + 1;
        p.arrays.defaultCount = 1;
        p.arrays.defaults[0] = -i;
        return 0;
    }
    // The answer does not depend on the accessor's body: value, list and string properties all get
    // a number, a list and a text, and each body takes its own part.
    p.count = 3;
    p.list.values[0] = i;
    p.list.values[1] = i + 1;
    p.list.values[2] = i + 2;
    std::string text = "name" + std::to_string(i);
    // The length counts the characters only, and no terminating NUL is copied: index 5 sends
    // "name5" with length 5.
    p.list.textLength = static_cast<std::uint8_t>(text.size());
    std::memcpy(p.list.text, text.data(), text.size());
    return 0;
}

TEST(DeviceObjectAccessorTable, RowsCoverTheAccessorSlots) {
    // Sets drop duplicates, so comparing their sizes with the row count below proves that no two
    // rows share a slot or a property index.
    std::set<std::uint16_t> slots, indices;
    for (const auto& row : kPropertyAccessors) {
        slots.insert(row.slot);
        indices.insert(row.propertyIndex);
        // Comparing addresses shows that the lookup returns this very row, not another one with
        // the same slot.
        EXPECT_EQ(&row, FindPropertyAccessor(static_cast<DeviceAccessor>(row.slot))) << row.name;
    }
    EXPECT_EQ(kPropertyAccessorCount, slots.size());
    // The range holds 258 slots. Ten of them have no row (103, 109 and 191 to 198), which leaves
    // 248 that must have one.
    for (std::uint16_t s = 70; s <= 327; ++s) {
        bool other = s == 103 || s == 109 || (s >= 191 && s <= 198);
        EXPECT_EQ(!other, slots.count(s) == 1) << "slot " << s;
        if (other) {
            EXPECT_EQ(nullptr, FindPropertyAccessor(static_cast<DeviceAccessor>(s)));
        }
    }
    // The slots just outside both ends must give null rather than a neighbouring row.
    EXPECT_EQ(nullptr, FindPropertyAccessor(static_cast<DeviceAccessor>(69)));
    EXPECT_EQ(nullptr, FindPropertyAccessor(static_cast<DeviceAccessor>(328)));
    // Every property index but 208, 231, 246 and 247 has exactly one accessor.
    EXPECT_EQ(kPropertyAccessorCount, indices.size());
    for (std::uint16_t i : {208, 231, 246, 247}) EXPECT_EQ(0u, indices.count(i));

    struct Spot {
        DeviceAccessor accessor;
        PropertyBody body;
        std::uint8_t index;
        AccessorModes modes;
        std::uint16_t code;
    };
    using B = PropertyBody;
    using M = AccessorModes;
    // The sample has at least one row for each of the four bodies and for both GetSet and GetOnly,
    // with the expected values written out by hand.
    const Spot spots[] = {
        {DeviceAccessor::AccessCompressionSetting, B::Value, 2, M::GetSet, 0x5004},
        {DeviceAccessor::AccessImageSize, B::List, 0, M::GetSet, 0x5003},
        {DeviceAccessor::AccessExternalFlashComp, B::Value, 229, M::GetSet, 0xD124},
        {DeviceAccessor::GetFocalLength, B::Value, 209, M::GetOnly, 0x5008},
        {DeviceAccessor::AccessUserComment, B::String, 155, M::GetSet, 0xD090},
        {DeviceAccessor::AccessRawJpegTransferStatus, B::Value, 190, M::GetSet, 0x0000},
        {DeviceAccessor::GetUserMode, B::Value, 109, M::GetOnly, 0xD0FC},
        {DeviceAccessor::AccessTimeCodeOrigin, B::Array, 117, M::GetSet, 0xD1FD},
        {DeviceAccessor::AccessLiveViewImageModeHint, B::List, 166, M::GetSet, 0xD12E},
        {DeviceAccessor::GetChangeMonitorOffStatus, B::List, 197, M::GetOnly, 0xD1BA},
        {DeviceAccessor::AccessPrimarySlot, B::Value, 121, M::GetSet, 0xD156},
    };
    for (const auto& s : spots) {
        const PropertyAccessorRow* row = FindPropertyAccessor(s.accessor);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(s.body, row->body) << row->name;
        EXPECT_EQ(s.index, row->propertyIndex) << row->name;
        EXPECT_EQ(s.modes, row->modes) << row->name;
        // The code is looked up through the row's property index, so this checks the link between
        // the accessor table and the property table as well as the index itself.
        EXPECT_EQ(s.code, ov::device::kBuiltInPropertyTable.at(row->propertyIndex).code) << row->name;
    }
}

// An accessor's body agrees with its property's form, except for three list accessors over single-value
// properties. (Accessors name their property; the name check is compiled into the table.)
TEST(DeviceObjectAccessorTable, AgreesWithThePropertyTable) {
    // These property indices have a list accessor although their own entry is not an enumeration.
    // A new exception must be added here, or the comparison below fails.
    const std::set<std::uint8_t> listOverValue = {98, 143, 185};
    for (const auto& row : kPropertyAccessors) {
        SCOPED_TRACE(row.name);
        const auto& entry = ov::device::kBuiltInPropertyTable.at(row.propertyIndex);
        const std::uint16_t form =
            listOverValue.count(row.propertyIndex) ? std::uint16_t{ov::device::kFormEnumeration} : entry.form;
        // The numbers of PropertyBody are compared directly with the form codes, so renumbering
        // either side breaks this match.
        EXPECT_EQ(static_cast<std::uint16_t>(row.body), form);
    }
}

using DeviceObjectAccessors = DeviceObjectTest;

// Every row: a write sends the row's index with the right mode and value; a read brings the
// camera's answer back into the record as the row's body says.
TEST_F(DeviceObjectAccessors, EveryRowReadsAndWritesItsProperty) {
    OpenCamera(1);
    fake.On(kOvDevCtrl_DeviceProperty, AnswerProperty);
    for (const auto& row : kPropertyAccessors) {
        SCOPED_TRACE(row.name);
        const auto accessor = static_cast<DeviceAccessor>(row.slot);
        // A get-only row does not refuse a set: the call succeeds, but the request goes out in get
        // mode, as checked below.
        const bool settable = row.modes == AccessorModes::GetSet;

        // Write.
        DeviceValueRecord r = Record();
        // Only the member that belongs to the row's body is filled, since that is the one the
        // accessor has to carry into the request.
        switch (row.body) {
        case PropertyBody::Value:
            r.value.current = 77;
            break;
        case PropertyBody::List:
            r.list.current = 77;
            break;
        case PropertyBody::String:
            r.text.length = 3;
            std::memcpy(r.text.text, "abc", 3);
            break;
        case PropertyBody::Array:
            r.array.firstCount = 2;
            r.array.first[0] = 5;
            r.array.first[1] = 6;
            break;
        }
        // With the earlier calls cleared, the count of one shows that an access costs exactly one
        // command.
        fake.calls.clear();
        ASSERT_TRUE(device->AccessProperty(accessor, r, kOvDevCtrlMode_Set));
        ASSERT_EQ(1u, fake.calls.size());
        auto sent = fake.calls[0].As<PropertyRequestRecord>();
        EXPECT_EQ(kOvDevCtrl_DeviceProperty, fake.calls[0].command);
        EXPECT_EQ(kOvDevCtrlSessionHandle, sent.session);
        EXPECT_EQ(row.propertyIndex, sent.property.index);
        EXPECT_EQ(settable ? kOvDevCtrlMode_Set : kOvDevCtrlMode_Get, sent.mode);
        if (settable) {
            switch (row.body) {
            case PropertyBody::Value:
            case PropertyBody::List:
                EXPECT_EQ(77, sent.property.value);
                break;
            case PropertyBody::String:
                EXPECT_EQ(3, sent.property.list.textLength);
                EXPECT_EQ(0, std::memcmp("abc", sent.property.list.text, 3));
                break;
            case PropertyBody::Array:
                EXPECT_EQ(2, sent.property.arrays.currentCount);
                EXPECT_EQ(5, sent.property.arrays.current[0]);
                EXPECT_EQ(6, sent.property.arrays.current[1]);
                break;
            }
        }

        // Read.
        r = Record();
        fake.calls.clear();
        ASSERT_TRUE(device->AccessProperty(accessor, r, kOvDevCtrlMode_Get));
        // The recorded request shows the state before the camera answered: its value is still 0,
        // although AnswerProperty writes 1000 + i into the live record.
        sent = fake.calls.at(0).As<PropertyRequestRecord>();
        EXPECT_EQ(kOvDevCtrlMode_Get, sent.mode);
        EXPECT_EQ(0, sent.property.value);  // a zeroed request
        const std::int32_t i = row.propertyIndex;
        switch (row.body) {
        case PropertyBody::Value:
            EXPECT_EQ(1000 + i, r.value.current);
            EXPECT_EQ(2000 + i, r.value.defaultValue);
            EXPECT_EQ(-i, r.value.minimum);
            EXPECT_EQ(3000 + i, r.value.maximum);
            // The last of the eight extra bytes is checked, with the same wrap to a byte as in
            // AnswerProperty.
            EXPECT_EQ(static_cast<std::uint8_t>(i + 7), r.value.extra[7]);
            // The flag carries the answer's getSet, which AnswerProperty sets to 1.
            EXPECT_EQ(1, r.value.flag);
            break;
        case PropertyBody::List:
            EXPECT_EQ(1000 + i, r.list.current);
            EXPECT_EQ(2000 + i, r.list.defaultValue);
            EXPECT_EQ(1, r.list.getSet);
            ASSERT_EQ(3, r.list.count);
            EXPECT_EQ(i + 2, r.list.values[2]);
            break;
        case PropertyBody::String:
            // The answer carried no NUL, so this also requires the text in the record to end right
            // after its last character.
            EXPECT_STREQ(("name" + std::to_string(i)).c_str(), r.text.text);
            EXPECT_EQ(static_cast<std::int32_t>(("name" + std::to_string(i)).size()), r.text.length);
            break;
        case PropertyBody::Array:
            // The camera's current values arrive as the first array and its defaults as the
            // second. For index 117 that is 117 and 118, then -117.
            ASSERT_EQ(2, r.array.firstCount);
            EXPECT_EQ(i + 1, r.array.first[1]);
            ASSERT_EQ(1, r.array.secondCount);
            EXPECT_EQ(-i, r.array.second[0]);
            EXPECT_EQ(1, r.array.flag);
            break;
        }
    }
}

TEST_F(DeviceObjectAccessors, AFailedReadLeavesTheRecordAndReportsTheClass) {
    OpenCamera(1);
    // The low 24 bits of this code come back as the detail, 0xF4001A, while the class is reported
    // separately as kind 3.
    fake.Fail(kOvDevCtrl_DeviceProperty, 0x02F4001A);
    DeviceValueRecord r = Record();
    // A value set beforehand shows that the record is written only after the camera has answered
    // with success.
    r.value.current = 5;
    EXPECT_FALSE(device->AccessProperty(DeviceAccessor::GetBatteryLevel, r));
    EXPECT_EQ(5, r.value.current);
    EXPECT_EQ(3, LastError(device).kind);
    EXPECT_EQ(0xF4001A, LastError(device).detail);

    // Slot 103 has no row in the table. The access fails with kind 5, which tells it apart from
    // the kind 3 of the failed command above.
    EXPECT_FALSE(device->AccessProperty(static_cast<DeviceAccessor>(103), r));
    EXPECT_EQ(5, LastError(device).kind);
}

TEST_F(DeviceObjectAccessors, BodiesStayWithinTheirLists) {
    OpenCamera(1);
    fake.On(kOvDevCtrl_DeviceProperty, [](void* r) -> std::uint32_t {
        auto& p = static_cast<PropertyRequestRecord*>(r)->property;
        // The counts are deliberately out of range in both directions. The list count 200 is cut
        // to 128, the array count 1000 to 64, and the negative count -5 becomes 0, so none of them
        // can lead a copy past its array.
        p.count = 200;  // more than the 128 a list holds
        for (std::size_t k = 0; k < kOvPropertyMaxValues; ++k) p.list.values[k] = static_cast<std::int32_t>(k);
        p.arrays.currentCount = 1000;
        p.arrays.defaultCount = -5;
        return 0;
    });
    DeviceValueRecord r = Record();
    ASSERT_TRUE(device->AccessProperty(DeviceAccessor::AccessSensitivity, r));
    EXPECT_EQ(128, r.list.count);
    // The values equal their positions, so 127 in the last place shows that the list was copied up
    // to its full length.
    EXPECT_EQ(127, r.list.values[127]);

    r = Record();
    ASSERT_TRUE(device->AccessProperty(DeviceAccessor::AccessTimeCodeOrigin, r));
    EXPECT_EQ(64, r.array.firstCount);
    EXPECT_EQ(0, r.array.secondCount);

    // A write sends the low byte of the string length.
    fake.On(kOvDevCtrl_DeviceProperty, [](void*) -> std::uint32_t { return 0; });
    fake.calls.clear();
    r = Record();
    // 0x103 is 259, and its low byte is 3, which happens to be the length of "xyz".
    r.text.length = 0x103;
    std::memcpy(r.text.text, "xyz", 3);
    ASSERT_TRUE(device->AccessProperty(DeviceAccessor::AccessArtistName, r, kOvDevCtrlMode_Set));
    auto sent = fake.calls.at(0).As<PropertyRequestRecord>();
    EXPECT_EQ(3, sent.property.list.textLength);
    EXPECT_EQ('z', sent.property.list.text[2]);
}

// The result starts from property 246 and gains bits from property 247, while property 244 decides
// bits 12 and 13. The rows change these inputs separately and together.
TEST_F(DeviceObjectAccessors, LensTypeCombinesThreeProperties) {
    struct Row {
        std::int32_t type, flags, info, expected;
    };
    // With info 100, bits 0, 1, 7, 8 and 13 are cleared and bit 12 is set: 0x21FF leaves 0x7C,
    // 0x1000 makes it 0x107C, and flag 0x80 adds 0x200, giving 0x127C. Infos 149, 155 and 157 set
    // bit 13 instead: 0x40 with flag 0x20 gives 0x40 + 0x2000 + 0x08 = 0x2048. Info 158 falls
    // outside these cases and leaves 0x0040 as it is.
    const Row rows[] = {
        {0x0000, 0x00, 0, 0x0000},   {0x3183, 0x00, 0, 0x0183},  // other lens info clears bits 12 and 13
        {0x0000, 0xF0, 0, 0x022C},                               // bits 4..7 become 2, 3, 5, 9
        {0x0000, 0x10, 0, 0x0004},   {0x2183, 0x00, 100, 0x1000}, {0x21FF, 0x80, 100, 0x127C},
        {0x1183, 0x00, 149, 0x2000}, {0x0001, 0x00, 155, 0x2000}, {0x0040, 0x20, 157, 0x2048},
        {0x0040, 0x00, 158, 0x0040},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        OpenCamera(1);
        fake.On(kOvDevCtrl_DeviceProperty, [row](void* r) -> std::uint32_t {
            auto& p = static_cast<PropertyRequestRecord*>(r)->property;
            // Any other index is answered with -1, whose bits are all set, so reading a wrong
            // property would spoil the result.
            p.value = p.index == 246 ? row.type : p.index == 247 ? row.flags : p.index == 244 ? row.info : -1;
            return 0;
        });
        DeviceValueRecord r = Record();
        ASSERT_TRUE(device->GetLensType(r));
        EXPECT_EQ(row.expected, r.value.current);
        auto reads = fake.Of(kOvDevCtrl_DeviceProperty);
        // The three reads must come in this order and with no others: type, flags, then lens info.
        ASSERT_EQ(3u, reads.size());
        EXPECT_EQ(246, reads[0].As<PropertyRequestRecord>().property.index);
        EXPECT_EQ(247, reads[1].As<PropertyRequestRecord>().property.index);
        EXPECT_EQ(244, reads[2].As<PropertyRequestRecord>().property.index);
        // The session is closed so that the next row can open camera 1 again.
        device->CloseSession(1, 0);
    }

    OpenCamera(1);
    int n = 0;
    // The counter starts after the camera is open, so the second call is the read of property 247.
    // One failure among the three reads fails the whole operation, and its code is reported as
    // kind 9.
    fake.On(kOvDevCtrl_DeviceProperty, [&n](void*) -> std::uint32_t { return ++n == 2 ? 0x05F60001 : 0; });
    DeviceValueRecord r = Record();
    EXPECT_FALSE(device->GetLensType(r));
    EXPECT_EQ(9, LastError(device).kind);
}

}  // namespace
}  // namespace ov::test
