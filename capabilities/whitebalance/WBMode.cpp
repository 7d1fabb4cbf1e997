#include "capabilities/whitebalance/COvCapWBMode.h"

#include <iterator>

namespace ov {

namespace {

constexpr u32 kAuto = 0;

// Preset n is mode WBModeOfPreset(n).
constexpr WBPresetMode kPresetModes[] = {
    {1, WBModeOfPreset(1)}, {2, WBModeOfPreset(2)}, {3, WBModeOfPreset(3)},
    {4, WBModeOfPreset(4)}, {5, WBModeOfPreset(5)}, {6, WBModeOfPreset(6)},
};
static_assert(std::size(kPresetModes) == kOvWBPresetCount);

// The preset number's wrappers: the descriptor's first and second extra call.
WrapperPosition PresetNumberSlot(const PropertyClassDescriptor& d, std::size_t which) {
    return static_cast<WrapperPosition>(d.extraCalls[which].id);
}

}  // namespace

COvCapWBMode::COvCapWBMode(const PropertyClassDescriptor& descriptor)
    : COvPropertyCap(descriptor),
      presets_{static_cast<i32>(kOvWBMode_Preset1), kAuto, kPresetModes, PresetNumberSlot(descriptor, 0),
               PresetNumberSlot(descriptor, 1)} {}

bool COvCapWBMode::ReadFromDevice() {
    // A refused number read leaves the preset mode, the entry as it was.
    u32 mode = raw_;
    if (!ReadWBModeWithPreset(*this, Links(), presets_, mode)) {
        raw_ = mode;
        return false;
    }
    u32 index = IndexOf(mode);
    if (index >= ListSize()) {
        mode = kAuto;
        index = IndexOf(kAuto);
    }
    raw_ = mode;
    SetCurrentIndex(index);
    return true;
}

bool COvCapWBMode::WriteToDevice() {
    if (CurrentIndex() >= ListSize()) return false;
    const u32 mode = ValueAt(CurrentIndex());
    if (!WriteWBModeWithPreset(*this, Links(), presets_, mode)) return false;
    raw_ = mode;
    return true;
}

bool COvCapWBMode::TakePushed(i32) {
    const u32 before = raw_;
    if (!ReadFromDevice()) return false;
    return raw_ == before || NotifyObservers();
}

}  // namespace ov
