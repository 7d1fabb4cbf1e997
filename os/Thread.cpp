#include "os/Thread.h"

namespace ov::os {

DWORD WINAPI Thread::Trampoline(void* arg) {
    std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(arg));
    (*body)();
    return 0;
}

bool Thread::Start(std::function<void()> body) {
    if (IsRunning()) return false;
    Join();
    auto* heapBody = new std::function<void()>(std::move(body));
    HANDLE h = CreateThread(nullptr, 0, &Thread::Trampoline, heapBody, 0, &id_);
    if (!h) {
        delete heapBody;
        id_ = 0;
        return false;
    }
    h_.Reset(h);
    return true;
}

bool Thread::Join(DWORD timeoutMs) {
    if (!h_) return true;
    if (GetCurrentThreadId() == id_) return false;  // a thread cannot wait for itself
    if (WaitForSingleObject(h_.Get(), timeoutMs) != WAIT_OBJECT_0) return false;
    h_.Reset();
    id_ = 0;
    return true;
}

bool Thread::IsRunning() const { return h_ && WaitForSingleObject(h_.Get(), 0) == WAIT_TIMEOUT; }

}  // namespace ov::os
