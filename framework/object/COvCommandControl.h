#pragma once
// The command queue member of every object. Operations that end inside the call complete at once;
// pending ones are queued and complete exactly once from a later step (ProcessQueue) or an abort.
// Without a completion callback a pending operation is waited for inside the call, stepping the
// module's whole open tree every millisecond. The busy flag refuses re-entry from completions.
#include "framework/interfaces/IOvCommandControl.h"
#include "framework/interfaces/IOvError.h"
#include "framework/object/PendingOperation.h"

namespace ov {

class COvCommandControl : public IOvCommandControl {
public:
    COvCommandControl(IOvUnknown* owner, IOvError* error) : owner_(owner), error_(error) {}
    COvCommandControl(const COvCommandControl&) = delete;
    COvCommandControl& operator=(const COvCommandControl&) = delete;
    // Entries left behind (a Close aborts the queue first) are freed with their capabilities.
    ~COvCommandControl() override;

    i32 QueryInterface(u32 iid, void** out) override { return owner_->QueryInterface(iid, out); }
    i32 AddRef() override { return owner_->AddRef(); }
    i32 Release() override { return owner_->Release(); }

    bool Execute(TARNObjectRecord* object, u32 command, u32 param, u32 dataType, TARNData data,
                 TARNCompletionCallback completion, u64 hostReference, bool* done) override;
    bool ProcessQueue(bool* done) override;
    bool Mark(TARNObjectRecord* object, u32 command, u32 param, u32 dataType, TARNData data,
              TARNCompletionCallback completion, u64 hostReference) override;
    bool AbortAll() override;
    bool AbortToMark() override;

    bool IsBusy() const { return busy_; }
    bool IsEmpty() const { return head_ == nullptr; }
    u32 Count() const {
        u32 n = 0;
        for (const PendingOperation* e = head_; e != nullptr; e = e->next) ++n;
        return n;
    }

protected:
    // A new queue entry, or null when memory is exhausted.
    virtual PendingOperation* AllocateEntry();
    // Sleep between the polls of the synchronous wait.
    virtual void WaitStep();

private:
    bool WaitForTask(IOvCapability* capability, OvTask task);
    void Append(PendingOperation* entry);
    void Unlink(PendingOperation* entry);
    void Finish(PendingOperation* entry, i32 result);  // completes, releases and frees
    i32 MapOwnError();

    IOvUnknown* owner_;
    IOvError* error_;
    bool busy_ = false;
    PendingOperation* head_ = nullptr;
    PendingOperation* tail_ = nullptr;
};

}  // namespace ov
