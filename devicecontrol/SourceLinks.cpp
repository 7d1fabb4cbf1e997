/*
 * Walks from a parent to its module's object mediator, by way of the main mediator's error facade
 * for the module id, and from a source to its event procedure by way of its capability manager.
 */
#include "devicecontrol/SourceLinks.h"

#include "contracts/CapabilityIds.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/IOvMainObjectMediator.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

bool FindModuleObjectMediator(COvParent& parent, IOvObjectMediator*& mediator) {
    void* parentBase = nullptr;
    // Having no parent counts as success, with mediator left as it was.
    if (parent.QueryParent(kOvIID_Unknown, &parentBase) != kOvS_OK || parentBase == nullptr) return true;
    // Wrapped before mediator is tested, so that the early return below leaves the owner in the
    // OvRef's hands too.
    OvRef<IOvUnknown> owner(static_cast<IOvUnknown*>(parentBase));
    if (mediator != nullptr) return true;

    void* mainOut = nullptr;
    if (CreateInstance(kOvCLSID_MainObjectMediator, kOvIID_MainObjectMediator, &mainOut) != kOvS_OK ||
        mainOut == nullptr)
        return false;
    OvRef<IOvMainObjectMediator> main(static_cast<IOvMainObjectMediator*>(mainOut));
    OvRef<IOvIDControl> ids = QueryRef<IOvIDControl>(owner.get(), kOvIID_IDControl);
    if (!ids) return false;
    IOvErrorFacade* facade = main->GetErrorFacade(static_cast<i32>(ids->GetModuleId()));
    void* answer = nullptr;
    if (facade == nullptr || facade->QueryInterface(kOvIID_ObjectMediator, &answer) != kOvS_OK || answer == nullptr)
        return false;
    // The facade's answer for its member counts the facade: keep a reference on the mediator itself.
    mediator = static_cast<IOvObjectMediator*>(answer);
    // Must come before the facade's release: the query was counted on the facade, and that count
    // is given back next.
    mediator->AddRef();
    facade->Release();
    return true;
}

OvRef<IOvEventProc> EventProcOf(IOvUnknown* source) {
    OvRef<IOvCapabilityManager> manager = QueryRef<IOvCapabilityManager>(source, kOvIID_CapabilityManager);
    if (!manager) return {};
    return QueryRef<IOvEventProc>(manager->Find(kOvCapId_EventProc), kOvIID_EventProc);
}

}  // namespace ov
