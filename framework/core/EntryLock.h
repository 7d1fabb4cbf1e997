#pragma once
// The entry lock of a module object: every host call on an object of its tree (the module object, its
// sources, their items and data objects) runs under it, so that two host threads never work on one tree at
// once (a host that polls a source on one thread while a settings panel reads it on another): the objects'
// queues, states, error carriers and reference counts, and the device controls' camera objects. Re-entrant.
// A thread lets go of it wholly while one of the host's procedures runs (completion, event, data, progress,
// UI request) and while a call that waits sleeps between its steps, and takes it back after: a procedure
// may call the module again, or wait on another host thread that calls it. It comes before every other
// lock of the module, and a host procedure is called under none of them, so a thread never takes it back
// while holding another. Module objects of one file (two hosts of a process) have a lock each.
//
// A tree is known by the objects the host holds (the records' moduleRef): a module object's open starts
// it, a child's open adds the child to its parent's, a close takes the object out. The map of them has a
// lock of its own, taken last.
#include <memory>

namespace ov {

class EntryLock;

// Held for one host call on the object the host holds (its record's moduleRef); nothing is held for an
// object of no tree (null, or closed).
class EntryLockScope {
public:
    explicit EntryLockScope(const void* object);
    ~EntryLockScope();
    EntryLockScope(const EntryLockScope&) = delete;
    EntryLockScope& operator=(const EntryLockScope&) = delete;

private:
    std::shared_ptr<EntryLock> lock_;  // keeps it while held, whatever closes meanwhile
    EntryLock* outer_;                 // what the thread held before (none, but for a call from inside one)
};

// Around a host procedure (or a wait's sleep): the entry lock this thread holds let go of meanwhile, and
// taken back as deep as it was.
class OutsideEntryLock {
public:
    OutsideEntryLock();
    ~OutsideEntryLock();
    OutsideEntryLock(const OutsideEntryLock&) = delete;
    OutsideEntryLock& operator=(const OutsideEntryLock&) = delete;

private:
    EntryLock* lock_;
    int depth_;
};

// A module object opened: a tree of its own. False when memory is exhausted.
bool StartEntryTree(const void* module);
// A child opened: in its parent's tree. False when memory is exhausted.
bool JoinEntryTree(const void* parent, const void* child);
// An object closed: out of its tree (its lock stays as long as a call or another object holds it).
void LeaveEntryTree(const void* object);

}  // namespace ov
