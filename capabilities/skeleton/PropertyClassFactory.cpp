#include "capabilities/skeleton/PropertyClassFactory.h"

#include <array>
#include <new>
#include <utility>
#include <vector>

#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/COvPropertyCommand.h"

namespace ov {

namespace {

// The property capability classes of the module, one descriptor each.
constexpr std::size_t kMaxPropertyClasses = 269;

template <class T>
IOvUnknown* Make(const PropertyClassDescriptor& descriptor) {
    T* object = new (std::nothrow) T(descriptor);
    return object != nullptr ? object->Identity() : nullptr;
}

template <std::size_t I>
IOvUnknown* ConstructDescribed() {
    const std::span<const PropertyClassDescriptor> all = PropertyClassDescriptors();
    return I < all.size() ? MakePropertyCapability(all[I]) : nullptr;
}

template <std::size_t... I>
constexpr std::array<IOvUnknown* (*)(), sizeof...(I)> ConstructorsFor(std::index_sequence<I...>) {
    return {&ConstructDescribed<I>...};
}

constexpr auto kConstructors = ConstructorsFor(std::make_index_sequence<kMaxPropertyClasses>{});

}  // namespace

bool IsGenericPropertyClass(const PropertyClassDescriptor& descriptor) {
    if (descriptor.ownBehaviour) return false;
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

std::span<const ClassRow> GenericPropertyClassRows() {
    static const std::vector<ClassRow> rows = [] {
        std::vector<ClassRow> built;
        const std::span<const PropertyClassDescriptor> all = PropertyClassDescriptors();
        for (std::size_t i = 0; i < all.size() && i < kConstructors.size(); ++i) {
            if (IsGenericPropertyClass(all[i])) built.push_back(ClassRow{all[i].classId, kConstructors[i]});
        }
        return built;
    }();
    return rows;
}

}  // namespace ov
