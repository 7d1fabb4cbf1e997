#pragma once
// 0x81D7: a fixed camera-type number chosen by the source's model mask (its session type).
#include "contracts/CapabilityIds.h"
#include "framework/capability/COvCapInteger.h"

namespace ov {

class COvCapCameraType : public COvCapUnsignedInteger {
public:
    bool Initialize() override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return false; }  // no Set bit
};

}  // namespace ov
