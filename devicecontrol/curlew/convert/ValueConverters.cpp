/*
 * Offers the table-driven Convert as plain functions that take a bool for the direction. Unsigned
 * words are cast to signed before the lookup, and the exposure time is cast back afterwards, so
 * the bit pattern survives.
 */
#include "devicecontrol/curlew/convert/ValueConverters.h"
#include "devicecontrol/curlew/convert/Conversion.h"

namespace ov::curlew::convert {

namespace {

std::int32_t Way(ConversionId id, std::int32_t value, bool toCamera) {
    return Convert(id, value, toCamera ? Direction::ToDevice : Direction::ToModule);
}

// The camera's words travel as their 32-bit pattern.
std::int32_t Word(std::uint32_t value) { return static_cast<std::int32_t>(value); }

}  // namespace

// Index 37 toward the camera gives 0x0001003C, which is 1/60 second. Bulb, 0xFFFFFFFF, is looked
// up as -1, the form its table row holds.
std::uint32_t ConvertExposureTime(std::uint32_t value, bool toCamera) {
    return static_cast<std::uint32_t>(Way(ConversionId::ExposureTime, Word(value), toCamera));
}
std::int32_t ConvertSensitivity(std::int32_t value, bool toCamera) {
    return Way(ConversionId::Sensitivity, value, toCamera);
}
std::int32_t ConvertISOAutoShutterTime(std::int32_t value, bool toCamera) {
    return Way(ConversionId::ISOAutoShutterTime, value, toCamera);
}
std::int32_t ConvertHDRMode(std::uint32_t value, bool toCamera) {
    return Way(ConversionId::HDRMode, Word(value), toCamera);
}
std::int32_t ConvertAFAreaPoint(std::int32_t value, bool toCamera) {
    return Way(ConversionId::AFAreaPoint, value, toCamera);
}
// The direction is fixed because FlashValue has no map toward the camera.
std::int32_t ConvertFlashValue(std::uint32_t value) { return Way(ConversionId::FlashValue, Word(value), false); }

}  // namespace ov::curlew::convert
