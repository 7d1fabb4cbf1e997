#pragma once
// The one place objects are made: a class id and a requested interface id. Each module links its own
// class table, which defines CreateInstance (the framework only calls it).
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// kOvS_OK with the first reference in *out; kOvE_ClassNotRegistered, kOvE_OutOfMemory or the class's
// kOvE_NoInterface with a null *out.
i32 CreateInstance(u32 classId, u32 iid, void** out);

// Class ids of the objects that the framework creates by itself.
constexpr u32 kOvCLSID_ObjectModule = 0x1100;
constexpr u32 kOvCLSID_ObjectSource = 0x1200;
constexpr u32 kOvCLSID_ObjectItem = 0x1300;
constexpr u32 kOvCLSID_ObjectImage = 0x1400;
constexpr u32 kOvCLSID_ObjectThumbnail = 0x1500;
constexpr u32 kOvCLSID_ObjectVideo = 0x1600;
constexpr u32 kOvCLSID_CapEnumChildren = 0x50F0;
constexpr u32 kOvCLSID_ResourceManager = 0x8003;
constexpr u32 kOvCLSID_UIRequestMediator = 0x8200;
constexpr u32 kOvCLSID_ErrorFacade = 0x8201;
constexpr u32 kOvCLSID_ObjectMediator = 0x8202;
constexpr u32 kOvCLSID_MainObjectMediator = 0x82FF;
constexpr u32 kOvCLSID_RM5DeviceControl = 0x8302;

}  // namespace ov
