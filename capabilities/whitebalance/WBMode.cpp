#include "capabilities/whitebalance/COvCapWBMode.h"

namespace ov {

namespace {

constexpr u32 kAuto = 0;

// The preset number's wrappers: the descriptor's first and second extra call.
WrapperPosition PresetNumberSlot(const PropertyClassDescriptor& d, std::size_t which) {
    return static_cast<WrapperPosition>(d.extraCalls[which].id);
}

}  // namespace

bool COvCapWBMode::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    u32 mode = static_cast<u32>(record.value.current);
    if (mode == kOvWBMode_Preset1) {
        raw_ = mode;  // a refused number read leaves the preset mode, the entry as it was
        DeviceValueRecord number = Links().Request();
        if (!Links().CallDevice(*this, PresetNumberSlot(Descriptor(), 0), number)) return false;
        const i32 preset = number.value.current;
        mode = preset >= 1 && preset <= static_cast<i32>(kOvWBPresetCount) ? WBModeOfPreset(static_cast<u32>(preset))
                                                                             : kAuto;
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
    if (IsWBPresetMode(mode)) {
        DeviceValueRecord number = Links().Request();
        number.value.current = static_cast<i32>(mode - kOvWBMode_Preset1 + 1);
        if (!Links().CallDevice(*this, PresetNumberSlot(Descriptor(), 1), number)) return false;
    }
    DeviceValueRecord record = Links().Request();
    record.value.current = static_cast<i32>(mode);
    if (!Links().CallDevice(*this, Descriptor().setSlot, record)) return false;
    raw_ = mode;
    return true;
}

bool COvCapWBMode::TakePushed(i32) {
    const u32 before = raw_;
    if (!ReadFromDevice()) return false;
    return raw_ == before || NotifyObservers();
}

}  // namespace ov
