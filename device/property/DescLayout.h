#pragma once
// Where the fields of a PTP DevicePropDesc lie for a scalar value type of s bytes: property code, data
// type, get/set byte, default, current value, form flag, then the form (range: minimum, maximum, step;
// enumeration: a u16 count and the values).
#include <cstddef>

namespace ov::device {

struct DescLayout {
    std::size_t s;
    static constexpr std::size_t kDataType = 2;
    static constexpr std::size_t kGetSet = 4;
    static constexpr std::size_t kDefault = 5;
    std::size_t Current() const { return 5 + s; }
    std::size_t RangeMin() const { return 6 + 2 * s; }
    std::size_t RangeMax() const { return 6 + 3 * s; }
    std::size_t RangeStep() const { return 6 + 4 * s; }
    std::size_t EnumCount() const { return 6 + 2 * s; }
    std::size_t EnumValues() const { return 8 + 2 * s; }
};

}  // namespace ov::device
