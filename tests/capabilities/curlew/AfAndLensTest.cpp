// Camlet's AF, manual-focus and lens classes: made by Camlet's factory, the AF mode and the lens read
// from the simulated camera and the AF mode written to it; on the scripted device control what live
// view, the lens and the camera's AF mode make available, the lens type's bits and reads, and what
// contrast AF sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CamletPropertyFixture.h"
#include "capabilities/curlew/aflens/AfAndLens.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "contracts/PtpCodes.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;

constexpr u32 kAFMode = kOvCapId_AFMode;
constexpr u32 kCapture = kOvCapId_AFCapture;
constexpr u32 kContrast = kOvCapId_ContrastAF;
constexpr u32 kArea = kOvCapId_ContrastAFArea;
constexpr u32 kDrive = kOvCapId_MFDrive;
constexpr u32 kStep = kOvCapId_MFDriveStep;
constexpr u32 kLensType = kOvCapId_LensType;
constexpr u32 kLensInfo = kOvCapId_LensInfo;
constexpr u32 kLiveView = kOvCapId_LiveViewStatus;
constexpr u32 kFocus = kOvCapId_FocusMode;
constexpr u32 kMode = kOvCapId_ExposureMode;
constexpr u32 kEffect = kOvCapId_EffectMode;
constexpr u32 kShooting = kOvCapId_ShootingMode;
constexpr u32 kShutter = kOvCapId_ShutterSpeed;
constexpr u32 kWarning = kOvCapId_RetractableLensWarningStatus;
// Combined with the plain visibility in the expected rows and tested as a bit by ShownUnavailable.
constexpr u32 kUnavailable = kOvCapVisibility_ReadOnlyNow;
// The lens status that means no lens is attached. The lens class then reports type 0 without
// asking the camera for the type.
constexpr i32 kNoLens = 0x30000;

// The classes under test, added to each bench by WithFamilySiblings, so that the scripted and the
// simulated tests run the same family side by side.
constexpr u32 kAll[] = {kAFMode, kCapture, kContrast, kArea, kDrive, kStep, kLensType, kLensInfo};

// Shared by the fixture and the simulated tests. It registers the fakes and the real classes but
// does not create them, so start values can still be chosen through g_siblingStartValues before
// Create.
void WithFamilySiblings(PropertyBench& bench) {
    bench.WithEvents()
        .WithSiblings({kLiveView, kFocus, kMode, kEffect, kShooting, kShutter, kOvCapId_ExternalFlashStatus,
                       kOvCapId_BatteryLevel, kOvCapId_SaveMedia})
        .WithBooleanSibling(kWarning);
    for (u32 id : kAll) WithCamletClass(bench, id);
}

// Fixture for the scripted camera. Its answers read the three members at call time, and the
// siblings are fakes moved with Push; a test that needs live view or a focus mode from the start
// stores it in g_siblingStartValues before Create.
class CamletAfAndLens : public CamletScriptedTest {
protected:
    // The camera: lens status, lens-type flags and AF mode as given.
    PropertyBench& Bench(i32 lensStatus = 0x10000, i32 lensFlags = 0x10, i32 afMode = 2) {
        // The arguments are copied into members because the answers run long after this call
        // returns; capturing the parameters by reference would leave them dangling.
        lensStatus_ = lensStatus;
        lensFlags_ = lensFlags;
        afMode_ = afMode;
        control_->Answer(WrapperPosition::GetLensStatus, [this](ov::DeviceValueRecord& r) { r.value.current = lensStatus_; });
        control_->Answer(WrapperPosition::GetLensType, [this](ov::DeviceValueRecord& r) { r.value.current = lensFlags_; });
        control_->Answer(WrapperPosition::GetAFMode, [this](ov::DeviceValueRecord& r) { r.value.current = afMode_; });
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        WithFamilySiblings(*bench_);
        return *bench_;
    }
    bool Permits(u32 id, u32 bit) { return (Operations(Cap(id)) & bit) != 0; }
    bool Settable(u32 id) { return Permits(id, kOvTARNCapOperation_Set); }
    bool ShownUnavailable(u32 id) { return (DescriptionOf(Cap(id)).visibility & kUnavailable) != 0; }
    // Moves a fake sibling. Being a member, it hides the free function of the same name, so a
    // report from the camera to a property has to be written ov::proptest::Push.
    void Push(u32 sibling, i32 value) { bench_->Sibling(sibling).Push(value); }
    // Sets as the host does and returns the step. After kOvStep_Failed the reason is read from the
    // property with ErrorKind.
    u32 SetValueOf(u32 id, u32 value) { return Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, value); }

    i32 lensStatus_ = 0x10000;
    i32 lensFlags_ = 0x10;
    i32 afMode_ = 2;
};

