/*
 * Supplies the object classes that the class factory creates by number for the host tests, through
 * the rows returned by LinkedClassRows. A source node creates the device control and its item
 * children through that same factory, so the tests run the real creation path. Tests steer
 * failures and read counters through g_world and the other globals, which the fakes consult at
 * call time. A node's kind must be set before Initialize or Async, because both branch on it.
 * Reset puts the settings and logs back between tests but keeps the counts of live objects.
 */
#include "tests/framework/ModuleFakes.h"

#include "framework/factory/ClassTable.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/manager/COvIDIterator.h"
#include "framework/object/InterfaceTable.h"
#include "tests/support/FakeDeviceControl.h"

#include <memory>

namespace ov::modtest {

DeviceWorld g_world;
std::vector<std::string> g_log;
int g_liveNodes = 0;
int g_liveProbes = 0;
u32 g_nodeInitFailKind = 0;
u32 g_asyncFailId = 0;
int g_pendingPolls = 1;
int FakePendingCap::s_operations = 0;

void Reset() {
    // Controls that outlive a Reset still lower this count when they go, so zeroing it would later
    // drive it negative. The node and probe counts are left alone for the same reason.
    const int liveControls = g_world.liveControls;
    g_world = DeviceWorld{};
    g_world.liveControls = liveControls;
    g_log.clear();
    g_nodeInitFailKind = 0;
    g_asyncFailId = 0;
    g_pendingPolls = 1;
    FakePendingCap::s_operations = 0;
}

namespace {

// The device control as the object model sees it, over DeviceWorld: its registry is what the last
// enumeration found; Close counts only after a successful Open.
IOvUnknown* NewDeviceControl() {
    using testsupport::DeviceCall;
    using testsupport::DeviceOp;
    auto* control = new (std::nothrow) testsupport::FakeDeviceControl();
    if (control == nullptr) return nullptr;
    control->CountIn(g_world.liveControls);
    control->withheld = {kOvIID_Parent};
    struct State {
        std::set<u32> registry;
        bool opened = false;
    };
    // Each handler holds a share of this state, so it lives as long as the last of them and is
    // separate for each control, unlike g_world.
    auto state = std::make_shared<State>();
    // The fail kind is passed at each call, so a test can switch a failure on or off while the
    // control exists. Kind 0 succeeds; another kind goes through Refuse.
    auto outcome = [control](u32 failKind) { return failKind == 0 || control->Refuse(failKind); };
    control->On(DeviceOp::Initialize, [outcome](DeviceCall&) { return outcome(g_world.initializeFailKind); });
    control->On(DeviceOp::Open, [outcome, state](DeviceCall&) {
        // A refused Open leaves opened false, so the Close that may follow succeeds without being
        // counted.
        if (!outcome(g_world.openFailKind)) return false;
        ++g_world.opens;
        state->opened = true;
        return true;
    });
    control->On(DeviceOp::Close, [state](DeviceCall&) {
        if (!state->opened) return true;
        state->opened = false;
        ++g_world.closes;
        return true;
    });
    control->On(DeviceOp::EnumerateDevices, [state](DeviceCall&) {
        ++g_world.enumerations;
        // Copies the connected cameras: one added to g_world afterwards stays invisible to
        // iterators until the next enumeration.
        state->registry = g_world.cameras;
        return true;
    });
    control->On(DeviceOp::CreateDeviceIterator, [state](DeviceCall& c) {
        // The iterator reads the registry in place, so a later enumeration changes what it walks.
        c.iterator = NewIDIterator(&state->registry);
        return true;
    });
    control->On(DeviceOp::GetDeviceState, [outcome](DeviceCall& c) {
        *c.removed = g_world.removed.count(static_cast<u32>(c.deviceId)) != 0 ? 1 : 0;
        // The removed flag is already written at this point, even when the call then fails.
        return outcome(g_world.stateFailKind);
    });
    control->On(DeviceOp::CheckEvent, [outcome](DeviceCall&) {
        // Counted before the outcome is decided, so failing checks are included.
        ++g_world.checkEvents;
        return outcome(g_world.checkEventFailKind);
    });
    control->On(DeviceOp::DeviceRemoved, [](DeviceCall&) { return true; });
    return control->Identity();
}

// Starts with no references; the first successful QueryInterface takes one. The private destructor
// leaves Release as the way to destroy it.
class Probe final : public IOvUnknown {
public:
    Probe() { ++g_liveProbes; }
    i32 QueryInterface(u32 iid, void** out) override {
        if (iid != kOvIID_Unknown) {
            *out = nullptr;
            return kOvE_NoInterface;
        }
        *out = this;
        AddRef();
        return kOvS_OK;
    }
    i32 AddRef() override { return ++refs_; }
    i32 Release() override {
        // Kept in a local because refs_ must not be read once the object has deleted itself.
        const i32 left = --refs_;
        if (left == 0) delete this;
        return left;
    }

private:
    ~Probe() override { --g_liveProbes; }
    i32 refs_ = 0;
};

IOvUnknown* NewSource() {
    // 0x1300 is the class of the source's children, which the table below maps to NewItem.
    auto* node = new (std::nothrow) FakeNode(0x1300);
    return node == nullptr ? nullptr : node->Identity();
}

IOvUnknown* NewItem() {
    // Child class 0 marks a node without children: CreateChild then fails with kind 7.
    auto* node = new (std::nothrow) FakeNode(0);
    return node == nullptr ? nullptr : node->Identity();
}

constexpr ClassRow kLinked[] = {
    {0x1200, &NewSource},
    {0x1300, &NewItem},
    {kPendingCapClass, &Construct<FakePendingCap>},
    {kProbeClass, &Construct<Probe>},
    {0x8302, &NewDeviceControl},
};

}  // namespace
}  // namespace ov::modtest

