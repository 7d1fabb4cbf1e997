#include "camfeed/InstanceShare.h"
#include "camfeed/FeedNames.h"
#include <algorithm>
#include <cstdio>

namespace ov::camfeed {

namespace {

// Creates a mutex initially owned; null (and a debug line) when someone else has it already.
HANDLE TakeMutex(const char* name) {
    HANDLE h = CreateMutexA(nullptr, TRUE, name);
    if (h && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        h = nullptr;
        char line[160];
        std::snprintf(line, sizeof(line), "Mutex %s already exists: the camera is in use.\n", name);
        OutputDebugStringA(line);
    }
    return h;
}

}  // namespace

InstanceShare& InstanceShare::Get() {
    static InstanceShare share;
    return share;
}

bool InstanceShare::TakeMutexes(const void* owner) {
    if (!ownMutex_) ownMutex_ = TakeMutex(kOwnMutexName);
    if (!transferMutex_) transferMutex_ = TakeMutex(kTransferMutexName);
    if (!ownMutex_ || !transferMutex_) return false;
    mutexHolders_.insert(owner);
    return true;
}

void InstanceShare::ReleaseMutexes(const void* owner) {
    mutexHolders_.erase(owner);
    if (!mutexHolders_.empty()) return;
    // Also one taken by a try that did not get the other.
    if (transferMutex_) CloseHandle(transferMutex_);
    if (ownMutex_) CloseHandle(ownMutex_);
    transferMutex_ = ownMutex_ = nullptr;
}

bool InstanceShare::ClaimModule(HMODULE module, const void* owner) {
    for (const auto& [claimed, by] : claims_)
        if (claimed == module) return by == owner;
    claims_.emplace_back(module, owner);
    return true;
}

void InstanceShare::ReleaseModule(HMODULE module, const void* owner) {
    const auto it = std::find(claims_.begin(), claims_.end(), std::make_pair(module, owner));
    if (it == claims_.end()) return;
    claims_.erase(it);
    ++releases_;
}

}  // namespace ov::camfeed
