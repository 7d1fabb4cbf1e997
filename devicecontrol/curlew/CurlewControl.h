#pragma once
// Camlet's side of the device control's core: its device object, made on the module's entry, its
// cache entry and pending object, its session calls, and that it needs the module's mediator.
#include <cstdint>

#include "device/curlew/object/COvCamletDevice.h"
#include "device/object/ObjectCacheEntry.h"
#include "devicecontrol/DeviceControlState.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"

namespace ov::curlew {

class COvRM5DeviceControl;

struct CurlewControl {
    using Control = COvRM5DeviceControl;
    using Device = COvCamletDevice;
    using CacheEntry = ObjectCacheEntry<ObjectInfoRecord>;
    using Pending = PendingObject;
    using ObjectInfo = ObjectInfoRecord;
    using ObjectRequest = DeviceValueRecord;  // the device object's record naming an object
    using EventRecord = ModuleEventRecord;
    using ClockRecord = DateTimeRecord;
    using Maker = OvDevCtrlEntryProc;  // the module's OvDevCtrlEntry, bound by the module file

    static constexpr Maker kDefaultMaker = nullptr;
    static std::int32_t MakeDevice(Maker entry, COvCamletDevice** device) {
        return entry == nullptr ? -1 : CreateDevice(device, entry);
    }
    static constexpr bool kMediatorRequired = true;

    static ov::DeviceControlState<CurlewControl>& State();
    static bool OpenSession(COvCamletDevice& device, std::int32_t deviceId, std::int32_t* flags) {
        return device.OpenSession(deviceId, flags);
    }
    // The session of that serial (the one the caller opened) closed once.
    static bool CloseSession(COvCamletDevice& device, std::int32_t deviceId, std::uint32_t serial) {
        return device.CloseSessionOf(deviceId, serial);
    }
    static HeldSession SessionState(COvCamletDevice& device, std::int32_t deviceId, std::uint32_t serial) {
        return device.SessionState(deviceId, serial);
    }
    static void CutSession(COvCamletDevice& device, std::int32_t deviceId, std::uint32_t serial) {
        device.CutSession(deviceId, serial);
    }
    static std::string DescribeSessions(const COvCamletDevice& device) { return device.DescribeSessions(); }
    static constexpr const char* kName = kDebugOutputName;
    // The sessions first, each handed back to the camera by its own close, then the module.
    static void BeforeTerminate(COvCamletDevice& device) { device.CloseAllSessions(); }

    // A new picture is held by the handle in the event's second parameter.
    static std::int32_t EventKind(const ModuleEventRecord& record) { return record.event; }
    static std::uint32_t EventHandle(const ModuleEventRecord& record) { return static_cast<std::uint32_t>(record.p2); }
    static std::uint32_t PolledHandle(std::int32_t, std::int32_t p2) { return static_cast<std::uint32_t>(p2); }
    // Handle 0 is no camera object: the host is never told of it.
    static constexpr bool kAnnouncesHandleZero = false;
    // A new picture the camera never described (given up) leaves nothing behind: no child, nothing pending.
    static constexpr bool kKeepsUndescribedChild = false;
    static PendingObject NewPending(std::uint32_t handle) { return PendingObject{handle}; }

    // The device object reads with its own record; the delivered size comes back.
    static bool ReadData(COvCamletDevice& device, DataReadRequest& request);
    // The piece size of an image transfer, reported with an object's description.
    static constexpr std::uint32_t kChunkBlockSize = 0x200000;
    // The module's file data type of each object kind of the device layer.
    static constexpr std::uint32_t kFileDataTypes[] = {0, 1, 2, 4, 0x101, 0x103};
    static void DescribeSize(const ObjectInfoRecord& info, ObjectInfoArea& area) {
        area.sizeIndex = static_cast<std::uint32_t>(info.imageSizeIndex);
        area.objectSize = info.compressedSize;
        area.flag = static_cast<std::uint8_t>(info.flag & 0xFF);
    }
};

using DeviceControlState = ov::DeviceControlState<CurlewControl>;

DeviceControlState& SharedDeviceControlState();

// The entry the device object is made on; the module file binds its own export.
void BindDeviceEntry(OvDevCtrlEntryProc entry);

// Empties both registries, freeing their values.
void ClearDeviceRegistries();

}  // namespace ov::curlew
