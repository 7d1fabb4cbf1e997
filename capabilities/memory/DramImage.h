#pragma once
// Deleting a picture the camera holds in its internal memory. The current item (0x8351) names the
// camera object, by handle, that a deletion acts on: a set only checks that the device control holds
// that object pending and not yet deleted; nothing is read from the camera. The deletion (0x8243)
// deletes it on the camera and withdraws the object from the module; it is unavailable while a movie
// is recorded to the card or pictures are saved to the card only.
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/COvPropertyCommand.h"

namespace ov {

class COvCapCurrentItemID final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapCurrentItemID(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // Set (written even when unchanged) and get of the held handle; every other command is kind 1.
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool ReadFromDevice() override { return true; }
    // Kind 3 when no pending camera object has the handle, 55 when it was deleted already.
    bool WriteToDevice() override;
};

class COvCapDeleteDramImage : public COvPropertyCommand {
public:
    explicit COvCapDeleteDramImage(const PropertyClassDescriptor& descriptor) : COvPropertyCommand(descriptor) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    void FillStart(DeviceValueRecord& record) override;
    // The camera deleted it: the module drops the pending object or marks its entry removed.
    bool Started() override;

private:
    u32 handle_ = 0;  // of the start under way
};

}  // namespace ov
