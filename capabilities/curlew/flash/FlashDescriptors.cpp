// clang-format off
// (data tables: one row per line)
// Camlet's flash classes as data. The built-in flash's status has nothing of its own: a read at
// Initialize, and a read again when the camera reports one of the two properties it is made of.
#include "capabilities/curlew/CamletDescriptors.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"

namespace ov::curlew {
namespace {

using namespace descriptor_rows;

// The modes run from 0 without a gap, so a mode's position in this table equals its value: mode 4
// is entry 4. The entries name no text id.
constexpr ListEntry kNewTypeFlashModes[] = {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}};

// An OnIDChanged init step must name one of the row's own siblings, because the classes return
// early for an id they do not watch and the first evaluation would then do nothing. The new-type
// mode builds its list before that step, as its read looks the mode up in the list. The built-in
// compensation observes all seven ids its Set rule reads; a new condition there needs a sibling
// here. Its range of -3 to 1 in 13 steps gives thirds: 4 divided by 12 intervals. The new-type
// mode has no setSlot, matching its refusal to write.
constexpr PropertyClassDescriptor kRows[] = {
    {.classId = 0x15010, .capabilityId = kOvCapId_ExternalFlashStatus, .name = "COvCapExternalFlashStatus",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 11000, .visibility = 5, .operations = 2,
     .getSlot = WrapperPosition::GetExternalFlashStatus,
     .initial = Value(0, 2),
     .init = {{InitStep::ReadValue}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::None, .push = PushVariant::StoreAndNotify, .ownBehaviour = true},
    {.classId = 0x150A1, .capabilityId = kOvCapId_ExternalFlashComp, .name = "COvCapExternalFlashComp",
     .family = CapFamily::Range, .unit = kCamletPropertyUnit, .textId = 22550, .visibility = 4, .operations = 2,
     .getSlot = WrapperPosition::GetExternalFlashComp,
     .siblings = {Observe(kOvCapId_ExternalFlashSort), Observe(kOvCapId_ExternalNewTypeFlashMode)},
     .initial = Range(-3, 3, 0, 0, 0),
     .init = {{InitStep::OnIDChanged, kOvCapId_ExternalFlashSort}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .ownBehaviour = true},
    {.classId = 0x15131, .capabilityId = kOvCapId_ExternalNewTypeFlashMode, .name = "COvCapExternalNewTypeFlashMode",
     .family = CapFamily::EnumUnsignedLong, .unit = kCamletPropertyUnit, .textId = 22380, .visibility = 4, .operations = 10,
     .getSlot = WrapperPosition::GetExternalNewTypeFlashMode,
     .siblings = {Observe(kOvCapId_ExternalFlashSort), WatchOnly(kOvCapId_ExternalFlashStatus)},
     .initial = Value(0, 0), .fixedList = kNewTypeFlashModes,
     .init = {{InitStep::BuildList}, {InitStep::OnIDChanged, kOvCapId_ExternalFlashSort}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Own, .push = PushVariant::Own, .ownBehaviour = true},
    {.classId = 0x15342, .capabilityId = kOvCapId_InternalFlashStatus, .name = "COvCapInternalFlashStatus",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 23110, .visibility = 5, .operations = 2,
     .getSlot = WrapperPosition::GetInternalFlashStatus,
     .init = {{InitStep::ReadValue}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::None, .push = PushVariant::ReRead},
    {.classId = 0x15343, .capabilityId = kOvCapId_InternalFlashComp, .name = "COvCapInternalFlashComp",
     .family = CapFamily::Range, .unit = kCamletPropertyUnit, .textId = 23120, .visibility = 4, .operations = 6,
     .getSlot = WrapperPosition::GetInternalFlashComp, .setSlot = WrapperPosition::SetInternalFlashComp,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_InternalFlashStatus), Observe(kOvCapId_ExternalFlashStatus), Observe(kOvCapId_MovRecInCardStatus), Observe(kOvCapId_HDRMode),
                  Observe(kOvCapId_InternalFlxMode), Observe(kOvCapId_ExternalFlashSort)},
     .initial = Range(-3, 1, 13, 0, 0),
     .init = {{InitStep::OnIDChanged, kOvCapId_InternalFlashStatus}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
};

}  // namespace

// The span views a constant array with static storage, so callers may keep it, and its length
// follows the table when a row is added.
std::span<const PropertyClassDescriptor> FlashDescriptors() { return kRows; }

}  // namespace ov::curlew
