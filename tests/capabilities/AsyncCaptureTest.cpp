// The asynchronous capture commands and the readiness question on the scripted device control: what
// they send, when they refuse, how their availability follows the siblings and which events they fire.
#include <gtest/gtest.h>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;

constexpr u32 kCapture = kOvCapId_CaptureAsync;
constexpr u32 kAFCapture = kOvCapId_AFCaptureAsync;
constexpr u32 kReady = kOvCapId_DeviceReady;
constexpr u32 kFlash = kOvCapId_ExternalFlashStatus;
constexpr u32 kShutter = kOvCapId_ShutterSpeed;
constexpr u32 kLensWarning = kOvCapId_RetractableLensWarningStatus;
constexpr u32 kSaveMedia = kOvCapId_SaveMedia;
constexpr u32 kSpotWB = kOvCapId_SpotWBMode;
constexpr u32 kLogOutput = kOvCapId_MovieLogOutput;
constexpr u32 kLiveView = kOvCapId_LiveViewStatus;
constexpr u32 kSelector = kOvCapId_LiveViewSelector;
constexpr u32 kScreenSize = kOvCapId_MovieScreenSize;
// Both values are pushed through the shutter-speed sibling. At 777 neither capture is available;
// at 555 both stay available, but a start of kAFCapture is refused.
constexpr i32 kBulb = 555;
constexpr i32 kTime = 777;

// Each test calls Bench() and then Create(). The scripted control lives for the whole test, so its
// call counts run on across several benches, while each bench brings fresh capabilities and
// siblings.
class AsyncCapture : public ::testing::Test {
protected:
    void SetUp() override {
        // The control is made by a member initializer, before SetUp runs, so g_live already
        // includes it. Subtracting 1 gives the count from before the fixture, which must be
        // reached again once TearDown has released everything.
        liveAtStart_ = g_live - 1;
        // The handler reads status_ at each call, so a test can change it between two starts. A
        // status other than 0 is both written into the record and refused with kind 41, which lets
        // the capability look at the bits of a check that failed.
        control_->On(WrapperPosition::CheckDeviceStatus, [this](testsupport::DeviceCall& call) {
            call.liveRecord->value.current = static_cast<i32>(status_);
            return status_ == 0 || control_->Refuse(41);
        });
    }
    void TearDown() override {
        // The bench goes first because its capabilities use the control. The start values are
        // global and would carry over into the next test if they were not cleared. The live count
        // can be compared only after the control's own reference is released.
        bench_.reset();
        g_siblingStartValues.clear();
        control_->Release();
        EXPECT_EQ(liveAtStart_, g_live) << "a fake or capability outlived its test";
    }

    // Replaces any earlier bench, so references and pointers taken from that one are no longer
    // valid. Device id 7 and third id 0x55 are chosen here so that the tests can find them again
    // in the records sent. The mask selects the model: 1 and 2 have the large-movie restriction, 4
    // does not.
    PropertyBench& Bench(u32 mask = 1, bool withTransferStatus = true) {
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->Object().caps.SetMask(mask);
        bench_->Object().ids.SetThirdId(0x55);
        bench_->WithEvents()
            .WithSiblings({kFlash, kOvCapId_BatteryLevel, kShutter, kOvCapId_LensInfo, kSaveMedia,
                           kOvCapId_CompressionLevel, kSpotWB, kLogOutput, kLiveView, kSelector, kScreenSize})
            .WithBooleanSibling(kLensWarning);
        // Can be left out so that a test can show Create() failing without this sibling.
        if (withTransferStatus) bench_->WithBooleanSibling(kOvCapId_RawJpegTransferStatus);
        for (u32 id : {kCapture, kAFCapture, kReady}) bench_->With(ClassIdOf(id), id);
        return *bench_;
    }
    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }
    u32 Start(u32 id) { return Operate(Cap(id), kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0); }
    // Get fills three values at once; kind and extra are fetched just to reach the location.
    u32 Location(u32 id) {
        u32 kind = 0, location = 0, extra = 0;
        QueryRef<IOvError>(Cap(id), kOvIID_Error)->Get(&kind, &location, &extra);
        return location;
    }

    testsupport::FakeDeviceControl* control_ = NewScriptedDeviceControl();
    u32 status_ = 0;
    std::unique_ptr<PropertyBench> bench_;
    int liveAtStart_ = 0;
};

TEST_F(AsyncCapture, TheFactoryBuildsEachWhichDescribesItself) {
    ASSERT_TRUE(Bench().Create()) << bench_->Object().error.GetCode();
    struct Case {
        u32 id;
        const char* text;
    };
    for (const Case& c : {Case{kCapture, "CaptureAsync"}, Case{kAFCapture, "AFCaptureAsync"},
                          Case{kReady, "DeviceReady"}}) {
        SCOPED_TRACE(c.text);
        TARNCapInfoRecord info{};
        ASSERT_TRUE(static_cast<IOvCapability*>(Cap(c.id))->GetCapInfo(&info));
        EXPECT_EQ(c.id, info.capId);
        EXPECT_EQ(kOvTARNCapType_Process, info.capType);
        EXPECT_EQ(1u, info.visibility);
        // Operations is 1, which holds Start but not Get. That is why the CapGet below is refused
        // with NotPermitted.
        EXPECT_EQ(1u, info.operations);
        EXPECT_STREQ(c.text, info.description);
        EXPECT_EQ(kOvStep_Failed, Operate(Cap(c.id), kOvTARNCommand_CapGet, kOvTARNDataType_Null, 0));
        EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(c.id)));
    }
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

