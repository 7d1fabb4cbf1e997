#pragma once
// The PTP operations a session may issue, with their request parameter counts and data phases
// (FindOperation walks them).
#include "device/PtpTables.h"
#include <span>

namespace ov::device {

extern const std::span<const OperationSpec> kOperationTable;

}  // namespace ov::device
