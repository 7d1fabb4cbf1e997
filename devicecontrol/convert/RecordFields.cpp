/*
 * Applies single-value conversions in place to the several fields of a value record. A failure is
 * remembered in the result while the remaining fields are still converted, unless a list walk is
 * told to stop. The list walks take their bound from ListedCount, not from the raw count.
 */
#include "devicecontrol/convert/RecordFields.h"

#include <algorithm>

namespace ov::convert {

bool RangeToModule(ConversionId id, DeviceValueArea& area, std::uint32_t modelFlags) {
    bool ok = true;
    for (std::int32_t* field : {&area.current, &area.defaultValue, &area.maximum, &area.minimum}) {
        // Convert stands left of && so that it still runs once ok is false.
        ok = Convert(id, *field, Direction::ToModule, modelFlags) && ok;
    }
    return ok;
}

bool ListToModule(ConversionId id, DeviceListArea& area, std::uint32_t modelFlags, ListFailure onFailure) {
    bool ok = Convert(id, area.current, Direction::ToModule, modelFlags);
    ok = Convert(id, area.defaultValue, Direction::ToModule, modelFlags) && ok;
    const std::size_t count = ListedCount(area);
    for (std::size_t i = 0; i < count; ++i) {
        if (!Convert(id, area.values[i], Direction::ToModule, modelFlags)) {
            ok = false;
            if (onFailure == ListFailure::Stop) break;
        }
    }
    return ok;
}

std::size_t ListedCount(const DeviceListArea& area) {
    // Tested before the cast: a count of -1 would become a huge size_t and come out as the
    // maximum.
    if (area.count <= 0) return 0;
    return std::min(static_cast<std::size_t>(area.count), kOvDeviceValueMaxList);
}

void ReverseListed(DeviceListArea& area) { std::reverse(area.values, area.values + ListedCount(area)); }

void CopyCurrentIntoSingleEntry(DeviceListArea& area) {
    if (area.count != 1) return;
    area.defaultValue = area.current;
    area.values[0] = area.current;
}

}  // namespace ov::convert
