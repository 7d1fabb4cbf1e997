#pragma once
// Base of the value capabilities that others can watch: observer subject, event sink, the device
// hooks (IOvDeviceValue, supplied by the property class) and the shared bodies of the set and get
// commands (store, write, restore on failure, kind 112 as done, notify on change).
#include "contracts/TarnRecords.h"
#include "framework/capability/COvCapBase.h"
#include "framework/capability/COvIDObserverSubject.h"
#include "framework/interfaces/IOvDeviceValue.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/IOvIDObserver.h"

namespace ov {

// Unchanged values: doubles count as equal when neither is less or greater than the other.
template <class V>
bool SameCapValue(const V& a, const V& b) {
    return a == b;
}
inline bool SameCapValue(const double& a, const double& b) { return !(a < b) && !(a > b); }
inline bool SameCapValue(const TARNPointRecord& a, const TARNPointRecord& b) { return a.x == b.x && a.y == b.y; }

class COvValueCap : public COvCapBase, public IOvIDObserver, public IOvDeviceValue {
public:
    // Adds 8 (the subject) and 0xC; 9 only for classes that answer it.
    OV_CAP_FORWARD_UNKNOWN(COvCapBase)

    bool OnIDChanged(u32, u32) override { return true; }
    // Releases every attached observer.
    void Terminate() override { subject_.ReleaseAll(); }

    COvIDObserverSubject& Subject() { return subject_; }
    IOvEventProc* EventSink() const { return eventSink_; }
    // Takes over one reference (the derived class queries capability 3 for 0x800D in Initialize).
    void SetEventSink(IOvEventProc* adopted) {
        IOvEventProc* old = eventSink_;
        eventSink_ = adopted;
        if (old != nullptr) old->Release();
    }

    // Takes the event procedure of the same object (capability 3, interface 0x800D); kind 5 when
    // it is missing.
    bool TakeEventSink(IOvCapabilityManager* manager);
    void FireEvent(u32 event, u64 data) {
        if (eventSink_ != nullptr) eventSink_->Fire(event, data);
    }
    // New operation bits and visibility; when either changed and flag is not 0, fires event (with
    // the own id). Answers whether they changed.
    bool ChangeAvailability(u32 operations, u32 visibility, u32 flag, u32 event);

protected:
    explicit COvValueCap(bool answersObserver) : answersObserver_(answersObserver) {}
    ~COvValueCap() override { ReleaseInterface(eventSink_); }

    // Notify(own id, 1); a refusal copies the subject's error. Done or failed.
    u32 NotifyChange() { return NotifyObservers() ? kOvStep_Done : kOvStep_Failed; }
    bool NotifyObservers() { return NotifyObservers(1); }
    // Notify(own id, flag): a class passes on the flag of the notice it answers.
    bool NotifyObservers(u32 flag);

    // CapSet of a value held in field: equal answers done at once (when testEqual); otherwise the
    // new value is stored and written, a failed write restores the old one.
    template <class V>
    u32 SetThroughDevice(V& field, const V& value, bool testEqual = true) {
        if (testEqual && SameCapValue(field, value)) return kOvStep_Done;
        const V old = field;
        field = value;
        if (!WriteToDevice()) {
            field = old;
            return ToleratedStep();
        }
        return NotifyChange();
    }

    // CapGet: read the camera, hand the value out (also after a tolerated 112), notify on change.
    template <class V, class Out>
    u32 GetThroughDevice(const V& field, Out&& writeOut) {
        const V kept = field;
        if (!ReadFromDevice() && ToleratedStep() != kOvStep_Done) return kOvStep_Failed;
        writeOut();
        return SameCapValue(kept, field) ? kOvStep_Done : NotifyChange();
    }

    // Value interfaces: store without a device write and notify; equal answers true.
    template <class V>
    bool StoreAndNotify(V& field, const V& value) {
        if (SameCapValue(field, value)) return true;
        field = value;
        return NotifyObservers();
    }

    // IOvSerialize::Load after the new value is decided: store, write (false keeps the new value),
    // notify.
    template <class Store>
    bool CommitLoaded(Store&& store) {
        store();
        if (!WriteToDevice()) return false;
        return NotifyObservers();
    }

private:
    bool answersObserver_;
    COvIDObserverSubject subject_{Identity()};
    IOvEventProc* eventSink_ = nullptr;
};

}  // namespace ov
