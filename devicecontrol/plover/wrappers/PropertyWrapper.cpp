#include "devicecontrol/plover/wrappers/PropertyWrapper.h"

#include "devicecontrol/convert/RecordFields.h"
#include "contracts/ErrorKinds.h"

namespace ov {

namespace {

using convert::ConversionId;
using convert::Direction;

bool ConvertAfterRead(const PropertyWrapperRow& row, DeviceValueRecord& record, std::uint32_t flags) {
    bool ok = true;
    const PropertyAccessorRow* accessor = FindPropertyAccessor(row.accessor);
    const bool list = accessor != nullptr && accessor->body == PropertyBody::List;
    if (row.conversion != ConversionId::None) {
        ok = list ? convert::ListToModule(row.conversion, record.list, flags)
                  : convert::RangeToModule(row.conversion, record.value, flags);
    }
    if (list) {
        if (row.listAfter == ListAfter::Reverse) convert::ReverseListed(record.list);
        if (row.listAfter == ListAfter::SingleEntry) convert::CopyCurrentIntoSingleEntry(record.list);
    }
    return ok;
}

}  // namespace

bool RunPropertyWrapper(WrapperDevicePort& port, const PropertyWrapperRow& row, std::int32_t deviceId,
                        DeviceValueRecord& record) {
    if (!port.IsRegistered(deviceId)) {
        port.SetError(kOvErrorKind_BadValue, WrapperLocation(__LINE__), 0);
        return false;
    }
    const std::uint32_t flags = port.ModelFlags(deviceId);
    const bool write = row.direction == WrapperDirection::Set;
    const bool converts = row.conversion != ConversionId::None;

    if (write && converts && !convert::Convert(row.conversion, record.value.current, Direction::ToDevice, flags)) {
        port.SetError(kOvErrorKind_BadValue, WrapperLocation(__LINE__), 0);
        return false;
    }

    bool ok;
    {
        WrapperLock lock(port);
        ok = port.AccessProperty(row.accessor, record, row.mode);
    }
    if (!ok) port.FetchDeviceError();

    if (write) {
        if (!converts) return ok;
        const bool back = convert::Convert(row.conversion, record.value.current, Direction::ToModule, flags);
        // The bracketing type's camera value without a module value fails even after a good write.
        if (ok && !back && row.conversion == ConversionId::KLXBracketingType) {
            port.SetError(kOvErrorKind_BadValue, WrapperLocation(__LINE__), 0);
            return false;
        }
        return ok;
    }
    if (!ok) return false;
    if (!ConvertAfterRead(row, record, flags)) {
        port.SetError(kOvErrorKind_BadValue, WrapperLocation(__LINE__), 0);
        return false;
    }
    return true;
}

bool RunPropertyWrapper(WrapperDevicePort& port, const PropertyWrapperRow& row, DeviceValueRecord& record) {
    return RunPropertyWrapper(port, row, record.deviceId, record);
}

}  // namespace ov
