#pragma once
#include <climits>
#include <span>

#include "framework/interfaces/IOvError.h"

namespace ov {

struct KindResult {
    u32 kind;
    i32 result;
};

// The result of a row that answers the carrier's extra value (kinds 64 and 75).
inline constexpr i32 kOvResult_ExtraValue = INT_MIN;

// The host's result for the carrier's error kind: the module's own rows first, then the rows both
// modules share; unlisted kinds -117. A null carrier answers -117.
i32 ErrorKindToResult(IOvError* carrier);
i32 ErrorKindToResult(IOvError* carrier, std::span<const KindResult> moduleRows);

// The module file hands in where its table differs from the shared rows (once, while it loads);
// until then the rows of CamletB hold. The rows outlive the module.
void UseModuleKindResults(std::span<const KindResult> rows);

}  // namespace ov
