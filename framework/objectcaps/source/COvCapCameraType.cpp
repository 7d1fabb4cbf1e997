/*
 * Looks the manager's mask up in a small table once, during Initialize, and keeps the result as
 * both current and default value.
 */
#include "framework/objectcaps/source/COvCapCameraType.h"

namespace ov {

namespace {
constexpr SessionCameraType kCameraTypeRows[] = {{2, 87}};
// Static storage matters here, because the capability keeps only a reference to the table.
constexpr CameraTypeTable kCameraTypes{kCameraTypeRows, 257};
}  // namespace

COvCapCameraType::COvCapCameraType() : table_(kCameraTypes) {}

// The first matching row wins: 2 gives 87, while 3 matches no row and gives 257.
u32 COvCapCameraType::TypeOfSession(u32 sessionType) const {
    for (const SessionCameraType& row : table_.rows) {
        if (row.sessionType == sessionType) return row.cameraType;
    }
    return table_.otherType;
}

bool COvCapCameraType::Initialize() {
    if (LinkDeviceControl() == nullptr) return false;
    OvRef<IOvIDControl> ids(QueryOwnerIds());
    if (!ids) return false;
    OvRef<IOvCapabilityManager> manager = QueryOwnerManager();
    if (!manager || !TakeEventSink(manager.get())) return false;
    const u32 type = TypeOfSession(manager->GetMask());
    SetCurrent(type);
    SetDefault(type);
    SetDescription(CapabilityDescription{kOvCapId_CameraType, 4, kOvTARNCapOperation_Get, 22460});
    return true;
}

}  // namespace ov
