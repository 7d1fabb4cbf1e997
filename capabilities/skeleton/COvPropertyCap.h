#pragma once
// The generic property capability: one value family driven by its class's descriptor. Initialize
// runs the binding sequence and the first evaluation; reads and writes go through the get and set
// wrappers of the device control; pushed values follow the descriptor's variant; sibling notices
// run the descriptor's availability rule. A class with behaviour of its own derives from this and
// overrides only that behaviour.
#include <span>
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
    // The observers go, and the sibling links with them.
    void Terminate() override;

    const PropertyClassDescriptor& Descriptor() const { return links_.Descriptor(); }
    PropertyLinks& Links() { return links_; }

protected:
    bool TakePushed(i32 value) override;
    bool ReportsCachedValue() const override;
    u32 CachedValue() const override { return cached_; }
    // Step 8 of Initialize, as the descriptor lists it. A class with a first evaluation of its own
    // overrides it.
    virtual bool FirstEvaluation();
    // Its list step (RefreshEnum): the list from the camera; false fails Initialize.
    virtual bool InitialRefresh();
    // Tells the observers of the first value (notify 0 unless the class's first evaluation says 1:
    // observers that fire events then do); a refusal copies the subject's error.
    bool NotifyFirstValue(u32 notify = 0);
    // Runs the availability rule (with the camera's settable flag where the class keeps it, or when
    // asked); answers what changed. Events are the caller's.
    PropertyChanges UpdateAvailability(bool gateBySettable);
    // Sends the one event for the changes when notify is not 0.
    void SendChangeEvent(const PropertyChanges& changes, u32 notify);
    // For a class with a condition of its own: Set granted or withdrawn (with the unavailable bit
    // cleared or set when the class shows it too) and the change reported when notify is not 0.
    void PermitSet(bool settable, u32 notify, bool showsUnavailable = false);

    // Family glue.
    void ApplyInitialValues();
    // The descriptor's fixed list, with the initial value and default selected in it.
    void BuildList();
    // Takes a read into the value (and, for camera lists, the list); answers whether the list changed.
    bool StoreRead(const DeviceValueRecord& record);
    void FillWrite(DeviceValueRecord& record);
    // The held value through that set wrapper. The cached value follows the write and goes back when
    // the camera refuses it (a value it already holds, kind 112, is kept).
    bool WriteThrough(WrapperPosition slot);
    // The held value or current index, for change tests.
    i64 HeldValue() const;
    // Camera lists: the list from a read (values in `skipped` left out; texts by the class's label
    // table or text base), current and default by value (unlisted: the class's fallback value), the
    // raw value and the settable flag; answers whether the list changed.
    bool RefreshList(const DeviceValueRecord& record, std::span<const u32> skipped = {});

    // The camera's set permission of the last read (1: settable).
    u8 SettableFlag() const { return settable_; }
    void SetSettableFlag(u8 flag) { settable_ = flag; }
    void SetCachedValue(u32 value) { cached_ = value; }

    // The pushed-value variants.
    bool AcceptIfListed(i32 value);
    bool ReRead();
    // The class's own read again; the observers (and, when announced, a value event) only when the
    // value changed. The pushed value itself is not used: the class reads the camera's word its way.
    bool ReadAgain(bool announce);
    bool ReadAgainOnValueChange() { return ReadAgain(true); }

private:
    PropertyLinks links_;
    u32 cached_;       // last value written or read in the camera's form
    u8 settable_ = 1;  // the camera's set permission of the last read
};

}  // namespace ov
