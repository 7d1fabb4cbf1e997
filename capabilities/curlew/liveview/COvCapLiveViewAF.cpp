/*
 * Keeps the live-view AF setting together with the default and the Set permission that follow from
 * other camera values. Initialize binds the device, takes the siblings and runs one silent
 * evaluation; later sibling notices come in through OnIDChanged, which refreshes the cached modes,
 * recomputes default and permission, and sends at most one event. Reads and writes of the value
 * itself go straight through the binding and leave that cached state alone.
 */
#include "capabilities/curlew/liveview/COvCapLiveViewAF.h"

#include "capabilities/curlew/exposure/ExposureModes.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::curlew {

namespace {

// Each id here has a case in OnIDChanged; a sibling added without one would fall to its default
// branch and change nothing.
constexpr SiblingRow kSiblings[] = {
    {kOvCapId_ExposureMode, kOvIID_TransInteger, true},
    {kOvCapId_SceneMode, kOvIID_TransInteger, true},
    {kOvCapId_EffectMode, kOvIID_TransInteger, true},
    {kOvCapId_AutoSceneModeStatus, kOvIID_TransInteger, true},
    {kOvCapId_MovRecInCardStatus, kOvIID_TransInteger, true},
};

constexpr u32 kOperations = kOvTARNCapOperation_Get | kOvTARNCapOperation_Set | kOvTARNCapOperation_GetDefault;

}  // namespace

// Automatic modes look only at the recognised scene: 4 gives 2, 0 gives 1, the rest give 0. Scene
// mode looks only at sceneMode, so 5 gives 1, 9 gives 2 and 13 gives 0. Other exposure modes give
// 1.
u32 COvCapLiveViewAF::DefaultFor(i32 exposureMode, i32 sceneMode, i32 autoScene) {
    if (IsAutomaticMode(exposureMode)) return autoScene == 4 ? 2 : autoScene == 0 ? 1 : 0;
    if (exposureMode != kExposureModeScene) return 1;
    switch (sceneMode) {
    case 0:
    case 5:
    case 16:
        return 1;
    case 9:
    case 17:
        return 2;
    default:
        return 0;
    }
}

bool COvCapLiveViewAF::Initialize() {
    OvRef<IOvCapabilityManager> manager;
    // Bind also fills the manager that the next two steps use, so it has to come first.
    if (!binding_.Bind(*this, LinkDeviceControl(), &manager)) return false;
    mask_ = manager->GetMask();
    if (!siblings_.Take(*manager.get(), kSiblings, this, Error())) return false;
    SetCurrent(1);
    SetDefault(1);
    SetDescription(CapabilityDescription{kOvCapId_LiveViewAF, 4, kOperations, 23530});
    // Runs after SetDescription because the evaluation changes the operations set there. Flag 0
    // keeps it from sending events.
    return OnIDChanged(kOvCapId_ExposureMode, 0);
}

bool COvCapLiveViewAF::OnIDChanged(u32 capabilityId, u32 flag) {
    switch (capabilityId) {
    case kOvCapId_ExposureMode:
    case kOvCapId_SceneMode:
    case kOvCapId_EffectMode:
    case kOvCapId_AutoSceneModeStatus:
        exposureMode_ = siblings_.Integer(kOvCapId_ExposureMode);
        // The scene or effect is read only in the mode that uses it. The other field may hold an
        // old value, which neither DefaultFor nor UpdateAvailability looks at in that mode.
        if (exposureMode_ == kExposureModeScene) {
            sceneMode_ = siblings_.Integer(kOvCapId_SceneMode);
        } else if (exposureMode_ == kExposureModeEffects) {
            effectMode_ = siblings_.Integer(kOvCapId_EffectMode);
        }
        autoScene_ = siblings_.Integer(kOvCapId_AutoSceneModeStatus);
        break;
    case kOvCapId_MovRecInCardStatus:
        recording_ = siblings_.Integer(kOvCapId_MovRecInCardStatus) == 1;
        break;
    default:
        return true;
    }
    // Taken before the recomputation so that only a real change is reported. A changed default
    // sends the description event and hides a change of operations in the same notice.
    const u32 oldDefault = Default();
    const u32 oldOperations = Operations();
    SetDefault(DefaultFor(exposureMode_, sceneMode_, autoScene_));
    UpdateAvailability();
    if (flag == 0) return true;
    if (Default() != oldDefault) {
        FireEvent(kOvCapEvent_DescriptionChanged, kOvCapId_LiveViewAF);
    } else if (Operations() != oldOperations) {
        FireEvent(kOvCapEvent_AvailabilityChanged, kOvCapId_LiveViewAF);
    }
    return true;
}

void COvCapLiveViewAF::UpdateAvailability() {
    const bool locked =
        IsAutomaticMode(exposureMode_) || (exposureMode_ == kExposureModeEffects && effectMode_ == 2) || recording_;
    GrantSet(*this, !locked);
}

bool COvCapLiveViewAF::ReadFromDevice() {
    DeviceValueRecord record = binding_.Request();
    if (!binding_.Call(WrapperPosition::GetLiveViewAF, &record)) return binding_.CopyDeviceError(*this);
    SetCurrent(static_cast<u32>(record.value.current));
    return true;
}

bool COvCapLiveViewAF::WriteToDevice() {
    DeviceValueRecord record = binding_.Request();
    record.value.current = static_cast<i32>(Current());
    // CopyDeviceError runs only when the call fails, and its result is then the method's.
    return binding_.Call(WrapperPosition::SetLiveViewAF, &record) || binding_.CopyDeviceError(*this);
}

}  // namespace ov::curlew
