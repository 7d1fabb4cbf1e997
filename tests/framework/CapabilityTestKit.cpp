#include "CapabilityTestKit.h"

#include <algorithm>

#include "framework/interfaces/ClassFactory.h"
#include "framework/text/ResourceManager.h"

namespace ov {

// The tests' class table: the module's text resource manager only.
i32 CreateInstance(u32 classId, u32 iid, void** out) {
    *out = nullptr;
    if (classId != kOvCLSID_ResourceManager) return kOvE_ClassNotRegistered;
    if (captest::g_noResourceManager) return kOvE_OutOfMemory;
    text::ModuleTextTable().Build();
    auto* manager = new COvResourceManager();
    const i32 status = manager->QueryInterface(iid, out);
    // A new manager holds no reference yet. If the query fails, the AddRef and Release pair takes
    // the count from 0 to 1 and back, which frees it.
    if (status != kOvS_OK) {
        manager->AddRef();
        manager->Release();
    }
    return status;
}

namespace captest {

int g_live = 0;
bool g_noResourceManager = false;

i32 RecordingObserver::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_Unknown || iid == kOvIID_IDObserver) {
        *out = static_cast<IOvIDObserver*>(this);
    } else if (iid == kOvIID_Error) {
        *out = static_cast<IOvError*>(&error);
    } else {
        *out = nullptr;
        return kOvE_NoInterface;
    }
    AddRef();
    return kOvS_OK;
}

i32 RecordingObserver::Release() {
    // The count is copied first, because refs no longer exists after the delete.
    const i32 count = --refs;
    if (count == 0) delete this;
    return count;
}

bool RecordingObserver::OnIDChanged(u32 capabilityId, u32 flag) {
    // Recorded before the hook runs, so the hook already sees this call.
    calls.emplace_back(capabilityId, flag);
    if (during) during();
    if (!answer) error.Set(refuseKind, 0);
    return answer;
}

i32 FakeEventProc::QueryInterface(u32 iid, void** out) {
    if (iid != kOvIID_Unknown && iid != kOvIID_EventProc) {
        *out = nullptr;
        return kOvE_NoInterface;
    }
    *out = static_cast<IOvEventProc*>(this);
    AddRef();
    return kOvS_OK;
}

i32 FakeEventProc::Release() {
    const i32 count = --refs;
    if (count == 0) delete this;
    return count;
}

FakeOwner::~FakeOwner() {
    for (auto& [id, capability] : capabilities) capability->Release();
    --g_live;
}

i32 FakeOwner::QueryInterface(u32 iid, void** out) {
    *out = nullptr;
    // Tested before the switch, so a test can withhold any interface, even the basic one.
    if (std::find(withheld.begin(), withheld.end(), iid) != withheld.end()) return kOvE_NoInterface;
    switch (iid) {
    case kOvIID_Unknown:
    case kOvIID_CapabilityManager:
        *out = static_cast<IOvCapabilityManager*>(this);
        break;
    case kOvIID_IDControl:
        *out = static_cast<IOvIDControl*>(this);
        break;
    // The device is a member, so the reference counted below is the owner's and keeps both alive.
    case kOvIID_RM5DeviceControl:
        *out = static_cast<IOvRM5DeviceControl*>(&device);
        break;
    default:
        return kOvE_NoInterface;
    }
    AddRef();
    return kOvS_OK;
}

i32 FakeOwner::Release() {
    const i32 count = --refs;
    if (count == 0) delete this;
    return count;
}

// Returns a borrowed pointer without AddRef, or null for an unknown id.
IOvUnknown* FakeOwner::Find(u32 capabilityId) {
    auto it = capabilities.find(capabilityId);
    return it == capabilities.end() ? nullptr : it->second;
}

void FakeOwner::Add(u32 id, IOvUnknown* capability) {
    capability->AddRef();
    capabilities[id] = capability;
}

}  // namespace captest
}  // namespace ov
