// What the source tests' fake objects share: capability manager and ids of an object that owns
// capabilities, its scripted device control (which refuses what the derived fake does not script),
// the capabilities it holds (and is the parent of), the log of operations and the scripted failures.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/framework/CapabilityTestKit.h"

namespace ov::captest {

class FakeOwnerBase : public IOvCapabilityManager, public IOvIDControl {
public:
    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs; }
    i32 Release() override;

    IOvIDIterator* NewIterator() override { return nullptr; }
    IOvUnknown* Find(u32 capabilityId) override;
    u32 GetMask() override { return mask; }
    void SetMask(u32 m) override { mask = m; }
    bool CreateAll() override { return true; }
    void TerminateAll() override {}
    bool DeclareCapabilities() override { return true; }
    void AddClass(u32, u32, u32) override {}

    u32 GetModuleId() override { return 1; }
    u32 GetSourceId() override { return kSourceId; }
    u32 GetThirdId() override { return 0; }
    u32 GetItemId() override { return itemId_; }
    u32 GetDataObjectId() override { return 0; }
    u32 GetKind() override { return kind_; }
    void SetModuleId(u32) override {}
    void SetSourceId(u32) override {}
    void SetThirdId(u32) override {}
    void SetItemId(u32) override {}
    void SetDataObjectId(u32) override {}
    void SetKind(u32) override {}
    bool CopyFrom(IOvUnknown*) override { return true; }

    // Holds one reference to each capability and is its parent.
    void Add(u32 id, IOvUnknown* capability);
    // Terminates and releases the capabilities, as an object does when it closes.
    void Detach();
    // Logs the operation; false with kFailKind when the test scripted it to fail.
    bool Call(const char* name);

    static constexpr u32 kSourceId = 0x10;
    static constexpr u32 kFailKind = 3;

    i32 refs = 1;
    u32 mask = 1;
    std::vector<u32> withheld;       // interface ids refused
    std::vector<std::string> fail;   // operation names that answer false with kFailKind
    std::vector<std::string> calls;  // operation names in order
    std::map<u32, IOvUnknown*> capabilities;
    COvError error{static_cast<IOvCapabilityManager*>(this)};
    // Answered for 0x1700; its failures land on this object's carrier.
    testsupport::FakeDeviceControl device{static_cast<IOvCapabilityManager*>(this), &error};

protected:
    FakeOwnerBase(u32 kind, u32 itemId);
    ~FakeOwnerBase() override;
    // An interface the derived fake answers besides the common ones (null: refused).
    virtual IOvUnknown* OwnInterface(u32) { return nullptr; }
    virtual void OnDetach() {}

private:
    u32 kind_;
    u32 itemId_;
};

}  // namespace ov::captest
