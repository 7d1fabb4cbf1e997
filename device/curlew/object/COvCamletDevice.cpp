// Camlet's device object: lifecycle, device list, sessions and the error triple.
#include "device/curlew/object/COvCamletDevice.h"
#include "device/object/DeviceSessions.h"
#include "device/object/RefusedOpen.h"
#include "device/curlew/object/DeviceClassToErrorKind.h"
#include "device/curlew/ResultWords.h"
#include "device/curlew/property/PropertyTable.h"
#include "contracts/ErrorKinds.h"
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace ov::curlew {

// Manages the device object's life, the camera list and the sessions, and passes error and event
// calls to core_. Commands go out through Send, except that Initialize and Terminate call the
// entry themselves. GetDeviceList reaches the layer only after an Initialize whose open succeeded,
// because it tests moduleInstance_. OpenSession sets aside cut-off sessions, then either counts an
// existing record or opens a new session and reads its status; CloseSessionOf releases by device
// and serial.
std::int32_t CreateDevice(COvCamletDevice** device, OvDevCtrlEntryProc entry) {
    if (device == nullptr) return kOvErrorKind_BadValue;
    *device = new (std::nothrow) COvCamletDevice(entry);
    return *device == nullptr ? kOvErrorKind_OutOfMemory : 0;
}

COvCamletDevice::COvCamletDevice(OvDevCtrlEntryProc entry) : core_(entry, &DeviceClassToErrorKind) {}

// ---- error triple -------------------------------------------------------------------------------------

bool COvCamletDevice::ClearError() { return core_.ClearError(); }

void COvCamletDevice::GetLastError(std::int32_t* kind, std::int32_t* location, std::int32_t* detail) {
    core_.GetLastError(kind, location, detail);
}

void COvCamletDevice::SetErrorFromResult(DeviceControlResult result, std::int32_t line) {
    core_.SetErrorFromResult(result, line);
}

void COvCamletDevice::SetError(std::int32_t kind, std::int32_t line, std::int32_t detail) {
    core_.SetError(kind, line, detail);
}

void COvCamletDevice::SetErrorFromPair(const std::int32_t* classAndDetail, std::int32_t line) {
    core_.SetErrorFromPair(classAndDetail, line);
}

bool COvCamletDevice::Send(std::uint32_t command, void* record, std::int32_t line) {
    return core_.Send(command, record, line);
}

// ---- lifecycle ----------------------------------------------------------------------------------------

void COvCamletDevice::CloseAllSessions() {
    // A close refused (the module already closed restores the count) still drops the record: otherwise
    // this loop would never end.
    while (sessions_.HasCurrent()) {
        // Fetched anew each round: a close may only lower the open count, so a device opened three
        // times takes three rounds.
        const std::int32_t id = sessions_.FirstId();
        if (!CloseSession(id)) sessions_.Drop(id);
    }
    // Sessions set aside earlier are no longer current, so the loop above does not meet them and
    // they are closed here.
    sessions_.CloseSetAside([&](const SessionRecord& s) { return CloseOnLayer(s); });
}

void COvCamletDevice::Destroy() {
    // Sessions go first, while core_ and its entry still exist to carry the close commands.
    CloseAllSessions();
    ForgetAllDevices();
    // The object must have come from new, as CreateDevice makes it, and nothing may touch it after
    // this call.
    delete this;
}

// Returns true even when the open is refused. The refusal shows only in moduleInstance_ staying
// null, and GetDeviceList then reports no devices.
bool COvCamletDevice::Initialize(void* moduleInstance) {
    // Every module object's open reaches the layer: opened by the first, it looks for cameras again.
    ModuleOpenRecord record{moduleInstance};
    const bool opened = DeviceControlSucceeded(core_.Entry()(kOvDevCtrl_OpenModule, &record));
    // The first instance whose open succeeds is kept; later ones reach the layer but do not
    // replace it.
    if (moduleInstance_ == nullptr && opened) moduleInstance_ = moduleInstance;
    return true;
}

// Without a stored instance no command is sent, the result stays 0 and the call succeeds. The
// instance is cleared even when the close is refused, so a second Terminate sends nothing.
bool COvCamletDevice::Terminate() {
    DeviceControlResult result = 0;
    if (moduleInstance_ != nullptr) result = core_.Entry()(kOvDevCtrl_CloseModule, nullptr);
    moduleInstance_ = nullptr;
    SetErrorFromResult(result, __LINE__);
    return DeviceControlSucceeded(result);
}

// ---- device list --------------------------------------------------------------------------------------

bool COvCamletDevice::GetDeviceList(DeviceListRecord& record) {
    // A module that is not open has an empty list, which is no error: enumeration then simply
    // offers no camera.
    if (moduleInstance_ == nullptr) {
        record.deviceCount = 0;
        return true;
    }
    return Send(kOvDevCtrl_GetDeviceList, &record, __LINE__);
}

bool COvCamletDevice::ForgetDevice(std::int32_t deviceId) { return core_.ForgetDevice(deviceId); }

bool COvCamletDevice::ForgetAllDevices() { return core_.ForgetAllDevices(); }

bool COvCamletDevice::GetDeviceName(SourceNameRecord& record) { return core_.GetDeviceName(record); }

// Uses GetDeviceList in two ways: a zeroed record returns the indices, and a record with
// deviceIndex set returns the texts of that one device. The callbacks start only once every name
// has been stored.
bool COvCamletDevice::EnumerateDevices(DeviceEnumCallback callback, void* userData) {
    DeviceListRecord list{};
    if (!GetDeviceList(list)) return false;
    SetAsideCutOffSessions();
    // Comes after the list was read, so a failed read leaves the earlier devices registered.
    ForgetAllDevices();
    // The count comes from below: never read past the list.
    const std::int32_t count =
        std::clamp<std::int32_t>(list.deviceCount, 0, static_cast<std::int32_t>(kOvDeviceListCapacity));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t id = list.indices[i];
        // A count past the devices the layer kept (one whose information the transport would not give)
        // leaves no index; a camera it can no longer describe (lost since it was listed) is not one to
        // offer: the list says what is there.
        if (id <= 0) continue;
        // A fresh zeroed record for each device keeps one camera's texts from showing up under the
        // next.
        DeviceListRecord entry{};
        entry.deviceIndex = id;
        if (!GetDeviceList(entry)) continue;
        // A failed add ends the enumeration before any callback has run.
        if (!core_.AddDevice(id, entry.texts[0], __LINE__)) return false;
    }
    return core_.CallForEachDevice(callback, userData, __LINE__);
}

