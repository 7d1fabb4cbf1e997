#pragma once
// The write of an enumeration whose value is the entry at its current index: the class keeps the
// value only once the camera took it, so that a refused write (whose index the base puts back) leaves
// the value the camera has.
#include <optional>

#include "capabilities/skeleton/COvPropertyCap.h"
#include "contracts/ErrorKinds.h"

namespace ov::curlew {

// The entry's value through the class's set slot: the value written, or none with the error set
// (kind 3 for an index past the list, else the facade's error).
template <class Cap>
std::optional<u32> WriteCurrentEntry(Cap& cap) {
    if (cap.CurrentIndex() >= cap.ListSize()) {
        cap.Error().Set(kOvErrorKind_BadValue, cap.Links().Location(__LINE__));
        return std::nullopt;
    }
    const u32 value = cap.ValueAt(cap.CurrentIndex());
    ov::DeviceValueRecord record = cap.Links().Request();
    record.value.current = static_cast<i32>(value);
    if (!cap.Links().CallDevice(cap, cap.Descriptor().setSlot, record)) return std::nullopt;
    return value;
}

}  // namespace ov::curlew
