/*
 * Keeps flash compensation in stops while talking to the camera in whole sixths, and maps the
 * attached unit's status through a table. Camera reads store the settable flag and the integer
 * first, then derive the value in stops, and later change checks compare that kept integer, not
 * the double. Sibling notices and camera pushes both save the old state, refresh, tell the
 * observers of a new value and then fire at most one event. The built-in flash also recomputes its
 * Set permission from the last settable flag and its siblings' values, so a completed get has to
 * be followed by that check.
 */
#include "capabilities/flash/FlashClasses.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "capabilities/PropertyClassFamilies.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/HostData.h"

namespace ov {

namespace {

// A double, so that dividing the camera's integer keeps the fraction: 2 sixths give 0.333, where
// integer division would give 0.
constexpr double kSixthsPerStop = 6.0;

// Units per stop of the built-in flash by EV interval: thirds (0) or halves (1).
struct EVIntervalUnits {
    i32 interval;
    u32 units;
};
constexpr EVIntervalUnits kInternalUnits[] = {{0, 3}, {1, 2}};

// The siblings whose change can move the built-in flash's Set permission (the exposure and user
// modes come through the mode watcher).
constexpr u32 kInternalAvailabilityIds[] = {kOvCapId_HDRMode, kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector,
                                            kOvCapId_LiveViewPhotoShootingMode, kOvCapId_SpotWBMode};

// An attached unit's compensation is shown in these new-type modes (for the module's flash sorts).
constexpr i32 kModesWithCompensation[] = {1, 2, 3, 5};

// The unit's status (0 to 5) as the capability's value.
constexpr u32 kFlashStatusByDeviceStatus[] = {2, 1, 0, 2, 1, 0};

template <class Range, class V>
bool Contains(const Range& range, V value) {
    return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

}  // namespace

// --- Both compensations ---

bool COvCapFlashComp::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    settable_ = record.value.flag;
    deviceValue_ = record.value.current;
    double value = deviceValue_ / kSixthsPerStop;
    // A get never reports a value outside the range.
    if (value < Minimum() || value > Maximum()) {
        value = value < Minimum() ? Minimum() : Maximum();
        // The kept integer has to follow the clamp, or later comparisons would see changes the
        // range hides. With a maximum of 1 stop, readings of 9 and then 8 both become 6, so the
        // second counts as unchanged.
        deviceValue_ = static_cast<i32>(std::trunc(value * kSixthsPerStop));
    }
    SetCurrent(value);
    return true;
}

// With notify 0 nothing is read and valueChanged comes back false, so the caller's own updates
// stay silent.
bool COvCapFlashComp::ReReadOnNotice(u32 notify, bool& valueChanged) {
    const i32 value = deviceValue_;
    if (notify != 0) ReadFromDevice();  // a refused read keeps what we had
    valueChanged = deviceValue_ != value;
    if (!valueChanged || Subject().Notify(CapabilityId(), notify)) return true;
    // The refusal is recorded on the subject, so it is copied here for the caller to find on the
    // capability.
    Error().CopyFrom(&Subject());
    return false;
}

u32 COvCapFlashComp::RefreshEvent(bool operations, bool steps, bool value) {
    if (operations) return steps || value ? kOvCapEvent_DescriptionChanged : kOvCapEvent_AvailabilityChanged;
    if (steps) return kOvCapEvent_DescriptionChanged;
    return value ? kOvCapEvent_ValueChanged : 0;
}

bool COvCapFlashComp::WriteSixths() {
    const double sixths = Current() * kSixthsPerStop;
    // The half is added on the value's own side of zero because trunc cuts toward zero: -0.25 stop
    // is -1.5 sixths, then -2.0, giving -2, while adding 0.5 would give -1. It also absorbs the
    // small error of thirds held as doubles.
    const i32 value = static_cast<i32>(std::trunc(sixths >= 0 ? sixths + 0.5 : sixths - 0.5));
    DeviceValueRecord record = Links().Request();
    record.value.current = value;
    if (!Links().CallDevice(*this, Descriptor().setSlot, record)) return false;
    // Reached only once the camera took the value, so a failed write leaves the last known sixths
    // in place.
    deviceValue_ = value;
    return true;
}

bool COvCapFlashComp::UpdateStepCount() {
    const u32 before = StepCount();
    // The limits stay as they are and only the count moves: a range of -3 to 1 has 13 steps in
    // thirds and 9 in halves.
    SetLimits(Minimum(), Maximum(), static_cast<u32>((Maximum() - Minimum()) * unitsPerStop_ + 1));
    return StepCount() != before;
}

bool COvCapFlashComp::TakePushed(i32) {
    // Saved before the read overwrites it. The pushed number itself is ignored, since only a full
    // read also brings the settable flag.
    const i32 value = DeviceValue();
    if (!ReadFromDevice()) return false;
    // Done before the observers are told, so that they already see the new permission along with
    // the new value.
    const bool operations = UpdateSetAvailability();
    const bool valueChanged = DeviceValue() != value;
    if (valueChanged && !NotifyObservers()) return false;
    const u32 event = RefreshEvent(operations, false, valueChanged);
    if (event != 0) FireEvent(event, CapabilityId());
    return true;
}

// --- Built-in flash ---

u32 COvCapInternalFlashComp::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    const u32 step = COvCapFlashComp::Operation(command, dataType, data, task);
    if (command != kOvTARNCommand_CapGet || step != kOvStep_Done) return step;
    // The read brought the camera's settable flag.
    if (UpdateSetAvailability()) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return step;
}

