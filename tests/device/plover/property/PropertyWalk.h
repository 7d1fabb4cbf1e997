#pragma once
// Reads and writes every property of the table through a session: each property is read; a settable
// one is written with a value of its own kind and read back; a property that cannot be set must be
// refused without a transaction. Runs against any camera behind the session seam.
#include "device/plover/property/PropertySession.h"
#include "device/plover/property/PropertyTable.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ov::device::test {

// One line per problem; empty when every property behaved.
std::vector<std::string> WalkAllProperties(PropertySession& session);

// The same walk through any door to the property command: `access` runs one request, `transactions`
// counts the camera transactions so far.
using PropertyAccessFn = std::function<DeviceControlResult(PropertyRequestRecord&)>;

// What a camera that describes its own properties tells the walk: the module value to write (none: the
// walk's own choice), and whether the camera itself refuses writes to a property the table can set.
struct WalkChoices {
    std::function<std::optional<std::int32_t>(const PropertyEntry&)> valueToWrite;
    std::function<bool(const PropertyEntry&)> cameraReadOnly;
};

std::vector<std::string> WalkAllProperties(const PropertyAccessFn& access,
                                           const std::function<std::size_t()>& transactions,
                                           const WalkChoices& choices = {});

}  // namespace ov::device::test
