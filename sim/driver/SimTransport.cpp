/*
 * Answers the driver's commands for a set of simulated cameras. A client opens the driver for a
 * context, opens a device for a session handle, and sends transactions that go to the camera, with
 * injected faults applied on the way and the exchange logged. The mutex mu_ guards devices,
 * sessions, faults and log, while noticeMu_ is held as notifications go out. Neither Fire nor
 * WaitForNotices may be called with mu_ held, because the notifying thread takes noticeMu_ first
 * and then needs mu_. Pulled cameras are kept aside with their state so that they can be plugged
 * in again.
 */
#include "sim/driver/SimTransport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "sim/model/CameraModel.h"
#include "sim/ptp/PtpCodes.h"

namespace ov::sim {

namespace {

// Bytes 0..63 of the device information: the transport's own description of the port.
constexpr std::size_t kPortTextOffset = 0;
// Added to the open count to form a context: when opens_ reaches 1 the client gets 0x0D5C0001.
// Reset leaves that count alone, so it does not bring old contexts back.
constexpr std::uint32_t kContextBase = 0x0D5C0000;

// Writes the status into the call block as well as returning it, so that both places agree.
std::uint32_t Fail(DriverCallBlock* b, std::uint32_t status) {
    b->status[0] = status;
    b->status[1] = 0;
    return status;
}

// Leaves a zero-terminated text and clears the rest of the field. A 64-byte field takes at most 63
// characters, and longer text is cut. The size must be at least 1.
void CopyText(std::uint8_t* dst, std::size_t size, const std::string& text) {
    std::memset(dst, 0, size);
    std::memcpy(dst, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

SimTransport& SimTransport::Instance() {
    static SimTransport t;
    return t;
}

// Checks the context here once for the commands that need one; Open is let through first because
// it creates the context. The lock is released before dispatching since the handlers take the same
// non-recursive mutex themselves.
std::uint32_t SimTransport::Entry(std::uint32_t command, void* record, std::uint64_t context) {
    if (!record) return OV_SIM_STATUS_BAD_PARAMETER;
    if (command == kOvDriverCommand_Open) return Open(static_cast<DriverOpenRecord*>(record));
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (std::find(contexts_.begin(), contexts_.end(), context) == contexts_.end()) return OV_SIM_STATUS_NOT_OPEN;
    }
    switch (command) {
    case kOvDriverCommand_DeviceList:
        return DeviceList(static_cast<DriverDeviceListRecord*>(record));
    case kOvDriverCommand_DeviceInfo:
        return DeviceInfo(static_cast<DriverDeviceInfoRecord*>(record));
    case kOvDriverCommand_OpenDevice:
        return OpenDevice(static_cast<DriverOpenDeviceRecord*>(record), context);
    case kOvDriverCommand_Transaction:
        return Transaction(static_cast<DriverCallBlock*>(record), context);
    case kOvDriverCommand_CloseDevice:
        return CloseDevice(static_cast<DriverOpenDeviceRecord*>(record), context);
    case kOvDriverCommand_Close:
        return Close(context);
    default:
        return OV_SIM_STATUS_BAD_PARAMETER;
    }
}

// Uses up one call of a matching rule and answers its status, or 0 when none is planned. The
// caller holds mu_.
std::uint32_t SimTransport::CommandFault(std::uint32_t deviceId, std::uint32_t command) {
    auto f = faults_.Take(FaultKind::CommandStatus, deviceId, command);
    return f ? f->value : 0;
}

std::uint32_t SimTransport::Open(DriverOpenRecord* r) {
    std::lock_guard<std::mutex> lock(mu_);
    if (std::uint32_t s = CommandFault(0, kOvDriverCommand_Open)) return s;
    // The client's version bytes must match exactly. A refused open neither counts in opens_ nor
    // leaves a context behind.
    if (std::memcmp(r->version, kOvDriverVersion, sizeof kOvDriverVersion) != 0) return OV_SIM_STATUS_BAD_VERSION;
    ++opens_;
    std::uint64_t context = kContextBase + opens_;
    contexts_.push_back(context);
    r->maxTransferSize = maxTransfer_;
    r->driverContext = context;
    return 0;
}

std::uint32_t SimTransport::DeviceList(DriverDeviceListRecord* r) {
    std::lock_guard<std::mutex> lock(mu_);
    if (r->selector != kOvDriverDeviceListSelector) return OV_SIM_STATUS_BAD_PARAMETER;
    if (std::uint32_t s = CommandFault(0, kOvDriverCommand_DeviceList)) return s;
    auto n = static_cast<std::uint32_t>(devices_.size());
    // Fills as many ids as fit, then reports the total through `count`. With three devices and
    // room for two, two ids are written, `count` becomes 3 and the status says the buffer is too
    // small, so the caller can come back with more room.
    if (r->ids) {
        std::uint32_t i = 0;
        for (const auto& [id, d] : devices_) {
            if (i == r->count) break;
            r->ids[i++] = id;
        }
        std::uint32_t capacity = r->count;
        r->count = n;
        return capacity < n ? OV_SIM_STATUS_BUFFER_TOO_SMALL : 0;
    }
    r->count = n;
    return 0;
}

std::uint32_t SimTransport::DeviceInfo(DriverDeviceInfoRecord* r) {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = devices_.find(r->deviceId);
    if (it == devices_.end()) return OV_SIM_STATUS_UNKNOWN_DEVICE;
    // Without a buffer the call is a size query, answered in `reserved`.
    if (!r->buffer || r->bufferSize == 0) {
        if (std::uint32_t s = CommandFault(r->deviceId, kOvDriverCommand_DeviceInfo)) return s;
        r->reserved = kOvDriverDeviceInfoSize;
        return 0;
    }
    if (r->bufferSize < kOvDriverDeviceInfoSize) return OV_SIM_STATUS_BUFFER_TOO_SMALL;
    const CameraModel& m = it->second.camera->Model();
    auto* b = static_cast<std::uint8_t*>(r->buffer);
    std::memset(b, 0, kOvDriverDeviceInfoSize);
    char port[64];
    std::snprintf(port, sizeof port, "USB\\VID_%04X&PID_%04X\\%08u", m.usbVendorId, m.usbProductId, it->second.serial);
    CopyText(b + kPortTextOffset, 64, port);
    std::uint8_t* ident = b + kOvDriverIdentityOffset;
    char serial[16];
    // Each identity text has its own fixed-size slot, so the order of the four calls below is part
    // of the record's layout. The serial is padded with zeros: 7 becomes 00000007.
    std::snprintf(serial, sizeof serial, "%08u", it->second.serial);
    CopyText(ident + 0 * kOvDriverIdentityTextSize, kOvDriverIdentityTextSize, m.identityText);
    CopyText(ident + 1 * kOvDriverIdentityTextSize, kOvDriverIdentityTextSize, m.displayName);
    CopyText(ident + 2 * kOvDriverIdentityTextSize, kOvDriverIdentityTextSize, serial);
    CopyText(ident + 3 * kOvDriverIdentityTextSize, kOvDriverIdentityTextSize, "USB");
    r->reserved = kOvDriverDeviceInfoSize;
    // A fault here still fills the buffer: the module accepts a partial answer.
    return CommandFault(r->deviceId, kOvDriverCommand_DeviceInfo);
}

// Sends the camera a request the transport makes on its own behalf and logs it with origin 1,
// which sets it apart from the client's transactions. Planned operation faults are not consulted
// here. The caller holds mu_.
PtpAnswer SimTransport::Internal(std::uint32_t deviceId, std::uint32_t handle, SimCamera& cam, std::uint16_t code,
                                 std::uint32_t param) {
    PtpRequest req;
    req.code = code;
    req.paramCount = code == ptp::kOpenSession ? 1 : 0;
    req.params[0] = param;
    PtpAnswer a = cam.Transact(req);
    OvSimLogEntry e{};
    e.deviceId = deviceId;
    e.sessionHandle = handle;
    e.operation = code;
    e.origin = 1;
    e.paramCount = req.paramCount;
    e.params[0] = param;
    e.response = a.response;
    e.responseParamCount = a.paramCount;
    Record(e);
    return a;
}

std::uint32_t SimTransport::OpenDevice(DriverOpenDeviceRecord* r, std::uint64_t context) {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = devices_.find(r->deviceId);
    if (it == devices_.end()) return OV_SIM_STATUS_UNKNOWN_DEVICE;
    if (std::uint32_t s = CommandFault(r->deviceId, kOvDriverCommand_OpenDevice)) return s;
    // One live session per device. A session whose camera was pulled does not count, so it need
    // not be closed before the replugged camera is opened.
    for (const auto& [h, s] : sessions_)
        if (s.deviceId == r->deviceId && !s.gone) return OV_SIM_STATUS_DEVICE_IN_USE;
    // The number is spent even if opening then fails, so handles are not reused. It also serves as
    // the session id sent to the camera.
    std::uint32_t handle = nextSession_++;
    SimCamera& cam = *it->second.camera;
    // The transport opens the camera's PTP session; one left open by a cut connection is taken over.
    PtpAnswer a = Internal(r->deviceId, handle, cam, ptp::kOpenSession, handle);
    if (a.response != ptp::kOk && a.response != ptp::kSessionAlreadyOpen) return OV_SIM_STATUS_IO_FAILURE;
    // Shares ownership of the camera, which keeps it alive for this session even after Reset drops
    // the device.
    sessions_[handle] = Session{context, r->deviceId, it->second.camera, r->notify, false};
    r->sessionHandle = handle;
    return 0;
}

// A planned fault changes only the status returned: the session is closed all the same. A session
// already gone is erased without talking to its camera.
std::uint32_t SimTransport::CloseDevice(DriverOpenDeviceRecord* r, std::uint64_t context) {
    std::uint32_t fault = 0;
    {
        std::lock_guard<std::mutex> lock(mu_);
        auto it = sessions_.find(r->sessionHandle);
        if (it == sessions_.end() || it->second.context != context) return OV_SIM_STATUS_NOT_OPEN;
        fault = CommandFault(it->second.deviceId, kOvDriverCommand_CloseDevice);
        if (!it->second.gone) Internal(it->second.deviceId, it->first, *it->second.camera, ptp::kCloseSession, 0);
        sessions_.erase(it);
    }
    // Comes after mu_ is released, since a notice being delivered may need mu_ to finish. Once
    // this returns, no callback for the closed handle is still running.
    WaitForNotices();
    return fault;
}

// Closes the sessions this context left open, then forgets the context. Sessions of other contexts
// stay open.
std::uint32_t SimTransport::Close(std::uint64_t context) {
    {
        std::lock_guard<std::mutex> lock(mu_);
        for (auto it = sessions_.begin(); it != sessions_.end();) {
            if (it->second.context != context) {
                ++it;
                continue;
            }
            if (!it->second.gone)
                Internal(it->second.deviceId, it->first, *it->second.camera, ptp::kCloseSession, 0);
            it = sessions_.erase(it);
        }
        contexts_.erase(std::find(contexts_.begin(), contexts_.end(), context));
    }
    WaitForNotices();
    return 0;
}

// Taking and releasing the mutex waits for notices in progress. It is recursive so that a callback
// may close its own session: that thread already holds it and passes through instead of waiting
// for itself.
void SimTransport::WaitForNotices() { std::lock_guard<std::recursive_mutex> wait(noticeMu_); }

// Carries one request to the camera and its answer back. Malformed blocks and unknown sessions are
// turned away at the start without a log entry; from the second lookup on, failures are logged
// too.
std::uint32_t SimTransport::Transaction(DriverCallBlock* b, std::uint64_t context) {
    if (b->requestSize != sizeof(PtpRequestBlock) || b->responseSize != sizeof(PtpResponseBlock) || !b->request ||
        !b->response || b->dataPhase > kOvDataPhase_ToCamera ||
        (b->dataPhase != kOvDataPhase_None && b->dataLength && !b->data) ||
        b->request->paramCount > kOvPtpBlockParamCount)
        return Fail(b, OV_SIM_STATUS_BAD_PARAMETER);

    std::uint32_t deviceId = 0;
    std::uint16_t code = b->request->code;
    std::uint32_t delay = 0;
    {
        std::lock_guard<std::mutex> lock(mu_);
        auto it = sessions_.find(b->sessionHandle);
        if (it == sessions_.end() || it->second.context != context) return Fail(b, OV_SIM_STATUS_NOT_OPEN);
        deviceId = it->second.deviceId;
        if (auto f = faults_.Take(FaultKind::Delay, deviceId, code)) delay = f->value;
    }
    // Sleeps without mu_, so other threads can use the transport, or pull this very camera, in the
    // meantime.
    if (delay) std::this_thread::sleep_for(std::chrono::milliseconds(delay));

    std::lock_guard<std::mutex> lock(mu_);
    OvSimLogEntry e{};
    e.deviceId = deviceId;
    e.sessionHandle = b->sessionHandle;
    e.operation = code;
    e.paramCount = b->request->paramCount;
    std::memcpy(e.params, b->request->params, sizeof e.params);
    e.dataPhase = b->dataPhase;
    e.dataLength = b->dataLength;

    // The session may have been closed during the delay, so the earlier lookup cannot be relied
    // on.
    auto it = sessions_.find(b->sessionHandle);
    if (it == sessions_.end()) {
        e.status = Fail(b, OV_SIM_STATUS_NOT_OPEN);
        Record(e);
        return e.status;
    }
    // A session that is gone keeps its own status and uses up no transport fault. Either failure
    // returns before the camera sees the request.
    Session& s = it->second;
    // A session the transport aborted when its camera was pulled is no longer open, for good.
    std::uint32_t status = s.gone ? s.goneStatus : 0;
    if (!status)
        if (auto f = faults_.Take(FaultKind::TransportStatus, deviceId, code)) status = f->value;
    if (status) {
        b->dataLength = 0;
        e.status = Fail(b, status);
        Record(e);
        return status;
    }

    PtpRequest req;
    req.code = code;
    req.paramCount = b->request->paramCount;
    std::memcpy(req.params, b->request->params, sizeof req.params);
    req.phase = static_cast<DataPhase>(b->dataPhase);
    // Only outgoing data is copied into the request; for incoming data `dataLength` is the room in
    // the caller's buffer.
    if (req.phase == DataPhase::ToCamera && b->dataLength) {
        auto* p = static_cast<const std::uint8_t*>(b->data);
        req.dataOut.assign(p, p + b->dataLength);
    }

    PtpAnswer a;
    if (auto f = faults_.Take(FaultKind::Response, deviceId, code)) {
        // The camera refuses without acting.
        a.response = static_cast<std::uint16_t>(f->value);
        for (auto p : f->params) a.AddParam(p);
    } else {
        a = s.camera->Transact(req);
    }
    // The three data faults apply in this order to the same answer: replaced by 10 bytes, cut to
    // 4, then changed at offset 2. An offset of 6 would then lie past the end and do nothing. The
    // camera has already acted unless a response fault took its place.
    if (auto f = faults_.Take(FaultKind::Replace, deviceId, code)) a.data = f->data;
    if (auto f = faults_.Take(FaultKind::Truncate, deviceId, code))
        if (a.data.size() > f->value) a.data.resize(f->value);
    if (auto f = faults_.Take(FaultKind::Corrupt, deviceId, code))
        if (f->value < a.data.size()) a.data[f->value] = f->byte;

    std::uint32_t result = 0;
    if (req.phase == DataPhase::FromCamera) {
        std::size_t n = a.data.size();
        // An answer of 100 bytes into a buffer of 60 delivers the first 60, sets the length to 60
        // and reports the buffer as too small. The response code and parameters are still filled
        // in.
        if (n > b->dataLength) {
            n = b->dataLength;
            result = OV_SIM_STATUS_BUFFER_TOO_SMALL;
        }
        if (n) std::memcpy(b->data, a.data.data(), n);
        b->dataLength = static_cast<std::uint32_t>(n);
    } else if (req.phase == DataPhase::None) {
        b->dataLength = 0;
    }
    b->response->code = a.response;
    b->response->reserved = 0;
    b->response->paramCount = a.paramCount;
    std::memcpy(b->response->params, a.params, sizeof a.params);
    if (result) Fail(b, result);

    e.dataTransferred = b->dataLength;
    e.response = a.response;
    e.responseParamCount = a.paramCount;
    std::memcpy(e.responseParams, a.params, sizeof e.responseParams);
    e.status = result;
    Record(e);
    return result;
}

// Keeps the log bounded: at 100000 entries the older 50000 go and are added to logDropped_, so the
// remaining entries keep their positions. The caller holds mu_.
void SimTransport::Record(const OvSimLogEntry& e) {
    constexpr std::size_t kMaxLog = 100000;
    if (log_.size() >= kMaxLog) {
        log_.erase(log_.begin(), log_.begin() + kMaxLog / 2);
        logDropped_ += kMaxLog / 2;
    }
    log_.push_back(e);
}

// Calls the clients' callbacks on a thread of its own and returns when they are done. A callback
// may use the driver, because mu_ is free during the call. It must not cause further notices,
// since their thread would wait for noticeMu_ while this one waits for that thread.
void SimTransport::Fire(const std::vector<std::pair<OvDriverNotificationProc, std::uint32_t>>& calls,
                        std::uint32_t notification) {
    if (calls.empty()) return;
    std::thread t([&] {
        std::lock_guard<std::recursive_mutex> handingOut(noticeMu_);
        for (const auto& [proc, handle] : calls) {
            {
                std::lock_guard<std::mutex> lock(mu_);
                // An earlier callback or another thread may have closed the session after the list
                // was made, and its callback must then not be called.
                if (sessions_.count(handle) == 0) continue;  // closed since the notice was due
            }
            proc(notification, handle);
        }
    });
    t.join();
}

// Sessions are marked gone rather than erased, so clients can still close them in the normal way;
// no notice is sent. Contexts, id counters and the open count stay as they are.
void SimTransport::Reset() {
    std::lock_guard<std::mutex> lock(mu_);
    devices_.clear();
    pulled_.clear();
    for (auto& [h, s] : sessions_) {
        s.gone = true;
        s.goneStatus = OV_SIM_STATUS_NOT_OPEN;
    }
    faults_.Clear();
    log_.clear();
    logDropped_ = 0;
    maxTransfer_ = 0;
}

std::uint32_t SimTransport::Opens() {
    std::lock_guard<std::mutex> lock(mu_);
    return opens_;
}

void SimTransport::SetMaxTransferSize(std::uint32_t bytes) {
    std::lock_guard<std::mutex> lock(mu_);
    maxTransfer_ = bytes;
}

std::uint32_t SimTransport::AddCamera(const std::string& model) {
    const CameraModel* m = FindCameraModel(model);
    if (!m) return 0;
    std::lock_guard<std::mutex> lock(mu_);
    std::uint32_t serial = nextSerial_++;
    std::uint32_t id = nextDeviceId_++;
    // Device ids and serials count separately, as a camera plugged in again gets a new id but
    // keeps its serial.
    devices_[id] = Device{std::make_shared<SimCamera>(*m, serial), serial};
    return id;
}

// Moves the camera aside under its old id and marks its sessions gone. The callbacks are collected
// under the lock and called after it is released, because they may enter the driver.
bool SimTransport::RemoveCamera(std::uint32_t deviceId, bool notice) {
    std::vector<std::pair<OvDriverNotificationProc, std::uint32_t>> calls;
    {
        std::lock_guard<std::mutex> lock(mu_);
        auto it = devices_.find(deviceId);
        if (it == devices_.end()) return false;
        it->second.camera->Disconnect();
        pulled_[deviceId] = std::move(it->second);
        devices_.erase(it);
        for (auto& [h, s] : sessions_)
            if (s.deviceId == deviceId && !s.gone) {
                s.gone = true;
                // Without a notice the client finds out only from this status at its next
                // transaction.
                s.goneStatus = notice ? OV_SIM_STATUS_NOT_OPEN : OV_SIM_STATUS_UNKNOWN_DEVICE;
                if (s.notify && notice) calls.emplace_back(s.notify, h);
            }
    }
    Fire(calls, OV_SIM_NOTIFY_CAMERA_PULLED);
    return true;
}

std::uint32_t SimTransport::PlugInCamera(std::uint32_t pulledDeviceId) {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = pulled_.find(pulledDeviceId);
    if (it == pulled_.end()) return 0;
    // A new attachment: the transport names the device anew.
    std::uint32_t id = nextDeviceId_++;
    // The same camera object returns with its serial and state. Sessions from before the pull stay
    // gone, and the old id cannot be plugged in twice.
    devices_[id] = std::move(it->second);
    pulled_.erase(it);
    return id;
}

// True means that at least one open session with a callback was found when the list was made.
bool SimTransport::Notify(std::uint32_t deviceId, std::uint32_t notification) {
    std::vector<std::pair<OvDriverNotificationProc, std::uint32_t>> calls;
    {
        std::lock_guard<std::mutex> lock(mu_);
        for (auto& [h, s] : sessions_)
            if (s.deviceId == deviceId && !s.gone && s.notify) calls.emplace_back(s.notify, h);
    }
    Fire(calls, notification);
    return !calls.empty();
}

std::vector<std::uint32_t> SimTransport::CameraIds() {
    std::lock_guard<std::mutex> lock(mu_);
    std::vector<std::uint32_t> ids;
    for (const auto& [id, d] : devices_) ids.push_back(id);
    return ids;
}

bool SimTransport::State(std::uint32_t deviceId, OvSimCameraState& out) {
    std::lock_guard<std::mutex> lock(mu_);
    // Cleared before the lookup, so an unknown device leaves a zeroed state.
    out = OvSimCameraState{};
    auto it = devices_.find(deviceId);
    if (it == devices_.end()) return false;
    const SimCamera& c = *it->second.camera;
    out.present = 1;
    // Counts the transport's live sessions, while ptpSessionOpen below is the camera's own view;
    // after a cut connection the two may differ.
    for (const auto& [h, s] : sessions_)
        if (s.deviceId == deviceId && !s.gone) ++out.openSessions;
    out.ptpSessionOpen = c.SessionOpen();
    out.liveViewOn = c.LiveViewOn();
    out.liveViewFrames = c.LiveViewFrames();
    out.liveViewMakingMicros = c.LiveViewMakingMicros();
    out.controlMode = c.controlMode;
    out.cameraLock = c.cameraLock;
    out.pendingEvents = static_cast<std::uint32_t>(c.PendingEvents());
    out.objectCount = static_cast<std::uint32_t>(c.ObjectCount());
    out.busyPolls = static_cast<std::uint32_t>(std::max(0, c.busyPolls));
    return true;
}

void SimTransport::AddFault(FaultRule rule) {
    std::lock_guard<std::mutex> lock(mu_);
    faults_.Add(std::move(rule));
}

void SimTransport::ClearFaults() {
    std::lock_guard<std::mutex> lock(mu_);
    faults_.Clear();
}

std::uint32_t SimTransport::LogCount() {
    std::lock_guard<std::mutex> lock(mu_);
    return logDropped_ + static_cast<std::uint32_t>(log_.size());
}

// Positions count from the last clearing, dropped entries included. With 50000 dropped, position
// 50000 is the oldest one kept, at index 0, and 49999 answers false.
bool SimTransport::LogEntry(std::uint32_t position, OvSimLogEntry& out) {
    std::lock_guard<std::mutex> lock(mu_);
    if (position < logDropped_ || position - logDropped_ >= log_.size()) return false;
    out = log_[position - logDropped_];
    return true;
}

void SimTransport::ClearLog() {
    std::lock_guard<std::mutex> lock(mu_);
    log_.clear();
    logDropped_ = 0;
}

}  // namespace ov::sim
