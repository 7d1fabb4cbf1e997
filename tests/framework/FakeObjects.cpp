/*
 * Holds the shared state and the behaviour behind a fake object tree whose parts write to one log
 * and one live count. CreateInstance looks up a maker by class id and asks the new object for the
 * wanted interface. FakeObject::Async passes control to the object's command queue, while a
 * capability's Operation can answer pending with a FakeTask that Poll or AbortTask later ends. A
 * test makes its Scope before it fills the class table or sets a hook, because the constructor
 * clears them.
 */
#include "FakeObjects.h"

#include <gtest/gtest.h>

#include "framework/interfaces/ClassFactory.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

// The tests' class table.
i32 CreateInstance(u32 classId, u32 iid, void** out) {
    *out = nullptr;
    // Checked before the lookup, so a forced failure also wins over an id that is not registered.
    if (fake::g_failStatus != 0) return fake::g_failStatus;
    auto it = fake::g_classes.find(classId);
    if (it == fake::g_classes.end()) return kOvE_ClassNotRegistered;
    IOvUnknown* object = it->second();
    if (object == nullptr) return kOvE_OutOfMemory;
    const i32 status = object->QueryInterface(iid, out);
    if (status != kOvS_OK) {
        object->AddRef();  // count 0: one round trip destroys it
        object->Release();
    }
    return status;
}

