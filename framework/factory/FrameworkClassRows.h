#pragma once
// The framework's classes both modules build, each as it stands (with the constants it holds when no
// module hands it its own). A module's table names only its own rows, which win over these.
#include <span>

#include "framework/factory/ClassTable.h"

namespace ov {

std::span<const ClassRow> FrameworkClassRows();

}  // namespace ov
