/*
 * Lets a test feed camera events to a real device control and see both what it pushes into
 * capabilities and what it tells the host. A pushed value ends in FakeValueCap::Take, through
 * whichever value interface the control asked for, and an announcement ends in
 * FakeEventProc::Fire; tests then compare took, value and fired. The test points g_mediators at
 * its own FakeMediators and fills in the sources before the control is initialized, and sets it
 * back to null afterwards. The fakes hold plain pointers to each other and to themselves, so none
 * of them may be copied or moved once built.
 */
#pragma once
// What a source's device control reaches on the way to the host: the module's object mediator
// (found through the control's parent and the main mediator, as in the module), the source with its
// child manager and capabilities, the event procedure (capability 3) that records what it is told,
// and value capabilities that answer a chosen set of value interfaces and record each push.
// Counts are not kept: everything lives in the test fixture.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "contracts/TarnRecords.h"
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvErrorFacade.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/IOvMainObjectMediator.h"
#include "framework/interfaces/IOvObjectMediator.h"
#include "framework/interfaces/IOvTransGeneric.h"
#include "framework/interfaces/IOvTransValues.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/manager/COvChildManager.h"
#include "framework/object/COvIDControl.h"

namespace ov::test {

// Both counts answer a constant 1 and nothing is ever deleted, so a reference holder that lets go
// cannot destroy a fixture member. The macro is undefined again at the end, as it suits only
// objects whose lifetime the test controls.
#define OV_UNCOUNTED                    \
    i32 AddRef() override { return 1; } \
    i32 Release() override { return 1; }

// Writes out in either case, so a refused query leaves null there rather than a stale pointer. The
// argument is a void pointer and cannot be adjusted here: a caller with several interfaces must
// cast to the one asked for first.
inline i32 Give(void* what, void** out) {
    *out = what;
    return what != nullptr ? kOvS_OK : kOvE_NoInterface;
}

// The payload is in data or in params, not in both: a plain event keeps params zeroed, and an
// event with a record keeps data at 0.
struct Fired {
    u32 event;
    u64 data;
    TARNEventParamRecord params;  // copied when the event carries a parameter record
    // The record is compared byte by byte, so an expected value must zero-initialize params even
    // for an event that carries none.
    friend bool operator==(const Fired& a, const Fired& b) {
        return a.event == b.event && a.data == b.data && std::memcmp(&a.params, &b.params, sizeof a.params) == 0;
    }
};

class FakeEventProc final : public IOvEventProc {
public:
    bool installed = true;
    std::vector<Fired> fired;
    i32 QueryInterface(u32 iid, void** out) override {
        return Give(iid == kOvIID_Unknown || iid == kOvIID_EventProc ? this : nullptr, out);
    }
    OV_UNCOUNTED
    bool IsInstalled() override { return installed; }
    // Records whether or not installed is set; it is the control that has to ask IsInstalled
    // before it takes events.
    void Fire(u32 event, u64 data) override {
        Fired f{event, data, {}};
        // Only events whose data is the address of a parameter record belong in this set. Event
        // 264 carries a plain number such as 1, and listing it would make the copy below read from
        // address 1.
        static const std::set<u32> kRecordEvents = {266, 270, 271, 272, 273, 281};
        if (kRecordEvents.count(event) != 0) {
            // The record lives only during the call; the copy stands for it.
            std::memcpy(&f.params, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(data)), sizeof f.params);
            // An address differs from run to run and could not be expected by a test. With it
            // cleared, camera event 130 with 5 and 6 compares equal to event 266, data 0, record
            // {266, 2, 5, 6}.
            f.data = 0;
        }
        fired.push_back(f);
    }
    void Enable(bool) override {}
    bool IsInAddChildCallback() override { return false; }
};

// The value interfaces a capability may answer, and what it was given.
enum Answers : u32 { kBool = 1, kBoolEx = 2, kInt = 4, kReal = 8, kBlockEx = 16 };

// One object per value interface sits inside the capability, because several of those interfaces
// declare a SetValue of their own. The answers mask picks which of them a query can reach: kBool |
// kInt is 5 and answers the boolean and integer interfaces but not the real one.
class FakeValueCap final : public IOvUnknown {
public:
    explicit FakeValueCap(u32 answers) : answers_(answers) {}
    std::string took;     // "bool", "int", "real", "update", "block" or empty
    // Starts at -1 so that a push of 0 can be told from no push at all.
    double value = -1;    // as given
    bool refuse = false;  // the push fails with kind 42 on this capability's carrier

