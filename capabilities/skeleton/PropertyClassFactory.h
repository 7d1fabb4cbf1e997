#pragma once
// The property capability classes that the class factory builds from their descriptors. A class is
// built generically when nothing of its own is left to build: its descriptor does not flag own
// behaviour and its family has generic bodies. Every other id stays refused until its class is
// written (and its family's rows name it, which win over these).
#include <span>

#include "capabilities/descriptor/PropertyClassDescriptor.h"
#include "framework/factory/ClassTable.h"

namespace ov {

// The one test of what is built now.
bool IsGenericPropertyClass(const PropertyClassDescriptor& descriptor);

// A new object with count 0 (its IOvCapability part), or null when the class is not built
// generically or memory is exhausted.
IOvUnknown* MakePropertyCapability(const PropertyClassDescriptor& descriptor);

// One row per generically built class, ascending by class id.
std::span<const ClassRow> GenericPropertyClassRows();

}  // namespace ov
