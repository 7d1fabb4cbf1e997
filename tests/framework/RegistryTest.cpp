// Module registry, error facade, mediators, and the synchronous wait that steps the module's tree.
#include <gtest/gtest.h>

#include <algorithm>

#include "QueueFixture.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvMutexControl.h"
#include "framework/interfaces/IOvResourceManager.h"
#include "framework/registry/COvErrorFacade.h"
#include "framework/registry/COvMainObjectMediator.h"
#include "framework/registry/COvObjectMediator.h"
#include "framework/registry/COvUIRequestMediator.h"
#include "framework/registry/ModuleRegistry.h"
#include "tests/support/FakeDeviceControl.h"

namespace ov::fake {
namespace {

// Runs the real facade and mediators against fakes for the texts, the device control and the
// module object. Registry puts makers for those classes into g_classes and tracks the module ids
// it registers, so that TearDown can unregister them before the object goes. Reports adds an open
// source under id 2: a lost-camera error given to the facade reaches the device control's
// DeviceRemoved, which announces the removal and so fires the event on the module. SynchronousWait
// reuses that tree for commands that have no completion procedure.
class FakeResourceManager final : public IOvResourceManager {
public:
    // Each instance is counted in g_live, which lets the failure test see whether a half-made
    // registration leaves one behind.
    FakeResourceManager() { ++g_live; }
    ~FakeResourceManager() override { --g_live; }
    i32 QueryInterface(u32 iid, void** out) override {
        if (iid == kOvIID_Unknown || iid == kOvIID_ResourceManager) {
            *out = static_cast<IOvResourceManager*>(this);
            AddRef();
            return kOvS_OK;
        }
        *out = nullptr;
        return kOvE_NoInterface;
    }
    i32 AddRef() override { return ++refs; }
    i32 Release() override {
        const i32 left = --refs;
        if (left == 0) delete this;
        return left;
    }
    bool GetString(u32, char* buffer, u32 size) override {
        if (size > 0) buffer[0] = 0;
        return true;
    }
    u32 Build(void* instance) override {
        g_log.push_back("build");
        builtWith = instance;
        return 0;
    }
    i32 refs = 0;
    void* builtWith = nullptr;
};

// The source's step lock, a member that forwards to its source.
class FakeStepLock final : public IOvMutexControl {
public:
    // All counting goes to the owner, so owner must be set before the lock is handed out. The lock
    // holds no reference to it in return.
    i32 QueryInterface(u32 iid, void** out) override { return owner->QueryInterface(iid, out); }
    i32 AddRef() override { return owner->AddRef(); }
    i32 Release() override { return owner->Release(); }
    IOvUnknown* owner = nullptr;
    void SetLocked(u8 flag) override { locked = flag != 0; }
    bool IsLocked() override { return locked; }
    bool locked = false;
};

class FakeUIProc final : public IOvUIRequestProc {
public:
    i32 QueryInterface(u32, void** out) override {
        *out = nullptr;
        return kOvE_NoInterface;
    }
    i32 AddRef() override { return ++refs; }
    i32 Release() override { return --refs; }
    // Answers 4 whatever it is asked, a value unlike the defaults 7 and 3 used in the test, so the
    // answer tells who gave it. The text is copied into a string and must not be null; the second
    // text is not read and may be.
    u32 Request(const char* text, const char*, u32 kind, u32 defaultAnswer, u8 flag) override {
        lastText = text;
        lastKind = kind;
        lastDefault = defaultAnswer;
        lastFlag = flag;
        return 4;
    }
    i32 refs = 0;
    std::string lastText;
    u32 lastKind = 0, lastDefault = 0;
    u8 lastFlag = 0;
};

// The framework classes of the registry, with fakes for the texts and the device control.
class Registry : public QueueFixture {
protected:
    void SetUp() override {
        QueueFixture::SetUp();
        g_classes[kOvCLSID_ErrorFacade] = [] { return static_cast<IOvUnknown*>(new COvErrorFacade()); };
        g_classes[kOvCLSID_UIRequestMediator] = [] { return static_cast<IOvUnknown*>(new COvUIRequestMediator()); };
        g_classes[kOvCLSID_ObjectMediator] = [] { return static_cast<IOvUnknown*>(new COvObjectMediator()); };
        g_classes[kOvCLSID_MainObjectMediator] = [this] {
            ++mediatorsMade;
            return static_cast<IOvUnknown*>(new COvMainObjectMediator());
        };
        g_classes[kOvCLSID_ResourceManager] = [] { return static_cast<IOvUnknown*>(new FakeResourceManager()); };
        g_classes[kOvCLSID_RM5DeviceControl] = [this] {
            auto* control = new testsupport::FakeDeviceControl();
            control->CountIn(g_live);
            ScriptRemoval(*control, nullptr);
            recordControls.push_back(control);
            return control->Identity();
        };
    }
    void TearDown() override {
        // Calls the function directly, not Unregister, which erases from the vector this loop
        // walks. The registrations go before the base class releases the object.
        for (u32 id : registered) UnregisterModuleInstance(id);
        QueueFixture::TearDown();
    }

