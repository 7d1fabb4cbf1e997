#pragma once
// The positions the shared framework's classes hand CallWrapper (WrapperPosition, the framework's
// interface numbering) to Camlet's operations: by name, so that a position reaches Camlet's operation
// of the same name and never the one that happens to sit at that number in Camlet's interface order.
#include <cstdint>
#include <optional>

#include "devicecontrol/curlew/wrappers/OperationPositions.h"

namespace ov::curlew {

// Camlet's operation named as the framework's position; none when Camlet has no such operation or the
// position names none.
std::optional<OperationPosition> OperationForFrameworkPosition(std::uint16_t position);

}  // namespace ov::curlew
