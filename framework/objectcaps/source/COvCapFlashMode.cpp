/*
 * Keeps the camera's flash mode list, its chosen entry and the permission to set it consistent
 * with other settings. Rebuild fetches and filters the list, and UpdateAvailability derives the
 * Set bit from that list and the siblings, so it runs after Rebuild. OnIDChanged compares a fresh
 * snapshot with last_ to decide whether to fetch again, while SetValue fetches on a device report.
 * Both tell observers about a new value before they fire host events. Writing goes through the
 * base class's Operation, whose failure may be turned into success.
 */
#include "framework/objectcaps/source/COvCapFlashMode.h"
#include "contracts/CapabilityIds.h"

#include <algorithm>

#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/DeviceControlPositions.h"
#include "framework/interfaces/InterfaceIds.h"
#include "contracts/ErrorKinds.h"

namespace ov {

namespace {

constexpr SiblingRow kSiblings[] = {
    {kOvCapId_ExternalNewTypeFlashMode, kOvIID_TransInteger, true},
    {kOvCapId_HDRMode, kOvIID_TransInteger, true},
    {kOvCapId_LiveViewStatus, kOvIID_TransInteger, true},
    {kOvCapId_LiveViewSelector, kOvIID_TransInteger, true},
    {kOvCapId_LiveViewPhotoShootingMode, kOvIID_TransInteger, true},
    {kOvCapId_SpotWBMode, kOvIID_TransInteger, true},
};

constexpr u32 kOperations = kOvTARNCapOperation_Get | kOvTARNCapOperation_Set | kOvTARNCapOperation_GetArray;
constexpr u32 kNoExternalFlashValue = 7;  // absent from the list while the external flash mode is 7
constexpr u32 kFallbackValue = 6;
constexpr u32 kOnlyValueNotSettable = 0x106;
constexpr u32 kRefusalTellsHost = 0x44400;

bool IsOne(i32 v) { return v == 1; }

}  // namespace

// Gives 0 as long as the watcher has no ids.
i32 COvCapFlashMode::DeviceId() const {
    return watcher_.Ids() != nullptr ? static_cast<i32>(watcher_.Ids()->GetSourceId()) : 0;
}

bool COvCapFlashMode::Initialize() {
    OvRef<IOvCapabilityManager> manager = QueryOwnerManager();
    if (!manager) return false;
    if (!siblings_.Take(*manager.get(), kSiblings, this, Error())) return false;
    if (!TakeEventSink(manager.get())) return false;
    // The watcher reports into an error record of its own, so a failed bind is carried over field
    // by field to where callers of this capability look.
    if (!watcher_.Bind(&ParentLink(), &Error(), this)) {
        const ErrorRecord& record = watcher_.Error().Record();
        Error().Set(record.kind, record.location, record.extra);
        return false;
    }
    SetDescription(CapabilityDescription{kOvCapId_FlashMode, 0, kOperations, 1052});
    // The snapshot is taken before the first list, so the next change report is compared with the
    // settings this list was built under.
    last_ = ReadWatched();
    if (!Rebuild()) return false;
    UpdateAvailability();
    if (Subject().Notify(kOvCapId_FlashMode, 0)) return true;
    Error().CopyFrom(&Subject());
    return false;
}

void COvCapFlashMode::Terminate() {
    COvCapEnumUnsignedLong::Terminate();
    siblings_.Release();
}

COvCapFlashMode::Watched COvCapFlashMode::ReadWatched() {
    Watched w;
    w.externalFlash = siblings_.Integer(kOvCapId_ExternalNewTypeFlashMode);
    w.hdr = siblings_.Integer(kOvCapId_HDRMode);
    w.liveView = siblings_.Integer(kOvCapId_LiveViewStatus);
    w.liveViewSelector = siblings_.Integer(kOvCapId_LiveViewSelector);
    w.photoShooting = siblings_.Integer(kOvCapId_LiveViewPhotoShootingMode);
    w.spotWB = siblings_.Integer(kOvCapId_SpotWBMode);
    w.mode = watcher_.GetEffectiveMode();
    return w;
}

// Needs a bound watcher, because its device control is used without a test. The old list is
// replaced only after the camera's answer has been filtered.
bool COvCapFlashMode::Rebuild() {
    DeviceValueRecord record{};
    record.deviceId = DeviceId();
    if (!watcher_.DeviceControl()->CallWrapper(WrapperPosition::GetFlashMode, &record)) {
        Error().CopyFrom(watcher_.DeviceControl());
        // This one refusal is treated as a usable state: the existing list stays, and the index
        // falls to 0 if that list has no entry 6. Other errors end the rebuild.
        if (Error().GetCode() != kOvErrorKind_NotPossibleNow) return false;
        const u32 index = IndexOf(kFallbackValue);
        SetCurrentIndex(index < ListSize() ? index : 0);
        SetDefaultIndex(CurrentIndex());
        return true;
    }
    // The count comes from the camera, so it is limited to the record's array size before it
    // bounds the loop; a negative count becomes 0 and is refused.
    const i32 count = std::clamp<i32>(record.list.count, 0, static_cast<i32>(kOvDeviceValueMaxList));
    if (count == 0) return Fail(kOvErrorKind_BadValue), false;
    const bool externalFlash7 =
        siblings_.Integer(kOvCapId_ExternalNewTypeFlashMode) == static_cast<i32>(kNoExternalFlashValue);
    std::vector<u32> values;
    for (i32 i = 0; i < count; ++i) {
        const u32 value = static_cast<u32>(record.list.values[i]);
        if (externalFlash7 && value == kNoExternalFlashValue) continue;
        values.push_back(value);
    }
    std::sort(values.begin(), values.end());
    u32 current = static_cast<u32>(record.list.current);
    // The current value needs the same treatment as the list. If the camera gives 7, 0, 6 with
    // current 7 while the external flash mode is 7, the list becomes 0, 6 and the current value 6,
    // at index 1.
    if (externalFlash7 && current == kNoExternalFlashValue) current = kFallbackValue;
    // The new list must be stored before the lookups below, since IndexOf and ListSize work on the
    // stored values.
    Values() = std::move(values);
    if (ListSize() == 0) return Fail(kOvErrorKind_BadValue), false;  // nothing left to choose
    u32 index = IndexOf(current);
    // A current value that the list lacks selects the first entry, which is the smallest because
    // the list is sorted.
    if (index >= ListSize()) index = 0;
    SetCurrentIndex(index);
    const u32 byDefault = IndexOf(static_cast<u32>(record.list.defaultValue));
    SetDefaultIndex(byDefault < ListSize() ? byDefault : 0);
    return true;
}

bool COvCapFlashMode::IsSettableNow() const {
    if (siblings_.Integer(kOvCapId_HDRMode) != 0) return false;
    if (siblings_.Integer(kOvCapId_LiveViewStatus) != 0 && IsOne(siblings_.Integer(kOvCapId_LiveViewSelector)))
        return false;
    if (IsOne(siblings_.Integer(kOvCapId_SpotWBMode)) || IsOne(siblings_.Integer(kOvCapId_LiveViewPhotoShootingMode)))
        return false;
    // A list holding just 0x106 offers no choice. With 6 and 0x106 in the list, setting stays
    // allowed even while 0x106 is current.
    return !(ListSize() == 1 && ValueAt(CurrentIndex()) == kOnlyValueNotSettable);
}

bool COvCapFlashMode::UpdateAvailability() {
    const u32 operations =
        IsSettableNow() ? (Operations() | kOvTARNCapOperation_Set) : (Operations() & ~kOvTARNCapOperation_Set);
    // No event is requested here; the callers weigh the answer against a list change and pick the
    // event themselves.
    return ChangeAvailability(operations, Description().visibility, 0, 0);
}

bool COvCapFlashMode::OnIDChanged(u32, u32 flag) {
    const Watched now = ReadWatched();
    const Watched was = last_;
    last_ = now;
    // Most settings are compared by the state that matters, not by raw value: live view going from
    // 1 to 2 causes no rebuild, going from 0 to 1 does. The exposure mode counts on any
    // difference.
    const bool rebuild = now.mode != was.mode || ((now.externalFlash == 7) != (was.externalFlash == 7)) ||
                         ((now.liveView != 0) != (was.liveView != 0)) || ((now.hdr != 0) != (was.hdr != 0)) ||
                         IsOne(now.liveViewSelector) != IsOne(was.liveViewSelector) ||
                         IsOne(now.photoShooting) != IsOne(was.photoShooting) || IsOne(now.spotWB) != IsOne(was.spotWB);
    if (rebuild) {
        const i32 before = GetValue();
        if (!Rebuild()) return false;
        if (GetValue() != before && !NotifyObservers()) return false;
    }
    const bool availabilityChanged = UpdateAvailability();
    if (flag != 0) {
        // At most one event is fired: a rebuilt list outranks a changed permission, even if both
        // happened.
        if (rebuild) {
            FireEvent(kOvCapEvent_DescriptionChanged, kOvCapId_FlashMode);
        } else if (availabilityChanged) {
            FireEvent(kOvCapEvent_AvailabilityChanged, kOvCapId_FlashMode);
        }
    }
    return true;
}

bool COvCapFlashMode::SetValue(i32 value) {
    if (value == -1) return true;
    // A copy is needed, because Rebuild overwrites the stored list that is compared with it
    // afterwards.
    const std::vector<u32> list = Values();
    const i32 before = GetValue();
    if (!Rebuild()) return false;
    UpdateAvailability();
    const bool valueChanged = GetValue() != before;
    if (valueChanged && !NotifyObservers()) return false;
    // A changed list is reported as a description change, which takes the place of the value event
    // when both changed.
    if (Values() != list) {
        FireEvent(kOvCapEvent_DescriptionChanged, kOvCapId_FlashMode);
    } else if (valueChanged) {
        FireEvent(kOvCapEvent_ValueChanged, kOvCapId_FlashMode);
    }
    return true;
}

bool COvCapFlashMode::WriteToDevice() {
    DeviceValueRecord record{};
    record.deviceId = DeviceId();
    record.value.current = GetValue();
    if (watcher_.DeviceControl()->CallWrapper(WrapperPosition::SetFlashMode, &record)) return true;
    Error().CopyFrom(watcher_.DeviceControl());
    return false;
}

u32 COvCapFlashMode::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    const u32 step = COvCapEnumUnsignedLong::Operation(command, dataType, data, task);
    // Only a failed set is looked at further; other commands and steps leave as the base class
    // gave them.
    if (command != kOvTARNCommand_CapSet || step != kOvStep_Failed) return step;
    u32 kind = 0, location = 0, extra = 0;
    Error().Get(&kind, &location, &extra);
    // Both the kind and the extra value must match. The set then counts as done, and the host gets
    // a value event although the camera refused the new mode.
    if (kind == kOvErrorKind_CameraRefused && extra == kRefusalTellsHost) {
        FireEvent(kOvCapEvent_ValueChanged, kOvCapId_FlashMode);
        return kOvStep_Done;
    }
    return step;
}

}  // namespace ov
