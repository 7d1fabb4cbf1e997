/*
 * Gives or withdraws Start for two maintenance commands as sibling values and the device status
 * change. Pixel mapping remembers the last status result, so a recording notice can be answered
 * without asking the camera again.
 */
#include "capabilities/maintenance/CameraMaintenance.h"

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "contracts/CapabilityIds.h"

namespace ov {

namespace {

constexpr u32 kCannotMapPixels = kOvDeviceStatus_Bit0 | kOvDeviceStatus_Bit1;

// Only status 1 counts as recording; other values do not block.
bool Recording(const PropertyLinks& links) { return links.SiblingValue(kOvCapId_MovRecInCardStatus) == 1; }

}  // namespace

bool COvCapInitiatePixelMapping::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId == kOvCapId_FlexibleProgram) {
        // A failed check blocks only by those two bits; a successful one reports none.
        const bool blocked = (Links().DeviceStatusBits() & kCannotMapPixels) != 0;
        // An unchanged result cannot alter the permission, so the notice ends here.
        if (blocked == blocked_) return true;
        blocked_ = blocked;
    } else if (capabilityId != kOvCapId_MovRecInCardStatus) {
        return true;
    }
    // Both notices meet here, and the end of a recording does not lift a block set by the status
    // bits.
    PermitStart(!Recording(Links()) && !blocked_, notify);
    return true;
}

bool COvCapSaveCameraSetting::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_MovRecInCardStatus && capabilityId != kOvCapId_LockCamera) return true;
    // Any lock value other than 0 will do.
    PermitStart(Links().SiblingValue(kOvCapId_LockCamera) != 0 && !Recording(Links()), notify);
    return true;
}

std::span<const ClassRow> CameraMaintenanceClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapSaveCameraSetting, kOvCapId_SaveCameraSetting>(),
        OwnClassRow<COvCapInitiatePixelMapping, kOvCapId_InitiatePixelMapping>(),
    };
    return rows;
}

}  // namespace ov