// The bench differs from the usual one by the missing RawJpegTransferStatus alone, so the failed
// Create() comes from that sibling's absence and not from a value.
TEST_F(AsyncCapture, ASiblingThatIsNeverReadIsStillNeeded) {
    EXPECT_FALSE(Bench(1, false).Create());
    EXPECT_EQ(kOvErrorKind_Unexpected, bench_->Object().error.GetCode());
}

TEST_F(AsyncCapture, EachConditionMakesBothCapturesUnavailableAndItsEndIsTold) {
    struct Case {
        const char* what;
        std::vector<std::pair<u32, i32>> set;
        bool available;
        u32 mask = 1;
    };
    // The movie restriction needs three things together: live view 1, selector 1 and a screen size
    // of 22 or 23. The rows after it take one part away at a time: size 21 sits just below the
    // limit, and without live view or the selector size 22 does no harm. The last two rows change
    // the model mask instead.
    const Case cases[] = {
        {"time exposure", {{kShutter, kTime}}, false},
        {"bulb", {{kShutter, kBulb}}, true},
        {"lens warning", {{kLensWarning, 1}}, false},
        {"spot white balance", {{kSpotWB, 1}}, false},
        {"movie log output", {{kLogOutput, 1}}, false},
        {"large movie live view", {{kLiveView, 1}, {kSelector, 1}, {kScreenSize, 22}}, false},
        {"largest movie live view", {{kLiveView, 1}, {kSelector, 1}, {kScreenSize, 23}}, false},
        {"smaller screen size", {{kLiveView, 1}, {kSelector, 1}, {kScreenSize, 21}}, true},
        {"live view off", {{kSelector, 1}, {kScreenSize, 22}}, true},
        {"still live view", {{kLiveView, 1}, {kScreenSize, 22}}, true},
        {"model without it", {{kLiveView, 1}, {kSelector, 1}, {kScreenSize, 22}}, true, 4},
        {"second model with it", {{kLiveView, 1}, {kSelector, 1}, {kScreenSize, 23}}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Bench(c.mask).Create());
        // The values arrive one by one, so a condition made of three siblings becomes true at the
        // last push. The single pair of events expected below also shows that the earlier pushes
        // announce nothing.
        for (const auto& [id, value] : c.set) bench_->Sibling(id).Push(value);
        for (u32 id : {kCapture, kAFCapture}) {
            EXPECT_EQ(c.available ? 1u : 0u, Operations(Cap(id)));
            // 0x21 is the usual visibility 1 with the bit 0x20 added while the command is
            // unavailable.
            EXPECT_EQ(c.available ? 1u : 0x21u, DescriptionOf(Cap(id)).visibility);
        }
        const Events events = bench_->TakeEvents();
        if (c.available) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        // The two classes announce the same change differently: kCapture with event 267,
        // kAFCapture with event 4. The same pair comes back when the condition ends.
        EXPECT_EQ((Events{{267, kCapture}, {4, kAFCapture}}), events) << "once each";
        EXPECT_EQ(kOvStep_Failed, Start(kCapture));
        EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kCapture)));
        // The control is shared by all rows, so 0 here also covers the rows before. Available rows
        // leave the loop before any start and cannot add a check.
        EXPECT_EQ(0, control_->CallsTo(WrapperPosition::CheckDeviceStatus)) << "refused before the camera";
        // Putting the first sibling of a three-part condition back to 0 already ends it, and the
        // remaining pushes must not produce a second pair of events.
        for (const auto& [id, value] : c.set) bench_->Sibling(id).Push(0);
        EXPECT_EQ(1u, Operations(Cap(kCapture)));
        EXPECT_EQ((Events{{267, kCapture}, {4, kAFCapture}}), bench_->TakeEvents());
    }
    // A capability that starts unavailable says nothing at Initialize.
    g_siblingStartValues[kShutter] = kTime;
    ASSERT_TRUE(Bench().Create());
    EXPECT_EQ(0u, Operations(Cap(kCapture)));
    EXPECT_EQ(0u, Operations(Cap(kAFCapture)));
    // DeviceReady does not follow the shutter speed and stays startable.
    EXPECT_EQ(1u, Operations(Cap(kReady)));
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

