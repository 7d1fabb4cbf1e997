#pragma once
// Base of the record classes: capabilities of type 14 (Generic) whose data is a record the class
// takes and gives through its own interfaces (IOvTransGeneric and the like, each class's own
// QueryInterface table). What they share is here: the binding sequence, the description with
// GetCapInfo's type 14, the observer part (interface 9) running the descriptor's availability rule,
// and the event sink, which their base has none of.
#include "capabilities/skeleton/ChangeEvents.h"
#include "capabilities/skeleton/PropertyLinks.h"

namespace ov {

class COvPropertyRecord : public COvCapBase, public IOvIDObserver {
public:
    explicit COvPropertyRecord(const PropertyClassDescriptor& descriptor) : links_(descriptor) {}
    ~COvPropertyRecord() override { ReleaseInterface(eventSink_); }

    // 9 -> the observer part; the rest as every capability. Classes answer their data interfaces
    // before this.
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

}  // namespace ov
