#pragma once
// The device layer as the device control sees it: one object per module that packs every request
// into its OvDevCtrlEntry record, keeps the listed devices and the open sessions, translates device
// events into device-control events and carries the last device error as a triple {kind, location,
// detail}. Unless said otherwise an operation answers true on success; a failure sets the triple
// and answers false. Every operation that names a device needs an open session for it (else kind 3).
// The object takes no lock: callers serialise their calls.
#include "base/OvTypes.h"
#include "contracts/DeviceRequestRecords.h"
#include "device/plover/object/CameraCommandTable.h"
#include "device/plover/object/PropertyAccessorTable.h"
#include "device/object/DeviceSessions.h"
#include "device/plover/records/DevCtrlRecords.h"
#include <string>

namespace ov {

// The name the module's debug output goes under.
inline constexpr char kDebugOutputName[] = "CamletB";

// Called once per listed device by EnumerateDevices; a non-zero answer ends the enumeration with
// that value as the error kind.
using DeviceEnumCallback = i32 (*)(i32 deviceId, const char* name, void* context);

class IOvDevice {
public:
    virtual ~IOvDevice() = default;

    // Lifecycle and device list.
    virtual void Destroy() = 0;  // closes what is left, then deletes
    virtual bool ClearError() = 0;
    virtual bool Initialize(void* moduleInstance) = 0;  // opens the layer once; always true
    virtual bool Terminate() = 0;                       // closes the layer; rewrites the triple
    virtual bool EnumerateDevices(DeviceEnumCallback callback, void* context) = 0;
    virtual bool GetDeviceList(DeviceListRecord& record) = 0;
    virtual bool ForgetDevice(i32 deviceId) = 0;
    virtual bool ForgetAllDevices() = 0;
    virtual bool GetDeviceName(SourceNameRecord& record) = 0;  // unknown device: kind 8

    // Sessions (counted per device) and events.
    virtual bool OpenSession(i32 deviceId, i32* modelFlags, u8 noTransfer) = 0;
    virtual bool CloseSession(i32 deviceId, u8 keep) = 0;
    // The serial of the device's open session (0: none): a source that opened it keeps it, and closes with
    // it that session, also once the transport cut it off and the camera, plugged in again, opened anew.
    virtual u32 SessionSerial(i32 deviceId) = 0;
    virtual bool CloseSessionOf(i32 deviceId, u32 serial, u8 keep) = 0;
    // What became of the session of that serial: every source holding it meets the same answer. A source
    // whose calls learned that the camera is gone cuts it for them all.
    virtual HeldSession SessionState(i32 deviceId, u32 serial) = 0;
    virtual void CutSession(i32 deviceId, u32 serial) = 0;
    // The session records, for a line of the module's debug output.
    virtual std::string DescribeSessions() const { return {}; }
    // Polls once and hands out the oldest queued record. True when nothing is pending; false when the
    // record now holds an event or a queued error: its kind, then for kinds 3 and 4 the property
    // index and value, else the two parameters; its queuedBefore field is then 1 (0 when true).
    virtual bool GetEvent(i32 deviceId, EventPollRecord& record) = 0;
    // True when the poll queued nothing; false when it queued an event or its own error triple.
    virtual bool PollEvents(i32 deviceId, i32 wantedKind) = 0;

    // Objects, clock and data commands.
    virtual bool GetObjectInfo(const DeviceValueRecord& request, ObjectInfoRecord& info) = 0;
    virtual bool TakeDeferredObjectEntry(const DeviceValueRecord& request, HandleEntryRecord& entry) = 0;
    virtual bool ReadObjectData(DataReadRequest& request) = 0;
    virtual bool GetDateTime(i32 deviceId, DateTimeRecord& clock) = 0;
    virtual bool SetDateTime(i32 deviceId, DateTimeRecord& clock) = 0;
    virtual bool GetLockCamera(const DeviceValueRecord& request, SessionValueRecord& answer) = 0;
    virtual bool GetImagetoneDataEx2(DeviceValueRecord& record) = 0;
    virtual bool SetImagetoneDataEx2(DeviceValueRecord& record) = 0;
    virtual bool GetQKHandles(DeviceValueRecord& record) = 0;
    virtual bool GetQKAttrDesc(DeviceValueRecord& record) = 0;
    virtual bool GetQKAttrValue(DeviceValueRecord& record) = 0;
    virtual bool SetQKAttrValue(DeviceValueRecord& record) = 0;
    virtual bool GetQKGroupAttrDesc(DeviceValueRecord& record) = 0;
    virtual bool GetQKGroupAttrValue(DeviceValueRecord& record) = 0;
    virtual bool SetQKGroupAttrValue(DeviceValueRecord& record) = 0;
    virtual bool GetManualSettingLensData(DeviceValueRecord& record) = 0;
    virtual bool GetLiveViewBufferSize(const DeviceValueRecord& request, LiveViewBufferSizeRecord& answer) = 0;

    // Camera commands: one of the named commands, or any sub-code with its three parameters.
    virtual bool RunCameraCommand(CameraCommand command, DeviceValueRecord& record) = 0;
    virtual bool SendCameraCommand(DeviceValueRecord& record, i32 subCode, i32 p1, i32 p2, i32 p3) = 0;

    // Property accessors: a get-only accessor ignores `mode` and reads; a get/set one reads with
    // mode 0 and writes the record's value with mode 1.
    virtual bool AccessProperty(DeviceAccessor accessor, DeviceValueRecord& record, i32 mode = 0) = 0;
    virtual bool GetLensType(DeviceValueRecord& record) = 0;
    virtual bool GetDeviceStatus(DeviceValueRecord& record) = 0;  // the status flags kept by the session

    // Session and error state.
    virtual bool IsDeviceOpen(i32 deviceId) = 0;
    virtual i32 GetDriverSessionHandle(i32 deviceId) = 0;  // 0 when no session
    virtual void GetLastError(i32* kind, i32* location, i32* detail) = 0;
    virtual void SetErrorFromResult(DeviceControlResult result, i32 line) = 0;
    virtual void SetError(i32 kind, i32 line, i32 detail) = 0;
    virtual void SetErrorFromPair(const i32* classAndDetail, i32 line) = 0;
    virtual void PushEvent(i32 kind, i32 first, i32 second) = 0;
    virtual void PopEvent(i32* kind, i32* first, i32* second) = 0;  // zeros when the list is empty
};

// The device layer's own state: its instance handle, set once the layer was opened (null: closed).
struct DeviceLayerState {
    void* instance = nullptr;
};

// Makes the module's device object, bound to the module's OvDevCtrlEntry: 3 for a null argument,
// 7 when it cannot be allocated (the pointer is then null), else 0.
i32 CreateDevice(IOvDevice** device);
// The same bound to another entry and layer state (tests, tools).
i32 CreateDevice(IOvDevice** device, OvDevCtrlEntryProc entry, DeviceLayerState& layer);

}  // namespace ov
