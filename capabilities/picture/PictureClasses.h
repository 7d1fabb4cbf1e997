#pragma once
// Image-processing settings with behaviour of their own: deleting a custom picture style, the
// dynamic-range values the camera takes, the two raw-compression settings that only raw image sizes
// allow, and the focus-peaking levels the camera lists. The picture style itself (a fixed item list)
// and vignette control are descriptor rows.
#include "capabilities/skeleton/COvSetOnlyValue.h"

namespace ov {

// Deletes the custom picture style it is set to, both modules'. A row whose initial values bound the
// styles (CamletB's: 201 to 209) refuses any other number with kind 3; without bounds (Camlet's) the
// camera judges the number.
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

// The camera's list of peaking levels, rebuilt when the camera reports a change; Set follows the
// camera's settable flag. A get reads nothing.
class COvCapDetectionPeaking final : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    explicit COvCapDetectionPeaking(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override;

protected:
    bool FirstEvaluation() override;
    // The pushed value is not used: the list is read again.
    bool TakePushed(i32 value) override;

private:
    // List, current and default from the camera; a refusal leaves the list empty.
    bool RebuildValueList();
    // Set by the camera's flag; answers whether the operations changed.
    bool ApplySettable();

    i32 deviceValue_ = -1;
    u8 settable_ = 0;
};

}  // namespace ov
