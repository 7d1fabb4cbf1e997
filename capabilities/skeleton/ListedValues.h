#pragma once
// The values a camera list read holds: at most the record's room, whatever count the camera claims;
// the values an enumeration lists, to tell after a refresh whether the list changed; and the write of
// the current entry, for the lists that keep the camera's value themselves and for those that do not.
#include <algorithm>
#include <span>
#include <vector>

#include "base/OvTypes.h"
#include "contracts/DeviceRequestRecords.h"
#include "contracts/ErrorKinds.h"
#include "capabilities/skeleton/PropertyLinks.h"
#include "framework/capability/COvCapEnumBase.h"

namespace ov {

inline std::span<const i32> ListedValues(const DeviceValueRecord& record) {
    const auto count =
        static_cast<std::size_t>(std::clamp<i32>(record.list.count, 0, static_cast<i32>(kOvDeviceValueMaxList)));
    return {record.list.values, count};
}

// The text ids are not compared: a list changed when its values did.
inline std::vector<u32> ListedValues(const COvCapEnumBase& list) {
    std::vector<u32> values;
    for (u32 i = 0; i < list.ListSize(); ++i) values.push_back(list.ValueAt(i));
    return values;
}

// The value of the current entry becomes the held one (which stays without a current entry) and
// goes to the class's set wrapper.
inline bool WriteCurrentEntry(COvCapEnumBase& list, const PropertyLinks& links, u32& held) {
    if (list.CurrentIndex() < list.ListSize()) held = list.ValueAt(list.CurrentIndex());
    DeviceValueRecord record = links.Request();
    record.value.current = static_cast<i32>(held);
    return links.CallDevice(list, links.Descriptor().setSlot, record);
}

// The value of the current entry; without one, false with kind 3.
inline bool CurrentEntryValue(COvCapEnumBase& list, const PropertyLinks& links, u32& value) {
    if (list.CurrentIndex() >= list.ListSize()) {
        list.Error().Set(kOvErrorKind_BadValue, links.Location(__LINE__));
        return false;
    }
    value = list.ValueAt(list.CurrentIndex());
    return true;
}

// The same for lists that hold no value beside their entries: without a current entry nothing is
// sent (kind 3).
inline bool WriteListedEntry(COvCapEnumBase& list, const PropertyLinks& links) {
    u32 written = 0;
    return CurrentEntryValue(list, links, written) && WriteCurrentEntry(list, links, written);
}

}  // namespace ov
