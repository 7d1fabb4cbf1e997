#pragma once
// A process-wide object of a DLL, made at first use and freed when the DLL is unloaded, so that a DLL
// loaded and unloaded again and again keeps nothing of it: hold it in a function-local static of this
// type, whose destructor runs as the DLL unloads. An object still busy then stays, as the process's:
// one whose IdleAtUnload() answers false may have a thread of its own running, and a thread must not be
// joined while the DLL is being unloaded (its end waits for the loader, which the unload holds).
#include <utility>

namespace ov::os {

template <class T>
class FreedAtUnload {
public:
    template <class... Args>
    explicit FreedAtUnload(Args&&... args) : object_(new T(std::forward<Args>(args)...)) {}
    ~FreedAtUnload() {
        if constexpr (requires(const T& t) { t.IdleAtUnload(); }) {
            if (!object_->IdleAtUnload()) return;
        }
        delete object_;
    }
    FreedAtUnload(const FreedAtUnload&) = delete;
    FreedAtUnload& operator=(const FreedAtUnload&) = delete;

    T& operator*() const { return *object_; }
    T* operator->() const { return object_; }

private:
    T* const object_;
};

}  // namespace ov::os