namespace ov {
std::span<const ClassRow> LinkedClassRows() { return modtest::kLinked; }
}  // namespace ov

namespace ov::modtest {

FakeNode::FakeNode(u32 childClass)
    : error_(Identity()),
      ids_(Identity(), &error_),
      tarn_(Identity(), &error_),
      caps_(Identity(), &error_),
      children_(Identity(), &error_, childClass),
      commands_(Identity(), &error_),
      parent_(Identity()) {
    ++g_liveNodes;
}

FakeNode::~FakeNode() {
    // Covers a node destroyed without Terminate, which would otherwise leak the control.
    ReleaseInterface(control_);
    --g_liveNodes;
}

// Parts are handed out with the reference taken on the node, so holding one keeps the whole node
// alive. An item answers the two raw fields with an empty answer. The device control is refused
// while control_ is null, as it is on an item or before Initialize.
i32 FakeNode::QueryInterface(u32 iid, void** out) {
    using N = FakeNode;
    // The two raw fields belong to a source only.
    static constexpr InterfaceRow<N> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvAsyncHandler>},
        {kOvIID_AsyncHandler, Self<IOvAsyncHandler>},
        {kOvIID_Error, Part<IOvError, &N::error_>},
        {kOvIID_Parent, Part<IOvParent, &N::parent_>},
        {kOvIID_Initialize, Self<IOvInitialize>},
        {kOvIID_CommandControl, Part<IOvCommandControl, &N::commands_>},
        {kOvIID_TARNObjectControl, Part<IOvTARNObjectControl, &N::tarn_>},
        {kOvIID_IDControl, Part<IOvIDControl, &N::ids_>},
        {kOvIID_CapabilityManager, Part<IOvCapabilityManager, &N::caps_>},
        {kOvIID_ChildManager, Part<IOvChildManager, &N::children_>},
        {kOvIID_SourceLastPollTime, [](N& n) { return n.IsSource() ? Field<&N::lastPoll>(n) : InterfaceAnswer{}; }},
        {kOvIID_SourceCallbackDepth,
         [](N& n) { return n.IsSource() ? Field<&N::callbackDepth>(n) : InterfaceAnswer{}; }},
        {kOvIID_RM5DeviceControl, Held<&N::control_>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

i32 FakeNode::Release() {
    const i32 left = --refs_;
    if (left == 0) delete this;
    return left;
}

bool FakeNode::Async(bool* done) {
    const u32 id = IsSource() ? ids_.GetSourceId() : ids_.GetItemId();
    // Logged before the failure check, so a failing node shows up too; a source with id 5 gives
    // "async 1:5".
    g_log.push_back("async " + std::to_string(ids_.GetKind()) + ":" + std::to_string(id));
    if (id == g_asyncFailId) {
        error_.Set(3, 0x7F0001);
        return false;
    }
    return commands_.ProcessQueue(done);
}

bool FakeNode::Initialize() {
    // Capabilities come first, so a failure set through g_nodeInitFailKind strikes when they
    // already exist and Terminate has something to undo.
    if (!caps_.CreateAll()) return false;
    if (g_nodeInitFailKind != 0) {
        error_.Set(g_nodeInitFailKind, 0x7F0002);
        return false;
    }
    if (IsSource()) {
        void* made = nullptr;
        if (CreateInstance(0x8302, kOvIID_RM5DeviceControl, &made) != kOvS_OK) return false;
        // The node takes over the reference from CreateInstance and gives it back in Terminate or
        // in the destructor.
        control_ = static_cast<IOvRM5DeviceControl*>(made);
    }
    return true;
}

void FakeNode::Terminate() {
    // The control, which Initialize made last, goes first, then the capabilities, then the
    // children.
    ReleaseInterface(control_);
    caps_.TerminateAll();
    children_.ReleaseAllChildren();
}

bool FakeNode::Caps::DeclareCapabilities() {
    AppendClass(0x5003, 3);
    AppendClass(0x5006, 6);
    AppendClass(kPendingCapClass, kPendingCapId);
    return true;
}

bool FakeNode::Children::CreateChild(u32 id, u32 iid, void** out) {
    *out = nullptr;
    void* made = nullptr;
    // The zero test comes first, so a node without a child class never reaches the factory.
    if (childClass_ == 0 || CreateInstance(childClass_, kOvIID_IDControl, &made) != kOvS_OK) {
        Error()->Set(7, 0x7F0003, 0);
        return false;
    }
    // Holds the creation reference for this scope. QueryInterface takes a separate one for the
    // caller, so if it refuses iid the new child is destroyed on return.
    OvRef<IOvIDControl> ids(static_cast<IOvIDControl*>(made));
    // Copying must come before the two setters, so that the item's own id and kind 2 stand over
    // whatever came from the owner.
    ids->CopyFrom(Owner());
    ids->SetItemId(id);
    ids->SetKind(2);
    return ids->QueryInterface(iid, out) == kOvS_OK;
}

FakePendingCap::FakePendingCap() { SetDescription({kPendingCapId, 1, kOvTARNCapOperation_Start, 1001}); }

u32 FakePendingCap::Operation(u32 command, u32, TARNData, OvTask* task) {
    // Refused commands are counted as well.
    ++s_operations;
    if (command != kOvTARNCommand_CapStart) return Fail(kOvErrorKind_NotPermitted);
    // Reloaded at each start, so the capability tracks one task at a time.
    pollsLeft_ = g_pendingPolls;
    *task = 1;
    return kOvStep_Pending;
}

// The test uses the value before the decrement: with g_pendingPolls at 1, the first poll sees 1
// and stays pending, and the second sees 0 and is done.
u32 FakePendingCap::Poll(OvTask) { return pollsLeft_-- > 0 ? kOvStep_Pending : kOvStep_Done; }

bool FakePendingCap::AbortTask(OvTask) {
    g_log.push_back("abort task");
    return true;
}

}  // namespace ov::modtest
