/*
 * Answers host reads whose value has to be worked out from several device properties. Each
 * function pulls the properties one by one through a Reader, decides the result from them and
 * writes it into the host's record. A value that already settles the answer skips the remaining
 * device calls, and the first failed call ends the function with DeviceFailed. Nothing here locks
 * or fetches the device's error, so the caller has to do both around the call.
 */
#include "devicecontrol/curlew/wrappers/CompositeWrappers.h"

#include "devicecontrol/convert/Conversion.h"
#include "devicecontrol/convert/RecordFields.h"
#include "devicecontrol/curlew/convert/ValueConverters.h"
#include "devicecontrol/curlew/wrappers/PropertyWrapperTable.h"

namespace ov::curlew {

namespace {

using ov::convert::SetRange;

constexpr std::int32_t kModeGet = 0;

// One read of a read-only property into a record of its own; its value.
struct Reader {
    // DeviceValueRecord in this namespace is flat, with value, defaultValue, minimum and maximum
    // side by side, while the host's ov::DeviceValueRecord nests them under value. That is why
    // results are carried over field by field.
    COvCamletDevice& device;
    std::int32_t deviceId;
    std::int32_t value = 0;
    bool operator()(DeviceAccessor accessor) {
        // A zeroed record for each call keeps one property's answer from leaking into the next. On
        // failure the member value still holds the previous read, so it counts only after true.
        DeviceValueRecord record{};
        record.deviceId = deviceId;
        if (!CallAccessor(device, accessor, record, kModeGet)) return false;
        value = record.value;
        return true;
    }
};

constexpr CompositeRead kFailed = CompositeRead::DeviceFailed;

// The minimum and the maximum of a range, each from a property of its own.
bool ReadLimits(Reader& read, DeviceAccessor minimum, DeviceAccessor maximum, DeviceValueArea& area) {
    // When the second read fails, the new minimum is already in the area; the pair is valid only
    // when true comes back.
    if (!read(minimum)) return false;
    area.minimum = read.value;
    if (!read(maximum)) return false;
    area.maximum = read.value;
    return true;
}

}  // namespace

CompositeRead GetExternalFlashStatus(COvCamletDevice& device, ov::DeviceValueRecord& host) {
    Reader read{device, host.deviceId};
    std::int32_t status = 0;
    // A zero here leaves status at 0 without further device calls.
    if (!read(DeviceAccessor::GetExternalFlashStatusD120)) return kFailed;
    if (read.value != 0) {
        if (!read(DeviceAccessor::GetExternalFlashStatusD122)) return kFailed;
        if (read.value != 0) {
            if (!read(DeviceAccessor::GetDeviceStatus)) return kFailed;
            // Bit 0x10 of the device status outranks D121, which is then not read. With D120 and
            // D122 nonzero, a status of 0x10 gives 3; with the bit clear, D121 = 0 gives 1 and
            // D121 = 1 gives 2.
            if ((read.value & 0x10) != 0) {
                status = 3;
            } else {
                if (!read(DeviceAccessor::GetExternalFlashStatusD121)) return kFailed;
                status = read.value != 0 ? 2 : 1;
            }
        } else {
            if (!read(DeviceAccessor::GetExternalFlashStatusD121)) return kFailed;
            status = read.value != 0 ? 5 : 4;
        }
    }
    // The order is current, default, minimum, maximum. Writing only here, after the last read,
    // leaves the host's value untouched on failure.
    SetRange(host.value, status, 0, 0, 5);
    return CompositeRead::Done;
}

CompositeRead GetExternalNewTypeFlashMode(COvCamletDevice& device, ov::DeviceValueRecord& host) {
    Reader read{device, host.deviceId};
    if (!read(DeviceAccessor::GetExternalFlashStatusD120)) return kFailed;
    // Exactly 1 is required, while GetExternalFlashStatus goes on for any nonzero value; a 2 here
    // ends in mode 8.
    bool attached = read.value == 1;
    if (attached) {
        if (!read(DeviceAccessor::GetExternalFlashStatusD122)) return kFailed;
        attached = read.value != 0;
    }
    if (!attached) {
        SetRange(host.value, 8, 8, 8, 8);
        return CompositeRead::Done;
    }
    DeviceValueRecord mode{};
    mode.deviceId = host.deviceId;
    if (!device.GetExternalNewTypeFlashMode(mode)) return kFailed;
    using convert::ConvertFlashValue;
    // The device's default and limits go through the same conversion as the current value, so the
    // host gets all four in one numbering.
    SetRange(host.value, ConvertFlashValue(static_cast<u32>(mode.value)), ConvertFlashValue(static_cast<u32>(mode.defaultValue)),
             ConvertFlashValue(static_cast<u32>(mode.minimum)), ConvertFlashValue(static_cast<u32>(mode.maximum)));
    return CompositeRead::Done;
}

CompositeRead GetInternalFlashStatus(COvCamletDevice& device, ov::DeviceValueRecord& host) {
    Reader read{device, host.deviceId};
    if (!read(DeviceAccessor::GetInternalFlashStatusD1C0)) return kFailed;
    if (read.value == 0) {
        host.value.current = 2;
        return CompositeRead::Done;
    }
    if (!read(DeviceAccessor::GetInternalFlashStatusD1C1)) return kFailed;
    // The sense is inverted: D1C1 = 0 gives 1, any other value gives 0.
    host.value.current = read.value == 0 ? 1 : 0;
    return CompositeRead::Done;
}

CompositeRead GetLensStatus(COvCamletDevice& device, ov::DeviceValueRecord& host) {
    Reader read{device, host.deviceId};
    // This value stands unless D0E1 reads exactly 1; only then is the device status asked, where
    // bit 0x20 picks 0x20000 over 0x10000.
    std::int32_t status = 0x30000;
    if (!read(DeviceAccessor::GetLensInfoD0E1)) return kFailed;
    if (read.value == 1) {
        if (!read(DeviceAccessor::GetDeviceStatus)) return kFailed;
        status = (read.value & 0x20) != 0 ? 0x20000 : 0x10000;
    }
    SetRange(host.value, status, 0x10000, 0x10000, 0x30000);
    return CompositeRead::Done;
}

CompositeRead GetFocalLength(COvCamletDevice& device, ov::DeviceValueRecord& host) {
    Reader read{device, host.deviceId};
    if (!ReadLimits(read, DeviceAccessor::GetFocalLengthMin, DeviceAccessor::GetFocalLengthMax, host.value))
        return kFailed;
    if (!read(DeviceAccessor::GetFocalLength)) return kFailed;
    // The limits are already in the host's record by now, so a failure of the last read leaves
    // them new beside the old current value.
    host.value.current = read.value;
    return CompositeRead::Done;
}

CompositeRead GetLensMaxAperture(COvCamletDevice& device, ov::DeviceValueRecord& host) {
    Reader read{device, host.deviceId};
    host.value.current = 0;
    if (!ReadLimits(read, DeviceAccessor::GetLensMaxApertureMin, DeviceAccessor::GetLensMaxApertureMax, host.value))
        return kFailed;
    return CompositeRead::Done;
}

CompositeRead GetExternalFlashSort(COvCamletDevice& device, ov::DeviceValueRecord& host) {
    Reader read{device, host.deviceId};
    if (!read(DeviceAccessor::GetExternalFlashStatusD120)) return kFailed;
    // Set before D122 is read, so a failure of that read also leaves 3 in the record.
    host.value.current = 3;
    if (read.value == 0) return CompositeRead::Done;
    if (!read(DeviceAccessor::GetExternalFlashStatusD122)) return kFailed;
    host.value.current = read.value;
    // An unknown unit kind must not read as success: it carries kind 3 like every other bad value.
    if (!ov::convert::Convert(ov::convert::ConversionId::ExternalFlashSort, host.value.current,
                              ov::convert::Direction::ToModule))
        return CompositeRead::BadValue;
    return CompositeRead::Done;
}

}  // namespace ov::curlew
