#pragma once
// The transport's status word as a result word. Both modules speak to the same transport, whose
// statuses mean the same to either: one table.
#include "device/ResultWords.h"
#include <cstdint>

namespace ov::device {

// The transport's status word -> class word (class << 24, no unit or line); 0 for success and for any
// status the table does not name.
DeviceControlResult MapDriverResult(std::uint32_t status);

// The transport's answer when it knows no open session under the handle it was given.
inline constexpr std::uint32_t kDriverStatusNotOpen = 0x00011004;

// The transport's answer that it knows no such device, and that the device is in use.
inline constexpr std::uint32_t kDriverStatusUnknownDevice = 0x00011003;
inline constexpr std::uint32_t kDriverStatusDeviceInUse = 0x00011007;

// A transaction's status word -> result word. The layer sends transactions only on a session it opened:
// one the transport no longer knows was dropped with its camera, whose removal notice may still be on the
// way, and answers as the lost connection (kTransportLost). A device the transport no longer knows, or
// finds in use, is the link's failure, not the caller's bad request: not possible now (kLinkFailing), as
// a busy link, while the session tells a dead link from one failing for a moment (DeadLink.h). Any other
// status as MapDriverResult.
inline constexpr DeviceControlResult kLinkFailing = ClassWord(kOvDcClass_NotPossibleNow);  // 0x0A000000
DeviceControlResult MapTransactionResult(std::uint32_t status);

}  // namespace ov::device
