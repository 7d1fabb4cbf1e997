// The exposure-mode watcher (effective mode, read-only rules, binding) and the sibling lookup.
#include <gtest/gtest.h>

#include "CapabilityFakes.h"
#include "framework/capability/COvReadOnlyType2.h"
#include "framework/capability/COvUtility.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::captest {
namespace {

// A property capability that watches the exposure mode, as the derived classes do.
class WatchingCap : public FakeInteger {
public:
    // Records each notice, then works out the operations afresh from the watcher, so Operations()
    // shows whether the watcher already saw the new mode when the notice came.
    bool OnIDChanged(u32 capabilityId, u32 flag) override {
        seen.emplace_back(capabilityId, flag);
        SetOperations(watcher.IsReadOnlyMode() ? kOvTARNCapOperation_Get
                                               : kOvTARNCapOperation_Get | kOvTARNCapOperation_Set);
        return true;
    }
    COvReadOnlyType2 watcher;
    std::vector<std::pair<u32, u32>> seen;
};

// Sets up an owner with the four mode capabilities and one watching capability that is not bound
// yet, so each test can remove a piece or attach an observer before it calls Bind.
class WatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before anything is created; TearDown expects the same count, so an object kept
        // alive by a lost reference fails the test that caused it.
        live_ = g_live;
        owner_ = new FakeOwner;
        for (u32 id : {kOvCapId_ExposureMode, kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3}) {
            OvRef<FakeInteger> mode = MakeCap<FakeInteger>(kAllOperations, id);
            // A raw pointer only: the local reference ends with this loop pass, and the owner
            // keeps the capability alive from then on.
            modes_[id] = mode.get();
            owner_->Add(id, static_cast<IOvCapability*>(mode.get()));
        }
        cap_ = MakeCap<WatchingCap>(kAllOperations, 0x8200);
        cap_->ParentLink().SetParent(static_cast<IOvCapabilityManager*>(owner_));
    }
    // The order matters: modes_ holds raw pointers, so the modes are terminated while the owner
    // still keeps them alive. The live count is compared last, after both the capability and the
    // owner have been released.
    void TearDown() override {
        for (auto& [id, mode] : modes_) mode->Terminate();
        cap_->Terminate();
        cap_.Reset();
        owner_->Release();
        EXPECT_EQ(g_live, live_);
    }
    // Sets all four values each time, so nothing carries over from the row before.
    void Modes(i32 exposure, i32 user1, i32 user2, i32 user3) {
        modes_[kOvCapId_ExposureMode]->SetCurrent(exposure);
        modes_[kOvCapId_UserMode1]->SetCurrent(user1);
        modes_[kOvCapId_UserMode2]->SetCurrent(user2);
        modes_[kOvCapId_UserMode3]->SetCurrent(user3);
    }
    // Hands over the parent link that leads to the owner, the capability's own carrier and the
    // observer that mode changes should reach.
    bool Bind() {
        return cap_->watcher.Bind(&cap_->ParentLink(), &cap_->Error(), static_cast<IOvIDObserver*>(cap_.get()));
    }

    int live_ = 0;
    FakeOwner* owner_ = nullptr;
    std::map<u32, FakeInteger*> modes_;
    OvRef<WatchingCap> cap_;
};

TEST_F(WatcherTest, EffectiveModeFollowsTheUserModeMap) {
    ASSERT_TRUE(Bind());
    struct Row {
        i32 exposure, user1, user2, user3;
        i32 effective;
    };
    // Exposure 15, 16 and 18 point to user mode 1, 2 and 3, whose values 20 to 24 stand for 2, 1,
    // 3, 5 and 13; other user values give 0. So {16, 21, 19, 0} reads the 19 and gives 0, ignoring
    // the 21. Any other exposure here passes unchanged: 17 stays 17 whatever the user modes hold.
    const Row rows[] = {
        {15, 21, 0, 0, 1},   {15, 20, 0, 0, 2},    {15, 22, 0, 0, 3},  {15, 23, 0, 0, 5},  {15, 24, 0, 0, 13},
        {15, 19, 0, 0, 0},   {15, 25, 0, 0, 0},    {16, 0, 23, 0, 5},  {16, 21, 19, 0, 0}, {18, 0, 0, 24, 13},
        {18, 20, 20, 22, 3}, {17, 21, 21, 21, 17}, {2, 24, 24, 24, 2}, {-1, 0, 0, 0, -1},
    };
    for (const Row& r : rows) {
        Modes(r.exposure, r.user1, r.user2, r.user3);
        EXPECT_EQ(cap_->watcher.GetEffectiveMode(), r.effective) << "exposure " << r.exposure;
    }
}

