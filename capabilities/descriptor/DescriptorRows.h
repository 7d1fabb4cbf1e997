#pragma once
// The descriptor rows, one array per source unit of the classes (each ascending by class id).
#include <array>
#include <span>

#include "capabilities/descriptor/PropertyClassDescriptor.h"

namespace ov {

std::span<const PropertyClassDescriptor> DescriptorRowsUnit12();
std::span<const PropertyClassDescriptor> DescriptorRowsUnit13();
std::span<const PropertyClassDescriptor> DescriptorRowsUnit14();
std::span<const PropertyClassDescriptor> DescriptorRowsUnit15();
std::span<const PropertyClassDescriptor> DescriptorRowsUnit16();
std::span<const PropertyClassDescriptor> DescriptorRowsUnit17();

inline std::array<std::span<const PropertyClassDescriptor>, 6> DescriptorRowsByUnit() {
    return {DescriptorRowsUnit12(), DescriptorRowsUnit13(), DescriptorRowsUnit14(),
            DescriptorRowsUnit15(), DescriptorRowsUnit16(), DescriptorRowsUnit17()};
}

}  // namespace ov
