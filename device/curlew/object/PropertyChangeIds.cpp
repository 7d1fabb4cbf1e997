#include "device/curlew/object/PropertyChangeIds.h"
#include <array>

namespace ov::curlew {

namespace {
constexpr std::uint32_t kOvCapId_None = 0;
constexpr std::array<std::uint32_t, kPropertyCount> kChangeIds = {{
#define OV_CAMLET_CHANGE_ID(property, capability) kOvCapId_##capability,
    OV_CAMLET_PROPERTY_CHANGE_IDS(OV_CAMLET_CHANGE_ID)
#undef OV_CAMLET_CHANGE_ID
}};
// The rows stand in index order: each row's position is its property's index.
constexpr bool RowsInIndexOrder() {
    std::uint16_t position = 0;
#define OV_CAMLET_CHANGE_ID_ORDER(property, capability) \
    if (prop::k##property != position++) return false;
    OV_CAMLET_PROPERTY_CHANGE_IDS(OV_CAMLET_CHANGE_ID_ORDER)
#undef OV_CAMLET_CHANGE_ID_ORDER
    return position == kPropertyCount;
}
static_assert(RowsInIndexOrder());
}  // namespace

std::optional<std::uint32_t> PropertyIndexToCapabilityId(std::uint16_t index) {
    if (index >= kPropertyCount || kChangeIds[index] == kOvCapId_None) return std::nullopt;
    return kChangeIds[index];
}

}  // namespace ov::curlew
