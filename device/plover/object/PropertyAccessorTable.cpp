// The property accessor rows, generated from the one list in the header.
#include "device/plover/object/PropertyAccessorTable.h"
#include "device/object/PlainAccessorCheck.h"

namespace ov {

const PropertyAccessorRow kPropertyAccessors[kPropertyAccessorCount] = {
#define OV_ACCESSOR_ROW(slot, name, body, property, modes) \
    {slot, PropertyBody::body, device::prop::k##property, AccessorModes::modes, #name},
    OV_DEVICE_PROPERTY_ACCESSORS(OV_ACCESSOR_ROW)
#undef OV_ACCESSOR_ROW
};

namespace {
// An accessor is named after its property: Access<property> or, get-only, Get<property>.
#define OV_ACCESSOR_CHECK(slot, name, body, property, modes) \
    static_assert(device::IsNamedAfter(#name, #property), #name " reaches another property than its name says");
OV_DEVICE_PROPERTY_ACCESSORS(OV_ACCESSOR_CHECK)
#undef OV_ACCESSOR_CHECK

// Slots run from 70 to 327 with ten gaps; a slot-indexed map makes the lookup direct.
constexpr std::uint16_t kFirstSlot = 70;
constexpr std::uint16_t kLastSlot = 327;

struct SlotMap {
    std::int16_t row[kLastSlot - kFirstSlot + 1];
    constexpr SlotMap() : row{} {
        for (auto& r : row) r = -1;
        std::uint16_t slots[] = {
#define OV_ACCESSOR_SLOT(slot, name, body, property, modes) slot,
            OV_DEVICE_PROPERTY_ACCESSORS(OV_ACCESSOR_SLOT)
#undef OV_ACCESSOR_SLOT
        };
        for (std::size_t i = 0; i < kPropertyAccessorCount; ++i)
            row[slots[i] - kFirstSlot] = static_cast<std::int16_t>(i);
    }
};
constexpr SlotMap kSlotMap;
}  // namespace

const PropertyAccessorRow* FindPropertyAccessor(DeviceAccessor accessor) {
    auto slot = static_cast<std::uint16_t>(accessor);
    if (slot < kFirstSlot || slot > kLastSlot) return nullptr;
    std::int16_t row = kSlotMap.row[slot - kFirstSlot];
    return row < 0 ? nullptr : &kPropertyAccessors[row];
}

}  // namespace ov
