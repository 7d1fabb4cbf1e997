// Property classes of source unit 0x12: exposure, sensitivity, metering, focus, white balance,
// storage and clock settings.
#include "capabilities/descriptor/DescriptorRows.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"

namespace ov {
namespace {

using namespace descriptor_rows;

// Labels are looked up per entry because text ids do not rise with the values: 1 carries 11610
// while 2 carries 11602, so no fixed offset would do. Value 6 has no entry, so from there on index
// and value differ: value 7 sits at index 6.
constexpr ListEntry kCompressionLevelList[] = {
    {0, 11601}, {1, 11610}, {2, 11602}, {3, 11611}, {4, 11603}, {5, 11612}, {7, 11606},
    {8, 11607}, {9, 11613}, {10, 11608}, {11, 11614}, {12, 11609}, {13, 11615},
};
// Values run downwards, so index and value go opposite ways: the starting and default value 3 is
// at index 2, with text id 16107.
constexpr ListEntry kShootingSpeedList[] = {
    {5, 16105}, {4, 16106}, {3, 16107}, {2, 16108}, {1, 16109},
};

// Designated initialisers must keep the order in which the struct declares its fields, and a field
// left out takes its default there. ShootingSpeed has no ReadValue step, so its initialisation
// starts from the 3 given here, while the other two rows read the camera before OnIDChanged and
// NotifySelf run.
constexpr PropertyClassDescriptor kRows[] = {
    {.classId = 0x15016, .capabilityId = 0x8110, .name = "COvCapCompressionLevel",
     .family = CapFamily::EnumPackedString, .unit = 0x12, .textId = 11600, .visibility = 4, .operations = 14,
     .getSlot = 76 /*GetCompressionLevel*/, .setSlot = 77 /*SetCompressionLevel*/,
     .siblings = {Observe(0x8358), Observe(0x823E), Observe(0x8334)},
     .initial = Value(2),
     .fixedList = kCompressionLevelList,
     .init = {{InitStep::BuildList}, {InitStep::ReadValue}, {InitStep::OnIDChanged, 0x8334}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Own, .push = PushVariant::Own,
     .operationsEvent = kEventOperationsChanged, .ownBehaviour = true},
    {.classId = 0x15061, .capabilityId = 0x813D, .name = "COvCapShootingSpeed",
     .family = CapFamily::EnumPackedString, .unit = 0x12, .textId = 16100, .visibility = 4, .operations = 14,
     .getSlot = 156 /*GetShootingSpeed*/, .setSlot = 157 /*SetShootingSpeed*/,
     .siblings = {Observe(0x8358), Observe(0x8298)},
     .initial = Value(3, 3),
     .fixedList = kShootingSpeedList,
     .init = {{InitStep::BuildList}, {InitStep::OnIDChanged, 0x8298}},
     .rule = AvailabilityRule::Recording, .push = PushVariant::StoreAndNotify,
     .operationsEvent = kEventOperationsChanged},
    {.classId = 0x15387, .capabilityId = 0x8305, .name = "COvCapSaveMedia",
     .family = CapFamily::UnsignedInteger, .unit = 0x12, .textId = 23770, .visibility = 4, .operations = 22,
     .getSlot = 222 /*GetSaveMedia*/, .setSlot = 223 /*SetSaveMedia*/,
     .siblings = {Observe(0x8358), Observe(0x8298)},
     .initial = Value(0),
     .init = {{InitStep::ReadValue}, {InitStep::OnIDChanged, 0x8298}, {InitStep::NotifySelf}},
     .rule = AvailabilityRule::Recording, .push = PushVariant::StoreAndNotify,
     .operationsEvent = kEventOperationsChanged},
};

}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole run and its
// length follows the rows.
std::span<const PropertyClassDescriptor> DescriptorRowsUnit12() {
    return kRows;
}

}  // namespace ov
