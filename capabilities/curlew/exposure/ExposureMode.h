#pragma once
// Camlet's exposure mode (capability 0x8111), the number nearly every other property class reads to
// decide whether it can be set. Its list is the descriptor's: program, aperture priority, shutter
// priority and manual always, the automatic and scene modes (5, 13, 14, 17) only while live view is
// off. A mode the camera reports outside the list leaves the held one.
#include "capabilities/exposure/COvCapExposureMode.h"

namespace ov::curlew {

class COvCapExposureMode final : public COvExposureModeList {
public:
    explicit COvCapExposureMode(const PropertyClassDescriptor& descriptor) : COvExposureModeList(descriptor, 0) {}

    // Rebuilds a stale list first, then takes the camera's mode when it is listed.
    bool ReadFromDevice() override;
    // The entry at the current index becomes the mode and is written.
    bool WriteToDevice() override;
    // Live view switched on or off changes the list (event 4 when notified).
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    bool RebuildValueList();

protected:
    bool FirstEvaluation() override;
    // The camera's mode, taken when listed at another index; observers are told, no event.
    bool TakePushed(i32 value) override;
    // Other classes read the mode the camera last confirmed, even while the index is past a list
    // that live view shortened.
    bool ReportsCachedValue() const override { return true; }

private:
    bool liveView_ = false;
    bool listStale_ = true;
};

}  // namespace ov::curlew
