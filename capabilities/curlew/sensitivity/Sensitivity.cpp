/*
 * Describes Camlet's sensitivity and three ISO-auto settings as descriptor rows, binds a class to
 * each, and implements the sensitivity itself. COvCapSensitivity keeps a held value, and its
 * current index is looked up from that value after each list rebuild or read. The exposure mode
 * decides whether the automatic entry is offered; when that answer flips, the list is marked stale
 * and built again from the camera. Pushes from the camera and changes of observed siblings both
 * end in a fresh read or rebuild where one is needed, and Set is granted or withdrawn separately
 * from the list.
 */
#include "capabilities/curlew/sensitivity/Sensitivity.h"

#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/SetConditions.h"
#include "capabilities/exposure/Sensitivity.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/ListedValues.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

namespace {

using namespace descriptor_rows;

// Exposure modes in which the sensitivity is read-only; mode 17 only with effect mode 0.
constexpr i32 kModesWithoutSensitivity[] = {5, 13};
constexpr i32 kEffectExposureMode = 17;
// Every index the camera lists is offered.
constexpr u32 kEveryIndex = 0xFFFFFFFFu;

// The sensitivity row gives no initial value and no init steps, because
// COvCapSensitivity::FirstEvaluation reads list and value itself. The three ISO-auto rows start
// from the value given here and run OnIDChanged once, so their Set permission is settled before a
// sibling first changes; the shutter time also reads the camera before that and notifies after it.
// Range(-2, 2, 5, 0, 0) has five positions one apart, (2 - -2) / (5 - 1) = 1, and starts at 0.
const PropertyClassDescriptor kDescriptors[] = {
    {.classId = 0x15023, .capabilityId = kOvCapId_Sensitivity, .name = "COvCapSensitivity",
     .family = CapFamily::EnumPackedString, .unit = kCamletPropertyUnit, .textId = 12300, .visibility = 4, .operations = 14,
     .getSlot = WrapperPosition::GetSensitivity, .setSlot = WrapperPosition::SetSensitivity,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_EffectMode), Observe(kOvCapId_InfoDisplayErrStatus, kBoolean)},
     .textBase = 12301,
     .rule = AvailabilityRule::Own, .push = PushVariant::Own, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x1520B, .capabilityId = kOvCapId_ISOAutoShutterTime, .name = "COvCapISOAutoShutterTime",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 22530, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetISOAutoShutterTime, .setSlot = WrapperPosition::SetISOAutoShutterTime,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_IsoControl, kBoolean), Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(kISOAutoShutterTimeAuto, kISOAutoShutterTimeAuto),
     .init = {{InitStep::ReadValue}, {InitStep::OnIDChanged, kOvCapId_ExposureMode}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x1520C, .capabilityId = kOvCapId_ISOAutoHiLimit, .name = "COvCapISOAutoHiLimit",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 22540, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetISOAutoHiLimit, .setSlot = WrapperPosition::SetISOAutoHiLimit,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_IsoControl, kBoolean), Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(8, 8),
     .init = {{InitStep::OnIDChanged, kOvCapId_ExposureMode}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x153A8, .capabilityId = kOvCapId_ISOAutoShutterTimeAutoValue, .name = "COvCapISOAutoShutterTimeAutoValue",
     .family = CapFamily::Range, .unit = kCamletPropertyUnit, .textId = 24050, .visibility = 4, .operations = 6,
     .getSlot = WrapperPosition::GetISOAutoShutterTimeAutoValue, .setSlot = WrapperPosition::SetISOAutoShutterTimeAutoValue,
     .siblings = {Observe(kOvCapId_IsoControl, kBoolean), Observe(kOvCapId_ISOAutoShutterTime), Observe(kOvCapId_MovRecInCardStatus), Observe(kOvCapId_ExposureMode)},
     .initial = Range(-2, 2, 5, 0, 0),
     .init = {{InitStep::OnIDChanged, kOvCapId_IsoControl}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
};

}  // namespace

// autoOffered_ is set first so that the closing OnIDChanged call sees no flip and does not build
// the list a second time. That call passes notify 0, so it settles the Set permission without
// firing an event.
bool COvCapSensitivity::FirstEvaluation() {
    autoOffered_ = AutoOffered();
    RebuildValueList();  // a camera that refuses the read leaves an empty list until the mode changes
    return OnIDChanged(kOvCapId_ExposureMode, 0);
}

// Modes 0 to 3 answer false and 4 upwards true. The cast makes a negative sibling value large, so
// -1 becomes 0xFFFFFFFF and also counts as offering the automatic entry.
bool COvCapSensitivity::AutoOffered() { return static_cast<u32>(Links().SiblingValue(kOvCapId_ExposureMode)) > 3; }

