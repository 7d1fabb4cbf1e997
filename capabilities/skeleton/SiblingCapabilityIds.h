#pragma once
// Capability ids of the property classes that other property classes bind or react to by name
// (those named by the framework or the shared rules are declared there).
#include "capabilities/skeleton/AvailabilityRules.h"
#include "framework/capability/COvReadOnlyType2.h"
#include "framework/capability/liveview/LiveViewBinding.h"

namespace ov {

constexpr u32 kOvCapId_ShutterSpeed = 0x8112;
constexpr u32 kOvCapId_Aperture = 0x8113;
constexpr u32 kOvCapId_FlexibleProgram = 0x8114;
constexpr u32 kOvCapId_BracketingVary = 0x8127;
constexpr u32 kOvCapId_LensInfo = 0x8144;
constexpr u32 kOvCapId_FlashSyncTime = 0x81A5;
constexpr u32 kOvCapId_BracketingFactor = 0x81A9;
constexpr u32 kOvCapId_EnableBracketing = 0x81AF;
constexpr u32 kOvCapId_ShutterSpeedLockSetting = 0x826A;
constexpr u32 kOvCapId_ApertureLockSetting = 0x826B;
constexpr u32 kOvCapId_MovRecInCardProhibit = 0x8299;
constexpr u32 kOvCapId_LiveViewSelector = 0x8334;
constexpr u32 kOvCapId_RetractableLensWarningStatus = 0x8421;

}  // namespace ov
