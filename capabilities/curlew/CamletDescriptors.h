#pragma once
// Camlet's property classes as data: the descriptor rows (the shared descriptor type) that Camlet's
// families hold, merged once into one table ascending by class id. Camlet's classes share class ids
// and capability ids with CamletB's, so they are looked up here, never in CamletB's rows.
#include <cstdint>
#include <span>

#include "capabilities/descriptor/PropertyClassDescriptor.h"

namespace ov::curlew {

// The source unit of the error locations of Camlet's property classes.
inline constexpr std::uint8_t kCamletPropertyUnit = 0x18;

// All rows of all families, ascending by class id.
std::span<const PropertyClassDescriptor> CamletPropertyDescriptors();
// The row of a class id; null for an id no family holds.
const PropertyClassDescriptor* FindCamletPropertyClassDescriptor(std::uint32_t classId);
// The row of the class that gives itself a capability id; null when none does.
const PropertyClassDescriptor* FindCamletPropertyClassByCapability(std::uint16_t capabilityId);

}  // namespace ov::curlew
