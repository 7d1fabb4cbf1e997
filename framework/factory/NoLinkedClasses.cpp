// The module file links no classes beside its own table.
#include "framework/factory/ClassTable.h"

namespace ov {

std::span<const ClassRow> LinkedClassRows() { return {}; }

}  // namespace ov
