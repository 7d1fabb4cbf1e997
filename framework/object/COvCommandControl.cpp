/*
 * Runs commands against capabilities and keeps those that stay pending in a doubly linked queue.
 * Execute finds or makes the capability and calls its Operation; a finished step completes at
 * once, while a pending one is waited for if there is no callback and queued otherwise.
 * ProcessQueue later polls the queued tasks, and the abort methods empty the queue from its head.
 * Marks sit in the same queue and succeed only once they reach the head. busy_ guards the list
 * during a walk, because completions run host code that may call back in.
 */
#include "framework/object/COvCommandControl.h"

#include <windows.h>

#include <new>

#include "contracts/ErrorKinds.h"
#include "contracts/TarnResults.h"
#include "framework/core/ErrorKindToResult.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvAsyncHandler.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/IOvMainObjectMediator.h"
#include "framework/interfaces/IOvObjectMediator.h"
#include "framework/interfaces/IOvParent.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/AsyncTree.h"
#include "framework/core/EntryLock.h"

namespace ov {

// Runs no completions and aborts no tasks, so the queue has to be aborted before the object goes
// away.
COvCommandControl::~COvCommandControl() {
    while (head_ != nullptr) {
        PendingOperation* entry = head_;
        Unlink(entry);
        if (entry->capability != nullptr) entry->capability->Release();
        delete entry;
    }
}

PendingOperation* COvCommandControl::AllocateEntry() { return new (std::nothrow) PendingOperation(); }

void COvCommandControl::WaitStep() { ::Sleep(1); }

// New entries go to the tail; marks rely on this order to know what was queued before them.
void COvCommandControl::Append(PendingOperation* entry) {
    entry->next = nullptr;
    entry->prev = tail_;
    if (tail_ != nullptr) {
        tail_->next = entry;
    } else {
        head_ = entry;
    }
    tail_ = entry;
}

void COvCommandControl::Unlink(PendingOperation* entry) {
    if (entry->prev != nullptr) {
        entry->prev->next = entry->next;
    } else {
        head_ = entry->next;
    }
    if (entry->next != nullptr) {
        entry->next->prev = entry->prev;
    } else {
        tail_ = entry->prev;
    }
    // The links are cleared, so a walk must save entry->next before it unlinks.
    entry->prev = entry->next = nullptr;
}

// The entry must already be unlinked, since it is freed here. The capability is released only
// after the completion has run. Marks carry no capability.
void COvCommandControl::Finish(PendingOperation* entry, i32 result) {
    entry->Complete(result);
    if (entry->capability != nullptr) entry->capability->Release();
    delete entry;
}

// Translates whatever the carrier holds now, so the error must be set or copied before this call.
i32 COvCommandControl::MapOwnError() { return ErrorKindToResult(error_); }

bool COvCommandControl::Execute(TARNObjectRecord* object, u32 command, u32 param, u32 dataType, TARNData data,
                                TARNCompletionCallback completion, u64 hostReference, bool* done) {
    *done = true;
    auto complete = [&](i32 result) {
        if (completion == nullptr) return;
        // The entry lock is let go for the callback, as it is for the sleep in WaitForTask, so the
        // host can call in again.
        OutsideEntryLock hostProcedure;
        completion(object, command, param, dataType, data, hostReference, result);
    };
    auto fail = [&](u32 kind, u32 location) {
        error_->Set(kind, location, 0);
        complete(MapOwnError());
        return false;
    };

    OvRef<IOvUnknown> target;  // the capability, held for the call
    if (command == kOvTARNCommand_EnumChildren) {
        void* made = nullptr;
        // This command gets a fresh capability for each call, and param plays no part in choosing
        // it. The other commands use param as the id of a capability the owner already has.
        const i32 status = CreateInstance(kOvCLSID_CapEnumChildren, kOvIID_Unknown, &made);
        if (status != kOvS_OK || made == nullptr) {
            return fail(status == kOvE_OutOfMemory ? kOvErrorKind_OutOfMemory : kOvErrorKind_Unexpected,
                        OV_LOC(kOvUnit_ObjectBase));
        }
        target.Reset(static_cast<IOvUnknown*>(made));
        OvRef<IOvCapabilityManager> capabilities = QueryRef<IOvCapabilityManager>(owner_, kOvIID_CapabilityManager);
        OvRef<IOvParent> link = QueryRef<IOvParent>(target.get(), kOvIID_Parent);
        if (!capabilities || !link) return fail(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase));
        // The link goes to the capability manager, but the new capability asks it for the child
        // manager as well, so its QueryInterface has to answer for both. Without the link,
        // Operation would fail at its first lookup.
        link->SetParent(capabilities.get());
    } else {
        OvRef<IOvCapabilityManager> capabilities = QueryRef<IOvCapabilityManager>(owner_, kOvIID_CapabilityManager);
        IOvUnknown* found = capabilities ? capabilities->Find(param) : nullptr;
        if (found == nullptr) return fail(kOvErrorKind_NotPermitted, OV_LOC(kOvUnit_ObjectBase));
        // Find's pointer is not counted for this call, so a reference is added before target takes
        // it over; target releases it on return.
        found->AddRef();
        target.Reset(found);
    }

