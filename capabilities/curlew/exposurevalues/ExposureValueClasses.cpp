// The descriptor rows and class rows of Camlet's aperture and shutter speed.
#include "capabilities/curlew/CamletDescriptors.h"
#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/curlew/exposurevalues/ExposureValues.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"

namespace ov::curlew {

namespace {

using namespace descriptor_rows;

// The starting set of operations; the classes withdraw and restore Set at run time through
// SetAvailability.
constexpr u8 kGetSetArray = kOvTARNCapOperation_Get | kOvTARNCapOperation_Set | kOvTARNCapOperation_GetArray;

// Each sibling whose value a class reads in its availability or list rules stands in its row as
// Observe, so a rule that gains an input needs its row extended as well. The program shift is
// WatchOnly because neither class reads its value: its notice merely prompts a new look at the
// camera's status flags. Both rows mark rule, push and behaviour as the class's own, matching the
// overrides of UpdateAvailability, TakePushed and OnIDChanged.
const PropertyClassDescriptor kRows[] = {
    {.classId = 0x15018,
     .capabilityId = kOvCapId_ShutterSpeed,
     .name = "COvCapShutterSpeed",
     .family = CapFamily::EnumPackedString,
     .unit = kCamletPropertyUnit,
     .textId = 11800,
     .visibility = 4,
     .operations = kGetSetArray,
     .getSlot = WrapperPosition::GetShutterSpeed,
     .setSlot = WrapperPosition::SetShutterSpeed,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_Aperture), WatchOnly(kOvCapId_FlexibleProgram),
                  Observe(kOvCapId_BracketingVary), Observe(kOvCapId_EnableBracketing, kBoolean),
                  Observe(kOvCapId_RetractableLensWarningStatus, kBoolean), Observe(kOvCapId_HDRMode)},
     .rule = AvailabilityRule::Own,
     .push = PushVariant::Own,
     .ownBehaviour = true},
    {.classId = 0x15019,
     .capabilityId = kOvCapId_Aperture,
     .name = "COvCapAperture",
     .family = CapFamily::EnumPackedString,
     .unit = kCamletPropertyUnit,
     .textId = 11900,
     .visibility = 4,
     .operations = kGetSetArray,
     .getSlot = WrapperPosition::GetAperture,
     .setSlot = WrapperPosition::SetAperture,
     .siblings = {Observe(kOvCapId_ExposureMode), WatchOnly(kOvCapId_FlexibleProgram), Observe(kOvCapId_LensInfo),
                  Observe(kOvCapId_RetractableLensWarningStatus, kBoolean), Observe(kOvCapId_MovieManualSetting),
                  Observe(kOvCapId_LiveViewStatus), Observe(kOvCapId_LensType)},
     .rule = AvailabilityRule::Own,
     .push = PushVariant::Own,
     .ownBehaviour = true},
};

}  // namespace

// The span refers to an array with static storage, so callers may keep it.
std::span<const PropertyClassDescriptor> ExposureValueDescriptors() { return kRows; }

std::span<const ClassRow> ExposureValueClassRows() {
    // Built at the first call and kept from then on; a plain local array would leave the returned
    // span dangling.
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvCapShutterSpeed, kOvCapId_ShutterSpeed>(),
        CamletOwnClassRow<COvCapAperture, kOvCapId_Aperture>(),
    };
    return rows;
}

}  // namespace ov::curlew
