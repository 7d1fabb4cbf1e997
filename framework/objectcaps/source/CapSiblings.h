#pragma once
// The value interfaces of sibling capabilities that a capability reads (and some of which it watches),
// taken in Initialize from a table of rows and held, one reference each, until Release.
#include <span>
#include <vector>

#include "framework/core/COvError.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvIDObserver.h"
#include "framework/interfaces/IOvTransValues.h"

namespace ov {

struct SiblingRow {
    u32 capabilityId;
    u32 iid;     // kOvIID_TransInteger or kOvIID_TransBoolean
    bool watch;  // the capability registers itself as the sibling's observer
};

class CapSiblings {
public:
    CapSiblings() = default;
    CapSiblings(const CapSiblings&) = delete;
    CapSiblings& operator=(const CapSiblings&) = delete;
    ~CapSiblings() { Release(); }

    // False with kind 5 on carrier at the first missing capability or interface.
    bool Take(IOvCapabilityManager& manager, std::span<const SiblingRow> rows, IOvIDObserver* observer,
              COvError& carrier);
    void Release();

    // The sibling's value; 0 (false) for one not held.
    i32 Integer(u32 capabilityId) const;
    bool Boolean(u32 capabilityId) const;
    IOvTransInteger* IntegerOf(u32 capabilityId) const;

private:
    struct Held {
        u32 capabilityId;
        u32 iid;
        IOvUnknown* value;
    };
    const Held* Find(u32 capabilityId, u32 iid) const;

    std::vector<Held> held_;
};

}  // namespace ov
