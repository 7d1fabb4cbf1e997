#pragma once
// Short forms for the descriptor rows, so that each row reads as the class's facts.
#include "contracts/CapabilityIds.h"
#include "capabilities/descriptor/PropertyClassDescriptor.h"

namespace ov::descriptor_rows {

inline constexpr std::uint16_t kBoolean = sibling_interface::Boolean;
inline constexpr std::uint16_t kBooleanRaw = sibling_interface::BooleanRaw;
inline constexpr std::uint16_t kFloat = sibling_interface::Float;
inline constexpr std::uint16_t kCapability = sibling_interface::Capability;

// A sibling held through its integer interface and observed.
constexpr SiblingLink Observe(std::uint16_t id, std::uint16_t heldAs = sibling_interface::Integer) {
    return {id, heldAs, true};
}
// A sibling held but not observed (it has no observer subject, or the class does not attach).
constexpr SiblingLink Hold(std::uint16_t id, std::uint16_t heldAs = sibling_interface::Integer) {
    return {id, heldAs, false};
}
// A sibling only observed: no link member is kept.
constexpr SiblingLink WatchOnly(std::uint16_t id) { return {id, sibling_interface::None, true}; }

constexpr InitialValues Value(double value) { return {.present = true, .value = value}; }
constexpr InitialValues Value(double value, double defaultValue) {
    return {.present = true, .value = value, .defaultValue = defaultValue};
}
constexpr InitialValues Range(double minimum, double maximum, std::uint32_t steps, double value, double defaultValue) {
    return {.present = true,
            .value = value,
            .defaultValue = defaultValue,
            .minimum = minimum,
            .maximum = maximum,
            .steps = steps};
}

constexpr DeviceCall SlotCall(WrapperPosition slot) { return {DeviceCallKind::Slot, static_cast<std::uint16_t>(slot)}; }
constexpr DeviceCall CommandCall(CameraCommand command) {
    return {DeviceCallKind::Command, static_cast<std::uint16_t>(command)};
}
constexpr DeviceCall StatusCall() { return {DeviceCallKind::DeviceStatus, 0}; }

// The six white-balance presets by number, for stills and movies alike.
inline constexpr ListEntry kWBPresetNumberList[] = {
    {1, 18201}, {2, 18202}, {3, 18203}, {4, 18204}, {5, 18205}, {6, 18208},
};

}  // namespace ov::descriptor_rows