    OvRef<IOvCapability> capability = QueryRef<IOvCapability>(target.get(), kOvIID_Capability);
    if (!capability) return fail(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase));

    OvTask task = 0;
    const u32 step = capability->Operation(command, dataType, data, &task);
    if (step == kOvStep_Done) {
        complete(kOvTARNResult_Success);
        return true;
    }
    if (step == kOvStep_Failed) {
        error_->CopyFrom(capability.get());
        complete(MapOwnError());
        return false;
    }
    if (step != kOvStep_Pending) return fail(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase));

    // Without a callback there is nobody to tell later, so the result has to come from the return
    // value and the error carrier.
    if (completion == nullptr) return WaitForTask(capability.get(), task);

    // A pending task that cannot be queued is aborted here: nobody else would ever end it.
    if (busy_) {
        error_->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase), 0);
        capability->AbortTask(task);
        return false;
    }
    busy_ = true;
    PendingOperation* entry = AllocateEntry();
    if (entry == nullptr) {
        error_->Set(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_ObjectBase), 0);
        capability->AbortTask(task);
        busy_ = false;
        complete(MapOwnError());
        return false;
    }
    entry->object = object;
    entry->command = command;
    entry->param = param;
    entry->dataType = dataType;
    entry->data = data;
    entry->completion = completion;
    entry->hostReference = hostReference;
    // From here Finish or the destructor releases this reference; target still holds its own until
    // Execute returns.
    entry->capability = capability.Detach();  // the queue's reference
    entry->task = task;
    Append(entry);
    *done = false;
    busy_ = false;
    return true;
}

bool COvCommandControl::WaitForTask(IOvCapability* capability, OvTask task) {
    // Stepping the tree runs host callbacks, which may close this object.
    owner_->AddRef();
    OvRef<IOvUnknown> keepAlive(owner_);
    OvRef<IOvIDControl> ids = QueryRef<IOvIDControl>(owner_, kOvIID_IDControl);
    void* made = nullptr;
    OvRef<IOvMainObjectMediator> registry;
    if (CreateInstance(kOvCLSID_MainObjectMediator, kOvIID_MainObjectMediator, &made) == kOvS_OK) {
        registry.Reset(static_cast<IOvMainObjectMediator*>(made));
    }

    for (;;) {
        // The poll comes before the first sleep, so a task that has already ended returns without
        // delay.
        const u32 step = capability->Poll(task);
        if (step == kOvStep_Done) return true;
        if (step == kOvStep_Failed) {
            error_->CopyFrom(capability);
            return false;
        }
        if (step != kOvStep_Pending) {
            error_->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase), 0);
            return false;
        }

        // The module's whole open tree is stepped, so other objects' queues go on completing.
        bool stepped = false;
        // The module is looked up again on each round, because host callbacks or other threads may
        // have changed things since the last one. If the id control or registry is missing, facade
        // stays null and the wait ends with an error.
        IOvErrorFacade* facade =
            (ids && registry) ? registry->GetErrorFacade(static_cast<i32>(ids->GetModuleId())) : nullptr;
        IOvChildManager* module = nullptr;
        void* answer = nullptr;
        if (facade != nullptr && facade->QueryInterface(kOvIID_ObjectMediator, &answer) == kOvS_OK) {
            module = static_cast<IOvObjectMediator*>(answer)->GetModule();
            facade->Release();  // the facade's answer for its member counts the facade
        }
        if (module == nullptr) {
            error_->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase), 0);
        } else if (OvRef<IOvAsyncHandler> handler = QueryRef<IOvAsyncHandler>(module, kOvIID_AsyncHandler); !handler) {
            error_->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase), 0);
        } else if (AsyncTree(error_, module)) {
            // AsyncTree covers only what lies below the module, so the module's own step follows
            // here. Its done flag is ignored: what ends this wait is the polled task, not an idle
            // tree.
            bool unused = true;
            if (handler->Async(&unused)) {
                stepped = true;
            } else {
                error_->CopyFrom(module);
            }
        }
        if (!stepped) {
            // The wait gives up: end the task, which nothing would poll again.
            capability->AbortTask(task);
            return false;
        }
        {
            // Another host thread may call meanwhile.
            OutsideEntryLock sleeping;
            WaitStep();
        }
    }
}

