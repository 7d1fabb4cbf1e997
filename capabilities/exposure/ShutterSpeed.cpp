#include "capabilities/exposure/COvCapShutterSpeed.h"

#include "capabilities/skeleton/AnnounceChange.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "capabilities/skeleton/SiblingReactions.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"

namespace ov {

namespace {

constexpr u16 kTextBulb = 20202;
constexpr u16 kTextTime = 20212;

// The flash synchronisation time: the label of the 666 entry and the index of its exposure time
// (in the device control's exposure-time numbering, 1 is 30 s).
struct FlashSyncRow {
    i32 flashSyncTime;
    u16 labelText;
    u32 exposureTimeIndex;
};
constexpr FlashSyncRow kFlashSyncRows[] = {
    {0, 20205, 44},  // x 1/200
    {1, 20205, 44},  // x 1/200
    {2, 20206, 42},  // x 1/160
    {3, 20207, 41},  // x 1/125
    {4, 20208, 40},  // x 1/100
    {5, 20209, 38},  // x 1/80
    {6, 20210, 37},  // x 1/60
};

const FlashSyncRow* FindFlashSync(i32 flashSyncTime) {
    for (const FlashSyncRow& row : kFlashSyncRows) {
        if (row.flashSyncTime == flashSyncTime) return &row;
    }
    return nullptr;
}

enum class Step : u8 { DeviceStatus, Lens, Availability, Rebuild };
constexpr SiblingReaction<Step> kReactions[] = {
    {kOvCapId_FlexibleProgram, Step::DeviceStatus},  // stands for a change of device status bit 0
    {kOvCapId_LensInfo, Step::Lens},
    {kOvCapId_ExposureMode, Step::Availability},
    {kOvCapId_UserMode1, Step::Availability},
    {kOvCapId_UserMode2, Step::Availability},
    {kOvCapId_UserMode3, Step::Availability},
    {kOvCapId_Aperture, Step::Availability},
    {kOvCapId_BracketingVary, Step::Availability},
    {kOvCapId_BracketingFactor, Step::Availability},
    {kOvCapId_EnableBracketing, Step::Availability},
    {kOvCapId_ShutterSpeedLockSetting, Step::Availability},
    {kOvCapId_SpotWBMode, Step::Availability},
    {kOvCapId_RetractableLensWarningStatus, Step::Availability},
    {kOvCapId_LiveViewStatus, Step::Availability},
    {kOvCapId_LiveViewSelector, Step::Availability},
    {kOvCapId_FlashSyncTime, Step::Rebuild},
    {kOvCapId_HDRMode, Step::Rebuild},
};

bool ZeroOrOne(i32 value) { return value == 0 || value == 1; }

}  // namespace

COvCapShutterSpeed::COvCapShutterSpeed(const PropertyClassDescriptor& descriptor)
    : COvCapExposureValueList(descriptor, &ShutterSpeedLabel) {}

bool COvCapShutterSpeed::FirstEvaluation() {
    SetDefaultIndex(0);
    deviceStatus0_ = false;
    deviceStatus6_ = false;
    probeTaken_.reset();
    exposureTimeIndex_ = 0;
    ReadDeviceFlags();
    if (!RebuildValueList()) return false;
    if (!OnIDChanged(kOvCapId_LensInfo, 0)) return false;
    return NotifyFirstValue();
}

void COvCapShutterSpeed::ReadDeviceFlags() {
    const u32 status = Links().DeviceStatusBits();
    deviceStatus0_ = (status & kOvDeviceStatus_Bit0) != 0;
    deviceStatus6_ = (status & kOvDeviceStatus_Bit6) != 0;
}

u16 COvCapShutterSpeed::GetModeTextId() {
    const FlashSyncRow* row = FindFlashSync(Links().SiblingValue(kOvCapId_FlashSyncTime));
    // A value the table does not hold labels 666 as the first row does ("x 1/200").
    return (row != nullptr ? *row : kFlashSyncRows[0]).labelText;
}

void COvCapShutterSpeed::UpdateAvailability() {
    PropertyLinks& links = Links();
    const i32 mode = EffectiveMode();
    const bool lensWarning = links.SiblingValue(kOvCapId_RetractableLensWarningStatus) != 0;
    const bool modeSetsAperture = mode == 1 || mode == 3;
    if (static_cast<u32>(links.SiblingValue(kOvCapId_Aperture)) == kOvAperture_EE || deviceStatus0_ ||
        (!modeSetsAperture && (NoLensData() || lensWarning))) {
        SetAvailability(false, true);
        return;
    }
    const bool bracketingHolds = links.SiblingRawValue(kOvCapId_EnableBracketing) &&
                                 ZeroOrOne(links.SiblingValue(kOvCapId_BracketingVary)) &&
                                 ZeroOrOne(links.SiblingValue(kOvCapId_BracketingFactor));
    const bool settable =
        (mode == 2 || mode == 3) && !lensWarning && !(mode == 2 && NoLensData()) && !(mode == 3 && bracketingHolds) &&
        links.SiblingValue(kOvCapId_ShutterSpeedLockSetting) != 1 && links.SiblingValue(kOvCapId_SpotWBMode) != 1 &&
        !(links.SiblingValue(kOvCapId_LiveViewSelector) == 1 && links.SiblingValue(kOvCapId_LiveViewStatus) != 0);
    SetAvailability(settable, false);
}

bool COvCapShutterSpeed::RebuildValueList(bool probeAgain) {
    // A refused read keeps the list, its labels and its entry as they were.
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    Entries().clear();
    const std::span<const i32> listed = Listed(record);
    if (listed.empty()) {
        // A camera that offers no shutter speed leaves nothing to build (no label, no entry); the
        // failure carries a kind, so that a refused Initialize never reads as success.
        GetPackedStringSize();
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    SetDeviceValue(static_cast<u32>(record.list.current));
    UpdateAvailability();

    // The device control hands the camera's list over in reverse; its order is kept.
    Specials specials;
    for (i32 listedValue : listed) {
        const auto value = static_cast<u32>(listedValue);
        switch (value) {
        case kOvShutterSpeed_Bulb:
            specials.bulb = true;
            break;
        case kOvShutterSpeed_FlashSync:
            specials.flashSync = true;
            break;
        case kOvShutterSpeed_Time:
            specials.time = true;
            break;
        default:
            Entries().push_back(EnumEntry{value, 0});
        }
    }

    if (!deviceStatus6_) {
        probeTaken_.reset();
        InsertSpecialValues(specials, true);
    } else if ((Operations() & kOvTARNCapOperation_Set) == 0) {
        InsertSpecialValues(specials, false);
    } else if (probeAgain || !probeTaken_) {
        const u32 kept = DeviceValue();
        probeTaken_ = ProbeWrite();
        InsertSpecialValues(specials, *probeTaken_);
        if (*probeTaken_) RestoreAfterProbe(kept);
    } else {
        InsertSpecialValues(specials, *probeTaken_);
    }

    GetPackedStringSize();
    if (DeviceValue() == kOvShutterSpeed_FlashSync && !FollowFlashSyncExposure()) return false;
    SelectHeldValue();
    return true;
}

void COvCapShutterSpeed::InsertSpecialValues(const Specials& specials, bool manualOnly) {
    const bool longExposures = !manualOnly || (EffectiveMode() == 3 && Links().SiblingValue(kOvCapId_HDRMode) == 0);
    auto atFront = [&](u32 value, u16 textId) { Entries().insert(Entries().begin(), EnumEntry{value, textId}); };
    // Each in front of the others: a full list reads 666, 777, 555, then the exposure times.
    if (specials.bulb && longExposures) atFront(kOvShutterSpeed_Bulb, kTextBulb);
    if (specials.time && longExposures) atFront(kOvShutterSpeed_Time, kTextTime);
    if (specials.flashSync) atFront(kOvShutterSpeed_FlashSync, GetModeTextId());
}

bool COvCapShutterSpeed::ProbeWrite() {
    if (ListSize() == 0) return false;  // no exposure time to try: as if the camera refused
    DeviceValueRecord record = Links().Request();
    record.value.current = static_cast<i32>(ValueAt(0));
    // A refusal is the answer, not an error.
    if (!Links().TryDevice(Descriptor().setSlot, record)) return false;
    SetDeviceValue(ValueAt(0));
    return true;
}

void COvCapShutterSpeed::RestoreAfterProbe(u32 kept) {
    // The probe must not change the user's shutter speed. A value the new list does not offer is
    // left: the capability then reports the probed entry, which is what the camera holds.
    if (kept == DeviceValue() || IndexOf(kept) >= ListSize()) return;
    DeviceValueRecord record = Links().Request();
    record.value.current = static_cast<i32>(kept);
    if (Links().TryDevice(Descriptor().setSlot, record)) SetDeviceValue(kept);
}

bool COvCapShutterSpeed::FollowFlashSyncExposure() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, WrapperPosition::GetExposureTime, record)) return false;
    exposureTimeIndex_ = static_cast<u32>(record.list.current);
    const FlashSyncRow* row = FindFlashSync(Links().SiblingValue(kOvCapId_FlashSyncTime));
    if (row == nullptr || row->exposureTimeIndex != exposureTimeIndex_) SetDeviceValue(exposureTimeIndex_);
    return true;
}

