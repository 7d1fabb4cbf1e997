#pragma once
// The live-view property reads and writes the live-view capabilities need from the device control.
// The facade does not offer them yet; until it does, a device control that has them answers this
// interface id, and the capabilities reach it through their device control.
#include "device/object/DeviceRequestRecords.h"
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

constexpr u32 kOvIID_LiveViewProperties = 0x17F0;

// Each read fills record->value (current, default) or record->list for the enumerated ones; each
// write takes record->value.current. False leaves the reason on the device control's carrier.
struct IOvLiveViewProperties : IOvUnknown {
    virtual bool GetLiveViewStatus(DeviceValueRecord* record) = 0;
    virtual bool GetLiveViewOn(DeviceValueRecord* record) = 0;
    virtual bool GetLiveViewImageModeHint(DeviceValueRecord* record) = 0;
    virtual bool GetLiveViewImageMode(DeviceValueRecord* record) = 0;
    virtual bool SetLiveViewImageMode(DeviceValueRecord* record) = 0;
    virtual bool GetLiveViewProhibit(DeviceValueRecord* record) = 0;
    virtual bool GetLiveViewImageSize(DeviceValueRecord* record) = 0;
    virtual bool SetLiveViewImageSize(DeviceValueRecord* record) = 0;
    virtual bool GetLiveViewImageStatus(DeviceValueRecord* record) = 0;  // list area
};

}  // namespace ov
