// Fakes for the capability framework tests: device hooks with a script, observers that record,
// a minimal owning object (device control, ids, capability manager) and the tests' class table.
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/TarnResults.h"
#include "framework/capability/COvCapBase.h"
#include "framework/capability/COvValueCap.h"
#include "framework/core/COvError.h"
#include "framework/core/ErrorKindToResult.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "tests/support/FakeDeviceControl.h"

namespace ov::captest {

// Capabilities alive now: each test ends with the count it began with.
extern int g_live;
// When set, CreateInstance refuses the resource manager (class 0x8003).
extern bool g_noResourceManager;

// What the fake camera does when a capability reads or writes.
struct DeviceScript {
    bool readOk = true;
    bool writeOk = true;
    u32 failKind = 3;  // set on the capability's carrier when a hook fails
    int reads = 0;
    int writes = 0;
    std::function<void()> onRead;   // the camera's value arriving
    std::function<void()> onWrite;  // inspect what is being written
};

// A family made concrete: Initialize answers true, the device hooks follow the script.
template <class Family>
class Faked : public Family {
public:
    Faked() { ++g_live; }
    ~Faked() override { --g_live; }

    bool Initialize() override { return true; }
    bool ReadFromDevice() override {
        ++device.reads;
        if (device.onRead) device.onRead();
        if (device.readOk) return true;
        this->Error().Set(device.failKind, 0);
        return false;
    }
    bool WriteToDevice() override {
        ++device.writes;
        if (device.onWrite) device.onWrite();
        if (device.writeOk) return true;
        this->Error().Set(device.failKind, 0);
        return false;
    }

    DeviceScript device;
};

// One counted reference to a new capability, with its description set.
template <class T>
OvRef<T> MakeCap(u32 operations, u32 id = 0x8100, u32 textId = 19802) {
    T* cap = new T;
    cap->AddRef();
    cap->SetDescription(CapabilityDescription{id, 1, operations, textId});
    return OvRef<T>(cap);
}

constexpr u32 kAllOperations = 0x1F;

// The host's result of a step: 0 when done, the mapped error kind when failed.
inline i32 HostResult(COvCapBase& cap, u32 step) {
    if (step == kOvStep_Done) return 0;
    if (step != kOvStep_Failed) return 1000 + static_cast<i32>(step);
    return ErrorKindToResult(&cap.Error());
}

inline i32 RunCommand(COvCapBase* cap, u32 command, u32 dataType, TARNData data) {
    OvTask task = 0;
    return HostResult(*cap, cap->Operation(command, dataType, data, &task));
}

template <class T>
TARNData Ptr(T* p) {
    return static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(p));
}

// An observer that counts and answers as told; its carrier holds the kind of a refusal.
class RecordingObserver final : public IOvIDObserver {
public:
    RecordingObserver() { ++g_live; }
    ~RecordingObserver() override { --g_live; }
    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs; }
    i32 Release() override;
    bool OnIDChanged(u32 capabilityId, u32 flag) override;

    i32 refs = 1;  // the test's own
    bool answer = true;
    u32 refuseKind = 4;
    std::vector<std::pair<u32, u32>> calls;
    std::function<void()> during;
    COvError error{this};
};

// Capability 3 of an object: records the events fired through it.
class FakeEventProc final : public IOvEventProc {
public:
    FakeEventProc() { ++g_live; }
    ~FakeEventProc() override { --g_live; }
    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs; }
    i32 Release() override;
    bool IsInstalled() override { return true; }
    void Fire(u32 event, u64 data) override { fired.emplace_back(event, data); }
    void Enable(bool) override {}
    bool IsInAddChildCallback() override { return false; }

    i32 refs = 1;
    std::vector<std::pair<u32, u64>> fired;
};

// The object that owns capabilities: answers 0x1700 (its scripted device control), 0x1015 and 0x1501
// (each can be withheld), finds capabilities by id in a map.
class FakeOwner final : public IOvCapabilityManager, public IOvIDControl {
public:
    FakeOwner() {
        ++g_live;
        device.On(testsupport::DeviceOp::DeviceRemoved, [](testsupport::DeviceCall&) { return true; });
    }
    ~FakeOwner() override;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs; }
    i32 Release() override;

    IOvIDIterator* NewIterator() override { return nullptr; }
    IOvUnknown* Find(u32 capabilityId) override;
    u32 GetMask() override { return 0; }
    void SetMask(u32) override {}
    bool CreateAll() override { return true; }
    void TerminateAll() override {}
    bool DeclareCapabilities() override { return true; }
    void AddClass(u32, u32, u32) override {}

    u32 GetModuleId() override { return 1; }
    u32 GetSourceId() override { return 1; }
    u32 GetThirdId() override { return 0; }
    u32 GetItemId() override { return 0; }
    u32 GetDataObjectId() override { return 0; }
    u32 GetKind() override { return 1; }
    void SetModuleId(u32) override {}
    void SetSourceId(u32) override {}
    void SetThirdId(u32) override {}
    void SetItemId(u32) override {}
    void SetDataObjectId(u32) override {}
    void SetKind(u32) override {}
    bool CopyFrom(IOvUnknown*) override { return true; }

    // Holds one reference to each capability.
    void Add(u32 id, IOvUnknown* capability);

    i32 refs = 1;
    testsupport::FakeDeviceControl device{static_cast<IOvCapabilityManager*>(this), nullptr};
    std::vector<u32> withheld;  // interface ids QueryInterface refuses
    std::map<u32, IOvUnknown*> capabilities;
};

}  // namespace ov::captest
