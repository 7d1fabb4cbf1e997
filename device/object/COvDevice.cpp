// Device object: lifecycle, device list, sessions, events and the error triple.
#include "device/object/COvDevice.h"

#include "contracts/ErrorKinds.h"
#include "device/object/DeviceClassToErrorKind.h"
#include "device/object/DeviceEventTranslation.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace ov {

namespace {
constexpr i32 kLocationBase = 0xEE0000;
constexpr i32 kKindNoSession = static_cast<i32>(kOvErrorKind_BadValue);       // 3
constexpr i32 kKindUnexpected = static_cast<i32>(kOvErrorKind_Unexpected);    // 5
constexpr i32 kKindOutOfMemory = static_cast<i32>(kOvErrorKind_OutOfMemory);  // 7
constexpr i32 kKindNoDevice = static_cast<i32>(kOvErrorKind_DeviceLost);      // 8
constexpr i32 kKindStatusFault = 11;                                          // camera status gained bit 0

// A 16-byte identity text, NUL-terminated or not.
std::string IdentityText(const char (&text)[kOvIdentityTextSize]) {
    return std::string(text, strnlen(text, kOvIdentityTextSize));
}
}  // namespace

// Returns an error kind directly, because without an object there is no triple to hold it. The
// object made here is freed by Destroy.
i32 CreateDevice(IOvDevice** device, OvDevCtrlEntryProc entry, DeviceLayerState& layer) {
    if (device == nullptr) return kKindNoSession;
    *device = new (std::nothrow) COvDevice(entry, layer);
    return *device == nullptr ? kKindOutOfMemory : 0;
}

// ---- error triple -------------------------------------------------------------------------------------

bool COvDevice::ClearError() {
    errorKind_ = errorDetail_ = errorLocation_ = 0;
    return true;
}

// Each output pointer may be null, so a caller can ask for one part only. The triple is left as it
// was.
void COvDevice::GetLastError(i32* kind, i32* location, i32* detail) {
    if (kind) *kind = errorKind_;
    if (location) *location = errorLocation_;
    if (detail) *detail = errorDetail_;
}

// The result word is split in two: its class goes through the kind table and its low 24 bits
// become the detail, so a word ending in 000102 leaves detail 0x102.
void COvDevice::SetErrorFromResult(DeviceControlResult result, i32 line) {
    errorKind_ = DeviceClassToErrorKind(DeviceControlClass(result));
    errorDetail_ = static_cast<i32>(result & 0xFFFFFF);
    errorLocation_ = kLocationBase + line;
}

// Stores the kind as given, without the class table, so it takes error kinds and not result
// classes.
void COvDevice::SetError(i32 kind, i32 line, i32 detail) {
    errorKind_ = kind;
    errorDetail_ = detail;
    errorLocation_ = kLocationBase + line;
}

// The pair already holds class and detail apart, so the detail is kept whole instead of being cut
// to 24 bits. A null pair is reported as kind 5.
void COvDevice::SetErrorFromPair(const i32* classAndDetail, i32 line) {
    if (classAndDetail == nullptr) return SetError(kKindUnexpected, line, 0);
    errorKind_ = DeviceClassToErrorKind(static_cast<u32>(classAndDetail[0]));
    errorDetail_ = classAndDetail[1];
    errorLocation_ = kLocationBase + line;
}

// A success leaves the triple alone, so an older error stays readable until ClearError or the next
// error replaces it.
bool COvDevice::Send(u32 command, void* record, i32 line) {
    DeviceControlResult result = entry_(command, record);
    if (DeviceControlSucceeded(result)) return true;
    SetErrorFromResult(result, line);
    return false;
}

// ---- lifecycle ----------------------------------------------------------------------------------------

void COvDevice::Destroy() {
    // A session that cannot be closed (layer already closed, or the close refused) is dropped, so
    // that this always ends.
    while (!sessions_.empty()) {
        i32 id = sessions_.begin()->first;
        // Each CloseSession call takes back one open. A session opened three times needs three
        // rounds, and only the third sends the close command.
        bool closing = layer_.instance != nullptr && CloseSession(id, 0);
        if (!closing) sessions_.erase(id);
    }
    ForgetAllDevices();
    // The object must have come from new, as in CreateDevice, and nothing may use it after this
    // call.
    delete this;
}

// The return value does not tell whether the module opened. After a refused open the instance
// stays null, GetDeviceList reports zero devices, and a later call tries again.
bool COvDevice::Initialize(void* moduleInstance) {
    if (layer_.instance == nullptr) {
        ModuleOpenRecord record{moduleInstance};
        if (DeviceControlSucceeded(entry_(kOvDevCtrl_OpenModule, &record))) layer_.instance = moduleInstance;
    }
    return true;
}

