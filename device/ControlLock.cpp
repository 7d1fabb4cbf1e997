/*
 * Keeps one lock in either of two forms: enabling picks the form in useMutex_, and entering,
 * leaving and disabling follow it. Enter and Leave test enabled_ separately, so a lock must not be
 * enabled or disabled between a caller's Enter and its Leave.
 */
#include "device/ControlLock.h"

namespace ov::device {

void ControlLock::EnableCriticalSection() {
    if (enabled_) return;
    useMutex_ = false;
    section_.emplace();
    enabled_ = true;
}

bool ControlLock::EnableNamedMutex(const char* name) {
    if (enabled_) return true;
    useMutex_ = true;
    if (!mutex_.Create(name)) return false;
    enabled_ = true;
    return true;
}

void ControlLock::Disable() {
    if (!enabled_) return;
    // useMutex_ keeps its value, since the branch below needs it to release the right form.
    enabled_ = false;
    if (useMutex_)
        mutex_.Close();
    else
        section_.reset();
}

void ControlLock::Enter() {
    if (!enabled_) return;
    if (useMutex_)
        mutex_.Lock();
    else
        section_->Enter();
}

bool ControlLock::EnterFor(std::uint32_t timeoutMs) {
    if (!enabled_) return true;
    if (!useMutex_) {
        section_->Enter();
        return true;
    }
    return mutex_.TryLock(timeoutMs);
}

void ControlLock::Leave() {
    if (!enabled_) return;
    if (useMutex_)
        mutex_.Unlock();
    else
        section_->Leave();
}

}  // namespace ov::device
