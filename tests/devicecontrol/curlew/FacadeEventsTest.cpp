// Camlet's camera events on a source's device control: the simulated second-family camera's events
// through the device object to the host's event procedure of a scripted source, and the dispatch of the
// module events (object cache, children, the value pushed into a capability, the silent capabilities).
#include "tests/devicecontrol/curlew/FacadeOnSim.h"
#include "contracts/CapabilityIds.h"
#include "contracts/PtpCodes.h"
#include "framework/interfaces/IOvParent.h"
#include "tests/devicecontrol/EventWorld.h"
#include <algorithm>
#include <memory>

namespace ov::curlew::test {
namespace {

using ov::test::FakeValueCap;
using ov::test::Fired;

constexpr std::uint32_t kDirectClass = 11;  // handle class of objects read straight from the camera

class FacadeEvents : public FacadeOnSim {
protected:
    void SetUp() override {
        FacadeOnSim::SetUp();
        ov::test::g_mediators = &mediators;
        ASSERT_NE(id = OpenModule(module), 0);
        control = NewControl();
        mediators.sources[static_cast<u32>(id)] = &source;
        source.ids.SetModuleId(1);
        source.ids.SetSourceId(static_cast<u32>(id));
        OvRef<IOvParent> link = QueryRef<IOvParent>(static_cast<IOvRM5DeviceControl*>(control), kOvIID_Parent);
        ASSERT_TRUE(link);
        link->SetParent(&source);
        ASSERT_TRUE(control->Initialize());  // finds the module's object mediator through its parent
        i32 flags = 0;
        ASSERT_TRUE(control->OpenDevice(id, &flags));
        // What the camera reported about the session's own start is not these tests' business.
        for (int i = 0; i < 8; ++i) control->PollDevice(id);
        Fired().clear();
    }
    bool HostHeard(const ov::test::Fired& event) {
        return std::find(Fired().begin(), Fired().end(), event) != Fired().end();
    }
    void TearDown() override {
        FacadeOnSim::TearDown();
        ov::test::g_mediators = nullptr;
    }
    FakeValueCap& Cap(u32 capability, u32 answers) {
        caps_.push_back(std::make_unique<FakeValueCap>(answers));
        source.capabilities[capability] = caps_.back().get();
        return *caps_.back();
    }
    std::vector<Fired>& Fired() { return source.eventProc.fired; }
    static ov::test::Fired Event(u32 event, u64 data) { return {event, data, {}}; }
    bool Dispatch(i32 event, i32 p1, i32 p2) { return control->DispatchEventRecord(id, ModuleEventRecord{1, event, static_cast<u16>(p1), p2}); }
    u32 AddDirectObject() {
        OvSimObject object{};
        object.handleClass = kDirectClass;
        return sim.OvSimAddObject(camera, &object, 0);
    }

