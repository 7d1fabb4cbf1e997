#include "framework/objectcaps/liveview/COvCapLiveViewImageSize.h"

namespace ov {

namespace {
constexpr u32 kLargestIndex = 2;
}  // namespace

bool COvCapLiveViewImageSize::Initialize() {
    if (!binding_.Bind(*this, LinkDeviceControl())) return false;
    SetDescription(
        CapabilityDescription{kOvCapId_LiveViewImageSize, 4,
                              kOvTARNCapOperation_Get | kOvTARNCapOperation_Set | kOvTARNCapOperation_GetArray, 25410});
    Values() = {1, 2, 3};
    SetDefaultIndex(kLargestIndex);
    SetCurrentIndex(kLargestIndex);
    DeviceValueRecord record = binding_.Request();
    record.value.current = 3;
    binding_.Call(WrapperPosition::SetLiveViewImageSize, &record);  // its answer is not looked at
    return true;
}

bool COvCapLiveViewImageSize::ReadFromDevice() {
    DeviceValueRecord record = binding_.Request();
    if (!binding_.Call(WrapperPosition::GetLiveViewImageSize, &record)) return binding_.CopyDeviceError(*this);
    u32 index = IndexOf(static_cast<u32>(record.value.current));
    if (index >= ListSize()) index = IndexOf(static_cast<u32>(record.value.defaultValue));
    SetCurrentIndex(index < ListSize() ? index : kLargestIndex);
    return true;
}

bool COvCapLiveViewImageSize::WriteToDevice() {
    DeviceValueRecord record = binding_.Request();
    record.value.current = static_cast<i32>(ValueAt(CurrentIndex()));
    return binding_.Call(WrapperPosition::SetLiveViewImageSize, &record) || binding_.CopyDeviceError(*this);
}

}  // namespace ov
