#pragma once
// A flag each thread has of its own ("this thread is inside ..."), for a state other threads must not
// see: a host's other threads call while this one runs a host procedure with its entry lock let go. No
// thread_local: the threads runtime linked into the module would keep a record of every host thread that
// met one, past the module's unload (os/README.md). The threads set are kept by id, under a lock of their
// own, taken last.
#include <set>

#include "os/CriticalSection.h"

namespace ov {

class ThreadFlag {
public:
    // For the calling thread.
    bool IsSet();
    // Set for the calling thread; false when memory is exhausted (it stays clear).
    bool Set();
    void Clear();

private:
    os::CriticalSection lock_;
    std::set<unsigned long> threads_;  // their ids
};

}  // namespace ov
