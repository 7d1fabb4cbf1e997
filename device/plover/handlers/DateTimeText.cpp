/*
 * Converts between the camera's clock string and six numeric fields. Parsing keeps the low byte of
 * each character unit and cuts the fields out by position; encoding leaves the layout to
 * WriteClockString and turns its refusal into a result word.
 */
#include "base/ByteReader.h"
#include "device/plover/handlers/DateTimeText.h"
#include "device/plover/handlers/HandlerWords.h"
#include <array>

namespace ov::device {

namespace {

constexpr std::size_t kUnits = 15;  // YYYYMMDDThhmmss

// The value of `digits` characters from position `first` (1-based), in 16-bit arithmetic.
std::uint16_t Field(const std::array<std::int8_t, kUnits + 1>& text, std::size_t first, std::size_t digits) {
    std::uint16_t v = 0;
    // For "2024" v goes 2, 20, 202, 2024; a character below '0' subtracts, and the cast wraps the
    // result to 16 bits.
    for (std::size_t i = 0; i < digits; ++i) v = static_cast<std::uint16_t>(v * 10 + (text[first + i] - 48));
    return v;
}

}  // namespace

DeviceControlResult ParseClockString(std::span<const std::uint8_t> answer, ClockFields& out) {
    codec::ByteReader in(answer.data(), answer.size());
    std::uint8_t count = 0;
    // The count's value is not used: one byte plus 30 for the units must be there, and a missing
    // NUL is accepted.
    if (!in.U8(count) || !in.Has(2 * kUnits)) return kDateTimeAnswerShort;
    std::array<std::int8_t, kUnits + 1> text{};  // 1-based, as the form counts its characters
    for (std::size_t i = 1; i <= kUnits; ++i) {
        std::uint16_t unit = 0;
        in.U16(unit);
        text[i] = static_cast<std::int8_t>(unit & 0xFF);
    }
    out.year = Field(text, 1, 4);
    out.month = Field(text, 5, 2);
    out.day = Field(text, 7, 2);
    // Position 9 holds the T, so the hour starts at 10.
    out.hour = Field(text, 10, 2);
    out.minute = Field(text, 12, 2);
    out.second = Field(text, 14, 2);
    return 0;
}

DeviceControlResult EncodeClockString(const ClockFields& f, std::span<std::uint8_t, kClockStringSize> out) {
    return WriteClockString(f, out) ? 0 : kDateTimeFieldTooWide;
}

}  // namespace ov::device