TEST_F(WatcherTest, ReadOnlyAndMode5Or13Rules) {
    ASSERT_TRUE(Bind());
    struct Row {
        i32 effective;
        bool readOnly, mode5or13;
    };
    // 0 and 3 can be written, while 4 and above are read-only, and so is -1, which a plain signed
    // test for "above 3" would miss. Mode 12 shows that the second rule is narrower than
    // read-only.
    const Row rows[] = {{0, false, false}, {3, false, false}, {4, true, false}, {5, true, true},
                        {13, true, true},  {12, true, false}, {-1, true, false}};
    for (const Row& r : rows) {
        // None of these values is 15, 16 or 18, so the exposure value is itself the effective mode
        // and the user modes play no part.
        Modes(r.effective, 0, 0, 0);
        EXPECT_EQ(cap_->watcher.IsReadOnlyMode(), r.readOnly) << r.effective;
        EXPECT_EQ(cap_->watcher.IsMode5Or13(), r.mode5or13) << r.effective;
    }
}

TEST_F(WatcherTest, BindRegistersTheObserverOnceAndModeChangesReachIt) {
    // Attached before Bind: stands in the list once afterwards.
    modes_[kOvCapId_ExposureMode]->Subject().Attach(cap_.get());
    ASSERT_TRUE(Bind());
    EXPECT_EQ(modes_[kOvCapId_ExposureMode]->Subject().Count(), 1u);
    EXPECT_EQ(modes_[kOvCapId_UserMode3]->Subject().Count(), 1u);
    EXPECT_EQ(cap_->watcher.DeviceControl(), static_cast<IOvRM5DeviceControl*>(&owner_->device));
    EXPECT_NE(cap_->watcher.Ids(), nullptr);
    EXPECT_EQ(owner_->refs, 3) << "the ids are held, the device control and manager are not";

    // A mode change through the value interface reaches the watching capability at once.
    EXPECT_TRUE(modes_[kOvCapId_ExposureMode]->SetValue(15));
    modes_[kOvCapId_UserMode1]->SetValue(23);
    ASSERT_EQ(cap_->seen.size(), 2u);
    EXPECT_EQ(cap_->seen[0], std::make_pair(kOvCapId_ExposureMode, 1u));
    EXPECT_EQ(cap_->Operations(), kOvTARNCapOperation_Get) << "user mode 23 means mode 5: read-only";
    // With exposure still at 15, user mode 21 means mode 1, so the same observer path must give
    // Set back.
    modes_[kOvCapId_UserMode1]->SetValue(21);
    EXPECT_EQ(cap_->Operations(), kOvTARNCapOperation_Get | kOvTARNCapOperation_Set);
}

TEST_F(WatcherTest, BindFailsWithKind5AtTheFirstMissingPiece) {
    // Set aside because the object stays in use: Modes() below still writes to it, and the last
    // line puts it back in the owner's map before TearDown.
    IOvUnknown* held = owner_->capabilities[kOvCapId_UserMode1];
    owner_->capabilities.erase(kOvCapId_UserMode1);
    // Gives the capability's carrier a known kind 0, so a failure written there instead of to the
    // watcher's own carrier would show.
    cap_->Error().Set(0, 0x110022, 9);
    EXPECT_FALSE(Bind());
    EXPECT_EQ(cap_->watcher.Error().GetCode(), 5u);
    EXPECT_EQ(cap_->Error().GetCode(), 0u) << "the capability's own carrier is untouched";
    EXPECT_EQ(modes_[kOvCapId_ExposureMode]->Subject().Count(), 1u) << "the exposure mode stays bound";
    // Bind goes through the modes in order and stops at the first one missing. What it had already
    // bound stays bound, and the modes after it are not touched.
    EXPECT_EQ(modes_[kOvCapId_UserMode2]->Subject().Count(), 0u);
    // The watcher's carrier belongs to the capability.
    auto* viaCarrier = QueryAs<IOvCapability>(&cap_->watcher.Error(), kOvIID_Capability);
    EXPECT_EQ(viaCarrier, static_cast<IOvCapability*>(cap_.get()));
    ReleaseInterface(viaCarrier);
    // Unbound user mode reads as 0.
    Modes(15, 0, 0, 0);
    EXPECT_EQ(cap_->watcher.GetEffectiveMode(), 0);
    owner_->capabilities[kOvCapId_UserMode1] = held;
}

