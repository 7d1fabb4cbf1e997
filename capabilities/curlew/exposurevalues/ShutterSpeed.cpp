/*
 * Builds the shutter speed list and decides when it can be set. Ordinary speeds go in first, while
 * Bulb and Time are held back and placed in front once the mode, HDR and the camera's busy state
 * have settled whether they belong. The permission rule uses the cached mode and status flag
 * together with live sibling values, so callers refresh the cached part beforehand. Most notices
 * go through Check, which rebuilds only if permission, visibility or mode changed; HDR goes
 * straight to Rebuild.
 */
#include "capabilities/curlew/exposurevalues/ExposureValues.h"

#include "capabilities/curlew/exposure/ExposureModes.h"
#include "capabilities/exposure/COvCapShutterSpeed.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "capabilities/skeleton/ListedValues.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

namespace {

constexpr u16 kShutterTextBase = 20070;  // the label of shutter index v is text v + base
constexpr i32 kBulb = static_cast<i32>(kOvShutterSpeed_Bulb);
constexpr i32 kTime = static_cast<i32>(kOvShutterSpeed_Time);
constexpr u16 kBulbText = 20202;
constexpr u16 kTimeText = 20212;
constexpr u32 kStatusHidesValues = kOvDeviceStatus_Bit0 | kOvDeviceStatus_Bit7;
constexpr u32 kStatusBusy = kOvDeviceStatus_Bit6;

}  // namespace

u16 COvCapShutterSpeed::TextOf(i32 value) const {
    if (value == kBulb) return kBulbText;
    if (value == kTime) return kTimeText;
    // Index 30 gets text 20100; Bulb and Time have to be caught first because their labels do not
    // follow this sum.
    return static_cast<u16>(value + kShutterTextBase);
}

void COvCapShutterSpeed::ReadDeviceFlags() {
    deviceStatus_ = false;
    busy_ = false;
    const u32 bits = Links().DeviceStatusBits();
    deviceStatus_ = (bits & kStatusHidesValues) != 0;
    busy_ = (bits & kStatusBusy) != 0;
}

bool COvCapShutterSpeed::FirstEvaluation() {
    SetDefaultIndex(0);
    ReadDeviceFlags();
    // The permission rule reads mode_ and the status flag, so both must be current before it runs.
    mode_ = Sibling(kOvCapId_ExposureMode);
    UpdateAvailability();
    if (!RebuildValueList()) return false;
    return NotifyFirstValue();
}

bool COvCapShutterSpeed::RebuildValueList() {
    ClearList();
    ov::DeviceValueRecord record;
    if (!ReadList(record)) return false;
    value_ = record.list.current;
    UpdateAvailability();
    bool bulb = false;
    bool time = false;
    // Holding Bulb and Time back keeps an ordinary speed at index 0, which is the entry a busy
    // camera is sent.
    for (i32 value : ov::ListedValues(record)) {
        if (value == kBulb) {
            bulb = true;
        } else if (value == kTime) {
            time = true;
        } else {
            Append(value);
        }
    }
    // While busy, a shutter that is not settable skips the write and takes the specials
    // unconditionally. A settable one is sent the first entry: acceptance leaves the specials to
    // the mode and HDR test, refusal waives it. A camera that is not busy always gets the test.
    const bool unconditionally = busy_ && (!Settable() || WriteFirstWhileBusy());
    // Has to precede the index lookup, as each insertion at the front moves the other entries by
    // one.
    InsertSpecials(bulb, time, !unconditionally);
    GetPackedStringSize();
    // A value outside the list leaves the index past it: the getters answer that as no entry.
    SetCurrentIndex(IndexOf(static_cast<u32>(value_)));
    return true;
}

bool COvCapShutterSpeed::WriteFirstWhileBusy() {
    // Nothing to take: the camera keeps its value and the specials go in as after a refused write.
    if (ListSize() == 0) return true;
    const i32 previous = value_;
    ov::DeviceValueRecord record = Links().Request();
    record.value.current = static_cast<i32>(ValueAt(0));
    value_ = record.value.current;
    // A refusal is no failure of the rebuild: the previous value stays.
    if (Links().TryDevice(Descriptor().setSlot, record)) return false;
    value_ = previous;
    return true;
}

