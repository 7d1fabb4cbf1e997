#pragma once
// Camlet's side of the device control's core: its device object, made on the module's entry, its
// cache entry and pending object, its session calls, and that it needs the module's mediator.
#include <cstdint>
#include <memory>

#include "device/curlew/object/COvCamletDevice.h"
#include "device/curlew/object/ObjectInfoCache.h"
#include "devicecontrol/DeviceControlState.h"

namespace ov::camlet {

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

struct CurlewControl {
    using Device = COvCamletDevice;
    using CacheEntry = CachedObject;
    using Pending = PendingObject;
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
    static bool CloseSession(COvCamletDevice& device, std::int32_t deviceId) { return device.CloseSession(deviceId); }
    // The sessions first, each handed back to the camera by its own close, then the module.
    static void BeforeTerminate(COvCamletDevice& device) { device.CloseAllSessions(); }
};

using DeviceControlState = ov::DeviceControlState<CurlewControl>;

DeviceControlState& SharedDeviceControlState();

// The entry the device object is made on; the module file binds its own export.
void BindDeviceEntry(OvDevCtrlEntryProc entry);

// Empties both registries, freeing their values.
void ClearDeviceRegistries();

}  // namespace ov::camlet
