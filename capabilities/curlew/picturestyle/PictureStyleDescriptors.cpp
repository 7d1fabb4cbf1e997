// clang-format off
// (data tables: one row per line)
// Camlet's picture-style classes as data.
#include "capabilities/curlew/CamletDescriptors.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"

namespace ov::curlew {
namespace {

using namespace descriptor_rows;

// Sixteen style numbers in two runs, 1 to 7 and 201 to 209. An entry's position is not its number:
// 201 stands at index 7. The selected-style row takes this as its fixed list and starts at value
// 1, which is the first entry. A style the camera reports outside these numbers has no entry, as
// that row's unlistedReadHasNoEntry says.
constexpr ListEntry kStyleList[] = {
    {1}, {2}, {3}, {4}, {5}, {6}, {7}, {201}, {202}, {203}, {204}, {205}, {206}, {207}, {208}, {209},
};
// The changed styles start as the one entry 0 until the camera is asked.
constexpr ListEntry kNoChangedStyle[] = {{0}};

// One row for each class; a field a row does not name keeps the default of the descriptor type.
// The plain and extended data rows share the same get and set slots, so only the capability id
// tells their code which block form to use. Init steps stand in running order: the style list is
// built before the first evaluation of its siblings. Each row that observes a sibling also has an
// OnIDChanged step, so its availability is worked out at the start and not only at the first
// notice. The deletion row has a command in place of slots.
constexpr PropertyClassDescriptor kRows[] = {
    {.classId = 0x15303, .capabilityId = kOvCapId_Imagetone, .name = "COvCapImagetone",
     .family = CapFamily::EnumUnsignedLong, .unit = kCamletPropertyUnit, .textId = 22590, .visibility = 4, .operations = 14,
     .getSlot = WrapperPosition::GetImagetone, .setSlot = WrapperPosition::SetImagetone,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_MovRecInCardStatus), Observe(kOvCapId_InfoDisplayErrStatus, kBoolean)},
     .initial = Value(1, 1), .fixedList = kStyleList,
     .init = {{InitStep::BuildList}, {InitStep::OnIDChanged, kOvCapId_ExposureMode}},
     .rule = AvailabilityRule::Own, .push = PushVariant::ReadAgain, .operationsEvent = kEventOperationsChanged,
     .unlistedReadHasNoEntry = true, .ownBehaviour = true},
    {.classId = 0x1534F, .capabilityId = kOvCapId_ImagetoneData, .name = "COvCapImagetoneData",
     .family = CapFamily::Record, .unit = kCamletPropertyUnit, .textId = 23250, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetImagetoneData, .setSlot = WrapperPosition::SetImagetoneData,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Recording, .push = PushVariant::None, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15350, .capabilityId = kOvCapId_GetImgToneInfo, .name = "COvCapGetImgToneInfo",
     .family = CapFamily::Record, .unit = kCamletPropertyUnit, .textId = 23260, .visibility = 4, .operations = 2,
     .getSlot = WrapperPosition::GetImgToneInfo,
     .rule = AvailabilityRule::None, .push = PushVariant::None, .ownBehaviour = true},
    {.classId = 0x15351, .capabilityId = kOvCapId_DeleteCustomImagetone, .name = "COvCapDeleteCustomImagetone",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 23270, .visibility = 4, .operations = 4,
     .command = CameraCommand::DeleteCustomImagetone,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(1, 1),
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Recording, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15354, .capabilityId = kOvCapId_ChangedImagetone, .name = "COvCapChangedImagetone",
     .family = CapFamily::EnumUnsignedLong, .unit = kCamletPropertyUnit, .textId = 23300, .visibility = 4, .operations = 10,
     .getSlot = WrapperPosition::GetChangedImagetone,
     .initial = Value(0, 0), .fixedList = kNoChangedStyle,
     .init = {{InitStep::BuildList}},
     .rule = AvailabilityRule::None, .push = PushVariant::Own, .ownBehaviour = true},
    {.classId = 0x15414, .capabilityId = kOvCapId_ImagetoneDataEx, .name = "COvCapImagetoneDataEx",
     .family = CapFamily::Record, .unit = kCamletPropertyUnit, .textId = 26220, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetImagetoneData, .setSlot = WrapperPosition::SetImagetoneData,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Recording, .push = PushVariant::None, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
};

}  // namespace

// The rows are constants with static storage, so the span may be kept for as long as the program
// runs. A class added here whose behaviour is its own also needs a row in PictureStyleClassRows,
// which pairs the capability id with the C++ class.
std::span<const PropertyClassDescriptor> PictureStyleDescriptors() { return kRows; }

}  // namespace ov::curlew
