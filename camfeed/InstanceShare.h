#pragma once
#include <windows.h>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace ov::camfeed {

// What the filter instances of one process share; touched only under the DLL-wide lock.
// - The filter's named mutexes: they keep other processes' filters and the maker's transfer application
//   away, not this process's own instances, so they are held once for all instances that need them and
//   closed when the last lets them go.
// - Which instance uses which loaded module: a module keeps one camera session per process, so each
//   module serves one instance; another passes it over and tries the next. A module given up counts, so
//   that an instance waiting for one tries again at once.
class InstanceShare {
public:
    static InstanceShare& Get();

    // True when both mutexes are held, now also for the owner.
    bool TakeMutexes(const void* owner);
    void ReleaseMutexes(const void* owner);

    // False when another instance uses the module.
    bool ClaimModule(HMODULE module, const void* owner);
    void ReleaseModule(HMODULE module, const void* owner);
    // How many modules instances have given up so far.
    std::uint32_t ModuleReleases() const { return releases_; }

private:
    HANDLE ownMutex_ = nullptr;
    HANDLE transferMutex_ = nullptr;
    std::set<const void*> mutexHolders_;
    std::vector<std::pair<HMODULE, const void*>> claims_;
    std::uint32_t releases_ = 0;
};

}  // namespace ov::camfeed
