#pragma once
// What the object model needs of the host's records: they are only passed through here.
// The layouts live with the records (framework/records/TarnRecords.h).
#include "framework/interfaces/OvTypes.h"

namespace ov {

struct TARNObjectRecord;
struct TARNCapInfoRecord;

// The 8-byte data argument of a command: a value or a pointer, by data type.
using TARNData = u64;

// Called once when a command ends, with exactly the command's values and its result last.
using TARNCompletionCallback = void (*)(TARNObjectRecord* object, u32 command, u32 param, u32 dataType,
                                        u64 data, u64 hostReference, i32 result);

constexpr u32 kOvTARNCommand_Async = 0;
constexpr u32 kOvTARNCommand_Open = 1;
constexpr u32 kOvTARNCommand_Close = 2;
constexpr u32 kOvTARNCommand_GetCapCount = 3;
constexpr u32 kOvTARNCommand_GetCapInfo = 4;
constexpr u32 kOvTARNCommand_CapStart = 5;
constexpr u32 kOvTARNCommand_CapSet = 6;
constexpr u32 kOvTARNCommand_CapGet = 7;
constexpr u32 kOvTARNCommand_CapGetDefault = 8;
constexpr u32 kOvTARNCommand_CapGetArray = 9;
constexpr u32 kOvTARNCommand_Mark = 10;
constexpr u32 kOvTARNCommand_AbortToMark = 11;
constexpr u32 kOvTARNCommand_Abort = 12;
constexpr u32 kOvTARNCommand_EnumChildren = 13;
constexpr u32 kOvTARNCommand_GetParent = 14;

constexpr u32 kOvTARNEvent_AddChild = 0;
constexpr u32 kOvTARNEvent_RemoveChild = 1;
constexpr u32 kOvTARNEvent_OrphanedChildren = 5;

}  // namespace ov
