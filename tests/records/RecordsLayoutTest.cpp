// The layouts themselves are checked at compile time inside the headers; these cases check what a
// static_assert cannot: that values written through the fields land on the bytes the other side reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "contracts/DriverRecords.h"
#include "contracts/TarnRecords.h"
#include "device/plover/records/DevCtrlRecords.h"

namespace {

// Goes through memcpy because some offsets used below, such as a pointer at 18, are not aligned
// for T, and dereferencing a cast pointer there would be undefined. T must be trivially copyable,
// and the caller must keep offset + sizeof(T) inside the record.
template <typename T>
T ReadAt(const void* base, std::size_t offset) {
    T v{};
    std::memcpy(&v, static_cast<const std::uint8_t*>(base) + offset, sizeof v);
    return v;
}

TEST(RecordsLayout, DriverCallBlockPointersAtWordOffsets) {
    ov::PtpRequestBlock request{};
    ov::PtpResponseBlock response{};
    std::uint8_t data[4] = {};
    ov::DriverCallBlock block{};
    block.request = &request;
    block.data = data;
    block.response = &response;
    block.dataLength = 4;
    EXPECT_EQ(ReadAt<void*>(&block, 32), &request);
    // The pointer follows the four-byte length at 40 directly (40 + 4 = 44). Natural alignment
    // would push an eight-byte pointer to 48, so this fails if the record loses its packing.
    EXPECT_EQ(ReadAt<void*>(&block, 44), data);
    EXPECT_EQ(ReadAt<void*>(&block, 56), &response);
    EXPECT_EQ(ReadAt<std::uint32_t>(&block, 40), 4u);
}

// Only the address is used, so the body stays empty; the signature has to fit the notify field.
void Notify(std::uint32_t, std::uint64_t) {}

TEST(RecordsLayout, DriverOpenDeviceRecordCarriesCallbackAtTwelve) {
    ov::DriverOpenDeviceRecord rec{};
    rec.notify = &Notify;
    rec.reserved1 = 0x1122334455667788ull;
    EXPECT_EQ(ReadAt<ov::OvDriverNotificationProc>(&rec, 12), &Notify);
    // The callback takes bytes 12 to 19, so the next field starts at 20.
    EXPECT_EQ(ReadAt<std::uint64_t>(&rec, 20), 0x1122334455667788ull);
}

TEST(RecordsLayout, PropertyDescriptionSharedByRequestAndEventPoll) {
    ov::PropertyRequestRecord request{};
    request.property.index = 117;
    request.property.arrays.currentCount = 3;
    request.property.list.values[0] = -7;
    ov::EventPollRecord poll{};
    // Copies the description as one block, so an offset inside it holds in both records. It starts
    // at 24 in the poll and at 8 in the request: currentCount, 608 bytes in, is read at 632 and
    // 616.
    std::memcpy(&poll.property, &request.property, sizeof request.property);
    EXPECT_EQ(ReadAt<std::uint16_t>(&poll, 24), 117);
    EXPECT_EQ(ReadAt<std::int32_t>(&request, 616), 3);
    EXPECT_EQ(ReadAt<std::int32_t>(&poll, 24 + 608), 3);
    EXPECT_EQ(ReadAt<std::int32_t>(&request, 36), -7);
}

TEST(RecordsLayout, ObjectDataBufferPointerAtTwentyEight) {
    // Left unfilled, since only its address is compared.
    std::uint8_t buffer[8];
    ov::ObjectDataRecord rec{};
    rec.buffer = buffer;
    EXPECT_EQ(ReadAt<void*>(&rec, 28), buffer);
}

TEST(RecordsLayout, DeviceControlResultWords) {
    EXPECT_EQ(ov::MakeDeviceControlResult(ov::kOvDcClass_NotOpen, ov::kOvDcUnit_Entry, 0x27), 0x03F30027u);
    EXPECT_EQ(ov::DeviceControlClass(0xFE002019u), ov::kOvDcClass_Busy);
    // Success does not mean zero: a word with only low bits set still counts.
    EXPECT_TRUE(ov::DeviceControlSucceeded(0x0000BEEFu));
}

TEST(RecordsLayout, EnumRecordPointerRoundTripsAtEighteen) {
    std::uint32_t values[3] = {10, 20, 30};
    ov::TARNEnumRecord rec{};
    rec.elementKind = ov::kOvTARNEnumElement_Unsigned;
    rec.elementCount = 3;
    rec.elementSize = 4;
    rec.elements = values;
    EXPECT_EQ(ReadAt<void*>(&rec, 18), static_cast<void*>(values));
    EXPECT_EQ(ReadAt<std::uint16_t>(&rec, 16), 4);

    // A host writes the pointer bytes itself; the module reads them back through the field.
    std::uint8_t raw[sizeof(ov::TARNEnumRecord)] = {};
    // Points at the second element, so the result cannot be confused with the pointer stored in
    // rec.
    void* p = values + 1;
    std::memcpy(raw + 18, &p, sizeof p);
    ov::TARNEnumRecord fromHost;
    std::memcpy(&fromHost, raw, sizeof raw);
    // Copied into an aligned local first, because EXPECT_EQ binds its arguments by reference and
    // offset 18 is misaligned for a pointer.
    void* got = fromHost.elements;
    EXPECT_EQ(got, static_cast<void*>(values + 1));
    EXPECT_EQ(static_cast<std::uint32_t*>(got)[0], 20u);
}

TEST(RecordsLayout, RangeRecordDoublesOnTwoByteBoundaries) {
    ov::TARNRangeRecord rec{};
    // Both limits are exact in binary, so comparing them with EXPECT_EQ is reliable.
    rec.minimum = -2.5;
    rec.maximum = 7.25;
    rec.stepCount = 12;
    EXPECT_EQ(ReadAt<double>(&rec, 24), -2.5);
    EXPECT_EQ(ReadAt<double>(&rec, 32), 7.25);
    EXPECT_EQ(ReadAt<std::uint32_t>(&rec, 40), 12u);
}

TEST(RecordsLayout, HostRecordsCarryPointersAndReferencesWhereHostsLookForThem) {
    int target = 0;
    ov::TARNObjectRecord object{};
    object.hostRef = 0xA1B2C3D4E5F60718ull;
    object.moduleRef = &target;
    EXPECT_EQ(ReadAt<std::uint64_t>(&object, 8), 0xA1B2C3D4E5F60718ull);
    EXPECT_EQ(ReadAt<void*>(&object, 16), static_cast<void*>(&target));

    const char* text = "question";
    ov::TARNUIRequestRecord ui{};
    ui.text = text;
    ui.detail = "";
    // For const char* EXPECT_EQ compares addresses, not characters, which is what is wanted here.
    EXPECT_EQ(ReadAt<const char*>(&ui, 12), text);

    ov::TARNDataInfoRecord info{};
    // Entry 3 checks the element width as well as the start of the array: with two-byte entries,
    // 42 - 3 * 2 puts entry 0 at 36.
    info.image.bitsPerComponent[3] = 8;
    info.dataKind = ov::kOvTARNDataKind_Thumbnail;
    EXPECT_EQ(ReadAt<std::uint16_t>(&info, 42), 8);
    // Written as info.dataKind and read through info.file, so both names must reach the same
    // bytes.
    EXPECT_EQ(info.file.dataKind, ov::kOvTARNDataKind_Thumbnail);
}

}  // namespace
