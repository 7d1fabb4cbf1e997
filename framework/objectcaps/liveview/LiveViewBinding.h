#pragma once
// What every live-view capability binds in Initialize: the device control, the owner's ids and the
// event sink; and the request record naming the camera.
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/COvValueCap.h"

namespace ov {

constexpr u32 kOvLiveViewStatus_Off = 0;
constexpr u32 kOvLiveViewStatus_On = 3;
constexpr u32 kOvLiveViewStatus_OnOtherState = 4;

// Status flag of CheckDeviceStatus: the camera refuses live view now.
constexpr i32 kOvDeviceStatus_LiveViewRefused = 0x800;

class LiveViewBinding {
public:
    LiveViewBinding() = default;
    LiveViewBinding(const LiveViewBinding&) = delete;
    LiveViewBinding& operator=(const LiveViewBinding&) = delete;
    ~LiveViewBinding() { Reset(); }

    // Device control, ids and (through capability 3) the event sink; false with
    // kind 5 on the capability when any is missing. The capability manager is handed back to
    // *manager for further lookups when asked.
    bool Bind(COvValueCap& cap, IOvRM5DeviceControl* control, OvRef<IOvCapabilityManager>* managerOut = nullptr);
    void Reset();

    IOvRM5DeviceControl* Control() const { return control_; }
    // One of the device control's property wrappers with the caller's record.
    bool Call(WrapperPosition position, DeviceValueRecord* record) const {
        return control_->CallWrapper(position, record);
    }
    // A zeroed record naming the camera.
    DeviceValueRecord Request() const;
    // Copies the device control's error onto the capability and answers false.
    bool CopyDeviceError(COvCapBase& cap) const;
    // One live-view picture into `buffer` of `size` bytes; `size` comes back as the size the read
    // reported. A failed read copies the device control's error onto the capability (false).
    bool ReadPicture(COvCapBase& cap, void* buffer, u32& size) const;

private:
    IOvRM5DeviceControl* control_ = nullptr;  // not counted: the owner outlives its capabilities
    IOvIDControl* ids_ = nullptr;
};

}  // namespace ov
