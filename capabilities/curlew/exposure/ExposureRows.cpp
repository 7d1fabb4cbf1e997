// clang-format off
// (data tables: one row per line)
// Camlet's exposure classes: exposure mode, compensation, indicator, program shift, exposure lock,
// metering mode, pre-capture and focal length. The exposure lock is a plain read.
#include "capabilities/curlew/exposure/ExposureMode.h"
#include "capabilities/curlew/exposure/ExposureStops.h"
#include "capabilities/curlew/exposure/FocalLength.h"
#include "capabilities/curlew/exposure/MeteringAndPreCapture.h"
#include "capabilities/curlew/CamletDescriptors.h"
#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"

namespace ov::curlew {
namespace {

using namespace descriptor_rows;

// Program, aperture priority, shutter priority, manual; then the modes live view does not offer.
constexpr ListEntry kExposureModes[] = {{0}, {1}, {2}, {3}, {5}, {13}, {14}, {17}};

// Rows ascend by class id. C++ wants designated initialisers in the order the fields are declared,
// so a field moved within a row does not compile. Operations and slots belong together: 6, 14 and
// 0x16 (16 + 4 + 2) contain the 4 for setting and their rows have a setSlot, while rows with 1 or
// 2 have none. The exposure mode has neither initial nor init steps, since
// COvCapExposureMode::FirstEvaluation() builds the list and reads the camera itself. Its fixedList
// must begin with 0 to 3, the entries RebuildValueList() keeps in live view.
constexpr PropertyClassDescriptor kRows[] = {
    {.classId = 0x15004, .capabilityId = kOvCapId_PreCapture, .name = "COvCapPreCapture",
     .family = CapFamily::Process, .unit = kCamletPropertyUnit, .textId = 10400, .visibility = 5, .operations = 1,
     .command = CameraCommand::PreCapture,
     .extraCalls = {StatusCall()},
     .siblings = {Hold(kOvCapId_BatteryLevel), Observe(kOvCapId_ShutterSpeed), Observe(kOvCapId_LiveViewStatus), Observe(kOvCapId_RetractableLensWarningStatus, kBoolean), Observe(kOvCapId_HDRMode)},
     .init = {{InitStep::OnIDChanged, kOvCapId_LiveViewStatus}},
     .rule = AvailabilityRule::Own, .operationsEvent = kEventCapabilityChanged, .ownBehaviour = true},
    {.classId = 0x15006, .capabilityId = kOvCapId_LockExposure, .name = "COvCapLockExposure",
     .family = CapFamily::Boolean, .unit = kCamletPropertyUnit, .textId = 10600, .visibility = 4, .operations = 2,
     .getSlot = WrapperPosition::GetLockExposure,
     .initial = Value(0, 0),
     .init = {{InitStep::ReadValue}, {InitStep::NotifySelf}},
     .push = PushVariant::BooleanRefresh},
    {.classId = 0x15011, .capabilityId = kOvCapId_ExposureStatus, .name = "COvCapExposureStatus",
     .family = CapFamily::Float, .unit = kCamletPropertyUnit, .textId = 11100, .visibility = 5, .operations = 2,
     .getSlot = WrapperPosition::GetExposureStatus,
     .extraCalls = {SlotCall(WrapperPosition::GetExposureStatusFlag)},
     .siblings = {Hold(kOvCapId_ExposureMode)},
     .initial = Value(0, 0),
     .ownBehaviour = true},
    {.classId = 0x15017, .capabilityId = kOvCapId_ExposureMode, .name = "COvCapExposureMode",
     .family = CapFamily::EnumUnsignedLong, .unit = kCamletPropertyUnit, .textId = 11700, .visibility = 4, .operations = 14,
     .getSlot = WrapperPosition::GetExposureMode, .setSlot = WrapperPosition::SetExposureMode,
     .siblings = {Observe(kOvCapId_LiveViewStatus)},
     .fixedList = kExposureModes,
     .rule = AvailabilityRule::Own, .push = PushVariant::Own, .ownBehaviour = true},
    {.classId = 0x15020, .capabilityId = kOvCapId_FlexibleProgram, .name = "COvCapFlexibleProgram",
     .family = CapFamily::Range, .unit = kCamletPropertyUnit, .textId = 12000, .visibility = 4, .operations = 6,
     .getSlot = WrapperPosition::GetFlexibleProgram, .setSlot = WrapperPosition::SetFlexibleProgram,
     .extraCalls = {StatusCall()},
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_RetractableLensWarningStatus, kBoolean)},
     .initial = Range(-5.0, 5.0, 0, 0.0, 0.0),
     .rule = AvailabilityRule::Own, .push = PushVariant::Own, .operationsEvent = kEventCapabilityChanged,
     .ownBehaviour = true},
    {.classId = 0x15021, .capabilityId = kOvCapId_ExposureComp, .name = "COvCapExposureComp",
     .family = CapFamily::Range, .unit = kCamletPropertyUnit, .textId = 12100, .visibility = 4, .operations = 6,
     .getSlot = WrapperPosition::GetExposureComp, .setSlot = WrapperPosition::SetExposureComp,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_EffectMode), Observe(kOvCapId_InfoDisplayErrStatus, kBoolean)},
     .initial = Range(-5.0, 5.0, 0, 0.0, 0.0),
     .rule = AvailabilityRule::Own, .push = PushVariant::Own, .operationsEvent = kEventCapabilityChanged,
     .ownBehaviour = true},
    {.classId = 0x15022, .capabilityId = kOvCapId_MeteringMode, .name = "COvCapMeteringMode",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 12200, .visibility = 5, .operations = 0x16,
     .getSlot = WrapperPosition::GetMeteringMode, .setSlot = WrapperPosition::SetMeteringMode,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_LensInfo), Observe(kOvCapId_LockExposure, kBoolean), Observe(kOvCapId_MovRecInCardStatus), Observe(kOvCapId_LiveViewImageZoomRate)},
     .initial = Value(0, 0),
     .init = {{InitStep::OnIDChanged, kOvCapId_ExposureMode}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .ownBehaviour = true},
    {.classId = 0x15035, .capabilityId = kOvCapId_FocalLength, .name = "COvCapFocalLength",
     .family = CapFamily::Float, .unit = kCamletPropertyUnit, .textId = 13500, .visibility = 4, .operations = 2,
     .getSlot = WrapperPosition::GetFocalLength,
     .siblings = {WatchOnly(kOvCapId_Aperture), Observe(kOvCapId_LensInfo)},
     .rule = AvailabilityRule::Own, .push = PushVariant::Own, .ownBehaviour = true},
};

}  // namespace