    ov::test::FakeMediators mediators;
    ov::test::FakeSource source;
    COvRM5DeviceControl* module = nullptr;
    COvRM5DeviceControl* control = nullptr;
    std::int32_t id = 0;

private:
    std::vector<std::unique_ptr<FakeValueCap>> caps_;
};

TEST_F(FacadeEvents, TheCamerasEventsReachTheHost) {
    // A property change tells the host which capability changed. The first report of a property whose
    // allowed values the session keeps finds them new: the capability changed (event 4), its value pushed
    // into it first. A later report with the same allowed values is a change of the value (event 6),
    // and nothing is pushed.
    FakeValueCap& comp = Cap(kOvCapId_ExposureComp, ov::test::kInt);
    const std::uint32_t exposureComp = ptp::dpc::kExposureBiasCompensation;
    ASSERT_NE(sim.OvSimQueueEvent(camera, ptp::ev::kDevicePropChanged, 1, &exposureComp), 0);
    EXPECT_TRUE(control->CheckEvent(id)) << Kind(control);
    EXPECT_EQ(Fired(), (std::vector<ov::test::Fired>{Event(4, kOvCapId_ExposureComp)}));
    EXPECT_EQ(comp.took, "int");
    Fired().clear();
    comp.took.clear();
    ASSERT_NE(sim.OvSimQueueEvent(camera, ptp::ev::kDevicePropChanged, 1, &exposureComp), 0);
    EXPECT_TRUE(control->CheckEvent(id)) << Kind(control);
    EXPECT_EQ(Fired(), (std::vector<ov::test::Fired>{Event(6, kOvCapId_ExposureComp)}));
    EXPECT_EQ(comp.took, "");

    // A capture's end reaches the host with the event's value itself (as the end of a movie recording
    // does, through the same relay).
    ASSERT_NE(sim.OvSimQueueEvent(camera, ptp::ev::kCaptureComplete, 0, nullptr), 0);
    Fired().clear();
    EXPECT_TRUE(control->CheckEvent(id));
    EXPECT_TRUE(HostHeard(Event(264, 1)));

    // An object read straight from the camera is announced as a video object, whatever the cache holds.
    const u32 handle = AddDirectObject();
    ASSERT_NE(handle, 0u);
    ASSERT_NE(sim.OvSimQueueEvent(camera, ptp::ev::kObjectAdded, 1, &handle), 0);
    Fired().clear();
    EXPECT_TRUE(control->PollDevice(id));
    EXPECT_EQ(Fired(), (std::vector<ov::test::Fired>{Event(265, handle)}));
    u32 child = 0;
    EXPECT_TRUE(source.children.FirstId(&child) && child == handle);
}

TEST_F(FacadeEvents, TheDispatchRelaysTheSecondParameterAndAnswersTheKindsItKnowsWithoutARow) {
    struct Case {
        i32 event, p1, p2;
        bool answer;
        std::vector<ov::test::Fired> heard;
        u32 kind;  // on the carrier afterwards
    };
    const Case cases[] = {
        {128, 5, 7, true, {Event(264, 7)}, 0},
        {99, 0, 0, false, {}, kOvErrorKind_DeviceRemoved},  // the camera gone
        {98, 0, 3, true, {}, 0},                          // a change of no capability
        {110, 0, 3, true, {}, 0},
        {97, 1, 2, false, {}, 0},  // no row
        {0, 0, 0, true, {}, 0},    // nothing queued
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        Fired().clear();
        control->Error().Set(0, 0, 0);
        EXPECT_EQ(Dispatch(c.event, c.p1, c.p2), c.answer);
        EXPECT_EQ(Fired(), c.heard);
        EXPECT_EQ(Kind(control), c.kind);
    }
}

TEST_F(FacadeEvents, AnAnnouncedObjectIsCachedAndAnnouncedAloneUntilTheHostReleasesIt) {
    const u32 first = AddDirectObject(), second = AddDirectObject();
    ASSERT_NE(second, 0u);
    EXPECT_TRUE(Dispatch(96, 0, static_cast<i32>(first)));
    EXPECT_EQ(Fired(), (std::vector<ov::test::Fired>{Event(0, first)}));
    // The second waits in the cache unannounced; the polls take the camera's other events meanwhile,
    // but do not announce it.
    EXPECT_TRUE(Dispatch(96, 0, static_cast<i32>(second)));
    EXPECT_EQ(Fired().size(), 1u);
    EXPECT_TRUE(control->CheckEvent(id));
    EXPECT_TRUE(control->PollDevice(id));
    EXPECT_EQ(Fired().size(), 1u);

    ov::DeviceValueRecord info{};
    info.deviceId = id;
    info.objectHandle = first;
    ASSERT_TRUE(control->GetObjectInfo(&info));
    EXPECT_EQ(info.value.current, 0x103);  // read straight from the camera: a movie
    char name[256] = {};
    EXPECT_TRUE(control->GetFileName(&info, name, sizeof name));
    EXPECT_NE(name[0], 0);

    // Deleting it twice: the second answers 55 without a camera call. The handle comes as the first
    // command parameter, as the image acquire's clean-up sends it.
    ov::DeviceValueRecord del{};
    del.deviceId = id;
    del.param1 = static_cast<i32>(first);
    ASSERT_TRUE(control->IsObjectAvailable(&del));
    ASSERT_TRUE(control->DeleteDramImage(&del));
    const std::size_t afterDelete = sim.Transactions().size();
    EXPECT_FALSE(control->IsObjectAvailable(&del));
    EXPECT_EQ(Kind(control), 55u);
    EXPECT_FALSE(control->DeleteDramImage(&del));
    EXPECT_EQ(Kind(control), 55u);
    EXPECT_EQ(sim.Transactions().size(), afterDelete);
    // The capabilities' deletion command is the same deletion.
    EXPECT_FALSE(control->RunCameraCommand(CameraCommand::DeleteDramImage, &del));
    EXPECT_EQ(Kind(control), 55u);
    EXPECT_EQ(sim.Transactions().size(), afterDelete);
}

TEST_F(FacadeEvents, AllowedValueChangesPushTheModuleValueAndTellTheHostUnlessSilent) {
    FakeValueCap& shutter = Cap(kOvCapId_ShutterSpeed, ov::test::kInt);
    FakeValueCap& blinking = Cap(kOvCapId_BlinkingStatus, ov::test::kBool);
    // Bulb: pushed as 555; the shutter speed is silent.
    EXPECT_TRUE(Dispatch(110, kOvCapId_ShutterSpeed, -1));
    EXPECT_EQ(shutter.took, "int");
    EXPECT_EQ(shutter.value, 555);
    EXPECT_TRUE(Fired().empty());
    // The blinking status is silent for value changes only.
    EXPECT_TRUE(Dispatch(98, kOvCapId_BlinkingStatus, 1));
    EXPECT_TRUE(Fired().empty());
    EXPECT_TRUE(Dispatch(110, kOvCapId_BlinkingStatus, 1));
    EXPECT_EQ(blinking.took, "bool");
    EXPECT_EQ(blinking.value, 1);
    EXPECT_EQ(Fired(), (std::vector<ov::test::Fired>{Event(4, kOvCapId_BlinkingStatus)}));
    // A camera flag is on only at 1, as the capabilities read it: 2 is pushed as off.
    EXPECT_TRUE(Dispatch(110, kOvCapId_BlinkingStatus, 2));
    EXPECT_EQ(blinking.value, 0);
    // A capability the source lacks: 110 fails with kind 5, 98 still tells the host.
    Fired().clear();
    EXPECT_FALSE(Dispatch(110, kOvCapId_ExposureComp, 3));
    EXPECT_EQ(Kind(control), kOvErrorKind_Unexpected);
    EXPECT_TRUE(Dispatch(98, kOvCapId_ExposureComp, 3));
    EXPECT_EQ(Fired(), (std::vector<ov::test::Fired>{Event(6, kOvCapId_ExposureComp)}));
    // A refused push is the answer, with the capability's reason.
    shutter.refuse = true;
    EXPECT_FALSE(Dispatch(110, kOvCapId_ShutterSpeed, 0));
    EXPECT_EQ(Kind(control), 42u);
    // No capability named, the session aborted, an unknown event.
    Fired().clear();
    EXPECT_TRUE(Dispatch(98, 0, 1));
    EXPECT_TRUE(Dispatch(110, 0, 1));
    EXPECT_TRUE(Fired().empty());
    EXPECT_FALSE(Dispatch(99, 0, 0));
    EXPECT_EQ(Kind(control), kOvErrorKind_DeviceRemoved);
    EXPECT_FALSE(Dispatch(97, 0, 0));
}

TEST_F(FacadeEvents, WithoutAnEventProcedureNothingIsPolled) {
    source.eventProc.installed = false;
    const std::uint32_t exposureComp = ptp::dpc::kExposureBiasCompensation;
    ASSERT_NE(sim.OvSimQueueEvent(camera, ptp::ev::kDevicePropChanged, 1, &exposureComp), 0);
    const std::size_t mark = sim.Transactions().size();
    EXPECT_TRUE(control->PollDevice(id));
    EXPECT_TRUE(control->CheckEvent(id));
    EXPECT_EQ(sim.Transactions().size(), mark);
}

}  // namespace
}  // namespace ov::curlew::test
