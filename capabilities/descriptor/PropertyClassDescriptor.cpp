// Lookup over the descriptor rows of all units, merged once into one ascending table.
#include "capabilities/descriptor/PropertyClassDescriptor.h"

#include <algorithm>
#include <vector>

#include "capabilities/descriptor/DescriptorRows.h"

namespace ov {
namespace {

std::vector<PropertyClassDescriptor> MergeRows() {
    std::vector<PropertyClassDescriptor> rows;
    for (auto unit : DescriptorRowsByUnit()) {
        rows.insert(rows.end(), unit.begin(), unit.end());
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.classId < b.classId; });
    return rows;
}

const std::vector<PropertyClassDescriptor>& AllRows() {
    static const std::vector<PropertyClassDescriptor> rows = MergeRows();
    return rows;
}

// Slots of the facade's property operations that the wrapper table leaves to bodies of their own.
constexpr FacadeOperationOutsideTable kOutsideTable[] = {
    {74, false, "GetClockDateTime"},
    {75, true, "SetClockDateTime"},
    {128, false, "GetExternalFlashStatus"},
    {129, false, "GetLensStatus"},
    {130, false, "GetLensType"},
    {131, false, "GetFocalLength"},
    {132, false, "GetLensMaxAperture"},
    {180, true, "SetWBPresetName"},
    {181, false, "GetWBPresetName"},
    {204, false, "GetExternalFlashSort"},
    {205, false, "GetExternalNewTypeFlashMode"},
    {249, false, "GetImagetoneDataEx2"},
    {250, true, "SetImagetoneDataEx2"},
    {271, false, "GetDeviceState"},
    {330, false, "GetQKHandles"},
    {331, false, "GetQKAttrDesc"},
    {332, false, "GetQKAttrValue"},
    {333, true, "SetQKAttrValue"},
    {334, false, "GetQKGroupAttrDesc"},
    {335, false, "GetQKGroupAttrValue"},
    {336, true, "SetQKGroupAttrValue"},
    {389, true, "SetMovieWBPresetName"},
    {390, false, "GetMovieWBPresetName"},
    {433, false, "GetLiveViewBufferSize"},
    {498, false, "GetManualSettingLensData"},
};

}  // namespace

std::span<const PropertyClassDescriptor> PropertyClassDescriptors() { return AllRows(); }

const PropertyClassDescriptor* FindPropertyClassDescriptor(std::uint32_t classId) {
    const auto& rows = AllRows();
    auto it = std::lower_bound(rows.begin(), rows.end(), classId,
                               [](const PropertyClassDescriptor& d, std::uint32_t id) { return d.classId < id; });
    return it != rows.end() && it->classId == classId ? &*it : nullptr;
}

const PropertyClassDescriptor* FindPropertyClassByCapability(std::uint16_t capabilityId) {
    for (const auto& d : AllRows()) {
        if (d.capabilityId == capabilityId) return &d;
    }
    return nullptr;
}

std::span<const FacadeOperationOutsideTable> FacadeOperationsOutsideWrapperTable() { return kOutsideTable; }

std::size_t SiblingCount(const PropertyClassDescriptor& descriptor) {
    std::size_t n = 0;
    while (n < kMaxSiblingLinks && descriptor.siblings[n].capabilityId != 0) ++n;
    return n;
}

}  // namespace ov
