/*
 * Serves three kinds of white-balance value that differ in where they are held. Preset names
 * travel to and from the camera one preset per call, and the names stored by the last read decide
 * which cells of a set are sent. The preset number lives in the object alone, so reading and
 * writing it only move between list entry and number. The colour temperature uses the inherited
 * range code and replaces just the get, to work out its own step indexes.
 */
#include "capabilities/whitebalance/WBPresets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/ByteReader.h"
#include "capabilities/whitebalance/WBPresetTable.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/HostData.h"

namespace ov {

namespace {

// Characters a preset name may hold: printable ASCII up to '}', without the four the camera refuses.
bool NameCharacter(u8 c) { return c >= 0x20 && c <= 0x7D && c != '\\' && c != '^' && c != '`' && c != '|'; }

constexpr TARNArrayRecord kNameCells{
    .elementKind = kOvTARNArrayElement_Text,
    .elementCount = COvCapWBPresetName::kPresets,
    .dimension1 = COvCapWBPresetName::kCellSize,
    .dimension2 = COvCapWBPresetName::kPresets,
    .dimension3 = 0,
    .elementSize = COvCapWBPresetName::kCellSize,
    .bitsPerElement = 8,
    .data = nullptr,
};

constexpr CapCommandRule kColorTempGetRule[] = {
    {kOvTARNCommand_CapGet, DataTypeBits(kOvTARNDataType_RangePtr)},
};

}  // namespace

// --- Preset names ---

bool COvCapWBPresetName::FirstEvaluation() {
    // Shape and empty names are in place before the inherited evaluation runs, so no name from an
    // earlier evaluation survives into it.
    SetHeader(kNameCells);
    for (std::string& name : names_) name.clear();
    return COvPropertyCap::FirstEvaluation();
}

// The preset number travels beside the record as an argument of its own, so the call goes straight
// to the device control and its error has to be copied here.
bool COvCapWBPresetName::CallPreset(WrapperPosition slot, DeviceValueRecord& record, u32 preset) {
    IOvRM5DeviceControl* control = Links().Control();
    if (control == nullptr) {
        Error().Set(kOvErrorKind_Unexpected, Links().Location(__LINE__));
        return false;
    }
    if (control->CallPresetWrapper(static_cast<u16>(slot), &record, preset)) return true;
    Error().CopyFrom(control);
    return false;
}

bool COvCapWBPresetName::ReadFromDevice() {
    // Null outside an array transfer; the read then fills only names_.
    u8* cells = TransferBuffer();
    for (u32 preset = 1; preset <= kPresets; ++preset) {
        DeviceValueRecord record = Links().Request();
        if (!CallPreset(Descriptor().getSlot, record, preset)) return false;
        // The length is the camera's word: never more than the request carries (a still cell holds at
        // most 255 bytes and the NUL, the movie request 68 characters).
        const i32 length = record.text.length;
        if (length < 0 || length > static_cast<i32>(presets_.longestCameraName)) {
            Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
            return false;
        }
        // Zeroed and one byte longer than the longest accepted name: 255 characters still leave
        // cell[255] as the NUL that the assignment to names_ stops at.
        char cell[kCellSize] = {};
        codec::ByteReader text(record.text.text, sizeof record.text.text);
        if (!text.Bytes(cell, static_cast<std::size_t>(length))) {
            Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
            return false;
        }
        names_[preset - 1] = cell;
        // The whole cell is copied, so its zeros also overwrite old bytes behind a short name.
        // Preset 2 starts at byte 256.
        if (cells != nullptr) std::memcpy(cells + (preset - 1) * kCellSize, cell, kCellSize);
    }
    return true;
}

bool COvCapWBPresetName::PaddedName(const u8* cell, std::string& name) {
    // A cell need not hold a NUL: its name ends at the cell's end at the latest.
    const auto* text = reinterpret_cast<const char*>(cell);
    // Only the part that is sent gets checked: of a 40-character name the last four are dropped
    // unseen, whatever they hold.
    const std::size_t length = std::min<std::size_t>(strnlen(text, kCellSize), kNameLength);
    if (!std::all_of(cell, cell + length, NameCharacter)) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    name.assign(text, length);
    // "Beach" becomes five letters and 31 spaces; an empty cell becomes 36 spaces.
    name.resize(kNameLength, ' ');
    return true;
}

bool COvCapWBPresetName::WriteToDevice() {
    const u8* cells = TransferBuffer();
    if (cells == nullptr) {  // only a set hands over cells
        Error().Set(kOvErrorKind_Unexpected, Links().Location(__LINE__));
        return false;
    }
    for (const WBPresetRow& preset : presets_.presets) {
        std::string name;
        if (!PaddedName(cells + (preset.number - 1) * kCellSize, name)) return false;
        // Compares the first 36 stored characters with the padded name. A stored name shorter than
        // 36 therefore counts as different and is written, even if only the padding is missing.
        if (names_[preset.number - 1].compare(0, kNameLength, name) == 0) continue;
        // Asked only after the comparison, so a set that leaves a protected preset's name alone
        // still passes. Names sent for earlier presets stay written.
        if (Links().SiblingValue(preset.protectId) == 1) {
            Error().Set(kOvErrorKind_NotPermitted, Links().Location(__LINE__));
            return false;
        }
        DeviceValueRecord record = Links().Request();
        record.text.length = static_cast<i32>(kNameLength);
        std::memcpy(record.text.text, name.data(), kNameLength);
        if (!CallPreset(Descriptor().setSlot, record, preset.number)) return false;
    }
    return true;
}

// --- Preset number ---

bool COvCapWBPresetNumber::ReadFromDevice() {
    // An index at or past the list size means the number is not listed.
    u32 index = IndexOf(selected_);
    if (index >= ListSize()) {
        selected_ = 1;
        index = IndexOf(selected_);
    }
    SetCurrentIndex(index);
    SetDefaultIndex(IndexOf(1));
    return true;
}

bool COvCapWBPresetNumber::WriteToDevice() {
    // Without a valid current entry the earlier number stays selected, and the write still
    // succeeds.
    if (CurrentIndex() < ListSize()) selected_ = ValueAt(CurrentIndex());
    return true;
}

bool COvCapWBPresetNumber::OnIDChanged(u32 capabilityId, u32 notify) {
    // The movie number follows a shared rule; the still one answers spot white balance alone.
    if (Descriptor().rule != AvailabilityRule::Own) return COvPropertyCap::OnIDChanged(capabilityId, notify);
    if (capabilityId != kOvCapId_SpotWBMode) return true;
    const u32 before = Operations();
    const bool spot = Links().SiblingValue(kOvCapId_SpotWBMode) == 1;
    // Only the Set bit moves, and the event's operations flag is raised only if it really changed:
    // a second report of the same spot state leaves it false.
    SetOperations(spot ? (before & ~kOvTARNCapOperation_Set) : (before | kOvTARNCapOperation_Set));
    PropertyChanges changes;
    changes.operations = Operations() != before;
    SendChangeEvent(changes, notify);
    return true;
}

// --- Colour temperature ---

u32 COvCapWBTuneColorTempEx::TruncatedStep(double value) const {
    // 751 steps have 750 intervals: 5005 K gives 750 * 2505 / 7500 = 250.5, cut to step 250.
    const double steps = static_cast<double>(StepCount()) - 1.0;
    const double step = std::trunc(steps * (value - Minimum()) / (Maximum() - Minimum()));
    // A camera value outside the range still names a step of it.
    if (!(step > 0.0)) return 0;
    // Both bounds are settled before the cast, because converting a negative or too large double
    // to u32 is undefined. 12000 K gives 950 and is held at step 750.
    return step >= steps ? StepCount() - 1 : static_cast<u32>(step);
}

u32 COvCapWBTuneColorTempEx::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    if (command != kOvTARNCommand_CapGet) return COvPropertyCap::Operation(command, dataType, data, task);
    if (!CheckCommand(kColorTempGetRule, command, dataType, data)) return kOvStep_Failed;
    // Taken before the read replaces it; the comparison at the end decides whether observers hear
    // of a change.
    const double kept = Current();
    // A failed read that ToleratedStep lets pass is answered from the values held.
    if (!ReadFromDevice() && ToleratedStep() != kOvStep_Done) return kOvStep_Failed;
    // Starting from the host's own record hands back unchanged every field not assigned below.
    TARNRangeRecord record = ReadHost<TARNRangeRecord>(data);
    record.value = Current();
    record.defaultValue = Default();
    record.stepIndex = TruncatedStep(Current());
    record.defaultStepIndex = TruncatedStep(Default());
    record.minimum = Minimum();
    record.maximum = Maximum();
    record.stepCount = StepCount();
    WriteHost(data, record);
    return SameCapValue(kept, Current()) ? kOvStep_Done : NotifyChange();
}

}  // namespace ov
