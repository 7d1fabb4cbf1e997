/*
 * Ties two camera-driven lists to sibling capabilities. The manual lens list is read or written
 * only after the lens number has been settled with its sibling, and both directions then hand over
 * to the shared list code for the list itself. The flash mode list is reloaded when a watched
 * sibling gives notice.
 */
#include "capabilities/lens/LensAndFlashUnit.h"

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/lens/LensInfo.h"
#include "capabilities/skeleton/AnnounceChange.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

// --- Fmm Manual ---

bool COvCapFmmManual::Refresh() {
    DeviceValueRecord lens = Links().Request();
    if (!Links().CallDevice(*this, WrapperPosition::GetManualSetLensNo, lens)) return false;
    auto* number = static_cast<IOvTransInteger*>(Links().Sibling(kOvCapId_ManualSetLensNo));
    // A missing sibling skips this step, and an equal number is not set again. A refused set stops
    // the refresh before the list is read.
    if (number != nullptr && number->GetValue() != lens.value.current && !number->SetValue(lens.value.current)) {
        Error().CopyFrom(number);
        return false;
    }
    return COvCapRefreshedList::Refresh();
}

bool COvCapFmmManual::WriteToDevice() {
    DeviceValueRecord lens = Links().Request();
    lens.value.current = Links().SiblingValue(kOvCapId_ManualSetLensNo);
    if (!Links().CallDevice(*this, WrapperPosition::SetManualSetLensNo, lens)) return false;
    return COvCapRefreshedList::WriteToDevice();
}

// --- New-type flash mode ---

bool COvCapExternalNewTypeFlashMode::FirstEvaluation() {
    // Value 0 and its index are in place before the base evaluation runs.
    SetCachedValue(0);
    SetCurrentIndex(IndexOf(0));
    return COvCapRefreshedList::FirstEvaluation();
}

bool COvCapExternalNewTypeFlashMode::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Links().Watches(capabilityId)) return true;
    // Taken before Refresh overwrites it; an equal value afterwards ends the notice without an
    // announcement.
    const u32 cached = CachedValue();
    if (!Refresh()) return false;
    return CachedValue() == cached || AnnounceChange(*this, notify, kOvCapEvent_ValueChanged);
}

// --- Class rows ---

std::span<const ClassRow> LensAndFlashUnitClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapLensInfo, kOvCapId_LensInfo>(),
        OwnClassRow<COvCapFmmManual, kOvCapId_FmmManual>(),
        OwnClassRow<COvCapExternalFlashSort, kOvCapId_ExternalFlashSort>(),
        OwnClassRow<COvCapExternalNewTypeFlashMode, kOvCapId_ExternalNewTypeFlashMode>(),
    };
    return rows;
}

}  // namespace ov
