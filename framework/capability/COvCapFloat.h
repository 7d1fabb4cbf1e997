#pragma once
// Float capabilities (type 4): a double, exchanged through a pointer (data type 7).
#include "framework/capability/COvValueCap.h"
#include "framework/interfaces/IOvTransValues.h"

namespace ov {

class COvCapFloat : public COvValueCap, public IOvTransFloat {
public:
    OV_CAP_FORWARD_UNKNOWN(COvValueCap)

    u32 CapType() const override { return kOvTARNCapType_Float; }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

    double GetValue() override { return current_; }
    // A value in the camera's own unit; derived classes convert and store it.
    bool UpdateFromDevice(i32) override { return true; }
    bool SetValue(double value) override { return StoreAndNotify(current_, value); }

    double Current() const { return current_; }
    double Default() const { return default_; }

protected:
    COvCapFloat() : COvValueCap(true) {}
    void SetCurrent(double value) { current_ = value; }
    void SetDefault(double value) { default_ = value; }

private:
    double current_ = 0.0;
    double default_ = 0.0;
};

}  // namespace ov
