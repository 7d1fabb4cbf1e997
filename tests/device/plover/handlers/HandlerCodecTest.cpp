// The clock string and the camera's event data set, read only within the bytes received.
#include "device/plover/handlers/DateTimeText.h"
#include "device/plover/handlers/EventDataset.h"
#include "device/plover/handlers/HandlerWords.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ov::device;

namespace {

// The count byte comes from the caller, not from the text, so a test can announce 16 characters
// and supply only 15. Each character then takes two bytes, low byte first and a zero above it.
// Text of n characters gives 1 + 2n bytes.
std::vector<std::uint8_t> PtpString(const std::string& text, std::uint8_t count) {
    std::vector<std::uint8_t> out{count};
    for (char c : text) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(0);
    }
    return out;
}

// Low byte first: 0x400D goes out as 0D 40.
void U16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
// Also low byte first: 0xABCD0003 goes out as 03 00 CD AB, so its low 16 bits lie in the first two
// bytes.
void U32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

}  // namespace

TEST(ClockString, ReadsTheFieldsAndWritesTheSameText) {
    // The NUL is appended as a separate character because a string built from a plain literal ends
    // before it. The answer is then 1 + 16 * 2 = 33 bytes, and the encoder must give back the same
    // bytes, count and NUL included.
    auto answer = PtpString(std::string("20240229T235958") + '\0', 16);
    ClockFields f;
    ASSERT_EQ(ParseClockString(answer, f), 0u);
    EXPECT_EQ(f.year, 2024);
    EXPECT_EQ(f.month, 2);
    EXPECT_EQ(f.day, 29);
    EXPECT_EQ(f.hour, 23);
    EXPECT_EQ(f.minute, 59);
    EXPECT_EQ(f.second, 58);

    std::array<std::uint8_t, kClockStringSize> out{};
    ASSERT_EQ(EncodeClockString(f, out), 0u);
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.end()), answer);
}

TEST(ClockString, CharactersAreNotCheckedToBeDigits) {
    // As the camera's text stands: ':' is one above '9'.
    ClockFields f;
    // The month is read from ":2". ':' less '0' is 10, so the tens digit counts 10 * 10 and the
    // month becomes 102, with no error.
    ASSERT_EQ(ParseClockString(PtpString("2024:229T235958", 16), f), 0u);
    EXPECT_EQ(f.month, 10 * 10 + 2);
}

TEST(ClockString, AShortAnswerIsRefused) {
    ClockFields f;
    // The cuts at 29 and 30 bytes lie just below the limit: 29 bytes hold the count and 14
    // characters, and 30 add only the low byte of the fifteenth. That half character is still
    // refused.
    for (std::size_t cut : {0u, 1u, 2u, 29u, 30u}) {
        auto answer = PtpString("20240229T235958", 16);
        answer.resize(cut);
        EXPECT_EQ(ParseClockString(answer, f), kDateTimeAnswerShort) << cut;
    }
    EXPECT_EQ(ParseClockString(PtpString("20240229T235958", 16), f), 0u);  // 31 bytes: the NUL may be missing
}

TEST(ClockString, AFieldWiderThanItsDigitsIsRefused) {
    // Only the width is checked, not the calendar: month 99 and hour 99 pass because they fit two
    // digits.
    const ClockFields fits{9999, 99, 99, 99, 99, 99};
    // Each row has one field too wide and the others in range, so a missing check on any of the
    // six shows up by itself.
    const ClockFields wide[] = {{10000, 1, 1, 0, 0, 0},  {2024, 100, 1, 0, 0, 0}, {2024, 1, 100, 0, 0, 0},
                                {2024, 1, 1, 100, 0, 0}, {2024, 1, 1, 0, 100, 0}, {2024, 1, 1, 0, 0, 65535}};
    std::array<std::uint8_t, kClockStringSize> out{};
    EXPECT_EQ(EncodeClockString(fits, out), 0u);
    for (const auto& f : wide) {
        // The fill is renewed for each row, so the first byte shows whether this call wrote its
        // count before it refused.
        out.fill(0xAA);
        EXPECT_EQ(EncodeClockString(f, out), kDateTimeFieldTooWide);
        EXPECT_EQ(out[0], 0xAA);  // nothing written
    }
}

TEST(EventDataset, RecordsFollowOneAnotherByTheirParameterCounts) {
    std::vector<std::uint8_t> b;
    // The count reads as 3, matching the three records below.
    U32(b, 0xABCD0003);  // only the low 16 bits count
    U16(b, 0x400D);
    U16(b, 0);  // no parameters: four bytes
    // This record takes 2 + 2 + 3 * 4 = 16 bytes. Its third parameter, 9, has no check of its own,
    // but the reader must step over it to find 0x4006 next.
    U16(b, 0xC105);
    U16(b, 3);
    U32(b, 2);
    U32(b, 7);
    U32(b, 9);
    U16(b, 0x4006);
    U16(b, 1);
    U32(b, 0x5001);
    std::vector<CameraEvent> events;
    ASSERT_EQ(ParseEventDataset(b, events), 0u);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].code, 0x400D);
    EXPECT_EQ(events[0].p0, 0u);
    EXPECT_EQ(events[1].code, 0xC105);
    EXPECT_EQ(events[1].p0, 2u);
    EXPECT_EQ(events[1].p1, 7u);
    EXPECT_EQ(events[2].code, 0x4006);
    EXPECT_EQ(events[2].p0, 0x5001u);
    EXPECT_EQ(events[2].p1, 0u);  // not carried: 0, not the bytes behind the record
}

TEST(EventDataset, CountsBeyondTheBytesReceivedFail) {
    std::vector<CameraEvent> events;
    std::vector<std::uint8_t> empty;
    // An answer of no bytes is a success without events, unlike one that stops inside the
    // four-byte count.
    EXPECT_EQ(ParseEventDataset(empty, events), 0u);
    EXPECT_TRUE(events.empty());

    std::vector<std::uint8_t> zero;
    U32(zero, 0);
    EXPECT_EQ(ParseEventDataset(zero, events), 0u);
    EXPECT_TRUE(events.empty());

    std::vector<std::uint8_t> shortCount{1, 0};
    EXPECT_EQ(ParseEventDataset(shortCount, events), kEventDatasetTruncated);

    std::vector<std::uint8_t> tooMany;
    // 65535 records are announced and one is there. The one whole record is not handed out either:
    // the list stays empty on failure.
    U32(tooMany, 0xFFFF);
    U16(tooMany, 0x400D);
    U16(tooMany, 0);
    EXPECT_EQ(ParseEventDataset(tooMany, events), kEventDatasetTruncated);
    EXPECT_TRUE(events.empty());

    std::vector<std::uint8_t> params;
    U32(params, 2);
    // The first record is complete, but the second one's missing parameters discard it too.
    U16(params, 0x400D);
    U16(params, 0);
    U16(params, 0xC101);
    U16(params, 200);  // 800 bytes announced, 4 there
    U32(params, 0x28000001);
    EXPECT_EQ(ParseEventDataset(params, events), kEventDatasetTruncated);
    EXPECT_TRUE(events.empty());
}
