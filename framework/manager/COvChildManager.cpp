#include "framework/manager/COvChildManager.h"

#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvParent.h"
#include "framework/interfaces/IOvTARNObjectControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/manager/COvIDIterator.h"

namespace ov {

bool COvChildManager::FirstId(u32* out) {
    *out = ids_.empty() ? 0 : *ids_.begin();
    return true;
}

bool COvChildManager::RemoveId(u32 id) {
    ids_.erase(id);
    return true;
}

bool COvChildManager::AddId(u32 id) {
    if (!ids_.insert(id).second) {
        error_->Set(kOvErrorKind_BadValue, OV_LOC(kOvUnit_Managers), 0);
        return false;
    }
    return true;
}

bool COvChildManager::CloseChild(u32 id) {
    auto it = open_.find(id);
    if (it != open_.end()) {
        IOvUnknown* child = it->second;
        open_.erase(it);
        child->Release();
    }
    ids_.erase(id);
    return true;
}

bool COvChildManager::OpenChild(u32 id, u32 iid, void** out) {
    *out = nullptr;
    if (open_.count(id) != 0) {
        error_->Set(kOvErrorKind_BadValue, OV_LOC(kOvUnit_Managers), 0);
        return false;
    }
    void* made = nullptr;
    if (!CreateChild(id, kOvIID_Unknown, &made) || made == nullptr) return false;
    auto* child = static_cast<IOvUnknown*>(made);

    if (OvRef<IOvParent> link = QueryRef<IOvParent>(child, kOvIID_Parent)) link->SetParent(owner_);
    if (child->QueryInterface(iid, out) != kOvS_OK) {
        error_->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_Managers), 0);
        child->Release();  // nothing keeps a child that cannot be reached
        return false;
    }
    open_.emplace(id, child);
    return true;
}

void COvChildManager::OnChildClosed(IOvUnknown* child) {
    OvRef<IOvUnknown> identity = QueryRef<IOvUnknown>(child, kOvIID_Unknown);
    if (!identity) return;
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->second != identity.get()) continue;
        bool removed = false;
        if (OvRef<IOvTARNObjectControl> state = QueryRef<IOvTARNObjectControl>(child, kOvIID_TARNObjectControl)) {
            removed = state->IsRemoved();
        }
        const u32 id = it->first;
        IOvUnknown* held = it->second;
        open_.erase(it);
        held->Release();
        if (removed) ids_.erase(id);
        return;
    }
}

IOvIDIterator* COvChildManager::NewIdIterator() { return NewIDIterator(&ids_); }

IOvIDIterator* COvChildManager::NewOpenIterator() { return NewIDIterator(&open_); }

IOvUnknown* COvChildManager::FindOpen(u32 id) {
    auto it = open_.find(id);
    return it == open_.end() ? nullptr : it->second;
}

bool COvChildManager::InsertOpen(u32 id, IOvUnknown* child) {
    if (!open_.emplace(id, child).second) {
        error_->Set(kOvErrorKind_BadValue, OV_LOC(kOvUnit_Managers), 0);
        return false;
    }
    return true;
}

bool COvChildManager::ClearIds() {
    ids_.clear();
    return true;
}

bool COvChildManager::ClearOpen() {
    open_.clear();
    return true;
}

bool COvChildManager::CreateChild(u32, u32, void** out) {
    *out = nullptr;
    error_->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_Managers), 0);
    return false;
}

void COvChildManager::ReleaseAllChildren() {
    std::map<u32, IOvUnknown*> open;
    open.swap(open_);
    ids_.clear();
    for (auto& [id, child] : open) child->Release();
}

}  // namespace ov
