/*
 * Runs a std::function on a native thread in two ways. Thread keeps the handle and waits for the
 * end through Join; StartDetachedThread needs no join, and its thread holds a reference on the
 * module instead. In both, the body moves to the heap and the new thread frees it, unless
 * CreateThread fails, when the starter does.
 */
#include "os/Thread.h"

namespace ov::os {

DWORD WINAPI Thread::Trampoline(void* arg) {
    std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(arg));
    (*body)();
    return 0;
}

bool Thread::Start(std::function<void()> body) {
    if (IsRunning()) return false;
    // An earlier thread has ended by now, so this only closes its handle and clears the id.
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

namespace {

struct DetachedBody {
    std::function<void()> body;
    HMODULE code;  // a reference of the thread's own on the module of this code
};

DWORD WINAPI DetachedTrampoline(void* arg) {
    HMODULE code = nullptr;
    {
        // Owned inside this block because the exit call below never returns: the body and its
        // captures must be destroyed first, while their code is still loaded.
        std::unique_ptr<DetachedBody> start(static_cast<DetachedBody*>(arg));
        code = start->code;
        start->body();
    }
    // Never returns into the code it may unload.
    FreeLibraryAndExitThread(code, 0);
}

}  // namespace

bool StartDetachedThread(std::function<void()> body, Handle* thread) {
    HMODULE code = nullptr;
    // Adds a reference to the module, dropped by the thread as it exits or below when it cannot
    // start.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(reinterpret_cast<void*>(&DetachedTrampoline)), &code))
        return false;
    auto* start = new DetachedBody{std::move(body), code};
    HANDLE h = CreateThread(nullptr, 0, &DetachedTrampoline, start, 0, nullptr);
    if (!h) {
        delete start;
        FreeLibrary(code);
        return false;
    }
    if (thread)
        thread->Reset(h);
    else
        CloseHandle(h);
    return true;
}

}  // namespace ov::os