// The index is stored before it is checked, so a value that is not listed replaces the previous
// selection as well as setting the error.
bool COvCapSensitivity::SelectHeldValue() {
    const u32 index = IndexOf(value_);
    SetCurrentIndex(index);
    if (index < ListSize()) return true;
    Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
    return false;
}

// listStale_ is cleared only after the list, the held value and the default are all in place. A
// failure on the way therefore leaves a stale list stale, and the next read or handled sibling
// change tries again.
bool COvCapSensitivity::RebuildValueList() {
    DeviceValueRecord record = Links().Request();
    if (!ReadAutoList(record, kEveryIndex, value_)) return false;
    if (!SelectHeldValue()) return false;
    SetDefaultIndex(IndexOf(static_cast<u32>(record.list.defaultValue)));
    listStale_ = false;
    return true;
}

// The automatic flag is asked for in every mode, so a failure of that call fails the read even
// where the automatic entry is not offered. With the flag at 1 in mode 4 the value becomes kAuto
// and the sensitivity itself is not read; with the flag at 1 in mode 2 the second request decides.
bool COvCapSensitivity::ReadFromDevice() {
    if (listStale_) return RebuildValueList();
    PropertyLinks& links = Links();
    DeviceValueRecord flag = links.Request();
    if (!links.CallDevice(*this, WrapperPosition::GetSensitivityAuto, flag)) return false;
    if (autoOffered_ && flag.value.current == 1) {
        value_ = kAuto;
        return SelectHeldValue();
    }
    DeviceValueRecord record = links.Request();
    if (!links.CallDevice(*this, Descriptor().getSlot, record)) return false;
    value_ = static_cast<u32>(record.list.current);
    return SelectHeldValue();
}

// The pushed number is ignored, since it alone does not tell whether the automatic flag is on.
// Observers hear nothing when the read gives the value already held.
bool COvCapSensitivity::TakePushed(i32) {
    const u32 before = value_;
    if (!ReadFromDevice()) return false;
    return value_ == before || NotifyObservers();
}

// The refusals add up: one is enough to withdraw Set. Mode 17 with effect mode 0 is refused, mode
// 17 with effect mode 2 is granted unless the display reports an error.
bool COvCapSensitivity::UpdateAvailability() {
    PropertyLinks& links = Links();
    const i32 mode = links.SiblingValue(kOvCapId_ExposureMode);
    bool refused = links.SiblingValue(kOvCapId_InfoDisplayErrStatus) != 0 ||
                   (mode == kEffectExposureMode && links.SiblingValue(kOvCapId_EffectMode) == 0);
    for (i32 without : kModesWithoutSensitivity) refused = refused || mode == without;
    GrantSet(*this, !refused);
    return true;
}

bool COvCapSensitivity::OnIDChanged(u32 capabilityId, u32 notify) {
    // Taken before UpdateAvailability, which changes the operations, so that the comparison at the
    // end can tell whether Set was granted or withdrawn.
    const u32 operations = Operations();
    switch (capabilityId) {
    case kOvCapId_ExposureMode: {
        const bool offered = AutoOffered();
        // Going from mode 3 to 4 flips the answer and marks the list stale; going from 4 to 5 only
        // changes the Set permission. The mark is added and not reset here, so a rebuild that
        // failed earlier stays due.
        if (offered != autoOffered_) listStale_ = true;
        autoOffered_ = offered;
        break;
    }
    case kOvCapId_InfoDisplayErrStatus:
    case kOvCapId_EffectMode:
        break;
    default:
        return true;
    }
    if (!UpdateAvailability()) return false;
    // A call fires one event at most: after a rebuild the description event goes out in place of
    // the availability event.
    if (listStale_) {
        if (!RebuildValueList()) return false;
        if (notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    } else if (Operations() != operations && notify != 0) {
        FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    }
    return true;
}

std::span<const PropertyClassDescriptor> SensitivityDescriptors() { return kDescriptors; }

std::span<const ClassRow> SensitivityClassRows() {
    // The function-local static keeps the rows alive after the return, which the span needs
    // because it owns nothing. Each class here has to suit the family in its descriptor row:
    // COvCapRange for the Range row, COvCapUnsignedInteger for the two unsigned ones.
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvCapSensitivity, kOvCapId_Sensitivity>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapUnsignedInteger>, kOvCapId_ISOAutoShutterTime>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapUnsignedInteger>, kOvCapId_ISOAutoHiLimit>(),
        CamletOwnClassRow<COvCamletGatedSetting<COvCapRange>, kOvCapId_ISOAutoShutterTimeAutoValue>(),
    };
    return rows;
}

}  // namespace ov::curlew
