#pragma once
// 0x81B5 on an image object: 1 when the camera's object handle marks the image raw, else 0 (the flag
// byte of the object's cached description).
#include "contracts/CapabilityIds.h"
#include "framework/capability/COvCapInteger.h"
#include "framework/objectcaps/source/ObjectCapBinding.h"

namespace ov {

class COvCapRawJpegImageStatus : public COvCapUnsignedInteger {
public:
    bool Initialize() override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override { return true; }

protected:
    ~COvCapRawJpegImageStatus() override = default;

private:
    ObjectCapBinding binding_;
};

}  // namespace ov
