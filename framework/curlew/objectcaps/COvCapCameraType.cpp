/*
 * Answers a camera type worked out once, at Initialize, from the manager's mask, so later reads
 * succeed without asking the device.
 */
#include "framework/curlew/objectcaps/COvCapCameraType.h"

#include "contracts/CapabilityIds.h"

namespace ov::camlet {

namespace {
struct SessionCameraType {
    u32 sessionType;
    u32 cameraType;
};
constexpr SessionCameraType kCameraTypes[] = {{1, 256}, {2, 58}, {3, 59}};
}  // namespace

u32 COvCapCameraType::TypeOfSession(u32 sessionType) {
    for (const SessionCameraType& row : kCameraTypes) {
        if (row.sessionType == sessionType) return row.cameraType;
    }
    return 0;
}

bool COvCapCameraType::Initialize() {
    // The device control and the owner's ids are only checked for being there; without either,
    // Initialize fails.
    if (LinkDeviceControl() == nullptr) return false;
    OvRef<IOvIDControl> ids(QueryOwnerIds());
    if (!ids) return false;
    OvRef<IOvCapabilityManager> manager = QueryOwnerManager();
    if (!manager || !TakeEventSink(manager.get())) return false;
    sessionType_ = manager->GetMask();
    // The mask is compared as a whole number, not bit by bit: 2 gives 58, while 7 matches no row
    // and gives 0.
    const u32 type = TypeOfSession(sessionType_);
    SetCurrent(type);
    SetDefault(type);
    SetDescription(CapabilityDescription{kOvCapId_CameraType, 4, kOvTARNCapOperation_Get, 22460});
    return true;
}

}  // namespace ov::camlet
