#pragma once
// Spot white balance: a measuring mode of live view (capability 0x8358) that the module holds itself,
// its measure and result-display-end commands, the measuring point, and around it the white-balance
// reset and the automatic white-balance variant. The mode may only be on while the camera is locked
// in live view with an unprotected preset in effect; many settings withdraw Set while it is on.
#include "capabilities/skeleton/COvAlwaysWrittenValue.h"
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/COvPropertyCommand.h"
#include "capabilities/skeleton/COvSetOnlyPoint.h"

namespace ov {

// Set writes every time, also the value held, and tells the observers every time.
class COvCapSpotWBMode final : public COvAlwaysWrittenValue {
public:
    explicit COvCapSpotWBMode(const PropertyClassDescriptor& descriptor) : COvAlwaysWrittenValue(descriptor) {}

    // The camera is never asked: a get answers the value last set.
    bool ReadFromDevice() override { return true; }
    // 1 starts the camera's spot mode; any other value ends it.
    bool WriteToDevice() override;
    // Unavailable: the held mode drops to 0 (the camera is not told) and Set goes.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // Whether the white-balance preset in effect is an unprotected one.
    bool FindPresetProtect();

protected:
    bool TakePushed(i32 value) override;

private:
    bool Available();
};

// The measure and the end of the result display: one start each, offered by a sibling's state.
class COvCapSpotWBCommand final : public COvPropertyCommand {
public:
    explicit COvCapSpotWBCommand(const PropertyClassDescriptor& descriptor) : COvPropertyCommand(descriptor) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// The white-balance reset, under the shared reset rule; its request names no second id.
class COvCapResetWBMode final : public COvPropertyCommand {
public:
    explicit COvCapResetWBMode(const PropertyClassDescriptor& descriptor) : COvPropertyCommand(descriptor) {}

protected:
    void FillStart(DeviceValueRecord& record) override { record.thirdId = 0; }
};

// The measuring point: only set, always sent, no observer told; offered while the spot mode is on.
class COvCapSpotWBChangeArea final : public COvSetOnlyPoint {
public:
    explicit COvCapSpotWBChangeArea(const PropertyClassDescriptor& descriptor)
        : COvSetOnlyPoint(descriptor, CameraCommand::SpotWBChangeArea) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// The automatic white-balance variant, 1 to 3 (the device control translates the camera's codes);
// 0 is refused with kind 3 and nothing is sent.
class COvCapWBAutoType final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapWBAutoType(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool WriteToDevice() override;
};

}  // namespace ov
