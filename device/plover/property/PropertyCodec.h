#pragma once
// The property codec: the camera's DevicePropDesc and bare values into a property description in the
// module's numbering, and a description's value back into the camera's form.
#include "device/plover/property/PropertyResults.h"
#include "device/plover/records/DevCtrlRecords.h"
#include <cstdint>
#include <span>

namespace ov::device {

// Decodes `answer` (the bytes the camera sent: a DevicePropDesc or a bare value, by property) into
// `desc`, whose index field names the property. False when a camera value has no entry in the
// property's value list, the property's form or type cannot be decoded, or the answer does not hold
// what its counts announce or does not fit the record; `failure` then tells which. The description
// may hold part of the decoded fields after a failure.
bool ParsePropertyDesc(std::span<const std::uint8_t> answer, PropertyDescription& desc, std::int32_t modelFlags,
                       DeviceControlResult* failure = nullptr);

// Encodes the value of `desc` as the camera's SetDevicePropValue data into `out`; the number of bytes,
// 0 when the value cannot be encoded (no list entry, an unsupported type, a count or length the camera
// form cannot carry, or `out` too small). For a string enumeration it sets the description's text
// length to the label's.
std::size_t EncodePropertyValue(PropertyDescription& desc, std::span<std::uint8_t> out, std::int32_t modelFlags,
                                DeviceControlResult* failure = nullptr);

// Whether a get reads the property's description (GetDevicePropDesc) rather than its bare value.
bool ReadsPropertyDescription(std::uint16_t index);

}  // namespace ov::device
