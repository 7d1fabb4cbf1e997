/*
 * Reads the exposure delay, and decides when the metering mode and the exposure lock may be set.
 * Both OnIDChanged methods recompute the refusal from the siblings' present values, so the order
 * in which changes arrive matters little. A lock request travels from Operation through
 * requestedLock_ to WriteToDevice, which picks one of two camera commands. The class rows at the
 * end tie the classes to their capability ids.
 */
#include "capabilities/exposure/ExposureBaseAndLocks.h"

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/HostData.h"

namespace ov {

namespace {

constexpr u32 kNoAperture = 0xFFFFFFFFu;

constexpr CapCommandRule kLockSetRule[] = {
    {kOvTARNCommand_CapSet, DataTypeBits(kOvTARNDataType_Boolean, kOvTARNDataType_BooleanPtr)},
};

}  // namespace

// --- Exposure delay ---

bool COvCapExposureDelayEx::ReadFromDevice() {
    // A failed call returns before either value is touched, so the previous current and default
    // stay.
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    SetCurrent(static_cast<u32>(record.value.current));
    SetDefault(static_cast<u32>(record.value.defaultValue));
    return true;
}

// --- Metering mode ---

bool COvCapMeteringMode::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    // Its observed siblings and the mode capabilities.
    if (!links.Watches(capabilityId)) return true;
    // The watcher may be null; its read-only mode then simply does not count as a refusal.
    COvReadOnlyType2* watcher = links.Watcher();
    const bool refused = links.SiblingValue(kOvCapId_SpotWBMode) == 1 ||
                         links.SiblingValue(kOvCapId_MovRecInCardStatus) == 1 ||
                         links.SiblingValue(kOvCapId_LockExposure) != 0 ||
                         (watcher != nullptr && watcher->IsReadOnlyMode());
    // The event needs both a true answer from GrantSet and a nonzero notify; the permission itself
    // is updated even when notify is 0.
    if (GrantSet(*this, !refused) && notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

// --- Auto-exposure lock ---

u32 COvCapLockExposure::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    if (command != kOvTARNCommand_CapSet) return COvPropertyCap::Operation(command, dataType, data, task);
    // The check comes before the data is read, because the data type decides whether it holds the
    // byte itself or points to it.
    if (!CheckCommand(kLockSetRule, command, dataType, data)) return kOvStep_Failed;
    const u8 byte = dataType == kOvTARNDataType_Boolean ? HostByte(data) : ReadHost<u8>(data);
    // Only 1 asks for the lock; any other byte, such as 2, becomes 0 and asks for the unlock.
    requestedLock_ = byte == 1 ? 1 : 0;
    // The value stays the camera's: the next get or the camera's change report brings the lock.
    return WriteToDevice() ? kOvStep_Done : ToleratedStep();
}

bool COvCapLockExposure::WriteToDevice() {
    // A request above 1 means there is nothing to send, and counts as success without a camera
    // call. Operation itself stores only 0 or 1.
    if (requestedLock_ > 1) return true;
    DeviceValueRecord record = Links().Request();
    return Links().CallDevice(*this, requestedLock_ == 1 ? CameraCommand::LockExposure : CameraCommand::UnlockExposure,
                              record);
}

bool COvCapLockExposure::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    switch (capabilityId) {
    case kOvCapId_FlexibleProgram:  // the camera's status word changed
        // The status bit is read again only for this id; the other three reuse the kept bit, so it
        // must be stored rather than used once.
        statusBit0_ = (links.DeviceStatusBits() & kOvDeviceStatus_Bit0) != 0 ? 1 : 0;
        break;
    case kOvCapId_Aperture:
    case kOvCapId_SpotWBMode:
    case kOvCapId_RetractableLensWarningStatus:
        break;
    default:
        return true;
    }
    // The cast lets a signed sibling value match the unsigned constant: -1 becomes 0xFFFFFFFF and
    // refuses the lock.
    const bool refused = static_cast<u32>(links.SiblingValue(kOvCapId_Aperture)) == kNoAperture ||
                         links.SiblingValue(kOvCapId_SpotWBMode) == 1 ||
                         links.SiblingValue(kOvCapId_RetractableLensWarningStatus) != 0 || statusBit0_ != 0;
    if (GrantSet(*this, !refused) && notify != 0) FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    return true;
}

// --- Class rows ---

std::span<const ClassRow> ExposureBaseAndLockClassRows() {
    // The array is static because the returned span only refers to it and must stay valid after
    // the call.
    static const ClassRow rows[] = {
        OwnClassRow<COvCapExpBase, kOvCapId_ExpBaseMatrix>(),
        OwnClassRow<COvCapExpBase, kOvCapId_ExpBaseCenter>(),
        OwnClassRow<COvCapExpBase, kOvCapId_ExpBaseSpot>(),
        OwnClassRow<COvCapExposureDelayEx, kOvCapId_ExposureDelayEx>(),
        OwnClassRow<COvCapMeteringMode, kOvCapId_MeteringMode>(),
        OwnClassRow<COvCapLockExposure, kOvCapId_LockExposure>(),
        OwnClassRow<COvCapLockFlashExposure, kOvCapId_LockFlashExposure>(),
    };
    return rows;
}

}  // namespace ov
