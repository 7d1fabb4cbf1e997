/*
 * Offers the live-view picture size as a choice from a table of sizes and keeps the selection as
 * an index into that list. Initialize loads the table, selects its default and may write it to the
 * camera. ReadFromDevice turns the camera's number into an index, and WriteToDevice turns the
 * index back into a number.
 */
#include "framework/objectcaps/liveview/COvCapLiveViewImageSize.h"

namespace ov {

namespace {
constexpr u32 kSizes[] = {1, 2, 3};
// Has static storage because the capability holds only a reference to the table.
constexpr LiveViewSizes kLiveViewSizes{kSizes, 3, true, false};
}  // namespace

COvCapLiveViewImageSize::COvCapLiveViewImageSize() : sizes_(kLiveViewSizes) {}

bool COvCapLiveViewImageSize::Initialize() {
    if (!binding_.Bind(*this, LinkDeviceControl())) return false;
    SetDescription(
        CapabilityDescription{kOvCapId_LiveViewImageSize, 4,
                              kOvTARNCapOperation_Get | kOvTARNCapOperation_Set | kOvTARNCapOperation_GetArray, 25410});
    Values().assign(sizes_.values.begin(), sizes_.values.end());
    SetDefaultIndex(IndexOf(sizes_.defaultValue));
    SetCurrentIndex(IndexOf(sizes_.defaultValue));
    if (sizes_.writesDefaultAtInitialize) {
        DeviceValueRecord record = binding_.Request();
        record.value.current = static_cast<i32>(sizes_.defaultValue);
        binding_.Call(WrapperPosition::SetLiveViewImageSize, &record);
    }
    return true;
}

bool COvCapLiveViewImageSize::ReadFromDevice() {
    DeviceValueRecord record = binding_.Request();
    if (!binding_.Call(WrapperPosition::GetLiveViewImageSize, &record)) return binding_.CopyDeviceError(*this);
    u32 index = IndexOf(static_cast<u32>(record.value.current));
    // An index at or past the end means the value is not listed. With this file's table, a
    // reported 7 with a camera default of 2 selects index 1; if that default were 9, the table's
    // own 3 would select index 2.
    if (index >= ListSize()) {
        if (sizes_.keepsHeldOnUnlisted) return true;
        index = IndexOf(static_cast<u32>(record.value.defaultValue));
    }
    SetCurrentIndex(index < ListSize() ? index : IndexOf(sizes_.defaultValue));
    return true;
}

bool COvCapLiveViewImageSize::WriteToDevice() {
    DeviceValueRecord record = binding_.Request();
    record.value.current = static_cast<i32>(ValueAt(CurrentIndex()));
    return binding_.Call(WrapperPosition::SetLiveViewImageSize, &record) || binding_.CopyDeviceError(*this);
}

}  // namespace ov
