/*
 * Works out from sibling values whether a capability may offer Set or Start, and writes the answer
 * into its description. Each rule is a table row: Refuses tests the row's conditions,
 * EvaluateAvailability turns the verdict into operation and visibility bits, and ApplyAvailability
 * stores them and returns what differs. SendChangeEvents turns such differences into events for
 * the sink. Binding comes first, because BindWithOwnSink sets the description that
 * ApplyAvailability later edits.
 */
#include "capabilities/skeleton/AvailabilityRules.h"

#include "contracts/TarnConstants.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

// The table below fills these columns by position, so a new condition belongs at the end with a
// default of false; placed elsewhere it would shift the flags of the existing rows.
struct RuleRow {
    AvailabilityRule rule;
    bool readOnlyMode;    // the watcher's read-only test refuses
    bool isoControlOff;   // a false automatic-ISO control refuses
    bool movieWBGoverns;  // recording refuses only while the movie white balance is its own
    bool hdrOn;           // a non-zero HDR mode refuses
    bool command;         // gates Start and the unavailable bit instead of Set
    bool spotOnly = false;  // recording to the card does not refuse
    bool sameAsPhotoGoverns = false;  // recording refuses only while the movie white balance is the still one
};

// A rule without a row here makes FindRule return null: its class then keeps the state it has and
// watches nothing.
constexpr RuleRow kRules[] = {
    {AvailabilityRule::Recording, false, false, false, false, false},
    {AvailabilityRule::RecordingAndMode, true, false, false, false, false},
    {AvailabilityRule::IsoLimit, true, true, false, false, false},
    {AvailabilityRule::WhiteBalance, true, false, true, false, false},
    {AvailabilityRule::Reset, false, false, false, false, true},
    {AvailabilityRule::ResetWithHdr, false, false, false, true, true},
    {AvailabilityRule::SpotWhiteBalance, false, false, false, false, false, true},
    {AvailabilityRule::MovieWhiteBalance, true, false, false, false, false, false, true},
    {AvailabilityRule::SpotWhiteBalanceAndMode, true, false, false, false, false, true},
};

const RuleRow* FindRule(AvailabilityRule rule) {
    for (const RuleRow& row : kRules) {
        if (row.rule == rule) return &row;
    }
    return nullptr;
}

bool IsModeCapability(u32 id) {
    return id == kOvCapId_ExposureMode || id == kOvCapId_UserMode1 || id == kOvCapId_UserMode2 ||
           id == kOvCapId_UserMode3;
}

// One condition that holds is enough to refuse; the order of the tests does not alter the answer.
bool Refuses(const RuleRow& row, PropertyLinks& links) {
    const bool recording = links.SiblingValue(kOvCapId_MovRecInCardStatus) == 1;
    // This test has no column, so it applies to every row, the command rules and the spotOnly ones
    // included.
    if (links.SiblingValue(kOvCapId_SpotWBMode) == 1) return true;
    // While recording, WhiteBalance is refused when the movie mode is anything but 15, and
    // MovieWhiteBalance is the mirror image, refused only at 15. The branches exclude each other,
    // so spotOnly counts only when neither of these two flags is set.
    if (row.movieWBGoverns) {
        if (recording && links.SiblingValue(kOvCapId_MovieWBMode) != kOvMovieWBMode_SameAsPhoto) return true;
    } else if (row.sameAsPhotoGoverns) {
        if (recording && links.SiblingValue(kOvCapId_MovieWBMode) == kOvMovieWBMode_SameAsPhoto) return true;
    } else if (recording && !row.spotOnly) {
        return true;
    }
    // Without a watcher the mode test is skipped and does not refuse.
    if (row.readOnlyMode && links.Watcher() != nullptr && links.Watcher()->IsReadOnlyMode()) return true;
    if (row.isoControlOff && links.SiblingValue(kOvCapId_IsoControl) == 0) return true;
    if (row.hdrOn && links.SiblingValue(kOvCapId_HDRMode) != 0) return true;
    return false;
}

}  // namespace

// Computes the new state from a copy and stores nothing, which lets RuleAllowsSet use it as a mere
// question.
AvailabilityState EvaluateAvailability(AvailabilityRule rule, PropertyLinks& links, AvailabilityState now) {
    const RuleRow* row = FindRule(rule);
    if (row == nullptr) return now;
    const bool refused = Refuses(*row, links);
    if (row->command) {
        now.operations =
            refused ? (now.operations & ~kOvTARNCapOperation_Start) : (now.operations | kOvTARNCapOperation_Start);
        now.visibility = refused ? (now.visibility | kOvCapVisibility_ReadOnlyNow)
                                 : (now.visibility & ~kOvCapVisibility_ReadOnlyNow);
    } else {
        now.operations =
            refused ? (now.operations & ~kOvTARNCapOperation_Set) : (now.operations | kOvTARNCapOperation_Set);
    }
    return now;
}

