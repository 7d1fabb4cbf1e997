#pragma once
// The counted link from an object, capability or command to the object above it.
#include "framework/interfaces/IOvParent.h"

namespace ov {

class COvParent final : public IOvParent {
public:
    explicit COvParent(IOvUnknown* owner) : owner_(owner) {}
    COvParent(const COvParent&) = delete;
    COvParent& operator=(const COvParent&) = delete;
    ~COvParent() override { ReleaseInterface(parent_); }

    i32 QueryInterface(u32 iid, void** out) override { return owner_->QueryInterface(iid, out); }
    i32 AddRef() override { return owner_->AddRef(); }
    i32 Release() override { return owner_->Release(); }

    void SetParent(IOvUnknown* parent) override {
        if (parent != nullptr) parent->AddRef();
        IOvUnknown* old = parent_;
        parent_ = parent;
        if (old != nullptr) old->Release();  // a second link must not leak the first
    }
    i32 QueryParent(u32 iid, void** out) override {
        if (parent_ == nullptr) {
            *out = nullptr;
            return kOvE_Unexpected;
        }
        return parent_->QueryInterface(iid, out);
    }
    void ReleaseParent() override {
        if (parent_ != nullptr) parent_->Release();
    }

    IOvUnknown* Parent() const { return parent_; }

private:
    IOvUnknown* owner_;
    IOvUnknown* parent_ = nullptr;
};

}  // namespace ov
