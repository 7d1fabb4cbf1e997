#pragma once
// Camlet's focal length (0x8123): the lens's focal length in hundredths of a millimetre, read as it
// is (no lens check first); re-read when the lens or the aperture changes, and the observers told
// when the whole millimetres change on the camera's report.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov::camlet {

class COvCapFocalLength final : public COvPropertyCap<COvCapFloat> {
public:
    explicit COvCapFocalLength(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool ReadFromDevice() override;
    bool WriteToDevice() override { return true; }
    // A new lens or aperture: read again; a new value is told (and reported as 6 when notified).
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override { return true; }
    bool TakePushed(i32 value) override;

private:
    i32 millimetres_ = 0;
};

}  // namespace ov::camlet
