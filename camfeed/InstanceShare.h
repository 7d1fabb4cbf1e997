#pragma once
#include <windows.h>
#include <cstdint>
#include <set>
#include <vector>

namespace ov::camfeed {

// What the filter instances of one process share, each call under the DLL-wide lock (ModuleLock), which
// is held for nothing else: no module call runs under it, so that one instance's try never holds back
// another's frames.
// - The filter's named mutexes: they keep other processes' filters and the maker's transfer application
//   away, not this process's own instances, so they are held once for all instances that need them and
//   closed when the last lets them go.
// - Which instance uses which loaded module: a module keeps one camera session per process, so each
//   module serves one instance; another passes it over and tries the next. A module given up by an
//   instance that had a camera open on it counts, so that an instance waiting for a camera tries again at
//   once; a try that found no camera gives its module up without counting.
class InstanceShare {
public:
    static InstanceShare& Get();

    // True when both mutexes are held, now also for the owner.
    bool TakeMutexes(const void* owner);
    void ReleaseMutexes(const void* owner);

    // False when another instance uses the module.
    bool ClaimModule(HMODULE module, const void* owner);
    // The owner opened a camera on the module it claimed.
    void CameraOpened(HMODULE module, const void* owner);
    // Gives the claim up; counted when the owner had a camera open on the module.
    void ReleaseModule(HMODULE module, const void* owner);
    // How many modules instances have given up with a camera open so far.
    std::uint32_t ModuleReleases() const;
    // True while an instance other than the owner has a camera open.
    bool OtherHasCamera(const void* owner) const;

private:
    struct Claim {
        HMODULE module;
        const void* owner;
        bool cameraOpen;
    };

    HANDLE ownMutex_ = nullptr;
    HANDLE transferMutex_ = nullptr;
    std::set<const void*> mutexHolders_;
    std::vector<Claim> claims_;
    std::uint32_t releases_ = 0;
};

}  // namespace ov::camfeed
