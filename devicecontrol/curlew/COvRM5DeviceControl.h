#pragma once
// Class 0x8302 of Camlet: one device-control instance. It answers the framework's device-control
// interface (so the shared module, source and item objects drive it as they drive CamletB's) over
// Camlet's own device object, records, operation table, value conversions and events. Every instance
// forwards to the process-wide device object and shares the device registries; it keeps its own object
// cache, pending objects, lock and error carrier. A source may outlive the module object that closed the
// device layer: the device check then fails (kind 3) and nothing reaches the freed device object.
#include <list>
#include <map>
#include <memory>

#include "device/curlew/object/ObjectInfoCache.h"
#include "devicecontrol/curlew/DeviceControlState.h"
#include "devicecontrol/curlew/wrappers/OperationPositions.h"
#include "devicecontrol/COvControlLock.h"
#include "devicecontrol/HeldPictures.h"
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvObjectMediator.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/object/COvParent.h"

namespace ov::camlet {

struct OperationRow;

// What the facade keeps per camera object: a copy of its description and, once read, its thumbnail.
struct CachedObject {
    ObjectInfoSlot info;
    std::unique_ptr<std::uint8_t[]> thumbnail;  // kOvThumbnailSize bytes
    std::uint8_t removed = 0;                   // deleted, acquired for good or its item closed
    std::uint8_t announced = 0;                 // the host was told about the object
};

// An object the camera announced and that was not released yet.
struct PendingObject {
    std::uint32_t handle = 0;
    std::uint8_t infoLoaded = 0;
    std::uint8_t deleted = 0;
    std::uint8_t transferComplete = 0;
};

// The preset record of the white-balance preset write: gains word, size and data.
struct WBPresetRequest {
    std::int32_t reserved;
    std::uint32_t gains;
    std::uint32_t size;
    std::uint32_t pad;
    const void* data;
};
static_assert(offsetof(WBPresetRequest, gains) == 4 && offsetof(WBPresetRequest, size) == 8 &&
              offsetof(WBPresetRequest, data) == 16);

class COvRM5DeviceControl final : public IOvRM5DeviceControl {
public:
    COvRM5DeviceControl();
    ~COvRM5DeviceControl() override;
    COvRM5DeviceControl(const COvRM5DeviceControl&) = delete;
    COvRM5DeviceControl& operator=(const COvRM5DeviceControl&) = delete;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;

    bool Initialize() override;
    bool Open() override;
    void Close() override;
    void SetInstanceHandle(void* moduleInstance) override;
    bool EnumerateDevices() override;
    IOvIDIterator* CreateDeviceIterator() override;
    IOvIDIterator* CreateObjectIterator(i32 deviceId) override;
    bool GetDeviceName(SourceNameRecord* record) override;
    bool OpenDevice(i32 deviceId, i32* modelFlags) override;
    bool OpenDataObject(u32, u32, u32, i32) override { return true; }
    void CloseDevice(i32 deviceId) override;
    void ReleaseObject(i32 sourceId, u32 handle) override;
    void ObjectOpened(i32 sourceId, u32 handle) override;
    void CloseDataObject() override {}
    bool RemoveObject(const ObjectIdTriple* ids) override;
    bool MarkItemRemoved(const ObjectIdTriple* ids) override;
    bool IsDeviceOpen(i32 deviceId) override;
    bool DeviceRemoved(i32 deviceId) override;

    // Camera events (DeviceControlEvents.cpp): the handlers run on the source's own instance and answer
    // false with the reason on this instance's carrier.
    bool CheckEvent(i32 deviceId) override;
    bool PollDevice(i32 deviceId) override;
    bool HasEventProc(i32 deviceId) override;
    bool NotifySource(i32 deviceId, u32 event, u64 data) override;
    bool DispatchEventRecord(i32 deviceId, const ModuleEventRecord& record);
    bool OnObjectAdded(i32 deviceId, u32 handle);
    bool OnVideoObjectAdded(i32 deviceId, u32 handle);
    bool OnPropertyChanged(i32 deviceId, u32 capability, i32 value);
    bool OnCapabilityChanged(i32 deviceId, u32 capability, i32 value);
    bool OnDeviceEvent128(i32 deviceId, i32 value);
    bool OnRecordingInterrupted(i32 deviceId, i32 value);
    bool CacheObjectInfo(i32 deviceId, u32 handle);
    // A new picture while the host still has an earlier camera object: held (true) behind it.
    bool HoldsPicture(i32 event, u32 handle);

