#pragma once
// The module events the device control fires to the host itself (through the source's event
// procedure), named once for both modules.
#include <cstdint>

namespace ov::events {

inline constexpr std::uint32_t kModuleEventAddChild = 0;
inline constexpr std::uint32_t kModuleEventCapabilityChanged = 4;
inline constexpr std::uint32_t kModuleEventValueChanged = 6;
inline constexpr std::uint32_t kModuleEventVideoObjectAdded = 265;

}  // namespace ov::events
