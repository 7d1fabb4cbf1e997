#pragma once
// The still aperture (capability 0x8113): the camera's list of f-numbers (x 100), where 0 and
// 0xFFFFFFFF are labelled "--" and "EE"; Set only in the modes that choose the aperture, with a lens
// that reports its data and while nothing else holds it, and only as far as the camera allows.
#include "capabilities/exposure/ExposureValueList.h"

namespace ov {

class COvCapAperture final : public COvCapExposureValueList {
public:
    explicit COvCapAperture(const PropertyClassDescriptor& descriptor);

    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // Keeps the present list as the previous one and builds the new one from the camera.
    bool RebuildValueList();
    // Set and the unavailable bit; settableFlag is the camera's set permission of the read.
    void UpdateAvailability(i32 settableFlag);
    // The list differs from the previous one in size or in a value.
    bool ListChanged() const { return ListDiffers(previous_); }

protected:
    bool FirstEvaluation() override;
    bool TakePushed(i32 value) override;

private:
    enum class Step : u8 { DeviceStatus, Lens, Mode, Rebuild };
    // From that step on to the rebuild; force runs the device-status step in full.
    bool React(Step from, u32 notify, bool force);
    bool ReadLensType();

    std::vector<u32> previous_;
    bool deviceStatus0_ = false;
    u32 lensType_ = 0;
    i32 mode_ = 0;  // the effective exposure mode as last announced
};

}  // namespace ov