TEST_F(CamletAfAndLens, TheFactoryBuildsEachWhichDescribesItself) {
    // Lens flags 0 take Set away from the AF mode, and with live view off the focusing classes
    // carry the unavailable bit. The rows below describe this withdrawn state and not the most a
    // class can offer.
    ASSERT_TRUE(Bench(0x10000, 0).Create()) << bench_->Object().error.GetCode();
    // Live view off, focus mode 0, a lens without the AF-mode flag.
    const CapInfoRow rows[] = {
        {kAFMode, kOvTARNCapType_Unsigned, 4, 18, "AF Mode"},
        {kCapture, kOvTARNCapType_Process, 1, 1, "AF Capture"},
        {kContrast, kOvTARNCapType_Unsigned, 4 | kUnavailable, 2, "Contrast AF"},
        {kArea, kOvTARNCapType_Point, 4 | kUnavailable, 0, "Contrast AF Area"},
        {kDrive, kOvTARNCapType_Unsigned, 4 | kUnavailable, 0, "MFDrive"},
        {kStep, kOvTARNCapType_Range, 4 | kUnavailable, 2, "MFDrive Step"},
        {kLensType, kOvTARNCapType_Unsigned, 4, 2, "Lens Type"},
        {kLensInfo, kOvTARNCapType_String, 5, 2, "Focal length and Minimum F number"},
    };
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
    EXPECT_EQ(2, ValueOf(Cap(kAFMode)));
    u32 value = 0;
    EXPECT_EQ(kOvStep_Done, Operate(Cap(kAFMode), kOvTARNCommand_CapGetDefault, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(2u, value);
}

TEST_F(CamletAfAndLens, LiveViewHandsFocusingFromTheAFModeAndCaptureToContrastAFAndTheDrive) {
    // Focus mode 1 lets the lens be driven, so live view is the one condition left that decides
    // for contrast AF and the drive.
    g_siblingStartValues[kFocus] = 1;
    ASSERT_TRUE(Bench().Create());
    EXPECT_EQ(0x10000, ValueOf(Cap(kLensType))) << "flag 0x10";
    // On first, then off: the second round shows that the AF mode and the capture get their
    // operations back and that the other four lose them again.
    for (i32 liveView : {1, 0}) {
        SCOPED_TRACE(liveView);
        Push(kLiveView, liveView);
        const bool on = liveView == 1;
        EXPECT_EQ(!on, Settable(kAFMode));
        EXPECT_EQ(!on, Permits(kCapture, kOvTARNCapOperation_Start));
        EXPECT_EQ(on, ShownUnavailable(kCapture));
        for (u32 id : {kContrast, kArea, kDrive, kStep}) {
            EXPECT_EQ(on, Settable(id)) << std::hex << id;
            EXPECT_EQ(!on, ShownUnavailable(id)) << std::hex << id;
        }
    }
    const Events events = bench_->TakeEvents();
    for (u32 id : {kAFMode, kCapture, kContrast, kArea, kDrive, kStep}) {
        // The parentheses matter: Events(2, pair) builds two equal entries, one for each move of
        // live view. Each class must answer a move with exactly one description event.
        EXPECT_EQ(EventsOf(events, id), (Events(2, {kOvCapEvent_DescriptionChanged, id}))) << std::hex << id;
    }
}

TEST_F(CamletAfAndLens, WithoutALensNothingDrivesFocusAndTheTypeIsNotAsked) {
    g_siblingStartValues[kFocus] = 1;
    g_siblingStartValues[kLiveView] = 1;
    ASSERT_TRUE(Bench(kNoLens).Create());
    // The status alone decides here. Since the type was not asked, the 0 below cannot come from
    // the scripted flags, which would have given 0x10000.
    EXPECT_EQ(0, control_->CallsTo(WrapperPosition::GetLensType));
    EXPECT_EQ(0, ValueOf(Cap(kLensType)));
    for (u32 id : {kContrast, kDrive, kStep}) {
        EXPECT_FALSE(Settable(id)) << std::hex << id;
        EXPECT_TRUE(ShownUnavailable(id)) << std::hex << id;
    }
    EXPECT_TRUE(Settable(kArea)) << "the area needs live view alone";
}

TEST_F(CamletAfAndLens, TheLensTypeMapsTheCamerasFlagsAndReadsZeroWhenTheTypeIsRefused) {
    // Camera flags and the bits expected from them. Combined flags add up: 0x84 is 0x80 and 0x4,
    // which give 0x20 and 0x100, together 0x120.
    struct Case {
        u32 flags, bits;
    };
    // The mapping is not one to one: 0x1, 0x1000 and 0x2000 all give 0x1, and 0x200 gives no bit.
    const Case cases[] = {
        {0x10, 0x10000}, {0x4, 0x100},  {0x2, 0x10},       {0x1, 0x1},        {0x1000, 0x1}, {0x2000, 0x1},
        {0x8, 0x1000},   {0x20, 0x100000}, {0x40, 0x1000000}, {0x80, 0x20}, {0x100, 0x40}, {0x200, 0},
        {0x84, 0x120},
    };
    for (const Case& c : cases) EXPECT_EQ(c.bits, LensTypeBits(c.flags, kCamletLensTypeFlags)) << std::hex << c.flags;

    ASSERT_TRUE(Bench(0x10000, 0x10).Create());
    // A refused type read counts as an unknown type and not as a failure: the notice succeeds, the
    // value drops from 0x10000 to 0 and no error is left behind.
    control_->Fail(WrapperPosition::GetLensType, 41);
    ASSERT_TRUE(QueryRef<IOvIDObserver>(Cap(kLensType), kOvIID_IDObserver)->OnIDChanged(kLensInfo, 1));
    EXPECT_EQ(0, ValueOf(Cap(kLensType)));
    EXPECT_EQ(kOvErrorKind_None, ErrorKind(Cap(kLensType)));
    // A refused status read is the read's failure, the value kept.
    control_->Succeed(WrapperPosition::GetLensType);
    // Reads the type again so that the value is back at 0x10000. Otherwise the last check could
    // not tell a value that was kept from one that was reset to 0.
    ASSERT_TRUE(QueryRef<IOvIDObserver>(Cap(kLensType), kOvIID_IDObserver)->OnIDChanged(kLensInfo, 1));
    control_->Fail(WrapperPosition::GetLensStatus, 41);
    EXPECT_FALSE(QueryRef<IOvIDObserver>(Cap(kLensType), kOvIID_IDObserver)->OnIDChanged(kLensInfo, 1));
    EXPECT_EQ(41u, ErrorKind(Cap(kLensType)));
    EXPECT_EQ(0x10000, ValueOf(Cap(kLensType)));
}

TEST_F(CamletAfAndLens, TheAFModeIsSetOnlyOutsideLiveViewWithTheLensFlagAndNotInMode3) {
    // The lens flag is present and live view is off, so the camera's own mode 3 is what withholds
    // Set.
    ASSERT_TRUE(Bench(0x10000, 0x10, 3).Create());
    EXPECT_FALSE(Settable(kAFMode)) << "the camera's AF mode 3";
    bench_->TakeEvents();
    // A local observer, while the bench is a member of the fixture and outlives it. It is
    // therefore detached before the test goes on to move siblings.
    NoticeCounter notices;
    QueryRef<IOvIDObserverSubject>(Cap(kAFMode), kOvIID_IDObserverSubject)->Attach(&notices);
    // Pushed by the camera: a new mode that frees it is event 4, one that changes nothing else 6.
    ASSERT_TRUE(ov::proptest::Push(Cap(kAFMode), 2));
    // The scripted camera would still answer 3, so becoming settable shows that the reported 2 is
    // taken as it comes and not read again.
    EXPECT_TRUE(Settable(kAFMode));
    ASSERT_TRUE(ov::proptest::Push(Cap(kAFMode), 1));
    // Reports the value already held. It must add neither an event nor a notice, which is why
    // three pushes leave two of each below.
    ASSERT_TRUE(ov::proptest::Push(Cap(kAFMode), 1));
    EXPECT_EQ(bench_->TakeEvents(),
              (Events{{kOvCapEvent_DescriptionChanged, kAFMode}, {kOvCapEvent_ValueChanged, kAFMode}}));
    EXPECT_EQ(notices.ids, (std::vector<u32>{kAFMode, kAFMode}));
    QueryRef<IOvIDObserverSubject>(Cap(kAFMode), kOvIID_IDObserverSubject)->Detach(&notices);

    struct Case {
        i32 mode, effect, warning;
        bool settable;
    };
    // Exposure mode 17 withholds Set with effect 0 and gives it with effect 1, while mode 14
    // allows it with effect 0. The lens warning withholds it even in mode 2.
    const Case cases[] = {{17, 0, 0, false}, {17, 1, 0, true}, {14, 0, 0, true}, {2, 0, 1, false}, {2, 0, 0, true}};
    // The three siblings move one after another, so mixed states occur on the way; Set is checked
    // once the whole row is in place.
    for (const Case& c : cases) {
        Push(kMode, c.mode);
        Push(kEffect, c.effect);
        Push(kWarning, c.warning);
        EXPECT_EQ(c.settable, Settable(kAFMode)) << c.mode << " " << c.effect << " " << c.warning;
    }
    ASSERT_EQ(kOvStep_Done, SetValueOf(kAFMode, 4));
    // Looks at the last device call, so the write must be the final thing the Set sends. A read
    // back after it would have to change this check.
    EXPECT_EQ(4, control_->calls.back().record.value.current);
    EXPECT_EQ(static_cast<u32>(WrapperPosition::SetAFMode), control_->calls.back().code);
}

TEST_F(CamletAfAndLens, ContrastAFSendsItsParametersAndRefusesOtherValues) {
    // Contrast AF needs both a focus mode other than 0 and live view; with either missing, the
    // Sets below would be refused for another reason than their value.
    g_siblingStartValues[kFocus] = 1;
    g_siblingStartValues[kLiveView] = 1;
    ASSERT_TRUE(Bench().Create());
    // The poll, as the start and the stop, names the first parameter Camlet's cameras take.
    control_->calls.clear();
    u32 status = 0;
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kContrast), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&status)));
    ASSERT_EQ(1, control_->CallsTo(CameraCommand::ContrastAF));
    EXPECT_EQ(1, control_->calls.back().record.param1);
    EXPECT_EQ(1, control_->calls.back().record.param2);
    // What one Set leads to. The value is translated on its way to the camera: 1 sends 2 as the
    // second parameter and 0 sends 0, while the poll above sends 1.
    struct Case {
        u32 value;
        u32 step;
        i32 second;  // -1: nothing sent
    };
    for (const Case& c : {Case{1, kOvStep_Done, 2}, Case{0, kOvStep_Done, 0}, Case{2, kOvStep_Failed, -1}}) {
        SCOPED_TRACE(c.value);
        // Forgets the calls of the poll and of the earlier values, so that the count below is of
        // this Set alone.
        control_->calls.clear();
        EXPECT_EQ(c.step, SetValueOf(kContrast, c.value));
        EXPECT_EQ(c.second < 0 ? 0 : 1, control_->CallsTo(CameraCommand::ContrastAF));
        if (c.second >= 0) {
            EXPECT_EQ(1, control_->calls.back().record.param1);
            EXPECT_EQ(c.second, control_->calls.back().record.param2);
        } else {
            // The value 2 is turned down before anything goes to the camera, which is why the
            // error is expected together with a call count of 0.
            EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kContrast)));
        }
    }
}

