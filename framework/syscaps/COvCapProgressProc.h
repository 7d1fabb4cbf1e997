#pragma once
// Class 0x5002, capability 2 of the source and the data objects: the host's progress procedure.
// It has no parent link and is never initialised.
#include "framework/interfaces/IOvProgressProc.h"
#include "framework/syscaps/COvCapCallback.h"

namespace ov {

class COvCapProgressProc final : public COvCapCallback, public IOvProgressProc {
public:
    COvCapProgressProc() : COvCapCallback(kSpecProgressProc) {}

    OV_CAP_FORWARD_UNKNOWN(COvCapCallback)

    bool IsInstalled() override { return HasProcedure(); }
    void Report(u32 command, u32 param, u32 done, u32 total) override;

private:
    ~COvCapProgressProc() override = default;
};

}  // namespace ov
