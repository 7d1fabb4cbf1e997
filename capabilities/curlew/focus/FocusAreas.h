#pragma once
// Camlet's focus areas. The focus-area mode (0x8121) offers the descriptor's six labelled modes, only
// Single and Auto while AF mode 0 is chosen; its default follows the exposure, scene and effect
// modes; it cannot be set in live view, with the AF locked (AF modes 3 and 4) or with effects 0 and 2
// of the effect mode. The preferred area (0x8122, only in Camlet) lists twelve points while the AF area
// point is 1, else forty; it is hidden in live view and while the focus-area mode is Auto.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov::curlew {

class COvCapFocusAreaMode final : public COvPropertyCap<COvCapEnumPackedString> {
public:
    explicit COvCapFocusAreaMode(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // The list, value and default of the last rebuild stand.
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // The list for the AF mode, then the camera's value and the default for the cached modes.
    bool RebuildValueList();
    void UpdateAvailability();

protected:
    bool FirstEvaluation() override;
    // The camera reported a change: rebuild, then event 4 for a new list or 6 for a new value.
    bool TakePushed(i32 value) override;

private:
    // The default the cached exposure, scene and effect modes ask for.
    u32 PreferredDefault() const;

    i32 exposureMode_ = 0;
    i32 sceneMode_ = 0;
    i32 effectMode_ = 1;
    bool reducedList_ = false;
    bool afLocked_ = false;
    u32 value_ = 0;
    u32 defaultValue_ = 2;
};

class COvCapFocusPreferredArea final : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    explicit COvCapFocusPreferredArea(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // The camera's point; one the list lacks reads as point 0.
    bool ReadFromDevice() override;
    // Point 0 is never written (kind 3).
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // The points for the cached AF area point; the held point keeps its entry where listed.
    void BuildValueList();

protected:
    bool FirstEvaluation() override;

private:
    i32 areaPoint_ = 2;
};

}  // namespace ov::curlew
