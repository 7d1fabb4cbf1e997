#pragma once
// Camlet's focal length (0x8123): CamletB's class (re-read on a new lens or aperture, the observers
// told of new whole millimetres) with a read of its own: the focal length as the lens reports it, in
// hundredths of a millimetre, with no lens check first.
#include "capabilities/focus/FocusClasses.h"

namespace ov::curlew {

class COvCapFocalLength final : public ov::COvCapFocalLength {
public:
    using ov::COvCapFocalLength::COvCapFocalLength;

    bool ReadFromDevice() override;
};

}  // namespace ov::curlew
