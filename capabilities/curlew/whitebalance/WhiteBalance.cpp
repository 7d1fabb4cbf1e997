/*
 * Implements the white-balance mode and describes it together with the light-source tunes and the
 * scene mode, which use a shared gated class. The mode is read and written through helpers that
 * combine the camera's mode with its preset number, so the preset entries appear as ordinary list
 * entries. The HDR mode decides whether the "Measure" entry may be listed, and the held value can
 * keep it there. For that reason reads, writes, pushes and HDR changes all have to keep value,
 * list and current index in step.
 */
#include "capabilities/curlew/whitebalance/WhiteBalance.h"

#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/SetConditions.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/ListedValues.h"
#include "capabilities/whitebalance/WBPresetModes.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

namespace {

using namespace descriptor_rows;

// The camera's one preset mode, and what its preset numbers stand for; any other number reads as Auto.
constexpr WBPresetMode kPresetModes[] = {{0, COvCapWBMode::kMeasure}, {1, COvCapWBMode::kUsePhoto}};
// This number is not in kWBModeList: the host sees kMeasure or kUsePhoto instead, so camera mode 7
// with preset number 1 is kUsePhoto.
constexpr i32 kCameraPresetMode = 7;
constexpr WBPresetModes kPresets{kCameraPresetMode, COvCapWBMode::kAuto, kPresetModes,
                                 WrapperPosition::GetWBPresetNumber, WrapperPosition::SetWBPresetNumber};

// Entry values and positions differ after 6: value 13 is the eighth entry, at index 7. Code must
// therefore go through IndexOf and not use a value as an index. The text id is 12401 plus the
// value, as in 12401 + 13 = 12414.
constexpr ListEntry kWBModeList[] = {
    {0, 12401}, {1, 12402}, {2, 12403}, {3, 12404}, {4, 12405}, {5, 12406}, {6, 12407}, {13, 12414}, {14, 12415},
};

// Whole-number positions 0 to 1224, which makes 1225 of them; start and default are the middle
// one, 612.
constexpr InitialValues kTuneRange = Range(0, 1224, 1225, 612, 612);

// One light-source tune: its ids, text and the get and set of the same light source.
constexpr PropertyClassDescriptor Tune(std::uint32_t classId, std::uint16_t capabilityId, const char* name,
                                       std::uint16_t textId, WrapperPosition get, WrapperPosition set) {
    // The tunes share siblings, range and init step, so a change here reaches all seven. The init
    // step runs the exposure mode check once, which settles the Set permission at the start.
    return PropertyClassDescriptor{.classId = classId, .capabilityId = capabilityId, .name = name, .family = CapFamily::Range,
            .unit = kCamletPropertyUnit, .textId = textId, .visibility = 4, .operations = 6, .getSlot = get, .setSlot = set,
            .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_MovRecInCardStatus)},
            .initial = kTuneRange,
            .init = {{InitStep::OnIDChanged, kOvCapId_ExposureMode}},
            .rule = AvailabilityRule::Own, .push = PushVariant::TuneRefresh,
            .operationsEvent = kEventOperationsChanged, .ownBehaviour = true};
}

// The mode row has a fixed list but no init steps: COvCapWBMode::FirstEvaluation builds the list,
// since which entries appear depends on the HDR mode and the held value.
const PropertyClassDescriptor kDescriptors[] = {
    {.classId = 0x15024, .capabilityId = kOvCapId_WBMode, .name = "COvCapWBMode",
     .family = CapFamily::EnumPackedString, .unit = kCamletPropertyUnit, .textId = 12400, .visibility = 4, .operations = 14,
     .getSlot = WrapperPosition::GetWBMode, .setSlot = WrapperPosition::SetWBMode,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_InfoDisplayErrStatus, kBoolean),
                  Observe(kOvCapId_MovRecInCardStatus), Observe(kOvCapId_HDRMode)},
     .fixedList = kWBModeList,
     .rule = AvailabilityRule::Own, .push = PushVariant::Own, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    Tune(0x15025, kOvCapId_WBTuneAuto, "COvCapWBTuneAuto", 12500, WrapperPosition::GetWBTuneAuto, WrapperPosition::SetWBTuneAuto),
    Tune(0x15026, kOvCapId_WBTuneIncandescent, "COvCapWBTuneIncandescent", 12600, WrapperPosition::GetWBTuneIncandescent, WrapperPosition::SetWBTuneIncandescent),
    Tune(0x15027, kOvCapId_WBTuneFluorescent, "COvCapWBTuneFluorescent", 12700, WrapperPosition::GetWBTuneFluorescent, WrapperPosition::SetWBTuneFluorescent),
    Tune(0x15028, kOvCapId_WBTuneSunny, "COvCapWBTuneSunny", 12800, WrapperPosition::GetWBTuneSunny, WrapperPosition::SetWBTuneSunny),
    Tune(0x15029, kOvCapId_WBTuneFlash, "COvCapWBTuneFlash", 12900, WrapperPosition::GetWBTuneFlash, WrapperPosition::SetWBTuneFlash),
    Tune(0x15030, kOvCapId_WBTuneShade, "COvCapWBTuneShade", 13000, WrapperPosition::GetWBTuneShade, WrapperPosition::SetWBTuneShade),
    Tune(0x15031, kOvCapId_WBTuneCloudy, "COvCapWBTuneCloudy", 13100, WrapperPosition::GetWBTuneCloudy, WrapperPosition::SetWBTuneCloudy),
    {.classId = 0x15383, .capabilityId = kOvCapId_SceneMode, .name = "COvCapSceneMode",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 23810, .visibility = 4, .operations = 0x16,
     .getSlot = WrapperPosition::GetSceneMode, .setSlot = WrapperPosition::SetSceneMode,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(18, 18),
     .init = {{InitStep::ReadValue}, {InitStep::OnIDChanged, kOvCapId_ExposureMode}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
};

}  // namespace

