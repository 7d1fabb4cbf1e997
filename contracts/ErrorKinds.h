#pragma once
// Error kinds that the object model sets or tests by name (the whole family maps through
// ErrorKindToResult).
#include "base/OvTypes.h"

namespace ov {
constexpr u32 kOvErrorKind_None = 0;
constexpr u32 kOvErrorKind_NotPermitted = 1;  // command not handled or not permitted
constexpr u32 kOvErrorKind_WrongDataType = 2;
constexpr u32 kOvErrorKind_BadValue = 3;  // out of range, id present or absent
constexpr u32 kOvErrorKind_SizeMismatch = 4;
constexpr u32 kOvErrorKind_Unexpected = 5;  // missing interface, object or link
constexpr u32 kOvErrorKind_OutOfMemory = 7;
constexpr u32 kOvErrorKind_DeviceLost = 8;  // 8, 9, 99: the camera is gone
constexpr u32 kOvErrorKind_DeviceLost2 = 9;
constexpr u32 kOvErrorKind_FileAccess = 10;  // an acquired file could not be made or written (-117)
constexpr u32 kOvErrorKind_NoEventProc = 12;
constexpr u32 kOvErrorKind_Aborted = 34;
constexpr u32 kOvErrorKind_ResultInExtra = 64;   // the extra value is the result
constexpr u32 kOvErrorKind_DataProcResult = 75;  // the data procedure's answer is in extra
constexpr u32 kOvErrorKind_DeviceRemoved = 99;
constexpr u32 kOvErrorKind_DeviceStateRefused = 112;  // counted as success by value capabilities
constexpr u32 kOvErrorKind_Deferred = 113;
constexpr u32 kOvErrorKind_ShortChunkRead = 117;  // a chunk read that got less than asked

constexpr bool IsDeviceLostKind(u32 kind) {
    return kind == kOvErrorKind_DeviceLost || kind == kOvErrorKind_DeviceLost2 || kind == kOvErrorKind_DeviceRemoved;
}
}  // namespace ov
