#pragma once
#include "os/Handle.h"
#include <functional>
#include <memory>

namespace ov::os {

// A native thread running one function. Join waits for its end; the destructor joins.
class Thread {
public:
    Thread() = default;
    ~Thread() { Join(); }
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    bool Start(std::function<void()> body);
    // true when the thread has ended (or never ran) within the time-out.
    bool Join(DWORD timeoutMs = INFINITE);
    bool IsRunning() const;
    DWORD Id() const { return id_; }
    HANDLE Get() const { return h_.Get(); }

private:
    static DWORD WINAPI Trampoline(void* arg);
    Handle h_;
    DWORD id_ = 0;
};

// Starts a thread that nobody has to join. It holds the DLL or EXE of this code loaded until its body has
// returned, so that whoever started it may go, and the code's module be let go of, while it runs. The
// thread's handle, when asked for, lets its starter wait for it all the same. False when it could not
// start (the body never runs).
bool StartDetachedThread(std::function<void()> body, Handle* thread = nullptr);

// The calling thread waits. A plain system wait: the C++ runtime's sleep leaves a record of the thread
// in the threads runtime, which a DLL cannot free when it is unloaded.
inline void Pause(DWORD ms) { ::Sleep(ms); }

}  // namespace ov::os
