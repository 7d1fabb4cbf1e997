#pragma once
// The class-table row of a property class with behaviour of its own. Its constructor takes the
// class's descriptor, found by the capability id the class gives itself; the row's class id is the
// descriptor's, so that each id is written once. A module with descriptor rows of its own hands in
// its lookup (OwnClassRowIn).
#include <new>

#include "capabilities/descriptor/PropertyClassDescriptor.h"
#include "framework/factory/ClassTable.h"

namespace ov {

// Finds the descriptor of the class that gives itself a capability id; null when none does.
using DescriptorByCapability = const PropertyClassDescriptor* (*)(std::uint16_t capabilityId);

template <class T, u32 CapabilityId, DescriptorByCapability Find = &FindPropertyClassByCapability>
IOvUnknown* ConstructOwnPropertyClass() {
    const PropertyClassDescriptor* descriptor = Find(CapabilityId);
    if (descriptor == nullptr) return nullptr;
    T* object = new (std::nothrow) T(*descriptor);
    return object != nullptr ? object->Identity() : nullptr;
}

// Class id 0 when no descriptor names the capability (the factory's test finds such a row).
template <class T, u32 CapabilityId, DescriptorByCapability Find>
ClassRow OwnClassRowIn() {
    const PropertyClassDescriptor* descriptor = Find(CapabilityId);
    return ClassRow{descriptor != nullptr ? descriptor->classId : 0, &ConstructOwnPropertyClass<T, CapabilityId, Find>};
}

template <class T, u32 CapabilityId>
ClassRow OwnClassRow() {
    return OwnClassRowIn<T, CapabilityId, &FindPropertyClassByCapability>();
}

}  // namespace ov
