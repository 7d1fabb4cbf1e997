#pragma once
// The generic property capability: one value family driven by its class's descriptor. Initialize
// runs the binding sequence and the first evaluation; reads and writes go through the get and set
// wrappers of the device control; pushed values follow the descriptor's variant; sibling notices
// run the descriptor's availability rule. A class with behaviour of its own derives from this and
// overrides only that behaviour.
#include <vector>

#include "capabilities/skeleton/ChangeEvents.h"
#include "capabilities/skeleton/PropertyLinks.h"
#include "capabilities/skeleton/PushedEntry.h"

namespace ov {

template <class Family>
class COvPropertyCap : public PushedEntry<Family> {
public:
    explicit COvPropertyCap(const PropertyClassDescriptor& descriptor);

    bool Initialize() override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    const PropertyClassDescriptor& Descriptor() const { return links_.Descriptor(); }
    PropertyLinks& Links() { return links_; }

protected:
    bool TakePushed(i32 value) override;
    bool ReportsCachedValue() const override;
    u32 CachedValue() const override { return cached_; }

    // Step 8 of Initialize, as the descriptor lists it. A class with a first evaluation of its own
    // overrides it.
    virtual bool FirstEvaluation();
    // Tells the observers of the first value (notify 0, no event); a refusal copies the subject's error.
    bool NotifyFirstValue();
    // Runs the availability rule (with the camera's settable flag where the class keeps it, or when
    // asked); answers what changed. Events are the caller's.
    PropertyChanges UpdateAvailability(bool gateBySettable);
    // Sends the one event for the changes when notify is not 0.
    void SendChangeEvent(const PropertyChanges& changes, u32 notify);

    // Family glue.
    void ApplyInitialValues();
    // The descriptor's fixed list, with the initial value and default selected in it.
    void BuildList();
    // Takes a read into the value (and, for camera lists, the list); answers whether the list changed.
    bool StoreRead(const DeviceValueRecord& record);
    void FillWrite(DeviceValueRecord& record);
    // The held value or current index, for change tests.
    i64 HeldValue() const;
    // Camera lists: the list from a read, current and default by value (unlisted: the value 0).
    bool RefreshList(const DeviceValueRecord& record);

    // The pushed-value variants.
    bool AcceptIfListed(i32 value);
    bool ReRead();

private:
    PropertyLinks links_;
    u32 cached_;       // last value written or read in the camera's form
    u8 settable_ = 1;  // the camera's set permission of the last read
};

}  // namespace ov
