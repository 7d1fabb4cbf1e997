#pragma once
// Point capabilities (type 5): x and y, equal only when both are. No default of its own: CapGetDefault
// answers the current point.
#include "framework/capability/COvValueCap.h"
#include "framework/interfaces/IOvTransValues.h"

namespace ov {

class COvCapPoint : public COvValueCap, public IOvTransPoint {
public:
    OV_CAP_FORWARD_UNKNOWN(COvValueCap)

    u32 CapType() const override { return kOvTARNCapType_Point; }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;

    void GetValue(i32* x, i32* y) override;
    void SetValue(i32 x, i32 y) override { StoreAndNotify(point_, TARNPointRecord{x, y}); }

    const TARNPointRecord& Current() const { return point_; }

protected:
    COvCapPoint() : COvValueCap(true) {}
    void SetCurrent(i32 x, i32 y) { point_ = TARNPointRecord{x, y}; }

private:
    TARNPointRecord point_{};
};

}  // namespace ov
