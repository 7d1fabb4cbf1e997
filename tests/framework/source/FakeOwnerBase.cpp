/*
 * Gives the fake objects their reference counting, interface lookup, capability ownership and
 * scripted failures. Interfaces handed out for error and device are members of this object, so
 * their references are counted on the object itself. Add takes a reference that Detach or the
 * destructor gives back.
 */
#include "FakeOwnerBase.h"

#include <algorithm>

namespace ov::captest {

FakeOwnerBase::FakeOwnerBase(u32 kind, u32 itemId) : kind_(kind), itemId_(itemId) {
    ++g_live;
    device.On(testsupport::DeviceOp::DeviceRemoved, [](testsupport::DeviceCall&) { return true; });
}

FakeOwnerBase::~FakeOwnerBase() {
    for (auto& [id, capability] : capabilities) capability->Release();
    --g_live;
}

i32 FakeOwnerBase::QueryInterface(u32 iid, void** out) {
    *out = nullptr;
    // Checked ahead of the switch, so a test can withhold even the common interfaces.
    if (std::find(withheld.begin(), withheld.end(), iid) != withheld.end()) return kOvE_NoInterface;
    switch (iid) {
    case kOvIID_Unknown:
    case kOvIID_CapabilityManager:
        *out = static_cast<IOvCapabilityManager*>(this);
        break;
    case kOvIID_Error:
        *out = static_cast<IOvError*>(&error);
        break;
    case kOvIID_IDControl:
        *out = static_cast<IOvIDControl*>(this);
        break;
    case kOvIID_RM5DeviceControl:
        *out = static_cast<IOvRM5DeviceControl*>(&device);
        break;
    default:
        *out = OwnInterface(iid);
        if (*out == nullptr) return kOvE_NoInterface;
    }
    AddRef();
    return kOvS_OK;
}

i32 FakeOwnerBase::Release() {
    // Kept in a local because refs no longer exists after delete this.
    const i32 count = --refs;
    if (count == 0) delete this;
    return count;
}

IOvUnknown* FakeOwnerBase::Find(u32 capabilityId) {
    auto it = capabilities.find(capabilityId);
    return it == capabilities.end() ? nullptr : it->second;
}

void FakeOwnerBase::Add(u32 id, IOvUnknown* capability) {
    // Taken before the old entry is released, so adding the same object again cannot drop its last
    // reference.
    capability->AddRef();
    IOvUnknown*& slot = capabilities[id];
    if (slot != nullptr) slot->Release();
    slot = capability;
    if (OvRef<IOvParent> link = QueryRef<IOvParent>(capability, kOvIID_Parent)) {
        link->SetParent(static_cast<IOvCapabilityManager*>(this));
    }
}

void FakeOwnerBase::Detach() {
    for (auto& [id, capability] : capabilities) {
        // Terminate comes before the parent is cleared, and the releases wait until the whole loop
        // is done.
        if (OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(capability, kOvIID_Initialize)) init->Terminate();
        if (OvRef<IOvParent> link = QueryRef<IOvParent>(capability, kOvIID_Parent)) link->SetParent(nullptr);
    }
    // Emptying the map first means Find returns null during the releases, and the destructor has
    // nothing left to release twice.
    auto held = std::move(capabilities);
    capabilities.clear();
    for (auto& [id, capability] : held) capability->Release();
    OnDetach();
}

bool FakeOwnerBase::Call(const char* name) {
    // Logged before the fail check, so scripted failures appear in calls too.
    calls.emplace_back(name);
    if (std::find(fail.begin(), fail.end(), name) != fail.end()) {
        error.Set(kFailKind, 0);
        return false;
    }
    return true;
}

}  // namespace ov::captest
