#pragma once
// The classes of the camera's response codes (MapResponseCode walks them); the transport's statuses are
// mapped in device/DriverResult.h.
#include "device/plover/ResultWords.h"
#include "device/DriverResult.h"
#include "device/PtpTables.h"

namespace ov::device {

// For StartMovieRecInCard answered OK with exactly one response parameter, the parameter selects the
// class alone (0x19000000, 0x1A000000, 0x1B000000).
extern const ResponseTable kResponseTable;

}  // namespace ov::device
