// A module-like DLL around the device layer for the two-process test: every process that loads this
// file shares its session counter, as processes loading the module share the module's.
#include "device/plover/entry/DevCtrlCommands.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/SessionCounter.h"
#include "device/plover/records/DevCtrlRecords.h"
#include <windows.h>
#include <cstdint>

using namespace ov::device;

namespace {

// Looks the module up by an address inside it, which gives this DLL's handle and not the
// executable's. The reference count is unchanged, so no caller has to free it.
HMODULE Self() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&Self), &self);
    return self;
}

// Holds the control lock for the functions that call the layer directly, without going through
// RunDevCtrlCommand.
struct ControlScope {
    ControlScope() { ModuleState::Instance().ControlLockRef().Enter(); }
    ~ControlScope() { ModuleState::Instance().ControlLockRef().Leave(); }
};

}  // namespace

// Takes no ControlScope: the lock is only enabled by the open itself.
extern "C" __declspec(dllexport) std::uint32_t HostOpenModule() {
    ov::ModuleOpenRecord open{Self()};
    return RunDevCtrlCommand(ModuleState::Instance(), ov::kOvDevCtrl_OpenModule, &open);
}

extern "C" __declspec(dllexport) std::uint32_t HostCloseModule() {
    return RunDevCtrlCommand(ModuleState::Instance(), ov::kOvDevCtrl_CloseModule, nullptr);
}

// The list starts zeroed, so a count that is never filled in reads as 0.
extern "C" __declspec(dllexport) std::int32_t HostListDevices() {
    ControlScope control;
    ov::DeviceListRecord list{};
    ModuleState& layer = ModuleState::Instance();
    layer.Driver().ListDriverDevices(layer.Watcher(), list);
    return list.deviceCount;
}

extern "C" __declspec(dllexport) std::uint32_t HostOpenSession(std::int32_t deviceIndex) {
    ControlScope control;
    return ModuleState::Instance().OpenCameraSession(deviceIndex, false);
}

// The result is computed before the scope's destructor releases the lock.
extern "C" __declspec(dllexport) std::uint32_t HostCloseSession() {
    ControlScope control;
    return ModuleState::Instance().CloseCameraSession(false);
}

// Reading under the lock keeps the value from being taken halfway through another thread's open or
// close here.
extern "C" __declspec(dllexport) std::uint32_t HostSessionCounter() {
    ControlScope control;
    return SharedSessionCounter();
}
