#pragma once
// Camlet's built-in flash mode (0x8175): "TTL" and "Manual", and "Command" while the attached flash
// lets the built-in one command others (flash sort 4 with the camera's 0xD12D set, or a sort other
// than 0, 1, 3 and 4). The value is read again whenever the list is rebuilt; a get serves that read.
// Settable in exposure modes 0 to 3 while no movie is recorded to the card.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov::curlew {

class COvCapInternalFlxMode final : public COvPropertyCap<COvCapEnumPackedString> {
public:
    using COvPropertyCap::COvPropertyCap;

    bool ReadFromDevice() override { return true; }
    // The entry at the current index; a value the list does not hold is not sent (kind 3).
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override;
    // The camera's report: flag, list and value again, one event by what changed.
    bool TakePushed(i32 value) override;

private:
    // The list by the command-mode flag, then the camera's value and its index (the list size when
    // unlisted).
    bool BuildValueList();
    // The command-mode flag from the flash sort; a failed read of 0xD12D keeps the flag and fails.
    bool UpdateCommandMode();

    bool commandMode_ = false;
    u32 deviceValue_ = 0;
};

}  // namespace ov::curlew
