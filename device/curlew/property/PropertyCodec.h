#pragma once
// Camlet's property codec: the camera's answer for one property (its DevicePropDesc or its bare value)
// into the module's numbering, and the module's value back into the camera's form. Pure code: camera
// bytes are read through base/ByteReader.h only.
#include "device/curlew/property/PropertyRecords.h"
#include <cstddef>
#include <cstdint>
#include <span>

namespace ov::curlew {

// Decodes `answer`, the bytes received for the property `part.index` names, into `part`. A list keeps
// at most 64 entries and a text at most 66 characters (the record's last text byte stays a terminator);
// counts and lengths beyond what was received are cut to it. False when the index has no type, a fixed
// field lies beyond the answer, or a value has no counterpart in the index's map; `part` may then hold
// part of the decoded fields. `modelFlags` are the session's; no property depends on them.
bool ParsePropertyDesc(std::span<const std::uint8_t> answer, PropertyPart& part, std::int32_t modelFlags);

// Encodes the value of `part` as the camera's SetDevicePropValue data into `out`: the number of bytes,
// 0 when the value cannot be encoded (no counterpart in the index's map, a value its type cannot carry,
// a text longer than the record holds, a type that is never written, or `out` too small).
std::size_t EncodePropertyValue(const PropertyPart& part, std::span<std::uint8_t> out, std::int32_t modelFlags);

}  // namespace ov::curlew
