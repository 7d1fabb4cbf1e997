#pragma once
// The enumerated exposure settings. Six are descriptor rows served by the generic bodies: the EV
// interval and the bracketing order and vary (lists read from the camera, labelled by a table or a
// text base, re-read only when the camera reports a change), the flash sync time, the flash slow
// limit and the centre-weighted metering diameter (fixed lists, the value read at every get, falling
// back to the camera's default). The F0 manual is the one with behaviour of its own: its list belongs
// to the manually registered lens, whose number it reads (and hands to the lens-number capability)
// before the list, and writes before the value.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

class COvCapF0Manual final : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    explicit COvCapF0Manual(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool ReadFromDevice() override { return RefreshEnumFromDevice(); }
    bool WriteToDevice() override;

    // The lens number, then the list, value and default from the camera.
    bool RefreshEnumFromDevice();

protected:
    // Reads again and tells the observers of a new value; no event.
    bool TakePushed(i32 value) override;
};

}  // namespace ov
