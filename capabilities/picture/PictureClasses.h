#pragma once
// Image-processing settings with behaviour of their own: deleting a custom picture style, the
// dynamic-range values the camera takes, and the two raw-compression settings that only raw image
// sizes allow. The picture style itself (a fixed item list) and vignette control are descriptor rows.
#include "capabilities/skeleton/COvSetOnlyValue.h"

namespace ov {

// Deletes the custom picture style 201 to 209 it is set to.
class COvCapDeleteCustomImagetone final : public COvSetOnlyValue {
public:
    explicit COvCapDeleteCustomImagetone(const PropertyClassDescriptor& descriptor) : COvSetOnlyValue(descriptor) {}

    bool WriteToDevice() override;
};

// 0 to 6 without 4.
class COvCapActive_Tonalift final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapActive_Tonalift(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool WriteToDevice() override;
};

// COvCapCompressRAWBitMode and COvCapCompressRAWEx: settable only at a raw image size, outside a
// recording and spot white balance.
class COvCapRawCompression final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapRawCompression(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

}  // namespace ov
