#pragma once
// Start-only capabilities (type 0): an action with no value. The derived class supplies Operation
// and Initialize; Terminate does nothing.
#include "framework/capability/COvCapBase.h"

namespace ov {

class COvCapProcess : public COvCapBase {
public:
    u32 CapType() const override { return kOvTARNCapType_Process; }

protected:
    COvCapProcess() = default;
};

}  // namespace ov
