#pragma once
// One device event as the session queues it: {kind 1..21, first parameter, second parameter}; all zero = none.
#include "device/plover/records/DevCtrlRecords.h"

#include <cstdint>

namespace ov::device {

// The one record shared with the device object, which keeps its own list of the same shape.
using DeviceEventRecord = ov::DeviceEventRecord;

// Device event kinds the queue treats specially.
namespace event {
inline constexpr std::int32_t kNewObject = 1;
inline constexpr std::int32_t kPropertyChanged = 3;
inline constexpr std::int32_t kSessionAborted = 5;
inline constexpr std::int32_t kObjectAdded = 8;
inline constexpr std::int32_t kRecordingEnded = 9;
inline constexpr std::int32_t kSequenceEnded = 14;
}  // namespace event

// The class of an object handle: its top five bits.
constexpr std::uint32_t HandleClass(std::uint32_t handle) { return handle >> 27; }

}  // namespace ov::device
