/*
 * Formats the clock fields as fixed-width digits with a T between date and time, then encodes them
 * as a PTP string.
 */
#include "device/property/ClockString.h"
#include "device/property/PtpString.h"
#include <cstdio>
#include <string>

namespace ov::device {

bool WriteClockString(const ClockFields& f, std::span<std::uint8_t, kClockStringSize> out) {
    // Checks width only, not the calendar: month 13 passes, month 100 does not.
    if (f.year > 9999 || f.month > 99 || f.day > 99 || f.hour > 99 || f.minute > 99 || f.second > 99) return false;
    char digits[15] = {};
    std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    std::string text(digits, 8);
    text += 'T';
    text.append(digits + 8, 6);
    return EncodePtpString(text, out) == kClockStringSize;
}

}  // namespace ov::device
