#pragma once
// The descriptor rows, one array per source unit of the classes (each ascending by class id).
#include <array>
#include <span>

#include "capabilities/descriptor/PropertyClassDescriptor.h"

namespace ov {

std::span<const PropertyClassDescriptor> DescriptorRowsUnit12();

inline std::array<std::span<const PropertyClassDescriptor>, 1> DescriptorRowsByUnit() {
    return {DescriptorRowsUnit12()};
}

}  // namespace ov
