#pragma once
// The capabilities of one object: created from the object's declared (class id, capability id)
// pairs, all created before any is initialised, then initialised in ascending capability id.
// Each object class derives its own manager to declare its list (DeclareCapabilities).
#include <map>
#include <span>
#include <vector>

#include "framework/core/COvError.h"
#include "framework/interfaces/IOvCapabilityManager.h"

namespace ov {

struct CapabilityClassPair {
    u32 classId;
    u32 capabilityId;
};

class COvCapabilityManager : public IOvCapabilityManager {
public:
    static constexpr u32 kInitialMask = 0xCDCDCDCDu;
    static constexpr u32 kAnyModel = 0xFFFFFFFFu;

    COvCapabilityManager(IOvUnknown* owner, IOvError* error) : owner_(owner), error_(error) {}
    COvCapabilityManager(const COvCapabilityManager&) = delete;
    COvCapabilityManager& operator=(const COvCapabilityManager&) = delete;
    // Frees the containers only: TerminateAll must have released the capabilities.
    ~COvCapabilityManager() override = default;

    i32 QueryInterface(u32 iid, void** out) override { return owner_->QueryInterface(iid, out); }
    i32 AddRef() override { return owner_->AddRef(); }
    i32 Release() override { return owner_->Release(); }

    IOvIDIterator* NewIterator() override;
    IOvUnknown* Find(u32 capabilityId) override;
    u32 GetMask() override { return mask_; }
    void SetMask(u32 mask) override { mask_ = mask; }
    bool CreateAll() override;
    void TerminateAll() override;
    // The object class's list; the base declares nothing.
    bool DeclareCapabilities() override { return true; }
    void AddClass(u32 classId, u32 capabilityId, u32 mask) override;

    const std::vector<CapabilityClassPair>& Declared() const { return declared_; }

protected:
    // For DeclareCapabilities of the object classes: AddClass for each pair of a table.
    void AddClasses(std::span<const CapabilityClassPair> pairs, u32 mask = kAnyModel);
    // Appends a pair whatever the masks (the module's own list).
    void AppendClass(u32 classId, u32 capabilityId) { declared_.push_back({classId, capabilityId}); }
    IOvError* Error() const { return error_; }
    IOvUnknown* Owner() const { return owner_; }

private:
    IOvUnknown* owner_;
    IOvError* error_;
    std::map<u32, IOvUnknown*> capabilities_;
    std::vector<CapabilityClassPair> declared_;
    u32 mask_ = kInitialMask;
};

}  // namespace ov
