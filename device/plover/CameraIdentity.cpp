/*
 * Tells whether a device is a supported camera, by comparing its identity text or by searching its
 * hardware id. The search is case-sensitive, so ids must arrive upper-cased.
 */
#include "device/plover/CameraIdentity.h"
#include "device/ScrambledText.h"

namespace ov::device {

const char kCameraUsbProductId[5] = "0A51";

namespace {

constexpr ScrambledText kStored("PLV10");

}  // namespace

bool MatchesIdentityText(const char* text, std::size_t maxLength) { return EqualsText(text, maxLength, IdentityText()); }

bool IsIdentityText(const char* text, std::size_t maxLength) { return MatchesIdentityText(text, maxLength); }

std::string IdentityText() { return kStored.Text(); }

bool IsSupportedHardwareId(const std::string& upperHardwareId) {
    // The PTP-IP name is enough alone; a USB id needs both vendor and product.
    if (upperHardwareId.find(kPtpIpTransportName) != std::string::npos) return true;
    return upperHardwareId.find(kMakerUsbVendorId) != std::string::npos &&
           upperHardwareId.find(kCameraUsbProductId) != std::string::npos;
}

}  // namespace ov::device