void COvCapShutterSpeed::InsertSpecials(bool bulb, bool time, bool conditionally) {
    if (conditionally && (Sibling(kOvCapId_ExposureMode) != kExposureModeManual || Sibling(kOvCapId_HDRMode) != 0)) return;
    auto& entries = Entries();
    if (bulb) entries.insert(entries.begin(), EnumEntry{static_cast<u32>(kBulb), kBulbText});
    // Inserted last, Time ends up first: with both offered beside 10 and 11, the list reads Time,
    // Bulb, 10, 11.
    if (time) entries.insert(entries.begin(), EnumEntry{static_cast<u32>(kTime), kTimeText});
}

bool COvCapShutterSpeed::UpdateAvailability() {
    const i32 aperture = Sibling(kOvCapId_Aperture);
    const bool lensWarning = Sibling(kOvCapId_RetractableLensWarningStatus) != 0;
    const bool bracketingHolds = Sibling(kOvCapId_EnableBracketing) != 0 && Sibling(kOvCapId_BracketingVary) == 1;
    // An aperture of -1 or the status flag hides the shutter speed before any mode is looked at.
    if (aperture == -1 || deviceStatus_) {
        SetAvailability(false, true);
    } else if (aperture != 0 && !lensWarning) {
        const i32 mode = Sibling(kOvCapId_ExposureMode);
        // The cached mode must be above 1 and the live one within 0 to 3. Bracketing blocks Set
        // only in manual mode, so it does not matter in mode 2.
        SetAvailability(mode_ > 1 && mode >= 0 && mode <= 3 && !(mode_ == kExposureModeManual && bracketingHolds), false);
    } else if (mode_ == kExposureModeManual) {
        SetAvailability(!bracketingHolds && !lensWarning, false);
    } else {
        SetAvailability(false, true);
    }
    return true;
}

bool COvCapShutterSpeed::OnIDChanged(u32 capabilityId, u32 notify) {
    const Before before = Remember();
    switch (capabilityId) {
    case kOvCapId_ExposureMode:
        mode_ = Sibling(kOvCapId_ExposureMode);
        ReadDeviceFlags();
        return Check(before, notify);
    case kOvCapId_Aperture:
    case kOvCapId_BracketingVary:
    case kOvCapId_EnableBracketing:
    case kOvCapId_RetractableLensWarningStatus:
        // These ids need no cache refresh, since the rule reads their sibling values directly.
        return Check(before, notify);
    case kOvCapId_FlexibleProgram: {
        // Stands for a change of the camera's status: only a changed flag goes on.
        const bool was = deviceStatus_;
        ReadDeviceFlags();
        if (deviceStatus_ == was) return true;
        mode_ = Sibling(kOvCapId_ExposureMode);
        ReadDeviceFlags();
        return Check(before, notify);
    }
    case kOvCapId_HDRMode:
        ReadDeviceFlags();
        // HDR has no part in the permission rule, so Check could miss it; it does decide whether
        // Bulb and Time are listed, hence the direct rebuild.
        return Rebuild(before, notify);
    default:
        return true;
    }
}

bool COvCapShutterSpeed::Check(const Before& before, u32 notify) {
    UpdateAvailability();
    if (AvailabilityChanged(before)) return Rebuild(before, notify);
    if (value_ != before.value) {
        if (!NotifyObservers(1)) return false;
        if (notify != 0) FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    }
    return true;
}

bool COvCapShutterSpeed::Rebuild(const Before& before, u32 notify) {
    if (!RebuildValueList()) return false;
    // The observers are called with a fixed 1, so notify 0 holds back only the event below. If
    // they fail, the event is not sent either.
    if (value_ != before.value && !NotifyObservers(1)) return false;
    if (notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

}  // namespace ov::curlew
