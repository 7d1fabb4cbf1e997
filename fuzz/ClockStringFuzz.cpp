// The camera clock string (a PTP string "YYYYMMDDThhmmss"): read, and what was read written back.
#include "device/plover/handlers/DateTimeText.h"
#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ov::device::ClockFields fields;
    if (ov::device::ParseClockString(std::span(data, size), fields) == 0) {
        std::array<std::uint8_t, ov::device::kClockStringSize> out{};
        ov::device::EncodeClockString(fields, out);
    }
    return 0;
}
