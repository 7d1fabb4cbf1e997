#pragma once
// The PTP operations Camlet's session may issue, with their request parameter counts and data phases
// (device::FindOperation walks them in table order).
#include "device/PtpTables.h"
#include <span>

namespace ov::curlew {

using device::DataPhase;
using device::OperationSpec;

extern const std::span<const OperationSpec> kOperationTable;

}  // namespace ov::curlew
