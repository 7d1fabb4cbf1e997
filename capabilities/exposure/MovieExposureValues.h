#pragma once
// The shutter speed (0x8336) and aperture (0x8337) of movie recording: the still classes' labels on
// the camera's own lists, with no special values. Both are settable only with movie live view
// running (live-view status not 0, selector 1) and not while spot white balance measures; device
// status bit 0 hides them.
#include "capabilities/exposure/ExposureValueList.h"

namespace ov {

class COvCapMovieShutterSpeed final : public COvCapExposureValueList {
public:
    explicit COvCapMovieShutterSpeed(const PropertyClassDescriptor& descriptor);

    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // The camera's list as it is; an unlisted value gives way to the camera's default. False with
    // the device control's error.
    bool RebuildValueList();
    // Hidden while the still aperture reads EE or status bit 0 is set; else Set only in manual
    // mode with movie live view and nothing else holding it.
    void UpdateAvailability();

protected:
    bool FirstEvaluation() override;
    // The camera reported a change: list and value again, one event.
    bool TakePushed(i32 value) override;

private:
    bool deviceStatus0_ = false;
};

class COvCapMovieAperture final : public COvCapApertureList {
public:
    explicit COvCapMovieAperture(const PropertyClassDescriptor& descriptor) : COvCapApertureList(descriptor) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
    void UpdateAvailability(i32 settableFlag) override;

protected:
    bool FirstEvaluation() override;
};

}  // namespace ov
