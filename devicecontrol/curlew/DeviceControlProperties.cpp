// Camlet's device control: the property wrappers of the wrapper table (on the body both modules share), the status check, and
// the wrappers of the record form that are no table row (the composites of wrappers/CompositeWrappers.h
// under one hold of the lock, the white-balance gain and preset, the picture-style data), all reached by
// CallWrapper through their WrapperPosition.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "devicecontrol/curlew/COvRM5DeviceControl.h"
#include "devicecontrol/curlew/wrappers/CompositeWrappers.h"
#include "devicecontrol/curlew/wrappers/PropertyWrapperTable.h"
#include "devicecontrol/curlew/convert/ValueFields.h"
#include "devicecontrol/wrappers/WrapperBody.h"
#include "contracts/ErrorKinds.h"

namespace ov::curlew {

namespace {

// The host's record as the device object reads it: the device, the object and the parameters, and for a
// write the value or text in the accessor's shape.
DeviceValueRecord ToDevice(const ov::DeviceValueRecord& host, AccessorShape shape) {
    DeviceValueRecord record{};
    record.deviceId = host.deviceId;
    record.objectHandle = host.objectHandle;
    record.p1 = host.param1;
    record.p2 = host.param2;
    record.p3 = host.param3;
    if (shape == AccessorShape::String) {
        record.textLength = std::clamp<std::int32_t>(host.text.length, 0, kPropertyTextCapacity);
        std::memcpy(record.text, host.text.text, static_cast<std::size_t>(record.textLength));
    } else {
        record.value = host.value.current;
    }
    return record;
}

// What a read delivered, into the host's record in the accessor's shape.
void ToHost(const DeviceValueRecord& record, AccessorShape shape, ov::DeviceValueRecord& host) {
    switch (shape) {
    case AccessorShape::Value:
        host.value.current = record.value;
        host.value.defaultValue = record.defaultValue;
        host.value.minimum = record.minimum;
        host.value.maximum = record.maximum;
        host.value.flag = record.getSet;
        break;
    case AccessorShape::List: {
        host.list.current = record.value;
        host.list.defaultValue = record.defaultValue;
        host.list.getSet = record.getSet;
        const std::int32_t count = std::clamp<std::int32_t>(record.listCount, 0, kPropertyListCapacity);
        host.list.count = count;
        std::copy_n(record.list, count, host.list.values);
        break;
    }
    case AccessorShape::String: {
        const std::int32_t length = std::clamp<std::int32_t>(record.textLength, 0, kPropertyTextCapacity);
        host.text.length = length;
        std::memcpy(host.text.text, record.text, static_cast<std::size_t>(length));
        host.text.text[length] = '\0';
        break;
    }
    }
}

// The read fields of the host's record from the camera's numbering to the module's.
void ConvertReadFields(convert::ConversionId conversion, ov::DeviceValueRecord& host) {
    if (conversion == convert::ConversionId::None) return;
    static_assert(sizeof(convert::DeviceValueFields) <= sizeof(DeviceListArea));
    convert::DeviceValueFields fields;
    std::memcpy(&fields, &host.list, sizeof fields);
    convert::ConvertAfterGet(conversion, fields);
    std::memcpy(&host.list, &fields, sizeof fields);
}

// The first status bit found gives the kind of CheckDeviceStatus, in this order.
struct StatusBit {
    std::int32_t bits;
    u32 kind;
};
constexpr StatusBit kStatusBits[] = {{0x81, 11}, {0x10, 69}, {0x20, 67}, {0x40, 68}, {0x02, 66}};

}  // namespace

// The device object's own record made from the host's, in the accessor's shape; conversions that never
// fail (an unknown value takes the table's fallback).
struct COvRM5DeviceControl::WrapperSteps {
    COvRM5DeviceControl& control;
    const PropertyWrapperRow& row;
    ov::DeviceValueRecord& host;
    COvCamletDevice* device = nullptr;
    AccessorShape shape = AccessorShape::Value;
    DeviceValueRecord record{};

