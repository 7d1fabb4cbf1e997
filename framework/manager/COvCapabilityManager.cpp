/*
 * Builds and tears down the capabilities of one object. CreateAll has the derived class fill the
 * pair list, makes one instance per pair into a map keyed by capability id, then links each one to
 * this manager and initialises it. The map holds one reference per capability until TerminateAll
 * gives it back. A failure after the declaration is recorded in the shared error object and
 * unwound through TerminateAll.
 */
#include "framework/manager/COvCapabilityManager.h"

#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvParent.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/manager/COvIDIterator.h"

namespace ov {

IOvIDIterator* COvCapabilityManager::NewIterator() { return NewIDIterator(&capabilities_); }

// Adds no reference: the pointer is good only while the map holds the capability.
IOvUnknown* COvCapabilityManager::Find(u32 capabilityId) {
    auto it = capabilities_.find(capabilityId);
    return it == capabilities_.end() ? nullptr : it->second;
}

void COvCapabilityManager::AddClass(u32 classId, u32 capabilityId, u32 mask) {
    // One common bit is enough: with a model mask of 0x4, a pair declared for 0x6 is listed and
    // one declared for 0x3 is not.
    if ((mask & mask_) != 0) declared_.push_back({classId, capabilityId});
}

void COvCapabilityManager::AddClasses(std::span<const CapabilityClassPair> pairs, u32 mask) {
    for (const CapabilityClassPair& pair : pairs) AddClass(pair.classId, pair.capabilityId, mask);
}

bool COvCapabilityManager::CreateAll() {
    if (!DeclareCapabilities()) return false;

    for (const CapabilityClassPair& pair : declared_) {
        void* made = nullptr;
        const i32 status = CreateInstance(pair.classId, kOvIID_Unknown, &made);
        if (status != kOvS_OK || made == nullptr) {
            error_->Set(status == kOvE_OutOfMemory ? kOvErrorKind_OutOfMemory : kOvErrorKind_Unexpected,
                        OV_LOC(kOvUnit_Managers), 0);
            TerminateAll();
            return false;
        }
        auto* capability = static_cast<IOvUnknown*>(made);
        auto [it, inserted] = capabilities_.emplace(pair.capabilityId, capability);
        if (!inserted) {
            // Two pairs with one capability id: the later one replaces the earlier.
            it->second->Release();
            it->second = capability;
        }
    }

    // All exist before any is initialised, so a capability may bind its siblings.
    for (auto it = capabilities_.begin(); it != capabilities_.end(); ++it) {
        IOvUnknown* capability = it->second;
        if (OvRef<IOvParent> link = QueryRef<IOvParent>(capability, kOvIID_Parent)) {
            link->SetParent(static_cast<IOvCapabilityManager*>(this));
        }
        if (OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(capability, kOvIID_Initialize)) {
            if (!init->Initialize()) {
                // The error is copied first, since TerminateAll releases the capability that
                // carries it.
                error_->CopyFrom(capability);
                // This also calls Terminate on capabilities the loop had not yet initialised, so a
                // Terminate must cope with that.
                TerminateAll();
                return false;
            }
        }
    }
    return true;
}

void COvCapabilityManager::TerminateAll() {
    // Every Terminate runs while its siblings still exist; then the map's references go.
    for (auto& [id, capability] : capabilities_) {
        if (OvRef<IOvInitialize> init = QueryRef<IOvInitialize>(capability, kOvIID_Initialize)) init->Terminate();
    }
    // The member map is emptied before the releases, so a call back into Find meets no
    // half-released entry and a second TerminateAll does nothing.
    std::map<u32, IOvUnknown*> capabilities;
    capabilities.swap(capabilities_);
    for (auto& [id, capability] : capabilities) capability->Release();
}

}  // namespace ov
