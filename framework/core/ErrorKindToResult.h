#pragma once
#include "framework/interfaces/IOvError.h"

namespace ov {

// The host's result for the carrier's error kind (one table; kinds 64 and 75 answer the extra value,
// unlisted kinds -117). A null carrier answers -117.
i32 ErrorKindToResult(IOvError* carrier);

}  // namespace ov
