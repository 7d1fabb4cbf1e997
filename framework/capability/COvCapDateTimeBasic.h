#pragma once
// Date-time capabilities (type 9): the whole 16-byte host record is the value, month 0-based, copied
// unchanged both ways. Data type 12 for every command (tested first). No observers: a set always
// writes and notifies nobody.
#include "framework/capability/COvCapBase.h"
#include "framework/interfaces/IOvDeviceValue.h"
#include "framework/interfaces/IOvTransValues.h"

namespace ov {

class COvCapDateTimeBasic : public COvCapBase, public IOvTransDateTime, public IOvDeviceValue {
public:
    OV_CAP_FORWARD_UNKNOWN(COvCapBase)

    u32 CapType() const override { return kOvTARNCapType_DateTime; }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

    void GetDate(u16* year, u16* month, u16* day) override;
    void GetTime(u16* hour, u16* minute, u16* second) override;
    // Months 1 to 12 (0 counts as January, above 12 as December); days clamped into 1 to 31.
    void SetDate(u16 year, u16 month, u16 day) override;
    // Each field clamped to its largest value.
    void SetTime(u16 hour, u16 minute, u16 second) override;

    const TARNDateTimeRecord& Current() const { return value_; }

protected:
    COvCapDateTimeBasic() = default;
    TARNDateTimeRecord& Value() { return value_; }

private:
    TARNDateTimeRecord value_{};
};

}  // namespace ov
