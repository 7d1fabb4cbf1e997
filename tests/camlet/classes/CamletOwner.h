/*
 * Surrounds a capability under test with what it looks up through its parent: the owner's
 * QueryInterface hands out ids, error object and device control, and Find hands out sibling
 * capabilities. A test adds capabilities, calls InitializeAll, scripts `device`, runs operations
 * and then reads `device`, the errors and `events.fired`. Detach takes the added capabilities down
 * again, at the latest from the destructor. The reference counts of the owner and of `events` only
 * count; both objects live by scope.
 */
#pragma once
// An object of Camlet's tree for its capabilities: capability manager and ids (source, item or data
// object by kind), a scripted device control and an event procedure that records what fires.
// Capabilities come from Camlet's own class table; Add makes the owner their parent.
#include <map>
#include <utility>
#include <vector>

#include "framework/capability/COvCapBase.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvParent.h"
#include "framework/interfaces/IOvTransValues.h"
#include "framework/interfaces/InterfaceIds.h"
#include "tests/support/FakeDeviceControl.h"

namespace ov::curlew::classtest {

class RecordedEvents final : public IOvEventProc {
public:
    i32 QueryInterface(u32 iid, void** out) override {
        *out = (iid == kOvIID_Unknown || iid == kOvIID_EventProc) ? static_cast<IOvEventProc*>(this) : nullptr;
        if (*out == nullptr) return kOvE_NoInterface;
        AddRef();
        return kOvS_OK;
    }
    i32 AddRef() override { return ++refs; }
    i32 Release() override { return --refs; }  // owned by the owner
    bool IsInstalled() override { return true; }
    void Fire(u32 event, u64 data) override { fired.emplace_back(event, data); }
    void Enable(bool) override {}
    bool IsInAddChildCallback() override { return false; }
    // Event and data must match in the same entry, at any position; order and repeats have to be
    // read from `fired` itself.
    bool Fired(u32 event, u64 data) const {
        for (const auto& f : fired)
            if (f == std::pair<u32, u64>{event, data}) return true;
        return false;
    }

    i32 refs = 1;
    std::vector<std::pair<u32, u64>> fired;
};

class CamletOwner final : public IOvCapabilityManager, public IOvIDControl {
public:
    static constexpr u32 kSourceId = 0x10;
    static constexpr u32 kItemId = 0x7E000042;

    explicit CamletOwner(u32 kind, u32 mask = 1) : kind_(kind), mask_(mask) {
        // Entered directly and not through Put, so `made_` lacks it and Detach neither terminates
        // nor releases it.
        capabilities_[3] = &events;  // the event procedure of capability 3
    }
    // The destructor body runs before the members are destroyed, so capabilities can still reach
    // `device`, `error` and `events` while they terminate.
    ~CamletOwner() override { Detach(); }

    i32 QueryInterface(u32 iid, void** out) override {
        switch (iid) {
        case kOvIID_Unknown:
        case kOvIID_CapabilityManager:
            *out = static_cast<IOvCapabilityManager*>(this);
            break;
        case kOvIID_IDControl:
            *out = static_cast<IOvIDControl*>(this);
            break;
        case kOvIID_Error:
            *out = static_cast<IOvError*>(&error);
            break;
        case kOvIID_RM5DeviceControl:
            *out = static_cast<IOvRM5DeviceControl*>(&device);
            break;
        default:
            *out = nullptr;
            return kOvE_NoInterface;
        }
        // The owner's count rises whichever interface was handed out, including those of its
        // members `error` and `device`.
        AddRef();
        return kOvS_OK;
    }
    i32 AddRef() override { return ++refs_; }
    i32 Release() override { return --refs_; }  // lives on the test's stack

    IOvIDIterator* NewIterator() override { return nullptr; }
    // Adds no reference: a caller that released the result would take away the one the owner
    // holds.
    IOvUnknown* Find(u32 capabilityId) override {
        auto it = capabilities_.find(capabilityId);
        return it == capabilities_.end() ? nullptr : it->second;
    }
    u32 GetMask() override { return mask_; }
    void SetMask(u32 mask) override { mask_ = mask; }
    bool CreateAll() override { return true; }
    void TerminateAll() override {}
    bool DeclareCapabilities() override { return true; }
    void AddClass(u32, u32, u32) override {}