TEST_F(CamletAfAndLens, AFCaptureIsWithdrawnForShootingMode4TimeAndTheLensWarning) {
    ASSERT_TRUE(Bench().Create());
    struct Case {
        u32 sibling;
        i32 value;
    };
    // One sibling at a time is moved to a withdrawing value, with the others left where they allow
    // the capture, so each condition is shown to be enough alone.
    for (const Case& c : {Case{kShooting, 4}, Case{kShutter, 777}, Case{kWarning, 1}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.sibling);
        bench_->TakeEvents();
        Push(c.sibling, c.value);
        EXPECT_FALSE(Permits(kCapture, kOvTARNCapOperation_Start));
        EXPECT_TRUE(ShownUnavailable(kCapture));
        // Gives the capture back, which also leaves the next case an allowing state to start from.
        // The two moves account for the two events expected.
        Push(c.sibling, 0);
        EXPECT_TRUE(Permits(kCapture, kOvTARNCapOperation_Start));
        EXPECT_EQ(EventsOf(bench_->TakeEvents(), kCapture), (Events(2, {kOvCapEvent_DescriptionChanged, kCapture})));
    }
}

TEST_F(CamletAfAndLens, TheManualDriveNeedsAFocusModeThatLetsTheLensBeDriven) {
    g_siblingStartValues[kLiveView] = 1;
    ASSERT_TRUE(Bench().Create());
    // Focus mode 4 separates the classes: contrast AF stays settable while the drive and its step
    // do not. Mode 0 withdraws all three, and 1 and 2 allow all three.
    for (auto [focus, driven] : {std::pair{1, true}, std::pair{4, false}, std::pair{0, false}, std::pair{2, true}}) {
        Push(kFocus, focus);
        EXPECT_EQ(driven, Settable(kDrive)) << focus;
        EXPECT_EQ(driven, Settable(kStep)) << focus;
        EXPECT_EQ(focus != 0, Settable(kContrast)) << focus;
    }
}

