#pragma once
// Which events a property capability sends after a re-read or an availability change: at most one,
// or two for the classes that report a changed list and then their operations or value.
#include "base/OvTypes.h"
#include "capabilities/descriptor/PropertyClassDescriptor.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

struct PropertyChanges {
    bool list = false;
    bool value = false;
    bool operations = false;
    bool visibility = false;
};

struct ChangeEvents {
    u32 first = 0;
    u32 second = 0;
};

// The family's rule: 4 for a changed list or for value and operations together; the class's
// operations event (267, or 4 in the classes that report operation changes as 4, which also report
// a visibility change alone) for the operations alone; 6 for the value alone. The classes with a
// change report of their own follow it instead. Zeros: nothing to send.
constexpr ChangeEvents EventsFor(const PropertyChanges& c, ChangeReport report, u32 operationsEvent) {
    constexpr u32 k4 = kOvCapEvent_DescriptionChanged;
    constexpr u32 k6 = kOvCapEvent_ValueChanged;
    switch (report) {
    case ChangeReport::NotifyOnly:
        return {};
    case ChangeReport::ListOrValue:
        return {c.list ? k4 : (c.value ? k6 : 0u)};
    case ChangeReport::ListOrIndexedValue:
        // Its re-read never changes the operations; a sibling's rule does, and says so.
        return {c.list ? k4 : (c.value ? k6 : (c.operations ? operationsEvent : 0u))};
    case ChangeReport::ListValueOrAvailability:
        return {c.list ? k4 : (c.value ? k6 : (c.operations ? kOvCapEvent_AvailabilityChanged : 0u))};
    case ChangeReport::ListThenOpsOrValue: {
        const u32 then = c.operations ? (c.value ? k4 : operationsEvent) : (c.value ? k6 : 0u);
        return c.list ? ChangeEvents{k4, then} : ChangeEvents{then};
    }
    case ChangeReport::ListOpsOrValue:
    case ChangeReport::Default:
        break;
    }
    if (c.list || (c.value && c.operations)) return {k4};
    if (c.operations) return {operationsEvent};
    if (c.value) return {k6};
    if (c.visibility && operationsEvent == k4) return {k4};
    return {};
}

}  // namespace ov
