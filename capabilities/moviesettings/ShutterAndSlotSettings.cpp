/*
 * Turns camera replies into list and range state and reports later changes of the recording
 * control. Both list classes refill their values before looking up the default and current
 * entries, because an index has meaning only against the new list. An index at or past ListSize
 * stands for a value that was not found. The highlight range shows stops to the host and keeps the
 * camera's sixths in device_ on reads and writes alike.
 */
#include "capabilities/moviesettings/ShutterAndSlotSettings.h"

#include <algorithm>
#include <cmath>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/ListedValues.h"
#include "contracts/CapabilityIds.h"

namespace ov {

namespace {

constexpr u32 kFrontCurtainFallbackDefault = 2;
// A double, so that 3 sixths divide to 0.5 stops and not to 0.
constexpr double kSixthsPerStop = 6.0;

}  // namespace

bool COvCapElectronicFrontCurtainShutterEx::RefreshEnumFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    Values().clear();
    for (i32 listed : ListedValues(record)) Values().push_back(static_cast<u32>(listed));
    // With the list {0, 1} and a camera default of 5, value 2 is missing too, so index 0 is taken.
    // An empty list also ends with both indexes at 0, though no entry is there.
    u32 defaultIndex = IndexOf(static_cast<u32>(record.list.defaultValue));
    if (defaultIndex >= ListSize()) defaultIndex = IndexOf(kFrontCurtainFallbackDefault);
    if (defaultIndex >= ListSize()) defaultIndex = 0;
    u32 currentIndex = IndexOf(static_cast<u32>(record.list.current));
    if (currentIndex >= ListSize()) currentIndex = defaultIndex;
    SetDefaultIndex(defaultIndex);
    SetCurrentIndex(currentIndex);
    return true;
}

bool COvCapExternalRecordingControl::RefreshEnumFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    // Stored before Set is recomputed, because this class's row includes NotSettable.
    SetSettableFlag(static_cast<u8>(record.list.getSet));
    Values().clear();
    for (i32 listed : ListedValues(record)) Values().push_back(static_cast<u32>(listed));
    u32 defaultIndex = IndexOf(static_cast<u32>(record.list.defaultValue));
    // There is no further step to the first entry, so the default index may stay past the end.
    if (defaultIndex >= ListSize()) defaultIndex = IndexOf(0);
    u32 raw = static_cast<u32>(record.list.current);
    u32 currentIndex = IndexOf(raw);
    if (currentIndex >= ListSize()) {
        // Only an entry of the list can stand in for the camera's value.
        currentIndex = defaultIndex;
        // With the list {1, 2}, default 1 and current 7, the current index becomes 0 and raw
        // becomes 1. With default 9 instead, neither index is found and raw becomes 0.
        raw = defaultIndex < ListSize() ? ValueAt(defaultIndex) : 0;
    }
    SetDefaultIndex(defaultIndex);
    SetCurrentIndex(currentIndex);
    SetCachedValue(raw);
    return true;
}

bool COvCapExternalRecordingControl::TakePushed(i32) {
    // These three copies must precede the refresh, which replaces what they are later compared
    // with.
    const i32 raw = RawValue();
    const u32 operations = Operations();
    const std::vector<u32> list = ListValues();
    if (!RefreshEnumFromDevice()) return false;
    UpdateAvailability();
    const bool valueChanged = RawValue() != raw;
    // Observers are told before the host. If that fails, no event is fired, although the refreshed
    // list and Set remain.
    if (valueChanged && !NotifyObservers()) return false;
    u32 event = 0;
    if (ListValues() != list) {
        event = kOvCapEvent_DescriptionChanged;
    } else if (Operations() != operations) {
        event = kOvCapEvent_AvailabilityChanged;
    } else if (valueChanged) {
        event = kOvCapEvent_ValueChanged;
    }
    if (event != 0) FireEvent(event, CapabilityId());
    return true;
}

bool COvCapExpBaseHighlight::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    device_ = record.value.current;
    const double stops = device_ / kSixthsPerStop;
    const double held = std::clamp(stops, Minimum(), Maximum());
    // Only a held value rewrites the sixths: 9 from the camera is 1.5 stops, held at 1 and kept as
    // 6. A value in range keeps the camera's exact number and avoids the truncating cast.
    if (held != stops) device_ = static_cast<i32>(held * kSixthsPerStop);
    SetCurrent(held);
    return true;
}

bool COvCapExpBaseHighlight::WriteToDevice() {
    DeviceValueRecord record = Links().Request();
    // A plain cast would send 0.3 stops, which is 1.8 sixths, as 1; rounding sends 2. The field is
    // set before the call, so it holds the requested value even when the call fails.
    device_ = static_cast<i32>(std::round(Current() * kSixthsPerStop));  // halves away from zero
    record.value.current = device_;
    return Links().CallDevice(*this, Descriptor().setSlot, record);
}

std::span<const ClassRow> ShutterAndSlotSettingClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapElectronicFrontCurtainShutterEx, kOvCapId_ElectronicFrontCurtainShutterEx>(),
        OwnClassRow<COvCapElectronicSG, kOvCapId_ElectronicSG>(),
        OwnClassRow<COvCapExpBaseHighlight, kOvCapId_ExpBaseHighlight>(),
        OwnClassRow<COvCapExternalRecordingControl, kOvCapId_ExternalRecordingControl>(),
        OwnClassRow<COvCapFlickerReductionSetting, kOvCapId_FlickerReductionSetting>(),
        OwnClassRow<COvCapPrimarySlot, kOvCapId_PrimarySlot>(),
    };
    return rows;
}

}  // namespace ov