    // Objects and data (DeviceControlObjects.cpp).
    bool ReadThumbnail(DataReadRequest* request) override;
    bool StoreThumbnail(i32 deviceId, u32 handle, const u8* thumbnail) override;
    bool IsThumbnailCached(i32 deviceId, u32 handle) override;
    bool ReadDataChunk(DataReadRequest* request) override;
    bool DeleteDramImage(ov::DeviceValueRecord* record) override;
    bool IsObjectAvailable(ov::DeviceValueRecord* record) override;
    bool ReadLiveViewImage(DataReadRequest* request) override;
    bool ReadVideoImage(DataReadRequest* request) override;
    bool AbortDataRead(DataReadRequest* request) override;
    bool EndDataRead(DataReadRequest* request) override;
    bool GetFileName(ov::DeviceValueRecord* record, char* name, u32 nameSize) override;
    bool GetObjectInfo(ov::DeviceValueRecord* record) override;
    bool GetRecordingInfo(ov::DeviceValueRecord* record) override;
    bool GetDateTime(ov::DeviceValueRecord* record, ObjectDateTime* out) override;
    bool MarkTransferComplete(i32 deviceId, u32 handle) override;
    bool CanEnumerateObjects(const ObjectIdTriple*) override { return true; }

    // Camera commands, device-level reads and the operation table (DeviceControlOperations.cpp).
    bool RunCameraCommand(CameraCommand command, ov::DeviceValueRecord* record) override;
    bool CheckDeviceStatus(ov::DeviceValueRecord* record) override;
    bool GetDeviceState(i32 deviceId, u8* removed) override;
    bool GetLockCamera(ov::DeviceValueRecord* record) override;
    bool GetClockDateTime(i32 deviceId, ObjectDateTime* clock) override;
    bool SetClockDateTime(i32 deviceId, const ObjectDateTime* clock) override;
    bool GetLiveViewBufferSize(ov::DeviceValueRecord* record) override;
    bool ReadDeviceData(DeviceDataRead which, ov::DeviceValueRecord* record) override;
    // `position` is the framework's (WrapperPosition), as the shared classes call: it reaches Camlet's
    // operation of the same name (FrameworkPositions.h); one Camlet does not have answers kind 3.
    bool CallWrapper(u16 position, ov::DeviceValueRecord* record) override;
    // Camlet's own operation by its position in Camlet's interface order.
    bool CallOperation(OperationPosition operation, ov::DeviceValueRecord* record);
    bool CallWrapperForDevice(u16 position, i32 deviceId, ov::DeviceValueRecord* record) override;
    bool CallPresetWrapper(u16 position, ov::DeviceValueRecord* record, u32 preset) override;
    using IOvRM5DeviceControl::CallWrapper;

    // Camlet's operations with an argument beside the record.
    bool GetWBGain(ov::DeviceValueRecord* record, i32 channel);
    bool SetWBPresetData(i32 deviceId, const WBPresetRequest* preset);
    // The same two in the record form that CallWrapper hands on: the preset number, or the gains word,
    // in param1; the preset block in data (its length is the block's size).
    bool GetWBGainOfPreset(ov::DeviceValueRecord& record);
    bool SetWBPresetDataRecord(ov::DeviceValueRecord& record);

    // The composites (DeviceControlProperties.cpp): several reads under one hold of the lock.
    bool GetExternalFlashStatus(ov::DeviceValueRecord& record);
    bool GetExternalNewTypeFlashMode(ov::DeviceValueRecord& record);
    bool GetInternalFlashStatus(ov::DeviceValueRecord& record);
    bool GetLensStatus(ov::DeviceValueRecord& record);
    bool GetFocalLength(ov::DeviceValueRecord& record);
    bool GetLensMaxAperture(ov::DeviceValueRecord& record);
    bool GetExternalFlashSort(ov::DeviceValueRecord& record);

