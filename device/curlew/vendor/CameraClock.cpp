/*
 * Converts between the camera's clock string and a DateTimeRecord. Reading decodes the PTP string,
 * checks its length and separator, and turns all six fields into numbers before the record is
 * touched. Writing leaves the form of the string to WriteClockString.
 */
#include "device/curlew/vendor/CameraClock.h"
#include "base/ByteReader.h"
#include "device/property/PtpString.h"
#include <array>
#include <cstring>
#include <string_view>

namespace ov::curlew {

namespace {

// The decimal number of text[at, at + digits); -1 when a character is no digit.
int Digits(std::string_view text, std::size_t at, std::size_t digits) {
    // The caller must have made sure that the text reaches at + digits. For "07" the value goes
    // from 0 to 0 and then to 7.
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

DeviceControlResult ParseCameraClock(std::span<const std::uint8_t> received, DateTimeRecord& r) {
    codec::ByteReader in(received);
    std::array<char, kClockReadSize> text{};
    std::uint8_t count = 0;
    if (!device::DecodePtpString(text, in, count)) return kDateTimeUnreadable;
    const std::string_view s(text.data(), strnlen(text.data(), text.size()));
    // Fifteen characters put the last index read below, 14, inside the text. Characters after them
    // are ignored.
    if (s.size() < kClockLength || s[8] != 'T') return kDateTimeUnreadable;
    const int fields[] = {Digits(s, 0, 4), Digits(s, 4, 2), Digits(s, 6, 2),
                          Digits(s, 9, 2), Digits(s, 11, 2), Digits(s, 13, 2)};
    for (int f : fields)
        if (f < 0) return kDateTimeUnreadable;
    r.year = static_cast<std::uint16_t>(fields[0]);
    r.month = static_cast<std::uint16_t>(fields[1]);
    r.day = static_cast<std::uint16_t>(fields[2]);
    r.hour = static_cast<std::uint16_t>(fields[3]);
    r.minute = static_cast<std::uint16_t>(fields[4]);
    r.second = static_cast<std::uint16_t>(fields[5]);
    return 0;
}

DeviceControlResult EncodeCameraClock(const DateTimeRecord& r, std::span<std::uint8_t, kClockSendSize> out,
                                      std::size_t& length) {
    if (!device::WriteClockString({r.year, r.month, r.day, r.hour, r.minute, r.second}, out)) return kDateTimeBadValue;
    // The string has one fixed size whatever the values are; after a refusal length keeps its old
    // value.
    length = kClockSendSize;
    return 0;
}

}  // namespace ov::curlew