bool COvDevice::Terminate() {
    DeviceControlResult result = 0;
    if (layer_.instance != nullptr) result = entry_(kOvDevCtrl_CloseModule, nullptr);
    // Cleared even when the close was refused. From then on Destroy drops sessions instead of
    // sending close commands for them.
    layer_.instance = nullptr;
    // Runs on success too, so the previous triple is overwritten either way.
    SetErrorFromResult(result, __LINE__);
    return DeviceControlSucceeded(result);
}

// ---- device list --------------------------------------------------------------------------------------

bool COvDevice::GetDeviceList(DeviceListRecord& record) {
    // A closed layer counts as having no cameras, not as an error. EnumerateDevices then ends with
    // an empty list and success.
    if (layer_.instance == nullptr) {
        record.deviceCount = 0;
        return true;
    }
    return Send(kOvDevCtrl_GetDeviceList, &record, __LINE__);
}

bool COvDevice::ForgetDevice(i32 deviceId) {
    devices_.erase(deviceId);
    return true;
}

bool COvDevice::ForgetAllDevices() {
    devices_.clear();
    return true;
}

// Answers from the records kept by EnumerateDevices, without asking the layer. An identifier that
// is not listed gives kind 8.
bool COvDevice::GetDeviceName(SourceNameRecord& record) {
    auto it = devices_.find(static_cast<i32>(record.deviceId));
    if (it == devices_.end()) {
        SetError(kKindNoDevice, __LINE__, 0);
        return false;
    }
    const std::string& name = it->second->name;
    // One byte is held back for the terminator, so a name that fills the field or exceeds it is
    // cut.
    std::size_t n = std::min(name.size(), sizeof(record.name) - 1);
    std::memcpy(record.name, name.data(), n);
    record.name[n] = '\0';
    std::memset(record.second, 0, sizeof(record.second));
    record.after = 0;
    return true;
}

// Rebuilds the device list from the layer, then reports it through the callback. The old records
// are dropped once the new list has been read, so a failure further on leaves only the devices
// added up to that point.
bool COvDevice::EnumerateDevices(DeviceEnumCallback callback, void* context) {
    DeviceListRecord list{};
    list.deviceIndex = 0;
    if (!GetDeviceList(list)) return false;
    ForgetAllDevices();

    // The count comes from below; never read past the list.
    i32 count = std::clamp<i32>(list.deviceCount, 0, static_cast<i32>(kOvDeviceListCapacity));
    for (i32 i = 0; i < count; ++i) {
        i32 id = list.indices[i];
        // The same command serves both purposes: index 0 above fetched the list, and a device's
        // own index fetches its description.
        DeviceListRecord description{};
        description.deviceIndex = id;
        if (!GetDeviceList(description)) return false;

        // Probe with a short session: no transfer at open, the camera kept under control at close.
        i32 modelFlags = 0;
        // A camera with a live session only has its open count raised here and lowered again
        // below. One that refuses the probe is left out of the list and the loop goes on, with the
        // error triple still set.
        if (!OpenSession(id, &modelFlags, 1)) continue;
        CloseSession(id, 1);

        auto device = std::unique_ptr<DeviceRecord>(new (std::nothrow) DeviceRecord);
        if (!device) {
            SetError(kKindOutOfMemory, __LINE__, 0);
            return false;
        }
        device->name = IdentityText(description.texts[0]);
        device->deviceId = id;
        // emplace does not replace an existing entry, so an identifier that appears twice in the
        // list ends the enumeration with kind 5.
        if (!devices_.emplace(id, std::move(device)).second) {
            SetError(kKindUnexpected, __LINE__, 0);
            return false;
        }
    }

    // The list is complete by now, so a null callback is a way to refresh it without reporting.
    if (callback == nullptr) return true;
    // The map is being walked while the callback runs, so the callback must not cause devices to
    // be added or forgotten. Calls come in ascending identifier order.
    for (const auto& [id, device] : devices_) {
        i32 answer = callback(id, device->name.c_str(), context);
        // A non-zero answer stops the walk and is itself stored as the error kind.
        if (answer != 0) {
            SetError(answer, __LINE__, 0);
            return false;
        }
    }
    return true;
}

// ---- sessions -----------------------------------------------------------------------------------------

SessionRecord* COvDevice::FindSession(i32 deviceId) {
    auto it = sessions_.find(deviceId);
    return it == sessions_.end() ? nullptr : it->second.get();
}

// The line comes from the caller, so the error location names the place that needed the session
// and not this helper.
SessionRecord* COvDevice::RequireSession(i32 deviceId, i32 line) {
    SessionRecord* session = FindSession(deviceId);
    if (session == nullptr) SetError(kKindNoSession, line, 0);
    return session;
}

