#include "framework/core/EntryLock.h"

#include <windows.h>

#include <map>
#include <new>

#include "os/CriticalSection.h"

namespace ov {

// A critical section that knows how deep its owner holds it, so that the owner can let go of it wholly.
class EntryLock {
public:
    void Enter(int depth) {
        for (int i = 0; i < depth; ++i) section_.Enter();
        depth_ += depth;
    }
    void Leave() {
        --depth_;
        section_.Leave();
    }
    // Let go of wholly by its owner: the depth it had.
    int LeaveAll() {
        const int depth = depth_;
        depth_ = 0;
        for (int i = 0; i < depth; ++i) section_.Leave();
        return depth;
    }

private:
    os::CriticalSection section_;
    int depth_ = 0;  // the owner's
};

namespace {

// Made as the file loads, before any host thread can call it. Guards both maps; taken last.
os::CriticalSection g_mapsLock;
std::map<const void*, std::shared_ptr<EntryLock>> g_trees;  // by the object the host holds
std::map<DWORD, EntryLock*> g_held;                         // the entry lock each thread holds now

std::shared_ptr<EntryLock> TreeOf(const void* object) {
    if (object == nullptr) return nullptr;
    os::LockGuard guard(g_mapsLock);
    auto it = g_trees.find(object);
    return it == g_trees.end() ? nullptr : it->second;
}

bool Add(const void* object, std::shared_ptr<EntryLock> lock) {
    if (!lock) return false;
    os::LockGuard guard(g_mapsLock);
    try {
        g_trees[object] = std::move(lock);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

EntryLock* HeldByThisThread() {
    os::LockGuard guard(g_mapsLock);
    auto it = g_held.find(GetCurrentThreadId());
    return it == g_held.end() ? nullptr : it->second;
}

// Out of memory, the thread is not noted: its host procedures are then called under the lock.
void NoteHeld(EntryLock* lock) {
    os::LockGuard guard(g_mapsLock);
    if (lock == nullptr) {
        g_held.erase(GetCurrentThreadId());
        return;
    }
    try {
        g_held[GetCurrentThreadId()] = lock;
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace

EntryLockScope::EntryLockScope(const void* object) : lock_(TreeOf(object)), outer_(nullptr) {
    if (!lock_) return;
    outer_ = HeldByThisThread();
    lock_->Enter(1);
    NoteHeld(lock_.get());
}

EntryLockScope::~EntryLockScope() {
    if (!lock_) return;
    lock_->Leave();
    NoteHeld(outer_);
}

OutsideEntryLock::OutsideEntryLock() : lock_(HeldByThisThread()), depth_(0) {
    if (lock_ == nullptr) return;
    NoteHeld(nullptr);
    depth_ = lock_->LeaveAll();
}

OutsideEntryLock::~OutsideEntryLock() {
    if (lock_ == nullptr) return;
    lock_->Enter(depth_);
    NoteHeld(lock_);
}

bool StartEntryTree(const void* module) {
    std::shared_ptr<EntryLock> lock;
    try {
        lock = std::make_shared<EntryLock>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return Add(module, std::move(lock));
}

bool JoinEntryTree(const void* parent, const void* child) { return Add(child, TreeOf(parent)); }

void LeaveEntryTree(const void* object) {
    std::shared_ptr<EntryLock> left;  // let go of outside the map's lock
    os::LockGuard guard(g_mapsLock);
    auto it = g_trees.find(object);
    if (it == g_trees.end()) return;
    left = std::move(it->second);
    g_trees.erase(it);
}

}  // namespace ov
