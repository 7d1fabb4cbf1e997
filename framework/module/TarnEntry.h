#pragma once
// The body of TARNEntryPoint: argument checks, the pre-checks before source commands, commands 0 to
// 14 on the host's object records, and the deferred failure. Everything runs on the host's thread
// inside the call; completions and other host procedures are called from inside it.
#include "contracts/TarnTypes.h"

namespace ov {

i32 TarnEntry(TARNObjectRecord* object, u32 command, u32 param, u32 dataType, TARNData data,
              TARNCompletionCallback completion, u64 hostReference);

}  // namespace ov
