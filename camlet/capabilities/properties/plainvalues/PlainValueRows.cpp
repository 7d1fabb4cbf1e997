// clang-format off
// (data tables: one row per class)
// Camlet's camera values that behave as the first module's classes of the same names: read-only reads
// (focus lock, remaining burst, ISO sensitivity in use, retractable-lens warning), the attached flash
// unit's sort that follows the flash status, and the current item the host names. Only the ids (two
// differ from the first module's), the error unit and the slots, reached by name, are Camlet's.
#include "camlet/capabilities/properties/CamletDescriptors.h"
#include "camlet/capabilities/properties/CamletOwnClassRow.h"
#include "camlet/capabilities/properties/CamletPropertyFamilies.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"
#include "capabilities/lens/LensAndFlashUnit.h"
#include "capabilities/memory/DramImage.h"
#include "capabilities/skeleton/ReadOnlyProperty.h"
#include "capabilities/storage/StorageSettings.h"

namespace ov::camlet {

namespace {

using namespace descriptor_rows;

// One descriptor per class, in ascending class id, each marked as having behaviour of its own.
// COvCapCurrentItemID is the one row without a getSlot, as its value is not read from the camera;
// it starts at 0 instead. COvCapExternalFlashSort is the one row with a sibling and an
// availability rule of its own: its first init step runs the same OnIDChanged handling that a
// later change of the flash status would, so the start and the update share one path, and
// NotifySelf follows it. COvCapLockFocus alone takes pushes as BooleanRefresh; the others store
// the value and notify.
constexpr PropertyClassDescriptor kRows[] = {
    {.classId = 0x15005, .capabilityId = kOvCapId_LockFocus, .name = "COvCapLockFocus",
     .family = CapFamily::Boolean, .unit = kCamletPropertyUnit, .textId = 10500, .visibility = 4, .operations = 2,
     .getSlot = WrapperPosition::GetLockFocus,
     .initial = Value(0, 0),
     .rule = AvailabilityRule::None, .push = PushVariant::BooleanRefresh, .ownBehaviour = true},
    {.classId = 0x15106, .capabilityId = kOvCapId_RemainContinuousShooting, .name = "COvCapRemainContinuousShooting",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 22050, .visibility = 4, .operations = 18,
     .getSlot = WrapperPosition::GetRemainContinuousShooting,
     .init = {{InitStep::ReadValue}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::None, .push = PushVariant::StoreAndNotify, .ownBehaviour = true},
    {.classId = 0x1512F, .capabilityId = kOvCapId_ExternalFlashSort, .name = "COvCapExternalFlashSort",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 22360, .visibility = 4, .operations = 2,
     .getSlot = WrapperPosition::GetExternalFlashSort,
     .siblings = {WatchOnly(kOvCapId_ExternalFlashStatus)},
     .initial = Value(0, 3),
     .init = {{InitStep::OnIDChanged, kOvCapId_ExternalFlashStatus}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15320, .capabilityId = kOvCapId_CurrentItemID, .name = "COvCapCurrentItemID",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 22900, .visibility = 4, .operations = 6,
     .initial = Value(0, 0),
     .init = {{InitStep::NotifySelf}},
     .rule = AvailabilityRule::None, .push = PushVariant::StoreAndNotify, .ownBehaviour = true},
    {.classId = 0x15411, .capabilityId = kOvCapId_RetractableLensWarningStatus, .name = "COvCapRetractableLensWarningStatus",
     .family = CapFamily::Boolean, .unit = kCamletPropertyUnit, .textId = 26100, .visibility = 4, .operations = 18,
     .getSlot = WrapperPosition::GetRetractableLensWarningStatus,
     .init = {{InitStep::NotifySelf}},
     .rule = AvailabilityRule::None, .push = PushVariant::StoreAndNotify, .ownBehaviour = true},
    {.classId = 0x15412, .capabilityId = kOvCapId_ISOControlSensitivity, .name = "COvCapISOControlSensitivity",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 26110, .visibility = 4, .operations = 2,
     .getSlot = WrapperPosition::GetISOControlSensitivity,
     .initial = Value(100, 100),
     .rule = AvailabilityRule::None, .push = PushVariant::StoreAndNotify, .ownBehaviour = true},
};

}  // namespace

// The array has static storage, so the span and pointers to its rows stay valid for the whole run.
std::span<const PropertyClassDescriptor> PlainValueDescriptors() { return kRows; }

// Pairs each of the six descriptors with the C++ class that implements it. The pairing goes by
// capability id and not by position, so the order of the two tables may differ, but an id named
// here needs its descriptor above. A descriptor added with ownBehaviour set wants a row here as
// well.
std::span<const ClassRow> PlainValueClassRows() {
    // The array is static because the function returns a span over it; a plain local would be gone
    // by the time the caller reads it. The three values built on COvReadOnlyProperty share that
    // one template, and its argument has to agree with the descriptor's family: Boolean for focus
    // lock and the lens warning, UnsignedInteger for the ISO sensitivity.
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvReadOnlyProperty<COvCapBoolean>, kOvCapId_LockFocus>(),
        CamletOwnClassRow<COvCapRemainContinuousShooting, kOvCapId_RemainContinuousShooting>(),
        CamletOwnClassRow<COvCapExternalFlashSort, kOvCapId_ExternalFlashSort>(),
        CamletOwnClassRow<COvCapCurrentItemID, kOvCapId_CurrentItemID>(),
        CamletOwnClassRow<COvReadOnlyProperty<COvCapBoolean>, kOvCapId_RetractableLensWarningStatus>(),
        CamletOwnClassRow<COvReadOnlyProperty<COvCapUnsignedInteger>, kOvCapId_ISOControlSensitivity>(),
    };
    return rows;
}

}  // namespace ov::camlet