bool COvCapShutterSpeed::TakePushed(i32) {
    const Before before = Remember();
    const std::vector<u32> list = ListValues();
    const bool status6Before = deviceStatus6_;
    ReadDeviceFlags();
    if (!RebuildValueList(!status6Before)) return false;
    const PropertyChanges changes = ChangesSince(before, ListDiffers(list));
    return ReportRefresh(*this, changes);
}

bool COvCapShutterSpeed::OnIDChanged(u32 capabilityId, u32 notify) {
    const SiblingReaction<Step>* reaction = FindSiblingReaction<Step>(kReactions, capabilityId);
    if (reaction == nullptr) return true;
    const Before before = Remember();
    switch (reaction->step) {
    case Step::DeviceStatus: {
        const bool was = deviceStatus0_;
        ReadDeviceFlags();
        if (deviceStatus0_ == was) return true;
        [[fallthrough]];
    }
    case Step::Lens:
        if (!ReadLensStatus()) return false;
        [[fallthrough]];
    case Step::Availability:
        return AvailabilityPath(before, notify);
    case Step::Rebuild:
        return RebuildPath(before, notify);
    }
    return true;
}

bool COvCapShutterSpeed::AvailabilityPath(const Before& before, u32 notify) {
    UpdateAvailability();
    const PropertyChanges changes = ChangesSince(before, false);
    if (changes.operations || changes.visibility) return RebuildPath(before, notify);
    if (changes.value) {
        if (!NotifyObservers()) return false;
        if (notify != 0) FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    }
    return true;
}

bool COvCapShutterSpeed::RebuildPath(const Before& before, u32 notify) {
    if (!RebuildValueList()) return false;
    if (DeviceValue() != before.value && !NotifyObservers()) return false;
    // A rebuild always reports its list, changed or not.
    if (notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

}  // namespace ov
