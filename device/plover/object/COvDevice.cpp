// Device object: lifecycle, device list, sessions, events and the error triple.
#include "device/plover/object/COvDevice.h"
#include "device/object/DeviceSessions.h"
#include "device/object/RefusedOpen.h"

#include "contracts/ErrorKinds.h"
#include "device/plover/object/DeviceClassToErrorKind.h"
#include "device/plover/object/DeviceEventTranslation.h"
#include "device/plover/ResultWords.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <set>
#include <vector>

namespace ov {

i32 CreateDevice(IOvDevice** device, OvDevCtrlEntryProc entry, DeviceLayerState& layer) {
    if (device == nullptr) return kOvErrorKind_BadValue;
    *device = new (std::nothrow) COvDevice(entry, layer);
    return *device == nullptr ? kOvErrorKind_OutOfMemory : 0;
}

// ---- error triple -------------------------------------------------------------------------------------

bool COvDevice::ClearError() { return core_.ClearError(); }

void COvDevice::GetLastError(i32* kind, i32* location, i32* detail) { core_.GetLastError(kind, location, detail); }

void COvDevice::SetErrorFromResult(DeviceControlResult result, i32 line) { core_.SetErrorFromResult(result, line); }

void COvDevice::SetError(i32 kind, i32 line, i32 detail) { core_.SetError(kind, line, detail); }

void COvDevice::SetErrorFromPair(const i32* classAndDetail, i32 line) { core_.SetErrorFromPair(classAndDetail, line); }

bool COvDevice::Send(u32 command, void* record, i32 line) { return core_.Send(command, record, line); }

// ---- lifecycle ----------------------------------------------------------------------------------------

void COvDevice::Destroy() {
    // A session that cannot be closed (layer already closed, or the close refused) is dropped, so
    // that this always ends.
    while (sessions_.HasCurrent()) {
        i32 id = sessions_.FirstId();
        bool closing = layer_.instance != nullptr && CloseSession(id, 0);
        if (!closing) sessions_.Drop(id);
    }
    sessions_.CloseSetAside([&](const SessionRecord& s) { return layer_.instance != nullptr && CloseOnLayer(s, 0); });
    ForgetAllDevices();
    delete this;
}

bool COvDevice::Initialize(void* moduleInstance) {
    // Every module object's open reaches the layer: opened by the first, it looks for cameras again.
    ModuleOpenRecord record{moduleInstance};
    const bool opened = DeviceControlSucceeded(core_.Entry()(kOvDevCtrl_OpenModule, &record));
    if (layer_.instance == nullptr && opened) layer_.instance = moduleInstance;
    return true;
}

bool COvDevice::Terminate() {
    DeviceControlResult result = 0;
    if (layer_.instance != nullptr) result = core_.Entry()(kOvDevCtrl_CloseModule, nullptr);
    layer_.instance = nullptr;
    SetErrorFromResult(result, __LINE__);
    return DeviceControlSucceeded(result);
}

// ---- device list --------------------------------------------------------------------------------------

bool COvDevice::GetDeviceList(DeviceListRecord& record) {
    if (layer_.instance == nullptr) {
        record.deviceCount = 0;
        return true;
    }
    return Send(kOvDevCtrl_GetDeviceList, &record, __LINE__);
}

bool COvDevice::ForgetDevice(i32 deviceId) { return core_.ForgetDevice(deviceId); }

bool COvDevice::ForgetAllDevices() { return core_.ForgetAllDevices(); }

bool COvDevice::GetDeviceName(SourceNameRecord& record) { return core_.GetDeviceName(record); }

bool COvDevice::EnumerateDevices(DeviceEnumCallback callback, void* context) {
    DeviceListRecord list{};
    list.deviceIndex = 0;
    if (!GetDeviceList(list)) return false;
    SetAsideCutOffSessions();
    // What the last enumeration listed: a camera whose probe cannot run now (busy, or a session of this
    // process in the way) is there all the same, and stays as it was known.
    const std::set<i32> known = core_.ListedIds();
    ForgetAllDevices();

    // The count comes from below; never read past the list.
    i32 count = std::clamp<i32>(list.deviceCount, 0, static_cast<i32>(kOvDeviceListCapacity));
    for (i32 i = 0; i < count; ++i) {
        i32 id = list.indices[i];
        // A count past the devices the layer kept leaves no index; a camera it can no longer describe
        // (lost since it was listed) is not one to offer: the list says what is there.
        if (id <= 0) continue;
        DeviceListRecord description{};
        description.deviceIndex = id;
        if (!GetDeviceList(description)) continue;

        // Probe with a short session: no transfer at open, the camera kept under control at close. A
        // camera that fails it otherwise is not one to offer.
        i32 modelFlags = 0;
        if (OpenSession(id, &modelFlags, 1))
            CloseSession(id, 1);
        else if (static_cast<u32>(core_.ErrorKind()) != kOvErrorKind_NotPossibleNow || known.count(id) == 0)
            continue;

        if (!core_.AddDevice(id, description.texts[0], __LINE__)) return false;
    }

    return core_.CallForEachDevice(callback, context, __LINE__);
}

// ---- sessions -----------------------------------------------------------------------------------------

SessionRecord* COvDevice::FindSession(i32 deviceId) { return sessions_.Find(deviceId); }

void COvDevice::SetAsideCutOffSessions() {
    sessions_.SetAsideCutOff(
        [&](const SessionRecord& s) { return core_.SessionValueIs(s.sessionHandle, device::kSessionCameraGone); },
        [&](const SessionRecord& s) { return CloseOnLayer(s, 0); });
}

bool COvDevice::CloseOnLayer(const SessionRecord& session, u8 keep) {
    SessionCloseRecord close{};
    close.session = session.sessionHandle;
    close.keep = keep;
    return Send(kOvDevCtrl_CloseSession, &close, __LINE__);
}

SessionRecord* COvDevice::RequireSession(i32 deviceId, i32 line) {
    SessionRecord* session = FindSession(deviceId);
    if (session == nullptr) SetError(kOvErrorKind_BadValue, line, 0);
    return session;
}

bool COvDevice::OpenSession(i32 deviceId, i32* modelFlags, u8 noTransfer) {
    SetAsideCutOffSessions();
    if (sessions_.Count(deviceId, modelFlags)) return true;

    SessionOpenRecord open{};
    open.deviceIndex = deviceId;
    open.noTransfer = noTransfer;
    auto send = [&] { return Send(kOvDevCtrl_OpenSession, &open, __LINE__); };
    auto closeStray = [&] {
        SessionCloseRecord close{};
        close.session = kOvDevCtrlSessionHandle;
        return Send(kOvDevCtrl_CloseSession, &close, __LINE__);
    };
    if (!send() && !RecoverRefusedOpen(core_, sessions_, device::kSessionValueNoSession, kDebugOutputName, deviceId,
                                       noTransfer != 0, send, closeStray))
        return false;

    SessionRecord* kept = sessions_.Add(deviceId, open.session);
    if (kept == nullptr) {
        // No record holds the session the layer opened: closed again, or it would refuse every later open.
        closeStray();
        SetError(kOvErrorKind_OutOfMemory, __LINE__, 0);
        return false;
    }
    kept->modelFlags = open.modelFlags;
    if (modelFlags) *modelFlags = open.modelFlags;
    if (noTransfer) return true;

    // The status read failing leaves the session open.
    DeviceValueRecord status{};
    status.deviceId = deviceId;
    if (!AccessPropertyValue(device::prop::kDeviceStatus, status, kOvDevCtrlMode_Get)) return false;
    kept->statusFlags = status.value.current;
    return true;
}

bool COvDevice::CloseSession(i32 deviceId, u8 keep) { return CloseSessionOf(deviceId, 0, keep); }

u32 COvDevice::SessionSerial(i32 deviceId) { return sessions_.Serial(deviceId); }

bool COvDevice::CloseSessionOf(i32 deviceId, u32 serial, u8 keep) {
    if (!sessions_.Holds(deviceId, serial)) {
        SetError(kOvErrorKind_BadValue, __LINE__, 0);
        return false;
    }
    return sessions_.Release(deviceId, serial, [&](const SessionRecord& s) { return CloseOnLayer(s, keep); });
}

bool COvDevice::IsDeviceOpen(i32 deviceId) { return RequireSession(deviceId, __LINE__) != nullptr; }

i32 COvDevice::GetDriverSessionHandle(i32 deviceId) {
    SessionRecord* session = RequireSession(deviceId, __LINE__);
    return session ? session->sessionHandle : 0;
}

bool COvDevice::GetDeviceStatus(DeviceValueRecord& record) {
    SessionRecord* session = RequireSession(record.deviceId, __LINE__);
    if (session == nullptr) return false;
    record.value.current = session->statusFlags;
    return true;
}

// ---- events -------------------------------------------------------------------------------------------

void COvDevice::PushEvent(i32 kind, i32 first, i32 second) { core_.PushEvent(kind, first, second); }

void COvDevice::PopEvent(i32* kind, i32* first, i32* second) { core_.PopEvent(kind, first, second); }

void COvDevice::QueueErrorTriple() { core_.PushErrorTriple(); }

bool COvDevice::PollEvents(i32 deviceId, i32 wantedKind) {
    SessionRecord* session = RequireSession(deviceId, __LINE__);
    if (session == nullptr) {
        QueueErrorTriple();
        return false;
    }
    EventPollRecord poll;
    std::memset(&poll, 0, sizeof(poll));  // the union is wider than its first member
    poll.session = session->sessionHandle;
    poll.wantedKind = wantedKind;
    if (!Send(kOvDevCtrl_PollEvents, &poll, __LINE__)) {
        QueueErrorTriple();
        return false;
    }
    if (poll.eventKind == 0) return true;

    i32 kind = poll.eventKind;
    if (kind == kOvDeviceEvent_PropertyChanged || kind == kOvDeviceEvent_DescriptionChanged) {
        i32 n = kind == kOvDeviceEvent_PropertyChanged ? kOvDevEvent_PropertyChanged : kOvDevEvent_CapabilityChanged;
        std::vector<DeviceEventRecord> queued;
        if (!TranslatePropertyChange(n, poll.property.index, poll.property.value, session->statusFlags, queued)) {
            SetError(kOvErrorKind_CameraRefused, __LINE__, 0);
            QueueErrorTriple();
            return false;
        }
        for (const auto& event : queued) core_.PushEvent(event.kind, event.param1, event.param2);
        return queued.empty();
    }

    if (kind == kOvDeviceEvent_SessionAborted) session->open = 0;
    const EventTranslationRow* row = FindEventTranslation(kind);
    if (row == nullptr) return true;
    const DeviceEventRecord event = TranslateEvent(*row, poll.param1, poll.param2);
    core_.PushEvent(event.kind, event.param1, event.param2);
    return false;
}

bool COvDevice::GetEvent(i32 deviceId, EventPollRecord& record) {
    // The record's count field tells the caller that it holds an event.
    record.queuedBefore = 0;
    PollEvents(deviceId, 0);
    i32 kind = 0, first = 0, second = 0;
    PopEvent(&kind, &first, &second);
    if (kind == 0) return true;
    record.eventKind = kind;
    if (kind == kOvDeviceEvent_PropertyChanged || kind == kOvDeviceEvent_DescriptionChanged) {
        record.property.index = static_cast<u16>(first & 0xFFFF);
        record.property.value = second;
    } else {
        record.param1 = first;
        record.param2 = second;
    }
    record.queuedBefore = 1;
    return false;
}

}  // namespace ov
