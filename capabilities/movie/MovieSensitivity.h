#pragma once
// The movie exposure settings beside shutter speed and aperture, and the still ISO-auto shutter
// offset of the same shape:
// - COvCapMovieSensitivity (0x8338): the camera's sensitivity indexes, labelled by index; the list is
//   read again when the EV interval or the log output changes.
// - COvCapMovieExposureComp (0x8339): -3 to +3 stops in sixths, 19 or 13 steps by the EV interval;
//   settable only in movie live view.
// - COvCapMovieISOControl (0x8451), COvCapMovieISOAutoHiLimit (0x8452, with its refusal table by
//   model and EV interval), COvCapISOAutoShutterTimeAutoValue (0x8330, -2 to +2 in 5 steps, only with
//   automatic ISO at the automatic shutter time).
#include "capabilities/exposure/StopsRange.h"
#include "capabilities/movie/MovieRecordingSettings.h"
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

class COvCapMovieSensitivity final : public COvPropertyCap<COvCapEnumPackedString> {
public:
    explicit COvCapMovieSensitivity(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // A get answers the list of the last rebuild.
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // List, value and the camera's permission from the camera; false with its error.
    bool RebuildValueList();
    // Set by spot white balance, the mode, card recording and the camera's permission; answers
    // whether the operations changed.
    bool UpdateAvailability();

protected:
    bool FirstEvaluation() override;
    bool TakePushed(i32 value) override;
    u32 CachedValue() const override { return value_; }

private:
    bool LogOutput();
    std::vector<u32> ListValues() const;

    u32 value_ = 0;
    i32 evInterval_ = 0;
    bool logOutput_ = false;
};

class COvCapMovieExposureComp final : public COvCapStopsRange {
public:
    explicit COvCapMovieExposureComp(const PropertyClassDescriptor& descriptor) : COvCapStopsRange(descriptor, false) {}
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool TakePushed(i32 sixths) override;
    // Its sixths are divided by 6 (the still compensation multiplies).
    double StopsOf(i32 sixths) const override { return SixthsDividedToStops(sixths); }
};

class COvCapMovieISOControl final : public COvPropertyCap<COvCapBoolean> {
public:
    explicit COvCapMovieISOControl(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// A get re-reads it as the gated movie settings do (267 for a change of the operations).
class COvCapMovieISOAutoHiLimit final : public COvCapGatedMovieSetting {
public:
    explicit COvCapMovieISOAutoHiLimit(const PropertyClassDescriptor& descriptor);

    // The value, the camera's limits and its permission.
    bool ReadFromDevice() override;
    // Writes the value unless IsValueRefused refuses it.
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // True, with the error set: too large for the model (kind 3), below the camera's minimum, in the
    // high codes the camera's maximum excludes, or not a step of the EV interval (kind 1).
    bool IsValueRefused(u32 value);

protected:
    bool FirstEvaluation() override;
    // The camera reported a change: re-read and report it.
    bool TakePushed(i32 value) override;
    // Spot white balance off, no read-only mode, and the camera's permission.
    bool Settable() override;

private:
    struct Snapshot {
        u32 value, minimum, maximum, operations;
        i32 evInterval;
    };
    Snapshot Take() const { return {Current(), minimum_, maximum_, Operations(), evInterval_}; }
    void ReportSince(const Snapshot& before, bool reportInterval);

    u32 minimum_ = 0;
    u32 maximum_ = 0;
    i32 evInterval_ = 0;
    bool logOutput_ = false;
};

class COvCapISOAutoShutterTimeAutoValue final : public COvPropertyCap<COvCapRange> {
public:
    explicit COvCapISOAutoShutterTimeAutoValue(const PropertyClassDescriptor& descriptor)
        : COvPropertyCap(descriptor) {}
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

}  // namespace ov
