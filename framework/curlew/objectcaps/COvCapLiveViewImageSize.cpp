/*
 * Offers the live-view picture size as an index into a list of two camera codes, and moves that
 * index when the camera is read.
 */
#include "framework/curlew/objectcaps/COvCapLiveViewImageSize.h"

namespace ov::camlet {

namespace {
constexpr u32 kSmall = 1;
constexpr u32 kLarge = 2;
}  // namespace

bool COvCapLiveViewImageSize::Initialize() {
    if (!Binding().Bind(*this, LinkDeviceControl())) return false;
    SetDescription(
        CapabilityDescription{kOvCapId_LiveViewImageSize, 4,
                              kOvTARNCapOperation_Get | kOvTARNCapOperation_Set | kOvTARNCapOperation_GetArray, 25410});
    // The list has to be filled before IndexOf can find kLarge in it.
    Values() = {kSmall, kLarge};
    SetDefaultIndex(IndexOf(kLarge));
    SetCurrentIndex(IndexOf(kLarge));
    return true;
}

bool COvCapLiveViewImageSize::ReadFromDevice() {
    DeviceValueRecord record = Binding().Request();
    if (!Binding().Call(WrapperPosition::GetLiveViewImageSize, &record)) return Binding().CopyDeviceError(*this);
    const u32 index = IndexOf(static_cast<u32>(record.value.current));
    // Code 2 selects index 1; an unlisted code leaves the index alone, and the read still
    // succeeds.
    if (index < ListSize()) SetCurrentIndex(index);
    return true;
}

}  // namespace ov::camlet
