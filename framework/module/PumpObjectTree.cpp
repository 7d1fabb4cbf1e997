#include "framework/module/PumpObjectTree.h"

#include <new>
#include <vector>

#include "contracts/CapabilityIds.h"
#include "contracts/TarnResults.h"
#include "framework/interfaces/IOvAsyncHandler.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/IOvTARNObjectControl.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {
namespace {

// The ids of an iterator, ascending; false when memory is exhausted.
bool CopyIds(IOvIDIterator* it, std::vector<u32>* ids) {
    try {
        ids->reserve(it->Count());
        for (; !it->AtEnd(); it->Next()) ids->push_back(it->Current());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// A module with no open source announces every connected camera, ascending.
i32 AnnounceCameras(IOvUnknown* object, IOvChildManager* children) {
    OvRef<IOvIDControl> ids = QueryRef<IOvIDControl>(object, kOvIID_IDControl);
    if (!ids || ids->GetKind() != kOvObjectKind_Module) return 0;
    OvRef<IOvIDIterator> open(children->NewOpenIterator());
    if (!open) return kOvTARNResult_OutOfMemory;
    if (open->Count() != 0 || !children->Enumerate()) return 0;

    OvRef<IOvIDIterator> it(children->NewIdIterator());
    std::vector<u32> cameras;
    if (!it || !CopyIds(it.get(), &cameras)) return kOvTARNResult_OutOfMemory;
    OvRef<IOvCapabilityManager> capabilities = QueryRef<IOvCapabilityManager>(object, kOvIID_CapabilityManager);
    OvRef<IOvEventProc> events =
        QueryRef<IOvEventProc>(capabilities ? capabilities->Find(kOvCapId_EventProc) : nullptr, kOvIID_EventProc);
    if (!events) return 0;
    for (u32 id : cameras) events->Fire(kOvTARNEvent_AddChild, id);
    return 0;
}

}  // namespace

i32 PumpObjectTree(IOvUnknown* object, bool* done, IOvError* carrier, ObjectIds* failed) {
    OvRef<IOvChildManager> children = QueryRef<IOvChildManager>(object, kOvIID_ChildManager);
    if (!children) return 0;

    OvRef<IOvIDIterator> it(children->NewOpenIterator());
    std::vector<u32> open;
    if (!it || !CopyIds(it.get(), &open)) return kOvTARNResult_OutOfMemory;

    for (u32 id : open) {
        IOvUnknown* found = children->FindOpen(id);
        if (found == nullptr) continue;  // closed by a callback meanwhile
        found->AddRef();
        OvRef<IOvUnknown> child(found);  // held while its host callbacks run
        if (OvRef<IOvTARNObjectControl> state = QueryRef<IOvTARNObjectControl>(child.get(), kOvIID_TARNObjectControl);
            state && !state->IsOpen()) {
            continue;
        }
        OvRef<IOvAsyncHandler> handler = QueryRef<IOvAsyncHandler>(child.get(), kOvIID_AsyncHandler);
        if (!handler) return kOvTARNResult_Unexpected;
        const i32 below = PumpObjectTree(child.get(), done, carrier, failed);
        if (below != 0) return below;
        // A source whose host was told its camera is gone has nothing to step: its own Async answers so,
        // while the walk of its module object goes on (what its items still have queued ends above).
        if (const ObjectIds ids = IdsOf(child.get()); ids.kind == kOvObjectKind_Source && ids.sourceToldGone) continue;
        if (!handler->Async(done)) {
            carrier->CopyFrom(child.get());
            *failed = IdsOf(child.get());
            return 1;
        }
    }
    return AnnounceCameras(object, children.get());
}

}  // namespace ov
