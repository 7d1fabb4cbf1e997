/*
 * Joins the descriptor rows of the listed property families into one table sorted by class id, and
 * looks rows up in it. The table is built on the first call and not changed afterwards, so the
 * spans and pointers handed out stay valid until static objects are destroyed. The lookup by class
 * id needs the sorted order; the one by capability id scans.
 */
#include "camlet/capabilities/properties/CamletDescriptors.h"

#include <algorithm>
#include <vector>

#include "camlet/capabilities/properties/CamletPropertyFamilies.h"

namespace ov::camlet {

namespace {

std::vector<PropertyClassDescriptor> MergeRows() {
    std::vector<PropertyClassDescriptor> rows;
    for (const CamletPropertyFamily& family : kCamletPropertyFamilies) {
        const std::span<const PropertyClassDescriptor> own = family.descriptors();
        rows.insert(rows.end(), own.begin(), own.end());
    }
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
    const auto& rows = AllRows();
    auto it = std::lower_bound(rows.begin(), rows.end(), classId,
                               [](const PropertyClassDescriptor& d, std::uint32_t id) { return d.classId < id; });
    // lower_bound gives the first row not below the id, so equality must still be tested: with
    // rows 0x10 and 0x20, a search for 0x18 lands on 0x20 and yields null.
    return it != rows.end() && it->classId == classId ? &*it : nullptr;
}

const PropertyClassDescriptor* FindCamletPropertyClassByCapability(std::uint16_t capabilityId) {
    for (const PropertyClassDescriptor& d : AllRows()) {
        if (d.capabilityId == capabilityId) return &d;
    }
    return nullptr;
}

}  // namespace ov::camlet
