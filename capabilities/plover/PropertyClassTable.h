#pragma once
// The property capability classes the module's class table builds: the families' own classes and,
// for every other class id whose descriptor needs nothing of its own, the generic bodies.
#include <span>

#include "framework/factory/ClassTable.h"

namespace ov {

// One row per built class, ascending by class id; a family's row wins over a generic one.
std::span<const ClassRow> PropertyClassRows();

// The families' rows alone, in family order.
std::span<const ClassRow> OwnPropertyClassRows();

}  // namespace ov
