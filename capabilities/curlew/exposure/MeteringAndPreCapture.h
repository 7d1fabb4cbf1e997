#pragma once
// Camlet's metering mode (0x8116: hidden without a lens; settable only in the modes 0 to 3 with the
// exposure unlocked, no movie recorded to the card and live view not zoomed) and its pre-capture
// command (0x8104: unavailable in live view, at shutter speed Time, with the lens warning or HDR on;
// a camera reporting status bit 0 still prepares).
#include "capabilities/precapture/PreCaptureAndResets.h"
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov::curlew {

class COvCapMeteringMode final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapMeteringMode(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// CamletB's pre-capture command on Camlet's reasons; the start sends the third id alone.
class COvCapPreCapture final : public ov::COvCapPreCaptureCommand {
public:
    explicit COvCapPreCapture(const PropertyClassDescriptor& descriptor)
        : ov::COvCapPreCaptureCommand(descriptor, false) {}

protected:
    bool PrepareStart(IOvCapabilityManager&, DeviceValueRecord&) override { return true; }
    bool Unavailable() override;
};

}  // namespace ov::curlew