TEST_F(WatcherTest, BindWithoutTheOwnersInterfaces) {
    for (const u32 missing : {kOvIID_RM5DeviceControl, kOvIID_IDControl, kOvIID_CapabilityManager}) {
        owner_->withheld = {missing};
        // A new watcher for each pass, so the kind 5 checked below cannot come from an earlier
        // failure.
        COvReadOnlyType2 watcher;
        EXPECT_FALSE(watcher.Bind(&cap_->ParentLink(), &cap_->Error(), cap_.get())) << missing;
        EXPECT_EQ(watcher.Error().GetCode(), 5u);
    }
    owner_->withheld.clear();
    // A watcher that was never bound answers mode 0, which counts as writable.
    COvReadOnlyType2 unbound;
    EXPECT_EQ(unbound.GetEffectiveMode(), 0);
    EXPECT_FALSE(unbound.IsReadOnlyMode());
}

// The lookup finds a capability by id, asks it for an interface and, if the last argument is true,
// attaches the observer to it. A missing id and a missing interface both end in kind 5.
TEST_F(WatcherTest, SiblingLookup) {
    IOvCapabilityManager* manager = owner_;
    COvError& carrier = cap_->Error();
    COvUtility utility(manager, carrier, cap_.get());
    void* out = nullptr;
    ASSERT_TRUE(utility.GetCapability(kOvCapId_UserMode2, kOvIID_TransInteger, &out, true));
    auto* value = static_cast<IOvTransInteger*>(out);
    EXPECT_EQ(modes_[kOvCapId_UserMode2]->Subject().Count(), 1u);
    // A successful lookup leaves the caller with a reference to give back.
    value->Release();

    EXPECT_FALSE(utility.GetCapability(0x9999, kOvIID_TransInteger, &out, false));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(carrier.GetCode(), 5u);
    // Cleared so that the next kind 5 must come from the second failure: the id exists this time,
    // but the capability has no float interface.
    carrier.Set(0, 0);
    EXPECT_FALSE(utility.GetCapability(kOvCapId_UserMode2, kOvIID_TransFloat, &out, false));
    EXPECT_EQ(carrier.GetCode(), 5u);

    // A sibling without a subject is taken without observation.
    OvRef<FakeDateTime> date = MakeCap<FakeDateTime>(kAllOperations, 0x8400);
    owner_->Add(0x8400, static_cast<IOvCapability*>(date.get()));
    // AddRef returns the new count, so one less is the count before the call, and the Release that
    // follows undoes the probe. A count of 2 gives 3 - 1 = 2.
    const i32 before = date->AddRef() - 1;
    date->Release();
    ASSERT_TRUE(utility.GetCapability(0x8400, kOvIID_TransDateTime, &out, true));
    EXPECT_EQ(date->AddRef() - 1, before + 1) << "only the caller's reference was added";
    date->Release();
    static_cast<IOvUnknown*>(out)->Release();
}

}  // namespace
}  // namespace ov::captest

namespace ov::captest {
namespace {

// A property class written as data: its description and how its value reaches the camera. The
// generic family does the rest; Initialize uses the framework's owner helpers.
struct PropertyDescriptor {
    CapabilityDescription description;
    // Plain function pointers, so the lambdas given for them cannot capture; whatever they share
    // has to live outside them, as g_cameraValue does.
    u32 (*read)(IOvRM5DeviceControl* device);
    // False means that the camera refused the value.
    bool (*write)(IOvRM5DeviceControl* device, u32 value);
};

// Plays the camera's stored setting. Tests also change it directly, to act as a camera whose value
// moved by itself.
u32 g_cameraValue = 0;

// Joins a descriptor to the unsigned-integer family: the family handles the host's commands and
// calls ReadFromDevice or WriteToDevice, which go through the descriptor's functions, while the
// watcher decides whether Set is offered.
class DescribedUnsigned : public COvCapUnsignedInteger {
public:
    explicit DescribedUnsigned(const PropertyDescriptor& d) : d_(d) { ++g_live; }
    ~DescribedUnsigned() override { --g_live; }

