#pragma once
// Class 0x5007, capability 7 of the module: the ids of its children (the connected cameras) as an
// enumeration of unsigned values. CapGet enumerates and writes the record's header (count and
// element size); CapGetArray writes the ids, ascending, into the host's elements.
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvChildManager.h"
#include "framework/syscaps/COvSystemCap.h"

namespace ov {

class COvCapChildren : public COvSystemCap {
public:
    COvCapChildren() : COvSystemCap(kSpecChildren) {}
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

protected:
    // For lists whose CapGetArray enumerates again (a source's objects come and go while it is open);
    // errors carry the given unit.
    COvCapChildren(const SystemCapSpec& spec, u32 unit) : COvSystemCap(spec), enumerateForArray_(true), unit_(unit) {}
    ~COvCapChildren() override = default;

private:
    bool Enumerate(IOvChildManager& children);

    bool enumerateForArray_ = false;
    u32 unit_ = kOvUnit_SystemCaps;
};

}  // namespace ov
