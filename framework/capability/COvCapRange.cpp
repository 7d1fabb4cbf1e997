/*
 * Turns host commands and saved records into one double, current_. A set takes the value from a
 * step index or directly from the record, checks it, then leaves storing, writing and notifying to
 * SetThroughDevice. A get lets GetThroughDevice refresh current_ before the record is filled.
 * StepValue and StepIndexOf convert between index and value. Load clamps a value outside the
 * limits, where a set refuses it.
 */
#include "framework/capability/COvCapRange.h"

#include <cmath>

#include "framework/capability/HostData.h"
#include "framework/capability/SerializedValue.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

namespace {

constexpr CapCommandRule kRangeRules[] = {
    {kOvTARNCommand_CapSet, DataTypeBits(kOvTARNDataType_RangePtr, kOvTARNDataType_Unsigned)},
    {kOvTARNCommand_CapGet, DataTypeBits(kOvTARNDataType_RangePtr)},
};

}  // namespace

i32 COvCapRange::QueryInterface(u32 iid, void** out) {
    static constexpr InterfaceRow<COvCapRange> kAnswers[] = {
        {kOvIID_TransFloat, Self<IOvTransFloat>},
        {kOvIID_Serialize, Self<IOvSerialize>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out, [&] { return COvValueCap::QueryInterface(iid, out); });
}

double COvCapRange::StepValue(u32 index) const {
    // Also keeps the division below from a zero divisor, and from a wrapped one when stepCount_ is
    // 0.
    if (SingleValue()) return minimum_;
    return (maximum_ - minimum_) * index / (stepCount_ - 1) + minimum_;
}

u32 COvCapRange::StepIndexOf(double value) const {
    if (SingleValue()) return 0;
    // Adding 0.5 before truncating rounds to the nearest step: with limits 0 to 10 and 5 steps,
    // 4.0 gives 4 x 4 / 10 + 0.5 = 2.1, so index 2, which stands for 5.0.
    const double index = (stepCount_ - 1) * (value - minimum_) / (maximum_ - minimum_) + 0.5;
    // A value outside the limits (or not a number) still names a step the host can use.
    if (!(index >= 1.0)) return 0;
    // Capped before the cast, because converting a double beyond the u32 range is undefined.
    if (index >= static_cast<double>(stepCount_ - 1)) return stepCount_ - 1;
    return static_cast<u32>(index);
}

u32 COvCapRange::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (!CheckCommand(kRangeRules, command, dataType, data)) return kOvStep_Failed;
    if (command == kOvTARNCommand_CapGet) {
        return GetThroughDevice(current_, [&] {
            // Starting from the host's record keeps its bytes in the fields that the chosen branch
            // leaves alone.
            TARNRangeRecord record = ReadHost<TARNRangeRecord>(data);
            record.minimum = minimum_;
            record.maximum = maximum_;
            record.stepCount = stepCount_;
            if (stepCount_ > 0) {
                record.stepIndex = StepIndexOf(current_);
                record.defaultStepIndex = StepIndexOf(default_);
            } else {
                record.value = current_;
                record.defaultValue = default_;
            }
            WriteHost(data, record);
        });
    }
    double value = 0.0;
    if (stepCount_ > 0) {
        const u32 index =
            dataType == kOvTARNDataType_RangePtr ? ReadHost<TARNRangeRecord>(data).stepIndex : HostU32(data);
        if (index > stepCount_ - 1) return Fail(kOvErrorKind_BadValue);
        value = StepValue(index);
    } else {
        if (dataType != kOvTARNDataType_RangePtr) return Fail(kOvErrorKind_WrongDataType);
        value = ReadHost<TARNRangeRecord>(data).value;
        // The negated form refuses not-a-number too.
        if (!(value >= minimum_ && value <= maximum_)) return Fail(kOvErrorKind_BadValue);
    }
    return SetThroughDevice(current_, value);
}

bool COvCapRange::Load(const SerializedValueRecord* record, u32 size) {
    SerialValue value;
    // Not-a-number must stop here: SameCapValue would find it equal to current_ and Load would
    // report success.
    if (!DecodeSerialized(record, size, kOvSerializedSize_Double, kOvSerializeKind_Double, &value) ||
        std::isnan(value.d)) {
        Fail(kOvErrorKind_BadValue);
        return false;
    }
    // Tests the unclamped value: with limits 0 to 10 and current_ at 12, loading 12 changes
    // nothing, while loading 13 stores 10.
    if (SameCapValue(value.d, current_)) return true;
    const double clamped = value.d < minimum_ ? minimum_ : (value.d > maximum_ ? maximum_ : value.d);
    return CommitLoaded([&] { current_ = clamped; });
}

bool COvCapRange::Save(SerializedValueRecord* out, u32 size) {
    if (!EncodeSerialized(out, size, kOvSerializedSize_Double, kOvSerializeKind_Double, SerialValue{0, current_})) {
        Fail(kOvErrorKind_BadValue);
        return false;
    }
    return true;
}

}  // namespace ov
