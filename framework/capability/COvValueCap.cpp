/*
 * Supplies what value capabilities share: their extra interfaces, the event sink and the passing
 * on of changes. Observers are told through the embedded subject, whereas the host is told through
 * the event sink, which TakeEventSink must have set before FireEvent has any effect.
 */
#include "framework/capability/COvValueCap.h"

#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

i32 COvValueCap::QueryInterface(u32 iid, void** out) {
    using C = COvValueCap;
    // The observer interface depends on a constructor flag; an empty answer stands for a class
    // that does not offer it.
    static constexpr InterfaceRow<C> kAnswers[] = {
        {kOvIID_IDObserverSubject, Part<IOvIDObserverSubject, &C::subject_>},
        {kOvIID_DeviceValue, Self<IOvDeviceValue>},
        {kOvIID_IDObserver, [](C& cap) { return cap.answersObserver_ ? Self<IOvIDObserver>(cap) : InterfaceAnswer{}; }},
    };
    return AnswerFromTable(*this, kAnswers, iid, out, [&] { return COvCapBase::QueryInterface(iid, out); });
}

bool COvValueCap::TakeEventSink(IOvCapabilityManager* manager) {
    IOvUnknown* procedure = manager != nullptr ? manager->Find(kOvCapId_EventProc) : nullptr;
    IOvEventProc* sink = QueryAs<IOvEventProc>(procedure, kOvIID_EventProc);
    if (sink == nullptr) {
        Fail(kOvErrorKind_Unexpected);
        return false;
    }
    // The sink adopts the reference obtained by the query, so it is not released here.
    SetEventSink(sink);
    return true;
}

bool COvValueCap::ChangeAvailability(u32 operations, u32 visibility, u32 flag, u32 event) {
    const CapabilityDescription& d = Description();
    // Unchanged settings end here, so repeated calls with the same state fire no event.
    if (d.operations == operations && d.visibility == visibility) return false;
    SetOperations(operations);
    SetVisibility(visibility);
    if (flag != 0) FireEvent(event, CapabilityId());
    return true;
}

bool COvValueCap::NotifyObservers(u32 flag) {
    if (subject_.Notify(CapabilityId(), flag)) return true;
    Error().CopyFrom(&subject_);
    return false;
}

}  // namespace ov
