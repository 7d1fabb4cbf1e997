#pragma once
// Data Types (12): the kinds of data an object gives as bits (1 image, 4 video, 8 thumbnail). Only
// CapGet with an unsigned pointer (6); the derived class reads the bits in ReadFromDevice.
#include "framework/capability/COvCapBase.h"
#include "framework/interfaces/IOvDeviceValue.h"
#include "framework/interfaces/IOvIDObserver.h"

namespace ov {

class COvCapDataTypes : public COvCapBase, public IOvDeviceValue, public IOvIDObserver {
public:
    OV_CAP_FORWARD_UNKNOWN(COvCapBase)

    u32 CapType() const override { return kOvTARNCapType_Unsigned; }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool Initialize() override { return true; }
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }
    bool OnIDChanged(u32, u32) override { return true; }

    u32 Value() const { return value_; }

protected:
    COvCapDataTypes();
    ~COvCapDataTypes() override = default;
    void SetValue(u32 bits) { value_ = bits; }

private:
    u32 value_ = 0;
};

// Class 0x530C: an item's bits from the object information, read on the first CapGet (0 counts
// as not yet read): bit 1 or 4 (a movie file type) when the object has data, 8 when it has a
// thumbnail.
class COvCapItemDataTypes final : public COvCapDataTypes {
public:
    bool ReadFromDevice() override;

private:
    ~COvCapItemDataTypes() override = default;
};

}  // namespace ov
