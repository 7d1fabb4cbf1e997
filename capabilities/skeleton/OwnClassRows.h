#pragma once
// The class-table row of a property class with behaviour of its own. Its constructor takes the
// class's descriptor, found by the capability id the class gives itself; the row's class id is the
// descriptor's, so that each id is written once.
#include <new>

#include "capabilities/descriptor/PropertyClassDescriptor.h"
#include "framework/factory/ClassTable.h"

namespace ov {

template <class T, u32 CapabilityId>
IOvUnknown* ConstructOwnPropertyClass() {
    const PropertyClassDescriptor* descriptor = FindPropertyClassByCapability(CapabilityId);
    if (descriptor == nullptr) return nullptr;
    T* object = new (std::nothrow) T(*descriptor);
    return object != nullptr ? object->Identity() : nullptr;
}

// Class id 0 when no descriptor names the capability (the factory's test finds such a row).
template <class T, u32 CapabilityId>
ClassRow OwnClassRow() {
    const PropertyClassDescriptor* descriptor = FindPropertyClassByCapability(CapabilityId);
    return ClassRow{descriptor != nullptr ? descriptor->classId : 0, &ConstructOwnPropertyClass<T, CapabilityId>};
}

}  // namespace ov