// The order matters. HDR counts as off at first, so the full list is built and a camera already on
// "Measure" finds its entry when read. Only then does OnIDChanged look at the real HDR mode, and
// by that time value_ is known, so a held "Measure" is kept in the list.
bool COvCapWBMode::FirstEvaluation() {
    hdrOff_ = true;
    value_ = kAuto;
    BuildValueList();
    if (!ReadFromDevice()) return false;
    return OnIDChanged(kOvCapId_ExposureMode, 0);
}

void COvCapWBMode::BuildValueList() {
    Entries().clear();
    for (const ListEntry& entry : Descriptor().fixedList) {
        // With HDR on, "Measure" is left out unless it is the held value. Holding kAuto therefore
        // gives eight of the nine entries, holding kMeasure all nine.
        if (entry.value == kMeasure && !hdrOff_ && value_ != kMeasure) continue;
        Entries().push_back(EnumEntry{entry.value, entry.textId});
    }
    GetPackedStringSize();
    // The entries after a dropped "Measure" move up: the current index follows the value.
    SelectHeldValue();
    SetDefaultIndex(IndexOf(kAuto));
}

// Makes sure that value_ has an entry: a value that is not listed is replaced by kAuto and no
// error is raised. It can change value_, so a caller that wants the earlier value must save it
// first.
void COvCapWBMode::SelectHeldValue() {
    u32 index = IndexOf(value_);
    if (index >= ListSize()) {
        value_ = kAuto;
        index = IndexOf(kAuto);
    }
    SetCurrentIndex(index);
}

bool COvCapWBMode::ReadFromDevice() {
    // A local copy takes the answer, so a failed read leaves value_ and the index as they were.
    u32 mode = value_;
    if (!ReadWBModeWithPreset(*this, Links(), kPresets, mode)) return false;
    value_ = mode;
    SelectHeldValue();
    return true;
}

bool COvCapWBMode::WriteToDevice() {
    u32 mode = 0;
    // The entry is resolved first, and a failure there stops before the camera is written. value_
    // follows only after the camera took the mode.
    if (!CurrentEntryValue(*this, Links(), mode) || !WriteWBModeWithPreset(*this, Links(), kPresets, mode)) return false;
    value_ = mode;
    // Leaving "Measure" with HDR on removes the reason it was still listed, so the list is built
    // again without it. The IndexOf check keeps later writes from rebuilding and firing the event
    // when the entry is already gone.
    if (!hdrOff_ && mode != kMeasure && IndexOf(kMeasure) < ListSize()) {
        BuildValueList();
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    }
    return true;
}

// The pushed number is not used; mode and preset number are read again. Value and list are saved
// beforehand because the read and the rebuild both overwrite them, and the events depend on the
// difference. Observers are told before the event goes out, and a failure there stops the event.
bool COvCapWBMode::TakePushed(i32) {
    const u32 before = value_;
    const std::vector<u32> list = ListedValues(*this);
    if (!ReadFromDevice()) return false;
    // With HDR on, a change away from "Measure" shortens the list, so it has to be rebuilt after
    // the read and not before.
    BuildValueList();
    PropertyChanges changes;
    changes.list = ListedValues(*this) != list;
    changes.value = value_ != before;
    if (changes.value && !NotifyObservers()) return false;
    SendChangeEvent(changes, 1);
    return true;
}

bool COvCapWBMode::OnIDChanged(u32 capabilityId, u32 notify) {
    const SettingCondition& conditions = *FindSettingCondition(kOvCapId_WBMode);
    // The HDR mode is let through by name, as it matters for the list whether or not the Set
    // condition watches it.
    if (capabilityId != kOvCapId_HDRMode && !ConditionWatches(conditions, capabilityId)) return true;
    PropertyLinks& links = Links();
    PropertyChanges changes;
    changes.operations = GrantSet(*this, ConditionHolds(conditions, links));
    const bool hdrOff = links.SiblingValue(kOvCapId_HDRMode) == 0;
    // Only the change between zero and non-zero counts: HDR 0 to 2 rebuilds the list, 2 to 3 does
    // not.
    if (hdrOff != hdrOff_) {
        hdrOff_ = hdrOff;
        BuildValueList();
        changes.list = true;
    }
    // Permission and list changes are collected first and handed over in a single call, after the
    // state is complete.
    SendChangeEvent(changes, notify);
    return true;
}

std::span<const PropertyClassDescriptor> WhiteBalanceDescriptors() { return kDescriptors; }

std::span<const ClassRow> WhiteBalanceClassRows() {
    using Tune = COvCamletGatedSetting<COvCapRange>;
    // All seven tunes use one class and differ only in their descriptor rows. The rows are static
    // because the span returned below does not own them.
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvCapWBMode, kOvCapId_WBMode>(),
        CamletOwnClassRow<Tune, kOvCapId_WBTuneAuto>(),
        CamletOwnClassRow<Tune, kOvCapId_WBTuneIncandescent>(),
        CamletOwnClassRow<Tune, kOvCapId_WBTuneFluorescent>(),
        CamletOwnClassRow<Tune, kOvCapId_WBTuneSunny>(),
        CamletOwnClassRow<Tune, kOvCapId_WBTuneFlash>(),
        CamletOwnClassRow<Tune, kOvCapId_WBTuneShade>(),
        CamletOwnClassRow<Tune, kOvCapId_WBTuneCloudy>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapUnsignedInteger>, kOvCapId_SceneMode>(),
    };
    return rows;
}

}  // namespace ov::curlew
