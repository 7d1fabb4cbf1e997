/*
 * Makes the table-driven decisions around a property transaction: record defaults, read operation
 * and buffer size, set checks, caching and final limits. The steps share the caller's PropertyPart
 * and the constant property table, and keep no state of their own. Except for CachesAfterRead,
 * those that use the table index it unchecked, so the caller must validate the index first.
 */
#include "device/curlew/property/PropertyAccessSteps.h"
#include "device/curlew/property/PropertyCodecTable.h"
#include "device/curlew/property/PropertyResults.h"
#include "device/curlew/property/PropertyTable.h"
#include "contracts/PtpCodes.h"
#include <algorithm>

namespace ov::curlew {

namespace {

constexpr std::size_t kDescriptorBufferSize = 1024;
constexpr std::size_t kTextBufferSize = 512;

}  // namespace

void FillFromTable(PropertyPart& part) {
    const PropertyRow& row = kPropertyTable[part.index];
    part.form = row.form;
    part.defaultValue = row.defaultValue;
    part.minimum = row.minimum;
    part.maximum = row.maximum;
}

PropertyReadPlan PlanPropertyRead(std::uint16_t index) {
    // Tested before the type, so a scalar property read by descriptor still gets the large buffer.
    if (ReadsDescriptor(index)) return {ptp::op::kGetDevicePropDesc, kDescriptorBufferSize};
    switch (GetPropertyDataType(index)) {
    case PtpType::kInt8:
    case PtpType::kUInt8:
        return {ptp::op::kGetDevicePropValue, 1};
    case PtpType::kInt16:
    case PtpType::kUInt16:
        return {ptp::op::kGetDevicePropValue, 2};
    case PtpType::kInt32:
    case PtpType::kUInt32:
        return {ptp::op::kGetDevicePropValue, 4};
    case PtpType::kString:
        return {ptp::op::kGetDevicePropValue, kTextBufferSize};
    default:
        return {ptp::op::kGetDevicePropValue, kDescriptorBufferSize};
    }
}

DeviceControlResult CheckPropertySet(const PropertyPart& part, std::int32_t cameraLockCount) {
    const PropertyRow& row = kPropertyTable[part.index];
    if (!row.settable) return kPropNotSettable;
    if (part.index == prop::kExposureProgramMode && cameraLockCount == 0) return kPropCameraNotLocked;
    // Tests against the row's own limits, not the record's; other forms pass without a value
    // check.
    if (row.form == kFormValue && (part.value < row.minimum || part.value > row.maximum)) return kPropOutOfRange;
    return 0;
}

// Takes any index: one past the table simply gives false.
bool CachesAfterRead(std::uint16_t index) {
    return index < kPropertyCount && kPropertyTable[index].form == kFormEnumeration && index != prop::kChangedImagetone;
}

void ClampToTable(PropertyPart& part) {
    const PropertyRow& row = kPropertyTable[part.index];
    if (row.form != kFormValue || part.index == prop::kFocalLength) return;
    // The bracket counts' table limits (4..4) say nothing of the camera: its 2 must reach the facade's map.
    if (part.index == prop::kAEBracketNum || part.index == prop::kWBBracketNum) return;
    // The record's limits: the table's, or those the camera described for the two rows read by descriptor.
    if (part.index == prop::kLiveViewProhibit || part.index == prop::kMovRecInCardProhibit) {
        // Limits 0 and 0xFFFFFFFF are stored as 0 and -1, an inverted range when signed. Compared
        // unsigned, they keep a value such as 0x80000000 intact.
        const auto value = static_cast<std::uint32_t>(part.value);
        part.value = static_cast<std::int32_t>(
            std::clamp(value, static_cast<std::uint32_t>(part.minimum), static_cast<std::uint32_t>(part.maximum)));
        return;
    }
    // std::clamp is undefined when the lower limit exceeds the upper, so the value stays as read.
    if (part.minimum > part.maximum) return;  // a camera's range that holds nothing
    part.value = std::clamp(part.value, part.minimum, part.maximum);
}

}  // namespace ov::curlew
