#pragma once
// Camlet's device object: turns each request of the device control into a command of Camlet's
// OvDevCtrlEntry (given at construction: the module's own entry, or a test's), keeps a record per
// opened session and per listed device, an error triple and the queue of module events into which it
// translates the session's events. Used on the host's thread under the facade's lock only.
#include "device/curlew/records/CameraCommandRecords.h"
#include "device/curlew/records/DevCtrlRecords.h"
#include "device/curlew/object/CameraCommandTable.h"
#include "device/curlew/object/PropertyAccessorTable.h"
#include "device/curlew/object/DeviceObjectRecords.h"
#include "contracts/DeviceRequestRecords.h"
#include "device/object/DeviceObjectCore.h"
#include "device/object/DeviceSessions.h"
#include <map>
#include <string>
#include <memory>

namespace ov::curlew {

// The name the module's debug output goes under.
inline constexpr char kDebugOutputName[] = "Camlet";

using DeviceEnumCallback = std::int32_t (*)(std::int32_t deviceId, const char* name, void* userData);

class COvCamletDevice {
public:
    explicit COvCamletDevice(OvDevCtrlEntryProc entry);
    COvCamletDevice(const COvCamletDevice&) = delete;
    COvCamletDevice& operator=(const COvCamletDevice&) = delete;
    virtual ~COvCamletDevice() = default;

    // Closes every session (a record whose close is refused goes too, so that this ends), forgets every
    // device and deletes the object.
    void Destroy();
    // Closes every session, each to its last open count; a record whose close is refused goes too.
    void CloseAllSessions();
    bool ClearError();
    bool Initialize(void* moduleInstance);
    bool Terminate();
    bool EnumerateDevices(DeviceEnumCallback callback, void* userData);
    bool GetDeviceList(DeviceListRecord& record);
    bool ForgetDevice(std::int32_t deviceId);
    bool ForgetAllDevices();
    bool GetDeviceName(SourceNameRecord& record);
    bool OpenSession(std::int32_t deviceId, std::int32_t* modelFlags);
    bool CloseSession(std::int32_t deviceId);
    // The serial of the device's open session (0: none): a source that opened it keeps it, and closes with
    // it that session, also once the transport cut it off and the camera, plugged in again, opened anew.
    std::uint32_t SessionSerial(std::int32_t deviceId);
    bool CloseSessionOf(std::int32_t deviceId, std::uint32_t serial);
    // What became of the session of that serial: every source holding it meets the same answer. A source
    // whose calls learned that the camera is gone cuts it for them all.
    HeldSession SessionState(std::int32_t deviceId, std::uint32_t serial) const {
        return sessions_.StateOf(deviceId, serial);
    }
    void CutSession(std::int32_t deviceId, std::uint32_t serial) { sessions_.Cut(deviceId, serial); }
    // The session records, for a line of the module's debug output.
    std::string DescribeSessions() const { return sessions_.Describe(); }
    bool GetEvent(std::int32_t deviceId, ModuleEventRecord& record);
    bool PollEvents(std::int32_t deviceId, std::int32_t wantedKind);
    bool GetObjectInfo(const DeviceValueRecord& request, ObjectInfoRecord& info);
    bool ReadObjectData(DeviceValueRecord& record);
    bool GetDateTime(std::int32_t deviceId, DateTimeRecord& clock);
    bool SetDateTime(std::int32_t deviceId, DateTimeRecord& clock);
    bool GetLockCamera(DeviceValueRecord& record);
    bool SetWBPresetData(std::int32_t deviceId, WBPresetDataRecord& record);
    bool GetImagetoneData(DeviceValueRecord& record) { return ImagetoneData(record, 0); }
    bool SetImagetoneData(DeviceValueRecord& record) { return ImagetoneData(record, 1); }
    bool GetImgToneInfo(DeviceValueRecord& record);