// Opens are counted per device: only the first one sends the command, later ones raise openCount,
// and each needs its own CloseSession. A repeated open leaves modelFlags unwritten and does not
// read the status again.
bool COvDevice::OpenSession(i32 deviceId, i32* modelFlags, u8 noTransfer) {
    if (SessionRecord* session = FindSession(deviceId)) {
        if (session->open) {
            ++session->openCount;
            return true;
        }
        sessions_.erase(deviceId);  // aborted: open it anew
    }

    SessionOpenRecord open{};
    open.deviceIndex = deviceId;
    open.noTransfer = noTransfer;
    if (!Send(kOvDevCtrl_OpenSession, &open, __LINE__)) return false;

    auto session = std::unique_ptr<SessionRecord>(new (std::nothrow) SessionRecord);
    if (!session) {
        SetError(kKindOutOfMemory, __LINE__, 0);
        return false;
    }
    session->deviceId = deviceId;
    session->sessionHandle = open.session;
    // The unique_ptr is emptied by the move below, but the record itself stays where it is, so
    // this pointer remains good for storing the status.
    SessionRecord* kept = session.get();
    sessions_[deviceId] = std::move(session);
    if (modelFlags) *modelFlags = open.modelFlags;
    if (noTransfer) return true;

    // The status read failing leaves the session open.
    DeviceValueRecord status{};
    status.deviceId = deviceId;
    if (!AccessPropertyValue(device::prop::kDeviceStatus, status, kOvDevCtrlMode_Get)) return false;
    kept->statusFlags = status.value.current;
    return true;
}

bool COvDevice::CloseSession(i32 deviceId, u8 keep) {
    SessionRecord* session = RequireSession(deviceId, __LINE__);
    if (session == nullptr) return false;
    // With openCount at 2 the first close only lowers it to 1 and reports success. The command
    // goes out when it reaches 0.
    if (--session->openCount > 0) return true;

    SessionCloseRecord close{};
    close.session = session->sessionHandle;
    close.keep = keep;
    if (!Send(kOvDevCtrl_CloseSession, &close, __LINE__)) {
        // The record is kept with one open outstanding, so the close can be tried again.
        session->openCount = 1;
        return false;
    }
    sessions_.erase(deviceId);
    return true;
}

bool COvDevice::IsDeviceOpen(i32 deviceId) { return RequireSession(deviceId, __LINE__) != nullptr; }

i32 COvDevice::GetDriverSessionHandle(i32 deviceId) {
    SessionRecord* session = RequireSession(deviceId, __LINE__);
    return session ? session->sessionHandle : 0;
}

// Answers from the flags kept in the session; no command goes to the camera.
bool COvDevice::GetDeviceStatus(DeviceValueRecord& record) {
    SessionRecord* session = RequireSession(record.deviceId, __LINE__);
    if (session == nullptr) return false;
    record.value.current = session->statusFlags;
    return true;
}

// ---- events -------------------------------------------------------------------------------------------

void COvDevice::PushEvent(i32 kind, i32 first, i32 second) { events_.push_back({kind, first, second}); }

// Takes the oldest event. An empty queue gives zeros, so callers read kind 0 as nothing waiting.
void COvDevice::PopEvent(i32* kind, i32* first, i32* second) {
    DeviceEventRecord event{};
    if (!events_.empty()) {
        event = events_.front();
        events_.pop_front();
    }
    if (kind) *kind = event.kind;
    if (first) *first = event.param1;
    if (second) *second = event.param2;
}

void COvDevice::QueueErrorTriple() { PushEvent(errorKind_, errorLocation_, errorDetail_); }

// Asks the layer for one event and queues its translation. False means that something was queued,
// be it an event or the error triple of a failure; true means that this poll added nothing.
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
        // The layer's event number is replaced by the module's own before translation.
        i32 n = kind == kOvDeviceEvent_PropertyChanged ? kOvDevEvent_PropertyChanged : kOvDevEvent_CapabilityChanged;
        std::vector<DeviceEventRecord> queued;
        if (!TranslatePropertyChange(n, poll.property.index, poll.property.value, session->statusFlags, queued)) {
            SetError(kKindStatusFault, __LINE__, 0);
            QueueErrorTriple();
            return false;
        }
        // One change can yield several events or none. They are gathered apart first, so a failed
        // translation queues only its error triple.
        for (const auto& event : queued) events_.push_back(event);
        return queued.empty();
    }

    // Marked before the translation lookup, so it takes effect even for a kind without a row. The
    // next OpenSession then discards this record and opens a new session.
    if (kind == kOvDeviceEvent_SessionAborted) session->open = 0;
    const EventTranslationRow* row = FindEventTranslation(kind);
    if (row == nullptr) return true;
    events_.push_back(TranslateEvent(*row, poll.param1, poll.param2));
    return false;
}

bool COvDevice::GetEvent(i32 deviceId, EventPollRecord& record) {
    // The record's count field tells the caller that it holds an event.
    record.queuedBefore = 0;
    // The result can be ignored because a failed poll has queued its error triple, which is popped
    // like an event. What is popped is the oldest entry, not necessarily the one just polled.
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