// ---- sessions -----------------------------------------------------------------------------------------

SessionRecord* COvCamletDevice::FindSession(std::int32_t deviceId) { return sessions_.Find(deviceId); }

const SessionRecord* COvCamletDevice::FindSessionRecord(std::int32_t deviceId) const {
    return sessions_.Find(deviceId);
}

// Runs before a list is rebuilt and before an open is counted, so that the record of a pulled
// camera does not pass for an open session. The first callback asks the layer about the session,
// the second closes it there.
void COvCamletDevice::SetAsideCutOffSessions() {
    sessions_.SetAsideCutOff(
        [&](const SessionRecord& s) { return core_.SessionValueIs(s.sessionHandle, kSessionCameraGone); },
        [&](const SessionRecord& s) { return CloseOnLayer(s); });
}

// Closes by session handle and leaves sessions_ alone; the bookkeeping belongs to whoever passes
// this as a callback.
bool COvCamletDevice::CloseOnLayer(const SessionRecord& session) {
    SessionCloseRecord close{session.sessionHandle};
    return Send(kOvDevCtrl_CloseSession, &close, __LINE__);
}

SessionRecord* COvCamletDevice::RequireSession(std::int32_t deviceId, std::int32_t line, bool refuseBusy) {
    SessionRecord* session = FindSession(deviceId);
    if (session == nullptr) {
        // This branch needs no return of its own, since the session returned at the end is already
        // null. The busy branch must return null itself, because its record exists.
        SetError(kOvErrorKind_BadValue, line, 0);
    } else if (refuseBusy && session->busy == 1) {
        SetError(kOvErrorKind_DeviceStateRefused, line, 0);
        return nullptr;
    }
    return session;
}

