#pragma once
// The steps of property access (command 10) that need no camera session: what the table puts into the
// record, how a get reads the camera, the checks before a set, and the limits after a get. The
// command itself runs them around its transactions:
//   get: FillFromTable, PlanPropertyRead, transaction, ParsePropertyDesc (false: kPropCannotDecode),
//        CachesAfterRead -> the session's cache, ClampToTable;
//   set: FillFromTable, CheckPropertySet, EncodePropertyValue (0 bytes: kPropCannotEncode), transaction.
#include "device/curlew/property/PropertyRecords.h"
#include "contracts/DevCtrlCommon.h"
#include <cstddef>
#include <cstdint>

namespace ov::curlew {

struct PropertyReadPlan {
    std::uint16_t operation;  // GetDevicePropDesc or GetDevicePropValue
    std::size_t bufferSize;   // bytes to offer the camera
};

// Form, default, minimum and maximum of the index's row into the record (the index must be below 112).
void FillFromTable(PropertyPart& part);

// How a get reads the index: the descriptor into 1,024 bytes, or the bare value into as many bytes as
// its type takes (512 for a text).
PropertyReadPlan PlanPropertyRead(std::uint16_t index);

// The set checks in order: a row that cannot be set, the program mode while the camera is not locked
// (`cameraLockCount` 0), a plain value outside the row's limits. 0 when the set may go ahead.
DeviceControlResult CheckPropertySet(const PropertyPart& part, std::int32_t cameraLockCount);

// Whether a get hands the decoded record to the session's description cache afterwards.
bool CachesAfterRead(std::uint16_t index);

// A plain value brought into the record's limits after a get: the row's, or for the rows read by
// descriptor those the camera described. The focal length and the two bracket counts are kept as read;
// the two prohibition words compare as unsigned.
void ClampToTable(PropertyPart& part);

}  // namespace ov::curlew
