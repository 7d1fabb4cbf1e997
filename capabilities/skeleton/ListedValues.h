#pragma once
// The values a camera list read holds: at most the record's room, whatever count the camera claims.
#include <algorithm>
#include <span>

#include "base/OvTypes.h"
#include "contracts/DeviceRequestRecords.h"

namespace ov {

inline std::span<const i32> ListedValues(const DeviceValueRecord& record) {
    const auto count =
        static_cast<std::size_t>(std::clamp<i32>(record.list.count, 0, static_cast<i32>(kOvDeviceValueMaxList)));
    return {record.list.values, count};
}

}  // namespace ov
