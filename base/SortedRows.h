#pragma once
// A row table kept in the order of one key: the compile-time check of that order (each key once) and the
// lookup by key. `key` names the row's key member.
#include <algorithm>
#include <cstddef>
#include <span>

namespace ov {

template <class Row, class Member>
constexpr bool RowsAscendBy(std::span<const Row> rows, Member key) {
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (!(rows[i - 1].*key < rows[i].*key)) return false;
    return true;
}

// The row holding `value`; null when none does.
template <class Row, class Member, class Key>
const Row* FindRowBy(std::span<const Row> rows, Member key, const Key& value) {
    const auto row = std::lower_bound(rows.begin(), rows.end(), value,
                                      [key](const Row& r, const Key& v) { return r.*key < v; });
    return row != rows.end() && (*row).*key == value ? &*row : nullptr;
}

}  // namespace ov
