/*
 * Supplies three values of a source: the name is fetched through the device control on each read,
 * while the interface text and the data types are set in Initialize and their reads do nothing.
 */
#include "framework/objectcaps/source/COvCapSourceValues.h"

namespace ov {

bool COvCapSourceName::ReadFromDevice() {
    IOvRM5DeviceControl* control = LinkDeviceControl();
    if (control == nullptr) return false;
    IOvIDControl* ids = QueryOwnerIds();
    if (ids == nullptr) return false;
    SourceNameRecord record{};
    record.deviceId = ids->GetSourceId();
    // The id is already in the record, so the reference goes back here and no exit below has to
    // release it.
    ids->Release();
    if (!control->GetDeviceName(&record)) {
        Error().CopyFrom(control);
        return false;
    }
    record.name[sizeof record.name - 1] = '\0';  // the camera's text ends inside the record
    return SetValue(record.name);
}

bool COvCapSourceInterface::Initialize() {
    SetDescription(CapabilityDescription{11, 1, kOvTARNCapOperation_Get, 1011});
    return StoreText("USB");
}

bool COvCapSourceDataTypes::Initialize() {
    OvRef<IOvCapabilityManager> manager = QueryOwnerManager();
    if (!manager || !TakeEventSink(manager.get())) return false;
    SetCurrent(kSourceDataTypes);
    SetDefault(kSourceDataTypes);
    SetDescription(CapabilityDescription{12, 1, kOvTARNCapOperation_Get, 1012});
    return true;
}

}  // namespace ov
