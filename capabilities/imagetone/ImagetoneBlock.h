#pragma once
// A picture style's data block traded through the host's record (data type 19): read, written, or
// read as the style's own default. What both camera families' data classes share; each reads and
// writes the block its own way.
#include "capabilities/skeleton/COvHostRecordCap.h"

namespace ov {

class COvImagetoneBlockCap : public COvHostRecordCap {
public:
    using COvHostRecordCap::COvHostRecordCap;

    // Get and Set as the record base; CapGetDefault reads the style's default block.
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool ReadFromDevice() override { return ReadBlock(false); }

protected:
    // The stored record's style into the host's buffer: its current data, or its default.
    virtual bool ReadBlock(bool styleDefault) = 0;

private:
    u32 GetDefault(TARNData data);
};

}  // namespace ov
