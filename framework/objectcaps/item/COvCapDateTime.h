#pragma once
// Class 0x500D, Date Time (13) of an item: the camera object's date from the device control's
// cache, read on the first CapGet and kept (a year of 0 counts as not yet read). The host record's
// month is 0-based.
#include "framework/capability/COvCapDateTimeBasic.h"

namespace ov {

class COvCapDateTime final : public COvCapDateTimeBasic {
public:
    bool Initialize() override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override { return true; }

private:
    ~COvCapDateTime() override = default;

    IOvRM5DeviceControl* control_ = nullptr;  // not counted: the owner outlives its capabilities
};

}  // namespace ov
