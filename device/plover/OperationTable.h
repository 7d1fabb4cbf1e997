#pragma once
// The PTP operations a session may issue, with their request parameter counts and data phases.
#include "device/PtpTables.h"
#include <cstdint>
#include <optional>

namespace ov::device {

// The row for an operation code; none for a code the session refuses.
std::optional<OperationSpec> FindOperation(std::uint16_t code);

}  // namespace ov::device
