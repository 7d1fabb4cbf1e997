#pragma once
// Class 0x5007, capability 7 of the module: the ids of its children (the connected cameras) as an
// enumeration of unsigned values. CapGet enumerates and writes the record's header (count and
// element size); CapGetArray writes the ids, ascending, into the host's elements.
#include "framework/syscaps/COvSystemCap.h"

namespace ov {

class COvCapChildren final : public COvSystemCap {
public:
    COvCapChildren() : COvSystemCap(kSpecChildren) {}
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

private:
    ~COvCapChildren() override = default;
};

}  // namespace ov
