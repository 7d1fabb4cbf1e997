// Camlet's device control: lifecycle, device registries, sessions and removal.
#include "devicecontrol/curlew/COvRM5DeviceControl.h"

#include <new>

#include "contracts/ErrorKinds.h"
#include "devicecontrol/ObjectSnapshotIterator.h"
#include "devicecontrol/SourceLinks.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/IOvTARNObjectControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/manager/COvIDIterator.h"
#include "framework/object/InterfaceTable.h"

namespace ov::camlet {

namespace {
i32 EnumerationTrampoline(i32 deviceId, const char* name, void* context) {
    return static_cast<COvRM5DeviceControl*>(context)->OnDeviceEnumerated(deviceId, name);
}
}  // namespace

IOvUnknown* CreateDeviceControl() {
    return static_cast<IOvRM5DeviceControl*>(new (std::nothrow) COvRM5DeviceControl());
}

COvRM5DeviceControl::COvRM5DeviceControl() = default;

COvRM5DeviceControl::~COvRM5DeviceControl() {
    cache_.clear();
    pending_.clear();
    ReleaseInterface(mediator_);
}

i32 COvRM5DeviceControl::QueryInterface(u32 iid, void** out) {
    if (out == nullptr) return kOvE_Unexpected;
    using C = COvRM5DeviceControl;
    static constexpr InterfaceRow<C> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvRM5DeviceControl>},         {kOvIID_RM5DeviceControl, Self<IOvRM5DeviceControl>},
        {kOvIID_Initialize, Part<IOvInitialize, &C::init_>}, {kOvIID_Error, Part<IOvError, &C::error_>},
        {kOvIID_Parent, Part<IOvParent, &C::parent_>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

i32 COvRM5DeviceControl::Release() {
    const i32 left = --refs_;
    if (left == 0) delete this;
    return left;
}

bool COvRM5DeviceControl::Fail(u32 kind, u32 line) {
    error_.Set(kind, OvErrorLocation(kOvUnit_DeviceControl, line), 0);
    return false;
}

bool COvRM5DeviceControl::ClearError() {
    error_.Set(kOvErrorKind_None, 0, 0);
    return true;
}

COvCamletDevice* COvRM5DeviceControl::CheckedDevice(i32 deviceId, u32 line) {
    DeviceControlState& state = SharedDeviceControlState();
    // A closed device layer has emptied the registry too; the pointer test keeps a source that
    // outlived its module away from the freed device object whatever the registry holds.
    if (state.device == nullptr || state.registry.count(deviceId) == 0) {
        Fail(kOvErrorKind_BadValue, line);
        return nullptr;
    }
    return state.device;
}

bool COvRM5DeviceControl::FetchDeviceError() {
    COvCamletDevice* device = SharedDeviceControlState().device;
    if (device == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    i32 kind = 0, location = 0, detail = 0;
    {
        ControlLockScope scope(lock_);
        device->GetLastError(&kind, &location, &detail);
    }
    error_.Set(static_cast<u32>(kind), static_cast<u32>(location), static_cast<u32>(detail));
    return false;
}

bool COvRM5DeviceControl::Initialize() {
    if (!FindModuleObjectMediator(parent_, mediator_)) return Fail(kOvErrorKind_Unexpected, __LINE__);
    DeviceControlState& state = SharedDeviceControlState();
    if (state.device == nullptr) {
        opened_ = false;
        COvCamletDevice* made = nullptr;
        if (state.entry == nullptr || CreateDevice(&made, state.entry) != 0 || made == nullptr)
            return Fail(kOvErrorKind_OutOfMemory, __LINE__);
        state.device = made;
    }
    if (!state.device->ClearError()) return FetchDeviceError();
    pending_.clear();
    return true;
}

bool COvRM5DeviceControl::Open() {
    DeviceControlState& state = SharedDeviceControlState();
    if (state.device == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);  // not initialised
    if (!state.device->Initialize(state.moduleInstance)) return FetchDeviceError();
    opened_ = true;
    return true;
}

void COvRM5DeviceControl::Close() {
    if (!opened_) return;
    DeviceControlState& state = SharedDeviceControlState();
    if (state.device != nullptr) {
        // The sessions first, each handed back to the camera by its own close, then the module.
        state.device->CloseAllSessions();
        state.device->Terminate();
        state.device->Destroy();
    }
    ClearDeviceRegistries();
    opened_ = false;
    state.device = nullptr;
}

void COvRM5DeviceControl::SetInstanceHandle(void* moduleInstance) {
    SharedDeviceControlState().moduleInstance = moduleInstance;
}

bool COvRM5DeviceControl::EnumerateDevices() {
    ClearDeviceRegistries();
    COvCamletDevice* device = SharedDeviceControlState().device;
    if (device == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    if (!device->EnumerateDevices(&EnumerationTrampoline, this)) return FetchDeviceError();
    return true;
}

i32 COvRM5DeviceControl::OnDeviceEnumerated(i32 deviceId, const char* name) {
    if (RegisterDevice(SharedDeviceControlState().registry, deviceId, name)) return 0;
    Fail(kOvErrorKind_OutOfMemory, __LINE__);
    return static_cast<i32>(kOvErrorKind_OutOfMemory);
}

IOvIDIterator* COvRM5DeviceControl::CreateDeviceIterator() {
    return NewIDIterator(&SharedDeviceControlState().registry);
}

IOvIDIterator* COvRM5DeviceControl::CreateObjectIterator(i32 deviceId) {
    if (CheckedDevice(deviceId, __LINE__) == nullptr) return nullptr;
    std::set<u32> handles;
    for (const auto& [handle, entry] : cache_) handles.insert(handle);
    return ObjectSnapshotIterator::Make(std::move(handles));
}

bool COvRM5DeviceControl::GetDeviceName(SourceNameRecord* record) {
    COvCamletDevice* device = SharedDeviceControlState().device;
    if (device == nullptr || record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    return device->GetDeviceName(*record) || FetchDeviceError();
}

bool COvRM5DeviceControl::OpenDevice(i32 deviceId, i32* modelFlags) {
    COvCamletDevice* device = CheckedDevice(deviceId, __LINE__);
    if (device == nullptr) return false;
    i32 flags = 0;
    // No instance lock: the device layer's own locks serialise the session open.
    if (!device->OpenSession(deviceId, &flags)) return FetchDeviceError();
    modelFlags_ = flags;
    if (modelFlags != nullptr) *modelFlags = flags;
    return true;
}

void COvRM5DeviceControl::CloseDevice(i32 deviceId) {
    DeviceControlState& state = SharedDeviceControlState();
    const bool known = state.registry.count(deviceId) != 0;
    if (!known) Fail(kOvErrorKind_BadValue, __LINE__);
    // The session is closed even for an id no longer listed; with the device layer gone there is no
    // session left to close.
    if (state.device != nullptr) {
        bool ok;
        {
            ControlLockScope scope(lock_);
            ok = state.device->CloseSession(deviceId);
        }
        if (!ok) FetchDeviceError();
    }
    if (known) {
        cache_.clear();
        held_.Clear();
    } else
        Fail(kOvErrorKind_BadValue, __LINE__);
}

bool COvRM5DeviceControl::IsDeviceOpen(i32 deviceId) {
    return CallDevice(deviceId, __LINE__, [&](COvCamletDevice& d) { return d.IsDeviceOpen(deviceId); });
}

bool COvRM5DeviceControl::GetDeviceState(i32 deviceId, u8* removed) {
    DeviceControlState& state = SharedDeviceControlState();
    if (removed != nullptr) *removed = 0;
    if (state.registry.count(deviceId) != 0) return true;
    if (state.removedRegistry.count(deviceId) != 0) {
        if (removed != nullptr) *removed = 1;
        return true;
    }
    return Fail(kOvErrorKind_BadValue, __LINE__);
}

bool COvRM5DeviceControl::DeviceRemoved(i32 deviceId) {
    IOvUnknown* source = mediator_ != nullptr ? mediator_->FindSource(static_cast<u32>(deviceId)) : nullptr;
    if (source == nullptr) return Fail(kOvErrorKind_Unexpected, __LINE__);
    CloseDevice(deviceId);
    DeviceControlState& state = SharedDeviceControlState();
    if (!MoveToRemoved(state.registry, state.removedRegistry, deviceId)) return Fail(kOvErrorKind_OutOfMemory, __LINE__);
    OvRef<IOvTARNObjectControl> control = QueryRef<IOvTARNObjectControl>(source, kOvIID_TARNObjectControl);
    if (!control || !control->AnnounceRemoval(static_cast<u32>(deviceId)))
        return Fail(kOvErrorKind_Unexpected, __LINE__);
    return true;
}

IOvUnknown* COvRM5DeviceControl::EventSource(i32 deviceId) {
    IOvUnknown* source = mediator_ != nullptr ? mediator_->FindSource(static_cast<u32>(deviceId)) : nullptr;
    if (source == nullptr) Fail(kOvErrorKind_Unexpected, __LINE__);
    return source;
}

IOvUnknown* COvRM5DeviceControl::FindOpenItem(i32 deviceId, u32 handle) {
    IOvUnknown* source = EventSource(deviceId);
    if (source == nullptr) return nullptr;
    OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(source, kOvIID_ChildManager);
    if (!children) {
        Fail(kOvErrorKind_NoEventProc, __LINE__);
        return nullptr;
    }
    return children->FindOpen(handle);
}

void COvRM5DeviceControl::MarkOpenItemRemoved(i32 deviceId, u32 handle) {
    IOvUnknown* item = FindOpenItem(deviceId, handle);
    if (item == nullptr) return;
    OvRef<IOvTARNObjectControl> control = QueryRef<IOvTARNObjectControl>(item, kOvIID_TARNObjectControl);
    if (!control) {
        Fail(kOvErrorKind_Unexpected, __LINE__);
        return;
    }
    control->SetRemoved();
}

}  // namespace ov::camlet
