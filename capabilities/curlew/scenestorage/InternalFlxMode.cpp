/*
 * Keeps the flash modes on offer in step with the attached flash. The sort of that flash decides
 * commandMode_, the flag decides whether the third entry is listed, and the list gives the index
 * for the value read from the camera. UpdateCommandMode therefore has to run before
 * BuildValueList. Notices about exposure mode and recording touch only the Set operation and leave
 * the list alone.
 */
#include "capabilities/curlew/scenestorage/InternalFlxMode.h"

#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/ListedValues.h"
#include "contracts/CapabilityIds.h"

namespace ov::curlew {

namespace {

constexpr EnumEntry kTtl{0, 19861};
constexpr EnumEntry kManual{1, 19862};
constexpr EnumEntry kCommand{2, 19863};

// Flash sorts that never let the built-in flash command others; sort 4 asks the camera.
bool SortWithoutCommand(i32 sort) { return sort == 0 || sort == 1 || sort == 3; }
constexpr i32 kSortAskingCamera = 4;

bool IsProgramMode(i32 mode) { return mode >= 0 && mode <= 3; }

}  // namespace

bool COvCapInternalFlxMode::BuildValueList() {
    Entries().clear();
    Entries().push_back(kTtl);
    Entries().push_back(kManual);
    if (commandMode_) Entries().push_back(kCommand);
    GetPackedStringSize();
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    deviceValue_ = static_cast<u32>(record.value.current);
    // The entries must be in place before this search. Value 2 gives index 2 either way, but that
    // is the command entry in a list of three and the past-the-end mark in a list of two.
    SetCurrentIndex(IndexOf(deviceValue_));
    return true;
}

bool COvCapInternalFlxMode::UpdateCommandMode() {
    const i32 sort = Links().SiblingValue(kOvCapId_ExternalFlashSort);
    if (SortWithoutCommand(sort)) {
        commandMode_ = false;
    } else if (sort == kSortAskingCamera) {
        DeviceValueRecord record = Links().Request();
        if (!Links().CallDevice(*this, WrapperPosition::GetPropertyD12D, record)) return false;
        commandMode_ = record.value.current != 0;
    } else {
        commandMode_ = true;
    }
    return true;
}

bool COvCapInternalFlxMode::FirstEvaluation() {
    commandMode_ = false;
    if (!BuildValueList()) return false;
    // The value just read is replaced by 0, so current and default both start at the TTL entry.
    // The flash-sort notice below reads the camera again only if it turns the command flag on.
    deviceValue_ = 0;
    SetCurrentIndex(IndexOf(0));
    SetDefaultIndex(IndexOf(0));
    if (!OnIDChanged(kOvCapId_ExposureMode, 0)) return false;
    if (!OnIDChanged(kOvCapId_ExternalFlashSort, 0)) return false;
    return NotifyFirstValue();
}

bool COvCapInternalFlxMode::OnIDChanged(u32 capabilityId, u32 notify) {
    const bool flagBefore = commandMode_;
    const u32 operationsBefore = Operations();
    switch (capabilityId) {
    case kOvCapId_ExposureMode:
    case kOvCapId_MovRecInCardStatus:
        GrantSet(*this, IsProgramMode(Links().SiblingValue(kOvCapId_ExposureMode)) &&
                            Links().SiblingValue(kOvCapId_MovRecInCardStatus) != 1);
        break;
    case kOvCapId_ExternalFlashSort:
        if (!UpdateCommandMode()) return false;
        break;
    default:
        return true;
    }
    PropertyChanges changes;
    // The flag alone decides the third entry, so comparing it is enough: a sort going from 0 to 1
    // changes nothing, from 0 to 2 it adds the entry.
    changes.list = commandMode_ != flagBefore;
    changes.operations = Operations() != operationsBefore;
    if (changes.list && !BuildValueList()) return false;
    SendChangeEvent(changes, notify);
    return true;
}

bool COvCapInternalFlxMode::TakePushed(i32) {
    const bool flagBefore = commandMode_;
    const u32 valueBefore = deviceValue_;
    if (!UpdateCommandMode()) return false;
    if (!BuildValueList()) return false;
    PropertyChanges changes;
    changes.list = commandMode_ != flagBefore;
    changes.value = deviceValue_ != valueBefore;
    if (changes.value && !NotifyObservers()) return false;
    SendChangeEvent(changes, 1);
    return true;
}

bool COvCapInternalFlxMode::WriteToDevice() {
    if (!WriteListedEntry(*this, Links())) return false;
    // Stored only once the write has succeeded. When the camera then reports the same value back,
    // TakePushed finds no difference and does not notify the observers again.
    deviceValue_ = ValueAt(CurrentIndex());
    return true;
}

}  // namespace ov::curlew
