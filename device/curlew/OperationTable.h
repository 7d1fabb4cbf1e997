#pragma once
// The PTP operations Camlet's session may issue, with their request parameter counts and data phases.
#include "device/PtpTables.h"
#include <cstddef>
#include <cstdint>
#include <optional>

namespace ov::camlet {

using device::DataPhase;
using device::OperationSpec;

inline constexpr std::size_t kOperationCount = 31;

// The row of an operation code (searched in table order); none for a code the session refuses.
std::optional<OperationSpec> FindOperation(std::uint16_t code);

}  // namespace ov::camlet
