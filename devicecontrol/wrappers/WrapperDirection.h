#pragma once
// Whether a property wrapper reads its property (Get, mode 0) or writes it (Set, mode 1); both modules'
// wrapper rows say it in this one word.
#include <cstdint>

namespace ov {

enum class WrapperDirection : std::uint8_t { Get, Set };

}  // namespace ov