    u32 Register() {
        EXPECT_EQ(RegisterModuleInstance(), 0);
        // RegisterModuleInstance returns a status, so the new id is read right after it, before
        // another registration can move it.
        registered.push_back(CurrentModuleId());
        return CurrentModuleId();
    }
    void Unregister(u32 id) {
        UnregisterModuleInstance(id);
        std::erase(registered, id);
    }
    // Looks the facade up through a main object mediator that is obtained by CreateInstance and
    // released again. The result is null when the id is not registered. The tests treat it as
    // borrowed: it is valid while its module stays registered and is not released.
    static IOvErrorFacade* Facade(u32 id) {
        void* made = nullptr;
        if (CreateInstance(kOvCLSID_MainObjectMediator, kOvIID_MainObjectMediator, &made) != kOvS_OK) return nullptr;
        auto* registry = static_cast<IOvMainObjectMediator*>(made);
        IOvErrorFacade* facade = registry->GetErrorFacade(static_cast<i32>(id));
        registry->Release();
        return facade;
    }
    // A facade member; the facade's count is given back at once (it outlives the test's use).
    template <class T>
    static T* Member(IOvErrorFacade* facade, u32 iid) {
        void* out = nullptr;
        if (facade->QueryInterface(iid, &out) != kOvS_OK) return nullptr;
        facade->Release();
        // T has to match the interface behind iid, since a void pointer is cast without
        // adjustment. FakeResourceManager itself also works, because IOvResourceManager is its
        // single base.
        return static_cast<T*>(out);
    }

    // DeviceRemoved logs "removed <id>", then fails with removalFailKind when it is set, else
    // announces the removal of *source (false without one).
    void ScriptRemoval(testsupport::FakeDeviceControl& control, FakeObject* const* source) {
        // source is a pointer to the fixture's pointer and is read when DeviceRemoved is called,
        // so the script can be set up before the source exists. removalFailKind is read just as
        // late, which lets a test change it between reports.
        control.On(testsupport::DeviceOp::DeviceRemoved, [this, &control, source](testsupport::DeviceCall& c) {
            g_log.push_back("removed " + std::to_string(c.deviceId));
            if (removalFailKind != 0) return control.Refuse(removalFailKind);
            return source != nullptr && *source != nullptr &&
                   (*source)->state.AnnounceRemoval(static_cast<u32>(c.deviceId));
        });
    }
    // The module instance handle the device control was given last (null: none).
    static void* InstanceHandle(const testsupport::FakeDeviceControl& control) {
        for (auto it = control.calls.rbegin(); it != control.calls.rend(); ++it) {
            if (it->op == testsupport::DeviceOp::SetInstanceHandle) return it->instance;
        }
        return nullptr;
    }

