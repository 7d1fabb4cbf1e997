#include "framework/objectcaps/liveview/COvCapLiveViewImageStatus.h"

#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {
constexpr CapabilityDescription kDescription{kOvCapId_LiveViewImageStatus, 4,
                                             kOvTARNCapOperation_Get | kOvTARNCapOperation_GetArray, 29110};
// What a value the camera's list lacks stands for.
constexpr u32 kNoPictureReady = 0;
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
    TakeCameraList(record.list, kNoPictureReady);
    // A list that lacks 0 as well keeps its indexes on the first entry rather than past the end:
    // hosts read the index itself (1: a picture is ready), and a one-entry list's end is 1.
    if (CurrentIndex() >= ListSize()) SetCurrentIndex(0);
    if (DefaultIndex() >= ListSize()) SetDefaultIndex(0);
    return true;
}

bool COvCapLiveViewImageStatus::SetValue(i32) {
    const std::vector<u32> keptList = Values();
    const i32 keptValue = GetValue();
    if (!RefreshEnumFromDevice()) return false;
    const bool valueChanged = GetValue() != keptValue;
    if (valueChanged && !NotifyObservers()) return false;
    if (Values() != keptList) {
        FireEvent(kOvCapEvent_DescriptionChanged, kOvCapId_LiveViewImageStatus);
    } else if (valueChanged) {
        FireEvent(kOvCapEvent_ValueChanged, kOvCapId_LiveViewImageStatus);
    }
    return true;
}

}  // namespace ov