bool RuleWatches(AvailabilityRule rule, const PropertyLinks& links, u32 capabilityId) {
    const RuleRow* row = FindRule(rule);
    if (row == nullptr) return false;
    // A mode change matters only to rows with the read-only test; other rules ignore it even if
    // the class watches that mode.
    if (IsModeCapability(capabilityId)) return row->readOnlyMode && links.Watches(capabilityId);
    return links.Watches(capabilityId);
}

PropertyChanges ApplyAvailability(COvCapBase& cap, PropertyLinks& links, SettableGate gate) {
    const CapabilityDescription before = cap.Description();
    AvailabilityState state{before.operations, before.visibility};
    // Set is offered up front because a class without a rule row gets its state back unchanged:
    // once the camera's flag had withdrawn Set, nothing else here would bring it back.
    if (gate.applies) state.operations |= kOvTARNCapOperation_Set;
    state = EvaluateAvailability(links.Descriptor().rule, links, state);
    // The camera's flag comes after the rule, since the rule may just have granted Set again.
    if (gate.applies && !gate.settable) state.operations &= ~kOvTARNCapOperation_Set;
    // A rule withdraws and gives back the class's own Set or Start; it never grants one the class
    // does not offer.
    constexpr u32 kGated = kOvTARNCapOperation_Set | kOvTARNCapOperation_Start;
    // The ~kGated part lets every other operation bit pass, so this mask can remove only Set and
    // Start.
    state.operations &= links.Descriptor().operations | ~kGated;
    cap.SetOperations(state.operations);
    cap.SetVisibility(state.visibility);
    PropertyChanges changes;
    changes.operations = state.operations != before.operations;
    changes.visibility = state.visibility != before.visibility;
    return changes;
}

// Probes the rule with Set as the only bit. A command rule changes Start and leaves Set alone, so
// it answers true here.
bool RuleAllowsSet(AvailabilityRule rule, PropertyLinks& links) {
    return (EvaluateAvailability(rule, links, {kOvTARNCapOperation_Set, 0}).operations & kOvTARNCapOperation_Set) != 0;
}

// Unlike ApplyAvailability, this neither runs the rule nor masks with the operations of the
// descriptor; the caller answers for both.
bool GrantSet(COvCapBase& cap, bool settable) {
    const u32 before = cap.Operations();
    cap.SetOperations(settable ? (before | kOvTARNCapOperation_Set) : (before & ~kOvTARNCapOperation_Set));
    return cap.Operations() != before;
}

bool BindWithOwnSink(COvCapBase& cap, IOvIDObserver* self, PropertyLinks& links, IOvEventProc*& sink) {
    IOvEventProc* found = nullptr;
    const bool bound = links.Bind(cap, self, &found);
    // The sink is taken over before the result of Bind is tested, so that one handed out by a
    // failed binding still has an owner. The sink held until then is released first.
    if (found != nullptr) {
        ReleaseInterface(sink);
        sink = found;
    }
    if (!bound) return false;
    const PropertyClassDescriptor& d = links.Descriptor();
    cap.SetDescription(CapabilityDescription{d.capabilityId, d.visibility, d.operations, d.textId});
    return true;
}

// Runs only the two kinds of step that concern availability and passes over the others in the
// list. The changes are dropped, as nothing is announced during the first evaluation.
bool RunAvailabilitySteps(COvCapBase& cap, IOvIDObserver& self, PropertyLinks& links) {
    for (const InitAction& action : links.Descriptor().init) {
        if (action.step == InitStep::End) break;
        if (action.step == InitStep::UpdateAvailability) ApplyAvailability(cap, links);
        if (action.step == InitStep::OnIDChanged && !self.OnIDChanged(action.argument, 0)) return false;
    }
    return true;
}

ChangeEvents ChangeEventsOf(const PropertyClassDescriptor& descriptor, const PropertyChanges& changes, u32 notify) {
    if (notify == 0) return {};
    const u32 operationsEvent =
        descriptor.operationsEvent != kEventNone ? descriptor.operationsEvent : kEventOperationsChanged;
    return EventsFor(changes, descriptor.changeReport, operationsEvent);
}

void SendChangeEvents(IOvEventProc* sink, const PropertyClassDescriptor& descriptor, const PropertyChanges& changes,
                      u32 notify) {
    const ChangeEvents events = ChangeEventsOf(descriptor, changes, notify);
    if (sink == nullptr) return;
    if (events.first != 0) sink->Fire(events.first, descriptor.capabilityId);
    if (events.second != 0) sink->Fire(events.second, descriptor.capabilityId);
}

}  // namespace ov
