#pragma once
// High dynamic range shooting (mode, exposure, smoothing), the highlight brightness and the step of
// the dynamic-range (KLX) bracketing: plain camera properties, set only while no movie is recorded to
// the card, spot white balance is off and the exposure mode is not read-only; the HDR settings also
// not while bracketing is on, and the bracketing step only in KLX bracketing without HDR.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

// HDR mode, exposure and smoothing: one rule, the plain read and write.
class COvCapHDRSetting final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapHDRSetting(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// The camera's list of brightness values. A get answers the last refresh; a camera report refreshes.
class COvCapHighlightBrightness final : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    explicit COvCapHighlightBrightness(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // The list, in the camera's order; the default is the camera's, or 6 when that is not listed, and
    // the current entry the camera's value, or the default when that is not listed. A failed read
    // changes nothing.
    bool RefreshEnumFromDevice();

protected:
    bool InitialRefresh() override { return RefreshEnumFromDevice(); }
    // The pushed value itself is not used: the list is read again. 4 for a changed list, else 6 for
    // a new current entry (observers told of it).
    bool TakePushed(i32 value) override;
};

class COvCapKLXBracketingStep final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapKLXBracketingStep(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // Steps above 4 are refused with kind 3, nothing sent.
    bool WriteToDevice() override;
    // Offered (Set, and shown as settable) only in KLX bracketing without HDR, recording, spot white
    // balance or a read-only mode; changes reported as 4.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

}  // namespace ov
