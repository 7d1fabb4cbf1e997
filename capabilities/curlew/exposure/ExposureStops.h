#pragma once
// Camlet's exposure quantities in stops, kept by the camera in sixths: the exposure compensation
// (0x8115, stepless from -5 to 5, not settable in the automatic modes, in the effect mode with an
// effect chosen or while the information display reports an error), the exposure indicator (0x810B,
// read only, 0 outside the modes 0 to 3, hidden by the camera's flag) and the program shift (0x8114,
// stepless, only in program mode with a ready camera and no lens warning).
#include "capabilities/exposure/COvCapFlexibleProgram.h"
#include "capabilities/exposure/ExposureCompensation.h"
#include "capabilities/exposure/StopsRange.h"

namespace ov::curlew {

class COvCapExposureComp final : public COvCapStopsRange {
public:
    explicit COvCapExposureComp(const PropertyClassDescriptor& descriptor) : COvCapStopsRange(descriptor, false) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
    // Set by the exposure mode, the effect and the display error; answers whether it changed.
    bool UpdateAvailability();

protected:
    bool FirstEvaluation() override;
    // The camera's sixths: stored and told to the observers when they changed.
    bool TakePushed(i32 sixths) override;

private:
    i32 effectMode_ = 1;
    bool displayError_ = false;
};

// CamletB's indicator showing 0 outside the modes 0 to 3; a pushed value is the row's (no re-read).
class COvCapExposureStatus final : public ov::COvCapExposureStatus {
public:
    using ov::COvCapExposureStatus::COvCapExposureStatus;

protected:
    bool TakePushed(i32 value) override { return COvPropertyCap::TakePushed(value); }
    double Shown(double stops) override;
};

class COvCapFlexibleProgram final : public COvCapStopsRange {
public:
    explicit COvCapFlexibleProgram(const PropertyClassDescriptor& descriptor) : COvCapStopsRange(descriptor, true) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
    // The base's restore, then the availability as it is now.
    bool Load(const SerializedValueRecord* record, u32 size) override;

    // The camera's status flag (status bit 0 or 7 of a refused status check); answers whether it changed.
    bool ReadDeviceFlags();
    void UpdateAvailability();

protected:
    bool FirstEvaluation() override;
    // The device-status marker (a new check of the camera's status) or the camera's sixths; both
    // tell the host at once.
    bool TakePushed(i32 value) override;

private:
    bool deviceStatus_ = false;
};

}  // namespace ov::curlew