    // The device link comes first because the first read needs it. The owner's interfaces and the
    // event sink must also be there before the description is set, so a failure up to that point
    // leaves the property without one.
    bool Initialize() override {
        device_ = LinkDeviceControl();
        if (device_ == nullptr) return false;
        OvRef<IOvIDControl> ids(QueryOwnerIds());
        OvRef<IOvCapabilityManager> manager = QueryOwnerManager();
        if (!ids || !manager || !TakeEventSink(manager.get())) return false;
        SetDescription(d_.description);
        // The result is not used, so the property comes up even without all the modes.
        watcher_.Bind(&ParentLink(), &Error(), this);
        SetCurrent(d_.read(device_));
        // The camera's value is already in place here, so an observer told by this notice can read
        // it.
        return Subject().Notify(CapabilityId(), 0);
    }
    bool OnIDChanged(u32, u32 flag) override {
        const bool readOnly = watcher_.IsReadOnlyMode();
        // Just the Set bit changes here, and just the read-only bit in the visibility below; the
        // other bits keep what the description gave them.
        const u32 ops = readOnly ? Operations() & ~kOvTARNCapOperation_Set : Operations() | kOvTARNCapOperation_Set;
        const u32 vis = readOnly ? Description().visibility | kOvCapVisibility_ReadOnlyNow
                                 : Description().visibility & ~kOvCapVisibility_ReadOnlyNow;
        // Called on every mode notice, but the host hears an event only if the operations or
        // visibility really differ, as the end of the test below shows.
        ChangeAvailability(ops, vis, flag, kOvCapEvent_AvailabilityChanged);
        return true;
    }
    // Runs for a host's CapGet, so the answer is the camera's present value and not the one last
    // set.
    bool ReadFromDevice() override {
        SetCurrent(d_.read(device_));
        return true;
    }
    bool WriteToDevice() override {
        if (d_.write(device_, Current())) return true;
        // Kind 112 maps to result 0, so the host's CapSet counts as done although the camera kept
        // its old value.
        Error().Set(112, 0);
        return false;
    }

private:
    // A reference, not a copy: the descriptor must outlive the capability, as the namespace-level
    // constant below does.
    const PropertyDescriptor& d_;
    IOvRM5DeviceControl* device_ = nullptr;
    COvReadOnlyType2 watcher_;
};

const PropertyDescriptor kIsoLike{
    {0x8122, 1, kOvTARNCapOperation_Get | kOvTARNCapOperation_Set, 19802},
    [](IOvRM5DeviceControl*) { return g_cameraValue; },
    [](IOvRM5DeviceControl*, u32 v) {
        if (v > 6400) return false;  // the camera refuses in its state
        g_cameraValue = v;
        return true;
    },
};

// Follows one property through its life: first value, a set, a refused set, a change in the
// camera, and the mode turning read-only and back.
TEST_F(WatcherTest, ADescriptorDrivenPropertyPlugsIntoAFamily) {
    auto* sink = new FakeEventProc;
    owner_->Add(kOvCapId_EventProc, sink);
    // The owner's map holds its own reference, so this one can go and sink stays valid as long as
    // the owner lives.
    sink->Release();
    g_cameraValue = 200;
    auto* raw = new DescribedUnsigned(kIsoLike);
    raw->AddRef();
    OvRef<DescribedUnsigned> cap(raw);
    cap->ParentLink().SetParent(static_cast<IOvCapabilityManager*>(owner_));
    ASSERT_TRUE(cap->Initialize());
    EXPECT_EQ(cap->CapabilityId(), 0x8122u);
    EXPECT_EQ(cap->Current(), 200u);

    u32 out = 0;
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 400), 0);
    EXPECT_EQ(g_cameraValue, 400u);
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 12800), 0)
        << "kind 112 counts as done";
    // 12800 is above the descriptor's limit of 6400, so the write failed and the value is back at
    // the last one the camera took.
    EXPECT_EQ(cap->Current(), 400u);
    // Changed behind the capability, whose stored value is still 400; only a fresh read during
    // CapGet can return 800.
    g_cameraValue = 800;
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&out)), 0);
    EXPECT_EQ(out, 800u);

    // The exposure mode turns read-only: Set goes, visibility 0x20 comes, the host hears 267.
    modes_[kOvCapId_ExposureMode]->SetValue(4);
    EXPECT_EQ(cap->Operations(), kOvTARNCapOperation_Get);
    EXPECT_EQ(cap->Description().visibility, 1u | kOvCapVisibility_ReadOnlyNow);
    ASSERT_EQ(sink->fired.size(), 1u);
    EXPECT_EQ(sink->fired[0], std::make_pair(kOvCapEvent_AvailabilityChanged, u64{0x8122}));
    // Set was removed from the operations, so the command is refused even though the camera would
    // take 100.
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 100), kOvTARNResult_NotSupported);
    modes_[kOvCapId_ExposureMode]->SetValue(2);
    EXPECT_EQ(cap->Operations(), kOvTARNCapOperation_Get | kOvTARNCapOperation_Set);
    EXPECT_EQ(sink->fired.size(), 2u);
    // Modes 2 and 3 are both writable, so operations and visibility come out the same as before.
    modes_[kOvCapId_ExposureMode]->SetValue(3);
    EXPECT_EQ(sink->fired.size(), 2u) << "no change, no event";
    // TearDown terminates only the capabilities that the fixture made, so this one is ended here.
    cap->Terminate();
}

}  // namespace
}  // namespace ov::captest
