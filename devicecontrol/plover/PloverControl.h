#pragma once
// CamletB's side of the device control's core: its device object (IOvDevice, which tests fake), how it
// is made, its cache entry and pending object, and its session calls.
#include "device/plover/object/IOvDevice.h"
#include "device/plover/object/ObjectCacheEntry.h"
#include "devicecontrol/DeviceControlState.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"

namespace ov {

// Makes the device object when Initialize finds none (the module's own by default; tests swap it).
using DeviceObjectFactory = i32 (*)(IOvDevice** device);

class COvRM5DeviceControl;

struct PloverControl {
    using Control = COvRM5DeviceControl;
    using Device = IOvDevice;
    using CacheEntry = ObjectCacheEntry<ObjectInfoRecord>;
    using Pending = PendingObject;
    using Maker = DeviceObjectFactory;
    using ObjectInfo = ObjectInfoRecord;
    using ObjectRequest = DeviceValueRecord;  // the device object's record naming an object
    using EventRecord = EventPollRecord;
    using ClockRecord = DateTimeRecord;

    static i32 MakeModuleDevice(IOvDevice** device) { return CreateDevice(device); }
    static constexpr Maker kDefaultMaker = &MakeModuleDevice;
    static i32 MakeDevice(Maker maker, IOvDevice** device) { return maker(device); }
    // Without a mediator the instance still works; the carrier tells why none was found.
    static constexpr bool kMediatorRequired = false;

    static DeviceControlState<PloverControl>& State();
    static bool OpenSession(IOvDevice& device, i32 deviceId, i32* flags) {
        return device.OpenSession(deviceId, flags, 0);
    }
    // The session of that serial (the one the caller opened) closed once.
    static bool CloseSession(IOvDevice& device, i32 deviceId, u32 serial) { return device.CloseSessionOf(deviceId, serial, 0); }
    static HeldSession SessionState(IOvDevice& device, i32 deviceId, u32 serial) {
        return device.SessionState(deviceId, serial);
    }
    static void CutSession(IOvDevice& device, i32 deviceId, u32 serial) { device.CutSession(deviceId, serial); }
    static std::string DescribeSessions(const IOvDevice& device) { return device.DescribeSessions(); }
    static constexpr const char* kName = kDebugOutputName;
    static void BeforeTerminate(IOvDevice&) {}

    // A new picture is held by the handle in the event's first parameter.
    static i32 EventKind(const EventPollRecord& record) { return record.eventKind; }
    static u32 EventHandle(const EventPollRecord& record) { return static_cast<u32>(record.param1); }
    static u32 PolledHandle(i32 p1, i32) { return static_cast<u32>(p1); }
    // An unannounced object is announced whatever its handle.
    static constexpr bool kAnnouncesHandleZero = true;
    // A new picture the camera never described (given up: refused, or its descriptions' bound over) stays
    // a child of the source, unannounced: an open of it describes it again.
    static constexpr bool kKeepsUndescribedChild = true;
    static PendingObject NewPending(u32 handle) {
        PendingObject pending;
        InitPendingItem(pending, handle);
        return pending;
    }

    static bool ReadData(IOvDevice& device, DataReadRequest& request) { return device.ReadObjectData(request); }
    static constexpr u32 kChunkBlockSize = 0x800000;
    // The module's file data type of each device object kind.
    static constexpr u32 kFileDataTypes[] = {0, 1, 2, 4, 0x101, 0x103, 0x104};
    static void DescribeSize(const ObjectInfoRecord& info, ObjectInfoArea& area) {
        area.sizeIndex = static_cast<u32>(info.sizeIndex);
        area.objectSize = info.objectSize;
        area.flag = info.flag;
    }
};

using PloverControlState = DeviceControlState<PloverControl>;

PloverControlState& SharedDeviceControlState();

// Empties both registries, freeing their values.
void ClearDeviceRegistries();

}  // namespace ov
