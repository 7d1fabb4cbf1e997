#pragma once
// Camlet's measured white-balance presets.
// - COvCapWBPresetNumber (0x8151): "Measure" (0) or "Use Photo" (1), held in the module; it only
//   chooses which preset the gains read and never reaches the camera.
// - COvCapWBGainRed (0x815A) and COvCapWBGainBlue (0x815B), one body: the selected preset's gains,
//   four camera words (current, default, minimum, maximum) whose upper (red) or lower (blue) 16 bits
//   are the gain times 256; read again when the preset number or the other gain changes.
// - COvCapWBPresetData (0x81AD): a host record (TARNWBPresetDataRecord) whose gains and block go to the
//   camera; set only, not while a movie records to the card.
// The fluorescent type (0x824D) is a COvCamletGatedSetting row.
#include "capabilities/skeleton/COvHostRecordCap.h"
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov::curlew {

class COvCapWBPresetNumber final : public COvPropertyCap<COvCapEnumPackedString> {
public:
    explicit COvCapWBPresetNumber(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // The entry of the held number.
    bool ReadFromDevice() override;
    // The number at the current index is held.
    bool WriteToDevice() override;

private:
    u32 number_ = 0;
};

class COvCapWBGain final : public COvPropertyCap<COvCapRange> {
public:
    explicit COvCapWBGain(const PropertyClassDescriptor& descriptor);

    // The gains of the preset the number selects; false with the device control's error.
    bool ReadFromDevice() override;
    // The preset number or the other gain changed: read again; a new gain is told to the observers
    // and, when notify is not 0, as event 6.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    // The camera reported a gains word: its half is the gain, told to the observers.
    bool TakePushed(i32 word) override;

private:
    u32 Half(i32 word) const { return (static_cast<u32>(word) >> shift_) & 0xFFFFu; }

    u32 shift_;
    u32 otherGain_;
    u32 raw_ = 256;  // the gain times 256
};

// Answers interface 9 with its observer part, as the picture-style data classes do not.
class COvCapWBPresetData final : public COvObserverAnswered<COvHostRecordCap> {
public:
    explicit COvCapWBPresetData(const PropertyClassDescriptor& descriptor) : COvObserverAnswered(descriptor) {}

    // Kind 3 for gains above 0x07FF07FF or a block above 13,440 bytes; else the camera takes both.
    bool WriteToDevice() override;
    // Set is withdrawn while a movie records to the card (event 267 when notify is not 0).
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

}  // namespace ov::curlew
