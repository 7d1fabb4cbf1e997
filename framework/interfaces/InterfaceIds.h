#pragma once
// Interfaces are named by small integers, asked of IOvUnknown::QueryInterface.
#include "base/OvTypes.h"

namespace ov {
constexpr u32 kOvIID_Unknown = 0;
constexpr u32 kOvIID_Error = 1;
constexpr u32 kOvIID_Parent = 2;
constexpr u32 kOvIID_Initialize = 3;
constexpr u32 kOvIID_ResourceManager = 4;
constexpr u32 kOvIID_AsyncHandler = 6;
constexpr u32 kOvIID_IDIterator = 7;
constexpr u32 kOvIID_IDObserverSubject = 8;
constexpr u32 kOvIID_IDObserver = 9;
constexpr u32 kOvIID_CheckStatusSubject = 10;
constexpr u32 kOvIID_DeviceValue = 12;
constexpr u32 kOvIID_TransInteger = 0x10;
constexpr u32 kOvIID_TransPoint = 0x11;
constexpr u32 kOvIID_TransFloat = 0x13;
constexpr u32 kOvIID_TransString = 0x19;
constexpr u32 kOvIID_TransBoolean = 0x1A;
constexpr u32 kOvIID_TransDateTime = 0x24;
constexpr u32 kOvIID_TransGeneric = 0x80;
constexpr u32 kOvIID_TransGenericEx = 0x81;
constexpr u32 kOvIID_TransBooleanEx = 0x82;
constexpr u32 kOvIID_CommandControl = 0x1007;
constexpr u32 kOvIID_TARNObjectControl = 0x1009;
constexpr u32 kOvIID_IDControl = 0x1015;
constexpr u32 kOvIID_Serialize = 0x1018;
constexpr u32 kOvIID_SourceLastPollTime = 0x101D;   // raw u32 field of the source, not counted itself
constexpr u32 kOvIID_SourceCallbackDepth = 0x101E;  // raw i32 field of the source, not counted itself
constexpr u32 kOvIID_CapabilityManager = 0x1501;
constexpr u32 kOvIID_ChildManager = 0x1502;
constexpr u32 kOvIID_UIRequestMediator = 0x1601;
constexpr u32 kOvIID_ErrorFacade = 0x1602;
constexpr u32 kOvIID_ObjectMediator = 0x1603;
constexpr u32 kOvIID_MainObjectMediator = 0x16FF;
constexpr u32 kOvIID_RM5DeviceControl = 0x1700;  // not counted itself: the holder's count is raised
constexpr u32 kOvIID_MutexControl = 0x1702;
constexpr u32 kOvIID_Capability = 0x8001;
constexpr u32 kOvIID_UIRequestProc = 0x8003;
constexpr u32 kOvIID_DataProc = 0x8005;
constexpr u32 kOvIID_EventProc = 0x800D;
constexpr u32 kOvIID_ProgressProc = 0x800E;
constexpr u32 kOvIID_TaskControl = 0x8011;
constexpr u32 kOvIID_DataProcUser = 0x8100;
constexpr u32 kOvIID_ProgressProcUser = 0x8101;
}  // namespace ov
