#pragma once
#include "framework/interfaces/IOvError.h"

namespace ov {

// One synchronous step of an object's whole open subtree: children in ascending id order, each
// child's subtree before the child itself. Failures land on the given carrier. Unlike the Async
// command's walk it neither tests open flags nor announces children.
bool AsyncTree(IOvError* carrier, IOvUnknown* object);

}  // namespace ov
