#include "framework/registry/COvMainObjectMediator.h"

#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"
#include "framework/registry/ModuleRegistry.h"

namespace ov {

i32 COvMainObjectMediator::QueryInterface(u32 iid, void** out) {
    return AnswerAsOneInterface<IOvMainObjectMediator, kOvIID_MainObjectMediator>(*this, iid, out);
}

i32 COvMainObjectMediator::Release() {
    const i32 left = --refs_;
    if (left == 0) delete this;
    return left;
}

IOvErrorFacade* COvMainObjectMediator::GetErrorFacade(i32 moduleId) {
    auto& map = ModuleRegistryMap();
    auto it = map.find(moduleId);
    return it == map.end() ? nullptr : it->second->errorFacade;
}

IOvRM5DeviceControl* COvMainObjectMediator::GetDeviceControl(i32 moduleId) {
    auto& map = ModuleRegistryMap();
    auto it = map.find(moduleId);
    return it == map.end() ? nullptr : it->second->deviceControl;
}

bool COvMainObjectMediator::Register(i32 moduleId, ModuleRecord* record) {
    return ModuleRegistryMap().emplace(moduleId, record).second;
}

bool COvMainObjectMediator::Unregister(i32 moduleId) {
    auto& map = ModuleRegistryMap();
    auto it = map.find(moduleId);
    if (it == map.end()) return false;
    ModuleRecord* record = it->second;
    map.erase(it);
    ReleaseInterface(record->deviceControl);
    ReleaseInterface(record->errorFacade);
    delete record;
    return true;
}

bool COvMainObjectMediator::IsEmpty() { return ModuleRegistryMap().empty(); }

}  // namespace ov
