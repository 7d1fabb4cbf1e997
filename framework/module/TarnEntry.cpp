/*
 * Takes one host command, bundles its arguments into a Call and carries it out on the object
 * behind the host's record. Open makes the module object or a child and stores a counted reference
 * in the record's moduleRef; later commands work through that reference until Close clears it.
 * Before them come the source pre-checks, which can end the command or leave a deferred failure
 * for a later Async. Handlers answer through Call::Complete, so the host's completion and the
 * return value agree, except where the command queue takes over the completion. Opening a module
 * holds the module-object lock, but its completion runs outside it.
 */
#include "framework/module/TarnEntry.h"

#include <cstring>

#include "contracts/CapabilityIds.h"
#include "contracts/TarnResults.h"
#include "framework/capability/HostData.h"
#include "framework/core/COvError.h"
#include "framework/core/ErrorKindToResult.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvAsyncHandler.h"
#include "framework/interfaces/IOvCapability.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/IOvCommandControl.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvMainObjectMediator.h"
#include "framework/interfaces/IOvObjectMediator.h"
#include "framework/interfaces/IOvParent.h"
#include "framework/interfaces/IOvTARNObjectControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/module/EntryReport.h"
#include "framework/module/PumpObjectTree.h"
#include "framework/module/SourcePreChecks.h"
#include "framework/registry/ModuleObjectLock.h"
#include "framework/registry/ModuleRegistry.h"

namespace ov {
namespace {

// A pre-check answered 147: the command ran, and the next Async on a module answers 147 once.
u8 g_deferredFailure = 0;

// One command as the host passed it.
struct Call {
    // Null only for an Open of the module itself; for any other Open it is the parent's record.
    TARNObjectRecord* object;
    u32 command;
    // Depends on the command: the child's id for Open, the number of records the host has room for
    // in GetCapInfo.
    u32 param;
    u32 dataType;
    // For Open, GetCapCount, GetCapInfo and GetParent this carries a host pointer to the memory
    // that receives the answer.
    TARNData data;
    TARNCompletionCallback completion;
    u64 hostReference;

