/*
 * Exchanges an x and y pair with the host as one record, so both coordinates are set or read
 * together. Accepted sets and gets use the inherited device helpers, while GetValue reads the
 * stored point only.
 */
#include "framework/capability/COvCapPoint.h"

#include "framework/capability/HostData.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {

constexpr u32 kPoint = DataTypeBits(kOvTARNDataType_PointPtr);
constexpr CapCommandRule kPointRules[] = {
    {kOvTARNCommand_CapSet, kPoint},
    {kOvTARNCommand_CapGet, kPoint},
    {kOvTARNCommand_CapGetDefault, kPoint},
};

}  // namespace

i32 COvCapPoint::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_TransPoint) return Answer(static_cast<IOvTransPoint*>(this), out);
    return COvValueCap::QueryInterface(iid, out);
}

void COvCapPoint::GetValue(i32* x, i32* y) {
    // Either pointer may be null when the caller wants just one coordinate.
    if (x != nullptr) *x = point_.x;
    if (y != nullptr) *y = point_.y;
}

u32 COvCapPoint::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (!CheckCommand(kPointRules, command, dataType, data)) return kOvStep_Failed;
    switch (command) {
    case kOvTARNCommand_CapSet:
        return SetThroughDevice(point_, ReadHost<TARNPointRecord>(data));
    case kOvTARNCommand_CapGet:
        return GetThroughDevice(point_, [&] { WriteHost(data, point_); });
    default:
        // CapGetDefault lands here and differs from CapGet in not asking the device first.
        WriteHost(data, point_);
        return kOvStep_Done;
    }
}

}  // namespace ov
