#pragma once
// The property capability classes Camlet's class table builds: the families' own classes and, for
// every other row of Camlet's descriptors that needs nothing of its own, the generic bodies.
#include <span>

#include "framework/factory/ClassTable.h"

namespace ov::curlew {

// One row per built class, ascending by class id; a family's own row wins over a generic one.
std::span<const ClassRow> CamletPropertyClassRows();

// The families' own rows alone, in family order.
std::span<const ClassRow> CamletOwnPropertyClassRows();

}  // namespace ov::curlew
