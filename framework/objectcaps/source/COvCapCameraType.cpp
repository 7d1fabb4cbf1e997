#include "framework/objectcaps/source/COvCapCameraType.h"

namespace ov {

namespace {
constexpr u32 kSessionType2 = 2;
constexpr u32 kCameraTypeOfSession2 = 87;
constexpr u32 kCameraTypeOther = 257;
}  // namespace

bool COvCapCameraType::Initialize() {
    if (LinkDeviceControl() == nullptr) return false;
    IOvIDControl* ids = QueryOwnerIds();
    if (ids == nullptr) return false;
    ids->Release();
    OvRef<IOvCapabilityManager> manager = QueryOwnerManager();
    if (!manager || !TakeEventSink(manager.get())) return false;
    const u32 type = manager->GetMask() == kSessionType2 ? kCameraTypeOfSession2 : kCameraTypeOther;
    SetCurrent(type);
    SetDefault(type);
    SetDescription(CapabilityDescription{kOvCapId_CameraType, 4, kOvTARNCapOperation_Get, 22460});
    return true;
}

}  // namespace ov
