/*
 * Checks that reads past the end of the buffer fail without writing their output, and that a
 * reader split off from another keeps its own bounds.
 */
#include "base/ByteReader.h"
#include <gtest/gtest.h>

using ov::codec::ByteReader;

TEST(ByteReader, ReadsBothByteOrdersAndStopsAtTheEnd) {
    const std::uint8_t data[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    ByteReader r(data, sizeof data);
    std::uint16_t a = 0;
    std::uint32_t b = 0, c = 0xDEADBEEF;
    ASSERT_TRUE(r.U16(a));
    EXPECT_EQ(a, 0x0201);
    ASSERT_TRUE(r.U32BE(b));
    EXPECT_EQ(b, 0x03040506u);
    EXPECT_EQ(r.Remaining(), 1u);
    EXPECT_FALSE(r.U32(c));     // only one byte left
    EXPECT_EQ(c, 0xDEADBEEFu);  // output untouched
    EXPECT_TRUE(r.Failed());
    std::uint8_t d = 0;
    EXPECT_FALSE(r.U8(d));  // stays failed
}

TEST(ByteReader, SubReadersTakeAndSeekAreBounded) {
    const std::uint8_t data[] = {1, 2, 3, 4, 5};
    ByteReader r(data, sizeof data);
    // The parent moves past these three bytes at once, so two of its five remain and its Take(3)
    // below fails.
    ByteReader sub = r.Sub(3);
    EXPECT_EQ(sub.Size(), 3u);
    EXPECT_EQ(r.Remaining(), 2u);
    EXPECT_TRUE(sub.Skip(3));
    EXPECT_FALSE(sub.Skip(1));
    EXPECT_TRUE(r.Take(3).empty());
    EXPECT_TRUE(r.Failed());

    ByteReader s(data, sizeof data);
    // Position 5, just past the last byte, is still valid; 6 is not.
    EXPECT_TRUE(s.Seek(5));
    EXPECT_TRUE(s.AtEnd());
    EXPECT_FALSE(s.Seek(6));

    ByteReader empty(nullptr, 100);  // a null buffer never claims bytes
    EXPECT_EQ(empty.Size(), 0u);
}
