#pragma once
// The still aperture (capability 0x8113): the camera's list of f-numbers (x 100), where 0 and
// 0xFFFFFFFF are labelled "--" and "EE"; Set only in the modes that choose the aperture, with a lens
// that reports its data and while nothing else holds it, and only as far as the camera allows.
#include "capabilities/exposure/ExposureValueList.h"

namespace ov {

class COvCapAperture final : public COvCapApertureList {
public:
    explicit COvCapAperture(const PropertyClassDescriptor& descriptor) : COvCapApertureList(descriptor) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
    void UpdateAvailability(i32 settableFlag) override;

protected:
    bool FirstEvaluation() override;
};

}  // namespace ov
