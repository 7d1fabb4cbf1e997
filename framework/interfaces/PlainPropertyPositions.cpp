// The device control's positions and the capability ids checked against the plain-property list: a row
// whose get or set position, or capability id, is missing does not compile.
#include "contracts/CapabilityIds.h"
#include "contracts/PlainProperties.h"
#include "framework/interfaces/DeviceControlPositions.h"

namespace ov {

#define OV_PLAIN_POSITIONS(property, wrapper, capability, access, modules)                      \
    static_assert(WrapperPosition::Get##wrapper != WrapperPosition::None, #property ": get");   \
    OV_PLAIN_IF_SET(access, static_assert(WrapperPosition::Set##wrapper != WrapperPosition::None, \
                                          #property ": set");)                                  \
    static_assert(kOvCapId_##capability != 0, #property ": capability id");
OV_PLAIN_PROPERTIES(OV_PLAIN_POSITIONS)
#undef OV_PLAIN_POSITIONS

}  // namespace ov
