#pragma once
// Conversions over the fields of a value record, as the get operations apply them after the read.
#include <cstddef>
#include <cstdint>

#include "contracts/DeviceRequestRecords.h"
#include "devicecontrol/convert/Conversion.h"

namespace ov::convert {

// Value, default, maximum and minimum toward the module; all four are converted even after one
// fails. False when any failed.
bool RangeToModule(ConversionId id, DeviceValueArea& area, std::uint32_t modelFlags = 0);

enum class ListFailure : std::uint8_t {
    Stop,  // later entries keep the camera's values
    ConvertAll,
};

// Value and default, then the listed entries in order toward the module. With Stop the walk ends
// after the first entry that fails (that entry holds the fallback). False when any failed.
bool ListToModule(ConversionId id, DeviceListArea& area, std::uint32_t modelFlags = 0,
                  ListFailure onFailure = ListFailure::Stop);

// The entries a list walk may touch: the count bounded to 0..128.
std::size_t ListedCount(const DeviceListArea& area);

// Puts the listed entries in the reverse order (the first delivered ends last).
void ReverseListed(DeviceListArea& area);

// A list of exactly one entry: the default and that entry become the current value.
void CopyCurrentIntoSingleEntry(DeviceListArea& area);

// A range the module makes up itself: value, default and limits.
inline void SetRange(DeviceValueArea& area, std::int32_t value, std::int32_t def, std::int32_t min, std::int32_t max) {
    area.current = value;
    area.defaultValue = def;
    area.minimum = min;
    area.maximum = max;
}

}  // namespace ov::convert
