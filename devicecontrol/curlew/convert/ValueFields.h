#pragma once
// Conversions over the value part of Camlet's DeviceValueRecord, as the facade's converting operations
// apply them: a get converts the record's fields after a successful device call; a set converts the
// value toward the camera before the call and back afterwards, whatever the call answered, so that the
// caller always finds a module value in the record.
#include "devicecontrol/curlew/convert/Conversion.h"
#include <cstddef>
#include <cstdint>

namespace ov::curlew::convert {

inline constexpr std::size_t kValueListCapacity = 64;

// The record's fields from the current value on (its offset 48).
struct DeviceValueFields {
    std::int32_t current;
    std::int32_t defaultValue;
    std::int32_t minimum;
    std::int32_t maximumOrCount;              // a value property's maximum, a list property's count
    std::int32_t values[kValueListCapacity];  // a list's allowed values; a value property's get/set flag first
};
static_assert(sizeof(DeviceValueFields) == 272);
static_assert(offsetof(DeviceValueFields, maximumOrCount) == 12);
static_assert(offsetof(DeviceValueFields, values) == 16);

// The allowed values a list walk touches: the count bounded to 0..64.
std::size_t ListedCount(const DeviceValueFields& fields);

// After a successful get, camera to module, by the conversion's shape: value, default, minimum and
// maximum; or value, default and the listed values (in reverse order for the shutter speeds).
void ConvertAfterGet(ConversionId id, DeviceValueFields& fields);

// The conversion of a camera value reported for a capability (event translation); None for a
// capability whose values pass unchanged.
ConversionId ConversionForCapability(std::uint32_t capabilityId);

}  // namespace ov::curlew::convert
