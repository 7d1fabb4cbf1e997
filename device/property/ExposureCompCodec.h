#pragma once
// Exposure compensation: the camera speaks thousandths of a stop (INT16, thirds and halves written
// as 333, 500 and 666), the module speaks sixths of a stop.
#include <cstdint>

namespace ov::device {

// Camera thousandths to module sixths; a fraction that is neither a third nor a half counts as 0.
std::int32_t ExposureSixthsFromCamera(std::int32_t thousandths);

// Module sixths to the camera's INT16; false for a sixth that is not a third or a half (1 or 5 left
// over), and for a value whose thousandths do not fit an INT16.
bool ExposureCameraFromSixths(std::int32_t sixths, std::int16_t& thousandths);

}  // namespace ov::device
