// clang-format off
// (data tables: one row per class)
// Camlet's image, camera and movie settings as data: ids, texts, slots, siblings, first evaluation.
// The classes whose Set follows sibling states of Camlet's own name their refusals in
// ImageSettings.cpp; the rest run the shared recording or reset rule (Camlet's classes bind no spot
// white balance, so that rule reads only the card recording).
#include "capabilities/curlew/CamletDescriptors.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/curlew/imagesettings/ImageSettings.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"

namespace ov::curlew {

namespace {

using namespace descriptor_rows;

// The three picture sizes of the camera, by the camera's code.
constexpr ListEntry kImageSizes[] = {
    {0, 18895},  // "L(6000*4000)"
    {1, 18896},  // "M(4496*3000)"
    {2, 18897},  // "S(2992*2000)"
};

// Where init has an OnIDChanged step, the id is one of that row's own siblings, so the first
// evaluation takes the same path as a later notice; keep the two in step. Rows that also read and
// notify do so around it: ReadValue first, NotifySelf last. The image size builds its list before
// that step. The two rows that observe InfoDisplayErrStatus pass kBoolean, matching its Boolean
// family. Of the Process rows, the menu reset goes through a setSlot and the image deletion
// through a camera command; neither has a getSlot or a push rule, as there is no value to read.
constexpr PropertyClassDescriptor kRows[] = {
    {.classId = 0x15065, .capabilityId = kOvCapId_LockCamera, .name = "COvCapLockCamera",
     .family = CapFamily::Boolean, .unit = kCamletPropertyUnit, .textId = 16500, .visibility = 4, .operations = 22,
     .siblings = {Observe(kOvCapId_LiveViewStatus)},
     .initial = Value(0, 0),
     .init = {{InitStep::ReadValue}, {InitStep::OnIDChanged, kOvCapId_LiveViewStatus}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Own, .operationsEvent = kEventCapabilityChanged, .ownBehaviour = true},
    {.classId = 0x15088, .capabilityId = kOvCapId_ImageSize, .name = "COvCapImageSize",
     .family = CapFamily::EnumPackedString, .unit = kCamletPropertyUnit, .textId = 18800, .visibility = 4, .operations = 14,
     .getSlot = WrapperPosition::GetImageSize, .setSlot = WrapperPosition::SetImageSize,
     .siblings = {Observe(kOvCapId_CompressionLevel), Observe(kOvCapId_MovRecInCardStatus), Observe(kOvCapId_InfoDisplayErrStatus, kBoolean)},
     .initial = Value(0, 0),
     .fixedList = kImageSizes,
     .init = {{InitStep::BuildList}, {InitStep::OnIDChanged, kOvCapId_CompressionLevel}},
     .rule = AvailabilityRule::Own, .push = PushVariant::ReadAgain, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x150A8, .capabilityId = kOvCapId_IsoControl, .name = "COvCapIsoControl",
     .family = CapFamily::Boolean, .unit = kCamletPropertyUnit, .textId = 19780, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetIsoControl, .setSlot = WrapperPosition::SetIsoControl,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(0, 0),
     .init = {{InitStep::ReadValue}, {InitStep::OnIDChanged, kOvCapId_ExposureMode}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Own, .push = PushVariant::BooleanRefresh, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x150A9, .capabilityId = kOvCapId_NoiseReduction, .name = "COvCapNoiseReduction",
     .family = CapFamily::Boolean, .unit = kCamletPropertyUnit, .textId = 19790, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetNoiseReduction, .setSlot = WrapperPosition::SetNoiseReduction,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus), Observe(kOvCapId_ExposureMode), Observe(kOvCapId_EffectMode)},
     .initial = Value(0, 0),
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Own, .push = PushVariant::BooleanRefresh, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15102, .capabilityId = kOvCapId_ResetMenuBank, .name = "COvCapResetMenuBank",
     .family = CapFamily::Process, .unit = kCamletPropertyUnit, .textId = 19920, .visibility = 4, .operations = 1,
     .setSlot = WrapperPosition::ResetMenuBank,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Reset, .operationsEvent = kEventOperationsChanged, .ownBehaviour = true},
    {.classId = 0x1512A, .capabilityId = kOvCapId_CameraInclination, .name = "COvCapCameraInclination",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 22290, .visibility = 4, .operations = 18,
     .getSlot = WrapperPosition::GetCameraInclination,
     .siblings = {WatchOnly(kOvCapId_CameraInclinationMode)},
     .initial = Value(0, 0),
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .ownBehaviour = true},
    {.classId = 0x15132, .capabilityId = kOvCapId_CameraInclinationMode, .name = "COvCapCameraInclinationMode",
     .family = CapFamily::Boolean, .unit = kCamletPropertyUnit, .textId = 22390, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetCameraInclinationMode, .setSlot = WrapperPosition::SetCameraInclinationMode,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(1, 1),
     .init = {{InitStep::ReadValue}, {InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Recording, .push = PushVariant::ReadAgain, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15207, .capabilityId = kOvCapId_NoiseReductionHighISO, .name = "COvCapNoiseReductionHighISO",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 22470, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetNoiseReductionHighISO, .setSlot = WrapperPosition::SetNoiseReductionHighISO,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus), Observe(kOvCapId_ExposureMode), Observe(kOvCapId_EffectMode)},
     .initial = Value(1, 1),
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15302, .capabilityId = kOvCapId_CompressRAWBitMode, .name = "COvCapCompressRAWBitMode",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 22580, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetCompressRAWBitMode, .setSlot = WrapperPosition::SetCompressRAWBitMode,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(1, 1),
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Recording, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged},
    {.classId = 0x15309, .capabilityId = kOvCapId_Active_Tonalift, .name = "COvCapActive_Tonalift",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 22650, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetActive_Tonalift, .setSlot = WrapperPosition::SetActive_Tonalift,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_InfoDisplayErrStatus, kBoolean), Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(6, 6),
     .init = {{InitStep::OnIDChanged, kOvCapId_ExposureMode}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15318, .capabilityId = kOvCapId_InfoDisplayErrStatus, .name = "COvCapInfoDisplayErrStatus",
     .family = CapFamily::Boolean, .unit = kCamletPropertyUnit, .textId = 22820, .visibility = 4, .operations = 2,
     .getSlot = WrapperPosition::GetInfoDisplayErrStatus,
     .initial = Value(0, 0),
     .init = {{InitStep::ReadValue}},
     .push = PushVariant::BooleanRefresh},
    {.classId = 0x15330, .capabilityId = kOvCapId_DeleteDramImage, .name = "COvCapDeleteDramImage",
     .family = CapFamily::Process, .unit = kCamletPropertyUnit, .textId = 22940, .visibility = 4, .operations = 1,
     .command = CameraCommand::DeleteDramImage,
     .siblings = {Hold(kOvCapId_CurrentItemID)},
     .ownBehaviour = true},
    {.classId = 0x15365, .capabilityId = kOvCapId_MovieScreenSize, .name = "COvCapMovieScreenSize",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 23490, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetMovieScreenSize, .setSlot = WrapperPosition::SetMovieScreenSize,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(0, 0),
     .init = {{InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Recording, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15376, .capabilityId = kOvCapId_MovieRecMicrophone, .name = "COvCapMovieRecMicrophone",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 23610, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetMovieRecMicrophone, .setSlot = WrapperPosition::SetMovieRecMicrophone,
     .siblings = {Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(0, 0),
     .init = {{InitStep::ReadValue}, {InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Recording, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged},
};

}  // namespace

// Hands out a view of the constant table, not a copy. The table has static storage, so the span
// may be kept, and its length comes from the array, so a new row is included without any change
// here. Rows with ownBehaviour also rely on a class of their own, so adding such a row takes more
// than an entry in this table; the rows for the RAW bit mode, the error status and the microphone
// leave that flag out and are described by their data alone.
std::span<const PropertyClassDescriptor> ImageSettingDescriptors() { return kRows; }

}  // namespace ov::curlew