    std::vector<u32> registered;
    std::vector<testsupport::FakeDeviceControl*> recordControls;
    u32 removalFailKind = 0;
    int mediatorsMade = 0;
};

TEST_F(Registry, ModuleIdsCountFromOneAndAreNeverReused) {
    // The counter belongs to the process and other tests may have moved it, so ids are compared
    // with this starting value: a and b get base + 1 and base + 2, and c gets base + 3 although
    // both are closed by then.
    const u32 base = CurrentModuleId();
    EXPECT_FALSE(ModuleRegistryHeld());
    const u32 a = Register();
    const u32 b = Register();
    EXPECT_EQ(a, base + 1);
    EXPECT_EQ(b, base + 2);
    EXPECT_TRUE(ModuleRegistryHeld());
    EXPECT_EQ(mediatorsMade, 1);  // one kept for both
    EXPECT_NE(Facade(a), nullptr);
    EXPECT_NE(Facade(a), Facade(b));
    Unregister(a);
    EXPECT_EQ(Facade(a), nullptr);
    EXPECT_TRUE(ModuleRegistryHeld());
    Unregister(b);
    EXPECT_FALSE(ModuleRegistryHeld());  // the last close drops the mediator
    const int made = mediatorsMade;
    const u32 c = Register();
    EXPECT_EQ(c, base + 3);
    EXPECT_EQ(mediatorsMade, made + 1);  // the next open keeps a new one
    EXPECT_TRUE(ModuleRegistryHeld());
    Unregister(c);
}

TEST_F(Registry, RecordCarriesTheInstanceHandleToTextsAndDeviceControl) {
    // Taken first because the count may not start at zero; for the same reason the handle is
    // checked below just when this test makes the first attach.
    const i32 attaches = ProcessAttachCount();
    void* handle = reinterpret_cast<void*>(0x400000);
    EXPECT_EQ(CountProcessAttach(handle, kOvProcessAttach), 1);
    EXPECT_EQ(CountProcessAttach(reinterpret_cast<void*>(0x500000), kOvProcessAttach), 1);
    EXPECT_EQ(CountProcessAttach(nullptr, 2), 1);  // thread notifications count nothing
    EXPECT_EQ(ProcessAttachCount(), attaches + 2);
    if (attaches == 0) {
        EXPECT_EQ(ModuleInstanceHandle(), handle);  // the first attach's handle
    }
    const u32 id = Register();
    ASSERT_EQ(recordControls.size(), 1u);
    EXPECT_EQ(InstanceHandle(*recordControls[0]), ModuleInstanceHandle());
    auto* texts = Member<FakeResourceManager>(Facade(id), kOvIID_ResourceManager);
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->builtWith, ModuleInstanceHandle());
    // Both detaches pass the first handle, yet the count falls by two: it is the reason that is
    // counted, not the handle.
    CountProcessAttach(handle, kOvProcessDetach);
    CountProcessAttach(handle, kOvProcessDetach);
    EXPECT_EQ(ProcessAttachCount(), attaches);
}

TEST_F(Registry, AnyFailureAnswersMinus118AndKeepsNothing) {
    const char* missing[] = {"facade", "texts", "device control", "mediator"};
    const u32 classes[] = {kOvCLSID_ErrorFacade, kOvCLSID_ResourceManager, kOvCLSID_RM5DeviceControl,
                           kOvCLSID_MainObjectMediator};
    // Each round takes one class out of the table and expects -118 with no id used up, no object
    // left alive and no mediator kept. The maker is put back at the end; the checks are EXPECT, so
    // a failed one does not skip that step and spoil the next round.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(missing[i]);
        Maker saved = g_classes[classes[i]];
        g_classes.erase(classes[i]);
        const u32 before = CurrentModuleId();
        const int live = g_live;
        EXPECT_EQ(RegisterModuleInstance(), -118);
        EXPECT_EQ(CurrentModuleId(), before);
        EXPECT_EQ(g_live, live);
        EXPECT_FALSE(ModuleRegistryHeld());
        g_classes[classes[i]] = saved;
    }
}

