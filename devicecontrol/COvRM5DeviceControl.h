#pragma once
// Class 0x8302: one device-control instance. Every instance forwards to the process-wide device
// object and shares the device registries; it keeps its own object cache, pending objects, lock and
// error carrier. A source may outlive the module object that closed the device layer: the device
// check then fails (kind 3) and nothing reaches the freed device object.
#include <list>
#include <map>
#include <memory>

#include "device/plover/object/ObjectCacheEntry.h"
#include "devicecontrol/COvControlLock.h"
#include "devicecontrol/DeviceControlState.h"
#include "devicecontrol/HeldPictures.h"
#include "devicecontrol/wrappers/WrapperDevicePort.h"
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvObjectMediator.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/object/COvParent.h"

namespace ov {

namespace events {
struct EventRow;
}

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
    bool CheckEvent(i32 deviceId) override;
    bool DeviceRemoved(i32 deviceId) override;

    // Camera events (events/DeviceControlEvents.cpp, events/EventHandlers.cpp). The handlers run
    // on the source's own instance and answer false with the reason on this instance's carrier.
    bool PollDevice(i32 deviceId) override;
    bool HasEventProc(i32 deviceId) override;
    bool NotifySource(i32 deviceId, u32 event, u64 data) override;
    bool DispatchEventRecord(i32 deviceId, const EventPollRecord& record);
    // The triple {kind, location, extra} of `error` taken as a device-control event {kind, p1, p2}.
    bool DispatchErrorEvent(i32 deviceId, IOvError* error);
    bool OnObjectAdded(i32 deviceId, u32 handle);
    bool OnVideoObjectAdded(i32 deviceId, u32 handle);
    bool OnPropertyChanged(i32 deviceId, u32 capability, i32 value);
    bool OnCapabilityChanged(i32 deviceId, u32 capability);
    bool OnMovieRecInCardChanged(i32 deviceId, i32 value);
    // A new picture while the host still has an earlier camera object: held (true) behind it.
    bool HoldsPicture(i32 kind, u32 handle);

    bool ReadThumbnail(DataReadRequest* request) override;
    bool StoreThumbnail(i32 deviceId, u32 handle, const u8* thumbnail) override;
    bool IsThumbnailCached(i32 deviceId, u32 handle) override;
    bool ReadDataChunk(DataReadRequest* request) override;
    bool DeleteDramImage(DeviceValueRecord* record) override;
    bool IsObjectAvailable(DeviceValueRecord* record) override;
    bool ReadLiveViewImage(DataReadRequest* request) override;
    bool ReadVideoImage(DataReadRequest* request) override;
    bool AbortDataRead(DataReadRequest* request) override;
    bool EndDataRead(DataReadRequest* request) override;
    bool GetFileName(DeviceValueRecord* record, char* name, u32 nameSize) override;
    bool GetObjectInfo(DeviceValueRecord* record) override;
    bool GetRecordingInfo(DeviceValueRecord* record) override;
    bool GetDateTime(DeviceValueRecord* record, ObjectDateTime* out) override;
    bool MarkTransferComplete(i32 deviceId, u32 handle) override;
    bool CanEnumerateObjects(const ObjectIdTriple*) override { return true; }

    bool RunCameraCommand(CameraCommand command, DeviceValueRecord* record) override;

    bool CheckDeviceStatus(DeviceValueRecord* record) override;
    bool GetDeviceState(i32 deviceId, u8* removed) override;
    bool GetLockCamera(DeviceValueRecord* record) override;
    bool GetClockDateTime(i32 deviceId, ObjectDateTime* clock) override;
    bool GetLiveViewBufferSize(DeviceValueRecord* record) override;
    bool ReadDeviceData(DeviceDataRead which, DeviceValueRecord* record) override;

    // Property wrappers (DeviceControlWrappers.cpp).
    bool CallWrapper(u16 position, DeviceValueRecord* record) override;
    bool CallWrapperForDevice(u16 position, i32 deviceId, DeviceValueRecord* record) override;
    bool CallPresetWrapper(u16 position, DeviceValueRecord* record, u32 preset) override;
    bool SetClockDateTime(i32 deviceId, const ObjectDateTime* clock) override;
    using IOvRM5DeviceControl::CallWrapper;

    // Used by the camera's object events: a newly announced object, and its description read once.
    void AddPendingObject(u32 handle);
    bool CacheObjectInfo(const ObjectIdTriple& ids);

    // The device layer's error onto this instance's carrier; always false.
    bool FetchDeviceError();
    bool FetchDeviceErrorForDevice(i32 deviceId);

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

    // What the property wrappers need of this instance: registry, lock, device object, errors.
    struct WrapperPort final : WrapperDevicePort {
        explicit WrapperPort(COvRM5DeviceControl& c) : control(c) {}
        bool IsRegistered(i32 deviceId) override;
        void Lock() override { control.lock_.Lock(); }
        void Unlock() override { control.lock_.Unlock(); }
        bool AccessProperty(DeviceAccessor accessor, DeviceValueRecord& record, i32 mode) override;
        bool GetDeviceStatus(DeviceValueRecord& record) override;
        void FetchDeviceError() override { control.FetchDeviceError(); }
        void SetError(i32 kind, i32 location, i32 extra) override;
        u32 ModelFlags(i32) override { return static_cast<u32>(control.modelFlags_); }
        COvRM5DeviceControl& control;
    };

    // The record-form operations of the wrapper range that are no table row.
    struct SpecialWrappers;

    bool Fail(u32 kind, u32 line);
    // The live device object when the device id is registered; else kind 3 and null.
    IOvDevice* CheckedDevice(i32 deviceId, u32 line);
    // The device check, then one device call under the lock; a failure fetches the device error.
    template <class Call>
    bool CallDevice(i32 deviceId, u32 line, Call&& call);
    bool FindObjectMediator();
    IOvUnknown* FindOpenItem(i32 deviceId, u32 handle);
    void MarkOpenItemRemoved(i32 deviceId, u32 handle);
    ObjectCacheEntry* FindEntry(u32 handle);
    // Camera events: the handler of a table row; the source and its objects on the way.
    bool RunEventHandler(i32 deviceId, const events::EventRow& row, i32 p1, i32 p2);
    bool RelayEvent(i32 deviceId, const events::EventRow& row, i32 p1, i32 p2);
    IOvUnknown* EventSource(i32 deviceId);                             // kind 5 when none
    IOvUnknown* SourceCapability(IOvUnknown* source, u32 capability);  // kind 5 when none
    bool ClearError();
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
    WrapperPort wrapperPort_{*this};
    i32 modelFlags_ = 0;
    std::map<u32, std::unique_ptr<ObjectCacheEntry>> cache_;
    std::list<PendingObject> pending_;
    HeldPictures held_;
    bool opened_ = false;
    COvControlLock lock_;
    IOvObjectMediator* mediator_ = nullptr;
};

template <class Call>
bool COvRM5DeviceControl::CallDevice(i32 deviceId, u32 line, Call&& call) {
    IOvDevice* device = CheckedDevice(deviceId, line);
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

}  // namespace ov
