#pragma once
// The PTP operations Camlet's session may issue, with their request parameter counts and data phases.
#include <cstdint>
#include <optional>

namespace ov::camlet {

enum class DataPhase : std::uint32_t { None = 0, FromCamera = 1, ToCamera = 2 };

struct OperationSpec {
    std::uint16_t code;
    std::uint16_t paramCount;
    DataPhase phase;
};

inline constexpr std::size_t kOperationCount = 31;

// The row of an operation code (searched in table order); none for a code the session refuses.
std::optional<OperationSpec> FindOperation(std::uint16_t code);

}  // namespace ov::camlet
