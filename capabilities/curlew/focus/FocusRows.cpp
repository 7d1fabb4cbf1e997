// clang-format off
// (data tables: one row per line)
// Camlet's focus classes: the focus mode (a plain read), the focus-area mode and the preferred area.
#include "capabilities/curlew/focus/FocusAreas.h"
#include "capabilities/curlew/CamletDescriptors.h"
#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"

namespace ov::curlew {
namespace {

using namespace descriptor_rows;

// Each entry is a mode and its text id. The modes 1, 2 and 5 are the ones FocusAreas.cpp names
// Single, Auto and Dynamic39, and its reduced list keeps 1 and 2, so renumbering here means
// changing those constants too.
constexpr ListEntry kFocusAreaModes[] = {
    {0, 13301}, {1, 13302}, {2, 13303}, {3, 13304}, {4, 13305}, {5, 13306},
};

// The two enum rows carry no init steps because their classes do that work in FirstEvaluation.
// Their sibling lists name each id that the matching OnIDChanged handles, so a new case there
// needs a sibling here. The preferred area has no fixedList: BuildValueList fills its points
// according to the AF area point.
constexpr PropertyClassDescriptor kRows[] = {
    {.classId = 0x15032, .capabilityId = kOvCapId_FocusMode, .name = "COvCapFocusMode",
     .family = CapFamily::UnsignedInteger, .unit = kCamletPropertyUnit, .textId = 13200, .visibility = 5, .operations = 2,
     .getSlot = WrapperPosition::GetFocusMode,
     .initial = Value(0, 0),
     .init = {{InitStep::ReadValue}, {InitStep::NotifySelf}},
     .push = PushVariant::StoreAndNotify},
    {.classId = 0x15033, .capabilityId = kOvCapId_FocusAreaMode, .name = "COvCapFocusAreaMode",
     .family = CapFamily::EnumPackedString, .unit = kCamletPropertyUnit, .textId = 13300, .visibility = 4, .operations = 14,
     .getSlot = WrapperPosition::GetFocusAreaMode, .setSlot = WrapperPosition::SetFocusAreaMode,
     .siblings = {Observe(kOvCapId_ExposureMode), Observe(kOvCapId_SceneMode), Observe(kOvCapId_EffectMode), Observe(kOvCapId_AFMode), Observe(kOvCapId_LiveViewStatus)},
     .fixedList = kFocusAreaModes,
     .rule = AvailabilityRule::Own, .push = PushVariant::Own, .ownBehaviour = true},
    {.classId = 0x15034, .capabilityId = kOvCapId_FocusPreferredArea, .name = "COvCapFocusPreferredArea",
     .family = CapFamily::EnumUnsignedLong, .unit = kCamletPropertyUnit, .textId = 13400, .visibility = 4, .operations = 14,
     .getSlot = WrapperPosition::GetFocusPreferredArea, .setSlot = WrapperPosition::SetFocusPreferredArea,
     .siblings = {Observe(kOvCapId_FocusAreaMode), Observe(kOvCapId_AFAreaPoint), Observe(kOvCapId_LiveViewStatus)},
     .rule = AvailabilityRule::Own, .push = PushVariant::StoreAndNotify, .ownBehaviour = true},
};

}  // namespace

// The span refers to the constant table itself, so nothing is copied and it stays valid for the
// whole run.
std::span<const PropertyClassDescriptor> FocusDescriptors() { return kRows; }

// Lists just the two capabilities whose rows set ownBehaviour. The focus mode has no class here,
// as its row describes it in full. A row that gains ownBehaviour needs an entry here as well.
std::span<const ClassRow> FocusClassRows() {
    static const ClassRow rows[] = {
        CamletOwnClassRow<COvCapFocusAreaMode, kOvCapId_FocusAreaMode>(),
        CamletOwnClassRow<COvCapFocusPreferredArea, kOvCapId_FocusPreferredArea>(),
    };
    return rows;
}

}  // namespace ov::curlew
