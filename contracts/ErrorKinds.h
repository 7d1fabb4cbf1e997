#pragma once
// Error kinds that the object model sets or tests by name (the whole family maps through
// ErrorKindToResult).
#include "base/OvTypes.h"

namespace ov {
constexpr u32 kOvErrorKind_None = 0;
constexpr u32 kOvErrorKind_NotPermitted = 1;  // command not handled or not permitted
constexpr u32 kOvErrorKind_WrongDataType = 2;
constexpr u32 kOvErrorKind_BadValue = 3;  // bad value, unknown device or no session; out of range, id present or absent
constexpr u32 kOvErrorKind_SizeMismatch = 4;
constexpr u32 kOvErrorKind_Unexpected = 5;  // missing interface, object or link
constexpr u32 kOvErrorKind_OutOfMemory = 7;
constexpr u32 kOvErrorKind_DeviceLost = 8;  // 8, 9, 99: the camera is gone
constexpr u32 kOvErrorKind_DeviceLost2 = 9;
constexpr u32 kOvErrorKind_FileAccess = 10;  // an acquired file could not be made or written (-117)
constexpr u32 kOvErrorKind_CameraRefused = 11;  // the camera's state refuses: its status gained the fault bit, a list it will not give
constexpr u32 kOvErrorKind_NoEventProc = 12;
constexpr u32 kOvErrorKind_CaptureRefused = 21;  // the camera refuses the capture (also: its store is full)
constexpr u32 kOvErrorKind_CaptureBusy = 23;     // the camera cannot capture yet
constexpr u32 kOvErrorKind_NotPossibleNow = 32;  // result class 10: not possible in the camera's state now (a list, contrast AF)
constexpr u32 kOvErrorKind_Aborted = 34;
constexpr u32 kOvErrorKind_ObjectDeleted = 55;  // the camera object was deleted while the host still named it
constexpr u32 kOvErrorKind_ResultInExtra = 64;   // the extra value is the result
constexpr u32 kOvErrorKind_BulbRefused = 68;      // the shutter setting (bulb, 555) or status bit 6 refuses the capture
constexpr u32 kOvErrorKind_ContrastAFBusy = 70;   // result class 7: contrast AF still running
constexpr u32 kOvErrorKind_DataProcResult = 75;  // the data procedure's answer is in extra
constexpr u32 kOvErrorKind_SessionNotOpened = 76;  // the source's camera session did not open
constexpr u32 kOvErrorKind_DeviceRemoved = 99;
constexpr u32 kOvErrorKind_DeviceStateRefused = 112;  // counted as success by value capabilities
constexpr u32 kOvErrorKind_Deferred = 113;
constexpr u32 kOvErrorKind_ShortChunkRead = 117;  // a chunk read that got less than asked
constexpr u32 kOvErrorKind_LiveViewRefused = 164;  // the camera refuses live view now

constexpr bool IsDeviceLostKind(u32 kind) {
    return kind == kOvErrorKind_DeviceLost || kind == kOvErrorKind_DeviceLost2 || kind == kOvErrorKind_DeviceRemoved;
}
}  // namespace ov
