#pragma once
// Two row lists joined at compile time, the first list's rows then the second's (a shared list, then one's own).
#include <array>
#include <cstddef>

namespace ov {

template <class Row, std::size_t M, std::size_t N>
constexpr std::array<Row, M + N> JoinRows(const Row (&first)[M], const Row (&second)[N]) {
    std::array<Row, M + N> all{};
    std::size_t at = 0;
    for (const Row& row : first) all[at++] = row;
    for (const Row& row : second) all[at++] = row;
    return all;
}

}  // namespace ov
