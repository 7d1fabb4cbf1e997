/*
 * Carries the color space value between host and camera and withdraws the Set permission while a
 * related setting forbids it. Initialize links the control, ids and siblings that the later reads,
 * writes and change reports rely on. OnIDChanged alone decides the permission, also for the first
 * time.
 */
#include "framework/objectcaps/source/COvCapImageColorSpace.h"
#include "contracts/CapabilityIds.h"

#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/DeviceControlPositions.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {

// Each row serves twice: its id is watched for changes, and its value 1 locks the setting.
constexpr SiblingRow kSiblings[] = {
    {kOvCapId_SpotWBMode, kOvIID_TransInteger, true},
    {kOvCapId_MovRecInCardStatus, kOvIID_TransInteger, true},
};

constexpr u32 kOperations = kOvTARNCapOperation_Get | kOvTARNCapOperation_Set | kOvTARNCapOperation_GetDefault;

}  // namespace

COvCapImageColorSpace::COvCapImageColorSpace() : rows_(kSiblings) {}

COvCapImageColorSpace::~COvCapImageColorSpace() { ReleaseInterface(ids_); }

bool COvCapImageColorSpace::Initialize() {
    control_ = LinkDeviceControl();
    if (control_ == nullptr) return false;
    ReleaseInterface(ids_);
    ids_ = QueryOwnerIds();
    if (ids_ == nullptr) return false;
    OvRef<IOvCapabilityManager> manager = QueryOwnerManager();
    if (!manager) return false;
    if (!siblings_.Take(*manager.get(), rows_, this, Error())) return false;
    if (!TakeEventSink(manager.get())) return false;
    SetDescription(CapabilityDescription{kOvCapId_ImageColorSpace, 4, kOperations, 22490});
    // The camera is not asked during Initialize, so 0 stands until a read or a set replaces it.
    SetCurrent(0);
    // The id has to be one of the rows, or the first lock state would not be computed; flag 0
    // marks it as a change not to be announced.
    return OnIDChanged(kOvCapId_MovRecInCardStatus, 0);
}

void COvCapImageColorSpace::Terminate() {
    COvCapUnsignedInteger::Terminate();
    siblings_.Release();
}

bool COvCapImageColorSpace::OnIDChanged(u32 capabilityId, u32 flag) {
    bool watched = false;
    bool locked = false;
    for (const SiblingRow& row : rows_) {
        watched = watched || row.capabilityId == capabilityId;
        // The loop covers all rows whichever id changed, so when one setting leaves 1 while the
        // other is still 1, Set stays withdrawn.
        locked = locked || siblings_.Integer(row.capabilityId) == 1;
    }
    if (!watched) return true;
    const u32 operations =
        locked ? (Operations() & ~kOvTARNCapOperation_Set) : (Operations() | kOvTARNCapOperation_Set);
    ChangeAvailability(operations, Description().visibility, flag, kOvCapEvent_AvailabilityChanged);
    return true;
}

bool COvCapImageColorSpace::ReadFromDevice() {
    DeviceValueRecord record{};
    record.deviceId = static_cast<i32>(ids_->GetSourceId());
    if (!control_->CallWrapper(WrapperPosition::GetImageColorSpace, &record)) {
        // The stored value is left as it was when the camera call fails.
        Error().CopyFrom(control_);
        return false;
    }
    SetCurrent(static_cast<u32>(record.value.current));
    return true;
}

bool COvCapImageColorSpace::WriteToDevice() {
    DeviceValueRecord record{};
    record.deviceId = static_cast<i32>(ids_->GetSourceId());
    record.value.current = static_cast<i32>(Current());
    if (control_->CallWrapper(WrapperPosition::SetImageColorSpace, &record)) return true;
    Error().CopyFrom(control_);
    return false;
}

}  // namespace ov
