#pragma once
// Base of the module and callback capabilities: a constant description (one row of SystemCapTable)
// and only the optional interfaces that the row names. Their errors carry the unit of the system
// capabilities.
#include "framework/capability/COvCapBase.h"
#include "framework/syscaps/SystemCapTable.h"

namespace ov {

class COvSystemCap : public COvCapBase {
public:
    i32 QueryInterface(u32 iid, void** out) override;
    u32 CapType() const override { return spec_.capType; }
    bool Initialize() override { return true; }

protected:
    explicit COvSystemCap(const SystemCapSpec& spec);

    // Sets the error and answers the failed step.
    u32 FailStep(u32 kind, u32 location);
    // The object this capability belongs to (through the capability manager it is linked to),
    // asked for an interface: one reference, or null.
    template <class T>
    T* OwnerAs(u32 iid) {
        return QueryParentAs<T>(&ParentLink(), iid);
    }

private:
    const SystemCapSpec& spec_;
};

}  // namespace ov
