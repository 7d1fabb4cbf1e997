/*
 * Gathers the descriptor rows of Camlet's families into one sorted table and finds classes in it
 * by class id or capability id. The first call builds the table, and the span and both lookups
 * share it from then on.
 */
#include "capabilities/curlew/CamletDescriptors.h"

#include <algorithm>
#include <vector>

#include "capabilities/curlew/CamletPropertyFamilies.h"

namespace ov::curlew {

namespace {

std::vector<PropertyClassDescriptor> MergeRows() {
    std::vector<PropertyClassDescriptor> rows;
    for (const CamletPropertyFamily& family : kCamletPropertyFamilies) {
        const std::span<const PropertyClassDescriptor> own = family.descriptors();
        rows.insert(rows.end(), own.begin(), own.end());
    }
    // The family list follows names, not class ids, so the joined rows still need sorting.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.classId < b.classId; });
    return rows;
}

const std::vector<PropertyClassDescriptor>& AllRows() {
    static const std::vector<PropertyClassDescriptor> rows = MergeRows();
    return rows;
}

}  // namespace

std::span<const PropertyClassDescriptor> CamletPropertyDescriptors() { return AllRows(); }

const PropertyClassDescriptor* FindCamletPropertyClassDescriptor(std::uint32_t classId) {
    return FindDescriptorIn(AllRows(), classId);
}

const PropertyClassDescriptor* FindCamletPropertyClassByCapability(std::uint16_t capabilityId) {
    return FindDescriptorByCapabilityIn(AllRows(), capabilityId);
}

}  // namespace ov::curlew