// --- On the simulated camera ---

using CamletAfAndLensSim = CamletPropertySimTest;

TEST_F(CamletAfAndLensSim, TheAFModeAndTheLensComeFromTheCameraAndTheModeGoesBack) {
    // Set before the bench exists, since the lens type is read while the classes are created. Flag
    // 0x10 gives 0x10000 and the kit lens mark 0x1000 gives 0x1, hence the 0x10001 expected below.
    sim.OvSimSetProperty(camera, ptp::dpc::kLensType, 0x10);
    {
        // The inner scope destroys the bench, with its classes and siblings, before the start
        // values are cleared.
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        WithFamilySiblings(bench);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
        // The simulated body's lens (identifier 0) is its kit lens, which the device layer marks 0x1000.
        EXPECT_EQ(0x10001, ValueOf(bench.Find(kLensType)));
        EXPECT_EQ(2, ValueOf(bench.Find(kAFMode)));
        // Confirms that the simulated lens and mode allow a Set, so a failure in the next step
        // lies in the write and not in the state.
        ASSERT_NE(ov::proptest::Operations(bench.Find(kAFMode)) & kOvTARNCapOperation_Set, 0u);

        ASSERT_EQ(kOvStep_Done,
                  Operate(bench.Find(kAFMode), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1))
            << ErrorKind(bench.Find(kAFMode));
        // Asks the simulator itself and not the property, which could answer 1 from its own stored
        // value without the camera having received it.
        i64 onCamera = 0;
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kAFMode, &onCamera), 0);
        EXPECT_EQ(1, onCamera);

        // The string getter writes into the caller's buffer, so it has to hold the whole text and
        // its terminator; the text expected here takes 16 bytes.
        char text[64] = {};
        ASSERT_EQ(kOvStep_Done,
                  Operate(bench.Find(kLensInfo), kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(text)))
            << ErrorKind(bench.Find(kLensInfo));
        EXPECT_STREQ("18-55/F3.5-5.6D", text);
    }
    // The map is global and outlives this test, so it is emptied to keep later tests from starting
    // with values they did not choose.
    g_siblingStartValues.clear();
}

TEST_F(CamletAfAndLensSim, AContrastAFPollReachesTheCameraAndReadsItsStatus) {
    g_siblingStartValues[kFocus] = 1;
    g_siblingStartValues[kLiveView] = 1;
    {
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        WithFamilySiblings(bench);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
        // Creation talks to the camera too. Clearing the log here leaves just the poll's
        // transactions for the search below.
        sim.OvSimLogClear();
        u32 status = 0;
        ASSERT_EQ(kOvStep_Done,
                  Operate(bench.Find(kContrast), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&status)))
            << std::hex << ErrorKind(bench.Find(kContrast));
        EXPECT_EQ(16u, status);
        bool polled = false;
        // Searches the whole log because the poll may involve other transactions; one readiness
        // request is enough, whatever its place.
        for (const OvSimLogEntry& e : sim.Transactions()) polled = polled || e.operation == ptp::op::kDeviceReady;
        EXPECT_TRUE(polled) << "the camera's readiness is what the poll asks";
    }
    g_siblingStartValues.clear();
}

}  // namespace
}  // namespace ov::curlew::proptest