namespace fake {

int g_live = 0;
std::vector<std::string> g_log;
std::map<u32, Maker> g_classes;
i32 g_failStatus = 0;
std::vector<Completion> g_completions;
std::function<void(const Completion&)> g_onCompletion;

// The live count is remembered, not reset: with 2 objects alive at the start, the scope expects 2
// at its end.
Scope::Scope() : liveAtStart(g_live) {
    g_log.clear();
    g_classes.clear();
    g_failStatus = 0;
    g_completions.clear();
    g_onCompletion = nullptr;
}

Scope::~Scope() {
    // Dropping the makers and the hook destroys whatever their captures own, so this comes before
    // the count is compared.
    g_classes.clear();
    g_onCompletion = nullptr;
    EXPECT_EQ(g_live, liveAtStart) << "objects leaked or freed twice";
}

void RecordCompletion(TARNObjectRecord*, u32 command, u32 param, u32, u64, u64 hostReference, i32 result) {
    Completion c{command, param, hostReference, result};
    // Stored and logged before the hook runs, so a hook that re-enters finds its own completion
    // already there. The hook gets the local copy, which stays valid when a nested completion
    // makes the vector grow.
    g_completions.push_back(c);
    g_log.push_back("complete " + std::to_string(hostReference) + " " + std::to_string(result));
    if (g_onCompletion) g_onCompletion(c);
}

FakeTask::FakeTask(IOvUnknown* cap, bool* flag, int polls) : capability(cap), transferFlag(flag), pollsLeft(polls) {
    ++g_live;
    capability->AddRef();
    if (transferFlag != nullptr) *transferFlag = true;
}

FakeTask::~FakeTask() {
    if (transferFlag != nullptr) *transferFlag = false;
    // This may be the last reference and delete the capability, so a caller inside the capability
    // must not touch its members once the task is deleted.
    capability->Release();
    --g_live;
}

FakeCap::FakeCap(u32 capId) : id(capId) { ++g_live; }
FakeCap::~FakeCap() { --g_live; }

i32 FakeCap::QueryInterface(u32 iid, void** out) {
    static constexpr InterfaceRow<FakeCap> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvCapability>},
        {kOvIID_Capability, Self<IOvCapability>},
        {kOvIID_Initialize, Self<IOvInitialize>},
        {kOvIID_Error, Part<IOvError, &FakeCap::error>},
        {kOvIID_Parent, Part<IOvParent, &FakeCap::parent>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

i32 FakeCap::Release() {
    const i32 left = --refs;
    // The count is returned from the local, since `refs` is gone after the delete.
    if (left == 0) delete this;
    return left;
}

bool FakeCap::AbortTask(OvTask task) {
    ++aborts;
    g_log.push_back("abort " + std::to_string(id));
    auto* t = reinterpret_cast<FakeTask*>(task);
    // Counted down before the delete, because the task's destructor releases this capability and
    // may destroy it.
    --tasksAlive;
    delete t;
    return true;
}

u32 FakeCap::Operation(u32, u32, TARNData, OvTask* task) {
    g_log.push_back("operation " + std::to_string(id));
    // Runs before `answer` is read, so the hook can still change what this call returns.
    if (onOperation) onOperation();
    if (answer == kOvStep_Failed) error.Set(failKind, 0x110001, 0);
    // Only a pending answer writes `*task`; for the others the caller's value stays as it was.
    if (answer == kOvStep_Pending) {
        auto* t = new FakeTask(static_cast<IOvCapability*>(this), transferFlag, polls);
        t->finalStep = taskFinalStep;
        ++tasksAlive;
        *task = reinterpret_cast<OvTask>(t);
    }
    return answer;
}

// With `polls` at 1, the first call lowers the count to 0 and answers pending, and the second
// deletes the task and returns its final step. After any step but pending the handle is dead and
// must not be polled or aborted.
u32 FakeCap::Poll(OvTask task) {
    auto* t = reinterpret_cast<FakeTask*>(task);
    if (t->pollsLeft > 0) {
        --t->pollsLeft;
        return kOvStep_Pending;
    }
    // Copied out first: the delete below ends the task and perhaps this capability too, so only
    // the local is used afterwards.
    const u32 step = t->finalStep;
    if (step == kOvStep_Failed) error.Set(failKind, 0x110002, 0);
    --tasksAlive;
    delete t;
    return step;
}

bool FakeCap::Initialize() {
    g_log.push_back("init " + std::to_string(id));
    if (!initOk) error.Set(failKind, 0x110003, 0);
    return initOk;
}

void FakeCap::Terminate() { g_log.push_back("terminate " + std::to_string(id)); }

FakeEventCap::FakeEventCap() { ++g_live; }
FakeEventCap::~FakeEventCap() { --g_live; }

i32 FakeEventCap::QueryInterface(u32 iid, void** out) {
    static constexpr InterfaceRow<FakeEventCap> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvCapability>},
        {kOvIID_Capability, Self<IOvCapability>},
        {kOvIID_EventProc, Self<IOvEventProc>},
        {kOvIID_Error, Part<IOvError, &FakeEventCap::error>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

i32 FakeEventCap::Release() {
    const i32 left = --refs;
    if (left == 0) delete this;
    return left;
}

void FakeEventCap::Fire(u32 event, u64 data) {
    events.emplace_back(event, data);
    g_log.push_back("event " + std::to_string(event) + " " + std::to_string(data));
}

// Defined here because the cast needs the complete FakeObject, which is only forward declared
// where this class is defined.
FakeChildManager::FakeChildManager(FakeObject* owner, IOvError* error)
    : COvChildManager(static_cast<IOvAsyncHandler*>(owner), error), object_(owner) {}

bool FakeChildManager::Enumerate() {
    // A failed enumeration returns before ClearIds, so this method leaves the earlier list alone.
    if (!enumerateOk) {
        Error()->Set(9, 0x200001, 0);
        return false;
    }
    ClearIds();
    for (u32 id : enumerateIds) AddId(id);
    SetEnumerated(true);
    return true;
}

bool FakeChildManager::CreateChild(u32 id, u32 iid, void** out) {
    auto* child = new FakeObject(object_->ids.GetKind() + 1);
    child->ids.CopyFrom(static_cast<IOvAsyncHandler*>(object_));
    // Set after CopyFrom, so the child's kind is one above its parent's whatever the copy brought
    // along.
    child->ids.SetKind(object_->ids.GetKind() + 1);
    // The parent's kind decides which id the child gets: under a module it is the source id, under
    // a source the item id, and deeper children keep just what they copied.
    if (object_->ids.GetKind() == kOvObjectKind_Module) child->ids.SetSourceId(id);
    if (object_->ids.GetKind() == kOvObjectKind_Source) child->ids.SetItemId(id);
    // Names spell the path from the root: child 3 of "m" is "m/3", and its child 1 is "m/3/1".
    child->name = object_->name + "/" + std::to_string(id);
    // The hook comes before the query, so flags it sets, such as `hasChildManager`, already shape
    // the answer.
    if (onCreate) onCreate(child);
    const i32 status = child->QueryInterface(iid, out);
    if (status != kOvS_OK) {
        // A child that nobody has counted goes from 0 to 1 and back to 0, which deletes it.
        child->AddRef();
        child->Release();
        Error()->Set(5, 0x200002, 0);
        return false;
    }
    return true;
}

FakeObject::FakeObject(u32 kind) : name("m") {
    ++g_live;
    ids.SetKind(kind);
}

FakeObject::~FakeObject() {
    // Done in the body, while the queue, the child manager and the other members still exist.
    caps.TerminateAll();
    children.ReleaseAllChildren();
    --g_live;
}

i32 FakeObject::QueryInterface(u32 iid, void** out) {
    using O = FakeObject;
    // One table serves all objects, so the optional rows take the object as a parameter and read
    // its flags at each query. A test can therefore switch the parent link or child manager off
    // after creation.
    static constexpr InterfaceRow<O> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvAsyncHandler>},
        {kOvIID_AsyncHandler, Self<IOvAsyncHandler>},
        {kOvIID_Error, Part<IOvError, &O::error>},
        {kOvIID_Parent, [](O& o) { return o.hasParentLink ? Part<IOvParent, &O::parent>(o) : InterfaceAnswer{}; }},
        {kOvIID_CommandControl, Part<IOvCommandControl, &O::queue>},
        {kOvIID_TARNObjectControl, Part<IOvTARNObjectControl, &O::state>},
        {kOvIID_IDControl, Part<IOvIDControl, &O::ids>},
        {kOvIID_CapabilityManager, Part<IOvCapabilityManager, &O::caps>},
        {kOvIID_ChildManager,
         [](O& o) { return o.hasChildManager ? Part<IOvChildManager, &O::children>(o) : InterfaceAnswer{}; }},
        {kOvIID_RM5DeviceControl, Held<&O::deviceControl>},
        {kOvIID_MutexControl, Held<&O::stepLock>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

i32 FakeObject::Release() {
    const i32 left = --refs;
    if (left == 0) delete this;
    return left;
}

bool FakeObject::Async(bool* done) {
    g_log.push_back("async " + name);
    // A refused call is still logged, but it leaves the queue and `*done` untouched.
    if (!asyncOk) {
        error.Set(21, 0x200003, 0);
        return false;
    }
    return queue.ProcessQueue(done);
}

}  // namespace fake
}  // namespace ov
