#pragma once
// The id iterators: one template over a live ordered container (a map keyed by id, or a set of ids).
// The position is kept as the current id and Next looks up the next larger one, so erasing entries
// of the container while a walk is under way never leaves the iterator on freed memory.
#include <map>
#include <new>
#include <set>

#include "framework/interfaces/IOvIDIterator.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

template <class Container>
class COvIDIterator final : public IOvIDIterator {
public:
    explicit COvIDIterator(const Container* container) : container_(container) { Reset(); }
    COvIDIterator(const COvIDIterator&) = delete;
    COvIDIterator& operator=(const COvIDIterator&) = delete;

    i32 QueryInterface(u32 iid, void** out) override {
        return AnswerAsOneInterface<IOvIDIterator, kOvIID_IDIterator>(*this, iid, out);
    }
    i32 AddRef() override { return ++refs_; }
    i32 Release() override {
        const i32 left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    void Reset() override {
        atEnd_ = container_->empty();
        if (!atEnd_) current_ = KeyOf(*container_->begin());
    }
    void Next() override {
        if (atEnd_) return;
        auto it = container_->upper_bound(current_);
        if (it == container_->end()) {
            atEnd_ = true;
        } else {
            current_ = KeyOf(*it);
        }
    }
    bool AtEnd() override { return atEnd_; }
    u32 Current() override { return atEnd_ ? 0 : static_cast<u32>(current_); }
    u32 Count() override { return static_cast<u32>(container_->size()); }

private:
    using Key = typename Container::key_type;
    template <class K, class V>
    static Key KeyOf(const std::pair<K, V>& entry) {
        return entry.first;
    }
    static Key KeyOf(const Key& key) { return key; }

    ~COvIDIterator() override = default;

    i32 refs_ = 1;  // a new iterator starts with the caller's reference
    const Container* container_;
    Key current_{};
    bool atEnd_ = true;
};

using COvIDMapIterator = COvIDIterator<std::map<u32, IOvUnknown*>>;
using COvIDListIterator = COvIDIterator<std::set<u32>>;

// A new iterator with one reference, or null when it cannot be allocated.
template <class Container>
IOvIDIterator* NewIDIterator(const Container* container) {
    return new (std::nothrow) COvIDIterator<Container>(container);
}

}  // namespace ov
