#pragma once
// The session's cache of listed-value property descriptions: tells the event poll whether a property's
// allowed values changed since the description was last read.
#include "device/plover/records/DevCtrlRecords.h"
#include <array>
#include <cstdint>

namespace ov::device {

class PropertyDescCache {
public:
    static constexpr std::size_t kSlots = 45;

    // Copies the description into the slot of its index (nothing for an index without a slot); the slot's
    // changed flag says whether the count or the allowed values differ from what the slot held.
    void Store(const PropertyDescription& description);
    // The slot's changed flag, cleared; 0 for an index without a slot.
    std::int32_t TakeChangedFlag(std::uint16_t index);

private:
    struct Slot {
        PropertyDescription description;
        std::int32_t changed;
    };
    std::array<Slot, kSlots> slots_{};
};

}  // namespace ov::device
