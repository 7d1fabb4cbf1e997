#pragma once
// The class rows of the generically built classes of one table of descriptors: a constructor per
// position of the table (a class row takes no argument), a row for each descriptor the generic
// bodies build. Each module names its own table.
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "capabilities/skeleton/PropertyClassFactory.h"

namespace ov {

using DescriptorTable = std::span<const PropertyClassDescriptor> (*)();

namespace generic_rows {

// The most property classes a module has, one descriptor each.
inline constexpr std::size_t kMaxPropertyClasses = 269;

template <DescriptorTable Table, std::size_t I>
IOvUnknown* ConstructDescribed() {
    const std::span<const PropertyClassDescriptor> all = Table();
    return I < all.size() ? MakePropertyCapability(all[I]) : nullptr;
}

template <DescriptorTable Table, std::size_t... I>
constexpr std::array<IOvUnknown* (*)(), sizeof...(I)> ConstructorsFor(std::index_sequence<I...>) {
    return {&ConstructDescribed<Table, I>...};
}

}  // namespace generic_rows

// One row per generically built class of the table, ascending as the table is.
template <DescriptorTable Table>
std::span<const ClassRow> GenericClassRowsOf() {
    static constexpr auto kConstructors =
        generic_rows::ConstructorsFor<Table>(std::make_index_sequence<generic_rows::kMaxPropertyClasses>{});
    static const std::vector<ClassRow> rows = [] {
        std::vector<ClassRow> built;
        const std::span<const PropertyClassDescriptor> all = Table();
        for (std::size_t i = 0; i < all.size() && i < kConstructors.size(); ++i) {
            if (IsGenericPropertyClass(all[i])) built.push_back(ClassRow{all[i].classId, kConstructors[i]});
        }
        return built;
    }();
    return rows;
}

}  // namespace ov
