#pragma once
// Camlet's AF mode in live view (0x8310): the list follows the AF mode and the camera: {3} alone while
// AF mode 3 is in effect or the retractable lens warns, {0, 4} under the effect modes 2, 7 and 11 of
// exposure mode 17, else {0, 2, 4}. Hidden and not settable while AF mode 3 is in effect, a movie is
// recorded to the card or the lens warns.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov::curlew {

class COvCapAFModeAtLiveView final : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    using COvPropertyCap::COvPropertyCap;

    // Reads the camera; a value the list lacks rebuilds it. Reports 4 or 267 whatever the notify flag.
    bool ReadFromDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override;
    bool TakePushed(i32 value) override;

private:
    bool RebuildValueList();
    void UpdateAvailability();
    // The camera's value; false with the device control's error.
    bool ReadCamera(u32& value);

    u32 deviceValue_ = 0;
    bool afMode3_ = false;      // M
    bool effectLimits_ = false;  // E
    bool recording_ = false;    // R
    bool lensWarning_ = false;  // L
};

}  // namespace ov::curlew
