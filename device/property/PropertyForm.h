#pragma once
// How a property table row's value is read, and the code of a row with no camera property behind it:
// the words both modules' property tables are written in.
#include <cstdint>

namespace ov::device {

enum PropertyForm : std::uint16_t {
    kFormValue = 0,        // bare value, kept within minimum and maximum
    kFormEnumeration = 1,  // read with its description; allowed values listed and cached
    kFormString = 2,
    kFormArray = 3,
    kFormUnknown = 0xFFFF,
};

// The code of an entry with no camera property behind it (a session flag).
inline constexpr std::uint16_t kNoPropertyCode = 0x0000;

}  // namespace ov::device
