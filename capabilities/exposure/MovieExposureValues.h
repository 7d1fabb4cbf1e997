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

class COvCapMovieAperture final : public COvCapExposureValueList {
public:
    explicit COvCapMovieAperture(const PropertyClassDescriptor& descriptor);

    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // Keeps the present list as the previous one and builds the new one from the camera.
    bool RebuildValueList();
    // Set and the unavailable bit; settableFlag is the camera's set permission of the read.
    void UpdateAvailability(i32 settableFlag);
    bool ListChanged() const { return ListDiffers(previous_); }

protected:
    bool FirstEvaluation() override;
    bool TakePushed(i32 value) override;

private:
    enum class Step : u8 { DeviceStatus, Lens, Mode, Rebuild };
    bool React(Step from, u32 notify);
    bool ReadLensType();
    // After a rebuild: observers (with notify) and the one event.
    bool Report(const Before& before, u32 notify);

    std::vector<u32> previous_;
    bool deviceStatus0_ = true;  // so that the first status read decides whether a list is built
    u32 lensType_ = 0;
    i32 mode_ = 0;
};

}  // namespace ov
