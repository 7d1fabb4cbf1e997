// Camlet's device control: the property operations of the operation table (one body), the composites
// that read several properties under one hold of the lock, the status check, and the operations of the
// record form that CallWrapper reaches by interface position.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "devicecontrol/curlew/COvRM5DeviceControl.h"
#include "devicecontrol/curlew/wrappers/FrameworkPositions.h"
#include "devicecontrol/curlew/wrappers/PropertyWrapperTable.h"
#include "devicecontrol/curlew/convert/ValueConverters.h"
#include "devicecontrol/curlew/convert/ValueFields.h"
#include "contracts/ErrorKinds.h"
#include "devicecontrol/convert/Conversion.h"

namespace ov::curlew {

namespace {

constexpr std::int32_t kModeGet = 0, kModeSet = 1;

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

void SetRange(DeviceValueArea& area, std::int32_t value, std::int32_t def, std::int32_t min, std::int32_t max) {
    area.current = value;
    area.defaultValue = def;
    area.minimum = min;
    area.maximum = max;
}

// One read of a read-only property into a record of its own; its value.
struct Reader {
    COvCamletDevice& device;
    std::int32_t deviceId;
    std::int32_t value = 0;
    bool operator()(DeviceAccessor accessor) {
        DeviceValueRecord record{};
        record.deviceId = deviceId;
        if (!CallAccessor(device, accessor, record, kModeGet)) return false;
        value = record.value;
        return true;
    }
};

// The first status bit found gives the kind of CheckDeviceStatus, in this order.
struct StatusBit {
    std::int32_t bits;
    u32 kind;
};
constexpr StatusBit kStatusBits[] = {{0x81, 11}, {0x10, 69}, {0x20, 67}, {0x40, 68}, {0x02, 66}};

}  // namespace

bool COvRM5DeviceControl::RunOperation(const OperationRow& row, ov::DeviceValueRecord& host) {
    COvCamletDevice* device = CheckedDevice(host.deviceId, __LINE__);
    if (device == nullptr) return false;
    const AccessorShape shape = ShapeOf(row.accessor);
    DeviceValueRecord record = ToDevice(host, shape);
    if (row.form == OperationForm::Set) {
        // The caller finds a module value in the record afterwards, whatever the camera answered.
        const bool ok = convert::ConvertAroundSet(row.conversion, host.value.current, [&] {
            if (shape != AccessorShape::String) record.value = host.value.current;
            ControlLockScope scope(lock_);
            return CallAccessor(*device, row.accessor, record, kModeSet);
        });
        return ok || FetchDeviceError();
    }
    bool ok;
    {
        ControlLockScope scope(lock_);
        ok = CallAccessor(*device, row.accessor, record, kModeGet);
    }
    if (!ok) return FetchDeviceError();
    ToHost(record, shape, host);
    ConvertReadFields(row.conversion, host);
    return true;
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

bool COvRM5DeviceControl::GetExternalFlashStatus(ov::DeviceValueRecord& host) {
    std::int32_t status = 0;
    const bool ok = CallDevice(host.deviceId, __LINE__, [&](COvCamletDevice& d) {
        Reader read{d, host.deviceId};
        if (!read(DeviceAccessor::GetExternalFlashStatusD120)) return false;
        if (read.value == 0) return true;
        if (!read(DeviceAccessor::GetExternalFlashStatusD122)) return false;
        if (read.value != 0) {
            if (!read(DeviceAccessor::GetDeviceStatus)) return false;
            if ((read.value & 0x10) != 0) {
                status = 3;
                return true;
            }
            if (!read(DeviceAccessor::GetExternalFlashStatusD121)) return false;
            status = read.value != 0 ? 2 : 1;
            return true;
        }
        if (!read(DeviceAccessor::GetExternalFlashStatusD121)) return false;
        status = read.value != 0 ? 5 : 4;
        return true;
    });
    if (ok) SetRange(host.value, status, 0, 0, 5);
    return ok;
}

bool COvRM5DeviceControl::GetExternalNewTypeFlashMode(ov::DeviceValueRecord& host) {
    DeviceValueRecord mode{};
    mode.deviceId = host.deviceId;
    bool attached = false;
    const bool ok = CallDevice(host.deviceId, __LINE__, [&](COvCamletDevice& d) {
        Reader read{d, host.deviceId};
        if (!read(DeviceAccessor::GetExternalFlashStatusD120)) return false;
        if (read.value != 1) return true;
        if (!read(DeviceAccessor::GetExternalFlashStatusD122)) return false;
        if (read.value == 0) return true;
        attached = true;
        return d.GetExternalNewTypeFlashMode(mode);
    });
    if (!ok) return false;
    if (!attached) {
        SetRange(host.value, 8, 8, 8, 8);
        return true;
    }
    using convert::ConvertFlashValue;
    SetRange(host.value, ConvertFlashValue(static_cast<u32>(mode.value)), ConvertFlashValue(static_cast<u32>(mode.defaultValue)),
             ConvertFlashValue(static_cast<u32>(mode.minimum)), ConvertFlashValue(static_cast<u32>(mode.maximum)));
    return true;
}

bool COvRM5DeviceControl::GetInternalFlashStatus(ov::DeviceValueRecord& host) {
    return CallDevice(host.deviceId, __LINE__, [&](COvCamletDevice& d) {
        Reader read{d, host.deviceId};
        if (!read(DeviceAccessor::GetInternalFlashStatusD1C0)) return false;
        if (read.value == 0) {
            host.value.current = 2;
            return true;
        }
        if (!read(DeviceAccessor::GetInternalFlashStatusD1C1)) return false;
        host.value.current = read.value == 0 ? 1 : 0;
        return true;
    });
}

bool COvRM5DeviceControl::GetLensStatus(ov::DeviceValueRecord& host) {
    std::int32_t status = 0x30000;
    const bool ok = CallDevice(host.deviceId, __LINE__, [&](COvCamletDevice& d) {
        Reader read{d, host.deviceId};
        if (!read(DeviceAccessor::GetLensInfoD0E1)) return false;
        if (read.value != 1) return true;
        if (!read(DeviceAccessor::GetDeviceStatus)) return false;
        status = (read.value & 0x20) != 0 ? 0x20000 : 0x10000;
        return true;
    });
    if (ok) SetRange(host.value, status, 0x10000, 0x10000, 0x30000);
    return ok;
}

bool COvRM5DeviceControl::GetFocalLength(ov::DeviceValueRecord& host) {
    return CallDevice(host.deviceId, __LINE__, [&](COvCamletDevice& d) {
        Reader read{d, host.deviceId};
        if (!read(DeviceAccessor::GetFocalLengthMin)) return false;
        host.value.minimum = read.value;
        if (!read(DeviceAccessor::GetFocalLengthMax)) return false;
        host.value.maximum = read.value;
        if (!read(DeviceAccessor::GetFocalLength)) return false;
        host.value.current = read.value;
        return true;
    });
}

bool COvRM5DeviceControl::GetLensMaxAperture(ov::DeviceValueRecord& host) {
    if (CheckedDevice(host.deviceId, __LINE__) == nullptr) return false;
    host.value.current = 0;
    return CallDevice(host.deviceId, __LINE__, [&](COvCamletDevice& d) {
        Reader read{d, host.deviceId};
        if (!read(DeviceAccessor::GetLensMaxApertureMin)) return false;
        host.value.minimum = read.value;
        if (!read(DeviceAccessor::GetLensMaxApertureMax)) return false;
        host.value.maximum = read.value;
        return true;
    });
}

bool COvRM5DeviceControl::GetExternalFlashSort(ov::DeviceValueRecord& host) {
    bool attached = false;
    const bool ok = CallDevice(host.deviceId, __LINE__, [&](COvCamletDevice& d) {
        Reader read{d, host.deviceId};
        if (!read(DeviceAccessor::GetExternalFlashStatusD120)) return false;
        host.value.current = 3;
        if (read.value == 0) return true;
        if (!read(DeviceAccessor::GetExternalFlashStatusD122)) return false;
        host.value.current = read.value;
        attached = true;
        return true;
    });
    if (!ok || !attached) return ok;
    // An unknown unit kind must not read as success: it carries kind 3 like every other bad value.
    if (!ov::convert::Convert(ov::convert::ConversionId::ExternalFlashSort, host.value.current,
                              ov::convert::Direction::ToModule))
        return Fail(kOvErrorKind_BadValue, __LINE__);
    return true;
}

bool COvRM5DeviceControl::GetWBGain(ov::DeviceValueRecord* record, i32 channel) {
    if (record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    static constexpr DeviceAccessor kChannels[] = {DeviceAccessor::GetWBGainD025, DeviceAccessor::GetWBGainD026};
    if (CheckedDevice(record->deviceId, __LINE__) == nullptr) return false;
    if (channel < 0 || channel >= static_cast<i32>(std::size(kChannels))) return true;  // no such channel: nothing read
    DeviceValueRecord gain = ToDevice(*record, AccessorShape::Value);
    if (!CallDevice(record->deviceId, __LINE__,
                    [&](COvCamletDevice& d) { return CallAccessor(d, kChannels[channel], gain, kModeGet); }))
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

// The operations of the record form that are no row of the operation table.
struct COvRM5DeviceControl::SpecialOperations {
    using Call = bool (*)(COvRM5DeviceControl& control, ov::DeviceValueRecord& record);
    struct Row {
        OperationPosition position;
        Call call;
    };
    template <bool (COvRM5DeviceControl::*Operation)(ov::DeviceValueRecord&)>
    static bool Own(COvRM5DeviceControl& c, ov::DeviceValueRecord& r) {
        return (c.*Operation)(r);
    }
    // Facade entries of the interface, declared by the class or by the core it derives from.
    template <auto Operation>
    static bool Facade(COvRM5DeviceControl& c, ov::DeviceValueRecord& r) {
        return (c.*Operation)(&r);
    }
    template <bool (COvCamletDevice::*Operation)(DeviceValueRecord&)>
    static bool Data(COvRM5DeviceControl& c, ov::DeviceValueRecord& r) {
        return c.ImagetoneData(r, Operation);
    }
    template <CameraCommand Command>
    static bool Cmd(COvRM5DeviceControl& c, ov::DeviceValueRecord& r) {
        return c.RunCameraCommand(Command, &r);
    }

    // In position order.
    static constexpr Row kRows[] = {
        {OperationPosition::DeleteDramImage, &Facade<&COvRM5DeviceControl::DeleteDramImage>},
        {OperationPosition::IsObjectAvailable, &Facade<&COvRM5DeviceControl::IsObjectAvailable>},
        {OperationPosition::GetObjectInfo, &Facade<&COvRM5DeviceControl::GetObjectInfo>},
        {OperationPosition::Capture, &Cmd<CameraCommand::Capture>},
        {OperationPosition::AFCapture, &Cmd<CameraCommand::AFCapture>},
        {OperationPosition::TerminateCapture, &Cmd<CameraCommand::TerminateCapture>},
        {OperationPosition::PreCapture, &Cmd<CameraCommand::PreCapture>},
        {OperationPosition::ContrastAF, &Cmd<CameraCommand::ContrastAF>},
        {OperationPosition::LockCamera, &Cmd<CameraCommand::LockCamera>},
        {OperationPosition::UnlockCamera, &Cmd<CameraCommand::UnlockCamera>},
        {OperationPosition::GetLockCamera, &Facade<&COvRM5DeviceControl::GetLockCamera>},
        {OperationPosition::CaptureDustImage, &Cmd<CameraCommand::CaptureDustImage>},
        {OperationPosition::StartLiveView, &Cmd<CameraCommand::StartLiveView>},
        {OperationPosition::EndLiveView, &Cmd<CameraCommand::EndLiveView>},
        {OperationPosition::MFDrive, &Cmd<CameraCommand::MFDrive>},
        {OperationPosition::ChangeContrastAFArea, &Cmd<CameraCommand::ChangeContrastAFArea>},
        {OperationPosition::DeleteCustomImagetone, &Cmd<CameraCommand::DeleteCustomImagetone>},
        {OperationPosition::StartMovieRecInCard, &Cmd<CameraCommand::StartMovieRecInCard>},
        {OperationPosition::EndMovieRecInCard, &Cmd<CameraCommand::EndMovieRecInCard>},
        {OperationPosition::GetExternalFlashStatus, &Own<&COvRM5DeviceControl::GetExternalFlashStatus>},
        {OperationPosition::GetLensStatus, &Own<&COvRM5DeviceControl::GetLensStatus>},
        {OperationPosition::GetFocalLength, &Own<&COvRM5DeviceControl::GetFocalLength>},
        {OperationPosition::GetLensMaxAperture, &Own<&COvRM5DeviceControl::GetLensMaxAperture>},
        {OperationPosition::CheckDeviceStatus, &Facade<&COvRM5DeviceControl::CheckDeviceStatus>},
        {OperationPosition::GetWBGain, &Own<&COvRM5DeviceControl::GetWBGainOfPreset>},
        {OperationPosition::SetWBPresetData, &Own<&COvRM5DeviceControl::SetWBPresetDataRecord>},
        {OperationPosition::GetExternalFlashSort, &Own<&COvRM5DeviceControl::GetExternalFlashSort>},
        {OperationPosition::GetExternalNewTypeFlashMode, &Own<&COvRM5DeviceControl::GetExternalNewTypeFlashMode>},
        {OperationPosition::GetInternalFlashStatus, &Own<&COvRM5DeviceControl::GetInternalFlashStatus>},
        {OperationPosition::GetImagetoneData, &Data<&COvCamletDevice::GetImagetoneData>},
        {OperationPosition::SetImagetoneData, &Data<&COvCamletDevice::SetImagetoneData>},
        {OperationPosition::GetImgToneInfo, &Data<&COvCamletDevice::GetImgToneInfo>},
    };

    static const Row* Find(u16 position) {
        for (const Row& row : kRows)
            if (static_cast<u16>(row.position) == position) return &row;
        return nullptr;
    }
};

bool COvRM5DeviceControl::CallWrapper(u16 position, ov::DeviceValueRecord* record) {
    const std::optional<OperationPosition> operation = OperationForFrameworkPosition(position);
    if (!operation) return Fail(kOvErrorKind_BadValue, __LINE__);
    return CallOperation(*operation, record);
}

bool COvRM5DeviceControl::CallOperation(OperationPosition operation, ov::DeviceValueRecord* record) {
    if (record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    const auto position = static_cast<u16>(operation);
    if (const OperationRow* row = FindOperationRow(position)) return RunOperation(*row, *record);
    if (const SpecialOperations::Row* special = SpecialOperations::Find(position)) return special->call(*this, *record);
    return Fail(kOvErrorKind_BadValue, __LINE__);
}

}  // namespace ov::curlew
