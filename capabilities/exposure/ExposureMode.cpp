#include "capabilities/exposure/COvCapExposureMode.h"

#include <iterator>

#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/HostData.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {

constexpr u32 kAperturePriority = 1;
constexpr u32 kManual = 3;

// The modes offered, in list order; while spot white balance measures only the first four
// (program, aperture priority, shutter priority, manual).
constexpr u32 kModes[] = {0, kAperturePriority, 2, kManual, 5, 15, 16, 18};

constexpr CapCommandRule kSetRule[] = {
    {kOvTARNCommand_CapSet, DataTypeBits(kOvTARNDataType_Unsigned, kOvTARNDataType_EnumPtr)},
};

}  // namespace

bool COvCapExposureMode::FirstEvaluation() {
    Values().clear();
    SetCurrentIndex(0);
    spotWB_ = false;
    if (!OnIDChanged(kOvCapId_MovRecInCardStatus, 0)) return false;
    rebuildNeeded_ = true;
    if (!ReadFromDevice()) return false;
    return NotifyFirstValue();
}

bool COvCapExposureMode::RebuildValueList() {
    const std::size_t count = spotWB_ ? kOvExposureModesWhileRestricted : std::size(kModes);
    Values().assign(std::begin(kModes), std::begin(kModes) + count);
    rebuildNeeded_ = false;
    return true;
}

bool COvCapExposureMode::ReadFromDevice() {
    if (rebuildNeeded_) {
        if (!RebuildValueList()) return false;
        // Until the camera answers, the index keeps to the held mode within the new list.
        SelectHeldMode();
    }
    bool listed = false;
    if (!ReadListedMode(listed)) return false;
    if (!listed) SelectHeldMode();
    return true;
}

bool COvExposureModeList::ReadListedMode(bool& listed) {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    const auto mode = static_cast<u32>(record.value.current);
    const u32 index = IndexOf(mode);
    listed = index < ListSize();
    if (listed) {
        SetCurrentIndex(index);
        value_ = mode;
    }
    return true;
}

bool COvExposureModeList::TakeListedMode(i32 mode, u32 keptIndex, bool& taken) {
    const u32 index = IndexOf(static_cast<u32>(mode));
    taken = index < ListSize() && index != keptIndex;
    if (!taken) return true;
    SetCurrentIndex(index);
    value_ = static_cast<u32>(mode);
    return NotifyObservers();
}

void COvCapExposureMode::SelectHeldMode() {
    const u32 index = IndexOf(value_);
    if (index < ListSize()) {
        SetCurrentIndex(index);
        return;
    }
    SetCurrentIndex(DefaultIndex());
    if (DefaultIndex() < ListSize()) value_ = ValueAt(DefaultIndex());
}

bool COvCapExposureMode::WriteToDevice() {
    if (CurrentIndex() >= ListSize()) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    value_ = ValueAt(CurrentIndex());
    DeviceValueRecord record = Links().Request();
    record.value.current = static_cast<i32>(value_);
    return Links().CallDevice(*this, Descriptor().setSlot, record);
}

u32 COvCapExposureMode::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    if (command != kOvTARNCommand_CapSet) return COvPropertyCap::Operation(command, dataType, data, task);
    if (!CheckCommand(kSetRule, command, dataType, data)) return kOvStep_Failed;
    return Set(dataType == kOvTARNDataType_Unsigned ? HostU32(data) : ReadHost<TARNEnumRecord>(data).currentIndex);
}

bool COvCapExposureMode::WriteEntry(u32 index, Held& cameraHolds) {
    SetCurrentIndex(index);
    if (WriteToDevice() || Error().GetCode() == kOvErrorKind_DeviceStateRefused) {
        cameraHolds = HeldNow();
        return true;
    }
    // Index and value both go back, so that the mode watchers never read a mode the camera refused.
    Restore(cameraHolds);
    return false;
}

u32 COvCapExposureMode::Set(u32 index) {
    if (index >= ListSize()) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    // A set needs the object's aperture, though it asks it nothing.
    OvRef<IOvCapabilityManager> manager = QueryOwnerManager();
    IOvUnknown* aperture = manager ? manager->Find(kOvCapId_Aperture) : nullptr;
    if (!QueryRef<IOvTransInteger>(aperture, kOvIID_TransInteger)) {
        Error().Set(kOvErrorKind_Unexpected, Links().Location(__LINE__));
        return kOvStep_Failed;
    }

    const Held kept = HeldNow();
    Held cameraHolds = kept;
    bool written = true;
    // Aperture priority chosen again goes through manual, so that the camera takes it afresh.
    if (kept.index < ListSize() && ValueAt(kept.index) == kAperturePriority && ValueAt(index) == kAperturePriority) {
        written = WriteEntry(IndexOf(kManual), cameraHolds);
    }
    if (written && index != CurrentIndex()) written = WriteEntry(index, cameraHolds);
    // Also after a refusal that followed a taken step: the camera did change its mode.
    if (CurrentIndex() != kept.index && !NotifyObservers()) return kOvStep_Failed;
    return written ? kOvStep_Done : kOvStep_Failed;
}

bool COvCapExposureMode::TakePushed(i32 value) {
    const u32 keptIndex = CurrentIndex();
    const std::vector<u32> before = Values();
    if (!OnIDChanged(kOvCapId_SpotWBMode, 1)) return false;
    // A list that the spot white balance just changed waits for the next read.
    if (Values() != before || Values().empty()) return true;
    bool taken = false;
    if (!TakeListedMode(value, keptIndex, taken)) return false;
    if (taken) FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    return true;
}

bool COvCapExposureMode::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    const u32 value = value_;
    const u32 operations = Operations();
    switch (capabilityId) {
    case kOvCapId_LockCamera:
    case kOvCapId_MovRecInCardStatus: {
        // Set while the host holds the camera and no movie is recorded to the card.
        const bool settable = links.SiblingValue(kOvCapId_MovRecInCardStatus) != 1 &&
                              links.SiblingValue(kOvCapId_LockCamera) != 0;
        SetOperations(settable ? (operations | kOvTARNCapOperation_Set) : (operations & ~kOvTARNCapOperation_Set));
        break;
    }
    case kOvCapId_SpotWBMode: {
        const bool spotWB = links.SiblingValue(kOvCapId_SpotWBMode) == 1;
        if (spotWB != spotWB_) {
            spotWB_ = spotWB;
            rebuildNeeded_ = true;
        }
        break;
    }
    default:
        break;
    }
    if (rebuildNeeded_) {
        ReadFromDevice();  // a refused read leaves the held mode
        if (value_ != value && !NotifyObservers()) return false;
        if (notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    } else if (Operations() != operations && notify != 0) {
        FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    }
    return true;
}

}  // namespace ov
