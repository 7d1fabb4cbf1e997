#pragma once
// What items and data objects take from the objects above them when they open.
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvError.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/object/COvParent.h"

namespace ov {

// The parent's device control (0x1700), borrowed: the reference the query puts on the parent is
// given back at once. Kind 5 on `error` when there is none.
bool BorrowDeviceControl(COvParent& parent, IOvError& error, u32 unit, IOvRM5DeviceControl** control);

// The model mask of the grandparent's capability manager into `manager` (an item copies the
// module's, a data object its source's session type). Kind 5 when a link is missing.
bool CopyGrandparentMask(COvParent& parent, IOvCapabilityManager& manager, IOvError& error, u32 unit);

}  // namespace ov
