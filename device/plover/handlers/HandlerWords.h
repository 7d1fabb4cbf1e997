#pragma once
// Result words of the device-list, session, clock, session-value and event-poll commands (unit 0xF5).
#include "device/plover/ResultWords.h"

namespace ov::device {

constexpr DeviceControlResult HandlerFailure(std::uint32_t line) {
    return MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Handlers, line);
}

inline constexpr DeviceControlResult kNoSuchDevice = HandlerFailure(0x9C);            // 0x02F5009C
inline constexpr DeviceControlResult kOpenNoSuchDevice = HandlerFailure(0xB1);        // 0x02F500B1
inline constexpr DeviceControlResult kCloseNoSession = HandlerFailure(0xFB);          // 0x02F500FB
inline constexpr DeviceControlResult kPollNoSession = HandlerFailure(0x125);          // 0x02F50125
inline constexpr DeviceControlResult kDateTimeNoSession = HandlerFailure(0x7D6);      // 0x02F507D6

// A clock field that does not fit its digits (a year above 9999, another field above 99).
inline constexpr DeviceControlResult kDateTimeFieldTooWide = HandlerFailure(0x7E0);
// The camera's clock answer holds fewer than the fifteen characters of its form.
inline constexpr DeviceControlResult kDateTimeAnswerShort = HandlerFailure(0x7E1);
// The camera's event data set announces more records or parameters than it holds.
inline constexpr DeviceControlResult kEventDatasetTruncated = HandlerFailure(0x140);

}  // namespace ov::device
