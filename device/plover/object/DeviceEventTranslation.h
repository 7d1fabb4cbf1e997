#pragma once
// What the device object queues for each device event that a poll hands out: the device-control
// event numbers (96 to 163) that the device control's event translation acts on, the table from
// device event kind to event number, the property-change rules and the capability of each property.
#include "contracts/CapabilityIds.h"
#include "device/plover/records/DevCtrlRecords.h"

#include <cstdint>
#include <vector>

namespace ov {

// Device-control event numbers in the device object's event list.
inline constexpr std::int32_t kOvDevEvent_ObjectAdded = 96;
inline constexpr std::int32_t kOvDevEvent_PropertyChanged = 98;
inline constexpr std::int32_t kOvDevEvent_SessionAborted = 99;
inline constexpr std::int32_t kOvDevEvent_CapabilityChanged = 110;
inline constexpr std::int32_t kOvDevEvent_128 = 128;
inline constexpr std::int32_t kOvDevEvent_VideoObjectAdded = 129;
inline constexpr std::int32_t kOvDevEvent_RecordingInterrupted = 130;
inline constexpr std::int32_t kOvDevEvent_138 = 138;
inline constexpr std::int32_t kOvDevEvent_139 = 139;
inline constexpr std::int32_t kOvDevEvent_140 = 140;
inline constexpr std::int32_t kOvDevEvent_141 = 141;
inline constexpr std::int32_t kOvDevEvent_MovieRecordComplete = 148;
inline constexpr std::int32_t kOvDevEvent_RecordingDestination = 153;
inline constexpr std::int32_t kOvDevEvent_ImagetoneAdjustChanged = 154;
inline constexpr std::int32_t kOvDevEvent_156 = 156;
inline constexpr std::int32_t kOvDevEvent_MovieRecInCardOn = 157;
inline constexpr std::int32_t kOvDevEvent_MovieRecInCardOff = 158;
inline constexpr std::int32_t kOvDevEvent_MovieRecInCardOff2 = 159;
inline constexpr std::int32_t kOvDevEvent_163 = 163;

// Device event kinds the device object treats by name.
inline constexpr std::int32_t kOvDeviceEvent_PropertyChanged = 3;
inline constexpr std::int32_t kOvDeviceEvent_DescriptionChanged = 4;
inline constexpr std::int32_t kOvDeviceEvent_SessionAborted = 5;

// Where a queued parameter comes from.
enum class EventArg : std::uint8_t { Zero, One, P1, P2 };

struct EventTranslationRow {
    std::int32_t deviceKind;
    std::int32_t event;  // 0: nothing is queued
    EventArg first;
    EventArg second;
};

// Row of a device event kind other than 3 and 4; null for a kind that queues nothing.
const EventTranslationRow* FindEventTranslation(std::int32_t deviceKind);

// The event record a row makes of a poll's two parameters.
DeviceEventRecord TranslateEvent(const EventTranslationRow& row, std::int32_t p1, std::int32_t p2);

// Capability id of a property index; 0 when the property has none or the index is above 251.
std::uint16_t PropertyIndexToCapabilityId(std::uint32_t index);

// A property change (event number n, 98 or 110) of `index` to `value`. Appends what is to be queued;
// for the camera status it compares with and updates `statusFlags`. Answers false when the status
// gained bit 0: the caller queues an error instead of events (none are appended then).
bool TranslatePropertyChange(std::int32_t n, std::uint32_t index, std::int32_t value, std::int32_t& statusFlags,
                             std::vector<DeviceEventRecord>& out);

}  // namespace ov
