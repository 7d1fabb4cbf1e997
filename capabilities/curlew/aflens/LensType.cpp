#include "capabilities/curlew/aflens/AfAndLens.h"
#include "capabilities/skeleton/CameraStateBits.h"

namespace ov::curlew {

namespace {

struct LensTypeBit {
    u32 camera;
    u32 capability;
};
// Camlet's cameras report no flag 0x200.
constexpr LensTypeBit kLensTypeBits[] = {
    {0x4, 0x100},   {0x2, 0x10},       {0x1, 0x1},        {0x1000, 0x1}, {0x2000, 0x1},
    {0x8, 0x1000},  {0x10, 0x10000},   {0x20, 0x100000},  {0x40, 0x1000000},
    {0x80, 0x20},   {0x100, 0x40},
};

}  // namespace

u32 LensTypeBits(u32 cameraFlags) {
    u32 bits = 0;
    for (const LensTypeBit& row : kLensTypeBits) {
        if ((cameraFlags & row.camera) != 0) bits |= row.capability;
    }
    return bits;
}

bool COvCapLensType::ReadFromDevice() {
    PropertyLinks& links = Links();
    DeviceValueRecord status = links.Request();
    if (!links.CallDevice(*this, WrapperPosition::GetLensStatus, status)) return false;
    SetCurrent(0);
    if (status.value.current == kOvLensStatus_NoLensData) return true;
    DeviceValueRecord type = links.Request();
    if (links.TryDevice(Descriptor().getSlot, type)) SetCurrent(LensTypeBits(static_cast<u32>(type.value.current)));
    return true;
}

}  // namespace ov::curlew
