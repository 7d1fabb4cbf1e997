#include "capabilities/skeleton/CachedValueClasses.h"

namespace ov {

namespace {

// {class id, starts unset, the getter answers it}, ascending.
constexpr CachedValueClass kCachedValueClasses[] = {
    {0x15017, true, true},   // ExposureMode
    {0x15018, false, true},  // ShutterSpeed
    {0x15019, false, true},  // Aperture
    {0x15023, false, true},  // Sensitivity
    {0x15104, true, true},   // ShootingMode
    {0x15109, true, true},   // FmmManual
    {0x1510A, true, true},   // F0Manual
    {0x15126, true, true},   // BracketingType
    {0x15127, true, true},   // AEBracketingStep
    {0x15128, true, true},   // WBBracketingStep
    {0x1537A, true, false},  // KLXBracketingType: kept, never answered
    {0x153AE, false, true},  // MovieShutterSpeed
    {0x153AF, false, true},  // MovieAperture
    {0x153B0, false, true},  // MovieSensitivity
    {0x153E7, true, true},   // QKWirelessMode
    {0x153E8, true, true},   // QKWirelessMultipleFlashMode
    {0x153EA, true, true},   // WirelessZNXEntryMode
    {0x153ED, true, true},   // OpticalMultipleFlashChannel
    {0x153EE, true, true},   // FlashRangeDisplay
    {0x153FB, true, true},   // QKSettingMemberLock
    {0x15437, false, true},  // QKIntegrationFlashReady
    {0x1543B, false, true},  // MovieFileType
    {0x15440, false, true},  // MovieAttenuator
};

}  // namespace

const CachedValueClass* FindCachedValueClass(u32 classId) {
    for (const CachedValueClass& row : kCachedValueClasses) {
        if (row.classId == classId) return &row;
    }
    return nullptr;
}

}  // namespace ov
