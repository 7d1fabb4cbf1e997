#pragma once
// Range capabilities (type 13): a double between a minimum and a maximum, continuous (step count 0)
// or in n equal steps that the host names by index. A range with one step, or whose maximum equals
// its minimum, holds one value: index 0 is the minimum.
#include "framework/capability/COvValueCap.h"
#include "framework/interfaces/IOvSerialize.h"
#include "framework/interfaces/IOvTransValues.h"

namespace ov {

class COvCapRange : public COvValueCap, public IOvSerialize, public IOvTransFloat {
public:
    OV_CAP_FORWARD_UNKNOWN(COvValueCap)

    u32 CapType() const override { return kOvTARNCapType_Range; }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

    double GetValue() override { return current_; }
    bool UpdateFromDevice(i32) override { return true; }
    // Stores without clamping.
    bool SetValue(double value) override { return StoreAndNotify(current_, value); }

    u32 GetSerializedSize() override { return kOvSerializedSize_Double; }
    // Any double, clamped into [minimum, maximum] (the equality test comes first).
    bool Load(const SerializedValueRecord* record, u32 size) override;
    bool Save(SerializedValueRecord* out, u32 size) override;

    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    u32 StepCount() const { return stepCount_; }
    double Current() const { return current_; }
    double Default() const { return default_; }

    // (maximum - minimum) x index / (n - 1) + minimum.
    double StepValue(u32 index) const;
    // (n - 1) x (value - minimum) / (maximum - minimum) + 0.5, truncated, kept within the steps.
    u32 StepIndexOf(double value) const;

protected:
    COvCapRange() : COvValueCap(true) {}
    void SetLimits(double minimum, double maximum, u32 stepCount) {
        minimum_ = minimum;
        maximum_ = maximum;
        stepCount_ = stepCount;
    }
    void SetCurrent(double value) { current_ = value; }
    void SetDefault(double value) { default_ = value; }

private:
    bool SingleValue() const { return stepCount_ <= 1 || !(maximum_ < minimum_ || maximum_ > minimum_); }

    double maximum_ = 0.0;
    double minimum_ = 0.0;
    u32 stepCount_ = 0;
    double default_ = 0.0;
    double current_ = 0.0;
};

}  // namespace ov
