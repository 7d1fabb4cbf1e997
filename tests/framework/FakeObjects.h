// Small fake objects, capabilities and a fake class table for the object-model tests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/COvError.h"
#include "framework/interfaces/IOvAsyncHandler.h"
#include "framework/interfaces/IOvCapability.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/manager/COvCapabilityManager.h"
#include "framework/manager/COvChildManager.h"
#include "framework/object/COvCommandControl.h"
#include "framework/object/COvIDControl.h"
#include "framework/object/COvParent.h"
#include "framework/object/COvTARNObject.h"

namespace ov::fake {

// Objects alive now (fake objects, capabilities, tasks): every test ends with the count it began with.
extern int g_live;
// What happened, in order ("init 3", "async 7", "complete ...").
extern std::vector<std::string> g_log;

// The fake class table: class id -> maker of a new object with count 0.
using Maker = std::function<IOvUnknown*()>;
extern std::map<u32, Maker> g_classes;
extern i32 g_failStatus;  // when not 0, CreateInstance answers it for every class

// Sets up an empty table and log, and checks that nothing is left alive at the end.
struct Scope {
    Scope();
    ~Scope();
    int liveAtStart;
};

// A task of a pending capability: holds a reference on its capability and the source's transfer
// flag, as an acquire command does, until it ends or is aborted.
struct FakeTask {
    FakeTask(IOvUnknown* cap, bool* transferFlag, int polls);
    ~FakeTask();
    IOvUnknown* capability;
    bool* transferFlag;
    int pollsLeft;  // Poll answers pending this many times, then `finalStep`
    u32 finalStep = kOvStep_Done;
};

// A capability whose Operation answers done, failed (with a kind) or pending (with a task).
class FakeCap : public IOvCapability, public IOvInitialize {
public:
    explicit FakeCap(u32 id = 0);
    ~FakeCap() override;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs; }
    i32 Release() override;

    bool AbortTask(OvTask task) override;
    bool GetCapInfo(TARNCapInfoRecord*) override { return true; }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    u32 Poll(OvTask task) override;

    bool Initialize() override;
    void Terminate() override;

    i32 refs = 0;
    u32 id;
    COvError error{static_cast<IOvCapability*>(this)};
    COvParent parent{static_cast<IOvCapability*>(this)};
    // Behaviour.
    u32 answer = kOvStep_Done;  // of Operation
    u32 failKind = 3;           // set when Operation or a task fails
    int polls = 1;              // pending polls of a new task before it ends
    u32 taskFinalStep = kOvStep_Done;
    bool initOk = true;
    bool* transferFlag = nullptr;
    std::function<void()> onOperation;  // runs inside Operation (re-entry)
    int aborts = 0;
    int tasksAlive = 0;
};

// Capability 3: the object's event procedure; fired events land in `events`.
class FakeEventCap final : public IOvCapability, public IOvEventProc {
public:
    FakeEventCap();
    ~FakeEventCap() override;
    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs; }
    i32 Release() override;
    bool AbortTask(OvTask) override { return true; }
    bool GetCapInfo(TARNCapInfoRecord*) override { return true; }
    u32 Operation(u32, u32, TARNData, OvTask*) override { return kOvStep_Done; }
    u32 Poll(OvTask) override { return kOvStep_Done; }
    bool IsInstalled() override { return installed; }
    void Fire(u32 event, u64 data) override;
    void Enable(bool) override {}
    bool IsInAddChildCallback() override { return false; }

    i32 refs = 0;
    bool installed = true;
    std::vector<std::pair<u32, u64>> events;
    COvError error{static_cast<IOvCapability*>(this)};
};

class FakeObject;

class FakeCapabilityManager final : public COvCapabilityManager {
public:
    using COvCapabilityManager::COvCapabilityManager;
    bool DeclareCapabilities() override {
        AddClasses(list, listMask);
        return declareOk;
    }
    std::vector<CapabilityClassPair> list;
    u32 listMask = kAnyModel;
    bool declareOk = true;
};

class FakeChildManager final : public COvChildManager {
public:
    FakeChildManager(FakeObject* owner, IOvError* error);
    bool Enumerate() override;
    bool CreateChild(u32 id, u32 iid, void** out) override;
    std::vector<u32> enumerateIds;
    bool enumerateOk = true;
    std::function<void(FakeObject*)> onCreate;  // set up each new child

private:
    FakeObject* object_;
};

// An object of the tree, assembled from the real member classes.
class FakeObject final : public IOvAsyncHandler {
public:
    explicit FakeObject(u32 kind = kOvObjectKind_Module);
    ~FakeObject() override;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs; }
    i32 Release() override;
    bool Async(bool* done) override;
    // What an object's Terminate does: its capabilities hold it through their parent links.
    void Terminate() {
        queue.AbortAll();
        caps.TerminateAll();
        children.ReleaseAllChildren();
    }

    i32 refs = 0;
    std::string name;
    bool hasChildManager = true;
    bool hasParentLink = true;
    bool asyncOk = true;
    // Answered for 0x1700 and 0x1702 without a count of their own (the object is counted).
    IOvUnknown* deviceControl = nullptr;
    IOvUnknown* stepLock = nullptr;
    COvError error{this};
    COvIDControl ids{this, &error};
    COvParent parent{this};
    COvTARNObject state{this, &error};
    FakeCapabilityManager caps{this, &error};
    FakeChildManager children{this, &error};
    COvCommandControl queue{this, &error};
};

// Registers class ids for the fakes: each maker returns a new object and remembers it in `made`.
template <class T>
Maker MakerOf(std::vector<T*>* made = nullptr, std::function<void(T*)> setUp = {}) {
    return [made, setUp]() -> IOvUnknown* {
        T* object = new T();
        if (setUp) setUp(object);
        if (made != nullptr) made->push_back(object);
        if constexpr (std::is_base_of_v<IOvCapability, T>) {
            return static_cast<IOvCapability*>(object);
        } else {
            return static_cast<IOvAsyncHandler*>(object);
        }
    };
}

// Completion callbacks land here: "complete <command> <param> <hostRef> <result>".
struct Completion {
    u32 command;
    u32 param;
    u64 hostReference;
    i32 result;
};
extern std::vector<Completion> g_completions;
extern std::function<void(const Completion&)> g_onCompletion;  // runs inside the callback (re-entry)
void RecordCompletion(TARNObjectRecord* object, u32 command, u32 param, u32 dataType, u64 data, u64 hostReference,
                      i32 result);

}  // namespace ov::fake
