// clang-format off
// (data tables: one row per line)
#include "capabilities/curlew/scenestorage/SettingRows.h"

#include "capabilities/curlew/CamletDescriptors.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"

namespace ov::curlew {

namespace {

using namespace descriptor_rows;

// The values have gaps, since 0 and 2 are missing, so a value must not be used as a position: 3
// sits at index 1 and 4 at index 2. The second column does not rise with the first either, as
// 13906 belongs to value 1 and 13904 to value 3, so neither number can be worked out from the
// other. The descriptor row that uses this list starts from value 1, which is its first entry.
constexpr ListEntry kBracketingVaryList[] = {{1, 13906}, {3, 13904}, {4, 13905}};

// The siblings of a row must match the code that handles them. The five of the compression level
// are the five cases of its OnIDChanged, and bracketing kind and automatic distortion observe each
// sibling that their rows in kConditions test. The operations are bit sets: 14 is 8 + 4 + 2 and
// 0x16 is 16 + 4 + 2, both with the Set bit 4, while 0x12 and 2 lack it, and those rows name no
// setSlot. The recording status has Set but neither slot, because its value is derived from its
// siblings and setting it goes through the start and end commands.
constexpr PropertyClassDescriptor kRows[] = {
    {.classId = 0x15016, .capabilityId = kOvCapId_CompressionLevel, .name = "COvCapCompressionLevel",
     .family = CapFamily::EnumPackedString, .unit = kCamletPropertyUnit, .textId = 11600, .visibility = 4, .operations = 14,
     .getSlot = WrapperPosition::GetCompressionLevel, .setSlot = WrapperPosition::SetCompressionLevel,
     .siblings = {Observe(kOvCapId_InfoDisplayErrStatus, kBoolean), Observe(kOvCapId_MovRecInCardStatus), Observe(kOvCapId_ExposureMode),
                  Observe(kOvCapId_EffectMode), Observe(kOvCapId_HDRMode)},
     .rule = AvailabilityRule::Own, .push = PushVariant::Own, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15036, .capabilityId = kOvCapId_ClockDateTime, .name = "COvCapClockDateTime",
     .family = CapFamily::DateTime, .unit = kCamletPropertyUnit, .textId = 13600, .visibility = 5, .operations = 6,
     .getSlot = WrapperPosition::GetClockDateTime, .setSlot = WrapperPosition::SetClockDateTime,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .initial = {.present = true, .value = 2016},  // the year the clock shows until read
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Own, .push = PushVariant::None, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15039, .capabilityId = kOvCapId_BracketingVary, .name = "COvCapBracketingVary",
     .family = CapFamily::EnumPackedString, .unit = kCamletPropertyUnit, .textId = 13900, .visibility = 4, .operations = 14,
     .getSlot = WrapperPosition::GetBracketingVary, .setSlot = WrapperPosition::SetBracketingVary,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_MovRecInCardStatus), Observe(kOvCapId_InfoDisplayErrStatus, kBoolean),
                  Observe(kOvCapId_HDRMode)},
     .initial = Value(1, 1), .fixedList = kBracketingVaryList,
     .init = {{InitStep::BuildList}, {InitStep::ReadValue}, {InitStep::OnIDChanged, kOvCapId_ExposureMode}, {InitStep::NotifySelf, 1}},
     .rule = AvailabilityRule::Own, .push = PushVariant::ReadAgain, .operationsEvent = kEventOperationsChanged,
     .unlistedReadHasNoEntry = true,
     .ownBehaviour = true},
    {.classId = 0x15381, .capabilityId = kOvCapId_RemainCountInMedia, .name = "COvCapRemainCountInMedia",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 23710, .visibility = 4, .operations = 0x12,
     .getSlot = WrapperPosition::GetRemainCountInMedia,
     .initial = Value(0, 0),
     .rule = AvailabilityRule::None, .push = PushVariant::StoreAndNotify},
    {.classId = 0x15382, .capabilityId = kOvCapId_AutoDistortion, .name = "COvCapAutoDistortion",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 23800, .visibility = 4, .operations = 0x16,
     .getSlot = WrapperPosition::GetAutoDistortion, .setSlot = WrapperPosition::SetAutoDistortion,
     .siblings = {Observe(kOvCapId_LensType), Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(0, 0),
     .init = {{InitStep::OnIDChanged, kOvCapId_LensType}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15384, .capabilityId = kOvCapId_MovRecInCardStatus, .name = "COvCapMovRecInCardStatus",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 23740, .visibility = 4, .operations = 0x16,
     .extraCalls = {CommandCall(CameraCommand::StartMovieRecInCard), CommandCall(CameraCommand::EndMovieRecInCard)},
     .siblings = {Observe(kOvCapId_LiveViewStatus), Observe(kOvCapId_MovRecInCardProhibit)},
     .rule = AvailabilityRule::Own, .push = PushVariant::Own, .operationsEvent = kEventCapabilityChanged,
     .ownBehaviour = true},
    {.classId = 0x15385, .capabilityId = kOvCapId_MovRecInCardProhibit, .name = "COvCapMovRecInCardProhibit",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 23750, .visibility = 4, .operations = 2,
     .getSlot = WrapperPosition::GetMovRecInCardProhibit,
     .siblings = {Observe(kOvCapId_LiveViewStatus)},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventCapabilityChanged,
     .ownBehaviour = true},
    {.classId = 0x15387, .capabilityId = kOvCapId_SaveMedia, .name = "COvCapSaveMedia",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 23770, .visibility = 4, .operations = 0x16,
     .getSlot = WrapperPosition::GetSaveMedia, .setSlot = WrapperPosition::SetSaveMedia,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(0, 0),
     .init = {{InitStep::ReadValue}, {InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Recording, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged},
};

}  // namespace

// The span views the constant table itself, which lives as long as the program, so no copy is
// needed here; SceneStorageDescriptors makes its own when it merges the groups. A row added to the
// table reaches the family without further listing, and its place among the storage rows is the
// place it has here. A row with ownBehaviour also has its class named in SceneStorageClassRows, so
// the two lists are to be changed together.
std::span<const PropertyClassDescriptor> StorageSettingRows() { return kRows; }

}  // namespace ov::curlew
