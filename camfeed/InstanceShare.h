#pragma once
#include <windows.h>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace ov::camfeed {

// What the filter instances of one process share, each call under the DLL-wide lock (ModuleLock), which
// is held for nothing else: no module call runs under it, so that one instance's try never holds back
// another's frames.
// - The filter's named mutexes: they keep other processes' filters and the maker's transfer application
//   away, not this process's own instances, so they are held once for all instances that need them and
//   closed when the last lets them go.
// - Which instance uses which module file: a module keeps one camera session per process, so each
//   module serves one instance; another passes it over and tries the next. A module given up by an
//   instance that had a camera open on it counts, so that an instance waiting for a camera tries again at
//   once; a try that found no camera gives its module up without counting.
// - Which instance lost a camera on which module: a camera pulled or cut off comes back to the instance
//   that had it. That instance keeps the module for a while after the loss, and the others pass it over
//   as they do a module in use; it ends (and counts as given up) when the time is over or the instance
//   stops waiting for it, and becomes the camera's again when the instance opens it. Its time runs from
//   the latest loss, on a clock read under the lock: a time read before the lock could come before a
//   loss stored meanwhile, and such a claim looked older than any bound.
class InstanceShare {
public:
    static constexpr std::uint32_t kLostCameraHeldMs = 60000;
    // Milliseconds, wrapping as the system's tick count does.
    using Clock = std::uint32_t (*)();

    // The process's, on the system's tick count.
    static InstanceShare& Get();
    // One of a test's own, on its clock.
    explicit InstanceShare(Clock clock) : clock_(clock) {}
    InstanceShare(const InstanceShare&) = delete;
    InstanceShare& operator=(const InstanceShare&) = delete;

    // True when both mutexes are held, now also for the owner.
    bool TakeMutexes(const void* owner);
    void ReleaseMutexes(const void* owner);

    // False when another instance uses the module, or keeps it for a camera it lost.
    bool ClaimModule(const std::wstring& module, const void* owner);
    // The owner opened a camera on the module it claimed: a camera it lost elsewhere is no longer its.
    void CameraOpened(const std::wstring& module, const void* owner);
    // Gives the claim up; counted when the owner had a camera open on the module, or a lost camera's
    // keeping ended while the module was in use.
    void ReleaseModule(const std::wstring& module, const void* owner);
    // The owner lost the camera it had open on the module: the module stays its own for kLostCameraHeldMs
    // from now, also once it is no longer loaded.
    void CameraLost(const std::wstring& module, const void* owner);
    // The owner waits no longer for the cameras it lost (its graph stopped, or it goes).
    void GiveUpLostCameras(const void* owner);
    // How many modules instances have given up with a camera so far: a change may have freed a camera.
    std::uint32_t ModuleReleases() const;
    // True while an instance other than the owner has a camera open.
    bool OtherHasCamera(const void* owner);

private:
    struct Claim {
        std::wstring module;  // the module file's path
        const void* owner;
        bool inUse;       // loaded by the owner, for a try or its camera
        bool cameraOpen;
        bool lostCamera;  // kept for the owner since lostMs
        std::uint32_t lostMs;
        bool countRelease;  // its lost camera's keeping ended while it was in use: its release counts
    };
    Claim* Find(const std::wstring& module);
    // Ends the keeping of the claims that match, counted (once the module is free); drops those no
    // longer in use. Under the lock.
    template <class Match>
    void EndLostCameras(Match match);
    // Ends the keeping of claims whose time is over. Under the lock.
    void EndOverdueLostCameras();

    const Clock clock_;
    HANDLE ownMutex_ = nullptr;
    HANDLE transferMutex_ = nullptr;
    std::set<const void*> mutexHolders_;
    std::vector<Claim> claims_;
    std::uint32_t releases_ = 0;
};

}  // namespace ov::camfeed
