/*
 * Walks an object's open children to close or remove a whole subtree, and tells the parent's event
 * procedure when the object itself goes. Both walks recurse through each child's own state member,
 * depth first, and clear open_ only after every child has succeeded. A failure stops at once,
 * leaving this object open while children already handled stay changed.
 */
#include "framework/object/COvTARNObject.h"

#include <vector>

#include "contracts/CapabilityIds.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/IOvParent.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {
namespace {

// The event procedure (capability 3) of a capability manager, with one reference, or null.
OvRef<IOvEventProc> EventProcOf(IOvCapabilityManager* capabilities) {
    if (capabilities == nullptr) return {};
    return QueryRef<IOvEventProc>(capabilities->Find(kOvCapId_EventProc), kOvIID_EventProc);
}

}  // namespace

// Clears the open flags from the leaves upward; no event is fired and no child is taken from its
// manager.
bool COvTARNObject::CloseAllChildren() {
    OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(owner_, kOvIID_ChildManager);
    if (children) {
        OvRef<IOvIDIterator> it(children->NewOpenIterator());
        if (!it) return false;
        for (; !it->AtEnd();) {
            IOvUnknown* child = children->FindOpen(it->Current());
            // The iterator moves on before the child is touched, so it does not rest on an id
            // whose child may change.
            it->Next();
            if (child == nullptr) continue;
            OvRef<IOvTARNObjectControl> state = QueryRef<IOvTARNObjectControl>(child, kOvIID_TARNObjectControl);
            if (!state || !state->CloseAllChildren()) return false;
        }
    }
    open_ = false;
    return true;
}

bool COvTARNObject::AnnounceRemoval(u32 ownId) {
    if (record_ == nullptr) return true;  // the host never opened it
    OvRef<IOvParent> link = QueryRef<IOvParent>(owner_, kOvIID_Parent);
    if (!link) return false;
    // The event goes through the parent's capability manager, since it reports the loss of one of
    // the parent's children.
    OvRef<IOvCapabilityManager> parentCaps(QueryParentAs<IOvCapabilityManager>(link.get(), kOvIID_CapabilityManager));
    OvRef<IOvEventProc> events = EventProcOf(parentCaps.get());
    if (!events) return false;
    if (!announced_) {
        removed_ = true;
        // Both flags are set before the event, so a callback that comes back here does not fire it
        // twice.
        announced_ = true;
        events->Fire(kOvTARNEvent_RemoveChild, ownId);
    }
    return true;
}

bool COvTARNObject::RemoveAllChildren() {
    OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(owner_, kOvIID_ChildManager);
    if (children) {
        OvRef<IOvCapabilityManager> ownCaps = QueryRef<IOvCapabilityManager>(owner_, kOvIID_CapabilityManager);
        OvRef<IOvEventProc> events = EventProcOf(ownCaps.get());
        OvRef<IOvIDIterator> it(children->NewOpenIterator());
        if (!it) return false;
        for (; !it->AtEnd();) {
            const u32 id = it->Current();
            IOvUnknown* child = children->FindOpen(id);
            it->Next();
            if (child == nullptr || !open_) continue;
            OvRef<IOvTARNObjectControl> state = QueryRef<IOvTARNObjectControl>(child, kOvIID_TARNObjectControl);
            if (!state || !state->RemoveAllChildren()) return false;
            // The child's subtree comes first, so a grandchild's removal is announced before the
            // child's. Without an event procedure the walk still goes on silently.
            if (events) events->Fire(kOvTARNEvent_RemoveChild, id);
        }
        // Ids that nobody holds open are forgotten; open children stay until the host closes them.
        std::vector<u32> closed;
        OvRef<IOvIDIterator> ids(children->NewIdIterator());
        if (!ids) return false;
        for (; !ids->AtEnd(); ids->Next()) {
            if (children->FindOpen(ids->Current()) == nullptr) closed.push_back(ids->Current());
        }
        // Closing waits until the iterator has finished, as it changes the list being read. With
        // ids 1, 2, 3 and only 2 open, 1 and 3 are dropped.
        for (u32 id : closed) children->CloseChild(id);
    }
    open_ = false;
    return true;
}

}  // namespace ov