    // Calls the completion (when given) with the command's values and r, and answers r.
    i32 Complete(i32 result) const {
        // Host code runs here and may enter TarnEntry again, so state that such a call reads has
        // to be settled before Complete.
        if (completion != nullptr) completion(object, command, param, dataType, data, hostReference, result);
        return result;
    }
    // Open stores moduleRef as an IOvCapabilityManager pointer, so it is cast back to exactly that
    // type before it becomes an IOvUnknown. The answer is borrowed, with no reference added, and
    // object must not be null.
    IOvUnknown* Ref() const { return static_cast<IOvCapabilityManager*>(object->moduleRef); }
};

template <class T>
OvRef<T> Ask(IOvUnknown* object, u32 iid) {
    return QueryRef<T>(object, iid);
}

// ---- 0 Async --------------------------------------------------------------------------------------

i32 Async(const Call& call) {
    // The flag belongs to no particular module: the first Async on a module record takes it, and
    // that call steps nothing. It is cleared before the completion, so an Async issued from there
    // does the normal work.
    if (call.object->objectType == kOvTARNObjectType_Module && g_deferredFailure != 0) {
        g_deferredFailure = 0;
        return call.Complete(kOvTARNResult_DeferredFailure);
    }
    // This reference keeps the object alive while host callbacks run during the walk, even if one
    // of them closes it. From here on the code uses handler instead of call.Ref(), because Close
    // sets moduleRef to null.
    OvRef<IOvAsyncHandler> handler = Ask<IOvAsyncHandler>(call.Ref(), kOvIID_AsyncHandler);
    if (!handler) return call.Complete(kOvTARNResult_Unexpected);

    COvError carrier;
    // One flag is passed through each step of the walk and then the object's own step; what it
    // holds at the end decides between Success and Pending.
    bool done = true;
    ObjectIds failed;
    const i32 walked = PumpObjectTree(handler.get(), &done, &carrier, &failed);
    if (walked == 1) {
        const i32 result = ErrorKindToResult(&carrier);
        // The ids collected by the walk are the failed child's; the module id is taken from the
        // object of this call, since it selects the facade that gets the report.
        failed.moduleId = IdsOf(handler.get()).moduleId;
        ReportFailure(&carrier, failed);
        return call.Complete(result);
    }
    // Other nonzero answers of the walk (-118, -117) are results already and have no carrier to
    // map or report.
    if (walked != 0) return call.Complete(walked);
    // The object's own step comes last, after its whole open subtree, which keeps the order
    // post-order up to the root.
    if (!handler->Async(&done)) return call.Complete(MapAndReport(handler.get()));
    return call.Complete(done ? kOvTARNResult_Success : kOvTARNResult_Pending);
}

// ---- 1 Open ---------------------------------------------------------------------------------------

// Undoes a child whose open failed after its parent made it: Terminate (when it got that far), the
// parent forgets it, and the caller's reference goes.
void DiscardChild(IOvUnknown* child, bool terminate) {
    // False only when the child has no IOvInitialize, so there is nothing to call.
    if (terminate) {
        if (OvRef<IOvInitialize> init = Ask<IOvInitialize>(child, kOvIID_Initialize)) init->Terminate();
    }
    if (OvRef<IOvParent> link = Ask<IOvParent>(child, kOvIID_Parent)) {
        // An OvRef built from a raw pointer takes over a reference that is already counted, so the
        // parent is released at the end of this block.
        if (auto parent = OvRef<IOvChildManager>(QueryParentAs<IOvChildManager>(link.get(), kOvIID_ChildManager))) {
            parent->OnChildClosed(child);
        }
    }
}

// The host's record is written only after the last step that can fail, so a failed open leaves it
// as it was. Each failure after the child was made goes through DiscardChild before the
// completion, so the parent has forgotten the child by the time the host hears of it.
i32 OpenChild(const Call& call, TARNObjectRecord* record) {
    OvRef<IOvChildManager> children = Ask<IOvChildManager>(call.Ref(), kOvIID_ChildManager);
    if (!children) return call.Complete(kOvTARNResult_Unexpected);
    // Asked for as IOvCapabilityManager because this same pointer ends up in moduleRef, which is
    // cast back to that type.
    void* made = nullptr;
    if (!children->OpenChild(call.param, kOvIID_CapabilityManager, &made) || made == nullptr) {
        // No child exists to give its ids: mapped, not reported.
        return call.Complete(ErrorKindToResult(Ask<IOvError>(call.Ref(), kOvIID_Error).get()));
    }
    OvRef<IOvCapabilityManager> child(static_cast<IOvCapabilityManager*>(made));

    OvRef<IOvInitialize> init = Ask<IOvInitialize>(child.get(), kOvIID_Initialize);
    if (!init) {
        DiscardChild(child.get(), false);
        return call.Complete(kOvTARNResult_Unexpected);
    }
    // A source's open (the camera's session and the capabilities that read the camera) runs under the
    // module-object lock: another host's enumeration must not drop the camera from the list in between.
    const u32 parentType = call.object->objectType;
    // Lives outside the guarded block so that reporting, discarding and the completion, which runs
    // host code, happen with the lock released.
    bool initialized;
    {
        os::OptionalLockGuard<os::CriticalSection> guard(
            parentType == kOvTARNObjectType_Module ? &ModuleObjectLock() : nullptr);
        initialized = init->Initialize();
    }
    if (!initialized) {
        // Mapped and reported before DiscardChild, while the child has not yet been terminated and
        // its error can still be read.
        const i32 result = MapAndReport(child.get());
        DiscardChild(child.get(), true);
        return call.Complete(result);
    }
    OvRef<IOvIDControl> ids = Ask<IOvIDControl>(child.get(), kOvIID_IDControl);
    OvRef<IOvTARNObjectControl> state = Ask<IOvTARNObjectControl>(child.get(), kOvIID_TARNObjectControl);
    if (!ids || !state) {
        DiscardChild(child.get(), true);
        return call.Complete(kOvTARNResult_Unexpected);
    }

    // The child's type is one step below its parent's, and the id comes from the matching level:
    // under a module record the child becomes Module + 1 with its source id, under a source record
    // Source + 1 with its item id. A parent type outside the range leaves both fields unchanged.
    if (parentType >= kOvTARNObjectType_Module && parentType < kOvTARNObjectType_DataObject) {
        record->objectType = parentType + 1;
        record->objectId = parentType == kOvTARNObjectType_Module   ? ids->GetSourceId()
                           : parentType == kOvTARNObjectType_Source ? ids->GetItemId()
                                                                    : ids->GetDataObjectId();
    }
    record->moduleRef = child.Detach();  // the host's reference, given back by Close
    // GetParent on a child of this object answers with the record set here, so it is set before
    // the completion lets the host issue further commands.
    state->SetClientRecord(record);
    return call.Complete(kOvTARNResult_Success);
}

// The module object's open under the module lock, its completion not: the result, and in *registered the
// id a failure after the registration gives back (0 when there is none to give back).
i32 OpenModuleLocked(TARNObjectRecord* record, u32* registered) {
    os::LockGuard guard(ModuleObjectLock());
    // When registration itself fails, *registered stays 0 and the caller gives nothing back. Once
    // it succeeds, the id is noted at once, so that each later failing return hands it back.
    const i32 result = RegisterModuleInstance();
    if (result != kOvTARNResult_Success) return result;
    const u32 moduleId = CurrentModuleId();
    *registered = moduleId;

    void* made = nullptr;
    if (CreateInstance(kOvCLSID_ObjectModule, kOvIID_Initialize, &made) != kOvS_OK || made == nullptr) {
        return kOvTARNResult_OutOfMemory;
    }
    OvRef<IOvInitialize> module(static_cast<IOvInitialize*>(made));
    OvRef<IOvIDControl> ids = Ask<IOvIDControl>(module.get(), kOvIID_IDControl);
    if (!ids) return kOvTARNResult_Unexpected;
    // Id and kind are set before Initialize, so the module already has its identity while it sets
    // itself up.
    ids->SetModuleId(moduleId);
    ids->SetKind(kOvObjectKind_Module);

    if (!module->Initialize()) {
        // The error is read before Terminate. It is mapped but not reported; the module is linked
        // to its error facade only further down.
        const i32 failed = ErrorKindToResult(Ask<IOvError>(module.get(), kOvIID_Error).get());
        module->Terminate();  // the capabilities it made link back to it
        return failed;
    }

    // For failures after a successful Initialize. The module's reference goes with its OvRef on
    // return, and *registered still holds the id, so OpenModule unregisters it.
    auto withdraw = [&] {
        module->Terminate();
        return kOvTARNResult_Unexpected;
    };
    // Reset because the variable still holds the module's pointer from the first CreateInstance.
    made = nullptr;
    if (CreateInstance(kOvCLSID_MainObjectMediator, kOvIID_MainObjectMediator, &made) != kOvS_OK) return withdraw();
    OvRef<IOvMainObjectMediator> registry(static_cast<IOvMainObjectMediator*>(made));
    IOvErrorFacade* facade = registry->GetErrorFacade(static_cast<i32>(moduleId));
    void* answer = nullptr;
    if (facade == nullptr || facade->QueryInterface(kOvIID_ObjectMediator, &answer) != kOvS_OK || answer == nullptr) {
        return withdraw();
    }
    static_cast<IOvObjectMediator*>(answer)->SetModule(module.get());
    facade->Release();  // the facade's answer for its member counts the facade

    OvRef<IOvCapabilityManager> capabilities = Ask<IOvCapabilityManager>(module.get(), kOvIID_CapabilityManager);
    OvRef<IOvTARNObjectControl> state = Ask<IOvTARNObjectControl>(module.get(), kOvIID_TARNObjectControl);
    if (!capabilities || !state) return withdraw();
    // No step from here on can fail. Clearing *registered passes the id on to the opened object,
    // and Close gives it back from then on.
    record->objectType = kOvTARNObjectType_Module;
    record->objectId = moduleId;
    record->moduleRef = capabilities.Detach();  // the host's reference, given back by Close
    state->SetClientRecord(record);
    *registered = 0;
    return kOvTARNResult_Success;
}

// The lock is released when OpenModuleLocked returns, so the completion runs without it. If
// Initialize fails under id 3, registered is 3: the host first hears the mapped error, then 3 is
// unregistered. After a success, or a failed registration, registered is 0 and that step is
// skipped.
i32 OpenModule(const Call& call, TARNObjectRecord* record) {
    u32 registered = 0;
    const i32 result = OpenModuleLocked(record, &registered);
    call.Complete(result);
    // A failure after the registration gives the module id back after its completion.
    if (registered != 0) UnregisterModuleInstance(registered);
    return result;
}

// The data argument points to the record to fill, while call.object names the parent; a null
// parent asks for the module object. A parent record without a reference is not open and cannot
// have children.
i32 Open(const Call& call) {
    if (call.dataType != kOvTARNDataType_ObjectPtr) return call.Complete(kOvTARNResult_WrongDataType);
    auto* record = static_cast<TARNObjectRecord*>(HostPointer(call.data));
    if (record == nullptr) return call.Complete(kOvTARNResult_Unexpected);  // nowhere to put the object
    if (call.object == nullptr) return OpenModule(call, record);
    if (call.Ref() == nullptr) return call.Complete(kOvTARNResult_Unexpected);
    return OpenChild(call, record);
}

// ---- 2 Close --------------------------------------------------------------------------------------

bool HasOpenChildren(IOvChildManager* children) {
    // An object without a child manager cannot have open children.
    if (children == nullptr) return false;
    OvRef<IOvIDIterator> it(children->NewOpenIterator());
    return it && it->Count() != 0;
}

// The order matters: queued operations are aborted, children closed, the object terminated, the
// parent told, the record cleared, and only then does the completion run.
i32 Close(const Call& call) {
    IOvUnknown* object = call.Ref();
    // Copied now because the module id is needed at the very end, after the object has been
    // released.
    const ObjectIds ids = IdsOf(object);
    OvRef<IOvCommandControl> commands = Ask<IOvCommandControl>(object, kOvIID_CommandControl);
    OvRef<IOvTARNObjectControl> state = Ask<IOvTARNObjectControl>(object, kOvIID_TARNObjectControl);
    OvRef<IOvInitialize> init = Ask<IOvInitialize>(object, kOvIID_Initialize);
    // The interfaces the close depends on are fetched first, so a missing one ends the command
    // before anything has changed.
    if (!commands || !state || !init) return call.Complete(kOvTARNResult_Unexpected);
    // Read before the completion, after which the host may reuse its record.
    const bool isModule = call.object->objectType == kOvTARNObjectType_Module;

    commands->AbortAll();  // every queued operation completes with -123

    OvRef<IOvChildManager> children = Ask<IOvChildManager>(object, kOvIID_ChildManager);
    // The host gets OrphanedChildren only if children were still open. Closing a module with one
    // open source closes the source, fires the event with parameter 0 and then terminates the
    // module.
    if (HasOpenChildren(children.get())) {
        if (!state->CloseAllChildren()) return call.Complete(kOvTARNResult_Unexpected);
        OvRef<IOvCapabilityManager> capabilities = Ask<IOvCapabilityManager>(object, kOvIID_CapabilityManager);
        if (OvRef<IOvEventProc> events = Ask<IOvEventProc>(
                capabilities ? capabilities->Find(kOvCapId_EventProc) : nullptr, kOvIID_EventProc)) {
            events->Fire(kOvTARNEvent_OrphanedChildren, 0);
        }
    }

    init->Terminate();
    if (OvRef<IOvParent> link = Ask<IOvParent>(object, kOvIID_Parent)) {
        if (auto parent = OvRef<IOvChildManager>(QueryParentAs<IOvChildManager>(link.get(), kOvIID_ChildManager))) {
            parent->OnChildClosed(object);
        }
    }

    // Cleared before the completion, so that a command the host issues from there on this record
    // is refused by TarnEntry instead of reaching the closing object.
    call.object->moduleRef = nullptr;
    object->Release();  // the host's reference; the interfaces held here keep it until they go
    call.Complete(kOvTARNResult_Success);
    // The references held here are dropped first, so this call no longer keeps the module object
    // alive when its id is given back.
    if (isModule) {
        commands.Reset();
        state.Reset();
        init.Reset();
        children.Reset();
        UnregisterModuleInstance(ids.moduleId);
    }
    return kOvTARNResult_Success;
}

// ---- 3 GetCapCount, 4 GetCapInfo -------------------------------------------------------------------

i32 GetCapCount(const Call& call) {
    // The count written here is the one GetCapInfo expects back as its param.
    auto* capabilities = static_cast<IOvCapabilityManager*>(call.object->moduleRef);
    OvRef<IOvIDIterator> it(capabilities->NewIterator());
    if (!it) return call.Complete(kOvTARNResult_OutOfMemory);
    if (call.data == 0) return call.Complete(kOvTARNResult_Unexpected);
    WriteHost<u32>(call.data, it->Count());
    return call.Complete(kOvTARNResult_Success);
}

i32 GetCapInfo(const Call& call) {
    auto* capabilities = static_cast<IOvCapabilityManager*>(call.object->moduleRef);
    OvRef<IOvIDIterator> it(capabilities->NewIterator());
    if (!it) return call.Complete(kOvTARNResult_OutOfMemory);
    // The host's array must match exactly, neither smaller nor larger: with 12 capabilities a
    // param of 10 or 14 answers SizeMismatch and writes nothing.
    if (it->Count() != call.param) return call.Complete(kOvTARNResult_SizeMismatch);
    // With no capabilities a null pointer is accepted, because the loop below then writes no
    // record.
    if (call.param != 0 && call.data == 0) return call.Complete(kOvTARNResult_Unexpected);

    auto* records = static_cast<unsigned char*>(HostPointer(call.data));
    // Records are packed without gaps in iterator order, record i at i times the record size. If a
    // capability is missing midway, the records before it stay filled.
    for (std::size_t i = 0; !it->AtEnd(); it->Next(), ++i) {
        OvRef<IOvCapability> capability = Ask<IOvCapability>(capabilities->Find(it->Current()), kOvIID_Capability);
        if (!capability) return call.Complete(kOvTARNResult_Unexpected);
        // A description that could not be read keeps what the capability wrote.
        capability->GetCapInfo(reinterpret_cast<TARNCapInfoRecord*>(records + sizeof(TARNCapInfoRecord) * i));
    }
    return call.Complete(kOvTARNResult_Success);
}

// ---- 5 to 9, 13 through the queue; 10 Mark; 11 AbortToMark; 12 Abort --------------------------------

i32 ThroughQueue(const Call& call) {
    // Only this missing-interface path completes here; calling Complete after Execute would run
    // the host's completion twice.
    OvRef<IOvCommandControl> commands = Ask<IOvCommandControl>(call.Ref(), kOvIID_CommandControl);
    if (!commands) return call.Complete(kOvTARNResult_Unexpected);
    bool done = true;
    // Execute calls the completion itself, also on failure.
    if (!commands->Execute(call.object, call.command, call.param, call.dataType, call.data, call.completion,
                           call.hostReference, &done)) {
        return MapAndReport(commands.get());
    }
    // Pending means the operation has not finished inside this call.
    return done ? kOvTARNResult_Success : kOvTARNResult_Pending;
}

i32 Mark(const Call& call) {
    OvRef<IOvCommandControl> commands = Ask<IOvCommandControl>(call.Ref(), kOvIID_CommandControl);
    if (!commands) return call.Complete(kOvTARNResult_Unexpected);
    // The mark's completion comes from the queue.
    if (!commands->Mark(call.object, call.command, call.param, call.dataType, call.data, call.completion,
                        call.hostReference)) {
        return MapAndReport(commands.get());
    }
    // Success says that the mark was accepted, not that the queue has reached it.
    return kOvTARNResult_Success;
}

i32 Abort(const Call& call) {
    OvRef<IOvCommandControl> commands = Ask<IOvCommandControl>(call.Ref(), kOvIID_CommandControl);
    if (!commands) return call.Complete(kOvTARNResult_Unexpected);
    // AbortToMark and Abort share this handler; they differ only in how much of the queue they
    // drop.
    const bool aborted = call.command == kOvTARNCommand_AbortToMark ? commands->AbortToMark() : commands->AbortAll();
    // On failure the error is mapped and reported while the argument is evaluated, so the report
    // precedes the completion.
    return call.Complete(aborted ? kOvTARNResult_Success : MapAndReport(commands.get()));
}

// ---- 14 GetParent ---------------------------------------------------------------------------------

i32 GetParent(const Call& call) {
    IOvUnknown* object = call.Ref();
    // An object may be closed while its record still carries a reference; that answers
    // ObjectClosed before any parent is looked up.
    if (OvRef<IOvTARNObjectControl> state = Ask<IOvTARNObjectControl>(object, kOvIID_TARNObjectControl);
        state && !state->IsOpen()) {
        return call.Complete(kOvTARNResult_ObjectClosed);
    }
    OvRef<IOvParent> link = Ask<IOvParent>(object, kOvIID_Parent);
    if (!link) return call.Complete(kOvTARNResult_Unexpected);
    OvRef<IOvTARNObjectControl> parent(QueryParentAs<IOvTARNObjectControl>(link.get(), kOvIID_TARNObjectControl));
    if (!parent) return call.Complete(kOvTARNResult_Unexpected);
    const TARNObjectRecord* kept = parent->GetClientRecord();
    if (kept == nullptr || call.data == 0) return call.Complete(kOvTARNResult_Unexpected);
    // Copies the whole record, including moduleRef, without counting another reference for it.
    std::memcpy(HostPointer(call.data), kept, sizeof(TARNObjectRecord));
    return call.Complete(kOvTARNResult_Success);
}

// ---- Pre-checks -----------------------------------------------------------------------------------

// 0 to go on (147 sets the deferred failure and goes on), else the result that ends the command.
i32 RunPreChecks(const Call& call) {
    IOvUnknown* object = call.Ref();
    if (object == nullptr) return 0;  // the command itself answers the missing object
    // The removal check applies to source records only and comes first: a 134 from it ends the
    // command and skips the poll. A 147 sets the flag and is turned into 0, so the poll and the
    // command still run.
    i32 answer = 0;
    if (call.object->objectType == kOvTARNObjectType_Source)
        answer = CheckSourceBusy(object, call.command, call.dataType);
    if (answer == kOvTARNResult_DeferredFailure) {
        g_deferredFailure = 1;
        answer = 0;
    }
    if (answer != 0) return answer;
    // Called for other object types too; PollSourceEvents itself answers 0 for an object that is
    // not a source.
    answer = PollSourceEvents(object, call.command, call.param, call.dataType);
    if (answer == kOvTARNResult_DeferredFailure) {
        g_deferredFailure = 1;
        answer = 0;
    }
    return answer;
}

}  // namespace

i32 TarnEntry(TARNObjectRecord* object, u32 command, u32 param, u32 dataType, TARNData data,
              TARNCompletionCallback completion, u64 hostReference) {
    const Call call{object, command, param, dataType, data, completion, hostReference};
    // Commands are unsigned, so this one bound is enough, and it lets the switch below treat its
    // default as the queued commands.
    if (command > kOvTARNCommand_Last) return call.Complete(kOvTARNResult_NotSupported);
    // Handled before the null check because a null object is valid here, and without pre-checks
    // because the child does not exist yet.
    if (command == kOvTARNCommand_Open) return Open(call);
    // Every other command names an opened object.
    if (object == nullptr || object->moduleRef == nullptr) return call.Complete(kOvTARNResult_Unexpected);

    // Both pre-checks let Close pass, so a source whose camera is gone can still be closed.
    const i32 checked = RunPreChecks(call);
    if (checked != 0) return call.Complete(checked);

    switch (command) {
    case kOvTARNCommand_Async:
        return Async(call);
    case kOvTARNCommand_Close:
        return Close(call);
    case kOvTARNCommand_GetCapCount:
        return GetCapCount(call);
    case kOvTARNCommand_GetCapInfo:
        return GetCapInfo(call);
    case kOvTARNCommand_Mark:
        return Mark(call);
    case kOvTARNCommand_AbortToMark:
    case kOvTARNCommand_Abort:
        return Abort(call);
    case kOvTARNCommand_GetParent:
        return GetParent(call);
    default:
        return ThroughQueue(call);  // 5 to 9 and 13
    }
}

}  // namespace ov
