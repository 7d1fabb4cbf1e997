#pragma once
// The exposure mode (capability 0x8111): the number every mode watcher reads. A fixed list (program,
// aperture priority, shutter priority, manual, 5 and the user settings 15, 16, 18), only the first
// four while spot white balance measures; Set while the camera is locked to the host and no movie is
// recorded to the card. Its value getter answers the mode the camera last confirmed.
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/CachedValueClasses.h"

namespace ov {

// Both modules list the first four modes only (program, aperture priority, shutter priority,
// manual) while their camera restricts the exposure mode.
constexpr std::size_t kOvExposureModesWhileRestricted = 4;

// What both modules' exposure modes share: the mode the camera last confirmed, kept beside the index
// (the value other classes read), and the camera's mode taken only when listed, read or reported.
class COvExposureModeList : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    // unconfirmed: the kept mode until the camera confirms one.
    COvExposureModeList(const PropertyClassDescriptor& descriptor, u32 unconfirmed)
        : COvPropertyCap(descriptor), value_(unconfirmed) {}

protected:
    u32 CachedValue() const override { return value_; }
    // The camera's mode through the get slot: with its index, when listed (listed answers whether).
    // False with the device control's error.
    bool ReadListedMode(bool& listed);
    // A reported mode listed at another index than kept becomes current and the observers hear of it
    // (no event). False only when they refuse; taken answers whether it was taken.
    bool TakeListedMode(i32 mode, u32 keptIndex, bool& taken);

    u32 value_;
};

class COvCapExposureMode final : public COvExposureModeList {
public:
    explicit COvCapExposureMode(const PropertyClassDescriptor& descriptor)
        : COvExposureModeList(descriptor, kOvCachedValueUnset) {}

    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    // Rebuilds the list first when spot white balance changed, then takes the camera's mode; a mode
    // the list lacks keeps the previous one (or falls back to the default entry).
    bool ReadFromDevice() override;
    // The entry at the current index becomes the value and is written.
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // The list by the spot white-balance state; the indexes are left alone.
    bool RebuildValueList();

protected:
    bool FirstEvaluation() override;
    // The camera reported a mode: accepted when listed, once the list is known to be unchanged.
    bool TakePushed(i32 value) override;

private:
    struct Held {
        u32 index;
        u32 value;
    };
    Held HeldNow() const { return Held{CurrentIndex(), value_}; }
    // The index of the held mode; when the list lacks it, the default entry and its mode.
    void SelectHeldMode();
    // Writes the entry at index; answers whether the set may go on (written, or kind 112). A refusal
    // puts back what the camera holds.
    bool WriteEntry(u32 index, Held& cameraHolds);
    void Restore(const Held& held) {
        SetCurrentIndex(held.index);
        value_ = held.value;
    }
    u32 Set(u32 index);

    bool rebuildNeeded_ = false;
    bool spotWB_ = false;
};

}  // namespace ov