    u32 GetModuleId() override { return 1; }
    u32 GetSourceId() override { return kSourceId; }
    u32 GetThirdId() override { return 0; }
    u32 GetItemId() override { return kind_ == kOvObjectKind_Source ? 0 : kItemId; }
    u32 GetDataObjectId() override { return 0; }
    u32 GetKind() override { return kind_; }
    void SetModuleId(u32) override {}
    void SetSourceId(u32) override {}
    void SetThirdId(u32) override {}
    void SetItemId(u32) override {}
    void SetDataObjectId(u32) override {}
    void SetKind(u32) override {}
    bool CopyFrom(IOvUnknown*) override { return true; }

    // Makes class `classId` through Camlet's factory as capability `capabilityId`; null when refused.
    COvCapBase* Add(u32 classId, u32 capabilityId) {
        void* out = nullptr;
        if (CreateInstance(classId, kOvIID_Capability, &out) != kOvS_OK) return nullptr;
        // The cast from void* is valid because the object was requested as kOvIID_Capability. The
        // new reference passes to Put.
        return Put(capabilityId, static_cast<IOvCapability*>(out));
    }
    // Takes over the reference of a capability made by the test.
    COvCapBase* Put(u32 capabilityId, IOvCapability* cap) {
        // Needs an id not yet in use: the map keeps one pointer per id, while `made_`, which
        // Detach follows, gains an entry on every call.
        capabilities_[capabilityId] = cap;
        made_.push_back(capabilityId);
        OvRef<IOvParent> link = QueryRef<IOvParent>(cap, kOvIID_Parent);
        if (link) link->SetParent(static_cast<IOvCapabilityManager*>(this));
        // Null when the object does not derive from COvCapBase; the owner holds it all the same.
        return dynamic_cast<COvCapBase*>(cap);
    }
    // Initializes what Add made, in capability-id order as the capability manager does.
    bool InitializeAll() {
        // The map iterates by ascending id, so capabilities added as 20, 2, 4 are initialized as
        // 2, 4, 20. The first failure stops the loop and leaves later ones uninitialized.
        for (auto& [id, cap] : capabilities_) {
            if (id == 3) continue;
            OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(cap, kOvIID_Initialize);
            if (init && !init->Initialize()) return false;
        }
        return true;
    }
    void Detach() {
        // Every capability is terminated and unlinked before one is released, so a sibling found
        // during Terminate still exists.
        for (u32 id : made_) {
            IOvUnknown* cap = capabilities_[id];
            if (OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(cap, kOvIID_Initialize)) init->Terminate();
            if (OvRef<IOvParent> link = QueryRef<IOvParent>(cap, kOvIID_Parent)) link->SetParent(nullptr);
        }
        for (u32 id : made_) {
            capabilities_[id]->Release();
            capabilities_.erase(id);
        }
        // Makes a second call do nothing, so a test may detach early and leave the destructor to
        // run again.
        made_.clear();
    }

    COvError error{static_cast<IOvCapabilityManager*>(this)};
    // Declared after `error`, whose address it takes, and therefore destroyed before it.
    testsupport::FakeDeviceControl device{static_cast<IOvCapabilityManager*>(this), &error};
    RecordedEvents events;

private:
    u32 kind_;
    u32 mask_;
    i32 refs_ = 1;
    std::map<u32, IOvUnknown*> capabilities_;
    std::vector<u32> made_;
};

// The host's result of a capability's operation (0 done), as the entry point maps it.
i32 Host(COvCapBase* cap, u32 command, u32 dataType, TARNData data);

// Passes an address as the integer-like data argument; nothing is copied or owned, so the pointee
// must outlive its use.
template <class T>
TARNData Ptr(T* p) {
    return static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(p));
}

}  // namespace ov::curlew::classtest
