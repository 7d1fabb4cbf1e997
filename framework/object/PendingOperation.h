#pragma once
// One entry of an object's command queue: the command's values as the host passed them, the
// capability (one reference; null for a mark) and the task its Operation handed back.
#include "contracts/TarnTypes.h"
#include "framework/interfaces/IOvCapability.h"
#include "framework/core/EntryLock.h"

namespace ov {

struct PendingOperation {
    TARNObjectRecord* object = nullptr;
    u32 command = 0;
    u32 param = 0;
    u32 dataType = 0;
    TARNData data = 0;
    TARNCompletionCallback completion = nullptr;
    u64 hostReference = 0;
    IOvCapability* capability = nullptr;
    OvTask task = 0;

    // Queue links, owned by the queue.
    PendingOperation* prev = nullptr;
    PendingOperation* next = nullptr;

    bool IsMark() const { return capability == nullptr; }
    void Complete(i32 result) const {
        if (completion == nullptr) return;
        OutsideEntryLock hostProcedure;
        completion(object, command, param, dataType, data, hostReference, result);
    }
};

}  // namespace ov
