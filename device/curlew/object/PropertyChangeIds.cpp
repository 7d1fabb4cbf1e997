/*
 * Builds, at compile time, an array from property index to capability id, so a lookup is one
 * bounds check and one read. Own rows are written first and plain properties fill only the entries
 * still unset, which lets an own row override a plain one. Static checks reject misordered rows
 * and indexes left without an entry.
 */
#include "device/curlew/object/PropertyChangeIds.h"
#include "contracts/PlainProperties.h"
#include <array>

namespace ov::curlew {

namespace {
constexpr std::uint32_t kOvCapId_None = 0;
// Kept apart from None: a None row must count as filled, or the plain pass would overwrite it.
constexpr std::uint32_t kUnset = 0xFFFFFFFF;

// The own rows, then the plain properties that no own row names.
constexpr auto kChangeIds = [] {
    std::array<std::uint32_t, kPropertyCount> ids{};
    ids.fill(kUnset);
#define OV_CAMLET_OWN_CHANGE_ID(property, capability) ids[prop::k##property] = kOvCapId_##capability;
    OV_CAMLET_OWN_CHANGE_IDS(OV_CAMLET_OWN_CHANGE_ID)
#undef OV_CAMLET_OWN_CHANGE_ID
#define OV_CAMLET_PLAIN_CHANGE_ID(property, wrapper, capability, access, modules) \
    OV_PLAIN_IF(Curlew, modules, if (ids[prop::k##property] == kUnset) ids[prop::k##property] = kOvCapId_##capability;)
    OV_PLAIN_PROPERTIES(OV_CAMLET_PLAIN_CHANGE_ID)
#undef OV_CAMLET_PLAIN_CHANGE_ID
    return ids;
}();

constexpr bool OwnRowsInIndexOrder() {
    int previous = -1;
#define OV_CAMLET_OWN_CHANGE_ID_ORDER(property, capability)          \
    if (static_cast<int>(prop::k##property) <= previous) return false; \
    previous = prop::k##property;
    OV_CAMLET_OWN_CHANGE_IDS(OV_CAMLET_OWN_CHANGE_ID_ORDER)
#undef OV_CAMLET_OWN_CHANGE_ID_ORDER
    return true;
}
static_assert(OwnRowsInIndexOrder(), "own change-id rows in index order, each index once");

constexpr bool EveryIndexHasAChangeId() {
    for (std::uint32_t id : kChangeIds)
        if (id == kUnset) return false;
    return true;
}
static_assert(EveryIndexHasAChangeId(), "a property that is not plain needs an own change-id row");
}  // namespace

std::optional<std::uint32_t> PropertyIndexToCapabilityId(std::uint16_t index) {
    // The bounds test must come first, since it guards the array read after it.
    if (index >= kPropertyCount || kChangeIds[index] == kOvCapId_None) return std::nullopt;
    return kChangeIds[index];
}

}  // namespace ov::curlew