    // The camera commands, one per row of the command table.
#define OV_CAMLET_COMMAND_OPERATION(name, subCode, p1, p2) bool name(DeviceValueRecord& record);
    OV_CAMLET_CAMERA_COMMANDS(OV_CAMLET_COMMAND_OPERATION)
#undef OV_CAMLET_COMMAND_OPERATION

    // The property accessors, one per row of the accessor table; a get-only one ignores the mode.
#define OV_CAMLET_ACCESSOR_OPERATION(name, property, body, mode) \
    bool name(DeviceValueRecord& record, std::int32_t accessMode = 0);
    OV_CAMLET_DEVICE_ACCESSORS(OV_CAMLET_ACCESSOR_OPERATION)
#undef OV_CAMLET_ACCESSOR_OPERATION

    bool IsDeviceOpen(std::int32_t deviceId);
    std::int32_t GetDriverSessionHandle(std::int32_t deviceId);
    void GetLastError(std::int32_t* kind, std::int32_t* location, std::int32_t* detail);
    void SetErrorFromResult(DeviceControlResult result, std::int32_t line);
    void SetError(std::int32_t kind, std::int32_t line, std::int32_t detail);
    void SetErrorFromPair(const std::int32_t* classAndDetail, std::int32_t line);
    void PushEvent(std::int32_t event, std::int32_t p1, std::int32_t p2);
    void PopEvent(std::int32_t* event, std::int32_t* p1, std::int32_t* p2);

    // The shared bodies of the accessors: read (mode 0) or write (mode 1) one property index.
    bool AccessPropertyList(std::uint16_t index, DeviceValueRecord& record, std::int32_t mode);
    bool AccessPropertyValue(std::uint16_t index, DeviceValueRecord& record, std::int32_t mode);
    bool AccessPropertyString(std::uint16_t index, DeviceValueRecord& record, std::int32_t mode);
    bool SendCameraCommand(DeviceValueRecord& record, std::int32_t subCode, std::int32_t p1, std::int32_t p2);

    // Command 10 for one index of the device's session (kind 3 without one, 112 while it is busy); the
    // request arrives zeroed but for what a set sends.
    bool SendPropertyRequest(PropertyRequestRecord& request, std::uint16_t index, std::int32_t deviceId,
                             std::int32_t mode, std::int32_t line = __builtin_LINE());

    // The model flags of the last opened session.
    std::int32_t ModelFlags() const { return modelFlags_; }
    // Sessions whose record exists (open or aborted), for the facade's checks.
    const SessionRecord* FindSessionRecord(std::int32_t deviceId) const;

private:
    SessionRecord* FindSession(std::int32_t deviceId);
    // Sessions the transport cut off (the camera pulled) closed on the layer and set aside, whatever their
    // counts: the camera, plugged in again, opens anew.
    void SetAsideCutOffSessions();
    bool CloseOnLayer(const SessionRecord& session);
    // The session record of a device, or kind 3 and null; with `refuseBusy` a busy one gives kind 112.
    SessionRecord* RequireSession(std::int32_t deviceId, std::int32_t line, bool refuseBusy = false);
    bool Send(std::uint32_t command, void* record, std::int32_t line);
    bool DateTime(std::int32_t deviceId, DateTimeRecord& clock, std::int32_t mode);
    bool ImagetoneData(DeviceValueRecord& record, std::int32_t mode);
    // The module events of a changed property (kinds 2 and 3); false when an event was pushed.
    bool TranslatePropertyChange(SessionRecord& session, std::int32_t event, std::uint16_t index, std::int32_t value);

    DeviceObjectCore core_;  // error triple, event queue, listed devices, the entry (shared with CamletB)
    void* moduleInstance_ = nullptr;
    DeviceSessions<SessionRecord> sessions_;
    std::int32_t modelFlags_ = 0;
};

// Creates the device object on the given entry: 3 for a null out pointer, 7 when no memory (null
// stored), else 0.
std::int32_t CreateDevice(COvCamletDevice** device, OvDevCtrlEntryProc entry);

}  // namespace ov::curlew
