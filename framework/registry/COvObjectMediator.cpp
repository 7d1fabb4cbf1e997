/*
 * Resolves ids by walking down the tree of open objects, one level per id: module to source,
 * source to item, item to data object. Each finder builds on the one above, so a missing or closed
 * step gives null for everything below it. Until SetModule supplies a child manager, every lookup
 * gives null.
 */
#include "framework/registry/COvObjectMediator.h"

#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {
namespace {

// The open child `id` of `parent`, or null; adds no reference.
IOvUnknown* OpenChildOf(IOvUnknown* parent, u32 id) {
    // Only the manager reference ends with this call; the child found is borrowed.
    OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(parent, kOvIID_ChildManager);
    return children ? children->FindOpen(id) : nullptr;
}

}  // namespace

i32 COvObjectMediator::QueryInterface(u32 iid, void** out) {
    return AnswerAsOneInterface<IOvObjectMediator, kOvIID_ObjectMediator>(*this, iid, out);
}

i32 COvObjectMediator::Release() {
    const i32 left = --refs_;
    if (left == 0) delete this;
    return left;
}

IOvUnknown* COvObjectMediator::FindSource(u32 sourceId) {
    return module_ != nullptr ? module_->FindOpen(sourceId) : nullptr;
}

IOvUnknown* COvObjectMediator::FindItem(u32 sourceId, u32 itemId) {
    IOvUnknown* source = FindSource(sourceId);
    return source != nullptr ? OpenChildOf(source, itemId) : nullptr;
}

IOvUnknown* COvObjectMediator::FindDataObject(u32 sourceId, u32 itemId, u32 dataObjectId) {
    IOvUnknown* item = FindItem(sourceId, itemId);
    return item != nullptr ? OpenChildOf(item, dataObjectId) : nullptr;
}

void COvObjectMediator::SetModule(IOvUnknown* module) {
    // A module without a child manager has the same effect as null: lookups stop finding anything.
    IOvChildManager* children = module != nullptr ? QueryAs<IOvChildManager>(module, kOvIID_ChildManager) : nullptr;
    IOvChildManager* old = module_;
    module_ = children;
    // Released last, so setting the same module again never drops its count to zero in between.
    if (old != nullptr) old->Release();
}

}  // namespace ov
