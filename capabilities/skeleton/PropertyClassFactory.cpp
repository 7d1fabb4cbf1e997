/*
 * Turns a class descriptor into a capability object by choosing a concrete type from the
 * descriptor's family. IsGenericPropertyClass decides first whether the class may be built here at
 * all; MakePropertyCapability then maps the family to a type, and Make allocates it. A refused
 * class, a family without a case and exhausted memory all give null.
 */
#include "capabilities/skeleton/PropertyClassFactory.h"

#include <new>

#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/COvPropertyCommand.h"

namespace ov {

namespace {

template <class T>
IOvUnknown* Make(const PropertyClassDescriptor& descriptor) {
    T* object = new (std::nothrow) T(descriptor);
    return object != nullptr ? object->Identity() : nullptr;
}

}  // namespace

bool IsGenericPropertyClass(const PropertyClassDescriptor& descriptor) {
    if (descriptor.ownBehaviour) return false;
    // The families to refuse are named one by one, so a family added later passes this test until
    // it is listed here, and gives null in MakePropertyCapability until it has a case there.
    switch (descriptor.family) {
    case CapFamily::Array:
    case CapFamily::Point:
    case CapFamily::DateTime:
    case CapFamily::Record:
        return false;
    default:
        return true;
    }
}

IOvUnknown* MakePropertyCapability(const PropertyClassDescriptor& descriptor) {
    if (!IsGenericPropertyClass(descriptor)) return nullptr;
    switch (descriptor.family) {
    // Families can share one body: this pair takes the unsigned one, and the three range-like
    // families below take COvCapRange.
    case CapFamily::UnsignedInteger:
    case CapFamily::MovieWBPresetProtectBase:
        return Make<COvPropertyCap<COvCapUnsignedInteger>>(descriptor);
    case CapFamily::EnumUnsignedLong:
        return Make<COvPropertyCap<COvCapEnumUnsignedLong>>(descriptor);
    case CapFamily::EnumPackedString:
        return Make<COvPropertyCap<COvCapEnumPackedString>>(descriptor);
    case CapFamily::EnumPackedStringEx:
        return Make<COvPropertyCap<COvCapEnumPackedStringEx>>(descriptor);
    case CapFamily::Range:
    case CapFamily::WBTune:
    case CapFamily::MovieWBTune:
        return Make<COvPropertyCap<COvCapRange>>(descriptor);
    case CapFamily::Boolean:
        return Make<COvPropertyCap<COvCapBoolean>>(descriptor);
    case CapFamily::BooleanEx:
        return Make<COvPropertyCap<COvCapBooleanEx>>(descriptor);
    case CapFamily::String:
        return Make<COvPropertyCap<COvCapString>>(descriptor);
    case CapFamily::Float:
        return Make<COvPropertyCap<COvCapFloat>>(descriptor);
    case CapFamily::Process:
        return Make<COvPropertyCommand>(descriptor);
    default:
        return nullptr;
    }
}

}  // namespace ov
