#pragma once
// What a capability tells the host about itself. The derived class sets all four fields in
// Initialize, before any command can reach it; the capability type is each class's own constant.
#include "base/OvTypes.h"

namespace ov {

struct CapabilityDescription {
    u32 capabilityId = 0;
    u32 visibility = 0;
    u32 operations = 0;  // kOvTARNCapOperation_* bits: the only permission test of the commands
    u32 textId = 0;      // key of the description text
};

}  // namespace ov
