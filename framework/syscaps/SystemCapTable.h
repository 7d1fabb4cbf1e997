#pragma once
// The constant descriptions of the module and callback capabilities, one row per class: what the
// host reads through GetCapInfo and which of the optional interfaces (parent link 2, IOvInitialize 3)
// the class answers. Every one of them is visible (1).
#include "base/OvTypes.h"
#include "contracts/CapabilityIds.h"
#include "contracts/TarnConstants.h"

namespace ov {

struct SystemCapSpec {
    u32 classId;
    u32 capabilityId;
    u32 capType;
    u32 operations;
    u32 textId;
    bool parentLink;  // answers 2: the capability manager links it to its object
    bool initialize;  // answers 3: the capability manager initialises and terminates it
};

inline constexpr u32 kOvCapVisible = 1;
inline constexpr u32 kOvCapOps_Get = kOvTARNCapOperation_Get;
inline constexpr u32 kOvCapOps_GetSet = kOvTARNCapOperation_Get | kOvTARNCapOperation_Set;

inline constexpr SystemCapSpec kSpecModuleAsyncRate{0x5101, 1,    kOvTARNCapType_Unsigned, kOvCapOps_Get, 1001,
                                                    false,  false};
inline constexpr SystemCapSpec kSpecProgressProc{
    0x5002, kOvCapId_ProgressProc, kOvTARNCapType_Callback, kOvCapOps_GetSet, 1002, false, false};
inline constexpr SystemCapSpec kSpecEventProc{
    0x5003, kOvCapId_EventProc, kOvTARNCapType_Callback, kOvCapOps_GetSet, 1003, true, true};
inline constexpr SystemCapSpec kSpecImageDataProc{
    0x5404, kOvCapId_DataProc, kOvTARNCapType_Callback, kOvCapOps_GetSet, 1004, true, false};
inline constexpr SystemCapSpec kSpecThumbnailDataProc{
    0x5504, kOvCapId_DataProc, kOvTARNCapType_Callback, kOvCapOps_GetSet, 1004, true, false};
inline constexpr SystemCapSpec kSpecUIRequestProc{0x5005, 5,   kOvTARNCapType_Callback, kOvCapOps_GetSet, 1005,
                                                  true,   true};
inline constexpr SystemCapSpec kSpecIsAlive{0x5006, 6, kOvTARNCapType_Boolean, kOvCapOps_Get, 1006, true, true};
inline constexpr SystemCapSpec kSpecChildren{
    0x5007, kOvCapId_Children, kOvTARNCapType_Enum, kOvTARNCapOperation_Get | kOvTARNCapOperation_GetArray, 1007, true,
    false};
// The value classes answer every interface of their base (2, 3, 8, 9, 0xC and their value's).
inline constexpr SystemCapSpec kSpecName{0x5009, 9, kOvTARNCapType_String, kOvCapOps_Get, 1009, true, true};
inline constexpr SystemCapSpec kSpecModuleName{0x5109, 9, kOvTARNCapType_String, kOvCapOps_Get, 1009, true, true};
inline constexpr SystemCapSpec kSpecModuleType{0x5135, 54, kOvTARNCapType_Unsigned, kOvCapOps_Get, 1053, true, true};
inline constexpr SystemCapSpec kSpecVersion{0x5139, 58, kOvTARNCapType_Unsigned, kOvCapOps_Get, 1057, true, true};

// The module's fixed values.
inline constexpr u32 kOvModuleAsyncRate = 500;
inline constexpr char kOvModuleName[] = "Plover Module";
inline constexpr u32 kOvModuleType = 2;
inline constexpr u32 kOvModuleVersion = 0x03010000;  // 3.1 in the upper two bytes

}  // namespace ov
