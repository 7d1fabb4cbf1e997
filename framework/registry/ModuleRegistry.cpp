/*
 * Builds a record with an error facade and a device control for each opened module object and
 * files it under a new id through a mediator. The first registration creates that mediator and
 * keeps it in g_holder; the unregistration that leaves the map empty lets it go. Both run under
 * ModuleObjectLock, and a failed registration frees its own record. The process attach must come
 * first, since both parts are given the instance handle it stored.
 */
#include "framework/registry/ModuleRegistry.h"

#include <new>

#include "contracts/TarnResults.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/registry/ModuleObjectLock.h"

namespace ov {
namespace {

i32 g_attachCount = 0;
void* g_instance = nullptr;
u32 g_moduleIdCounter = 0;
// Keeps one mediator alive from the first registration to the one that empties the map.
IOvMainObjectMediator** g_holder = nullptr;

// Also takes half-built records, whose pointers may still be null.
void FreeRecord(ModuleRecord* record) {
    ReleaseInterface(record->deviceControl);
    ReleaseInterface(record->errorFacade);
    delete record;
}

template <class T>
T* Create(u32 classId, u32 iid) {
    void* made = nullptr;
    if (CreateInstance(classId, iid, &made) != kOvS_OK) return nullptr;
    return static_cast<T*>(made);
}

}  // namespace

std::map<i32, ModuleRecord*>& ModuleRegistryMap() {
    // Built on first use, so the order in which static objects of other files are constructed does
    // not matter.
    static std::map<i32, ModuleRecord*> map;
    return map;
}

bool ModuleRegistryHeld() { return g_holder != nullptr; }

i32 CountProcessAttach(void* moduleInstance, u32 reason) {
    if (reason == kOvProcessAttach) {
        // Only the step from 0 to 1 stores the handle; a second attach takes the count to 2 and
        // leaves it.
        if (g_attachCount++ == 0) g_instance = moduleInstance;
    } else if (reason == kOvProcessDetach) {
        --g_attachCount;
    }
    return 1;
}

i32 ProcessAttachCount() { return g_attachCount; }

void* ModuleInstanceHandle() { return g_instance; }

u32 CurrentModuleId() { return g_moduleIdCounter; }

i32 RegisterModuleInstance() {
    os::LockGuard guard(ModuleObjectLock());
    auto* record = new (std::nothrow) ModuleRecord();
    if (record == nullptr) return kOvTARNResult_OutOfMemory;

    record->errorFacade = Create<IOvErrorFacade>(kOvCLSID_ErrorFacade, kOvIID_ErrorFacade);
    if (record->errorFacade == nullptr || !record->errorFacade->Initialize()) {
        FreeRecord(record);
        return kOvTARNResult_OutOfMemory;
    }
    record->errorFacade->SetInstance(g_instance);

    // This instance only carries the handle to the device layer; the module object opens its own.
    record->deviceControl = Create<IOvRM5DeviceControl>(kOvCLSID_RM5DeviceControl, kOvIID_RM5DeviceControl);
    if (record->deviceControl == nullptr) {
        FreeRecord(record);
        return kOvTARNResult_OutOfMemory;
    }
    record->deviceControl->SetInstanceHandle(g_instance);

    if (g_holder == nullptr) {
        auto** holder = new (std::nothrow) IOvMainObjectMediator*(nullptr);
        if (holder != nullptr) {
            *holder = Create<IOvMainObjectMediator>(kOvCLSID_MainObjectMediator, kOvIID_MainObjectMediator);
            if (*holder == nullptr) {
                delete holder;
                holder = nullptr;
            }
        }
        if (holder == nullptr) {
            FreeRecord(record);
            return kOvTARNResult_OutOfMemory;
        }
        g_holder = holder;
    }

    // An id is spent only on success: after two registrations a refused third one tries 3 and sets
    // the counter back to 2, so the next gets 3.
    ++g_moduleIdCounter;
    if (!(*g_holder)->Register(static_cast<i32>(g_moduleIdCounter), record)) {
        --g_moduleIdCounter;
        FreeRecord(record);
        return kOvTARNResult_OutOfMemory;
    }
    return kOvTARNResult_Success;
}

void UnregisterModuleInstance(u32 moduleId) {
    os::LockGuard guard(ModuleObjectLock());
    if (g_holder == nullptr) return;
    (*g_holder)->Unregister(static_cast<i32>(moduleId));
    if ((*g_holder)->IsEmpty()) {
        IOvMainObjectMediator** holder = g_holder;
        // Cleared before the release, so ModuleRegistryHeld already answers false while the
        // mediator goes.
        g_holder = nullptr;
        (*holder)->Release();
        delete holder;
    }
}

}  // namespace ov
