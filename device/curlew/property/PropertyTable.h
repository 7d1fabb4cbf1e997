#pragma once
// Camlet's camera properties, addressed by a property index from 0 to 111: PTP code, how the value is
// read (form), default, limits and whether it can be set; and the PTP data type of every code the
// module reads or writes. Fixed for every model of the family. Pure data, no Windows headers.
#include "device/curlew/property/PropertyTableRows.h"
#include "device/property/PropertyForm.h"
#include "device/property/PtpDataType.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace ov::curlew {

using device::kFormEnumeration;
using device::kFormString;
using device::kFormValue;
using device::kNoPropertyCode;
using device::PropertyForm;
using device::PtpType;

struct PropertyRow {
    std::uint16_t code;  // kNoPropertyCode: a session flag, not a camera property
    PropertyForm form;
    std::int32_t defaultValue;
    std::int32_t minimum;
    std::int32_t maximum;
    bool settable;
};

inline constexpr std::uint16_t kPropertyCount = 112;

// The property indices by name, generated from the table's list.
namespace prop {
enum PropertyIndex : std::uint16_t {
#define OV_CAMLET_PROPERTY_INDEX(name, code, type, form, defaultValue, minimum, maximum, settable) k##name,
    OV_CAMLET_PROPERTY_TABLE(OV_CAMLET_PROPERTY_INDEX)
#undef OV_CAMLET_PROPERTY_INDEX
};
}  // namespace prop
static_assert(prop::kRetractableLensWarningStatus + 1 == kPropertyCount);

extern const std::array<PropertyRow, kPropertyCount> kPropertyTable;

struct PtpTypeEntry {
    std::uint16_t code;
    PtpType type;
};

// One entry per code of the table, then the codes the module writes outside it (date and time, and the
// two control properties of the session).
inline constexpr std::size_t kPtpTypeCount = kPropertyCount - 1 + 3;
extern const std::array<PtpTypeEntry, kPtpTypeCount> kPtpTypeTable;

// The row of an index, or null from 112 on.
const PropertyRow* FindPropertyRow(std::uint16_t index);

// The first index whose row holds `code` (linear, in index order), none for a code the table lacks.
std::optional<std::uint16_t> FindPropertyIndex(std::uint16_t code);

// The data type of a code; kNone for a code the type table lacks.
PtpType GetPtpDataType(std::uint16_t code);

// The data type of an index's code; kNone for an index from 112 on and for the row without a code.
PtpType GetPropertyDataType(std::uint16_t index);

}  // namespace ov::curlew