// Hands out a view of the table, not a copy; kRows has static storage, so the span stays valid for
// the whole run. The rows also carry the siblings their classes depend on: pre-capture observes
// four and holds the battery level, metering observes five. A class that starts to test another
// property needs that id in its row as well.
std::span<const PropertyClassDescriptor> ExposureDescriptors() { return kRows; }

// Seven class rows stand against eight descriptors: the exposure lock has no class of its own
// here, and its descriptor is the one that leaves ownBehaviour out. The other seven set that flag
// and appear here with the same capability id and in the same order. A descriptor that is given
// ownBehaviour therefore needs an entry in this list too.
std::span<const ClassRow> ExposureClassRows() {
    // A local static is set up once, even when several threads make the first call together, and
    // it outlives the function, as the returned span requires.
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvCapPreCapture, kOvCapId_PreCapture>(),
        CamletOwnClassRow<COvCapExposureStatus, kOvCapId_ExposureStatus>(),
        CamletOwnClassRow<COvCapExposureMode, kOvCapId_ExposureMode>(),
        CamletOwnClassRow<COvCapFlexibleProgram, kOvCapId_FlexibleProgram>(),
        CamletOwnClassRow<COvCapExposureComp, kOvCapId_ExposureComp>(),
        CamletOwnClassRow<COvCapMeteringMode, kOvCapId_MeteringMode>(),
        CamletOwnClassRow<COvCapFocalLength, kOvCapId_FocalLength>(),
    };
    // Makes a span of seven rows without copying them; the length comes from the array's type and
    // grows with the list.
    return rows;
}

}  // namespace ov::curlew
