#pragma once
// The camera's wireless flash settings and the two flash exposure settings beside them. Which
// sibling states and camera flags allow a setting's Set, and which events its changes send, are
// rows of one table (WirelessFlashSettings.cpp); the classes differ by where their values come from:
//   COvCapWirelessCameraList  the camera's own list (wireless mode, multiple-flash mode, integrated
//                             flash ready), re-read only when the camera reports a change
//   COvCapWirelessFixedList   a fixed list (optical channel, member lock, entry mode, range display)
//   COvCapQKPINCode           the units' PIN code, a plain number: a secret, never written to any
//                             trace or log
//   COvCapFlashISOAutoHighLimit  the automatic-ISO upper limit under flash, with its refused values
// The plain read-only values (usable groups, radio channel, test firing disabled) are generic rows;
// the exposure compensation with flash is the shared unsigned value that takes the camera's default.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

struct WirelessSettingRow;

class COvCapWirelessCameraList final : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    explicit COvCapWirelessCameraList(const PropertyClassDescriptor& descriptor);

    // A get answers from the last refresh.
    bool ReadFromDevice() override { return true; }
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool InitialRefresh() override;
    // The camera reported a change: the passed value is not used, the list is read again.
    bool TakePushed(i32 value) override;

private:
    // List, raw value, indexes and settable flag; a failed read keeps them all.
    bool Refresh(PropertyChanges& changes);
    bool ReportChange(u32 notify);

    const WirelessSettingRow& row_;
    bool noList_ = false;  // the camera listed nothing
};

class COvCapWirelessFixedList final : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    explicit COvCapWirelessFixedList(const PropertyClassDescriptor& descriptor);

    bool ReadFromDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool TakePushed(i32 value) override;

private:
    // The optical channel: the camera's value, 255 while it reports none.
    bool Read(u32 notify);

    const WirelessSettingRow& row_;
    u32 cameraRaw_ = 1;
};

class COvCapQKPINCode final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapQKPINCode(const PropertyClassDescriptor& descriptor);

    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool TakePushed(i32 value) override;

private:
    const WirelessSettingRow& row_;
};

class COvCapFlashISOAutoHighLimit final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;

    // Values outside the model's set (kind 3) or off the EV interval's steps (kind 1) are not written.
    bool WriteToDevice() override;

private:
    bool IsValueRefused(u32 value);
};

}  // namespace ov