TEST_F(Registry, ObjectMediatorResolvesOpenSourcesItemsAndDataObjects) {
    const u32 id = Register();
    auto* objects = Member<IOvObjectMediator>(Facade(id), kOvIID_ObjectMediator);
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->GetModule(), nullptr);
    EXPECT_EQ(objects->FindSource(2), nullptr);

    objects->SetModule(static_cast<IOvAsyncHandler*>(object));
    // The module is set through one interface and comes back as its child manager, which holds the
    // open sources that the lookups below need.
    EXPECT_EQ(objects->GetModule(), static_cast<IOvChildManager*>(&object->children));
    void* out = nullptr;
    ASSERT_TRUE(object->children.OpenChild(2, kOvIID_Unknown, &out));
    auto* source = static_cast<FakeObject*>(static_cast<IOvAsyncHandler*>(static_cast<IOvUnknown*>(out)));
    source->Release();
    ASSERT_TRUE(source->children.OpenChild(7, kOvIID_Unknown, &out));
    auto* item = static_cast<FakeObject*>(static_cast<IOvAsyncHandler*>(static_cast<IOvUnknown*>(out)));
    item->Release();
    ASSERT_TRUE(item->children.OpenChild(0, kOvIID_Unknown, &out));
    static_cast<IOvUnknown*>(out)->Release();

    EXPECT_EQ(objects->FindSource(2), static_cast<IOvUnknown*>(static_cast<IOvAsyncHandler*>(source)));
    EXPECT_EQ(objects->FindItem(2, 7), static_cast<IOvUnknown*>(static_cast<IOvAsyncHandler*>(item)));
    EXPECT_EQ(objects->FindDataObject(2, 7, 0), item->children.FindOpen(0));
    EXPECT_NE(objects->FindDataObject(2, 7, 0), nullptr);
    EXPECT_EQ(objects->FindDataObject(2, 8, 0), nullptr);  // item not open under the source
    EXPECT_EQ(objects->FindItem(3, 7), nullptr);
    EXPECT_EQ(objects->FindDataObject(2, 7, 1), nullptr);
    const i32 refs = object->refs;
    objects->SetModule(nullptr);
    EXPECT_EQ(object->refs, refs - 1);
    EXPECT_EQ(objects->FindSource(2), nullptr);
    item->Terminate();
    source->Terminate();
}

TEST_F(Registry, UIRequestGoesToTheRegisteredProcedureOrAnswersTheDefault) {
    const u32 id = Register();
    auto* requests = Member<IOvUIRequestMediator>(Facade(id), kOvIID_UIRequestMediator);
    ASSERT_NE(requests, nullptr);
    EXPECT_FALSE(requests->IsRegistered());
    EXPECT_EQ(requests->Request("text", "detail", 2, 7), 7u);
    FakeUIProc proc;
    requests->Register(&proc);
    EXPECT_EQ(proc.refs, 1);
    EXPECT_TRUE(requests->IsRegistered());
    EXPECT_EQ(requests->Request("Card full", nullptr, 2, 7), 4u);
    EXPECT_EQ(proc.lastText, "Card full");
    EXPECT_EQ(proc.lastKind, 2u);
    EXPECT_EQ(proc.lastDefault, 7u);
    EXPECT_EQ(proc.lastFlag, 1);
    // proc is on the stack, so it has to be unregistered before the test ends. After that the
    // default answers again, here 3.
    requests->Unregister();
    EXPECT_EQ(proc.refs, 0);
    EXPECT_EQ(requests->Request("text", "detail", 2, 3), 3u);
}

// A module with an open source whose device control removes the camera.
class Reports : public Registry {
protected:
    void SetUp() override {
        control.CountIn(g_live);
        ScriptRemoval(control, &source);
        Registry::SetUp();
        MakeCaps({}, true);  // the module's event procedure
        moduleId = Register();
        facade = Facade(moduleId);
        objects = Member<IOvObjectMediator>(facade, kOvIID_ObjectMediator);
        objects->SetModule(static_cast<IOvAsyncHandler*>(object));
        object->children.AddId(2);
        // The hook has to be in place before OpenChild so that source 2 gets its device control
        // and lock. There is one stepLock with one owner, so a second child made here would take
        // it over.
        object->children.onCreate = [this](FakeObject* child) {
            child->deviceControl = static_cast<IOvRM5DeviceControl*>(&control);
            child->stepLock = static_cast<IOvMutexControl*>(&stepLock);
            stepLock.owner = static_cast<IOvAsyncHandler*>(child);
        };
        void* out = nullptr;
        ASSERT_TRUE(object->children.OpenChild(2, kOvIID_Unknown, &out));
        source = static_cast<FakeObject*>(static_cast<IOvAsyncHandler*>(static_cast<IOvUnknown*>(out)));
        source->Release();
        // Opens the source for the host; without it the report would turn into kind 5 and the
        // removal would not be announced.
        source->state.SetClientRecord(&sourceRecord);
        control.AddRef();
        // Drops the lines logged during set-up, such as build, so the tests see what they cause
        // themselves.
        g_log.clear();
    }
    void TearDown() override {
        // The mediator holds a reference to the module object and belongs to the facade, so it
        // must let go before the base class unregisters the module and objects becomes invalid.
        objects->SetModule(nullptr);
        Registry::TearDown();
    }

