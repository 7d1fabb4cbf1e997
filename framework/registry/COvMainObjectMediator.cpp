/*
 * Keeps the process-wide map from module id to module record and guards each access with one lock.
 * Register hands a record to the map, which owns it until Unregister takes it out and destroys it.
 * The getters lend pointers out of the record without raising a count.
 */
#include "framework/registry/COvMainObjectMediator.h"

#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"
#include "framework/registry/ModuleRegistry.h"
#include "os/CriticalSection.h"

namespace ov {
namespace {

// The map is looked up from any host's thread (error reports) while another opens or closes a module
// object. Taken last: nothing else is taken, and nothing is released, under it.
os::CriticalSection g_mapLock;

}  // namespace

i32 COvMainObjectMediator::QueryInterface(u32 iid, void** out) {
    return AnswerAsOneInterface<IOvMainObjectMediator, kOvIID_MainObjectMediator>(*this, iid, out);
}

i32 COvMainObjectMediator::Release() {
    const i32 left = --refs_;
    if (left == 0) delete this;
    return left;
}

IOvErrorFacade* COvMainObjectMediator::GetErrorFacade(i32 moduleId) {
    os::LockGuard guard(g_mapLock);
    auto& map = ModuleRegistryMap();
    auto it = map.find(moduleId);
    // The pointer is borrowed: it rests on the record's reference, which Unregister gives back.
    return it == map.end() ? nullptr : it->second->errorFacade;
}

IOvRM5DeviceControl* COvMainObjectMediator::GetDeviceControl(i32 moduleId) {
    os::LockGuard guard(g_mapLock);
    auto& map = ModuleRegistryMap();
    auto it = map.find(moduleId);
    return it == map.end() ? nullptr : it->second->deviceControl;
}

bool COvMainObjectMediator::Register(i32 moduleId, ModuleRecord* record) {
    os::LockGuard guard(g_mapLock);
    // An id already present is left as it is: a second Register for module 3 answers false, and
    // its record still belongs to the caller.
    return ModuleRegistryMap().emplace(moduleId, record).second;
}

bool COvMainObjectMediator::Unregister(i32 moduleId) {
    ModuleRecord* record = nullptr;
    {
        os::LockGuard guard(g_mapLock);
        auto& map = ModuleRegistryMap();
        auto it = map.find(moduleId);
        if (it == map.end()) return false;
        // The record leaves the map under the lock but is released after it, so code run by those
        // releases can use the registry without holding up other threads.
        record = it->second;
        map.erase(it);
    }
    ReleaseInterface(record->deviceControl);
    ReleaseInterface(record->errorFacade);
    // Register therefore needs a record made with new.
    delete record;
    return true;
}

bool COvMainObjectMediator::IsEmpty() {
    os::LockGuard guard(g_mapLock);
    return ModuleRegistryMap().empty();
}

}  // namespace ov
