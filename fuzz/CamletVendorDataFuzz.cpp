// Camlet's camera clock (command 9: of the vendor data commands the one that decodes what the camera
// sends; the blocks of commands 12 to 14 pass through as they are): any answer up to what a read
// offers the camera, and a record from the input written as the camera's string. A clock that decodes
// writes back, and what is written decodes to the same fields.
#include "device/curlew/vendor/CameraClock.h"
#include "fuzz/FuzzInput.h"
#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

using namespace ov::curlew;

void Check(bool ok) {
    if (!ok) std::abort();
}

bool SameClock(const DateTimeRecord& a, const DateTimeRecord& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

// Writes the record and reads it back; false when a field is too wide to write.
bool RoundTrip(const DateTimeRecord& r) {
    std::array<std::uint8_t, kClockSendSize> out{};
    std::size_t length = 0;
    if (EncodeCameraClock(r, out, length) != 0) return false;
    Check(length == kClockSendSize);
    DateTimeRecord back{};
    Check(ParseCameraClock(out, back) == 0 && SameClock(back, r));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ov::fuzz::FuzzInput in(data, size);
    DateTimeRecord written{};
    written.year = in.U16();
    written.month = in.U16();
    written.day = in.U8();
    written.hour = in.U8();
    written.minute = in.U8();
    written.second = in.U8();
    const bool fits = written.year <= 9999 && written.month <= 99 && written.day <= 99 && written.hour <= 99 &&
                      written.minute <= 99 && written.second <= 99;
    Check(RoundTrip(written) == fits);

    const auto answer = in.Rest();
    DateTimeRecord read{};
    if (ParseCameraClock(answer.first(std::min(answer.size(), kClockReadSize)), read) == 0) Check(RoundTrip(read));
    return 0;
}
