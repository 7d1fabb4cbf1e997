#pragma once
// Base of the record classes: capabilities of type 14 (Generic) whose data is a record the class
// takes and gives through its own interfaces (IOvTransGeneric and the like, each class's own
// QueryInterface table). What they share is here: the binding sequence, the description with
// GetCapInfo's type 14, the observer part running the descriptor's availability rule (attached to the
// siblings directly; only the classes made with COvObserverAnswered hand it out as interface 9), and
// the event sink, which their base has none of.
#include "capabilities/skeleton/ChangeEvents.h"
#include "capabilities/skeleton/PropertyLinks.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

class COvPropertyRecord : public COvCapBase, public IOvIDObserver {
public:
    explicit COvPropertyRecord(const PropertyClassDescriptor& descriptor) : links_(descriptor) {}
    ~COvPropertyRecord() override { ReleaseInterface(eventSink_); }

    // As every capability; classes answer their data interfaces before this.
    OV_CAP_FORWARD_UNKNOWN(COvCapBase)

    u32 CapType() const override { return kOvTARNCapType_Generic; }
    bool Initialize() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    const PropertyClassDescriptor& Descriptor() const { return links_.Descriptor(); }
    PropertyLinks& Links() { return links_; }
    IOvEventProc* EventSink() const { return eventSink_; }

private:
    PropertyLinks links_;
    IOvEventProc* eventSink_ = nullptr;
};

// A record class that also answers interface 9 with its observer part.
template <class Record>
class COvObserverAnswered : public Record {
public:
    using Record::Record;

    i32 QueryInterface(u32 iid, void** out) override {
        if (iid == kOvIID_IDObserver) return this->Answer(static_cast<IOvIDObserver*>(this), out);
        return Record::QueryInterface(iid, out);
    }
};

}  // namespace ov
