#pragma once
// Fine tuning of the white balance. Each light source's tune (0 to 1224, 612 at start) and the colour
// adjustment (0 to 48, 24) are ranges the camera keeps as integers: the skeleton's range body reads
// and writes them (whole steps, the write truncated), takes the camera's reports (the tune refresh)
// and runs the white-balance rule; their descriptors give range, wrappers and siblings. The tune of
// a manual preset is settable only while the mode selects that preset and it is not protected. The
// fluorescent type is a plain value under the same rule.
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/whitebalance/WBPresetTable.h"

namespace ov {

class COvCapWBTune : public COvPropertyCap<COvCapRange> {
public:
    explicit COvCapWBTune(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}
};

// COvCapWBTunePreset1 to COvCapWBTunePreset6, one body: the preset is the row of its capability id.
class COvCapWBTunePreset final : public COvCapWBTune {
public:
    explicit COvCapWBTunePreset(const PropertyClassDescriptor& descriptor)
        : COvCapWBTune(descriptor), preset_(FindWBPresetByTune(descriptor.capabilityId)) {}

    // Set while the mode selects this preset, its protection is off and the white-balance rule
    // allows it; 267 when that changes.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

private:
    const WBPresetRow* preset_;
};

class COvCapWBFluorescentType final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapWBFluorescentType(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}
};

}  // namespace ov