bool COvCamletDevice::OpenSession(std::int32_t deviceId, std::int32_t* modelFlags) {
    SetAsideCutOffSessions();
    // A device already open ends here, without an open command or another status read.
    if (sessions_.Count(deviceId, modelFlags)) return true;
    SessionOpenRecord open{deviceId, 0, 0};
    // Captures the open record by reference, so a send repeated during recovery fills the same
    // record that is read below.
    auto send = [&] { return Send(kOvDevCtrl_OpenSession, &open, __LINE__); };
    // Uses the fixed session handle because no SessionRecord exists yet to supply one.
    auto closeStray = [&] {
        SessionCloseRecord close{kOvDevCtrlSessionHandle};
        return Send(kOvDevCtrl_CloseSession, &close, __LINE__);
    };
    if (!send() && !RecoverRefusedOpen(core_, sessions_, kSessionValueNoSession, kDebugOutputName, deviceId, false,
                                       send, closeStray))
        return false;

    SessionRecord* kept = sessions_.Add(deviceId, open.session);
    if (kept == nullptr) {
        // No record holds the session the layer opened: closed again, so that it holds no camera.
        closeStray();
        SetError(kOvErrorKind_OutOfMemory, __LINE__, 0);
        return false;
    }
    kept->modelFlags = open.modelFlags;
    if (modelFlags) *modelFlags = open.modelFlags;
    // Holds the flags of the newest open that reached the layer; a merely counted open does not
    // change it.
    modelFlags_ = open.modelFlags;
    // A failed status read leaves the session open.
    DeviceValueRecord status{};
    status.deviceId = deviceId;
    // Must follow Add: the status read looks the session up by device and would find none before.
    if (!GetDeviceStatus(status)) return false;
    kept->statusFlags = status.value;
    return true;
}

// With serial 0 the device alone picks the session.
bool COvCamletDevice::CloseSession(std::int32_t deviceId) { return CloseSessionOf(deviceId, 0); }

std::uint32_t COvCamletDevice::SessionSerial(std::int32_t deviceId) { return sessions_.Serial(deviceId); }

bool COvCamletDevice::CloseSessionOf(std::int32_t deviceId, std::uint32_t serial) {
    // A serial that no longer matches is refused before anything is released or sent.
    if (!sessions_.Holds(deviceId, serial)) {
        SetError(kOvErrorKind_BadValue, __LINE__, 0);
        return false;
    }
    return sessions_.Release(deviceId, serial, [&](const SessionRecord& s) { return CloseOnLayer(s); });
}

// A busy session counts as open. Asking about a device without one also records a bad-value error,
// so this query can change the error triple.
bool COvCamletDevice::IsDeviceOpen(std::int32_t deviceId) { return RequireSession(deviceId, __LINE__) != nullptr; }

std::int32_t COvCamletDevice::GetDriverSessionHandle(std::int32_t deviceId) {
    SessionRecord* session = RequireSession(deviceId, __LINE__);
    return session ? session->sessionHandle : 0;
}

// ---- event queue --------------------------------------------------------------------------------------

void COvCamletDevice::PushEvent(std::int32_t event, std::int32_t p1, std::int32_t p2) {
    core_.PushEvent(event, p1, p2);
}

void COvCamletDevice::PopEvent(std::int32_t* event, std::int32_t* p1, std::int32_t* p2) {
    core_.PopEvent(event, p1, p2);
}

}  // namespace ov::curlew
