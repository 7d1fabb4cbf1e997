#pragma once
// An id iterator over a copy of a set of ids taken when it is made: later changes of the source set
// touch neither this iterator nor any other one.
#include <new>
#include <set>

#include "framework/manager/COvIDIterator.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

class ObjectSnapshotIterator final : public IOvIDIterator {
public:
    // One reference for the caller, or null when out of memory.
    static IOvIDIterator* Make(std::set<u32> ids) {
        auto* it = new (std::nothrow) ObjectSnapshotIterator(std::move(ids));
        if (it == nullptr) return nullptr;
        if (it->walk_ == nullptr) {
            delete it;
            return nullptr;
        }
        return it;
    }

    i32 QueryInterface(u32 iid, void** out) override {
        return AnswerAsOneInterface<IOvIDIterator, kOvIID_IDIterator>(*this, iid, out);
    }
    i32 AddRef() override { return ++refs_; }
    i32 Release() override {
        const i32 left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    void Reset() override { walk_->Reset(); }
    void Next() override { walk_->Next(); }
    bool AtEnd() override { return walk_->AtEnd(); }
    u32 Current() override { return walk_->Current(); }
    u32 Count() override { return walk_->Count(); }

private:
    explicit ObjectSnapshotIterator(std::set<u32> ids) : ids_(std::move(ids)), walk_(NewIDIterator(&ids_)) {}
    ~ObjectSnapshotIterator() override { ReleaseInterface(walk_); }

    i32 refs_ = 1;
    std::set<u32> ids_;
    IOvIDIterator* walk_;
};

}  // namespace ov
