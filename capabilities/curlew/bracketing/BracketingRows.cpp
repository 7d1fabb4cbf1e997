// clang-format off
// (data tables: one row per line)
// Camlet's bracketing and shooting classes as data, and their class rows.
#include "capabilities/curlew/CamletDescriptors.h"
#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/curlew/bracketing/Bracketing.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"

namespace ov::curlew {

namespace {

using namespace descriptor_rows;

// The sole entry equals the row's initial 4, so the listed read ignores a camera number other than
// 4 and the index stays where it is. The row's operations are 10 (8 + 2), without the 4 that
// stands for setting, and it has no setSlot.
constexpr ListEntry kBracketingTypeList[] = {{4}};
// Values equal their indices here. The list stays fixed, unlike the AE steps, whose row has no
// fixedList because COvCapAEBracketingStep builds its list from the exposure-step interval. That
// is why the WB row does not observe kOvCapId_EVInterval and the AE row does.
constexpr ListEntry kWBBracketingStepList[] = {{0}, {1}, {2}};
// One entry leaves nothing to choose: the row has no siblings, no init steps and no availability
// rule, and its operations (10) leave setting out.
constexpr ListEntry kKLXBracketingTypeList[] = {{0}};
// Value and index part at the last entry: 8 is at index 4. Inserting a mode before it would move
// it to index 5, so code has to find an entry by value and not assume that the two agree.
constexpr ListEntry kShootingModeList[] = {{0}, {1}, {2}, {3}, {8}};

// Ascending by class id.
constexpr PropertyClassDescriptor kRows[] = {
    {.classId = 0x15104, .capabilityId = kOvCapId_ShootingMode, .name = "COvCapShootingMode",
     .family = CapFamily::EnumUnsignedLong, .unit = kCamletPropertyUnit, .textId = 19900, .visibility = 4, .operations = 14,
     .getSlot = WrapperPosition::GetShootingMode, .setSlot = WrapperPosition::SetShootingMode,
     .siblings = {Observe(kOvCapId_InfoDisplayErrStatus, kBoolean), Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(0, 0), .fixedList = kShootingModeList,
     .init = {{InitStep::ReadValue}, {InitStep::OnIDChanged, kOvCapId_InfoDisplayErrStatus}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15124, .capabilityId = kOvCapId_ContinuousShootingNum, .name = "COvCapContinuousShootingNum",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 22230, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetContinuousShootingNum, .setSlot = WrapperPosition::SetContinuousShootingNum,
     .siblings = {Observe(kOvCapId_CompressionLevel), Observe(kOvCapId_RemainContinuousShooting), Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(1, 1),
     .init = {{InitStep::OnIDChanged, kOvCapId_RemainContinuousShooting}, {InitStep::OnIDChanged, kOvCapId_MovRecInCardStatus}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15125, .capabilityId = kOvCapId_EnableBracketing, .name = "COvCapEnableBracketing",
     .family = CapFamily::Boolean, .unit = kCamletPropertyUnit, .textId = 22240, .visibility = 4, .operations = 22,
     .getSlot = WrapperPosition::GetEnableBracketing, .setSlot = WrapperPosition::SetEnableBracketing,
     .siblings = {Observe(kOvCapId_BracketingVary), Observe(kOvCapId_CompressionLevel), Observe(kOvCapId_ExposureMode), Observe(kOvCapId_MovRecInCardStatus), Observe(kOvCapId_HDRMode)},
     .initial = Value(0, 0),
     .init = {{InitStep::ReadValue}, {InitStep::OnIDChanged, kOvCapId_CompressionLevel}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15126, .capabilityId = kOvCapId_BracketingType, .name = "COvCapBracketingType",
     .family = CapFamily::EnumUnsignedLong, .unit = kCamletPropertyUnit, .textId = 22250, .visibility = 4, .operations = 10,
     .extraCalls = {SlotCall(WrapperPosition::GetAEBracketNum), SlotCall(WrapperPosition::GetWBBracketNum)},
     .siblings = {Observe(kOvCapId_BracketingVary)},
     .initial = Value(4, 4), .fixedList = kBracketingTypeList,
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify,
     .ownBehaviour = true},
    {.classId = 0x15127, .capabilityId = kOvCapId_AEBracketingStep, .name = "COvCapAEBracketingStep",
     .family = CapFamily::EnumUnsignedLong, .unit = kCamletPropertyUnit, .textId = 22260, .visibility = 4, .operations = 14,
     .getSlot = WrapperPosition::GetAEBracketingStep, .setSlot = WrapperPosition::SetAEBracketingStep,
     .siblings = {Observe(kOvCapId_EnableBracketing, kBoolean), Observe(kOvCapId_BracketingVary), Observe(kOvCapId_EVInterval), Observe(kOvCapId_ExposureMode), Observe(kOvCapId_MovRecInCardStatus)},
     .init = {{InitStep::OnIDChanged, kOvCapId_EnableBracketing}, {InitStep::OnIDChanged, kOvCapId_EVInterval}},
     .rule = AvailabilityRule::Own, .push = PushVariant::Own, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15128, .capabilityId = kOvCapId_WBBracketingStep, .name = "COvCapWBBracketingStep",
     .family = CapFamily::EnumUnsignedLong, .unit = kCamletPropertyUnit, .textId = 22270, .visibility = 4, .operations = 14,
     .getSlot = WrapperPosition::GetWBBracketingStep, .setSlot = WrapperPosition::SetWBBracketingStep,
     .siblings = {Observe(kOvCapId_EnableBracketing, kBoolean), Observe(kOvCapId_BracketingVary), Observe(kOvCapId_ExposureMode), Observe(kOvCapId_MovRecInCardStatus)},
     .initial = Value(0, 0), .fixedList = kWBBracketingStepList,
     .init = {{InitStep::OnIDChanged, kOvCapId_EnableBracketing}},
     .rule = AvailabilityRule::Own, .push = PushVariant::Own, .operationsEvent = kEventOperationsChanged,
     .ownBehaviour = true},
    {.classId = 0x15129, .capabilityId = kOvCapId_BracketingCount, .name = "COvCapBracketingCount",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 22280, .visibility = 4, .operations = 2,
     .getSlot = WrapperPosition::GetBracketingCount,
     .siblings = {Observe(kOvCapId_EnableBracketing, kBoolean), Observe(kOvCapId_BracketingVary)},
     .initial = Value(1, 1),
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify,
     .ownBehaviour = true},
    {.classId = 0x1537A, .capabilityId = kOvCapId_KLXBracketingType, .name = "COvCapKLXBracketingType",
     .family = CapFamily::EnumUnsignedLong, .unit = kCamletPropertyUnit, .textId = 23640, .visibility = 4, .operations = 10,
     .getSlot = WrapperPosition::GetKLXBracketingType,
     .initial = Value(0, 0), .fixedList = kKLXBracketingTypeList,
     .rule = AvailabilityRule::None, .push = PushVariant::StoreAndNotify,
     .ownBehaviour = true},
};

}  // namespace

// The span refers to a constexpr table that lives as long as the program, so callers may keep it.
// A row's siblings have to match what its class tests: the enable flag depends on variation,
// compression level, exposure mode, card recording and HDR mode, and its row observes those five.
// Operations and slots go together too: 14 and 22 contain the 4 for setting and come with a
// setSlot, while 10 and 2 have none. The shooting mode and the enable flag read their value before
// the availability step and notify last.
std::span<const PropertyClassDescriptor> BracketingDescriptors() { return kRows; }

// Binds the capability ids of the table to their classes. The eight entries follow the order of
// the eight descriptors, which all set ownBehaviour, so a new descriptor of that kind needs an
// entry here with the same capability id.
std::span<const ClassRow> BracketingClassRows() {
    // Static so that the returned span stays valid after the call; an automatic array would leave
    // it dangling. The array is set up once, and the language makes that thread-safe.
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvCapShootingMode, kOvCapId_ShootingMode>(),
        CamletOwnClassRow<COvCapContinuousShootingNum, kOvCapId_ContinuousShootingNum>(),
        CamletOwnClassRow<COvCapEnableBracketing, kOvCapId_EnableBracketing>(),
        CamletOwnClassRow<COvCapBracketingType, kOvCapId_BracketingType>(),
        CamletOwnClassRow<COvCapAEBracketingStep, kOvCapId_AEBracketingStep>(),
        CamletOwnClassRow<COvCapWBBracketingStep, kOvCapId_WBBracketingStep>(),
        CamletOwnClassRow<COvCapBracketingCount, kOvCapId_BracketingCount>(),
        CamletOwnClassRow<COvCapKLXBracketingType, kOvCapId_KLXBracketingType>(),
    };
    // The array converts to a span without a copy, and the length follows from the array's type,
    // so no count has to be kept.
    return rows;
}

}  // namespace ov::curlew
