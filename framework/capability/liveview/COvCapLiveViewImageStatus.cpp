/*
 * Mirrors an enumerated camera property: one device read supplies the list, the current entry and
 * the default entry. Initialize binds the device control first, since the refresh calls through
 * that binding, and sets the description only after the read has worked. SetValue sends nothing to
 * the camera; it reads the property again and announces what differs from before.
 */
#include "framework/capability/liveview/COvCapLiveViewImageStatus.h"

#include <algorithm>

#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {
constexpr CapabilityDescription kDescription{kOvCapId_LiveViewImageStatus, 4,
                                             kOvTARNCapOperation_Get | kOvTARNCapOperation_GetArray, 29110};
}  // namespace

bool COvCapLiveViewImageStatus::Initialize() {
    if (!binding_.Bind(*this, LinkDeviceControl())) return false;
    if (!RefreshEnumFromDevice()) return false;
    SetDescription(kDescription);
    return true;
}

bool COvCapLiveViewImageStatus::RefreshEnumFromDevice() {
    DeviceValueRecord record = binding_.Request();
    if (!binding_.Call(WrapperPosition::GetLiveViewImageStatus, &record)) return binding_.CopyDeviceError(*this);
    const DeviceListArea& list = record.list;
    // The count comes from the camera: never past the record's own list.
    const i32 count = std::clamp<i32>(list.count, 0, static_cast<i32>(kOvDeviceValueMaxList));
    std::vector<u32>& values = Values();
    // A count of -1 clamps to 0 and gives an empty list.
    values.assign(list.values, list.values + count);
    // A value the list lacks points at the first entry, so the indexes stay inside the list.
    auto indexOf = [&](i32 value) {
        const u32 index = IndexOf(static_cast<u32>(value));
        return index < values.size() ? index : 0u;
    };
    SetCurrentIndex(indexOf(list.current));
    SetDefaultIndex(indexOf(list.defaultValue));
    return true;
}

bool COvCapLiveViewImageStatus::SetValue(i32) {
    // Both are copied before the refresh overwrites them, as there is nothing else to compare
    // with.
    const std::vector<u32> keptList = Values();
    const i32 keptValue = GetValue();
    if (!RefreshEnumFromDevice()) return false;
    const bool valueChanged = GetValue() != keptValue;
    if (valueChanged && !NotifyObservers()) return false;
    // At most one event goes out: a changed list is announced as a description change even when
    // the value moved with it.
    if (Values() != keptList) {
        FireEvent(kOvCapEvent_DescriptionChanged, kOvCapId_LiveViewImageStatus);
    } else if (valueChanged) {
        FireEvent(kOvCapEvent_ValueChanged, kOvCapId_LiveViewImageStatus);
    }
    return true;
}

}  // namespace ov
