#pragma once
// Class 0x5006, capability 6 of every object: whether the host still holds the object open.
#include "framework/syscaps/COvSystemCap.h"

namespace ov {

class COvCapIsAlive final : public COvSystemCap {
public:
    COvCapIsAlive() : COvSystemCap(kSpecIsAlive) {}
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

private:
    ~COvCapIsAlive() override = default;
};

}  // namespace ov
