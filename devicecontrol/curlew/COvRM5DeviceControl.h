#pragma once
// Class 0x8302 of Camlet: one device-control instance on the layer's core (DeviceControlCore.h). It
// answers the framework's device-control interface (so the shared module, source and item objects drive
// it as they drive CamletB's) over Camlet's own device object, records, property wrappers, value
// conversions and events. Every instance
// forwards to the process-wide device object and shares the device registries; it keeps its own object
// cache, pending objects, lock and error carrier. A source may outlive the module object that closed the
// device layer: the device check then fails (kind 3) and nothing reaches the freed device object.
#include <cstddef>
#include <cstdint>

#include "devicecontrol/DeviceControlCore.h"
#include "devicecontrol/curlew/CurlewControl.h"
#include "devicecontrol/curlew/wrappers/PropertyWrapperTable.h"
#include "framework/interfaces/DeviceControlPositions.h"
#include "framework/interfaces/IOvCapabilityManager.h"

namespace ov::curlew {

namespace events {
struct EventRow;
}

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

// Camlet's own parts on the core: object data reads, camera commands, property wrappers and events.
class COvRM5DeviceControl final : public DeviceControlCore<CurlewControl> {
public:
    // Camera events (DeviceControlEvents.cpp): the handlers run on the source's own instance and answer
    // false with the reason on this instance's carrier.
    // A polled event {event, p1, p2}, already on this instance's carrier.
    bool DispatchPolledEvent(i32 deviceId, i32 event, i32 p1, i32 p2);
    bool DispatchEventRecord(i32 deviceId, const ModuleEventRecord& record);
    bool OnPropertyChanged(i32 deviceId, u32 capability, i32 value);
    bool OnCapabilityChanged(i32 deviceId, u32 capability, i32 value);
    bool CacheObjectInfo(const ObjectIdTriple& ids);
    // A new picture while the host still has an earlier camera object: held (true) behind it.
    bool HoldsPicture(i32 event, u32 handle);

    // Objects and data (DeviceControlObjects.cpp).
    bool ReadThumbnail(DataReadRequest* request) override;
    // The thumbnail kept for a cached object that has none yet (the core's StoreThumbnail).
    bool KeepThumbnail(CacheEntry& entry, const u8* thumbnail);
    bool DeleteDramImage(ov::DeviceValueRecord* record) override;
    bool AbortDataRead(DataReadRequest* request) override;
    bool EndDataRead(DataReadRequest* request) override;
    bool GetFileName(ov::DeviceValueRecord* record, char* name, u32 nameSize) override;
    bool GetRecordingInfo(ov::DeviceValueRecord* record) override;
    bool GetDateTime(ov::DeviceValueRecord* record, ObjectDateTime* out) override;

    // Camera commands and device-level reads (DeviceControlOperations.cpp).
    bool RunCameraCommand(CameraCommand command, ov::DeviceValueRecord* record) override;
    bool CheckDeviceStatus(ov::DeviceValueRecord* record) override;
    bool GetLockCamera(ov::DeviceValueRecord* record) override;
    bool GetLiveViewBufferSize(ov::DeviceValueRecord* record) override;
    bool ReadDeviceData(DeviceDataRead which, ov::DeviceValueRecord* record) override;
    // The property wrappers by WrapperPosition (DeviceControlProperties.cpp): a row of Camlet's wrapper
    // table or one of its own wrappers; a position Camlet has no wrapper for answers kind 3.
    bool CallWrapper(u16 position, ov::DeviceValueRecord* record) override;
    // The position names a wrapper of Camlet's (CallWrapper answers it) or an entry of the interface the
    // framework calls by its own method (the clock, the device state).
    static bool AnswersPosition(WrapperPosition position);
    bool CallWrapperForDevice(u16 position, i32 deviceId, ov::DeviceValueRecord* record) override;
    bool CallPresetWrapper(u16 position, ov::DeviceValueRecord* record, u32 preset) override;
    using IOvRM5DeviceControl::CallWrapper;

    // Camlet's wrappers with an argument beside the record.
    bool GetWBGain(ov::DeviceValueRecord* record, i32 channel);
    bool SetWBPresetData(i32 deviceId, const WBPresetRequest* preset);
    // The same two in the record form that CallWrapper hands on: the preset number, or the gains word,
    // in param1; the preset block in data (its length is the block's size).
    bool GetWBGainOfPreset(ov::DeviceValueRecord& record);
    bool SetWBPresetDataRecord(ov::DeviceValueRecord& record);

private:
    // The wrappers that are no row of the wrapper table.
    struct SpecialWrappers;

    // Camlet's steps of the shared wrapper body, and a row run on it.
    struct WrapperSteps;
    bool RunPropertyWrapper(const PropertyWrapperRow& row, ov::DeviceValueRecord& record);
    // A picture-style data block through the device object; the length comes back.
    bool ImagetoneData(ov::DeviceValueRecord& record, bool (COvCamletDevice::*operation)(DeviceValueRecord&));
    // Camera events: Camlet's own actions of a table row, run by the shared dispatch; the source and its
    // capability manager on the way.
    friend struct ov::events::EventDispatch;
    bool RunOwnAction(i32 deviceId, const events::EventRow& row, i32 p1, i32 p2);
    IOvUnknown* SourceCapabilities(i32 deviceId, OvRef<IOvCapabilityManager>& manager);  // kind 5 when none
};

// The class-table constructor: a new instance with count 0, or null when out of memory.
IOvUnknown* CreateDeviceControl();

}  // namespace ov::curlew