    i32 QueryInterface(u32 iid, void** out) override {
        void* p = nullptr;
        switch (iid) {
        case kOvIID_Unknown:
            p = this;
            break;
        case kOvIID_Error:
            p = static_cast<IOvError*>(&error_);
            break;
        case kOvIID_TransBoolean:
            // The plain boolean wins when both bits are set. With kBoolEx alone, the extended part
            // also answers for the plain interface, so a push through either one is recorded as
            // "boolex".
            if (answers_ & kBool)
                p = static_cast<IOvTransBoolean*>(&bool_);
            else if (answers_ & kBoolEx)
                p = static_cast<IOvTransBoolean*>(&boolEx_);
            break;
        case kOvIID_TransBooleanEx:
            if (answers_ & kBoolEx) p = static_cast<IOvTransBooleanEx*>(&boolEx_);
            break;
        case kOvIID_TransInteger:
            if (answers_ & kInt) p = static_cast<IOvTransInteger*>(&int_);
            break;
        case kOvIID_TransFloat:
            if (answers_ & kReal) p = static_cast<IOvTransFloat*>(&real_);
            break;
        case kOvIID_TransGeneric:
            if (answers_ & kBlockEx) p = static_cast<IOvTransGeneric*>(&block_);
            break;
        case kOvIID_TransGenericEx:
            if (answers_ & kBlockEx) p = static_cast<IOvTransGenericEx*>(&block_);
            break;
        default:
            break;
        }
        return Give(p, out);
    }
    OV_UNCOUNTED

private:
    // The value is recorded before the refusal is decided, so a refused push of 9 still shows
    // "int" and 9 while the caller gets false and finds kind 42 on the carrier.
    bool Take(const char* how, double v) {
        took = how;
        value = v;
        if (refuse) error_.Set(42, 0x4242, 0);
        return !refuse;
    }
    struct Part {
        FakeValueCap* cap;
        // Queries on a part go back to the capability, so the error carrier and the other
        // interfaces can be reached from whichever part the control holds.
        i32 Forward(u32 iid, void** out) { return cap->QueryInterface(iid, out); }
    };
    struct Bool final : IOvTransBoolean, Part {
        explicit Bool(FakeValueCap* c) : Part{c} {}
        i32 QueryInterface(u32 iid, void** out) override { return Forward(iid, out); }
        OV_UNCOUNTED
        bool GetValue() override { return false; }
        // The bool is stored as 0 or 1. A camera value of 2 that the control turns into false is
        // therefore recorded as 0.
        bool SetValue(bool v) override { return cap->Take("bool", v); }
    };
    struct BoolEx final : IOvTransBooleanEx, Part {
        explicit BoolEx(FakeValueCap* c) : Part{c} {}
        i32 QueryInterface(u32 iid, void** out) override { return Forward(iid, out); }
        OV_UNCOUNTED
        bool GetValue() override { return false; }
        bool SetValue(bool v) override { return cap->Take("boolex", v); }
        bool GetRawValue() override { return false; }
    };
    struct Int final : IOvTransInteger, Part {
        explicit Int(FakeValueCap* c) : Part{c} {}
        i32 QueryInterface(u32 iid, void** out) override { return Forward(iid, out); }
        OV_UNCOUNTED
        i32 GetValue() override { return 0; }
        bool SetValue(i32 v) override { return cap->Take("int", v); }
        i32 GetDefault() override { return 0; }
    };
    struct Real final : IOvTransFloat, Part {
        explicit Real(FakeValueCap* c) : Part{c} {}
        i32 QueryInterface(u32 iid, void** out) override { return Forward(iid, out); }
        OV_UNCOUNTED
        double GetValue() override { return 0; }
        // Kept apart from SetValue so a test sees which way the control chose: 33 for capability
        // 0x8204 arrives here unconverted, while 125 for 0x8193 arrives at SetValue as 12.0.
        bool UpdateFromDevice(i32 raw) override { return cap->Take("update", raw); }
        bool SetValue(double v) override { return cap->Take("real", v); }
    };
    struct Block final : IOvTransGenericEx, Part {
        explicit Block(FakeValueCap* c) : Part{c} {}
        i32 QueryInterface(u32 iid, void** out) override { return Forward(iid, out); }
        OV_UNCOUNTED
        bool SetData(const void*) override { return true; }
        bool GetData(void*, u32*) override { return false; }
        // No value comes with this call, so 0 is recorded, which still differs from the untouched
        // -1.
        bool UpdateFromDevice() override { return cap->Take("block", 0); }
    };

    u32 answers_;
    COvError error_{this};
    Bool bool_{this};
    BoolEx boolEx_{this};
    Int int_{this};
    Real real_{this};
    Block block_{this};
};

// A source: ids, real child manager, a capability map with the event procedure as capability 3.
class FakeSource final : public IOvUnknown {
public:
    FakeEventProc eventProc;
    // Plain pointers that the map does not own. Tests add entries, or erase 3 to get a source
    // without an event procedure.
    std::map<u32, IOvUnknown*> capabilities{{3, &eventProc}};
    // When false, the query for the child manager fails, and a new picture's event then has to
    // fail without the picture becoming pending.
    bool answersChildren = true;
    // Declared ahead of ids and children, which are given its address, so it is built before them
    // and destroyed after them.
    COvError error{this};
    COvIDControl ids{this, &error};
    COvChildManager children{this, &error};

