#pragma once
// The shapes both modules' conversion tables share: a table indexed by its conversion id (one row per
// id, in id order, checked when the table is built) and the rows naming the conversion a capability's
// pushed value takes. The ids, maps and rows themselves are each module's data.
#include <cstddef>
#include <cstdint>

namespace ov::convert {

// True when `rows` holds exactly `idCount` rows and row i carries id i.
template <class Row, std::size_t N>
constexpr bool RowsInIdOrder(const Row (&rows)[N], std::size_t idCount) {
    if (N != idCount) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].id) != i) return false;
    return true;
}

// The row of `id`; null for an id out of range.
template <class Row, std::size_t N, class Id>
constexpr const Row* RowOf(const Row (&rows)[N], Id id) {
    const auto i = static_cast<std::size_t>(id);
    return i < N ? &rows[i] : nullptr;
}

// A capability whose camera values the module numbers apart, and the conversion they take.
template <class Id>
struct CapabilityConversion {
    std::uint32_t capability;
    Id conversion;
};

// The conversion of a capability's value; Id::None for a capability whose values pass unchanged.
template <class Id, std::size_t N>
constexpr Id ConversionOfCapability(const CapabilityConversion<Id> (&rows)[N], std::uint32_t capability) {
    for (const CapabilityConversion<Id>& row : rows)
        if (row.capability == capability) return row.conversion;
    return Id::None;
}

}  // namespace ov::convert
