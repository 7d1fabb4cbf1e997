#pragma once
// Class 0x5207, capability 7 of a source: the handles of the camera's objects (its items). Unlike the
// module's list, CapGetArray enumerates again, so an object announced after the CapGet is included,
// and nothing runs before the source's ids are reachable.
#include "framework/syscaps/COvCapChildren.h"

namespace ov {

inline constexpr SystemCapSpec kSpecSourceChildren{
    0x5207, 7, kOvTARNCapType_Enum, kOvTARNCapOperation_Get | kOvTARNCapOperation_GetArray, 1007, true, true};

class COvCapSourceChildren : public COvCapChildren {
public:
    COvCapSourceChildren() : COvCapChildren(kSpecSourceChildren, kOvUnit_SourceCaps) {}
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

protected:
    ~COvCapSourceChildren() override = default;
};

}  // namespace ov
