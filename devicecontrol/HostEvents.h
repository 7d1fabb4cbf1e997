#pragma once
// The module events the device control fires to the host itself (through the source's event
// procedure), named once for both modules.
#include <cstdint>

namespace ov::events {

// The device-control event kind of a poll that found nothing queued.
inline constexpr std::int32_t kEventNone = 0;

inline constexpr std::uint32_t kModuleEventAddChild = 0;
inline constexpr std::uint32_t kModuleEventCapabilityChanged = 4;
inline constexpr std::uint32_t kModuleEventValueChanged = 6;
inline constexpr std::uint32_t kModuleEventVideoObjectAdded = 265;

}  // namespace ov::events
