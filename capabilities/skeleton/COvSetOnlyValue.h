#pragma once
// An unsigned value that is a request rather than a setting (a focus drive, a deletion): Set is its
// only command; each value is sent, never compared with the last one, and tells no observer. A
// refused write restores the previous value (kind 112 counting as done).
#include "capabilities/skeleton/COvPropertyCap.h"
#include "framework/capability/HostData.h"

namespace ov {

class COvSetOnlyValue : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;

    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask*) override {
        static constexpr CapCommandRule kSetOnly[] = {
            {kOvTARNCommand_CapSet, DataTypeBits(kOvTARNDataType_Unsigned, kOvTARNDataType_UnsignedPtr)},
        };
        if (!CheckCommand(kSetOnly, command, dataType, data)) return kOvStep_Failed;
        const u32 old = Current();
        SetCurrent(dataType == kOvTARNDataType_Unsigned ? HostU32(data) : ReadHost<u32>(data));
        if (WriteToDevice()) return kOvStep_Done;
        SetCurrent(old);
        return ToleratedStep();
    }
    bool ReadFromDevice() override { return true; }
};

}  // namespace ov
