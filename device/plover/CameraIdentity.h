#pragma once
// What marks a camera as one this module drives: the identity text that the transport's device
// information and the camera's model string must equal, and the hardware ids the device scan looks for.
#include "device/MakerIdentity.h"
#include <cstddef>
#include <string>

namespace ov::device {

// True when text (ended by its first NUL, or by maxLength) equals the identity text; false for null.
bool MatchesIdentityText(const char* text, std::size_t maxLength = 4096);
bool IsIdentityText(const char* text, std::size_t maxLength = 4096);

// The identity text itself, rebuilt from its stored form (for tests and tools that must present it).
std::string IdentityText();

// A device's first hardware id, upper-cased, names a supported camera when it carries the maker's USB
// vendor and product ids or is a PTP-IP device.
bool IsSupportedHardwareId(const std::string& upperHardwareId);

// The camera's USB product id, as four upper-case hexadecimal digits (the maker's vendor id is in
// device/MakerIdentity.h).
extern const char kCameraUsbProductId[5];

}  // namespace ov::device
