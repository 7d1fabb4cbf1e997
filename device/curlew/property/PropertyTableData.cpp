// clang-format off
// (data tables: one row per line)
// Camlet's property table and its type table, both generated from the one list.
#include "device/curlew/property/PropertyTable.h"

namespace ov::curlew {

namespace dpc = ptp::dpc;

constinit const std::array<PropertyRow, kPropertyCount> kPropertyTable = {{
#define OV_CAMLET_PROPERTY_ROW(name, code, type, form, defaultValue, minimum, maximum, settable) \
    {code, static_cast<PropertyForm>(form), static_cast<std::int32_t>(defaultValue), static_cast<std::int32_t>(minimum), static_cast<std::int32_t>(maximum), settable != 0},
    OV_CAMLET_PROPERTY_TABLE(OV_CAMLET_PROPERTY_ROW)
#undef OV_CAMLET_PROPERTY_ROW
}};

// Every row's code with its type, in index order, then the codes written outside the table.
constinit const std::array<PtpTypeEntry, kPtpTypeCount> kPtpTypeTable = [] {
    std::array<PtpTypeEntry, kPtpTypeCount> table{};
    std::size_t n = 0;
#define OV_CAMLET_PROPERTY_TYPE(name, code, type, form, defaultValue, minimum, maximum, settable) \
    if (code != kNoPropertyCode) table[n++] = {code, PtpType::k##type};
    OV_CAMLET_PROPERTY_TABLE(OV_CAMLET_PROPERTY_TYPE)
#undef OV_CAMLET_PROPERTY_TYPE
    table[n++] = {dpc::kDateTime, PtpType::kString};
    table[n++] = {dpc::kPropertyD163, PtpType::kUInt8};
    table[n++] = {dpc::kComputerControl, PtpType::kUInt8};
    return table;
}();

}  // namespace ov::curlew
