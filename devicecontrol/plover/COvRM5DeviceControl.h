#pragma once
// Class 0x8302 of CamletB: one device-control instance on the layer's core (DeviceControlCore.h).
// Every instance forwards to the process-wide device object and shares the device registries; it
// keeps its own object cache, pending objects, lock and error carrier. A source may outlive the module object that closed the device layer: the device
// check then fails (kind 3) and nothing reaches the freed device object.
#include "devicecontrol/DeviceControlCore.h"
#include "devicecontrol/plover/PloverControl.h"
#include "devicecontrol/plover/wrappers/WrapperDevicePort.h"

namespace ov {

namespace events {
struct EventRow;
struct EventDispatch;
}

// CamletB's own parts on the core: object data reads, camera commands, wrappers and events.
class COvRM5DeviceControl final : public DeviceControlCore<PloverControl> {
public:
    // Camera events (events/DeviceControlEvents.cpp, events/EventHandlers.cpp). The handlers run
    // on the source's own instance and answer false with the reason on this instance's carrier.
    // A polled event {kind, p1, p2}, already on this instance's carrier.
    bool DispatchPolledEvent(i32 deviceId, i32 kind, i32 p1, i32 p2);
    bool DispatchEventRecord(i32 deviceId, const EventPollRecord& record);
    // The triple {kind, location, extra} of `error` taken as a device-control event {kind, p1, p2}.
    bool DispatchErrorEvent(i32 deviceId, IOvError* error);
    bool OnPropertyChanged(i32 deviceId, u32 capability, i32 value);
    bool OnCapabilityChanged(i32 deviceId, u32 capability);
    bool OnMovieRecInCardChanged(i32 deviceId, i32 value);
    // A new picture while the host still has an earlier camera object: held (true) behind it.
    bool HoldsPicture(i32 kind, u32 handle);

    bool ReadThumbnail(DataReadRequest* request) override;
    // The thumbnail kept for a cached object that has none yet (the core's StoreThumbnail).
    bool KeepThumbnail(CacheEntry& entry, const u8* thumbnail);
    bool DeleteDramImage(DeviceValueRecord* record) override;
    bool AbortDataRead(DataReadRequest* request) override;
    bool EndDataRead(DataReadRequest* request) override;
    bool GetFileName(DeviceValueRecord* record, char* name, u32 nameSize) override;
    bool GetRecordingInfo(DeviceValueRecord* record) override;
    bool GetDateTime(DeviceValueRecord* record, ObjectDateTime* out) override;

    bool RunCameraCommand(CameraCommand command, DeviceValueRecord* record) override;

    bool CheckDeviceStatus(DeviceValueRecord* record) override;
    bool GetLockCamera(DeviceValueRecord* record) override;
    bool GetLiveViewBufferSize(DeviceValueRecord* record) override;
    bool ReadDeviceData(DeviceDataRead which, DeviceValueRecord* record) override;

    // Property wrappers (DeviceControlWrappers.cpp).
    bool CallWrapper(u16 position, DeviceValueRecord* record) override;
    bool CallWrapperForDevice(u16 position, i32 deviceId, DeviceValueRecord* record) override;
    bool CallPresetWrapper(u16 position, DeviceValueRecord* record, u32 preset) override;
    using IOvRM5DeviceControl::CallWrapper;

    // Used by the camera's object events: a newly announced object, and its description read once.
    bool CacheObjectInfo(const ObjectIdTriple& ids);

    // The device layer's error onto this instance's carrier; always false.
    bool FetchDeviceErrorForDevice(i32 deviceId);

private:
    // What the property wrappers need of this instance: registry, lock, device object, errors.
    struct WrapperPort final : WrapperDevicePort {
        explicit WrapperPort(COvRM5DeviceControl& c) : control(c) {}
        bool CheckDevice(i32 deviceId) override { return control.CheckedDevice(deviceId, __LINE__) != nullptr; }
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

    // Camera events: CamletB's own actions of a table row, run by the shared dispatch; the source and its
    // objects on the way.
    friend struct events::EventDispatch;
    bool RunOwnAction(i32 deviceId, const events::EventRow& row, i32 p1, i32 p2);
    IOvUnknown* SourceCapability(IOvUnknown* source, u32 capability);  // kind 5 when none

    WrapperPort wrapperPort_{*this};
};

// The class-table constructor: a new instance with count 0, or null when out of memory.
IOvUnknown* CreateDeviceControl();

}  // namespace ov
