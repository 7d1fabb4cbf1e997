/*
 * Steps an open subtree by recursion: each child's descendants first, then the child's own Async.
 * The object passed in is not stepped, so WaitForTask steps its root module separately afterwards.
 * The first failure ends the whole walk.
 */
#include "framework/object/AsyncTree.h"

#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvAsyncHandler.h"
#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

bool AsyncTree(IOvError* carrier, IOvUnknown* object) {
    OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(object, kOvIID_ChildManager);
    // An object without a child manager is a leaf, which counts as success.
    if (!children) return true;
    OvRef<IOvIDIterator> it(children->NewOpenIterator());
    if (!it) {
        carrier->Set(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_ObjectBase), 0);
        return false;
    }
    while (!it->AtEnd()) {
        IOvUnknown* child = children->FindOpen(it->Current());
        it->Next();  // before the step, which may close the child
        if (child == nullptr) continue;
        OvRef<IOvAsyncHandler> handler = QueryRef<IOvAsyncHandler>(child, kOvIID_AsyncHandler);
        if (!handler) {
            carrier->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase), 0);
            return false;
        }
        if (!AsyncTree(carrier, child)) return false;
        bool done = true;
        if (!handler->Async(&done)) {
            // The child's own error is copied up, so the caller's carrier tells the real cause.
            carrier->CopyFrom(child);
            return false;
        }
    }
    return true;
}

}  // namespace ov
