/*
 * Binds each named converter to its ConversionId and leaves the mapping itself to Convert. The
 * bool forms pass through InPlace, which refuses a null pointer and turns toDevice into a
 * Direction. ConvertExposureTime takes its value by copy and so has no pointer to check.
 */
#include "devicecontrol/convert/ValueConverters.h"

#include "devicecontrol/convert/Conversion.h"

namespace ov::convert {
namespace {

bool InPlace(ConversionId id, std::int32_t* value, bool toDevice, std::uint32_t modelFlags = 0) {
    if (value == nullptr) return false;
    return Convert(id, *value, toDevice ? Direction::ToDevice : Direction::ToModule, modelFlags);
}

}  // namespace

bool ConvertWBMode(std::int32_t* value, bool toDevice) { return InPlace(ConversionId::WBMode, value, toDevice); }
bool ConvertMovieWBMode(std::int32_t* value, bool toDevice) {
    return InPlace(ConversionId::MovieWBMode, value, toDevice);
}
bool ConvertExposureMode(std::int32_t* value, bool toDevice) {
    return InPlace(ConversionId::ExposureMode, value, toDevice);
}
bool ConvertExposureDelay(std::int32_t* value, bool toDevice) {
    return InPlace(ConversionId::ExposureDelay, value, toDevice);
}
bool ConvertISOAutoShutterTime(std::int32_t* value, bool toDevice) {
    return InPlace(ConversionId::ISOAutoShutterTime, value, toDevice);
}
bool ConvertMovieScreenSize(std::int32_t* value, bool toDevice) {
    return InPlace(ConversionId::MovieScreenSize, value, toDevice);
}
// Hands the model flags on; the other callers of InPlace run with its default of 0.
bool ConvertSensitivity(std::int32_t* value, bool toDevice, std::uint32_t modelFlags) {
    return InPlace(ConversionId::Sensitivity, value, toDevice, modelFlags);
}

std::int32_t ConvertExposureTime(std::int32_t value, bool toDevice) {
    // Convert rewrites the local copy. Its bool result is dropped, so the caller has only the
    // returned value to judge by.
    Convert(ConversionId::ExposureTime, value, toDevice ? Direction::ToDevice : Direction::ToModule);
    return value;
}

bool ConvertExternalFlashMode(std::int32_t* value) { return InPlace(ConversionId::ExternalFlashMode, value, false); }

}  // namespace ov::convert