    u32 moduleId = 0;
    IOvErrorFacade* facade = nullptr;
    IOvObjectMediator* objects = nullptr;
    FakeObject* source = nullptr;
    TARNObjectRecord sourceRecord = {};
    testsupport::FakeDeviceControl control{0, false};  // the test's own
    FakeStepLock stepLock;
};

TEST_F(Reports, LostCameraKindsRemoveTheSourceOnceOtherKindsDoNothing) {
    struct Case {
        u32 kind;
        bool removes;
    } cases[] = {{3, false}, {0, false}, {134, false}, {8, true}, {9, true}, {99, true}};
    // The source stays in the module's map across the cases, so kinds 8, 9 and 99 each reach the
    // device control once. An unchanged count shows that Report gives back the references it
    // takes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        g_log.clear();
        eventCap->events.clear();
        COvError error;
        error.Set(c.kind, 0x230001, 0);
        const i32 refs = source->refs;
        facade->Report(&error, 2, 0, 0, 0);
        EXPECT_EQ(source->refs, refs);
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "removed 2"), c.removes ? 1 : 0);
    }
    EXPECT_TRUE(source->state.IsRemoved());
}

TEST_F(Reports, RemovalAnnouncesTheSourceToTheHostOnce) {
    COvError error;
    error.Set(8, 0x230001, 0);
    facade->Report(&error, 2, 0, 0, 0);
    facade->Report(&error, 2, 0, 0, 0);
    EXPECT_EQ(eventCap->events, (std::vector<std::pair<u32, u64>>{{1, 2}}));
}