    bool Fail(int line) { return control.Fail(kOvErrorKind_BadValue, static_cast<u32>(line)); }
    bool Check() {
        device = control.CheckedDevice(host.deviceId, __LINE__);
        if (device == nullptr) return false;
        shape = ShapeOf(row.accessor);
        record = curlew::ToDevice(host, shape);
        return true;
    }
    bool ToDevice() {
        host.value.current = convert::Convert(row.conversion, host.value.current, convert::Direction::ToDevice);
        if (shape != AccessorShape::String) record.value = host.value.current;
        return true;
    }
    ControlLockScope Hold() { return ControlLockScope(control.lock_); }
    bool Call(std::int32_t mode) { return CallAccessor(*device, row.accessor, record, mode); }
    void FetchDeviceError() { control.FetchDeviceError(); }
    // The caller finds a module value in the record afterwards, whatever the camera answered.
    bool AfterSet(bool ok) {
        host.value.current = convert::Convert(row.conversion, host.value.current, convert::Direction::ToModule);
        return ok;
    }
    bool AfterGet() {
        ToHost(record, shape, host);
        ConvertReadFields(row.conversion, host);
        return true;
    }
};

bool COvRM5DeviceControl::RunPropertyWrapper(const PropertyWrapperRow& row, ov::DeviceValueRecord& host) {
    WrapperSteps steps{*this, row, host};
    return RunWrapperSteps(steps, row.direction);
}

bool COvRM5DeviceControl::CheckDeviceStatus(ov::DeviceValueRecord* record) {
    if (record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    DeviceValueRecord status{};
    status.deviceId = record->deviceId;
    if (!CallDevice(record->deviceId, __LINE__, [&](COvCamletDevice& d) { return d.GetDeviceStatus(status); }))
        return false;
    record->value.current = status.value;
    for (const StatusBit& bit : kStatusBits)
        if ((status.value & bit.bits) != 0) return Fail(bit.kind, __LINE__);
    return true;
}

bool COvRM5DeviceControl::GetWBGain(ov::DeviceValueRecord* record, i32 channel) {
    if (record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    static constexpr DeviceAccessor kChannels[] = {DeviceAccessor::GetWBGainD025, DeviceAccessor::GetWBGainD026};
    if (CheckedDevice(record->deviceId, __LINE__) == nullptr) return false;
    if (channel < 0 || channel >= static_cast<i32>(std::size(kChannels))) return true;  // no such channel: nothing read
    DeviceValueRecord gain = ToDevice(*record, AccessorShape::Value);
    if (!CallDevice(record->deviceId, __LINE__,
                    [&](COvCamletDevice& d) { return CallAccessor(d, kChannels[channel], gain, AccessMode(WrapperDirection::Get)); }))
        return false;
    ToHost(gain, AccessorShape::Value, *record);
    return true;
}

bool COvRM5DeviceControl::SetWBPresetData(i32 deviceId, const WBPresetRequest* preset) {
    if (preset == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    WBPresetDataRecord record{0, 0, preset->gains, preset->size, preset->data};
    return CallDevice(deviceId, __LINE__, [&](COvCamletDevice& d) { return d.SetWBPresetData(deviceId, record); });
}

bool COvRM5DeviceControl::GetWBGainOfPreset(ov::DeviceValueRecord& record) { return GetWBGain(&record, record.param1); }

bool COvRM5DeviceControl::SetWBPresetDataRecord(ov::DeviceValueRecord& record) {
    if (record.data.length < 0) return Fail(kOvErrorKind_BadValue, __LINE__);
    const WBPresetRequest preset{0, static_cast<std::uint32_t>(record.param1),
                                 static_cast<std::uint32_t>(record.data.length), 0, record.data.data};
    return SetWBPresetData(record.deviceId, &preset);
}

// The picture-style data blocks: the record goes to the device as it is; the length comes back.
bool COvRM5DeviceControl::ImagetoneData(ov::DeviceValueRecord& host, bool (COvCamletDevice::*operation)(DeviceValueRecord&)) {
    DeviceValueRecord record{};
    record.deviceId = host.deviceId;
    record.p1 = host.param1;
    record.p2 = host.param2;
    record.p3 = host.pictureStyleParam;
    record.length = static_cast<std::uint32_t>(host.data.length);
    record.data = host.data.data;
    if (!CallDevice(host.deviceId, __LINE__, [&](COvCamletDevice& d) { return (d.*operation)(record); })) return false;
    host.data.length = static_cast<std::int32_t>(record.length);
    return true;
}

// The wrappers of the record form that are no row of the wrapper table.
struct COvRM5DeviceControl::SpecialWrappers {
    using Call = bool (*)(COvRM5DeviceControl& control, ov::DeviceValueRecord& record);
    struct Row {
        WrapperPosition position;
        Call call;
    };
    template <bool (COvRM5DeviceControl::*Wrapper)(ov::DeviceValueRecord&)>
    static bool Own(COvRM5DeviceControl& c, ov::DeviceValueRecord& r) {
        return (c.*Wrapper)(r);
    }
    // The reads of a composite under one hold of the lock, after the device check.
    template <CompositeRead (*Read)(COvCamletDevice&, ov::DeviceValueRecord&)>
    static bool Composite(COvRM5DeviceControl& c, ov::DeviceValueRecord& r) {
        CompositeRead result = CompositeRead::Done;
        if (!c.CallDevice(r.deviceId, __LINE__, [&](COvCamletDevice& d) {
                result = Read(d, r);
                return result != CompositeRead::DeviceFailed;
            }))
            return false;
        return result == CompositeRead::Done || c.Fail(kOvErrorKind_BadValue, __LINE__);
    }
    template <bool (COvCamletDevice::*Operation)(DeviceValueRecord&)>
    static bool Data(COvRM5DeviceControl& c, ov::DeviceValueRecord& r) {
        return c.ImagetoneData(r, Operation);
    }
    static bool Status(COvRM5DeviceControl& c, ov::DeviceValueRecord& r) { return c.CheckDeviceStatus(&r); }

    // In position order.
    static constexpr Row kRows[] = {
        {WrapperPosition::GetExternalFlashStatus, &Composite<&GetExternalFlashStatus>},
        {WrapperPosition::GetLensStatus, &Composite<&GetLensStatus>},
        {WrapperPosition::GetFocalLength, &Composite<&GetFocalLength>},
        {WrapperPosition::GetLensMaxAperture, &Composite<&GetLensMaxAperture>},
        {WrapperPosition::CheckDeviceStatus, &Status},
        {WrapperPosition::GetExternalFlashSort, &Composite<&GetExternalFlashSort>},
        {WrapperPosition::GetExternalNewTypeFlashMode, &Composite<&GetExternalNewTypeFlashMode>},
        {WrapperPosition::GetWBGain, &Own<&COvRM5DeviceControl::GetWBGainOfPreset>},
        {WrapperPosition::SetWBPresetData, &Own<&COvRM5DeviceControl::SetWBPresetDataRecord>},
        {WrapperPosition::GetImagetoneData, &Data<&COvCamletDevice::GetImagetoneData>},
        {WrapperPosition::SetImagetoneData, &Data<&COvCamletDevice::SetImagetoneData>},
        {WrapperPosition::GetImgToneInfo, &Data<&COvCamletDevice::GetImgToneInfo>},
        {WrapperPosition::GetInternalFlashStatus, &Composite<&GetInternalFlashStatus>},
    };

    static_assert(RowsAscend<Row>(kRows));
    static const Row* Find(WrapperPosition position) { return FindWrapperRow<Row>(kRows, position); }
};

bool COvRM5DeviceControl::CallWrapper(u16 slot, ov::DeviceValueRecord* record) {
    if (record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    const auto position = static_cast<WrapperPosition>(slot);
    if (const PropertyWrapperRow* row = FindPropertyWrapper(position)) return RunPropertyWrapper(*row, *record);
    if (const SpecialWrappers::Row* special = SpecialWrappers::Find(position)) return special->call(*this, *record);
    return Fail(kOvErrorKind_BadValue, __LINE__);
}

bool COvRM5DeviceControl::AnswersPosition(WrapperPosition position) {
    static constexpr WrapperPosition kMethods[] = {WrapperPosition::GetClockDateTime, WrapperPosition::SetClockDateTime,
                                                   WrapperPosition::GetDeviceState};
    return FindPropertyWrapper(position) != nullptr || SpecialWrappers::Find(position) != nullptr ||
           std::find(std::begin(kMethods), std::end(kMethods), position) != std::end(kMethods);
}

}  // namespace ov::curlew