TEST_F(AsyncCapture, ACaptureSendsTheSaveMediaAndRereadsAFlashStatusOf0) {
    g_siblingStartValues[kSaveMedia] = 2;
    ASSERT_TRUE(Bench().Create());
    for (u32 id : {kCapture, kAFCapture}) {
        SCOPED_TRACE(id);
        const CameraCommand command = id == kCapture ? CameraCommand::CaptureAsync : CameraCommand::AFCaptureAsync;
        ASSERT_EQ(kOvStep_Done, Start(id));
        ASSERT_EQ(1, control_->CallsTo(command));
        // The capture must be the last call on the control. The status check comes before it, and
        // the flash read that follows leaves no later call here, so back() is the capture's own
        // record.
        const DeviceValueRecord& sent = control_->calls.back().record;
        EXPECT_EQ(7, sent.deviceId);
        EXPECT_EQ(0x55u, sent.thirdId);
        // The start value 2 of the save-media sibling travels as param1, while param2 stays 0.
        EXPECT_EQ(2, sent.param1);
        EXPECT_EQ(0, sent.param2);
        EXPECT_EQ((Events{{6, kFlash}}), bench_->TakeEvents()) << "even though the flash still reads 0";
    }
    bench_->Sibling(kFlash).Push(1);
    ASSERT_EQ(kOvStep_Done, Start(kCapture));
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "a flash already up is not read again";
}

TEST_F(AsyncCapture, TheStatusCheckTheBulbAndTheCamerasRefusals) {
    ASSERT_TRUE(Bench().Create());
    // A check failing by status bit 0 alone does not stop the capture; any other bit does.
    status_ = 0x1;
    EXPECT_EQ(kOvStep_Done, Start(kCapture));
    status_ = 0x10;
    EXPECT_EQ(kOvStep_Failed, Start(kCapture));
    EXPECT_EQ(41u, ErrorKind(Cap(kCapture)));
    // The count is 1 after two starts: the one with status 0x1 was sent, the one with 0x10 ended
    // at the check and passed on its kind 41.
    EXPECT_EQ(1, control_->CallsTo(CameraCommand::CaptureAsync));
    status_ = 0;

    // Bulb stops only the focus-then-capture, after the check.
    bench_->Sibling(kShutter).Push(kBulb);
    // The starts above have already run checks, so the count is compared with this value. One more
    // check but no AFCaptureAsync call places the bulb refusal between the check and the sending.
    const int checks = control_->CallsTo(WrapperPosition::CheckDeviceStatus);
    EXPECT_EQ(kOvStep_Failed, Start(kAFCapture));
    EXPECT_EQ(68u, ErrorKind(Cap(kAFCapture)));
    EXPECT_EQ(checks + 1, control_->CallsTo(WrapperPosition::CheckDeviceStatus));
    EXPECT_EQ(0, control_->CallsTo(CameraCommand::AFCaptureAsync));
    EXPECT_EQ(kOvStep_Done, Start(kCapture));

    struct Case {
        u32 kind;
        u32 result;
        bool ownLocation;
    };
    // Kind 112 counts as done, yet it stays readable as the error. Kinds 21 and 23 fail with a
    // location set by the capability itself, whereas 8 fails with the location the scripted
    // control gave.
    for (const Case& c : {Case{112, kOvStep_Done, false}, Case{21, kOvStep_Failed, true},
                          Case{23, kOvStep_Failed, true}, Case{8, kOvStep_Failed, false}}) {
        SCOPED_TRACE(c.kind);
        control_->Fail(CameraCommand::CaptureAsync, c.kind);
        // Clears what earlier starts and pushes left behind. The flash sibling still reads 0, so a
        // capture the camera accepted would queue event 6; an empty list afterwards therefore
        // proves that the flash was not read, even for 112.
        bench_->TakeEvents();
        EXPECT_EQ(c.result, Start(kCapture));
        EXPECT_EQ(c.kind, ErrorKind(Cap(kCapture)));
        EXPECT_EQ(c.ownLocation, Location(kCapture) != testsupport::FakeDeviceControl::kFailLocation);
        EXPECT_TRUE(bench_->TakeEvents().empty()) << "no flash read after a refusal";
    }
}

TEST_F(AsyncCapture, DeviceReadyAsksTheCameraWithoutAStatusCheck) {
    // This status would stop both captures. DeviceReady succeeds regardless, and the count of 0
    // checks below shows that it never asks.
    status_ = 0x10;
    ASSERT_TRUE(Bench().Create());
    ASSERT_EQ(kOvStep_Done, Start(kReady));
    ASSERT_EQ(1, control_->CallsTo(CameraCommand::DeviceReady));
    EXPECT_EQ(0x55u, control_->calls.back().record.thirdId);
    EXPECT_EQ(0, control_->CallsTo(WrapperPosition::CheckDeviceStatus));
    control_->Fail(CameraCommand::DeviceReady, 112);
    // The answers are judged as for the captures: 112 is done, 21 is a failure.
    EXPECT_EQ(kOvStep_Done, Start(kReady));
    control_->Fail(CameraCommand::DeviceReady, 21);
    EXPECT_EQ(kOvStep_Failed, Start(kReady));
    EXPECT_EQ(21u, ErrorKind(Cap(kReady)));
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

}  // namespace
}  // namespace ov::proptest
