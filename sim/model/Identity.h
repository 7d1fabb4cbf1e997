#pragma once
// Invented identities of the simulated cameras. The camera-control module must hold the same
// identity text and USB ids for it to accept a camera.
#include <cstdint>

namespace ov::sim {

inline constexpr char kManufacturer[] = "Orvel Optical";
inline constexpr std::uint16_t kUsbVendorId = 0x3C7A;

// First camera family.
inline constexpr char kPloverIdentityText[] = "PLV10";
inline constexpr char kPloverDisplayName[] = "Orvel P10";
inline constexpr std::uint16_t kPloverUsbProductId = 0x0A51;
inline constexpr std::uint32_t kPloverVendorExtensionId = 0x0000000A;

}  // namespace ov::sim
