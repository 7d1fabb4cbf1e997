// clang-format off
// (data tables: one row per class)
// Camlet's picture texts and their switches as data. All five withdraw Set while a movie is recorded
// to the card (the shared recording rule; Camlet's classes bind no spot white balance).
#include "capabilities/curlew/CamletDescriptors.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/curlew/texts/CameraTexts.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"

namespace ov::curlew {

namespace {

using namespace descriptor_rows;

// The rows come in two shapes, and CameraTextClassRows binds one class to each: String rows go to
// COvCapCameraText, Boolean rows to COvCapEnableSwitch. A row whose family is changed needs its
// binding changed too. The recording status is the one sibling of each row, and the init step
// evaluates that same id, so a capability created during a recording starts with the right Set
// permission and does not wait for the next status change. Only the switches have an initial
// value, 0, and a push variant, which reads the camera again.
constexpr PropertyClassDescriptor kRows[] = {
    {.classId = 0x15072, .capabilityId = kOvCapId_UserComment, .name = "COvCapUserComment",
     .family = CapFamily::String, .unit = kCamletPropertyUnit, .textId = 17200, .visibility = 5, .operations = 6,
     .getSlot = WrapperPosition::GetUserComment, .setSlot = WrapperPosition::SetUserComment,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Recording, .operationsEvent = kEventOperationsChanged, .ownBehaviour = true},
    {.classId = 0x150B0, .capabilityId = kOvCapId_EnableComment, .name = "COvCapEnableComment",
     .family = CapFamily::Boolean, .unit = kCamletPropertyUnit, .textId = 19870, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetEnableComment, .setSlot = WrapperPosition::SetEnableComment,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(0, 0),
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Recording, .push = PushVariant::ReadAgain,
     .operationsEvent = kEventOperationsChanged, .ownBehaviour = true},
    {.classId = 0x15360, .capabilityId = kOvCapId_EnableCopyright, .name = "COvCapEnableCopyright",
     .family = CapFamily::Boolean, .unit = kCamletPropertyUnit, .textId = 23420, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetEnableCopyright, .setSlot = WrapperPosition::SetEnableCopyright,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(0, 0),
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Recording, .push = PushVariant::ReadAgain,
     .operationsEvent = kEventOperationsChanged, .ownBehaviour = true},
    {.classId = 0x15361, .capabilityId = kOvCapId_ArtistName, .name = "COvCapArtistName",
     .family = CapFamily::String, .unit = kCamletPropertyUnit, .textId = 23430, .visibility = 5, .operations = 6,
     .getSlot = WrapperPosition::GetArtistName, .setSlot = WrapperPosition::SetArtistName,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Recording, .operationsEvent = kEventOperationsChanged, .ownBehaviour = true},
    {.classId = 0x15362, .capabilityId = kOvCapId_CopyrightInfo, .name = "COvCapCopyrightInfo",
     .family = CapFamily::String, .unit = kCamletPropertyUnit, .textId = 23440, .visibility = 5, .operations = 6,
     .getSlot = WrapperPosition::GetCopyrightInfo, .setSlot = WrapperPosition::SetCopyrightInfo,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Recording, .operationsEvent = kEventOperationsChanged, .ownBehaviour = true},
};

}  // namespace

// The span takes its length from the array, so a row added to kRows is handed out without a change
// here. It points at storage that lives as long as the program, so callers may keep it. A new row
// also needs an entry with the same capability id in CameraTextClassRows, since the descriptor
// does not name its C++ class.
std::span<const PropertyClassDescriptor> CameraTextDescriptors() { return kRows; }

}  // namespace ov::curlew
