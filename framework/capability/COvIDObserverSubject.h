#pragma once
// The observer list embedded in a capability (interface 8). Counting goes to the owning capability;
// each attached observer holds one reference until Detach or ReleaseAll (the owner's Terminate).
#include <vector>

#include "framework/core/COvError.h"
#include "framework/interfaces/IOvIDObserver.h"

namespace ov {

class COvIDObserverSubject final : public IOvIDObserverSubject {
public:
    explicit COvIDObserverSubject(IOvUnknown* owner) : owner_(owner), error_(owner) {}
    COvIDObserverSubject(const COvIDObserverSubject&) = delete;
    COvIDObserverSubject& operator=(const COvIDObserverSubject&) = delete;
    // Frees the entries only: Terminate has released the observers.
    ~COvIDObserverSubject() override = default;

    // 0 answers the subject, 1 its own carrier; both add one reference to the owner.
    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return owner_->AddRef(); }
    i32 Release() override { return owner_->Release(); }

    bool Attach(IOvIDObserver* observer) override;
    void Detach(IOvIDObserver* observer) override;
    bool Notify(u32 capabilityId, u32 flag) override;

    // Releases every observer in list order and empties the list.
    void ReleaseAll();
    std::size_t Count() const { return observers_.size(); }
    COvError& Error() { return error_; }

private:
    IOvUnknown* owner_;
    COvError error_;
    std::vector<IOvIDObserver*> observers_;
};

}  // namespace ov
