#pragma once
// Camlet's metering mode (0x8116: hidden without a lens; settable only in the modes 0 to 3 with the
// exposure unlocked, no movie recorded to the card and live view not zoomed) and its pre-capture
// command (0x8104: unavailable in live view, at shutter speed Time, with the lens warning or HDR on;
// a camera reporting status bit 0 still prepares).
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/COvPropertyCommand.h"
#include "framework/capability/COvIDObserverSubject.h"

namespace ov::curlew {

class COvCapMeteringMode final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapMeteringMode(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

class COvCapPreCapture final : public COvPropertyCommand {
public:
    explicit COvCapPreCapture(const PropertyClassDescriptor& descriptor) : COvPropertyCommand(descriptor) {}

    // Adds 8: its own observer subject, told after each start.
    OV_CAP_FORWARD_UNKNOWN(COvPropertyCommand)

    void Terminate() override { subject_.ReleaseAll(); }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

private:
    COvIDObserverSubject subject_{Identity()};
};

}  // namespace ov::curlew