bool COvCommandControl::ProcessQueue(bool* done) {
    // An empty queue leaves *done alone. The flag is only ever cleared here, so the caller must
    // preset it to true.
    if (head_ == nullptr) return true;
    // Reached when a completion calls back in during a walk; the outer walk goes on with the
    // entries, and this call only reports that work is left.
    if (busy_) {
        *done = false;
        return true;
    }
    // A host callback inside the walk may close and release the object; it lives until the walk ends.
    owner_->AddRef();
    OvRef<IOvUnknown> keepAlive(owner_);
    busy_ = true;
    PendingOperation* entry = head_;
    while (entry != nullptr) {
        if (entry->IsMark()) {
            PendingOperation* next = entry->next;
            // A mark further back stays put. With A, mark, B queued, B may finish first and
            // complete, but the mark waits until A is gone.
            if (entry == head_) {  // everything queued before it has completed
                Unlink(entry);
                Finish(entry, kOvTARNResult_Success);
            }
            entry = next;
            continue;
        }

        const u32 step = entry->capability->Poll(entry->task);
        if (step == kOvStep_Pending) {
            entry = entry->next;
            continue;
        }
        PendingOperation* next = entry->next;
        Unlink(entry);
        if (step == kOvStep_Done) {
            PendingOperation* mark = nullptr;
            // Unlinking the entry may bring a mark to the head. With A, mark, B and A done, the
            // mark is taken out too and completes right after A, and the walk goes on at B. With X
            // still pending before A, the head is X and the mark stays.
            if (next != nullptr && next->IsMark() && next == head_) {
                mark = next;
                next = mark->next;
                Unlink(mark);
            }
            // This happens only when the list is empty, so next is null and no saved pointer can
            // go stale. Taking the mark out first matters: with just A and a mark, the queue
            // counts as empty here.
            if (head_ == nullptr) busy_ = false;  // a completion may queue the next command
            Finish(entry, kOvTARNResult_Success);
            if (mark != nullptr) Finish(mark, kOvTARNResult_Success);
            entry = next;
            continue;
        }

        if (step == kOvStep_Failed) {
            error_->CopyFrom(entry->capability);
        } else {
            error_->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase), 0);
        }
        // One failure ends the walk; the entries behind it keep their place and are polled by the
        // next call.
        Finish(entry, MapOwnError());
        if (head_ != nullptr) *done = false;
        busy_ = false;
        return false;
    }
    if (head_ != nullptr) *done = false;
    busy_ = false;
    return true;
}

// Queues an entry with no capability or task, which completes with success once nothing is ahead
// of it. On an empty queue that is the next ProcessQueue, not this call.
bool COvCommandControl::Mark(TARNObjectRecord* object, u32 command, u32 param, u32 dataType, TARNData data,
                             TARNCompletionCallback completion, u64 hostReference) {
    PendingOperation* entry = AllocateEntry();
    if (entry == nullptr) {
        error_->Set(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_ObjectBase), 0);
        return false;
    }
    entry->object = object;
    entry->command = command;
    entry->param = param;
    entry->dataType = dataType;
    entry->data = data;
    entry->completion = completion;
    entry->hostReference = hostReference;
    Append(entry);
    return true;
}

bool COvCommandControl::AbortAll() {
    if (busy_) {
        error_->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase), 0);
        return false;
    }
    busy_ = true;
    while (head_ != nullptr) {
        PendingOperation* entry = head_;
        Unlink(entry);
        // A mark has no task to abort; it is still completed as aborted, like the rest.
        if (!entry->IsMark()) entry->capability->AbortTask(entry->task);
        Finish(entry, kOvTARNResult_Aborted);
    }
    busy_ = false;
    return true;
}

bool COvCommandControl::AbortToMark() {
    if (busy_) {
        error_->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase), 0);
        return false;
    }
    busy_ = true;
    while (head_ != nullptr) {
        PendingOperation* entry = head_;
        Unlink(entry);
        const bool mark = entry->IsMark();
        if (!mark) entry->capability->AbortTask(entry->task);
        Finish(entry, kOvTARNResult_Aborted);
        // The mark itself is aborted too, then the loop stops: A, mark, B leaves B queued. Without
        // a mark the whole queue is emptied.
        if (mark) break;
    }
    busy_ = false;
    return true;
}

}  // namespace ov
