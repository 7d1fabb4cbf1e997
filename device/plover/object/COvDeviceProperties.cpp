// Device object: the four property bodies, the accessor table's dispatch and the composite lens type.
#include "device/plover/object/COvDevice.h"

#include "contracts/ErrorKinds.h"

#include <algorithm>
#include <cstring>

namespace ov {

namespace {
namespace prop = device::prop;

// A negative count becomes 0, which matters because it would turn into a huge size once multiplied
// by sizeof. With a capacity of 10, -1 gives 0 and 25 gives 10.
i32 BoundedCount(i32 count, std::size_t capacity) { return std::clamp<i32>(count, 0, static_cast<i32>(capacity)); }
}  // namespace

// Sets only mode and index, so the caller must already have zeroed the request and stored any
// value to write. The answer arrives in the same request, which the property bodies unpack after
// success.
bool COvDevice::SendProperty(PropertyRequestRecord& request, u16 index, i32 deviceId, i32 mode, i32 line) {
    request.mode = mode;
    request.property.index = index;
    return core_.SendOnSession(RequireSession(deviceId, line), kOvDevCtrl_DeviceProperty, request, line);
}

bool COvDevice::AccessPropertyValue(u16 index, DeviceValueRecord& record, i32 mode) {
    PropertyRequestRecord request;
    std::memset(&request, 0, sizeof(request));  // the union is wider than its first member
    if (mode != kOvDevCtrlMode_Get) request.property.value = record.value.current;
    if (!SendProperty(request, index, record.deviceId, mode, __LINE__)) return false;
    // A write ends here and leaves the caller's record untouched.
    if (mode != kOvDevCtrlMode_Get) return true;
    const PropertyDescription& p = request.property;
    record.value.current = p.value;
    record.value.defaultValue = p.defaultValue;
    record.value.minimum = p.minimum;
    record.value.maximum = p.maximum;
    // The size is that of the destination, so the source field must be at least as large.
    std::memcpy(record.value.extra, p.extra, sizeof(record.value.extra));
    record.value.flag = p.getSet;
    return true;
}

bool COvDevice::AccessPropertyList(u16 index, DeviceValueRecord& record, i32 mode) {
    PropertyRequestRecord request;
    std::memset(&request, 0, sizeof(request));  // the union is wider than its first member
    if (mode != kOvDevCtrlMode_Get) request.property.value = record.list.current;
    if (!SendProperty(request, index, record.deviceId, mode, __LINE__)) return false;
    if (mode != kOvDevCtrlMode_Get) return true;
    const PropertyDescription& p = request.property;
    record.list.current = p.value;
    record.list.defaultValue = p.defaultValue;
    record.list.getSet = p.getSet;
    // The count byte may say more than either list holds.
    i32 count = BoundedCount(p.count, kOvDeviceValueMaxList);
    // The bounded count is stored, so it agrees with the number of values copied. Entries beyond
    // it keep their earlier contents.
    record.list.count = count;
    std::memcpy(record.list.values, p.list.values, sizeof(i32) * count);
    return true;
}

bool COvDevice::AccessPropertyString(u16 index, DeviceValueRecord& record, i32 mode) {
    PropertyRequestRecord request;
    std::memset(&request, 0, sizeof(request));  // the union is wider than its first member
    if (mode != kOvDevCtrlMode_Get) {
        // The length travels in one byte, so only the low eight bits count: 300 is sent as 44.
        u8 length = static_cast<u8>(record.text.length & 0xFF);
        request.property.list.textLength = length;
        std::memcpy(request.property.list.text, record.text.text, length);
    }
    if (!SendProperty(request, index, record.deviceId, mode, __LINE__)) return false;
    if (mode != kOvDevCtrlMode_Get) return true;
    // Read again after the send, because the request now holds the answer's length and not the one
    // written above.
    u8 length = request.property.list.textLength;
    record.text.length = length;
    std::memcpy(record.text.text, request.property.list.text, length);
    // The length can reach 255, so the terminator can land at index 255 and the destination needs
    // 256 characters.
    record.text.text[length] = '\0';
    return true;
}

bool COvDevice::AccessPropertyArray(u16 index, DeviceValueRecord& record, i32 mode) {
    PropertyRequestRecord request;
    std::memset(&request, 0, sizeof(request));  // the union is wider than its first member
    // A reference into the request, so after the send the same name shows the answer.
    PropertyArrayArea& arrays = request.property.arrays;
    if (mode != kOvDevCtrlMode_Get) {
        // A write is bounded by what the request can hold, a read by what the caller's record can
        // hold. Only the current values are written; the default count stays 0.
        i32 count = BoundedCount(record.array.firstCount, kOvPropertyMaxArray);
        arrays.currentCount = count;
        std::memcpy(arrays.current, record.array.first, sizeof(i32) * count);
    }
    if (!SendProperty(request, index, record.deviceId, mode, __LINE__)) return false;
    if (mode != kOvDevCtrlMode_Get) return true;
    i32 second = BoundedCount(arrays.defaultCount, kOvDeviceValueMaxArray);
    record.array.secondCount = second;
    std::memcpy(record.array.second, arrays.defaults, sizeof(i32) * second);
    i32 first = BoundedCount(arrays.currentCount, kOvDeviceValueMaxArray);
    record.array.firstCount = first;
    std::memcpy(record.array.first, arrays.current, sizeof(i32) * first);
    record.array.flag = request.property.getSet;
    return true;
}

bool COvDevice::AccessProperty(DeviceAccessor accessor, DeviceValueRecord& record, i32 mode) {
    const PropertyAccessorRow* row = FindPropertyAccessor(accessor);
    if (row == nullptr) {
        SetError(static_cast<i32>(kOvErrorKind_Unexpected), __LINE__, static_cast<i32>(accessor));
        return false;
    }
    // A write asked of a get-only row turns into a read, so it overwrites the caller's record
    // instead of failing.
    if (row->modes == AccessorModes::GetOnly) mode = kOvDevCtrlMode_Get;
    switch (row->body) {
    case PropertyBody::Value:
        return AccessPropertyValue(row->propertyIndex, record, mode);
    case PropertyBody::List:
        return AccessPropertyList(row->propertyIndex, record, mode);
    case PropertyBody::String:
        return AccessPropertyString(row->propertyIndex, record, mode);
    case PropertyBody::Array:
        return AccessPropertyArray(row->propertyIndex, record, mode);
    }
    // Reached only when the row's body matches none of the cases; no error is set on this path.
    return false;
}

// Combines three property reads. The first fills the record directly and the others go to a
// scratch record, so its limits and default stay those of the lens type. If a later read fails,
// the record holds the plain first reading.
bool COvDevice::GetLensType(DeviceValueRecord& record) {
    if (!AccessPropertyValue(prop::kLensType, record, kOvDevCtrlMode_Get)) return false;

    DeviceValueRecord scratch{};
    scratch.deviceId = record.deviceId;
    if (!AccessPropertyValue(prop::kLensInfoD0E7, scratch, kOvDevCtrlMode_Get)) return false;
    u32 v = static_cast<u32>(scratch.value.current);
    // Moves bits 4, 5, 6 and 7 to bits 2, 3, 5 and 9. For example, 0xD0 has bits 4, 6 and 7 set
    // and gives 0x224.
    u32 m = (((v >> 4) & 1) << 2) | (((v >> 5) & 1) << 3) | (((v >> 6) & 1) << 5) | (((v >> 7) & 1) << 9);
    u32 value = static_cast<u32>(record.value.current) | m;

    if (!AccessPropertyValue(prop::kLensInfoD0E0, scratch, kOvDevCtrlMode_Get)) return false;
    i32 w = scratch.value.current;
    // Bits 0x1000 and 0x2000 exclude each other, so each branch clears what it does not set.
    // Starting from 0x227, 100 gives 0x1224, 155 gives 0x2224, and a number not listed leaves
    // 0x227.
    if (w == 100)
        value = (value & ~0x2183u) | 0x1000u;
    else if (w == 149 || w == 155 || w == 157)
        value = (value & ~0x1183u) | 0x2000u;
    else
        value &= ~0x3000u;
    record.value.current = static_cast<i32>(value);
    return true;
}

}  // namespace ov
