/*
 * Keeps a process-wide table with at most one claim per module path, and two named mutexes held
 * for a set of owners. A claim starts in ClaimModule and gains its camera in CameraOpened.
 * ReleaseModule removes it, unless CameraLost has marked it to be kept for its owner. No timer
 * ends that keeping: ClaimModule and OtherHasCamera first sweep out what is overdue.
 */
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
    // CreateMutexA also returns a handle when the name exists, and only the last error tells the
    // two cases apart. That handle must be closed, or it would keep the name alive after its real
    // holder has gone.
    if (h && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        h = nullptr;
        char line[160];
        std::snprintf(line, sizeof(line), "Mutex %s already exists: the camera is in use.\n", name);
        OutputDebugStringA(line);
    }
    return h;
}

std::uint32_t SystemTicks() { return GetTickCount(); }

}  // namespace

InstanceShare& InstanceShare::Get() {
    static InstanceShare share(&SystemTicks);
    return share;
}

bool InstanceShare::TakeMutexes(const void* owner) {
    Guard guard(ModuleLock());
    // A mutex this process already holds is not asked for again: the name would be found existing
    // and the try would fail.
    if (!ownMutex_) ownMutex_ = TakeMutex(kOwnMutexName);
    if (!transferMutex_) transferMutex_ = TakeMutex(kTransferMutexName);
    if (!ownMutex_ || !transferMutex_) return false;
    // Owners form a set, so repeated calls by one owner are undone by a single ReleaseMutexes.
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

InstanceShare::Claim* InstanceShare::Find(const std::wstring& module) {
    for (Claim& claim : claims_)
        if (claim.module == module) return &claim;
    return nullptr;
}

template <class Match>
void InstanceShare::EndLostCameras(Match match) {
    for (Claim& claim : claims_) {
        if (!claim.lostCamera || !match(claim)) continue;
        claim.lostCamera = false;
        // A module still loaded (its owner's try, or kept for its tries) frees the camera as it is let go.
        if (claim.inUse)
            claim.countRelease = true;
        else
            ++releases_;
    }
    claims_.erase(std::remove_if(claims_.begin(), claims_.end(),
                                 [](const Claim& claim) { return !claim.inUse && !claim.lostCamera; }),
                  claims_.end());
}

void InstanceShare::EndOverdueLostCameras() {
    // Every loss was stored under this lock with a time read under it: none is later than now.
    const std::uint32_t now = clock_();
    // Unsigned subtraction stays right when the tick count wraps: lost at 0xFFFFFF00 and now 0x100
    // gives 0x200, 512 ms.
    EndLostCameras([&](const Claim& claim) { return now - claim.lostMs >= kLostCameraHeldMs; });
}

bool InstanceShare::ClaimModule(const std::wstring& module, const void* owner) {
    Guard guard(ModuleLock());
    EndOverdueLostCameras();
    if (Claim* claim = Find(module)) {
        // The owner may take back a module kept for its lost camera; lostCamera stays set, so a
        // try that finds nothing does not end the keeping.
        if (claim->owner != owner) return false;
        claim->inUse = true;
        return true;
    }
    claims_.push_back({module, owner, true, false, false, 0, false});
    return true;
}

void InstanceShare::CameraOpened(const std::wstring& module, const void* owner) {
    Guard guard(ModuleLock());
    if (Claim* claim = Find(module); claim && claim->owner == owner) {
        claim->cameraOpen = true;
        // Cleared before the sweep below, so that a camera regained on this module is not counted
        // as given up, while the owner's losses on other modules are.
        claim->lostCamera = claim->countRelease = false;
    }
    EndLostCameras([&](const Claim& claim) { return claim.owner == owner; });
}

void InstanceShare::ReleaseModule(const std::wstring& module, const void* owner) {
    Guard guard(ModuleLock());
    Claim* claim = Find(module);
    if (!claim || claim->owner != owner) return;
    // After CameraLost neither flag is set: unloading the module counts nothing yet, and
    // EndLostCameras counts it once the keeping ends.
    if (claim->cameraOpen || claim->countRelease) ++releases_;
    claim->cameraOpen = claim->inUse = claim->countRelease = false;
    if (!claim->lostCamera) claims_.erase(claims_.begin() + (claim - claims_.data()));
}

void InstanceShare::CameraLost(const std::wstring& module, const void* owner) {
    Guard guard(ModuleLock());
    Claim* claim = Find(module);
    if (!claim || claim->owner != owner || !claim->cameraOpen) return;
    claim->cameraOpen = false;
    claim->lostCamera = true;
    claim->lostMs = clock_();
}

void InstanceShare::GiveUpLostCameras(const void* owner) {
    Guard guard(ModuleLock());
    EndLostCameras([&](const Claim& claim) { return claim.owner == owner; });
}

std::uint32_t InstanceShare::ModuleReleases() const {
    Guard guard(ModuleLock());
    return releases_;
}

bool InstanceShare::OtherHasCamera(const void* owner) {
    Guard guard(ModuleLock());
    EndOverdueLostCameras();
    return std::any_of(claims_.begin(), claims_.end(),
                       [&](const Claim& claim) { return claim.cameraOpen && claim.owner != owner; });
}

}  // namespace ov::camfeed
