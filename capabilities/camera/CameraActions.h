#pragma once
// Actions the host makes the camera take: the dust-removal reference picture (0x81B6, a start
// offered only while lens, live view, shutter, HDR and the other siblings allow it), the lock of
// the camera's own controls (0x8141, a boolean whose every set is sent) and the menu bank reset
// (0x818B, a start withdrawn while recording to the card or measuring spot white balance). Each
// completes inside the call.
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/COvPropertyCommand.h"

namespace ov {

class COvCapCaptureDustImage final : public COvPropertyCommand {
public:
    using COvPropertyCommand::COvPropertyCommand;

    // Start: status check, no bulb, the capture to the chosen media, then the flash status.
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    // Unavailable (no Start, visibility bit 0x20) while a sibling forbids it; event 4 on a change.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

private:
    u32 Refuse(u32 kind, u32 line);
    // The camera refused the capture: its error decides.
    u32 CaptureRefused();
    // A capture the flash status does not show yet sets it to 1.
    u32 MarkFlashFired();
};

class COvCapLockCamera : public COvPropertyCap<COvCapBoolean> {
public:
    using COvPropertyCap::COvPropertyCap;

    // Set always writes, also the value held; observers hear only of a change.
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    // Locked while the camera's flag, taken as signed, is above 0.
    bool ReadFromDevice() override;
    // Lock for true, unlock for false.
    bool WriteToDevice() override;
};

// The shared reset rule, reported as event 4.
class COvCapResetMenuBank final : public COvPropertyCommand {
public:
    using COvPropertyCommand::COvPropertyCommand;
};

}  // namespace ov
