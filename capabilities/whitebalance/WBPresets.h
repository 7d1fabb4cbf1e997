#pragma once
// Around the manual white-balance presets, for stills and for movies (the movie classes are these on
// movie rows): their names, read and written as six text cells of 256 bytes; the preset number, a
// selection the module keeps without asking the camera; and the colour temperature, 2500 to 10000
// kelvin in 751 steps of 10.
#include <array>
#include <string>

#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/whitebalance/WBPresetTable.h"
#include "framework/capability/COvCapArray.h"

namespace ov {

class COvCapWBPresetName final : public COvPropertyCap<COvCapArray> {
public:
    static constexpr u32 kCellSize = 256;    // one preset's cell: a NUL-terminated name
    static constexpr u32 kNameLength = 36;   // the camera takes names of exactly this length
    static constexpr u32 kPresets = 6;

    explicit COvCapWBPresetName(const PropertyClassDescriptor& descriptor)
        : COvPropertyCap(descriptor), presets_(WBPresetSetOfName(descriptor.capabilityId)) {}

    // The six names from the camera into the stored names and, during a get array, the cells. A
    // name longer than the camera's request carries is refused with kind 3; names read before it stay.
    bool ReadFromDevice() override;
    // The names of the set's cells: each cut to 36 characters and padded with spaces; characters
    // outside 0x20 to 0x7D and \ ^ ` | are refused with kind 3, a protected preset with kind 1.
    // Only names that differ from the stored ones are written, in preset order; the first refusal
    // stops the rest.
    bool WriteToDevice() override;

    // Preset n's name as last read (1 to 6).
    const std::string& StoredName(u32 preset) const { return names_[preset - 1]; }

protected:
    bool FirstEvaluation() override;

private:
    bool CallPreset(WrapperPosition slot, DeviceValueRecord& record, u32 preset);
    // Kind 3 for a cell whose name the camera cannot take; else the padded name.
    bool PaddedName(const u8* cell, std::string& name);

    const WBPresetSet& presets_;  // the still or the movie presets, by capability id
    std::array<std::string, kPresets> names_;
};

class COvCapWBPresetNumber final : public COvPropertyCap<COvCapEnumPackedString> {
public:
    explicit COvCapWBPresetNumber(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // The entry of the selected number (an unlisted one falls back to 1); no camera request.
    bool ReadFromDevice() override;
    // The current entry becomes the selected number; no camera request.
    bool WriteToDevice() override;
    // Spot white balance withdraws Set, reported as 4 (the still number); a number with a shared rule
    // follows it (the movie number: recording or spot white balance, reported as 267).
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

private:
    u32 selected_ = 1;
};

class COvCapWBTuneColorTempEx final : public COvPropertyCap<COvCapRange> {
public:
    explicit COvCapWBTuneColorTempEx(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // The get hands out value and default with their step indexes truncated toward zero (a camera
    // value of 5005 K is step 250); set, and anything else, as every range.
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

private:
    u32 TruncatedStep(double value) const;
};

}  // namespace ov
