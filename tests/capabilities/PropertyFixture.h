// The bench every property capability test stands on: an owning object with a real capability
// manager, id control and error carrier, answering a device control (the real one over the simulated
// camera, or a scripted one); fake sibling capabilities by capability id (until the real classes
// exist), and an event recorder as the object's capability 3. Capabilities are created through the
// class factory exactly as an object does: declared pairs, all created, then initialised in
// ascending capability id.
#pragma once

#include <array>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "capabilities/descriptor/PropertyClassDescriptor.h"
#include "framework/capability/COvCapBoolean.h"
#include "framework/capability/COvCapFloat.h"
#include "framework/capability/COvCapInteger.h"
#include "framework/core/COvError.h"
#include "framework/factory/ClassTable.h"
#include "framework/interfaces/IOvCapability.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/IOvIDObserver.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/manager/COvCapabilityManager.h"
#include "framework/object/COvIDControl.h"
#include "tests/support/FakeDeviceControl.h"

namespace ov::proptest {

// Fakes alive now; a test ends with the count it began with.
extern int g_live;
// Values that fake siblings of these capability ids hold from their construction on.
extern std::map<u32, i32> g_siblingStartValues;

// Class ids of the fakes, or-ed with the capability id they stand for: an integer sibling with an
// observer subject, one without, a boolean one and a boolean one with the camera's raw flag; and the
// event recorder.
constexpr u32 kFakeSiblingClass = 0x7000000;
constexpr u32 kFakeSiblingNoSubjectClass = 0x7100000;
constexpr u32 kFakeBooleanSiblingClass = 0x7200000;
constexpr u32 kFakeBooleanExSiblingClass = 0x7400000;
constexpr u32 kFakeFloatSiblingClass = 0x7600000;
constexpr u32 kEventRecorderClass = 0x7000003;
// A fake's capability id 0: the one the object pairs it with, learnt at its Initialize. Each kind has
// such a fake (class id: the kind's class id alone), for a bench of any class's siblings.
constexpr u32 kAnyCapability = 0;
constexpr u32 kEventProcCapability = 3;

// Test executables add rows of their own here (sample classes, stand-ins); the fixture's fakes come
// first. Define it once per executable (it may answer an empty span).
std::span<const ClassRow> ExtraTestRows();

// The constructor row of a class built from a descriptor that the test holds.
template <class Cap, const PropertyClassDescriptor* D>
IOvUnknown* ConstructSample() {
    Cap* cap = new Cap(*D);
    return cap->Identity();
}

// Capability 3: records every event fired through it.
class EventRecorder final : public IOvCapability, public IOvEventProc {
public:
    EventRecorder();
    ~EventRecorder() override;
    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs; }
    i32 Release() override;
    bool AbortTask(OvTask) override { return true; }
    bool GetCapInfo(TARNCapInfoRecord*) override { return true; }
    u32 Operation(u32, u32, TARNData, OvTask*) override { return kOvStep_Done; }
    u32 Poll(OvTask) override { return kOvStep_Done; }
    bool IsInstalled() override { return true; }
    void Fire(u32 event, u64 data) override { fired.emplace_back(event, static_cast<u32>(data)); }
    void Enable(bool) override {}
    bool IsInAddChildCallback() override { return false; }

    i32 refs = 0;
    std::vector<std::pair<u32, u32>> fired;  // {event, capability id}
    COvError error{static_cast<IOvCapability*>(this)};
};

// What a fake sibling offers the tests: its value can be changed as the camera would, notifying
// its observers with flag 1; moved, its default goes with it (as with a start value).
struct SiblingControl {
    virtual ~SiblingControl() = default;
    virtual void Push(i32 value) = 0;
    virtual void MoveTo(i32 value) { Push(value); }
    virtual IOvUnknown* Unknown() = 0;
};

// The capability id a fake made with kAnyCapability stands for: the one its object pairs it with
// (0 when it has no object); the test's start value for that id is applied through `start`.
u32 PairedCapabilityId(COvCapBase& fake);

// An unsigned-integer sibling; its capability id comes from its class id.
class FakeSibling final : public COvCapUnsignedInteger, public SiblingControl {
public:
    FakeSibling(u32 capabilityId, bool hasSubject);
    ~FakeSibling() override;
    OV_CAP_FORWARD_UNKNOWN(COvCapUnsignedInteger)
    bool Initialize() override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }
    void Push(i32 value) override { SetValue(value); }
    void MoveTo(i32 value) override {
        SetDefault(static_cast<u32>(value));
        Push(value);
    }
    IOvUnknown* Unknown() override { return Identity(); }

private:
    void TakeStartValue();

    u32 capabilityId_;
    bool hasSubject_;
};

// A real-valued sibling (IOvTransFloat), of any capability id.
class FakeFloatSibling final : public COvCapFloat {
public:
    FakeFloatSibling();
    ~FakeFloatSibling() override;
    bool Initialize() override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }
};

// The scripted device control of a test (its own reference taken), counted among the live fakes:
// every wrapper and camera command succeeds, with the record as it came, unless the test scripts it.
inline testsupport::FakeDeviceControl* NewScriptedDeviceControl() {
    auto* control = new testsupport::FakeDeviceControl(1);
    control->CountIn(g_live);
    auto done = [](testsupport::DeviceCall&) { return true; };
    control->On(testsupport::DeviceOp::CallWrapper, done);
    control->On(testsupport::DeviceOp::RunCameraCommand, done);
    return control;
}

