#pragma once
// Camlet's 0x81D7: a fixed camera-type number chosen by the source's model mask (the camera session
// type the device control reported at open): 1 -> 256, 2 -> 58, 3 -> 59. A type outside these is
// 0, so that a host never takes an unknown camera for a known one.
#include "framework/capability/COvCapInteger.h"

namespace ov::camlet {

class COvCapCameraType final : public COvCapUnsignedInteger {
public:
    bool Initialize() override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return false; }  // no Set bit

    static u32 TypeOfSession(u32 sessionType);

private:
    ~COvCapCameraType() override = default;

    u32 sessionType_ = 0;
};

}  // namespace ov::camlet
