#include "camfeed/InstanceShare.h"
#include "camfeed/FeedNames.h"
#include "camfeed/ModuleState.h"
#include <algorithm>
#include <cstdio>

namespace ov::camfeed {

namespace {

using Guard = ov::os::LockGuard<ov::os::CriticalSection>;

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
    Guard guard(ModuleLock());
    if (!ownMutex_) ownMutex_ = TakeMutex(kOwnMutexName);
    if (!transferMutex_) transferMutex_ = TakeMutex(kTransferMutexName);
    if (!ownMutex_ || !transferMutex_) return false;
    mutexHolders_.insert(owner);
    return true;
}

void InstanceShare::ReleaseMutexes(const void* owner) {
    Guard guard(ModuleLock());
    mutexHolders_.erase(owner);
    if (!mutexHolders_.empty()) return;
    // Also one taken by a try that did not get the other.
    if (transferMutex_) CloseHandle(transferMutex_);
    if (ownMutex_) CloseHandle(ownMutex_);
    transferMutex_ = ownMutex_ = nullptr;
}

bool InstanceShare::ClaimModule(HMODULE module, const void* owner) {
    Guard guard(ModuleLock());
    for (const Claim& claim : claims_)
        if (claim.module == module) return claim.owner == owner;
    claims_.push_back({module, owner, false});
    return true;
}

void InstanceShare::CameraOpened(HMODULE module, const void* owner) {
    Guard guard(ModuleLock());
    for (Claim& claim : claims_)
        if (claim.module == module && claim.owner == owner) claim.cameraOpen = true;
}

void InstanceShare::ReleaseModule(HMODULE module, const void* owner) {
    Guard guard(ModuleLock());
    const auto it = std::find_if(claims_.begin(), claims_.end(),
                                 [&](const Claim& claim) { return claim.module == module && claim.owner == owner; });
    if (it == claims_.end()) return;
    if (it->cameraOpen) ++releases_;
    claims_.erase(it);
}

std::uint32_t InstanceShare::ModuleReleases() const {
    Guard guard(ModuleLock());
    return releases_;
}

bool InstanceShare::OtherHasCamera(const void* owner) const {
    Guard guard(ModuleLock());
    return std::any_of(claims_.begin(), claims_.end(),
                       [&](const Claim& claim) { return claim.cameraOpen && claim.owner != owner; });
}

}  // namespace ov::camfeed
