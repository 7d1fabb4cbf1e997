/*
 * Converts between the camera's sixths of a stop and the stops a ranged capability shows, and
 * keeps both forms together through reads, reports and writes. A value from the camera is stored
 * as sixths, turned into stops and, where the class clamps reads, pulled to the nearest bound in
 * both forms. Writing goes the other way, and the held sixths change only once the camera accepts.
 */
#include "capabilities/exposure/StopsRange.h"

#include <algorithm>
#include <cmath>

#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

constexpr double kSixth = 0.16666666666666666;
constexpr double kSixthsPerStop = 6.0;

// A clamped read keeps the bound's sixths, truncated toward zero.
i32 BoundToSixths(double bound) { return static_cast<i32>(bound * kSixthsPerStop); }

}  // namespace

double SixthsToStops(i32 sixths) { return sixths * kSixth; }

// Dividing and multiplying by kSixth can differ in the last bit, as they do for 5 sixths.
double SixthsDividedToStops(i32 sixths) { return sixths / kSixthsPerStop; }

i32 StopsToSixths(double stops) {
    // Far beyond any range a camera offers; keeps the conversion defined for any double.
    constexpr double kLimit = 1e9;
    // NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(stops)) return 0;
    const double sixths = std::clamp(stops * kSixthsPerStop, -kLimit, kLimit);
    // Rounds to the nearest sixth, halves away from zero: 0.33 stops is 1.98 sixths and gives 2,
    // and -0.33 gives -2.
    return static_cast<i32>(sixths >= 0 ? sixths + 0.5 : sixths - 0.5);
}

std::optional<u32> StepsPerStop(i32 evInterval) {
    switch (evInterval) {
    case 0:
        return 3u;
    case 1:
        return 2u;
    default:
        return std::nullopt;
    }
}

COvCapStopsRange::COvCapStopsRange(const PropertyClassDescriptor& descriptor, bool clampsReads)
    : COvPropertyCap(descriptor), clampsReads_(clampsReads) {}

bool COvCapStopsRange::ReadSixths(DeviceValueRecord& record) {
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    // Set before TakeStops, which may replace it with the bound's sixths.
    sixths_ = record.value.current;
    TakeStops(StopsOf(sixths_));
    return true;
}

void COvCapStopsRange::TakeStops(double stops) {
    // With a maximum of 3.0, a read of 20 sixths becomes 3.0 stops and 18 sixths.
    if (clampsReads_ && stops < Minimum()) {
        stops = Minimum();
        sixths_ = BoundToSixths(stops);
    } else if (clampsReads_ && stops > Maximum()) {
        stops = Maximum();
        sixths_ = BoundToSixths(stops);
    }
    SetCurrent(stops);
}

bool COvCapStopsRange::TakeReportedSixths(i32 sixths) {
    if (sixths == sixths_) return true;
    sixths_ = sixths;
    TakeStops(StopsOf(sixths));
    return NotifyObservers();
}

bool COvCapStopsRange::ReReadAfterNotice(const HeldBeforeNotice& before, u32 notify) {
    if (!ReadFromDevice()) return false;
    const bool valueChanged = sixths_ != before.sixths;
    // Observers hear of a new value with the sibling's flag, as of the first value.
    if (valueChanged && !NotifyFirstValue(notify)) return false;
    if (notify == 0) return true;
    // At most one event fires, and a changed description takes precedence over a changed value.
    if (StepCount() != before.steps || Operations() != before.description.operations ||
        Description().visibility != before.description.visibility) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    } else if (valueChanged) {
        FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    }
    return true;
}

bool COvCapStopsRange::WriteToDevice() {
    const i32 sixths = StopsToSixths(Current());
    DeviceValueRecord record = Links().Request();
    record.value.current = sixths;
    if (!Links().CallDevice(*this, Descriptor().setSlot, record)) return false;
    sixths_ = sixths;
    return true;
}

void COvCapStopsRange::SetStepsPerStop(u32 stepsPerStop) {
    // The extra one counts both ends: -5 to 5 at 3 steps per stop gives 31.
    const auto steps = static_cast<u32>((Maximum() - Minimum()) * stepsPerStop) + 1;
    SetLimits(Minimum(), Maximum(), steps);
}

}  // namespace ov
