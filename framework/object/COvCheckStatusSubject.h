#pragma once
// The source's status subject: observers asked in attach order. A member with its own count (it is
// never freed through it) and its own error carrier.
#include <vector>

#include "framework/core/COvError.h"
#include "framework/interfaces/IOvCheckStatusSubject.h"

namespace ov {

class COvCheckStatusSubject final : public IOvCheckStatusSubject {
public:
    COvCheckStatusSubject() = default;
    COvCheckStatusSubject(const COvCheckStatusSubject&) = delete;
    COvCheckStatusSubject& operator=(const COvCheckStatusSubject&) = delete;
    ~COvCheckStatusSubject() override { ReleaseInterfaceList(observers_); }

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override { return --refs_; }

    void Attach(IOvCheckStatusObserver* observer) override;
    void Detach(IOvCheckStatusObserver* observer) override;
    bool CheckAll() override;
    // Releases every observer (the source's Terminate): observers may hold the source.
    void ReleaseAll() { ReleaseInterfaceList(observers_); }

private:
    i32 refs_ = 0;
    COvError error_{this};
    std::vector<IOvCheckStatusObserver*> observers_;
};

}  // namespace ov
