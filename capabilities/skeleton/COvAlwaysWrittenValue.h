#pragma once
// An unsigned value that is a command more than a setting (contrast AF, the spot white-balance mode):
// every set is sent, also one equal to the value held, and then told to the observers. A refused write
// restores the previous value (kind 112 counting as done). Get and get default are the family's.
#include "capabilities/skeleton/COvPropertyCap.h"
#include "framework/capability/HostData.h"

namespace ov {

class COvAlwaysWrittenValue : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;

    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override {
        static constexpr CapCommandRule kSet[] = {
            {kOvTARNCommand_CapSet, DataTypeBits(kOvTARNDataType_Unsigned, kOvTARNDataType_UnsignedPtr)},
        };
        if (command != kOvTARNCommand_CapSet) return COvPropertyCap::Operation(command, dataType, data, task);
        if (!CheckCommand(kSet, command, dataType, data)) return kOvStep_Failed;
        const u32 old = Current();
        SetCurrent(dataType == kOvTARNDataType_Unsigned ? HostU32(data) : ReadHost<u32>(data));
        if (!WriteToDevice()) {
            SetCurrent(old);
            return ToleratedStep();
        }
        return NotifyChange();
    }
};

}  // namespace ov
