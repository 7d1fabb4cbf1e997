// The layouts themselves are checked at compile time inside the headers; these cases check what a
// static_assert cannot: that values written through the fields land on the bytes the other side reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "device/records/DevCtrlRecords.h"
#include "device/records/DriverRecords.h"

namespace {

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
    EXPECT_EQ(ReadAt<void*>(&block, 44), data);
    EXPECT_EQ(ReadAt<void*>(&block, 56), &response);
    EXPECT_EQ(ReadAt<std::uint32_t>(&block, 40), 4u);
}

void Notify(std::uint32_t, std::uint64_t) {}

TEST(RecordsLayout, DriverOpenDeviceRecordCarriesCallbackAtTwelve) {
    ov::DriverOpenDeviceRecord rec{};
    rec.notify = &Notify;
    rec.reserved1 = 0x1122334455667788ull;
    EXPECT_EQ(ReadAt<ov::OvDriverNotificationProc>(&rec, 12), &Notify);
    EXPECT_EQ(ReadAt<std::uint64_t>(&rec, 20), 0x1122334455667788ull);
}

TEST(RecordsLayout, PropertyDescriptionSharedByRequestAndEventPoll) {
    ov::PropertyRequestRecord request{};
    request.property.index = 117;
    request.property.arrays.currentCount = 3;
    request.property.list.values[0] = -7;
    ov::EventPollRecord poll{};
    std::memcpy(&poll.property, &request.property, sizeof request.property);
    EXPECT_EQ(ReadAt<std::uint16_t>(&poll, 24), 117);
    EXPECT_EQ(ReadAt<std::int32_t>(&request, 616), 3);
    EXPECT_EQ(ReadAt<std::int32_t>(&poll, 24 + 608), 3);
    EXPECT_EQ(ReadAt<std::int32_t>(&request, 36), -7);
}

TEST(RecordsLayout, ObjectDataBufferPointerAtTwentyEight) {
    std::uint8_t buffer[8];
    ov::ObjectDataRecord rec{};
    rec.buffer = buffer;
    EXPECT_EQ(ReadAt<void*>(&rec, 28), buffer);
}

TEST(RecordsLayout, DeviceControlResultWords) {
    EXPECT_EQ(ov::MakeDeviceControlResult(ov::kOvDcClass_NotOpen, ov::kOvDcUnit_Entry, 0x27), 0x03F30027u);
    EXPECT_EQ(ov::DeviceControlClass(0xFE002019u), ov::kOvDcClass_Busy);
    EXPECT_TRUE(ov::DeviceControlSucceeded(0x0000BEEFu));
}

}  // namespace
