#pragma once
// Camlet's compression level (0x8110): the camera's image quality on the list of seven, or on the
// three JPEG qualities alone while the effect modes of exposure mode 17 or HDR shooting allow no RAW
// (a camera that still reports a RAW quality brings the full list back). Hidden and not settable
// while a movie is recorded to the card or the information display reports an error. A get serves the
// value of the last rebuild; the camera's reports and the siblings' notices rebuild.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov::curlew {

class COvCapCompressionLevel final : public COvPropertyCap<COvCapEnumPackedString> {
public:
    using COvPropertyCap::COvPropertyCap;

    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    bool RebuildValueList();
    bool UpdateAvailability();
    bool IsJpegOnly() const;

protected:
    bool FirstEvaluation() override;
    bool TakePushed(i32 value) override;

private:
    u32 value_ = 0;
    bool recording_ = false;
    bool infoError_ = false;
    bool jpegOnly_ = false;
};

}  // namespace ov::curlew
