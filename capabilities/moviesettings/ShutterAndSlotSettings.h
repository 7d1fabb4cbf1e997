#pragma once
// Shutter, stabilisation, slot and recording-control settings: the electronic front-curtain shutter
// and external recording control (lists the camera supplies, each with its own choice of the default
// and current entry), the exposure base for highlights (a range of -1 to 1 stop the camera keeps in
// sixths), and electronic stabilisation, flicker reduction and the primary slot (plain values under
// their rows). AF lock-on across is generic.
#include "capabilities/moviesettings/GuardedSettings.h"

namespace ov {

class COvCapElectronicFrontCurtainShutterEx final : public COvCapGuardedCameraList {
public:
    using COvCapGuardedCameraList::COvCapGuardedCameraList;

    // The default is the camera's default entry, else value 2, else the first entry; a current value
    // the list lacks takes the default entry.
    bool RefreshEnumFromDevice() override;
};

class COvCapExternalRecordingControl final : public COvCapGuardedCameraList {
public:
    using COvCapGuardedCameraList::COvCapGuardedCameraList;

    // The default is the camera's default entry, else value 0; a raw value the list lacks takes the
    // default entry and its value, or, when there is no default entry either, raw value 0 and no
    // current entry. Also keeps the camera's settable flag.
    bool RefreshEnumFromDevice() override;

protected:
    // Read again and recompute Set; a new raw value is told to the observers; one event: 4 for a new
    // list, else 267 when Set changed, else 6 for a new value.
    bool TakePushed(i32 value) override;
};

class COvCapExpBaseHighlight final : public COvPropertyCap<COvCapRange> {
public:
    using COvPropertyCap::COvPropertyCap;

    // The camera's sixths as stops, held within -1 to 1 (the device value held with them).
    bool ReadFromDevice() override;
    // The value in sixths, rounded to the nearest with halves away from zero.
    bool WriteToDevice() override;

    i32 DeviceValue() const { return device_; }

private:
    i32 device_ = 0;
};

using COvCapElectronicSG = COvCapGuardedValue<COvPropertyCap<COvCapUnsignedInteger>>;
using COvCapFlickerReductionSetting = COvCapGuardedValue<COvPropertyCap<COvCapUnsignedInteger>>;
using COvCapPrimarySlot = COvCapGuardedValue<COvPropertyCap<COvCapUnsignedInteger>>;

}  // namespace ov
