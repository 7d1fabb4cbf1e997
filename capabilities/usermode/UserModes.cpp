/*
 * Keeps the value of each user setting and asks the camera for it only while the exposure mode is
 * the one assigned to that setting. The constructor looks this mode up by capability id, so one
 * class serves all three settings. Pushed reports and exposure-mode changes take the same path,
 * which reads again or leaves the value alone.
 */
#include "capabilities/usermode/UserModes.h"

#include "capabilities/PropertyClassFamilies.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

// The exposure mode in which the camera reports each user setting.
struct UserSetting {
    u32 capabilityId;
    i32 exposureMode;
};

constexpr UserSetting kUserSettings[] = {
    {kOvCapId_UserMode1, 15},
    {kOvCapId_UserMode2, 16},
    {kOvCapId_UserMode3, 18},
};

i32 ExposureModeOf(u32 capabilityId) {
    for (const UserSetting& s : kUserSettings) {
        if (s.capabilityId == capabilityId) return s.exposureMode;
    }
    // Stands for a capability id that is not in the table.
    return -1;
}

}  // namespace

COvCapUserMode::COvCapUserMode(const PropertyClassDescriptor& descriptor)
    : COvPropertyCap(descriptor), ownMode_(ExposureModeOf(descriptor.capabilityId)) {}

// Outside its own setting the read succeeds without a camera call and the last value stays.
bool COvCapUserMode::ReadFromDevice() { return !InOwnSetting() || COvPropertyCap::ReadFromDevice(); }

// The pushed value is ignored; inside the own setting the camera is read again instead.
bool COvCapUserMode::TakePushed(i32) {
    if (!InOwnSetting()) return true;
    return ReadAgainOnValueChange();
}

bool COvCapUserMode::OnIDChanged(u32 capabilityId, u32) {
    if (capabilityId != kOvCapId_ExposureMode) return true;
    // The argument is only a placeholder, as TakePushed does not use it.
    return TakePushed(static_cast<i32>(Current()));
}

std::span<const ClassRow> UserModeClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapUserMode1, kOvCapId_UserMode1>(),
        OwnClassRow<COvCapUserMode2, kOvCapId_UserMode2>(),
        OwnClassRow<COvCapUserMode3, kOvCapId_UserMode3>(),
    };
    return rows;
}

}  // namespace ov