// A boolean sibling; with the raw-flag family its camera flag and its value move together.
template <class Family>
class FakeBooleanOf final : public Family, public SiblingControl {
public:
    explicit FakeBooleanOf(u32 capabilityId);
    ~FakeBooleanOf() override;
    bool Initialize() override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }
    void Push(i32 value) override {
        if constexpr (std::is_same_v<Family, COvCapBooleanEx>) this->SetRawValue(value != 0);
        this->SetValue(value != 0);
    }
    IOvUnknown* Unknown() override { return this->Identity(); }

private:
    void TakeStartValue();

    u32 capabilityId_;
};
using FakeBooleanSibling = FakeBooleanOf<COvCapBoolean>;
using FakeBooleanExSibling = FakeBooleanOf<COvCapBooleanEx>;

// The fake siblings' class rows for a list of capability ids: every kind of fake for every id. Each
// bench names its own list (a fixture's ids, the Camlet fixture's ids).
namespace fake_rows {
template <u32 CapabilityId, bool HasSubject>
IOvUnknown* ConstructSibling() {
    return (new FakeSibling(CapabilityId, HasSubject))->Identity();
}
template <u32 CapabilityId>
IOvUnknown* ConstructBooleanSibling() {
    return (new FakeBooleanSibling(CapabilityId))->Identity();
}
template <u32 CapabilityId>
IOvUnknown* ConstructBooleanExSibling() {
    return (new FakeBooleanExSibling(CapabilityId))->Identity();
}
template <const auto& Ids, std::size_t... I>
constexpr std::array<ClassRow, 4 * sizeof...(I)> RowsFor(std::index_sequence<I...>) {
    return {
        ClassRow{kFakeSiblingClass | Ids[I], &ConstructSibling<Ids[I], true>}...,
        ClassRow{kFakeSiblingNoSubjectClass | Ids[I], &ConstructSibling<Ids[I], false>}...,
        ClassRow{kFakeBooleanSiblingClass | Ids[I], &ConstructBooleanSibling<Ids[I]>}...,
        ClassRow{kFakeBooleanExSiblingClass | Ids[I], &ConstructBooleanExSibling<Ids[I]>}...,
    };
}
}  // namespace fake_rows

template <const auto& Ids>
constexpr auto FakeSiblingRows() {
    return fake_rows::RowsFor<Ids>(std::make_index_sequence<std::size(Ids)>{});
}

// An observer of our own that records the ids it is told about.
class NoticeCounter final : public IOvIDObserver {
public:
    i32 QueryInterface(u32 iid, void** out) override {
        *out = (iid == kOvIID_Unknown || iid == kOvIID_IDObserver) ? this : nullptr;
        if (*out == nullptr) return kOvE_NoInterface;
        AddRef();
        return kOvS_OK;
    }
    i32 AddRef() override { return ++refs; }
    i32 Release() override { return --refs; }
    bool OnIDChanged(u32 capabilityId, u32) override {
        ids.push_back(capabilityId);
        return true;
    }
    i32 refs = 1;
    std::vector<u32> ids;
};

class PropertyTestObject;

class TestCapabilityManager final : public COvCapabilityManager {
public:
    using COvCapabilityManager::COvCapabilityManager;
    bool DeclareCapabilities() override {
        for (const CapabilityClassPair& pair : pairs) AppendClass(pair.classId, pair.capabilityId);
        return true;
    }
    std::vector<CapabilityClassPair> pairs;
};

// The parent object. Answers 0x1700 with its device control, adding the reference to itself.
class PropertyTestObject final : public IOvUnknown {
public:
    explicit PropertyTestObject(IOvRM5DeviceControl* control);
    ~PropertyTestObject() override;
    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs; }
    i32 Release() override;

    i32 refs = 1;  // the test's own
    IOvRM5DeviceControl* control;
    std::vector<u32> withheld;  // interface ids it refuses
    COvError error{this};
    COvIDControl ids{this, &error};
    TestCapabilityManager caps{this, &error};
};

// One object with its capabilities, as a test builds it.
class PropertyBench {
public:
    // The object answers this device control (not counted by the bench).
    explicit PropertyBench(IOvRM5DeviceControl* control, u32 sourceId = 1);
    ~PropertyBench();

    // The object's event procedure and fake siblings with these capability ids.
    PropertyBench& WithEvents();
    PropertyBench& WithSiblings(std::initializer_list<u32> capabilityIds);
    PropertyBench& WithSiblingWithoutSubject(u32 capabilityId);
    PropertyBench& WithBooleanSibling(u32 capabilityId);
    PropertyBench& WithBooleanExSibling(u32 capabilityId);
    // A class by its class id (the module's table or the test's rows).
    PropertyBench& With(u32 classId, u32 capabilityId);
    // Fakes for every sibling the class binds, each answering the interface it is held by (an
    // observed-only one an integer), and the four mode capabilities of a class with a mode watcher;
    // `without` is left out. Ids already on the bench are not added again.
    PropertyBench& WithSiblingsOf(const PropertyClassDescriptor& descriptor, u32 without = 0);

    // Creates and initialises all; false with the object's error (kind) as the manager left it.
    bool Create();
    void Terminate() { object_->caps.TerminateAll(); }

    PropertyTestObject& Object() { return *object_; }
    IOvUnknown* Find(u32 capabilityId) { return object_->caps.Find(capabilityId); }
    template <class T>
    T* As(u32 capabilityId) {
        return static_cast<T*>(static_cast<IOvCapability*>(Find(capabilityId)));
    }
    SiblingControl& Sibling(u32 capabilityId);
    EventRecorder& Events();
    // The events fired since the last call.
    std::vector<std::pair<u32, u32>> TakeEvents();

private:
    PropertyTestObject* object_;
};

// The reference count of an object, read by one AddRef and Release.
i32 RefCount(IOvUnknown* object);

}  // namespace ov::proptest
