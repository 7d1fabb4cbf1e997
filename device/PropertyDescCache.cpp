#include "device/PropertyDescCache.h"
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace ov::device {

namespace {

// The property indices that own the slots, in slot order.
constexpr std::array<std::uint16_t, PropertyDescCache::kSlots> kKeys = {
    4,   36,  167, 168, 169, 170, 174, 186, 187, 45,  188, 233, 234, 236, 239, 240, 242, 163, 101, 102, 192, 147, 104,
    105, 106, 107, 108, 110, 111, 112, 148, 193, 194, 164, 165, 195, 196, 113, 114, 115, 116, 224, 150, 201, 152,
};

int SlotOf(std::uint16_t index) {
    auto it = std::find(kKeys.begin(), kKeys.end(), index);
    return it == kKeys.end() ? -1 : static_cast<int>(it - kKeys.begin());
}

// The count byte can name more values than the list holds; the bytes it names still lie inside the
// description, whose overlapping areas follow the list.
static_assert(offsetof(PropertyDescription, list) + 255 * sizeof(std::int32_t) <= sizeof(PropertyDescription));

}  // namespace

void PropertyDescCache::Store(const PropertyDescription& description) {
    int i = SlotOf(description.index);
    if (i < 0) return;
    Slot& slot = slots_[static_cast<std::size_t>(i)];
    const auto* held = reinterpret_cast<const std::uint8_t*>(&slot.description.list);
    const auto* fresh = reinterpret_cast<const std::uint8_t*>(&description.list);
    bool same = slot.description.index == description.index && slot.description.count == description.count &&
                std::memcmp(held, fresh, std::size_t{description.count} * sizeof(std::int32_t)) == 0;
    slot.changed = same ? 0 : 1;
    slot.description = description;
}

std::int32_t PropertyDescCache::TakeChangedFlag(std::uint16_t index) {
    int i = SlotOf(index);
    if (i < 0) return 0;
    return std::exchange(slots_[static_cast<std::size_t>(i)].changed, 0);
}

}  // namespace ov::device
