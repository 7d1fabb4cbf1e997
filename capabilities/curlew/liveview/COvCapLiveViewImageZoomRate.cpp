/*
 * Offers the live-view zoom as a list of six rates and lets it be set only in the right live-view
 * and recording state. Initialize builds the list, settles the Set permission, reads the camera
 * once and then tells the observers; afterwards sibling notices change only the permission, while
 * reads and writes move the current index. Rates travel to and from the camera as values, so
 * IndexOf and ValueAt translate at each crossing.
 */
#include "capabilities/curlew/liveview/COvCapLiveViewImageZoomRate.h"

#include "capabilities/skeleton/OperationGrant.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::curlew {

namespace {

constexpr SiblingRow kSiblings[] = {
    {kOvCapId_LiveViewStatus, kOvIID_TransInteger, true},
    {kOvCapId_MovRecInCardStatus, kOvIID_TransInteger, true},
};

constexpr u32 kOperations = kOvTARNCapOperation_Get | kOvTARNCapOperation_Set | kOvTARNCapOperation_GetArray;

}  // namespace

bool COvCapLiveViewImageZoomRate::Initialize() {
    OvRef<IOvCapabilityManager> manager;
    if (!binding_.Bind(*this, LinkDeviceControl(), &manager)) return false;
    mask_ = manager->GetMask();
    if (!siblings_.Take(*manager.get(), kSiblings, this, Error())) return false;
    SetDescription(CapabilityDescription{kOvCapId_LiveViewImageZoomRate, 4, kOperations, 22810});
    Values() = {0, 1, 2, 3, 4, 5};
    // Comes after SetDescription, whose operations it adjusts; flag 0 keeps it silent.
    OnIDChanged(kOvCapId_LiveViewStatus, 0);
    lastCameraValue_ = 0;
    // The list must already be filled for IndexOf(0) to find its entry. This start also stands
    // when the first read brings a rate that is not listed.
    SetDefaultIndex(IndexOf(0));
    SetCurrentIndex(IndexOf(0));
    if (!ReadFromDevice()) return false;
    if (Subject().Notify(kOvCapId_LiveViewImageZoomRate, 0)) return true;
    // The failure arose in the subject, so its error is copied to this object for the caller to
    // find.
    Error().CopyFrom(&Subject());
    return false;
}

bool COvCapLiveViewImageZoomRate::OnIDChanged(u32 capabilityId, u32 flag) {
    if (capabilityId == kOvCapId_LiveViewStatus || capabilityId == kOvCapId_MovRecInCardStatus) {
        const bool usable = siblings_.Integer(kOvCapId_LiveViewStatus) == 1 &&
                            siblings_.Integer(kOvCapId_MovRecInCardStatus) == 0;
        // Either sibling's notice tests both conditions again. When the grant reports no
        // visibility change, the notice ends here without an event.
        if (!EnableOperation(*this, kOvTARNCapOperation_Set, usable).visibility) return true;
    }
    if (flag != 0) FireEvent(kOvCapEvent_DescriptionChanged, kOvCapId_LiveViewImageZoomRate);
    return true;
}

bool COvCapLiveViewImageZoomRate::ReadFromDevice() {
    DeviceValueRecord record = binding_.Request();
    if (!binding_.Call(WrapperPosition::GetLiveViewImageZoomRate, &record)) return binding_.CopyDeviceError(*this);
    const u32 value = static_cast<u32>(record.value.current);
    const u32 index = IndexOf(value);
    // A reported 7 is not among 0 to 5, so index and last value stay as they were and the read
    // still succeeds.
    if (index < ListSize()) {
        lastCameraValue_ = value;
        SetCurrentIndex(index);
    }
    return true;
}

bool COvCapLiveViewImageZoomRate::WriteToDevice() {
    // Stored before the call, so it holds the requested rate even if the camera then refuses it.
    lastCameraValue_ = ValueAt(CurrentIndex());
    DeviceValueRecord record = binding_.Request();
    record.value.current = static_cast<i32>(lastCameraValue_);
    return binding_.Call(WrapperPosition::SetLiveViewImageZoomRate, &record) || binding_.CopyDeviceError(*this);
}

}  // namespace ov::curlew