TEST_F(Reports, ClosedOrMissingSourceTurnsTheErrorIntoKind5) {
    COvError error;
    error.Set(99, 0x230001, 0);
    facade->Report(&error, 6, 0, 0, 0);  // no such source
    EXPECT_EQ(error.GetCode(), 5u);
    // Two ways to miss: id 6 is not under the module, and source 2 is there but closed. The empty
    // log shows that the device control was not asked in either case.
    source->state.SetOpen(false);
    error.Set(9, 0x230001, 0);
    facade->Report(&error, 2, 0, 0, 0);
    EXPECT_EQ(error.GetCode(), 5u);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(Reports, FailedRemovalCarriesTheDeviceControlsErrorAndEnds) {
    COvError error;
    error.Set(8, 0x230001, 0);
    // Kind 7 is not a lost-camera kind, so the report ends after one try with 7 in place of the
    // original 8.
    removalFailKind = 7;
    facade->Report(&error, 2, 0, 0, 0);
    EXPECT_EQ(error.GetCode(), 7u);
    EXPECT_EQ(g_log, (std::vector<std::string>{"removed 2"}));
    EXPECT_FALSE(source->state.IsRemoved());

    // One that keeps answering a lost-camera kind is retried a bounded number of times.
    g_log.clear();
    removalFailKind = 99;
    error.Set(8, 0x230002, 0);
    facade->Report(&error, 2, 0, 0, 0);
    // At least one retry must happen, but the exact number is left open up to 8. Each try logs one
    // line, as a refused removal fires no event.
    EXPECT_GE(g_log.size(), 2u);
    EXPECT_LE(g_log.size(), 8u);
}

TEST_F(Reports, DeferredReportsAreMadeInOrderOnFlush) {
    COvError lost, other;
    lost.Set(8, 0, 0);
    other.Set(3, 0, 0);
    EXPECT_FALSE(facade->HasDeferred());
    EXPECT_TRUE(facade->QueueDeferred(&other, 2, 0, 0, 0));
    EXPECT_TRUE(facade->QueueDeferred(&lost, 2, 0, 0, 0));
    EXPECT_TRUE(facade->HasDeferred());
    EXPECT_TRUE(g_log.empty());
    facade->FlushDeferred();
    EXPECT_FALSE(facade->HasDeferred());
    EXPECT_EQ(g_log, (std::vector<std::string>{"removed 2", "event 1 2"}));
}

// The synchronous wait: a capability command without a completion steps the module's whole tree
// every millisecond until its task ends.
class SynchronousWait : public Reports {};

TEST_F(SynchronousWait, StepsTheWholeOpenTreeUntilTheTaskEnds) {
    // A queued operation on the source, and a pending capability on the module.
    g_classes[kFakeCapClassBase + 40] = [this]() -> IOvUnknown* {
        auto* cap = new FakeCap(40);
        caps[40] = cap;
        return static_cast<IOvCapability*>(cap);
    };
    source->caps.list = {{kFakeCapClassBase + 40, 40}};
    ASSERT_TRUE(source->caps.CreateAll());
    caps[40]->answer = kOvStep_Pending;
    caps[40]->polls = 1;
    bool done = true;
    // Has a completion, so the operation stays queued with host reference 9 and is finished later
    // by the module's wait.
    ASSERT_TRUE(source->queue.Execute(nullptr, 7, 40, 6, 0, RecordCompletion, 9, &done));

    // The wait looks the module up by this id, so it must be the registered one.
    object->ids.SetModuleId(moduleId);
    object->name = "m";
    source->name = "s";
    g_classes[kFakeCapClassBase + 41] = [this]() -> IOvUnknown* {
        auto* cap = new FakeCap(41);
        caps[41] = cap;
        return static_cast<IOvCapability*>(cap);
    };
    object->caps.list = {{kFakeCapClassBase + 41, 41}};
    object->caps.TerminateAll();
    // TerminateAll ends the event capability as well, so the old pointer is cleared.
    eventCap = nullptr;
    ASSERT_TRUE(object->caps.CreateAll());
    caps[41]->answer = kOvStep_Pending;
    caps[41]->polls = 3;
    g_log.clear();
    EXPECT_TRUE(object->queue.Execute(nullptr, 7, 41, 6, 0, nullptr, 0, &done));
    EXPECT_TRUE(done);
    // Each round steps the source before the module; the source's operation completed meanwhile.
    std::vector<std::string> steps;
    for (const std::string& line : g_log) {
        if (line.rfind("async", 0) == 0 || line.rfind("complete", 0) == 0) steps.push_back(line);
    }
    // Three rounds of source then module, as the module's task has polls 3. The source's task has
    // polls 1 and completes in the second round, logged as host reference 9 with result 0.
    EXPECT_EQ(steps, (std::vector<std::string>{"async s", "async m", "async s", "complete 9 0", "async m", "async s",
                                               "async m"}));
    EXPECT_EQ(caps[41]->tasksAlive, 0);
    source->Terminate();
}

TEST_F(SynchronousWait, TaskFailureOrALostModuleEndsTheWaitWithFalse) {
    g_classes[kFakeCapClassBase + 41] = [this]() -> IOvUnknown* {
        auto* cap = new FakeCap(41);
        caps[41] = cap;
        return static_cast<IOvCapability*>(cap);
    };
    object->caps.list = {{kFakeCapClassBase + 41, 41}};
    object->caps.TerminateAll();
    eventCap = nullptr;
    ASSERT_TRUE(object->caps.CreateAll());
    object->ids.SetModuleId(moduleId);
    FakeCap* cap = caps[41];
    cap->answer = kOvStep_Pending;
    cap->polls = 1;
    // The task fails after its wait: Execute returns false, kind 21 ends up in the object's error
    // and the task is destroyed.
    cap->taskFinalStep = kOvStep_Failed;
    cap->failKind = 21;
    bool done = true;
    EXPECT_FALSE(object->queue.Execute(nullptr, 7, 41, 6, 0, nullptr, 0, &done));
    EXPECT_EQ(object->error.GetCode(), 21u);
    EXPECT_EQ(cap->tasksAlive, 0);

    // No module registered under the object's id: the wait gives up and ends the task.
    bool transfer = false;
    cap->transferFlag = &transfer;
    // The task would now succeed if it were run to its end, so the false below comes from the
    // missing module.
    cap->taskFinalStep = kOvStep_Done;
    object->ids.SetModuleId(moduleId + 100);
    EXPECT_FALSE(object->queue.Execute(nullptr, 7, 41, 6, 0, nullptr, 0, &done));
    EXPECT_EQ(object->error.GetCode(), 5u);
    EXPECT_EQ(cap->aborts, 1);
    EXPECT_EQ(cap->tasksAlive, 0);
    EXPECT_FALSE(transfer);
    EXPECT_EQ(cap->refs, 1);
    source->Terminate();
}

}  // namespace
}  // namespace ov::fake
