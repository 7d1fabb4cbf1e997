#pragma once
// Camlet's white balance and scene mode.
// - COvCapWBMode (0x8118): the fixed list Auto to Cloudy (0 to 6), "Measure" (13) and "Use Photo" (14),
//   the two the camera reports as its preset mode 7 told apart by the preset number (0, 1). With HDR on
//   "Measure" is offered only while it is the value. Settable in modes 0 to 3 without a display error
//   or a movie recorded to the card.
// - The seven light-source tunes (0x8119 to 0x811F): 0 to 1224 in 1225 steps, 612 at start, settable in
//   modes 0 to 3 while no movie records; the scene mode (0x8283, 18 at start): settable only in the
//   scene exposure mode (14) while nothing records. Both are COvCamletGatedSetting rows.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov::curlew {

class COvCapWBMode final : public COvPropertyCap<COvCapEnumPackedString> {
public:
    static constexpr u32 kAuto = 0;
    static constexpr u32 kMeasure = 13;
    static constexpr u32 kUsePhoto = 14;

    explicit COvCapWBMode(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // The mode, and in the preset mode the preset number; a mode the list lacks reads as Auto.
    bool ReadFromDevice() override;
    // "Measure" and "Use Photo" write their preset number first, then the mode; with HDR on, leaving
    // "Measure" drops it from the list (event 4).
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // The list for the HDR state and the value; the current entry that of the value (Auto when the
    // list lacks it), the default Auto.
    void BuildValueList();

protected:
    bool FirstEvaluation() override;
    // The camera reported a change: read again, rebuild, event 4 for a new list, else 6 for a new value.
    bool TakePushed(i32 value) override;

private:
    void SelectHeldValue();

    bool hdrOff_ = true;
    u32 value_ = kAuto;
};

}  // namespace ov::curlew
