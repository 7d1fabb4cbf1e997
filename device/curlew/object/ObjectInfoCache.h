#pragma once
// The copies of object descriptions the device control keeps per object: a slot the caller owns,
// filled on first use.
#include "device/curlew/records/DevCtrlRecords.h"
#include <memory>

namespace ov::curlew {

using ObjectInfoSlot = std::unique_ptr<ObjectInfoRecord>;

// Keeps a copy of the record in the slot, allocating it on first use; false when that fails.
bool StoreCachedObjectInfo(ObjectInfoSlot& slot, const ObjectInfoRecord& record);
// Copies the kept record out; false when the slot is empty.
bool CopyCachedObjectInfo(const ObjectInfoSlot& slot, ObjectInfoRecord& out);

}  // namespace ov::curlew
