#pragma once
// The camera's clock as command 9 reads and writes it: the PTP string "YYYYMMDDThhmmss". Pure codec.
#include "device/curlew/records/CameraCommandRecords.h"
#include "device/curlew/CameraCommandResults.h"
#include "device/property/ClockString.h"
#include <cstddef>
#include <cstdint>
#include <span>

namespace ov::curlew {

inline constexpr std::size_t kClockReadSize = 37;  // what a read offers the camera
inline constexpr std::size_t kClockLength = 15;    // the characters of the form
inline constexpr std::size_t kClockSendSize = device::kClockStringSize;

// The record's date and time from the bytes received. kDateTimeUnreadable, the record untouched, unless
// they hold a string of the form with digits where the form has them.
DeviceControlResult ParseCameraClock(std::span<const std::uint8_t> received, DateTimeRecord& record);
// The string of the record's date and time into `out`, its byte count into `length`. kDateTimeBadValue,
// nothing written, when a field is wider than its digits (it would shift every later character).
DeviceControlResult EncodeCameraClock(const DateTimeRecord& record, std::span<std::uint8_t, kClockSendSize> out,
                                      std::size_t& length);

}  // namespace ov::curlew
