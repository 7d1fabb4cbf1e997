#pragma once
// Results that TARNEntryPoint returns and completion callbacks receive.
#include "base/OvTypes.h"

namespace ov {
constexpr i32 kOvTARNResult_Success = 0;
constexpr i32 kOvTARNResult_Pending = 1;
constexpr i32 kOvTARNResult_NotSupported = -127;
constexpr i32 kOvTARNResult_WrongDataType = -126;
constexpr i32 kOvTARNResult_BadValue = -125;
constexpr i32 kOvTARNResult_SizeMismatch = -124;
constexpr i32 kOvTARNResult_Aborted = -123;
constexpr i32 kOvTARNResult_NoEventProc = -121;
constexpr i32 kOvTARNResult_ObjectClosed = -119;
constexpr i32 kOvTARNResult_OutOfMemory = -118;
constexpr i32 kOvTARNResult_Unexpected = -117;
// The camera is lost: pulled, its connection lost, or every transaction failed (not busy) for
// kOvDeadLinkAfterMs, as when the transport no longer knows it; the module also sends its removal event.
constexpr i32 kOvTARNResult_DeviceRemoved = 134;
constexpr u32 kOvDeadLinkAfterMs = 3000;
constexpr i32 kOvTARNResult_DeferredFailure = 147;
// The camera is there but cannot do it now: busy (every busy answer, the camera's or the link's, leaves
// a module as this), or a state of the moment refuses it. Worth trying again.
constexpr i32 kOvTARNResult_NotPossibleNow = 152;
// The camera is not in live view for the moment (PTP 0xA00B), as while it takes a picture.
constexpr i32 kOvTARNResult_NotInLiveView = 159;
}  // namespace ov
