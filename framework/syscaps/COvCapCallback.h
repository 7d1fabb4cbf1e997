#pragma once
// Base of the four procedure capabilities (progress 2, event 3, data 4, UI request 5): keeps the
// host's TARNCallbackRecord. CapSet with data type 13 installs procedure and reference, with data
// type 0 removes the procedure (the reference stays); CapGet with data type 13 reads them back. The
// command alone decides: the description's operation bits are not tested.
#include "contracts/TarnRecords.h"
#include "framework/syscaps/COvSystemCap.h"

namespace ov {

class COvCapCallback : public COvSystemCap {
public:
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

    bool HasProcedure() const { return callback_.proc != nullptr; }
    const TARNCallbackRecord& Callback() const { return callback_; }

protected:
    explicit COvCapCallback(const SystemCapSpec& spec) : COvSystemCap(spec) {}

    // Runs before every CapSet; false fails the command with the error set.
    virtual bool PrepareSet() { return true; }

private:
    TARNCallbackRecord callback_{};
};

}  // namespace ov
