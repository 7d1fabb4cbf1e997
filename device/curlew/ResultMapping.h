#pragma once
// What the transport and the camera answer, as Camlet's result words.
#include "device/curlew/ResultWords.h"
#include "device/DriverResult.h"
#include "device/PtpTables.h"

namespace ov::curlew {

// The transport's status: its statuses mean the same to both modules (device/DriverResult.h).
using device::MapDriverResult;

// The classes of the camera's response codes (device::MapResponseCode walks them); OK and a response
// code of 0 are success, and response parameters play no part.
extern const device::ResponseTable kResponseTable;

}  // namespace ov::curlew
