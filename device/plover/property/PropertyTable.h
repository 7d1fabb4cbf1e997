#pragma once
// The camera properties the module knows, addressed by a property index from 0 to 251: PTP code,
// how the value is read (form), default, limits and whether it can be set. The live table starts as
// the built-in one and is adjusted for the connected model when a session opens.
#include "device/plover/property/PropertyTableRows.h"
#include "device/property/PropertyForm.h"
#include "device/property/PtpDataType.h"
#include <array>
#include <cstddef>
#include <cstdint>

namespace ov::device {

struct PropertyEntry {
    std::uint16_t index;
    std::uint16_t code;
    std::uint16_t form;
    std::int32_t defaultValue;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t settable;
};

inline constexpr std::uint16_t kPropertyCount = 252;

// The property indices by name, generated from the table's list.
namespace prop {
enum PropertyIndex : std::uint16_t {
#define OV_PROPERTY_INDEX(name, code, form, defaultValue, minimum, maximum, settable) k##name,
    OV_DEVICE_PROPERTY_TABLE(OV_PROPERTY_INDEX)
#undef OV_PROPERTY_INDEX
};
}  // namespace prop
static_assert(prop::kLensMaxApertureMax + 1 == kPropertyCount);

extern const std::array<PropertyEntry, kPropertyCount> kBuiltInPropertyTable;

inline constexpr std::size_t kPtpTypeCount = 266;
extern const std::array<PtpTypeEntry, kPtpTypeCount> kPtpTypeTable;

// Type of a property code; kNone for a code the table does not hold.
PtpType GetPtpDataType(std::uint16_t code);

// The live, process-wide table.
std::array<PropertyEntry, kPropertyCount>& PropertyTable();

// Entry of an index, or null above 251.
const PropertyEntry* FindPropertyEntry(std::uint16_t index);

// Form of the entry whose index field equals `index`; kFormUnknown when none does.
std::uint16_t GetPropertyForm(std::uint16_t index);

// PTP data type of an index's code; kNone for an unknown index or code (index 190 has none).
PtpType GetPropertyDataType(std::uint16_t index);

// Adjusts the live table for the connected model (flags as the session reports them).
void PatchPropertyTable(std::int32_t modelFlags);

}  // namespace ov::device
