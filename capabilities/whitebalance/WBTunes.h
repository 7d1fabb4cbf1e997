#pragma once
// Fine tuning of the white balance. Each light source's tune (0 to 1224, 612 at start) and the colour
// adjustment (0 to 48, 24) are ranges the camera keeps as integers: the skeleton's range body reads
// and writes them (whole steps, the write truncated), takes the camera's reports (the tune refresh)
// and runs the white-balance rule; their descriptors give range, wrappers and siblings. The tune of
// a manual preset is settable only while the mode selects that preset and it is not protected. The
// fluorescent type is a plain value under the same rule. The movie tunes are the same classes on
// movie rows: the movie white-balance rule, the movie mode and the movie presets.
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/whitebalance/WBPresetTable.h"

namespace ov {

class COvCapWBTune : public COvPropertyCap<COvCapRange> {
public:
    explicit COvCapWBTune(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}
};

// COvCapWBTunePreset1 to COvCapWBTunePreset6 and COvCapMovieWBTunePreset1 to 6, one body: the preset
// is the row of its capability id in the still or the movie table.
class COvCapWBTunePreset final : public COvCapWBTune {
public:
    explicit COvCapWBTunePreset(const PropertyClassDescriptor& descriptor)
        : COvCapWBTune(descriptor), preset_(FindWBPresetByTune(descriptor.capabilityId)) {}

    // Set while the mode selects this preset, its protection is off and the class's rule allows it;
    // 267 when that changes.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

private:
    WBPresetOfTune preset_;
};

class COvCapWBFluorescentType final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapWBFluorescentType(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}
};

}  // namespace ov
