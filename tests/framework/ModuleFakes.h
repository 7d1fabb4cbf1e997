// Fakes linked beside CamletB's real class table (LinkedClassRows) for the in-process host tests:
// the device control 0x8302 until its facade is built, source (0x1200) and item (0x1300) objects
// until theirs are, a capability whose CapStart stays pending, and a counted probe class.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/capability/COvCapBase.h"
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvAsyncHandler.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/manager/COvCapabilityManager.h"
#include "framework/manager/COvChildManager.h"
#include "framework/object/COvCommandControl.h"
#include "framework/object/COvIDControl.h"
#include "framework/object/COvParent.h"
#include "framework/object/COvTARNObject.h"

namespace ov::modtest {

constexpr u32 kPendingCapClass = 0x7F01;
constexpr u32 kPendingCapId = 0x20;  // capability id of the pending capability on sources and items
constexpr u32 kProbeClass = 0x7F02;  // answers 0 only; counts live instances

// What the fake device layer knows and does; reset by Reset().
struct DeviceWorld {
    std::set<u32> cameras;       // connected: what EnumerateDevices lists
    std::set<u32> removed;       // GetDeviceState answers removed for these
    u32 initializeFailKind = 0;  // Initialize fails with it when not 0
    u32 openFailKind = 0;        // Open fails with it when not 0
    u32 stateFailKind = 0;       // GetDeviceState fails with it when not 0
    u32 checkEventFailKind = 0;  // CheckEvent fails with it when not 0
    int opens = 0;
    int closes = 0;
    int enumerations = 0;
    int checkEvents = 0;
    int liveControls = 0;
};
extern DeviceWorld g_world;

// Tree objects and capabilities of the fakes.
extern std::vector<std::string> g_log;  // "async <kind>:<id>", "abort task", ...
extern int g_liveNodes;
extern int g_liveProbes;
extern u32 g_nodeInitFailKind;  // a node's Initialize fails with it when not 0
extern u32 g_asyncFailId;       // the node with this id fails its Async with kind 3
extern int g_pendingPolls;      // polls a pending task answers pending before it is done

void Reset();

// Source (kind 1) or item (kind 2): error, ids, host-facing state, capabilities (3 event procedure,
// 6 is alive, 0x20 pending), children (items of a source), queue, parent link; a source also
// answers its raw poll fields and its device control.
class FakeNode final : public IOvAsyncHandler, public IOvInitialize {
public:
    explicit FakeNode(u32 childClass);
    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;
    bool Async(bool* done) override;
    bool Initialize() override;
    void Terminate() override;
    IOvUnknown* Identity() { return static_cast<IOvAsyncHandler*>(this); }

    u32 lastPoll = 0;
    i32 callbackDepth = 0;

private:
    class Caps final : public COvCapabilityManager {
    public:
        using COvCapabilityManager::COvCapabilityManager;
        bool DeclareCapabilities() override;
    };
    class Children final : public COvChildManager {
    public:
        Children(IOvUnknown* owner, IOvError* error, u32 childClass)
            : COvChildManager(owner, error), childClass_(childClass) {}
        bool CreateChild(u32 id, u32 iid, void** out) override;

    private:
        u32 childClass_;
    };
    ~FakeNode() override;
    bool IsSource() { return ids_.GetKind() == 1; }

    i32 refs_ = 0;
    COvError error_;
    COvIDControl ids_;
    COvTARNObject tarn_;
    Caps caps_;
    Children children_;
    COvCommandControl commands_;
    COvParent parent_;
    IOvRM5DeviceControl* control_ = nullptr;
};

// CapStart stays pending for g_pendingPolls polls, then is done.
class FakePendingCap final : public COvCapBase {
public:
    FakePendingCap();
    u32 CapType() const override { return kOvTARNCapType_Process; }
    bool Initialize() override { return true; }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    u32 Poll(OvTask task) override;
    bool AbortTask(OvTask task) override;

    static int s_operations;

private:
    int pollsLeft_ = 0;
};

}  // namespace ov::modtest
