#pragma once
// Exposure quantities in stops (program shift, exposure compensation, exposure-base offsets): the
// capability holds a double in stops, the camera a signed integer in sixths of a stop. A range of
// them steps by the EV interval (1/3 or 1/2 stop) or by a fixed count.
#include <optional>

#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

// The camera's sixths as stops (x 1/6, as the double 0.16666666666666666).
double SixthsToStops(i32 sixths);
// The same divided by 6, exact where the product is not: 7 sixths are 7 / 6, a step count of 13
// (thirds from -3) where the product gives 12.
double SixthsDividedToStops(i32 sixths);
// Stops as sixths, rounded half away from zero: 0.25 is 2, -0.25 is -2.
i32 StopsToSixths(double stops);

// Steps per stop of the EV interval's value: 0 (1/3 stop) is 3, 1 (1/2 stop) is 2; none for any
// other value.
std::optional<u32> StepsPerStop(i32 evInterval);

class COvCapStopsRange : public COvPropertyCap<COvCapRange> {
public:
    // clampsReads: a read outside the range becomes the nearer bound (and the kept sixths that
    // bound's); without it the camera's value is taken as it is.
    COvCapStopsRange(const PropertyClassDescriptor& descriptor, bool clampsReads);

    // The class's get wrapper: the camera's sixths and the value in stops.
    bool ReadFromDevice() override {
        DeviceValueRecord record = Links().Request();
        return ReadSixths(record);
    }
    // The value as sixths through the class's set wrapper; the kept sixths follow only what the
    // camera took.
    bool WriteToDevice() override;

    i32 DeviceSixths() const { return sixths_; }

protected:
    // The read into the record (the class may want more of the reply); false with the device
    // control's error copied.
    bool ReadSixths(DeviceValueRecord& record);
    // The camera's sixths in stops: x 1/6 unless the class divides.
    virtual double StopsOf(i32 sixths) const { return SixthsToStops(sixths); }
    void SetDeviceSixths(i32 sixths) { sixths_ = sixths; }
    // Takes a value in stops, clamped when the class clamps its reads.
    void TakeStops(double stops);
    // The camera's reported sixths: kept, and told to the observers, when they changed.
    bool TakeReportedSixths(i32 sixths);
    // Step count (maximum - minimum) x steps per stop + 1.
    void SetStepsPerStop(u32 stepsPerStop);

    // What the class held before a sibling's notice changed its availability or steps.
    struct HeldBeforeNotice {
        i32 sixths;
        u32 steps;
        CapabilityDescription description;
    };
    HeldBeforeNotice HeldNow() const { return {sixths_, StepCount(), Description()}; }
    // The camera read again after such a notice: observers told of a new value with the notice's
    // flag; at a notify, event 4 when the steps, operations or visibility changed, else event 6 for a
    // new value.
    bool ReReadAfterNotice(const HeldBeforeNotice& before, u32 notify);

private:
    bool clampsReads_;
    i32 sixths_ = 0;
};

}  // namespace ov
