#pragma once
// The exposure mode (capability 0x8111): the number every mode watcher reads. A fixed list (program,
// aperture priority, shutter priority, manual, 5 and the user settings 15, 16, 18), only the first
// four while spot white balance measures; Set while the camera is locked to the host and no movie is
// recorded to the card. Its value getter answers the mode the camera last confirmed.
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/CachedValueClasses.h"

namespace ov {

class COvCapExposureMode final : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    explicit COvCapExposureMode(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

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
    u32 CachedValue() const override { return value_; }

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

    u32 value_ = kOvCachedValueUnset;
    bool rebuildNeeded_ = false;
    bool spotWB_ = false;
};

}  // namespace ov
