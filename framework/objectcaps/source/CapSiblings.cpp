/*
 * Finds a capability's siblings through the manager, keeps one value interface per table row and
 * answers current values from those. Take fills the list that the getters search; before it, or
 * for an unlisted id, they give 0, false or null.
 */
#include "framework/objectcaps/source/CapSiblings.h"

#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

bool CapSiblings::Take(IOvCapabilityManager& manager, std::span<const SiblingRow> rows, IOvIDObserver* observer,
                       COvError& carrier) {
    // Dropping the earlier set lets Take run again without leaking references or doubling rows.
    Release();
    held_.reserve(rows.size());
    for (const SiblingRow& row : rows) {
        IOvUnknown* sibling = manager.Find(row.capabilityId);
        void* value = nullptr;
        if (sibling == nullptr || sibling->QueryInterface(row.iid, &value) != kOvS_OK || value == nullptr) {
            carrier.Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_SourceCaps));
            // Rows taken before the failing one stay held until the next Release or the
            // destructor.
            return false;
        }
        held_.push_back({row.capabilityId, row.iid, static_cast<IOvUnknown*>(value)});
        if (row.watch) {
            // A sibling that can't be observed is still held and does not fail Take.
            if (OvRef<IOvIDObserverSubject> subject =
                    QueryRef<IOvIDObserverSubject>(sibling, kOvIID_IDObserverSubject)) {
                subject->Attach(observer);
            }
        }
    }
    return true;
}

void CapSiblings::Release() {
    // The list is emptied before the releases, so a call back into this object finds nothing to
    // release twice.
    auto held = std::move(held_);
    held_.clear();
    for (Held& h : held) h.value->Release();
}

const CapSiblings::Held* CapSiblings::Find(u32 capabilityId, u32 iid) const {
    for (const Held& h : held_) {
        if (h.capabilityId == capabilityId && h.iid == iid) return &h;
    }
    return nullptr;
}

IOvTransInteger* CapSiblings::IntegerOf(u32 capabilityId) const {
    // The iid must match too, since it justifies the downcast: a row held as a boolean gives null
    // here.
    const Held* h = Find(capabilityId, kOvIID_TransInteger);
    return h != nullptr ? static_cast<IOvTransInteger*>(h->value) : nullptr;
}

i32 CapSiblings::Integer(u32 capabilityId) const {
    IOvTransInteger* value = IntegerOf(capabilityId);
    return value != nullptr ? value->GetValue() : 0;
}

bool CapSiblings::Boolean(u32 capabilityId) const {
    const Held* h = Find(capabilityId, kOvIID_TransBoolean);
    return h != nullptr && static_cast<IOvTransBoolean*>(h->value)->GetValue();
}

}  // namespace ov
