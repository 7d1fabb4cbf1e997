#pragma once
// Source-unit numbers of error locations, one per source unit.
#include "base/OvTypes.h"
#include "framework/core/ErrorRecord.h"

namespace ov {
constexpr u32 kOvUnit_ObjectBase = 0x01;  // command control, identities, child enumeration, registry
constexpr u32 kOvUnit_Managers = 0x02;
constexpr u32 kOvUnit_SystemCaps = 0x10;
constexpr u32 kOvUnit_ValueCaps = 0x11;
constexpr u32 kOvUnit_ModuleObject = 0x20;
constexpr u32 kOvUnit_SourceObject = 0x21;
constexpr u32 kOvUnit_SourceObject2 = 0x22;
constexpr u32 kOvUnit_SourceCaps = 0x23;
constexpr u32 kOvUnit_ItemObject = 0x24;
constexpr u32 kOvUnit_ItemCaps = 0x25;
constexpr u32 kOvUnit_ImageObjects = 0x26;
constexpr u32 kOvUnit_ThumbnailCaps = 0x27;
constexpr u32 kOvUnit_VideoObject = 0x31;
constexpr u32 kOvUnit_VideoCaps = 0x32;
constexpr u32 kOvUnit_Texts = 0x33;
constexpr u32 kOvUnit_Acquire = 0xE8;
constexpr u32 kOvUnit_DeviceControl = 0xFF;
}  // namespace ov
