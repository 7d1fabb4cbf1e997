#pragma once
// Which one event a property capability sends after a re-read or an availability change.
#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/OvTypes.h"

namespace ov {

struct PropertyChanges {
    bool list = false;
    bool value = false;
    bool operations = false;
    bool visibility = false;
};

// 4 for a changed list or for value and operations together; the class's operations event (267,
// or 4 in the classes that report operation changes as 4, which also report a visibility change
// alone) for the operations alone; 6 for the value alone; 0 when nothing is to be sent.
constexpr u32 ChangeEvent(const PropertyChanges& c, u32 operationsEvent) {
    if (c.list || (c.value && c.operations)) return kOvCapEvent_DescriptionChanged;
    if (c.operations) return operationsEvent;
    if (c.value) return kOvCapEvent_ValueChanged;
    if (c.visibility && operationsEvent == kOvCapEvent_DescriptionChanged) return kOvCapEvent_DescriptionChanged;
    return 0;
}

}  // namespace ov