bool COvCapInternalFlashComp::UpdateSetAvailability() {
    PropertyLinks& links = Links();
    COvReadOnlyType2* watcher = links.Watcher();
    // A missing watcher counts as not read-only. Selector 1 blocks Set only while the live view
    // status is nonzero. The camera's flag starts at 0, so Set is withheld until a read reports
    // otherwise.
    const bool settable = !(watcher != nullptr && watcher->IsReadOnlyMode()) && CameraSettable() != 0 &&
                          links.SiblingValue(kOvCapId_SpotWBMode) != 1 && links.SiblingValue(kOvCapId_HDRMode) == 0 &&
                          links.SiblingValue(kOvCapId_LiveViewPhotoShootingMode) != 1 &&
                          (links.SiblingValue(kOvCapId_LiveViewStatus) == 0 ||
                           links.SiblingValue(kOvCapId_LiveViewSelector) != 1);
    const u32 before = Operations();
    SetOperations(settable ? before | kOvTARNCapOperation_Set : before & ~kOvTARNCapOperation_Set);
    // Losing Set never marks this capability read-only in its visibility, and the result below
    // reports operations alone.
    SetVisibility(Description().visibility & ~kOvCapVisibility_ReadOnlyNow);
    return Operations() != before;
}

bool COvCapInternalFlashComp::OnIDChanged(u32 capabilityId, u32 notify) {
    const CapabilityDescription before = Description();
    const u32 steps = StepCount();
    if (capabilityId == kOvCapId_EVInterval) {
        const i32 interval = Links().SiblingValue(kOvCapId_EVInterval);
        for (const EVIntervalUnits& row : kInternalUnits) {
            // An interval without a row keeps the previous units. Going from 0 to 1 changes 3
            // units to 2, and the new step count leads to the description event below.
            if (row.interval == interval) SetUnitsPerStop(row.units);
        }
        UpdateStepCount();
    } else if (Contains(kInternalAvailabilityIds, capabilityId) || Links().Watches(capabilityId)) {
        UpdateSetAvailability();
    } else {
        return true;
    }
    bool valueChanged = false;
    if (!ReReadOnNotice(notify, valueChanged)) return false;
    if (notify == 0) return true;
    const bool availability =
        Description().operations != before.operations || Description().visibility != before.visibility;
    const u32 event = RefreshEvent(availability, StepCount() != steps, valueChanged);
    if (event != 0) FireEvent(event, CapabilityId());
    return true;
}

// --- Attached unit ---

bool COvCapAttachedFlashComp::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_ExternalFlashSort && capabilityId != kOvCapId_ExternalNewTypeFlashMode) return true;
    const u32 visibility = Description().visibility;
    // Both conditions must hold: a listed sort in mode 4, or mode 1 with an unlisted sort, sets
    // the read-only bit.
    const bool shown = Contains(sorts_, Links().SiblingValue(kOvCapId_ExternalFlashSort)) &&
                       Contains(kModesWithCompensation, Links().SiblingValue(kOvCapId_ExternalNewTypeFlashMode));
    SetVisibility(shown ? visibility & ~kOvCapVisibility_ReadOnlyNow : visibility | kOvCapVisibility_ReadOnlyNow);
    const bool steps = UpdateStepCount();
    bool valueChanged = false;
    if (!ReReadOnNotice(notify, valueChanged)) return false;
    if (notify == 0) return true;
    // A visibility or step change outranks a new value, so one notice never fires two events.
    if (Description().visibility != visibility || steps) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    } else if (valueChanged) {
        FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    }
    return true;
}

bool COvCapAttachedFlashComp::TakePushed(i32 raw) {
    // A repeated integer is dropped without waking the observers. A new one is taken straight from
    // the push, with no call to the camera.
    if (raw == DeviceValue()) return true;
    SetDeviceValue(raw);
    SetCurrent(raw / kSixthsPerStop);
    return NotifyObservers();
}

// --- Flash status ---

bool COvCapFlashUnitStatus::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    const i32 status = record.value.current;
    // Guards the table index below. A refused status leaves the current value untouched.
    if (status < 0 || status >= static_cast<i32>(std::size(kFlashStatusByDeviceStatus))) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    SetCurrent(kFlashStatusByDeviceStatus[status]);
    return true;
}

// The pushed number is not used: reading again sends the status through the same range check and
// table, and a failed read tells no one.
bool COvCapFlashUnitStatus::TakePushed(i32) { return ReadFromDevice() && NotifyObservers(); }

// --- Class rows ---

std::span<const ClassRow> FlashClassRows() {
    // Static storage keeps the returned span valid after the call, and the rows are built once, on
    // the first call.
    static const ClassRow rows[] = {
        OwnClassRow<COvCapInternalFlashComp, kOvCapId_InternalFlashComp>(),
        OwnClassRow<COvCapExternalFlashComp<kPloverFlashSortsWithCompensation>, kOvCapId_ExternalFlashComp>(),
        OwnClassRow<COvCapExternalFlashStatus, kOvCapId_ExternalFlashStatus>(),
    };
    return rows;
}

}  // namespace ov