    // The device layer's error onto this instance's carrier; always false.
    bool FetchDeviceError();

    COvError& Error() { return error_; }
    i32 ModelFlags() const { return modelFlags_; }
    // The enumeration callback: records one listed camera (0), or 7 when it cannot.
    i32 OnDeviceEnumerated(i32 deviceId, const char* name);

private:
    // The IOvInitialize face (interface 3): its Initialize is the control's.
    struct InitPart final : IOvInitialize {
        explicit InitPart(COvRM5DeviceControl& c) : control(c) {}
        i32 QueryInterface(u32 iid, void** out) override { return control.QueryInterface(iid, out); }
        i32 AddRef() override { return control.AddRef(); }
        i32 Release() override { return control.Release(); }
        bool Initialize() override { return control.Initialize(); }
        void Terminate() override {}
        COvRM5DeviceControl& control;
    };

    // The record-form operations that are no row of the operation table.
    struct SpecialOperations;

    // The one body of the operation table's rows.
    bool RunOperation(const OperationRow& row, ov::DeviceValueRecord& record);
    // A picture-style data block through the device object; the length comes back.
    bool ImagetoneData(ov::DeviceValueRecord& record, bool (COvCamletDevice::*operation)(DeviceValueRecord&));
    // Camera events: the handler of a module event; the source and its capability manager on the way.
    bool RunEventHandler(i32 deviceId, i32 event, i32 p1, i32 p2);
    IOvUnknown* SourceCapabilities(i32 deviceId, OvRef<IOvCapabilityManager>& manager);  // kind 5 when none
    bool RelayValue(i32 deviceId, u32 hostEvent, i32 value);

    bool Fail(u32 kind, u32 line);
    bool ClearError();
    // The live device object when the device id is registered; else kind 3 and null.
    COvCamletDevice* CheckedDevice(i32 deviceId, u32 line);
    // The device check, then one device call under the lock; a failure fetches the device error.
    template <class Call>
    bool CallDevice(i32 deviceId, u32 line, Call&& call);
    // A data read with the caller's request through the device object.
    bool ReadObject(DataReadRequest& request);
    IOvUnknown* EventSource(i32 deviceId);  // kind 5 when none
    IOvUnknown* FindOpenItem(i32 deviceId, u32 handle);
    void MarkOpenItemRemoved(i32 deviceId, u32 handle);
    CachedObject* FindEntry(u32 handle);
    std::list<PendingObject>::iterator FindPending(u32 handle);
    // At the start of each event poll: the next held picture announced once nothing earlier is left
    // (after letting go of earlier objects the host left unopened for a fair chance).
    bool AdvanceHeldPictures(i32 deviceId);
    // The object given up: let go of, and forgotten by this instance.
    void ForgetObject(i32 deviceId, u32 handle, bool tellHost);

    i32 refs_ = 0;
    COvError error_{this};
    COvParent parent_{this};
    InitPart init_{*this};
    i32 modelFlags_ = 0;
    std::map<u32, std::unique_ptr<CachedObject>> cache_;
    std::list<PendingObject> pending_;
    HeldPictures held_;
    bool opened_ = false;
    COvControlLock lock_;
    IOvObjectMediator* mediator_ = nullptr;
};

template <class Call>
bool COvRM5DeviceControl::CallDevice(i32 deviceId, u32 line, Call&& call) {
    COvCamletDevice* device = CheckedDevice(deviceId, line);
    if (device == nullptr) return false;
    bool ok;
    {
        ControlLockScope scope(lock_);
        ok = call(*device);
    }
    return ok || FetchDeviceError();
}

// The class-table constructor: a new instance with count 0, or null when out of memory.
IOvUnknown* CreateDeviceControl();

}  // namespace ov::camlet
