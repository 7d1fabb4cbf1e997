#pragma once
// A text resource manager made for one query and released after it.
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvResourceManager.h"

namespace ov {

// The module's resource manager with one reference, or an empty holder after error kind 7 was set
// on the carrier (the class cannot be created or lacks the interface).
OvRef<IOvResourceManager> MakeTextResources(COvError& carrier);

}  // namespace ov
