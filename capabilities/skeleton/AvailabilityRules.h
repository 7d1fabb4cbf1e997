#pragma once
// The shared availability rules: which sibling states refuse the Set operation (or, for commands,
// Start together with the unavailable bit). Each rule is a row of conditions; one body evaluates
// any of them.
#include "contracts/CapabilityIds.h"
#include "capabilities/skeleton/ChangeEvents.h"
#include "capabilities/skeleton/PropertyLinks.h"

namespace ov {

// The movie white-balance mode that leaves white balance to the still setting.
constexpr i32 kOvMovieWBMode_SameAsPhoto = 15;

struct AvailabilityState {
    u32 operations;
    u32 visibility;
};

// The bits the rule gives for the siblings' present values; the other bits stay as they are. A
// class without a shared rule keeps its state.
AvailabilityState EvaluateAvailability(AvailabilityRule rule, PropertyLinks& links, AvailabilityState now);

// True when a change of that capability can change the rule's answer.
bool RuleWatches(AvailabilityRule rule, const PropertyLinks& links, u32 capabilityId);

// Whether Set also follows the camera's settable flag of the last read, and that flag.
struct SettableGate {
    bool applies = false;
    bool settable = true;
};

// Runs the class's rule on the capability's description and answers what changed; no event. With
// the gate, Set is granted exactly while the camera allows it and the rule does.
PropertyChanges ApplyAvailability(COvCapBase& cap, PropertyLinks& links, SettableGate gate = {});

// Whether the rule leaves Set to a class that also has conditions of its own.
bool RuleAllowsSet(AvailabilityRule rule, PropertyLinks& links);

// Grants or withdraws the capability's Set operation, for classes with conditions of their own;
// answers whether the operations changed.
bool GrantSet(COvCapBase& cap, bool settable);

// The events for the changes (none at notify 0). A class without an operations event of its own
// reports operation changes as 267.
ChangeEvents ChangeEventsOf(const PropertyClassDescriptor& descriptor, const PropertyChanges& changes, u32 notify);

// The binding sequence of a class whose event sink is its own member (commands, record classes),
// then its description.
bool BindWithOwnSink(COvCapBase& cap, IOvIDObserver* self, PropertyLinks& links, IOvEventProc*& sink);

// The availability steps of Initialize's first evaluation, at notify 0.
bool RunAvailabilitySteps(COvCapBase& cap, IOvIDObserver& self, PropertyLinks& links);

// Fires them through the sink with the class's capability id.
void SendChangeEvents(IOvEventProc* sink, const PropertyClassDescriptor& descriptor, const PropertyChanges& changes,
                      u32 notify);

}  // namespace ov
