/*
 * Turns raw camera readings into capability values: lens-type flags through a table, the angle
 * word through fixed-point decoding. The lens type and angle reads go through these two free
 * functions, while the lock settings share one get path. That path reads the camera first, because
 * the availability it then reports depends on the read just made.
 */
#include "capabilities/lens/LensAndLockSettings.h"

#include <cstdint>

#include "capabilities/PropertyClassFamilies.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/HostData.h"

namespace ov {

namespace {

struct LensTypeBit {
    u32 camera;
    u32 capability;
};
// Camera bits 0x1, 0x1000 and 0x2000 all give capability bit 0x1, so the translation cannot be
// reversed.
constexpr LensTypeBit kLensTypeBits[] = {
    {0x4, 0x100},     {0x2, 0x10},  {0x1, 0x1},        {0x1000, 0x1}, {0x2000, 0x1}, {0x8, 0x1000},
    {0x20, 0x100000}, {0x80, 0x20}, {0x40, 0x1000000}, {0x100, 0x40}, {0x200, 0x80}, {0x10, 0x10000},
};

constexpr i32 kOvAngleLevel_NoReading = -1;

constexpr CapCommandRule kGetRule[] = {
    {kOvTARNCommand_CapGet, DataTypeBits(kOvTARNDataType_UnsignedPtr)},
};

}  // namespace

// A row counts only when its bit is in both arguments. Camera bits 0x1002 give 0x1 | 0x10 = 0x11;
// with familyFlags 0x2 only 0x10 is left.
u32 LensTypeBits(u32 cameraBits, u32 familyFlags) {
    u32 bits = 0;
    for (const LensTypeBit& row : kLensTypeBits) {
        if ((cameraBits & familyFlags & row.camera) != 0) bits |= row.capability;
    }
    return bits;
}

double DecodeAngleLevel(i32 word) {
    // Tested before decoding, since the word -1 would otherwise come out as -1 + 0.65535 =
    // -0.34465.
    if (word == kOvAngleLevel_NoReading) return -1.0;
    const auto whole = static_cast<std::int16_t>(static_cast<u32>(word) >> 16);
    const u32 decimals = static_cast<u32>(word) & 0xFFFFu;
    double scale = 1.0;
    // One factor of ten per decimal digit: 0x000C0019 has whole 12 and decimals 25, so scale is
    // 100 and the result 12.25.
    for (u32 rest = decimals; rest != 0; rest /= 10) scale *= 10.0;
    return whole + decimals / scale;
}

bool COvCapLensType::ReadFromDevice() {
    // Cleared first because ReadTypeBits leaves the value alone when the read is refused.
    SetCurrent(0);
    ReadTypeBits();
    return true;
}

void COvCapLensType::ReadTypeBits() {
    DeviceValueRecord record = Links().Request();
    if (Links().TryDevice(WrapperPosition::GetLensType, record))
        SetCurrent(LensTypeBits(static_cast<u32>(record.value.current), familyFlags_));
}

u32 COvCapLockSetting::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    if (command != kOvTARNCommand_CapGet) return COvPropertyCap::Operation(command, dataType, data, task);
    if (!CheckCommand(kGetRule, command, dataType, data)) return kOvStep_Failed;
    const u32 before = Current();
    // A failed read that is tolerated still goes on and hands out the value held.
    if (!ReadFromDevice() && ToleratedStep() != kOvStep_Done) return kOvStep_Failed;
    WriteHost<u32>(data, Current());
    if (Current() != before && !NotifyObservers()) return kOvStep_Failed;
    // Runs after the read, as the Set permission follows the flag that read brought; the event
    // goes out only if the operations changed.
    if (UpdateAvailability(true).operations) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return kOvStep_Done;
}

bool COvCapAngleLevel::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    SetCurrent(DecodeAngleLevel(record.value.current));
    return true;
}

std::span<const ClassRow> LensAndLockSettingClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapLensType, kOvCapId_LensType>(),
        OwnClassRow<COvCapManualSetLensNo, kOvCapId_ManualSetLensNo>(),
        OwnClassRow<COvCapApertureLockSetting, kOvCapId_ApertureLockSetting>(),
        OwnClassRow<COvCapShutterSpeedLockSetting, kOvCapId_ShutterSpeedLockSetting>(),
        OwnClassRow<COvCapAngleLevel, kOvCapId_AngleLevel>(),
        OwnClassRow<COvCapInfoDisplayErrStatus, kOvCapId_InfoDisplayErrStatus>(),
    };
    return rows;
}

}  // namespace ov
