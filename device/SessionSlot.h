#pragma once
// Where a module's device layer keeps its one camera session: created, destroyed and cut only under the
// event lock, so that the transport's notification (on the transport's own thread) never meets a
// session being built or destroyed.
#include "contracts/DevCtrlCommon.h"
#include "contracts/DriverRecords.h"
#include "device/ControlLock.h"
#include "os/CriticalSection.h"
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace ov::device {

template <class Session>
class SessionSlot {
public:
    explicit SessionSlot(ControlLock& eventLock) : eventLock_(eventLock) {}
    SessionSlot(const SessionSlot&) = delete;
    SessionSlot& operator=(const SessionSlot&) = delete;

    Session* Get() const { return session_.get(); }
    explicit operator bool() const { return session_ != nullptr; }
    Session* operator->() const { return session_.get(); }
    // The session a record names by its session handle: the open one when the handle is 1, else none.
    Session* ForHandle(std::int32_t sessionHandle) const {
        return sessionHandle == kOvDevCtrlSessionHandle ? session_.get() : nullptr;
    }

    // A new session in place of none; false when there is no memory for it.
    template <class... Args>
    bool Create(Args&&... args) {
        auto session = std::unique_ptr<Session>(new (std::nothrow) Session(std::forward<Args>(args)...));
        if (!session) return false;
        os::LockGuard events(eventLock_);
        session_ = std::move(session);
        return true;
    }
    void Destroy() {
        os::LockGuard events(eventLock_);
        session_.reset();
    }

    // The transport's notification: code 0x10000004 for a session cuts the one open (its Abort).
    void OnDriverNotification(std::uint32_t code, std::uint64_t value) {
        if (value == 0) return;
        os::LockGuard events(eventLock_);
        if (session_ && code == kOvDriverNotification_AbortSession) session_->Abort();
    }

private:
    ControlLock& eventLock_;
    std::unique_ptr<Session> session_;
};

}  // namespace ov::device
