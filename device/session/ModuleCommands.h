#pragma once
// The handlers both modules' entries share for commands 0 (module open), 2 (device list), the device
// check at the start of 3 (session open) and 11 (session value), and the start of every session-bound
// row handler, on a module's state (a ModuleStateCore). Each module hands in its words and what is its own.
#include "device/DriverWrapper.h"
#include "device/ResultWords.h"
#include <windows.h>
#include <cstdint>

namespace ov::device {

// Command 0: binds the transport from the module's own folder.
template <class State>
DeviceControlResult OpenModuleCommandOf(State& state, void* record) {
    HINSTANCE instance = nullptr;
    if (record) instance = static_cast<HINSTANCE>(static_cast<ModuleOpenRecord*>(record)->moduleInstance);
    return state.OpenModule(instance, [](DriverWrapper& driver) { return driver.LoadDriver(); });
}

// Command 2: index 0 lists the accepted devices; any other index describes that device.
template <class State>
DeviceControlResult GetDeviceListCommandOf(State& state, void* record, DeviceControlResult noSuchDevice) {
    if (!record) return noSuchDevice;
    auto& r = *static_cast<DeviceListRecord*>(record);
    if (r.deviceIndex == 0) {
        state.Driver().ListDriverDevices(state.Watcher(), r);
        return 0;
    }
    return state.Driver().GetDriverDevice(r) ? 0 : noSuchDevice;
}

// Command 3: the record's device must be in the device table; then open(record) opens the session the
// module's way. On success the record takes the session handle and the camera's model flags.
template <class State, class Record, class Open>
DeviceControlResult OpenSessionCommandOf(State& state, void* record, DeviceControlResult noSuchDevice, Open open) {
    if (!record) return noSuchDevice;
    auto& r = *static_cast<Record*>(record);
    DeviceListRecord scratch{};
    scratch.deviceIndex = r.deviceIndex;
    if (!state.Driver().GetDriverDevice(scratch)) return noSuchDevice;
    const DeviceControlResult opened = open(r);
    if (!Succeeded(opened)) return opened;
    r.session = kOvDevCtrlSessionHandle;
    r.modelFlags = state.Session()->ModelFlags();
    return opened;
}

// A session-bound row handler: run(session, record) with the session of the record's handle (null when
// none is open under it); no record answers noRecord.
template <class Record, class State, class Run>
DeviceControlResult OnRecordSession(State& state, void* record, DeviceControlResult noRecord, Run run) {
    if (!record) return noRecord;
    auto& r = *static_cast<Record*>(record);
    return run(state.Session(r.session), r);
}

// Command 11: valueOf(session) of the record's session (each module says what the value is). A session
// the transport cut off (the camera pulled) has none: it answers that the camera is gone, as its
// transactions do, which is how the device object learns that its session is dead.
template <class State, class ValueOf>
DeviceControlResult SessionValueCommandOf(State& state, void* record, DeviceControlResult noSession, ValueOf valueOf) {
    return OnRecordSession<SessionValueRecord>(state, record, noSession, [&](auto* session, SessionValueRecord& r) {
        if (!session) return noSession;
        if (session->CameraGone()) return session->CameraGoneWord();
        r.value = valueOf(*session);
        return DeviceControlResult{0};
    });
}

}  // namespace ov::device
