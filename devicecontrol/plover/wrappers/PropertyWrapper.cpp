/*
 * Runs one get or set row against the device by handing RunWrapperSteps a PloverSteps object built
 * for that single call. Under the lock the device is checked, a set's value is converted in place
 * and the accessor is called; the conversion back follows once the lock is gone. The steps share
 * the host's record and the model flags.
 */
#include "devicecontrol/plover/wrappers/PropertyWrapper.h"

#include "devicecontrol/convert/RecordFields.h"
#include "devicecontrol/wrappers/WrapperBody.h"
#include "contracts/ErrorKinds.h"

namespace ov {

namespace {

using convert::ConversionId;
using convert::Direction;

// CamletB's steps of the shared wrapper body: through the instance's port, on the host's record as it
// is, with conversions that may fail and the read list's post-step of the row.
struct PloverSteps {
    WrapperDevicePort& port;
    const PropertyWrapperRow& row;
    std::int32_t deviceId;
    DeviceValueRecord& record;
    // Loaded by Check and read by every conversion, so Check has to run first; before it the
    // conversions would see 0.
    std::uint32_t flags = 0;

    bool Converts() const { return row.conversion != ConversionId::None; }
    bool Fail(int line) {
        port.SetError(kOvErrorKind_BadValue, WrapperLocation(line), 0);
        return false;
    }
    bool Check() {
        if (!port.CheckDevice(deviceId)) return false;
        flags = port.ModelFlags(deviceId);
        return true;
    }
    bool ToDevice() {
        return !Converts() || convert::Convert(row.conversion, record.value.current, Direction::ToDevice, flags);
    }
    // WrapperLock can be neither copied nor moved, so the result is built directly in the caller's
    // variable, with one Lock and one Unlock.
    WrapperLock Hold() { return WrapperLock(port); }
    bool Call(std::int32_t mode) { return port.AccessProperty(row.accessor, record, mode); }
    void FetchDeviceError() { port.FetchDeviceError(); }
    bool AfterSet(bool ok) {
        if (!Converts()) return ok;
        // ToDevice left the camera's number in the host's record, so it is turned back even when
        // the write failed.
        const bool back = convert::Convert(row.conversion, record.value.current, Direction::ToModule, flags);
        // The bracketing type's camera value without a module value fails even after a good write.
        if (ok && !back && row.conversion == ConversionId::KLXBracketingType) return Fail(__LINE__);
        return ok;
    }
    bool AfterGet() {
        bool ok = true;
        // An accessor without a table row counts as no list, and its range fields are converted.
        const PropertyAccessorRow* accessor = FindPropertyAccessor(row.accessor);
        const bool list = accessor != nullptr && accessor->body == PropertyBody::List;
        if (Converts()) {
            ok = list ? convert::ListToModule(row.conversion, record.list, flags)
                      : convert::RangeToModule(row.conversion, record.value, flags);
        }
        // Runs after the conversion, and also when that failed or the row has none; a false answer
        // then becomes kind 3 in RunWrapperSteps.
        if (list) {
            if (row.listAfter == ListAfter::Reverse) convert::ReverseListed(record.list);
            if (row.listAfter == ListAfter::SingleEntry) convert::CopyCurrentIntoSingleEntry(record.list);
        }
        return ok;
    }
};

}  // namespace

bool RunPropertyWrapper(WrapperDevicePort& port, const PropertyWrapperRow& row, std::int32_t deviceId,
                        DeviceValueRecord& record) {
    // The id argument serves the check and the model flags; the accessor sees only the record.
    PloverSteps steps{port, row, deviceId, record};
    return RunWrapperSteps(steps, row.direction);
}

bool RunPropertyWrapper(WrapperDevicePort& port, const PropertyWrapperRow& row, DeviceValueRecord& record) {
    return RunPropertyWrapper(port, row, record.deviceId, record);
}

}  // namespace ov
