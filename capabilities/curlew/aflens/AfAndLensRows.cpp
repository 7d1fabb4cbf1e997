// clang-format off
// (data tables: one row per line)
// Camlet's AF, manual-focus and lens classes as data, and their class rows.
#include "capabilities/curlew/CamletDescriptors.h"
#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/curlew/aflens/AfAndLens.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"
#include "capabilities/lens/LensInfo.h"

namespace ov::curlew {

namespace {

using namespace descriptor_rows;

// Ascending by class id.
constexpr PropertyClassDescriptor kRows[] = {
    {.classId = 0x15068, .capabilityId = kOvCapId_LensInfo, .name = "COvCapLensInfo",
     .family = CapFamily::String, .unit = kCamletPropertyUnit, .textId = 16800, .visibility = 5, .operations = 2,
     .extraCalls = {SlotCall(WrapperPosition::GetLensStatus), SlotCall(WrapperPosition::GetFocalLength), SlotCall(WrapperPosition::GetLensMaxAperture), SlotCall(WrapperPosition::GetLensType)},
     .init = {{InitStep::NotifySelf}},
     .rule = AvailabilityRule::None, .push = PushVariant::None, .ownBehaviour = true},
    {.classId = 0x15319, .capabilityId = kOvCapId_AFCapture, .name = "COvCapAFCapture",
     .family = CapFamily::Process, .unit = kCamletPropertyUnit, .textId = 22830, .visibility = 1, .operations = 1,
     .command = CameraCommand::AFCapture,
     .siblings = {Hold(kOvCapId_ExternalFlashStatus), Hold(kOvCapId_BatteryLevel), Observe(kOvCapId_ShutterSpeed), Observe(kOvCapId_ShootingMode), Hold(kOvCapId_LensInfo),
                  Observe(kOvCapId_LiveViewStatus), Hold(kOvCapId_SaveMedia), Observe(kOvCapId_RetractableLensWarningStatus, kBoolean)},
     .init = {{InitStep::OnIDChanged, kOvCapId_ShootingMode}},
     .rule = AvailabilityRule::Own, .push = PushVariant::None, .operationsEvent = kEventCapabilityChanged,
     .ownBehaviour = true},
    {.classId = 0x1531A, .capabilityId = kOvCapId_ContrastAF, .name = "COvCapContrastAF",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 22840, .visibility = 4, .operations = 6,
     .extraCalls = {CommandCall(CameraCommand::ContrastAF)},
     .siblings = {Observe(kOvCapId_FocusMode), Observe(kOvCapId_LiveViewStatus), Observe(kOvCapId_LensInfo), Observe(kOvCapId_RetractableLensWarningStatus, kBoolean)},
     .initial = Value(16, 16),
     .init = {{InitStep::OnIDChanged, kOvCapId_FocusMode}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventCapabilityChanged,
     .ownBehaviour = true},
    {.classId = 0x1531D, .capabilityId = kOvCapId_MFDriveStep, .name = "COvCapMFDriveStep",
     .family = CapFamily::Range, .unit = kCamletPropertyUnit, .textId = 22870, .visibility = 4, .operations = 6,
     .siblings = {Observe(kOvCapId_FocusMode), Observe(kOvCapId_LiveViewStatus), Observe(kOvCapId_LensInfo)},
     .initial = Range(1, 32767, 0, 1, 1),
     .init = {{InitStep::OnIDChanged, kOvCapId_FocusMode}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventCapabilityChanged,
     .ownBehaviour = true},
    {.classId = 0x1531E, .capabilityId = kOvCapId_MFDrive, .name = "COvCapMFDrive",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 22880, .visibility = 4, .operations = 4,
     .extraCalls = {CommandCall(CameraCommand::MFDrive)},
     .siblings = {Observe(kOvCapId_FocusMode), Observe(kOvCapId_LiveViewStatus), Observe(kOvCapId_LensInfo), Hold(kOvCapId_MFDriveStep, kFloat)},
     .initial = Value(0, 0),
     .init = {{InitStep::OnIDChanged, kOvCapId_FocusMode}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventCapabilityChanged,
     .ownBehaviour = true},
    {.classId = 0x1531F, .capabilityId = kOvCapId_ContrastAFArea, .name = "COvCapContrastAFArea",
     .family = CapFamily::Point, .unit = kCamletPropertyUnit, .textId = 22890, .visibility = 4, .operations = 4,
     .extraCalls = {CommandCall(CameraCommand::ChangeContrastAFArea)},
     .siblings = {Observe(kOvCapId_LiveViewStatus)},
     .init = {{InitStep::OnIDChanged, kOvCapId_LiveViewStatus}},
     .rule = AvailabilityRule::Own, .push = PushVariant::None, .operationsEvent = kEventCapabilityChanged,
     .ownBehaviour = true},
    {.classId = 0x15353, .capabilityId = kOvCapId_LensType, .name = "COvCapLensType",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 23290, .visibility = 4, .operations = 2,
     .getSlot = WrapperPosition::GetLensType,
     .extraCalls = {SlotCall(WrapperPosition::GetLensStatus)},
     .siblings = {Observe(kOvCapId_LensInfo)},
     .initial = Value(0, 0),
     .init = {{InitStep::ReadValue}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15375, .capabilityId = kOvCapId_AFMode, .name = "COvCapAFMode",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 23590, .visibility = 4, .operations = 0,
     .getSlot = WrapperPosition::GetAFMode, .setSlot = WrapperPosition::SetAFMode,
     .siblings = {Observe(kOvCapId_LiveViewStatus), Observe(kOvCapId_ExposureMode), Observe(kOvCapId_EffectMode), Observe(kOvCapId_LensType),
                  Observe(kOvCapId_RetractableLensWarningStatus, kBoolean)},
     .initial = Value(0, 2),
     .init = {{InitStep::ReadValue}, {InitStep::OnIDChanged, kOvCapId_ExposureMode}},
     .rule = AvailabilityRule::Own, .push = PushVariant::Own, .operationsEvent = kEventCapabilityChanged,
     .ownBehaviour = true},
};

}  // namespace

// The rows are compile-time constants, so the span stays valid for the whole run and can be taken
// at any time, even during static initialisation. CamletDescriptors.cpp copies them into its
// merged table and finds them there by class id or capability id. Each row sets ownBehaviour and
// has its counterpart in AfAndLensClassRows; a row added here with that flag needs an entry there
// too. The AF mode starts with operations 0 and lists its value read before the availability step,
// which then arrives at 22 or 18, the difference being Set (4).
std::span<const PropertyClassDescriptor> AfAndLensDescriptors() { return kRows; }

// Pairs each descriptor above with the class that carries its behaviour. The capability id is the
// link between the two, not the position, so an entry must name the id its descriptor row holds;
// the matching order only makes the two lists easy to compare. CamletOwnPropertyClassRows copies
// these rows into its own list, where they come first because this family heads
// kCamletPropertyFamilies. In the merged table they win over generic rows of the same class id.
std::span<const ClassRow> AfAndLensClassRows() {
    // Unqualified names resolve to the classes of ov::curlew, which hide those of the same name in
    // ov. The qualification therefore matters: ov::COvCapLensInfo is the shared class used as it
    // is, whereas writing ov::COvCapAFCapture would pick the base without Camlet's own
    // Unavailable. The descriptor lookup behind these rows goes through the merged table, whose
    // building calls each family's descriptors but none of the class rows. Keep it so, because a
    // call back into this function while the static is being initialised would be undefined
    // behaviour.
    static const ClassRow rows[] = {
        CamletOwnClassRow<ov::COvCapLensInfo, kOvCapId_LensInfo>(),
        CamletOwnClassRow<COvCapAFCapture, kOvCapId_AFCapture>(),
        CamletOwnClassRow<COvCapContrastAF, kOvCapId_ContrastAF>(),
        CamletOwnClassRow<COvCapMFDriveStep, kOvCapId_MFDriveStep>(),
        CamletOwnClassRow<COvCapMFDrive, kOvCapId_MFDrive>(),
        CamletOwnClassRow<COvCapContrastAFArea, kOvCapId_ContrastAFArea>(),
        CamletOwnClassRow<COvCapLensType, kOvCapId_LensType>(),
        CamletOwnClassRow<COvCapAFMode, kOvCapId_AFMode>(),
    };
    // The array converts to a span that refers to it without copying, which is why it has to
    // outlive the call. It is filled on the first call, and later calls return the same rows.
    return rows;
}

}  // namespace ov::curlew
