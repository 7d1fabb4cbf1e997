// The camera's event list of 0x90C7: its count cut to the events received and to the 256 the buffer holds.
#include "device/curlew/property/CheckEventData.h"
#include "tests/device/property/PtpBytes.h"
#include <gtest/gtest.h>

using namespace ov::curlew;
using ov::device::test::PtpBytes;

namespace {

PtpBytes Events(std::size_t announced, std::size_t sent) {
    PtpBytes b;
    b.U16(announced);
    for (std::size_t i = 0; i < sent; ++i) b.U16(0x4000 + i).U32(0x10000 + i);
    return b;
}

}  // namespace

TEST(CamletCheckEventData, EventsInOrder) {
    const std::vector<std::uint8_t> data =
        PtpBytes().U16(3).U16(0x4002).U32(0x58000001).U16(0x4006).U32(0xD100).U16(0xC105).U32(2);
    const CheckEventList list = ParseCheckEventData(data);
    ASSERT_EQ(list.count, 3u);
    EXPECT_EQ(list.events[0].code, 0x4002);
    EXPECT_EQ(list.events[0].parameter, 0x58000001u);
    EXPECT_EQ(list.events[1].code, 0x4006);
    EXPECT_EQ(list.events[1].parameter, 0xD100u);
    EXPECT_EQ(list.events[2].code, 0xC105);
    EXPECT_EQ(list.events[2].parameter, 2u);
}

TEST(CamletCheckEventData, CountCutToWhatWasReceivedAndToTheBuffer) {
    struct Case {
        std::vector<std::uint8_t> data;
        std::size_t count;
    };
    std::vector<std::uint8_t> partial = Events(3, 3).Bytes();
    partial.pop_back();  // the third event one byte short
    std::vector<std::uint8_t> full = Events(0xFFFF, 300).Bytes();
    full.resize(kCheckEventBufferSize);  // what the poll's buffer receives of a camera that says more
    const Case cases[] = {
        {{}, 0},      {{7}, 0},          {Events(0, 0), 0}, {Events(5, 2), 2},
        {partial, 2}, {Events(2, 4), 2}, {full, 256},       {Events(0xFFFF, 300), 256},
    };
    for (const Case& c : cases) {
        const CheckEventList list = ParseCheckEventData(c.data);
        EXPECT_EQ(list.count, c.count) << c.data.size();
        if (list.count) {
            EXPECT_EQ(list.events[list.count - 1].parameter, 0x10000u + (list.count - 1));
        }
    }
}
