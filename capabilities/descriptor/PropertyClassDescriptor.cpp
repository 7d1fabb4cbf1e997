// Lookup over the descriptor rows of all units, merged once into one ascending table.
#include "capabilities/descriptor/PropertyClassDescriptor.h"

#include <algorithm>
#include <vector>

#include "capabilities/descriptor/DescriptorRows.h"

namespace ov {
namespace {

// Copies the rows of all units and sorts them by class id, since joining the units one after
// another does not by itself give one ascending table. The binary search in FindDescriptorIn
// depends on this order.
std::vector<PropertyClassDescriptor> MergeRows() {
    std::vector<PropertyClassDescriptor> rows;
    for (auto unit : DescriptorRowsByUnit()) {
        rows.insert(rows.end(), unit.begin(), unit.end());
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.classId < b.classId; });
    return rows;
}

// The table is built on the first call and never altered afterwards, so descriptor pointers and
// spans handed out by the lookups stay valid until the program ends.
const std::vector<PropertyClassDescriptor>& AllRows() {
    static const std::vector<PropertyClassDescriptor> rows = MergeRows();
    return rows;
}

// Slots of the facade's property operations that the wrapper table leaves to bodies of their own.
#define At(name) static_cast<std::uint16_t>(WrapperPosition::name), #name
// At yields two initialisers from one token, the slot number and its spelling, so number and name
// cannot drift apart; the flag after it tells a set from a get.
constexpr FacadeOperationOutsideTable kOutsideTable[] = {
    {At(GetClockDateTime), false},
    {At(SetClockDateTime), true},
    {At(GetExternalFlashStatus), false},
    {At(GetLensStatus), false},
    {At(GetLensType), false},
    {At(GetFocalLength), false},
    {At(GetLensMaxAperture), false},
    {At(SetWBPresetName), true},
    {At(GetWBPresetName), false},
    {At(GetExternalFlashSort), false},
    {At(GetExternalNewTypeFlashMode), false},
    {At(GetImagetoneDataEx2), false},
    {At(SetImagetoneDataEx2), true},
    {At(GetDeviceState), false},
    {At(GetQKHandles), false},
    {At(GetQKAttrDesc), false},
    {At(GetQKAttrValue), false},
    {At(SetQKAttrValue), true},
    {At(GetQKGroupAttrDesc), false},
    {At(GetQKGroupAttrValue), false},
    {At(SetQKGroupAttrValue), true},
    {At(SetMovieWBPresetName), true},
    {At(GetMovieWBPresetName), false},
    {At(GetLiveViewBufferSize), false},
    {At(GetManualSettingLensData), false},
};
#undef At

}  // namespace

std::span<const PropertyClassDescriptor> PropertyClassDescriptors() { return AllRows(); }

// Needs rows ascending by class id. The search stops at the first id not below the wanted one,
// which may be a different class: among 0x15016, 0x15061 and 0x15387, asking for 0x15020 stops at
// 0x15061 and answers null.
const PropertyClassDescriptor* FindDescriptorIn(std::span<const PropertyClassDescriptor> rows, std::uint32_t classId) {
    auto it = std::lower_bound(rows.begin(), rows.end(), classId,
                               [](const PropertyClassDescriptor& d, std::uint32_t id) { return d.classId < id; });
    // The end test must come first, as an id above the last row leaves nothing to dereference.
    return it != rows.end() && it->classId == classId ? &*it : nullptr;
}

// Scans every row, because order by class id promises nothing about capability ids. If two rows
// share one, the first in the table wins.
const PropertyClassDescriptor* FindDescriptorByCapabilityIn(std::span<const PropertyClassDescriptor> rows,
                                                            std::uint16_t capabilityId) {
    for (const auto& d : rows) {
        if (d.capabilityId == capabilityId) return &d;
    }
    return nullptr;
}

const PropertyClassDescriptor* FindPropertyClassDescriptor(std::uint32_t classId) {
    return FindDescriptorIn(AllRows(), classId);
}

const PropertyClassDescriptor* FindPropertyClassByCapability(std::uint16_t capabilityId) {
    return FindDescriptorByCapabilityIn(AllRows(), capabilityId);
}

std::span<const FacadeOperationOutsideTable> FacadeOperationsOutsideWrapperTable() { return kOutsideTable; }

// Counts up to the first zero id. The bound is tested before the element, since a list using all
// kMaxSiblingLinks places has no zero to end it.
std::size_t SiblingCount(const PropertyClassDescriptor& descriptor) {
    std::size_t n = 0;
    while (n < kMaxSiblingLinks && descriptor.siblings[n].capabilityId != 0) ++n;
    return n;
}

}  // namespace ov
