/*
 * Tracks an object's children in three containers: the ids known to exist, the open children by
 * id, and the retired ones, removed children whose id a newer child has taken over. OpenChild
 * creates a child through the derived class and files it as open; CloseChild and OnChildClosed
 * take it out and release the manager's reference. The id list and the open map are kept
 * separately, and OpenChild does not check that an id is listed. Refusals and failures go to the
 * shared error object.
 */
#include "framework/manager/COvChildManager.h"

#include <algorithm>

#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvParent.h"
#include "framework/interfaces/IOvTARNObjectControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/manager/COvIDIterator.h"

namespace ov {
namespace {

// A child that does not offer the state interface counts as not removed.
bool IsRemovedChild(IOvUnknown* child) {
    OvRef<IOvTARNObjectControl> state = QueryRef<IOvTARNObjectControl>(child, kOvIID_TARNObjectControl);
    return state && state->IsRemoved();
}

}  // namespace

// Gives the smallest id, or 0 when there is none. The result is true either way, so IsEmpty tells
// the two cases apart.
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
        // The entry goes before the release, so a call back into this manager no longer finds the
        // child.
        open_.erase(it);
        child->Release();
    }
    ids_.erase(id);
    return true;
}

bool COvChildManager::OpenChild(u32 id, u32 iid, void** out) {
    *out = nullptr;
    // A removed child steps aside for the new one only once that is made: a failed open leaves it in place.
    IOvUnknown* removed = nullptr;
    if (auto it = open_.find(id); it != open_.end()) {
        if (!removedStepAside_ || !IsRemovedChild(it->second)) {
            error_->Set(kOvErrorKind_BadValue, OV_LOC(kOvUnit_Managers), 0);
            return false;
        }
        removed = it->second;
        retired_.reserve(retired_.size() + 1);  // no failure once the new child is made
        open_.erase(it);
    }
    // Puts the removed child back under its id and yields false, so that a failing path can return
    // it directly.
    auto restore = [&] {
        if (removed != nullptr) open_.emplace(id, removed);
        return false;
    };
    void* made = nullptr;
    // Asked for as kOvIID_Unknown, because OnChildClosed later compares the stored pointer with
    // that identity. The interface the caller wants is queried separately.
    if (!CreateChild(id, kOvIID_Unknown, &made) || made == nullptr) return restore();
    auto* child = static_cast<IOvUnknown*>(made);

    if (OvRef<IOvParent> link = QueryRef<IOvParent>(child, kOvIID_Parent)) link->SetParent(owner_);
    if (child->QueryInterface(iid, out) != kOvS_OK) {
        error_->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_Managers), 0);
        child->Release();  // nothing keeps a child that cannot be reached
        return restore();
    }
    // Two references exist now: the one from CreateChild stays with the map, the one from the
    // query belongs to the caller.
    open_.emplace(id, child);
    if (removed != nullptr) retired_.push_back(removed);
    return true;
}

void COvChildManager::OnChildClosed(IOvUnknown* child) {
    // The caller may pass any interface of the child, so it is reduced to its identity first. This
    // reference also keeps the child alive until the method returns.
    OvRef<IOvUnknown> identity = QueryRef<IOvUnknown>(child, kOvIID_Unknown);
    if (!identity) return;
    // A removed child whose id was opened anew: the id is the new child's.
    if (auto it = std::find(retired_.begin(), retired_.end(), identity.get()); it != retired_.end()) {
        IOvUnknown* held = *it;
        retired_.erase(it);
        held->Release();
        return;
    }
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->second != identity.get()) continue;
        const bool removed = IsRemovedChild(child);
        const u32 id = it->first;
        IOvUnknown* held = it->second;
        open_.erase(it);
        held->Release();
        // A removed child takes its id with it; after an ordinary close the id stays listed and
        // can be opened again.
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

// Adds no reference: on success the map takes over the caller's, on a duplicate id the caller
// still has it.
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
    // Both containers are emptied before any release, so a child that reports its own closing
    // meanwhile is not found and not released twice.
    std::map<u32, IOvUnknown*> open;
    open.swap(open_);
    std::vector<IOvUnknown*> retired;
    retired.swap(retired_);
    ids_.clear();
    for (auto& [id, child] : open) child->Release();
    for (IOvUnknown* child : retired) child->Release();
}

std::size_t COvChildManager::LiveOpenCount() {
    std::size_t live = 0;
    for (const auto& [id, child] : open_) live += IsRemovedChild(child) ? 0 : 1;
    return live;
}

}  // namespace ov
