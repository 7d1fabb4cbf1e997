/*
 * Converts between counted strings of 16-bit units and 8-bit text. Decoding checks the count
 * against both buffers before copying; encoding widens each byte and appends the NUL itself.
 */
#include "device/property/PtpString.h"
#include <algorithm>

namespace ov::device {

bool DecodePtpString(std::span<char> dest, codec::ByteReader& in, std::uint8_t& count, DeviceControlResult* failure) {
    std::fill(dest.begin(), dest.end(), '\0');
    auto fail = [&](DeviceControlResult word) {
        if (failure) *failure = word;
        return false;
    };
    std::uint8_t units = 0;
    if (!in.U8(units)) return fail(kPropAnswerTruncated);
    if (units > dest.size()) return fail(kPropStringTooLong);
    // Checking all the units' bytes up front is what lets the loop ignore U16's result.
    if (!in.Has(2u * units)) return fail(kPropAnswerTruncated);
    for (std::size_t i = 0; i < units; ++i) {
        std::uint16_t unit = 0;
        in.U16(unit);
        dest[i] = static_cast<char>(unit & 0xFF);
    }
    // Written only on success: a failure leaves the caller's count untouched, though `dest` is
    // already zeroed.
    count = units;
    return true;
}

std::size_t EncodePtpString(std::string_view text, std::span<std::uint8_t> out) {
    const std::size_t length = text.size();
    if (length > 254) return 0;  // the count byte must hold length + 1
    const std::size_t size = 2 * length + 3;
    if (size > out.size()) return 0;
    // The NUL is counted: "AB" becomes 3, 'A', 0, 'B', 0, 0, 0, and empty text 1, 0, 0.
    out[0] = static_cast<std::uint8_t>(length + 1);
    for (std::size_t i = 0; i < length; ++i) {
        out[1 + 2 * i] = static_cast<std::uint8_t>(text[i]);
        out[2 + 2 * i] = 0;
    }
    out[size - 2] = 0;
    out[size - 1] = 0;
    return size;
}

}  // namespace ov::device
