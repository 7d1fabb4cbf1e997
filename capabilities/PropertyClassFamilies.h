#pragma once
// The families of property classes with behaviour of their own. Each family file (the classes of
// one part of the catalogue) exports one span of class rows; the class table walks the list below.
// A new family adds one declaration and one list entry, both in alphabetical order, so that families
// added side by side land on different lines.
#include <span>

#include "capabilities/skeleton/OwnClassRows.h"

namespace ov {

std::span<const ClassRow> ExposureValueClassRows();   // exposure/: shutter speed, aperture
std::span<const ClassRow> MovieRecInCardClassRows();  // recording/: recording to the card

using PropertyClassFamily = std::span<const ClassRow> (*)();
inline constexpr PropertyClassFamily kPropertyClassFamilies[] = {
    &ExposureValueClassRows,
    &MovieRecInCardClassRows,
};

}  // namespace ov
