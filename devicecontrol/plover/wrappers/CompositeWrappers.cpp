/*
 * Answers flash, lens and focal length queries that take several device accesses, and picks the
 * accessor for a numbered preset name. Each function holds one WrapperLock from the registry check
 * through its last device access, so the answers it combines belong to one hold. A failed access
 * leaves through DeviceFailed. Some functions use the host's record as scratch space between
 * accesses, while others probe through a record from LocalFor to keep the host's fields intact.
 */
#include "devicecontrol/plover/wrappers/CompositeWrappers.h"

#include "devicecontrol/convert/RecordFields.h"
#include "contracts/ErrorKinds.h"

namespace ov {

namespace {

using A = DeviceAccessor;
using convert::SetRange;


// A read failed: take the device's error, then let the lock go (another host's call may leave its own
// error once it is free).
bool DeviceFailed(WrapperDevicePort& port, WrapperLock& lock) {
    // The port's fetch takes the lock itself while the caller still holds it, so a port's lock has
    // to let the same thread enter twice.
    port.FetchDeviceError();
    lock.Release();
    return false;
}

// Only the device id is carried over, so a probe through this copy cannot overwrite the value or
// list fields of the host's record.
DeviceValueRecord LocalFor(const DeviceValueRecord& record) {
    DeviceValueRecord local{};
    local.deviceId = record.deviceId;
    return local;
}

}  // namespace

bool GetExternalFlashStatus(WrapperDevicePort& port, DeviceValueRecord& record) {
    WrapperLock lock(port);
    if (!port.CheckDevice(record.deviceId)) return false;
    if (!port.AccessProperty(A::GetExternalFlashStatusD120, record, 0)) return DeviceFailed(port, lock);
    std::int32_t status = 0;
    // A zero from the first property settles the status at 0 and skips the other two reads.
    if (record.value.current != 0) {
        if (!port.AccessProperty(A::GetExternalFlashStatusD122, record, 0)) return DeviceFailed(port, lock);
        // The next access overwrites record.value.current, so this answer has to be kept first.
        const bool ready = record.value.current != 0;
        if (!port.AccessProperty(A::GetExternalFlashStatusD121, record, 0)) return DeviceFailed(port, lock);
        const bool second = record.value.current != 0;
        // Both answers set give 2, ready alone 1, second alone 5 and neither 4; 3 is never
        // produced although it lies within the range.
        status = ready ? (second ? 2 : 1) : (second ? 5 : 4);
    }
    SetRange(record.value, status, 0, 0, 5);
    return true;
}

bool GetExternalFlashSort(WrapperDevicePort& port, DeviceValueRecord& record) {
    WrapperLock lock(port);
    if (!port.CheckDevice(record.deviceId)) return false;
    if (!port.AccessProperty(A::GetExternalFlashStatusD120, record, 0)) return DeviceFailed(port, lock);
    if (record.value.current == 0) {
        // This 3 is already in the module's numbering, so the path returns before the conversion.
        record.value.current = 3;
        return true;
    }
    if (!port.AccessProperty(A::GetExternalFlashStatusD122, record, 0)) return DeviceFailed(port, lock);
    // The remaining steps make no device call. The destructor later finds the lock released and
    // does not unlock twice.
    lock.Release();
    // An unknown unit kind must not read as success: it carries kind 3 like every other bad value.
    if (!convert::Convert(convert::ConversionId::ExternalFlashSort, record.value.current,
                          convert::Direction::ToModule)) {
        port.SetError(kOvErrorKind_BadValue, WrapperLocation(__LINE__), 0);
        return false;
    }
    return true;
}

bool GetExternalNewTypeFlashMode(WrapperDevicePort& port, DeviceValueRecord& record) {
    WrapperLock lock(port);
    if (!port.CheckDevice(record.deviceId)) return false;
    DeviceValueRecord local = LocalFor(record);
    if (!port.AccessProperty(A::GetExternalFlashStatusD120, local, 0)) return DeviceFailed(port, lock);
    // Only exactly 1 counts as attached here, while the status and sort reads accept any nonzero
    // answer: a 2 leads straight to the single-mode list.
    bool attached = local.value.current == 1;
    if (attached) {
        if (!port.AccessProperty(A::GetExternalFlashStatusD122, local, 0)) return DeviceFailed(port, lock);
        attached = local.value.current != 0;
    }
    if (!attached) {
        record.list.current = 8;
        record.list.defaultValue = 8;
        record.list.count = 1;
        record.list.values[0] = 8;
        return true;
    }
    if (!port.AccessProperty(A::GetExternalNewTypeFlashMode, record, 0)) return DeviceFailed(port, lock);
    lock.Release();
    // Unknown camera modes become 8 and are no failure.
    convert::ListToModule(convert::ConversionId::ExternalFlashMode, record.list, 0, convert::ListFailure::ConvertAll);
    return true;
}

bool GetLensStatus(WrapperDevicePort& port, DeviceValueRecord& record) {
    WrapperLock lock(port);
    if (!port.CheckDevice(record.deviceId)) return false;
    if (!port.AccessProperty(A::GetLensInfoD0E1, record, 0)) return DeviceFailed(port, lock);
    // Stands for every lens answer other than 1; the device status is not read for those.
    std::int32_t status = 0x30000;
    if (record.value.current == 1) {
        if (!port.GetDeviceStatus(record)) return DeviceFailed(port, lock);
        // GetDeviceStatus has replaced the 1 in record.value.current with the flags, of which only
        // bit 0x20 counts: 0x21 gives 0x20000 and 0x01 gives 0x10000.
        status = (record.value.current & 0x20) != 0 ? 0x20000 : 0x10000;
    }
    lock.Release();
    SetRange(record.value, status, 0x10000, 0x10000, 0x30000);
    return true;
}

bool GetFocalLength(WrapperDevicePort& port, DeviceValueRecord& record) {
    WrapperLock lock(port);
    if (!port.CheckDevice(record.deviceId)) return false;
    // Each accessor delivers its answer in value.current, so the three pass through this local one
    // by one. When a later read fails, the fields already copied keep their new values.
    DeviceValueRecord local = LocalFor(record);
    if (!port.AccessProperty(A::GetFocalLengthMin, local, 0)) return DeviceFailed(port, lock);
    record.value.minimum = local.value.current;
    if (!port.AccessProperty(A::GetFocalLengthMax, local, 0)) return DeviceFailed(port, lock);
    record.value.maximum = local.value.current;
    if (!port.AccessProperty(A::GetFocalLength, local, 0)) return DeviceFailed(port, lock);
    record.value.current = local.value.current;
    return true;
}

bool GetLensMaxAperture(WrapperDevicePort& port, DeviceValueRecord& record) {
    WrapperLock lock(port);
    if (!port.CheckDevice(record.deviceId)) return false;
    // Cleared after the device check but before the reads, so the value is 0 even when a read
    // fails, while a failed check leaves the old one.
    record.value.current = 0;
    DeviceValueRecord local = LocalFor(record);
    if (!port.AccessProperty(A::GetLensMaxApertureMin, local, 0)) return DeviceFailed(port, lock);
    record.value.minimum = local.value.current;
    if (!port.AccessProperty(A::GetLensMaxApertureMax, local, 0)) return DeviceFailed(port, lock);
    record.value.maximum = local.value.current;
    return true;
}

bool AccessPresetName(WrapperDevicePort& port, PresetFamily family, WrapperDirection direction,
                      DeviceValueRecord& record, std::uint32_t preset) {
    static constexpr A kStill[6] = {A::AccessWBPresetName1, A::AccessWBPresetName2, A::AccessWBPresetName3,
                                    A::AccessWBPresetName4, A::AccessWBPresetName5, A::AccessWBPresetName6};
    static constexpr A kMovie[6] = {A::AccessMovieWBPresetName1, A::AccessMovieWBPresetName2,
                                    A::AccessMovieWBPresetName3, A::AccessMovieWBPresetName4,
                                    A::AccessMovieWBPresetName5, A::AccessMovieWBPresetName6};
    WrapperLock lock(port);
    if (!port.CheckDevice(record.deviceId)) return false;
    // Must precede the index below, where preset 0 would wrap around. It follows the device check,
    // so a missing device answers false whatever the number.
    if (preset < 1 || preset > 6) return true;
    // Presets count from 1 and the tables from 0: Movie with preset 4 takes kMovie[3], which is
    // AccessMovieWBPresetName4.
    const A accessor = (family == PresetFamily::Still ? kStill : kMovie)[preset - 1];
    if (!port.AccessProperty(accessor, record, direction == WrapperDirection::Set ? 1 : 0))
        return DeviceFailed(port, lock);
    return true;
}

}  // namespace ov
