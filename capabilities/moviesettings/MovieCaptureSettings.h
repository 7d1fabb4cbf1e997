#pragma once
// Movie recording settings: the dynamic range and the high-sensitivity noise reduction (values whose
// Set also needs the camera's settable flag, re-derived at every get), the sensor data mode (it also
// takes the camera's default) and the metering mode (plain values under their rows), the microphone
// attenuator and the file type (lists the camera supplies, answered from the last refresh).
#include "capabilities/moviesettings/GuardedSettings.h"
#include "capabilities/skeleton/UnsignedWithDefault.h"

namespace ov {

// COvCapMovieActive_Tonalift and COvCapMovieNoiseReductionHighISO.
class COvCapMovieFlaggedValue : public COvCapGuardedValue<COvPropertyCap<COvCapUnsignedInteger>> {
public:
    // Not settable until the camera's flag has been read.
    explicit COvCapMovieFlaggedValue(const PropertyClassDescriptor& descriptor) : COvCapGuardedValue(descriptor) {
        SetSettableFlag(0);
    }

    // A get also recomputes Set from the flag it read (267 when that changed).
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

protected:
    // The camera reported a change: read again, recompute Set, events by what changed; the observers
    // are not told.
    bool TakePushed(i32 value) override;
    // The noise reduction's events: one, by the family's rule.
    virtual void ReportPushed(const PropertyChanges& changes) { SendChangeEvent(changes, 1); }
};
using COvCapMovieNoiseReductionHighISO = COvCapMovieFlaggedValue;

class COvCapMovieActive_Tonalift final : public COvCapMovieFlaggedValue {
public:
    using COvCapMovieFlaggedValue::COvCapMovieFlaggedValue;

    // Levels 0 to 5; a higher one is refused with kind 3 before any request.
    bool WriteToDevice() override;

protected:
    // 4 when value and Set changed, then 267 for Set, then 6 for the value.
    void ReportPushed(const PropertyChanges& changes) override;
};

using COvCapMovieCCDDataMode = COvCapGuardedValue<COvCapUnsignedWithDefault>;
using COvCapMovieMeteringMode = COvCapGuardedValue<COvPropertyCap<COvCapUnsignedInteger>>;

// COvCapMovieAttenuator and COvCapMovieFileType: the camera's changes reach the host (events), not the
// observers.
class COvCapMovieCameraList final : public COvCapGuardedCameraList {
public:
    using COvCapGuardedCameraList::COvCapGuardedCameraList;

protected:
    bool TellsObserversOfChanges() const override { return false; }
};
using COvCapMovieAttenuator = COvCapMovieCameraList;
using COvCapMovieFileType = COvCapMovieCameraList;

}  // namespace ov
