// Device object: object, clock, data and camera commands. Each packs the caller's fields and the
// session handle into its device-control record.
#include "device/plover/object/COvDevice.h"

#include "contracts/ErrorKinds.h"

namespace ov {

// Only the object handle is copied into info. The rest of info goes out as the caller left it,
// because nothing here clears it.
bool COvDevice::GetObjectInfo(const DeviceValueRecord& request, ObjectInfoRecord& info) {
    info.handle = request.objectHandle;
    return core_.SendOnSession(RequireSession(request.deviceId, __LINE__), kOvDevCtrl_ObjectInfo, info, __LINE__);
}

bool COvDevice::TakeDeferredObjectEntry(const DeviceValueRecord& request, HandleEntryRecord& entry) {
    entry.handle = request.objectHandle;
    return core_.SendOnSession(RequireSession(request.deviceId, __LINE__), kOvDevCtrl_HandleEntry, entry, __LINE__);
}

// The exchange runs on a local record, so the caller's offset, size and second answer change only
// after success. A failed read leaves those fields as they were, and the same request can be
// issued again.
bool COvDevice::ReadObjectData(DataReadRequest& request) {
    bool vendorData = request.requestType == kOvObjectData_VendorData;
    ObjectDataRecord data{};
    data.handle = request.objectHandle;
    data.dataType = request.requestType;
    // Vendor data and the other types use opposite fields. With lastChunk 1 and offset 4096, a
    // vendor read sends parameter 1 and offset 0, while any other type sends parameter 0 and
    // offset 4096.
    data.parameter = vendorData ? request.lastChunk : 0;
    data.offset = vendorData ? 0 : request.offset;
    data.length = request.size;
    data.buffer = request.buffer;
    // The source id doubles as the device id here; the cast matches the i32 that sessions are
    // looked up by.
    if (!core_.SendOnSession(RequireSession(static_cast<i32>(request.sourceId), __LINE__), kOvDevCtrl_ObjectData, data,
                             __LINE__))
        return false;
    // Only a vendor read gets its offset replaced by the answer. For other types request.offset
    // stays what the caller passed, so a caller reading in chunks has to advance it.
    if (vendorData) {
        request.offset = data.offset;
        request.secondAnswer = data.extra;
    }
    // The delivered size: the chunked reads of the device control take it from here.
    request.size = data.length;
    return true;
}

// Reading and setting the clock share one command and one record type, and mode alone tells them
// apart. It is overwritten here, so whatever mode the caller left in clock has no effect.
bool COvDevice::GetDateTime(i32 deviceId, DateTimeRecord& clock) {
    clock.mode = kOvDevCtrlMode_Get;
    return core_.SendOnSession(RequireSession(deviceId, __LINE__), kOvDevCtrl_DateTime, clock, __LINE__);
}

bool COvDevice::SetDateTime(i32 deviceId, DateTimeRecord& clock) {
    clock.mode = kOvDevCtrlMode_Set;
    return core_.SendOnSession(RequireSession(deviceId, __LINE__), kOvDevCtrl_DateTime, clock, __LINE__);
}

// The request supplies nothing but the device id; the answer record is sent and filled in place.
bool COvDevice::GetLockCamera(const DeviceValueRecord& request, SessionValueRecord& answer) {
    return core_.SendOnSession(RequireSession(request.deviceId, __LINE__), kOvDevCtrl_SessionValue, answer, __LINE__);
}

bool COvDevice::GetLiveViewBufferSize(const DeviceValueRecord& request, LiveViewBufferSizeRecord& answer) {
    return core_.SendOnSession(RequireSession(request.deviceId, __LINE__), kOvDevCtrl_LiveViewBufferSize, answer,
                               __LINE__);
}

// ---- picture-style, flash-unit and lens data ----------------------------------------------------------

bool COvDevice::Imagetone(DeviceValueRecord& record, i32 mode, i32 line) {
    // Zeroed first, so a field not assigned below goes out as 0. The line argument comes from the
    // public get or set, which places an error at that method instead of in this shared body.
    ImagetoneDataRecord data{};
    data.mode = mode;
    data.item = record.param1;
    data.param2 = record.param2;
    // On a read this field works both ways: the caller's length goes out and the answered one
    // comes back. A caller that passes 614 and gets 36 will send 36 next time unless it restores
    // the length before reusing the record.
    data.length = record.data.length;
    data.param3 = record.pictureStyleParam;
    data.data = record.data.data;
    if (!core_.SendOnSession(RequireSession(record.deviceId, line), kOvDevCtrl_ImagetoneData, data, line)) return false;
    // A read answers the block's own length (36 or 614 bytes).
    if (mode == kOvDevCtrlMode_Get) record.data.length = data.length;
    return true;
}

bool COvDevice::GetImagetoneDataEx2(DeviceValueRecord& record) {
    return Imagetone(record, kOvDevCtrlMode_Get, __LINE__);
}
bool COvDevice::SetImagetoneDataEx2(DeviceValueRecord& record) {
    return Imagetone(record, kOvDevCtrlMode_Set, __LINE__);
}

bool COvDevice::GetQKHandles(DeviceValueRecord& record) {
    // The answer is taken from the local record only on success, so a failure leaves the caller's
    // length intact.
    QKHandlesRecord data{};
    data.parameter = record.param1;
    data.length = record.data.length;
    data.data = record.data.data;
    if (!core_.SendOnSession(RequireSession(record.deviceId, __LINE__), kOvDevCtrl_QKHandles, data, __LINE__))
        return false;
    record.data.length = data.length;
    return true;
}

// Body for the single and the group description, which differ only in the command passed in. Both
// parameters are always sent, since a description is only ever read.
bool COvDevice::QKDesc(u32 command, DeviceValueRecord& record, i32 line) {
    QKDescRecord data{};
    data.param1 = record.param1;
    data.param2 = record.param2;
    data.length = record.data.length;
    data.data = record.data.data;
    if (!core_.SendOnSession(RequireSession(record.deviceId, line), command, data, line)) return false;
    record.data.length = data.length;
    return true;
}

// A get sends both parameters and copies the received length back; a set sends only the data.
bool COvDevice::QKValue(u32 command, DeviceValueRecord& record, i32 mode, i32 line) {
    QKValueRecord data{};
    data.mode = mode;
    // On a set the parameters keep the 0 from initialisation. With param1 5 and param2 2, a get
    // sends 5 and 2, and a set sends 0 and 0.
    if (mode == kOvDevCtrlMode_Get) {
        data.param1 = record.param1;
        data.param2 = record.param2;
    }
    data.length = record.data.length;
    data.data = record.data.data;
    if (!core_.SendOnSession(RequireSession(record.deviceId, line), command, data, line)) return false;
    // After a set the caller's length still describes the data it supplied.
    if (mode == kOvDevCtrlMode_Get) record.data.length = data.length;
    return true;
}

bool COvDevice::GetQKAttrDesc(DeviceValueRecord& record) { return QKDesc(kOvDevCtrl_QKAttrDesc, record, __LINE__); }
bool COvDevice::GetQKGroupAttrDesc(DeviceValueRecord& record) {
    return QKDesc(kOvDevCtrl_QKGroupAttrDesc, record, __LINE__);
}
bool COvDevice::GetQKAttrValue(DeviceValueRecord& record) {
    return QKValue(kOvDevCtrl_QKAttrValue, record, kOvDevCtrlMode_Get, __LINE__);
}
bool COvDevice::SetQKAttrValue(DeviceValueRecord& record) {
    return QKValue(kOvDevCtrl_QKAttrValue, record, kOvDevCtrlMode_Set, __LINE__);
}
bool COvDevice::GetQKGroupAttrValue(DeviceValueRecord& record) {
    return QKValue(kOvDevCtrl_QKGroupAttrValue, record, kOvDevCtrlMode_Get, __LINE__);
}
bool COvDevice::SetQKGroupAttrValue(DeviceValueRecord& record) {
    return QKValue(kOvDevCtrl_QKGroupAttrValue, record, kOvDevCtrlMode_Set, __LINE__);
}

// On success record.data.length keeps the value the caller passed, so it must not be taken for a
// received size.
bool COvDevice::GetManualSettingLensData(DeviceValueRecord& record) {
    LensDataRecord data{};
    data.parameter = record.param1;
    data.length = record.data.length;
    data.data = record.data.data;
    return core_.SendOnSession(RequireSession(record.deviceId, __LINE__), kOvDevCtrl_ManualSettingLensData, data,
                               __LINE__);
}

// ---- camera commands ----------------------------------------------------------------------------------

bool COvDevice::SendCameraCommand(DeviceValueRecord& record, i32 subCode, i32 p1, i32 p2, i32 p3) {
    // Values are matched to the record by position, so the order here has to follow the order of
    // its fields.
    CameraCommandRecord command{0, subCode, p1, p2, p3};
    return core_.SendOnSession(RequireSession(record.deviceId, __LINE__), kOvDevCtrl_CameraCommand, command, __LINE__);
}

// The table decides everything but the device: the row gives the sub-code and says where each of
// the three parameters comes from. LockCamera sends sub-code 5 with 1, 0, 0 and UnlockCamera sends
// 5 with 0, 0, 0. PreCapture with a current value of 3 sends sub-code 2 with 3, 0, 0.
bool COvDevice::RunCameraCommand(CameraCommand command, DeviceValueRecord& record) {
    const CameraCommandRow* row = FindCameraCommand(command);
    // A command without a row sends nothing; its number is kept as the error detail.
    if (row == nullptr) {
        SetError(static_cast<i32>(kOvErrorKind_Unexpected), __LINE__, static_cast<i32>(command));
        return false;
    }
    auto arg = [&record](CommandArg source) -> i32 {
        switch (source) {
        case CommandArg::One:
            return 1;
        case CommandArg::P1:
            return record.param1;
        case CommandArg::P2:
            return record.param2;
        case CommandArg::P3:
            return record.param3;
        case CommandArg::Value:
            return record.value.current;
        // CommandArg::Zero has no case of its own and ends here. A source added to the enum
        // without a case would also be sent as 0.
        default:
            return 0;
        }
    };
    return SendCameraCommand(record, row->subCode, arg(row->args[0]), arg(row->args[1]), arg(row->args[2]));
}

}  // namespace ov
