#pragma once
// The host-facing state member of every object: the host's record, open, removed and announced.
// It reaches the owner's child manager, capability manager and parent through the owner.
#include "framework/interfaces/IOvError.h"
#include "framework/interfaces/IOvTARNObjectControl.h"

namespace ov {

class COvTARNObject final : public IOvTARNObjectControl {
public:
    COvTARNObject(IOvUnknown* owner, IOvError* error) : owner_(owner), error_(error) {}
    COvTARNObject(const COvTARNObject&) = delete;
    COvTARNObject& operator=(const COvTARNObject&) = delete;

    i32 QueryInterface(u32 iid, void** out) override { return owner_->QueryInterface(iid, out); }
    i32 AddRef() override { return owner_->AddRef(); }
    i32 Release() override { return owner_->Release(); }

    void SetClientRecord(TARNObjectRecord* record) override {
        record_ = record;
        open_ = true;
    }
    TARNObjectRecord* GetClientRecord() override { return record_; }
    bool IsOpen() override { return open_; }
    void SetOpen(bool open) override { open_ = open; }
    bool CloseAllChildren() override;
    bool AnnounceRemoval(u32 ownId) override;
    bool RemoveAllChildren() override;
    void SetRemoved() override { removed_ = true; }
    bool IsRemoved() override { return removed_; }

    bool IsAnnounced() const { return announced_; }

private:
    IOvUnknown* owner_;
    IOvError* error_;
    TARNObjectRecord* record_ = nullptr;
    bool open_ = false;
    bool removed_ = false;
    bool announced_ = false;
};

}  // namespace ov
