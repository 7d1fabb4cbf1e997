/*
 * Keeps the aperture list, the current value and the Set permission in step with the camera and
 * its lens. A notice first refreshes the cached flags it concerns, then the permission; only if
 * permission, visibility or the cached mode differ from the earlier snapshot is the list rebuilt.
 * A rebuild reads the camera, settles the permission and then chooses the entries, since that
 * choice depends on the permission.
 */
#include "capabilities/curlew/exposurevalues/ExposureValues.h"

#include "capabilities/exposure/ExposureValueList.h"
#include "capabilities/skeleton/AnnounceChange.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "capabilities/skeleton/ListedValues.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

namespace {

constexpr u16 kApertureTextBase = 21000;  // the label of f-number x 10 v is text v + base
constexpr i32 kLensTypeMovieManual = 0x80;
// kOvLensType_Flag1000: a lens whose aperture the camera does not choose.
constexpr u32 kLensFlagFixed = kOvLensType_Flag1000;
constexpr u32 kStatusHidesValues = kOvDeviceStatus_Bit0 | kOvDeviceStatus_Bit7;

}  // namespace

u16 COvCapAperture::TextOf(i32 value) const {
    if (value == 0) return kOvText_ApertureNone;
    if (static_cast<u32>(value) == kOvAperture_EE) return kOvText_ApertureEE;
    // An f-number of 2.8 arrives as 28 and gets text 21028; the two values above have labels
    // outside this formula.
    return static_cast<u16>(value + kApertureTextBase);
}

void COvCapAperture::ReadDeviceFlags() { deviceStatus_ = (Links().DeviceStatusBits() & kStatusHidesValues) != 0; }

bool COvCapAperture::FirstEvaluation() {
    SetDefaultIndex(0);
    lensFlags_ = 0;
    mode_ = 0;
    deviceStatus_ = false;
    ReadDeviceFlags();
    if (!RebuildValueList()) return false;
    // The first rebuild ran with no lens flags and mode 0. This step reads the real lens word and
    // mode, and rebuilds again if they matter: in mode 3, for example, mode_ goes from 0 to 3.
    if (!OnIDChanged(kOvCapId_LensInfo, 0)) return false;
    return NotifyFirstValue();
}

bool COvCapAperture::RebuildValueList() {
    ClearList();
    ov::DeviceValueRecord record;
    if (!ReadList(record)) return false;
    value_ = record.list.current;
    UpdateAvailability();
    // With such a lens and no Set permission, the camera's current value is the sole entry.
    if (!Settable() && (lensFlags_ & kLensFlagFixed) != 0) {
        Append(value_);
    } else {
        for (i32 value : ov::ListedValues(record)) Append(value);
    }
    GetPackedStringSize();
    const u32 index = IndexOf(static_cast<u32>(value_));
    if (index < ListSize()) {
        SetCurrentIndex(index);
    } else {
        // A value missing from the list gives way to the first entry: 56 with a list of 28 and 40
        // becomes 28. With an empty list the value stays.
        SetCurrentIndex(0);
        if (ListSize() != 0) value_ = static_cast<i32>(ValueAt(0));
    }
    return true;
}

bool COvCapAperture::UpdateAvailability() {
    const i32 mode = Sibling(kOvCapId_ExposureMode);
    // The order of the tests matters: the camera's status hides the aperture whatever the lens or
    // mode, while a missing lens or a lens warning leaves it visible in mode 3, though not
    // settable.
    if (deviceStatus_) {
        SetAvailability(false, true);
    } else if (Sibling(kOvCapId_LensInfo) == kOvLensStatus_NoLensData || Sibling(kOvCapId_RetractableLensWarningStatus) != 0) {
        SetAvailability(false, mode != 3);
    } else if (mode == 3 && Sibling(kOvCapId_MovieManualSetting) == 1 && Sibling(kOvCapId_LiveViewStatus) == 1 &&
               Sibling(kOvCapId_LensType) != kLensTypeMovieManual) {
        SetAvailability(false, false);
    } else {
        SetAvailability((mode == 1 || mode == 3) && (lensFlags_ & kLensFlagFixed) == 0, false);
    }
    return true;
}

bool COvCapAperture::OnIDChanged(u32 capabilityId, u32 notify) {
    const Before before = Remember();
    switch (capabilityId) {
    case kOvCapId_FlexibleProgram: {
        // Stands for a change of the camera's status: only a changed flag goes on.
        const bool was = deviceStatus_;
        ReadDeviceFlags();
        if (deviceStatus_ == was) return true;
        [[fallthrough]];
    }
    // A changed status flag arrives here too, so it also refreshes the lens word and the cached
    // mode.
    case kOvCapId_LensInfo: {
        ov::DeviceValueRecord record = Links().Request();
        if (!Links().CallDevice(*this, WrapperPosition::GetLensType, record)) return false;
        lensFlags_ = static_cast<u32>(record.value.current);
        [[fallthrough]];
    }
    case kOvCapId_ExposureMode:
        mode_ = Sibling(kOvCapId_ExposureMode);
        break;
    case kOvCapId_LiveViewStatus:
    case kOvCapId_LensType:
    case kOvCapId_MovieManualSetting:
    case kOvCapId_RetractableLensWarningStatus:
        break;
    default:
        return true;
    }
    UpdateAvailability();
    if (!AvailabilityChanged(before)) {
        return value_ == before.value || AnnounceChange(*this, notify, kOvCapEvent_ValueChanged);
    }
    if (!RebuildValueList()) return false;
    if (value_ != before.value && !NotifyObservers(notify)) return false;
    if (notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

}  // namespace ov::curlew
