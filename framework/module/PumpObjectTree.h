#pragma once
// The walk of the Async command over an object's open subtree, post-order: each child's subtree
// (deepest first), then the child, children in ascending id order. A module with no open child then
// lists the connected cameras and announces each one to the host (AddChild).
#include "framework/interfaces/IOvError.h"
#include "framework/module/EntryReport.h"

namespace ov {

// 0 walked; 1 a child's step failed (its error copied into carrier, its ids in *failed); -118 no
// memory for an id list or iterator; -117 a child without IOvAsyncHandler.
i32 PumpObjectTree(IOvUnknown* object, bool* done, IOvError* carrier, ObjectIds* failed);

}  // namespace ov
