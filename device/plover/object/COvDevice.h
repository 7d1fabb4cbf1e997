#pragma once
// The module's device object (see IOvDevice). Every request goes through one OvDevCtrlEntry-shaped
// function given at construction, the module's own export in the product.
#include "device/object/DeviceObjectCore.h"
#include "device/object/DeviceSessions.h"
#include "device/plover/object/DeviceClassToErrorKind.h"
#include "device/plover/object/DeviceObjectRecords.h"
#include "device/plover/object/IOvDevice.h"

#include <deque>
#include <map>
#include <memory>

namespace ov {

class COvDevice final : public IOvDevice {
public:
    COvDevice(OvDevCtrlEntryProc entry, DeviceLayerState& layer) : core_(entry, &DeviceClassToErrorKind), layer_(layer) {}
    ~COvDevice() override = default;
    COvDevice(const COvDevice&) = delete;
    COvDevice& operator=(const COvDevice&) = delete;

    void Destroy() override;
    bool ClearError() override;
    bool Initialize(void* moduleInstance) override;
    bool Terminate() override;
    bool EnumerateDevices(DeviceEnumCallback callback, void* context) override;
    bool GetDeviceList(DeviceListRecord& record) override;
    bool ForgetDevice(i32 deviceId) override;
    bool ForgetAllDevices() override;
    bool GetDeviceName(SourceNameRecord& record) override;

    bool OpenSession(i32 deviceId, i32* modelFlags, u8 noTransfer) override;
    bool CloseSession(i32 deviceId, u8 keep) override;
    u32 SessionSerial(i32 deviceId) override;
    bool CloseSessionOf(i32 deviceId, u32 serial, u8 keep) override;
    HeldSession SessionState(i32 deviceId, u32 serial) override { return sessions_.StateOf(deviceId, serial); }
    void CutSession(i32 deviceId, u32 serial) override { sessions_.Cut(deviceId, serial); }
    std::string DescribeSessions() const override { return sessions_.Describe(); }
    bool GetEvent(i32 deviceId, EventPollRecord& record) override;
    bool PollEvents(i32 deviceId, i32 wantedKind) override;

    bool GetObjectInfo(const DeviceValueRecord& request, ObjectInfoRecord& info) override;
    bool TakeDeferredObjectEntry(const DeviceValueRecord& request, HandleEntryRecord& entry) override;
    bool ReadObjectData(DataReadRequest& request) override;
    bool GetDateTime(i32 deviceId, DateTimeRecord& clock) override;
    bool SetDateTime(i32 deviceId, DateTimeRecord& clock) override;
    bool GetLockCamera(const DeviceValueRecord& request, SessionValueRecord& answer) override;
    bool GetImagetoneDataEx2(DeviceValueRecord& record) override;
    bool SetImagetoneDataEx2(DeviceValueRecord& record) override;
    bool GetQKHandles(DeviceValueRecord& record) override;
    bool GetQKAttrDesc(DeviceValueRecord& record) override;
    bool GetQKAttrValue(DeviceValueRecord& record) override;
    bool SetQKAttrValue(DeviceValueRecord& record) override;
    bool GetQKGroupAttrDesc(DeviceValueRecord& record) override;
    bool GetQKGroupAttrValue(DeviceValueRecord& record) override;
    bool SetQKGroupAttrValue(DeviceValueRecord& record) override;
    bool GetManualSettingLensData(DeviceValueRecord& record) override;
    bool GetLiveViewBufferSize(const DeviceValueRecord& request, LiveViewBufferSizeRecord& answer) override;

    bool RunCameraCommand(CameraCommand command, DeviceValueRecord& record) override;
    bool SendCameraCommand(DeviceValueRecord& record, i32 subCode, i32 p1, i32 p2, i32 p3) override;

    bool AccessProperty(DeviceAccessor accessor, DeviceValueRecord& record, i32 mode = 0) override;
    bool GetLensType(DeviceValueRecord& record) override;
    bool GetDeviceStatus(DeviceValueRecord& record) override;

    bool IsDeviceOpen(i32 deviceId) override;
    i32 GetDriverSessionHandle(i32 deviceId) override;
    void GetLastError(i32* kind, i32* location, i32* detail) override;
    void SetErrorFromResult(DeviceControlResult result, i32 line) override;
    void SetError(i32 kind, i32 line, i32 detail) override;
    void SetErrorFromPair(const i32* classAndDetail, i32 line) override;
    void PushEvent(i32 kind, i32 first, i32 second) override;
    void PopEvent(i32* kind, i32* first, i32* second) override;

    // The four property bodies: read (mode 0) or write (mode 1) one property index.
    bool AccessPropertyValue(u16 index, DeviceValueRecord& record, i32 mode);
    bool AccessPropertyList(u16 index, DeviceValueRecord& record, i32 mode);
    bool AccessPropertyString(u16 index, DeviceValueRecord& record, i32 mode);
    bool AccessPropertyArray(u16 index, DeviceValueRecord& record, i32 mode);

private:
    SessionRecord* FindSession(i32 deviceId);
    // Sessions the transport cut off (the camera pulled) closed on the layer and set aside, whatever their
    // counts: the camera, plugged in again, opens anew.
    void SetAsideCutOffSessions();
    bool CloseOnLayer(const SessionRecord& session, u8 keep);
    // The session of a device, or kind 3 set and null.
    SessionRecord* RequireSession(i32 deviceId, i32 line);
    // One device-control command; a failure word sets the triple. True on success.
    bool Send(u32 command, void* record, i32 line);
    // The property command for one index; the request is zeroed and filled with session, mode and index.
    bool SendProperty(PropertyRequestRecord& request, u16 index, i32 deviceId, i32 mode, i32 line);
    void QueueErrorTriple();
    bool QKDesc(u32 command, DeviceValueRecord& record, i32 line);
    bool QKValue(u32 command, DeviceValueRecord& record, i32 mode, i32 line);
    bool Imagetone(DeviceValueRecord& record, i32 mode, i32 line);

    DeviceObjectCore core_;  // error triple, event queue, listed devices, the entry
    DeviceLayerState& layer_;
    DeviceSessions<SessionRecord> sessions_;
};

}  // namespace ov
