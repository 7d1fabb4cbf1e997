#pragma once
// An unsigned property whose read takes the camera's default as well as its value (the plain
// unsigned read takes the value alone).
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

class COvCapUnsignedWithDefault : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;

    bool ReadFromDevice() override {
        DeviceValueRecord record = Links().Request();
        if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
        SetCurrent(static_cast<u32>(record.value.current));
        SetDefault(static_cast<u32>(record.value.defaultValue));
        return true;
    }
};

}  // namespace ov
