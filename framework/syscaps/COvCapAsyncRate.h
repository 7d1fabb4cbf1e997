#pragma once
// Capability 1: how often the host should send Async commands, in milliseconds. The module's class
// (0x5101) answers 500. Neither linked to its object nor initialised.
#include "framework/syscaps/COvSystemCap.h"

namespace ov {

class COvCapAsyncRate : public COvSystemCap {
public:
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    u32 Rate() const { return rate_; }

protected:
    explicit COvCapAsyncRate(const SystemCapSpec& spec) : COvSystemCap(spec) {}
    ~COvCapAsyncRate() override = default;
    void SetRate(u32 rate) { rate_ = rate; }

private:
    u32 rate_ = 0;
};

class COvCapModuleAsyncRate final : public COvCapAsyncRate {
public:
    COvCapModuleAsyncRate() : COvCapAsyncRate(kSpecModuleAsyncRate) { SetRate(kOvModuleAsyncRate); }

private:
    ~COvCapModuleAsyncRate() override = default;
};

}  // namespace ov
