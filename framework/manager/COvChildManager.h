#pragma once
// The children of module, source and item: the ids of the children that exist and the open ones
// (one reference held per open child). Each object class derives its own manager to enumerate and
// to create its children (Enumerate, CreateChild). Where the class says so (the module's sources), a child
// whose host was told it was removed (its camera gone) no longer holds its id: opened anew, the id gets a
// new child, and the removed one stays the host's to close.
#include <map>
#include <set>
#include <vector>

#include "framework/core/COvError.h"
#include "framework/interfaces/IOvChildManager.h"

namespace ov {

class COvChildManager : public IOvChildManager {
public:
    COvChildManager(IOvUnknown* owner, IOvError* error) : owner_(owner), error_(error) {}
    COvChildManager(const COvChildManager&) = delete;
    COvChildManager& operator=(const COvChildManager&) = delete;
    ~COvChildManager() override = default;

    i32 QueryInterface(u32 iid, void** out) override { return owner_->QueryInterface(iid, out); }
    i32 AddRef() override { return owner_->AddRef(); }
    i32 Release() override { return owner_->Release(); }

    // The object class's enumeration; the base has no children.
    bool Enumerate() override { return true; }
    bool IsEmpty() override { return ids_.empty(); }
    bool FirstId(u32* out) override;
    bool RemoveId(u32 id) override;
    bool AddId(u32 id) override;
    bool CloseChild(u32 id) override;
    bool OpenChild(u32 id, u32 iid, void** out) override;
    void OnChildClosed(IOvUnknown* child) override;
    IOvIDIterator* NewIdIterator() override;
    IOvIDIterator* NewOpenIterator() override;
    IOvUnknown* FindOpen(u32 id) override;
    bool InsertId(u32 id) override { return AddId(id); }
    bool InsertOpen(u32 id, IOvUnknown* child) override;
    bool ClearIds() override;
    bool ClearOpen() override;
    bool IsEnumerated() override { return enumerated_; }
    // The object class's child creation; the base creates nothing (kind 5).
    bool CreateChild(u32 id, u32 iid, void** out) override;

    // Releases every open child and empties both containers (the objects' Terminate).
    void ReleaseAllChildren();
    // Open children whose host was not told they were removed.
    std::size_t LiveOpenCount();

protected:
    void SetEnumerated(bool enumerated) { enumerated_ = enumerated; }
    void LetRemovedChildrenStepAside() { removedStepAside_ = true; }
    IOvError* Error() const { return error_; }
    IOvUnknown* Owner() const { return owner_; }

private:
    IOvUnknown* owner_;
    IOvError* error_;
    bool enumerated_ = false;
    bool removedStepAside_ = false;
    std::set<u32> ids_;
    std::map<u32, IOvUnknown*> open_;
    std::vector<IOvUnknown*> retired_;  // removed children whose id was opened anew, until their close
};

}  // namespace ov