    i32 QueryInterface(u32 iid, void** out) override {
        void* p = nullptr;
        switch (iid) {
        case kOvIID_Unknown:
            p = this;
            break;
        case kOvIID_Error:
            p = static_cast<IOvError*>(&error);
            break;
        case kOvIID_IDControl:
            p = static_cast<IOvIDControl*>(&ids);
            break;
        case kOvIID_CapabilityManager:
            p = static_cast<IOvCapabilityManager*>(&manager_);
            break;
        case kOvIID_ChildManager:
            p = answersChildren ? static_cast<IOvChildManager*>(&children) : nullptr;
            break;
        default:
            break;
        }
        return Give(p, out);
    }
    OV_UNCOUNTED

private:
    struct Manager final : IOvCapabilityManager {
        explicit Manager(FakeSource* s) : source(s) {}
        i32 QueryInterface(u32 iid, void** out) override { return source->QueryInterface(iid, out); }
        OV_UNCOUNTED
        IOvIDIterator* NewIterator() override { return nullptr; }
        IOvUnknown* Find(u32 id) override {
            // Looks up with find, since operator[] would add a null entry for every id asked
            // about.
            auto it = source->capabilities.find(id);
            return it == source->capabilities.end() ? nullptr : it->second;
        }
        u32 GetMask() override { return 0; }
        void SetMask(u32) override {}
        bool CreateAll() override { return true; }
        void TerminateAll() override {}
        bool DeclareCapabilities() override { return true; }
        void AddClass(u32, u32, u32) override {}
        FakeSource* source;
    };
    Manager manager_{this};
};

// The module's registry entry as the device control finds it: main mediator -> error facade ->
// object mediator -> the sources by id.
class FakeMediators final : public IOvMainObjectMediator {
public:
    // Read afresh at each FindSource, so a test can put a newer source under the same id in
    // mid-test and check that the control stays with its own.
    std::map<u32, IOvUnknown*> sources;

    i32 QueryInterface(u32 iid, void** out) override {
        return Give(iid == kOvIID_Unknown || iid == kOvIID_MainObjectMediator ? this : nullptr, out);
    }
    OV_UNCOUNTED
    bool Initialize() override { return true; }
    void Terminate() override {}
    // Every module id gets the same facade, so these tests cannot tell whether the control asked
    // with the right id.
    IOvErrorFacade* GetErrorFacade(i32) override { return &facade_; }
    IOvRM5DeviceControl* GetDeviceControl(i32) override { return nullptr; }
    bool Register(i32, ModuleRecord*) override { return false; }
    bool Unregister(i32) override { return false; }
    bool IsEmpty() override { return false; }

private:
    struct Objects final : IOvObjectMediator {
        explicit Objects(FakeMediators* m) : owner(m) {}
        i32 QueryInterface(u32 iid, void** out) override {
            return Give(iid == kOvIID_Unknown || iid == kOvIID_ObjectMediator ? this : nullptr, out);
        }
        OV_UNCOUNTED
        IOvChildManager* GetModule() override { return nullptr; }
        // An unknown id gives null, which the control has to report as an error of kind
        // kOvErrorKind_Unexpected.
        IOvUnknown* FindSource(u32 id) override {
            auto it = owner->sources.find(id);
            return it == owner->sources.end() ? nullptr : it->second;
        }
        IOvUnknown* FindItem(u32, u32) override { return nullptr; }
        IOvUnknown* FindDataObject(u32, u32, u32) override { return nullptr; }
        void SetModule(IOvUnknown*) override {}
        FakeMediators* owner;
    };
    struct Facade final : IOvErrorFacade {
        explicit Facade(FakeMediators* m) : owner(m) {}
        i32 QueryInterface(u32 iid, void** out) override {
            // Hands out a separate object that does not answer for the facade in turn, so the way
            // leads from facade to object mediator only.
            if (iid == kOvIID_ObjectMediator) return Give(&owner->objects_, out);
            return Give(iid == kOvIID_Unknown || iid == kOvIID_ErrorFacade ? this : nullptr, out);
        }
        OV_UNCOUNTED
        bool Initialize() override { return true; }
        void Terminate() override {}
        void FlushDeferred() override {}
        // Reports are dropped here; tests read an error from the control's own carrier instead.
        void Report(IOvError*, u32, u32, u32, u32) override {}
        bool QueueDeferred(IOvError*, u32, u32, u32, u32) override { return false; }
        void SetInstance(void*) override {}
        bool HasDeferred() override { return false; }
        FakeMediators* owner;
    };
    Objects objects_{this};
    Facade facade_{this};
};

#undef OV_UNCOUNTED

// The main mediator that this test program's class table hands out.
inline FakeMediators* g_mediators = nullptr;

}  // namespace ov::test
