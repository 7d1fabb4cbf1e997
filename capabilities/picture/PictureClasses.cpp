/*
 * Checks, writes and re-evaluates four kinds of picture settings, and lists the rows that bind
 * them to capability ids. Two of the classes examine the requested value before the camera sees
 * it, and the raw-compression one derives its Set bit from sibling values. Peaking keeps the most
 * state: a rebuild loads the list, the camera's value and the settable flag, and a separate step
 * then turns that flag into the Set bit. That step therefore has to follow the rebuild, at the
 * first evaluation as well as after a push.
 */
#include "capabilities/picture/PictureClasses.h"

#include <algorithm>
#include <vector>

#include "capabilities/PropertyClassFamilies.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

constexpr u32 kTonaliftRefused = 4;
constexpr u32 kTonaliftHighest = 6;

// Raw image sizes at which the camera compresses raw data.
constexpr i32 kRawImageSizes[] = {0, 3, 6, 9, 14, 17, 20, 23, 26};

}  // namespace

bool COvCapDeleteCustomImagetone::WriteToDevice() {
    const InitialValues& styles = Descriptor().initial;
    // A zero maximum marks a row without bounds, and then the minimum is not applied either.
    const bool bounded = styles.maximum != 0;
    if (bounded && (Current() < styles.minimum || Current() > styles.maximum)) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord record = Links().Request();
    record.param1 = static_cast<i32>(Current());
    return Links().CallDevice(*this, CameraCommand::DeleteCustomImagetone, record);
}

bool COvCapActive_Tonalift::WriteToDevice() {
    // With 4 and everything from 7 up refused here, nothing reaches the base write; 5 goes
    // through.
    if (Current() == kTonaliftRefused || Current() > kTonaliftHighest) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    return COvPropertyCap::WriteToDevice();
}

bool COvCapRawCompression::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Links().Watches(capabilityId)) return true;
    PropertyLinks& links = Links();
    const i32 size = links.SiblingValue(kOvCapId_RawImageSize);
    const bool settable = std::find(std::begin(kRawImageSizes), std::end(kRawImageSizes), size) !=
                              std::end(kRawImageSizes) &&
                          links.SiblingValue(kOvCapId_MovRecInCardStatus) != 1 &&
                          links.SiblingValue(kOvCapId_SpotWBMode) != 1;
    const u32 before = Operations();
    // Only the Set bit moves, the other operations are kept. Size 14 with no recording and no spot
    // white balance turns it on; size 1 turns it off whatever the other two say.
    SetOperations(settable ? before | kOvTARNCapOperation_Set : before & ~kOvTARNCapOperation_Set);
    PropertyChanges changes;
    changes.operations = Operations() != before;
    SendChangeEvent(changes, notify);
    return true;
}

// --- Peaking ---

bool COvCapDetectionPeaking::RebuildValueList() {
    Values().clear();
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    deviceValue_ = record.list.current;
    settable_ = static_cast<u8>(record.list.getSet);
    // The count comes from the camera: a negative one gives an empty list, and one beyond the
    // array's capacity is cut so that the loop stays inside it.
    const i32 count = std::clamp<i32>(record.list.count, 0, static_cast<i32>(kOvDeviceValueMaxList));
    for (i32 i = 0; i < count; ++i) Values().push_back(static_cast<u32>(record.list.values[i]));
    u32 defaultIndex = IndexOf(static_cast<u32>(record.list.defaultValue));
    // An index at or past the list size means "not listed". An unlisted default gives way to the
    // entry for 0.
    if (defaultIndex >= ListSize()) defaultIndex = IndexOf(0);
    SetDefaultIndex(defaultIndex);
    u32 current = IndexOf(static_cast<u32>(deviceValue_));
    if (current >= ListSize()) {
        current = defaultIndex;
        // The index is set first because GetValue() answers from it. With the list {0, 1, 2},
        // default 1 and a camera value of 5, index 1 is chosen and deviceValue_ becomes 1.
        SetCurrentIndex(current);
        deviceValue_ = GetValue();  // -1 for an empty list
    }
    SetCurrentIndex(current);
    return true;
}

bool COvCapDetectionPeaking::ApplySettable() {
    const u32 before = Operations();
    SetOperations(settable_ == 1 ? before | kOvTARNCapOperation_Set : before & ~kOvTARNCapOperation_Set);
    return Operations() != before;
}

bool COvCapDetectionPeaking::FirstEvaluation() {
    if (!RebuildValueList()) return false;
    ApplySettable();
    return NotifyFirstValue();
}

u32 COvCapDetectionPeaking::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    const u32 step = COvPropertyCap::Operation(command, dataType, data, task);
    if (command != kOvTARNCommand_CapGet || step != kOvStep_Done) return step;
    // The Set bit is derived again from the flag of the last rebuild, so the event goes out only
    // if the bit had drifted from it.
    if (ApplySettable()) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return step;
}

bool COvCapDetectionPeaking::WriteToDevice() {
    if (!COvPropertyCap::WriteToDevice()) return false;
    // Remembered so that a later push carrying this same value does not count as a change.
    deviceValue_ = GetValue();
    return true;
}

bool COvCapDetectionPeaking::TakePushed(i32) {
    // Both copies must be taken before the rebuild, which overwrites the list and deviceValue_.
    const std::vector<u32> before = Values();
    const i32 value = deviceValue_;
    if (!RebuildValueList()) return false;
    const bool listChanged = before != Values();
    const bool operations = ApplySettable();
    const bool valueChanged = deviceValue_ != value;
    if (valueChanged && !NotifyObservers()) return false;
    // One push fires at most one event: a changed list or Set bit takes precedence, and a new
    // value alone is reported only when neither changed.
    if (listChanged || operations) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    } else if (valueChanged) {
        FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    }
    return true;
}

std::span<const ClassRow> PictureClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapDeleteCustomImagetone, kOvCapId_DeleteCustomImagetone>(),
        OwnClassRow<COvCapActive_Tonalift, kOvCapId_Active_Tonalift>(),
        OwnClassRow<COvCapRawCompression, kOvCapId_CompressRAWBitMode>(),
        OwnClassRow<COvCapRawCompression, kOvCapId_CompressRAWEx>(),
        OwnClassRow<COvCapDetectionPeaking, kOvCapId_DetectionPeaking>(),
    };
    return rows;
}

}  // namespace ov
