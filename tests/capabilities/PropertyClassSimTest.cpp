// The classes with behaviour of their own on the real device control over the simulated camera:
// shutter speed and aperture lists, labels and writes as the camera holds them, the probe of status
// bit 6 that leaves the camera's shutter speed as it was, recording to the card, the third group's
// settings, user modes and maintenance commands, and the exposure settings (mode, shift,
// compensation, indicator, sensitivity, limits, enumerated settings).
#include <gtest/gtest.h>
#include <windows.h>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "contracts/PtpCodes.h"
#include "devicecontrol/plover/COvRM5DeviceControl.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvMainObjectMediator.h"
#include "tests/support/CameraControls.h"
#include "tests/support/SimCameraTest.h"
#include "tests/devicecontrol/EventWorld.h"

namespace ov::proptest {
namespace {

using Texts = std::vector<std::string>;
using Events = std::vector<std::pair<u32, u32>>;

constexpr u32 kShutter = kOvCapId_ShutterSpeed;
constexpr u32 kAperture = kOvCapId_Aperture;
constexpr u32 kStatus = kOvCapId_MovRecInCardStatus;
constexpr u32 kProhibit = kOvCapId_MovRecInCardProhibit;

// The camera's properties these classes read, and the operations they send.
constexpr u16 kPtpShutterSpeed = ptp::dpc::kShutterSpeed;
constexpr u16 kPtpFNumber = ptp::dpc::kFNumber;
constexpr u16 kPtpCameraStatus = ptp::dpc::kDeviceStatus;
constexpr u16 kPtpLensInfo = ptp::dpc::kLensInfoD0E1;
constexpr u16 kPtpMovieProhibit = ptp::dpc::kMovRecInCardProhibit;
constexpr u16 kSetDevicePropValue = ptp::op::kSetDevicePropValue;
constexpr u16 kMovieRecordStart = ptp::op::kStartMovieRecInCard;
constexpr u16 kMovieRecordEnd = ptp::op::kEndMovieRecInCard;
constexpr u16 kPtpExposureProgram = ptp::dpc::kExposureProgramMode;
constexpr u16 kPtpExposureBias = ptp::dpc::kExposureBiasCompensation;
constexpr u16 kPtpFlexibleProgram = ptp::dpc::kFlexibleProgram;
constexpr u16 kPtpExposureStatus = ptp::dpc::kExposureStatus;
constexpr u16 kPtpSensitivity = ptp::dpc::kSensitivity;
constexpr u16 kPtpISOAutoHiLimit = ptp::dpc::kISOAutoHiLimit;
constexpr u16 kPtpFlashSyncTime = ptp::dpc::kFlashSyncTime;

// The process-wide registry of open modules, as the device control finds it.
IOvMainObjectMediator* NewMainMediator() {
    void* made = nullptr;
    if (CreateInstance(kOvCLSID_MainObjectMediator, kOvIID_MainObjectMediator, &made) != kOvS_OK) return nullptr;
    return static_cast<IOvMainObjectMediator*>(made);
}

class PropertyClassSim : public testsupport::SimCameraTest {
protected:
    void SetUp() override {
        SimCameraTest::SetUp();
        ASSERT_TRUE(sim.OvSimSetProperty(camera, kPtpLensInfo, 1));  // a lens that reports its data
    }
    void TearDown() override {
        bench_.reset();
        g_siblingStartValues.clear();
    }

    // Shutter speed and aperture with fakes for every other sibling, in manual mode unless given.
    PropertyBench& ExposureBench(COvRM5DeviceControl* control, i32 id, i32 mode = 3) {
        g_siblingStartValues[kOvCapId_ExposureMode] = mode;
        bench_ = std::make_unique<PropertyBench>(control, static_cast<u32>(id));
        bench_->WithEvents()
            .WithSiblings({kOvCapId_ExposureMode, kOvCapId_FlexibleProgram, kOvCapId_BracketingVary,
                           kOvCapId_BracketingFactor, kOvCapId_ShutterSpeedLockSetting, kOvCapId_ApertureLockSetting,
                           kOvCapId_LensInfo, kOvCapId_HDRMode, kOvCapId_SpotWBMode, kOvCapId_FlashSyncTime,
                           kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector})
            .WithBooleanExSibling(kOvCapId_EnableBracketing)
            .WithBooleanSibling(kOvCapId_RetractableLensWarningStatus)
            .With(ClassIdOf(kOvCapId_UserMode1), kOvCapId_UserMode1)
            .With(ClassIdOf(kOvCapId_UserMode2), kOvCapId_UserMode2)
            .With(ClassIdOf(kOvCapId_UserMode3), kOvCapId_UserMode3)
            .With(ClassIdOf(kShutter), kShutter)
            .With(ClassIdOf(kAperture), kAperture);
        return *bench_;
    }
    i64 OnCamera(u16 code) {
        i64 value = -1;
        EXPECT_NE(0, sim.OvSimGetProperty(camera, code, &value));
        return value;
    }
    // Transactions of that operation since the log was last cleared.
    std::vector<OvSimLogEntry> Sent(u16 operation) {
        std::vector<OvSimLogEntry> out;
        for (const OvSimLogEntry& e : sim.Transactions()) {
            if (e.operation == operation) out.push_back(e);
        }
        return out;
    }

    std::unique_ptr<PropertyBench> bench_;
};

TEST_F(PropertyClassSim, ShutterSpeedAndApertureListLabelAndWriteTheCamerasValues) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_TRUE(ExposureBench(controls.source, controls.id).Create()) << bench_->Object().error.GetCode();
    IOvUnknown* shutter = bench_->Find(kShutter);
    IOvUnknown* aperture = bench_->Find(kAperture);

    // The camera lists its shutter speeds from the shortest; the capability offers the longest first.
    const Texts shutterLabels = Labels(shutter);
    ASSERT_EQ(31u, shutterLabels.size());
    EXPECT_EQ("30", shutterLabels.front());
    EXPECT_EQ("1/4000", shutterLabels.back());
    EXPECT_EQ("1/250", shutterLabels[CurrentIndex(shutter)]);
    EXPECT_EQ(0x000100FA, ValueOf(shutter));
    const Texts apertureLabels = Labels(aperture);
    ASSERT_EQ(19u, apertureLabels.size());
    EXPECT_EQ("2.8", apertureLabels.front());
    EXPECT_EQ("5.6", apertureLabels[CurrentIndex(aperture)]);
    EXPECT_EQ(0u, DescriptionOf(shutter).visibility & kOvCapVisibility_ReadOnlyNow);
    EXPECT_NE(0u, DescriptionOf(aperture).operations & kOvTARNCapOperation_Set);

    // Writes reach the camera's properties.
    const u32 sixtieth =
        static_cast<u32>(std::find(shutterLabels.begin(), shutterLabels.end(), "1/60") - shutterLabels.begin());
    ASSERT_EQ(kOvStep_Done, Operate(shutter, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, sixtieth));
    EXPECT_EQ(0x0001003C, OnCamera(kPtpShutterSpeed));
    const u32 eight =
        static_cast<u32>(std::find(apertureLabels.begin(), apertureLabels.end(), "8") - apertureLabels.begin());
    ASSERT_EQ(kOvStep_Done, Operate(aperture, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, eight));
    EXPECT_EQ(800, OnCamera(kPtpFNumber));

    // The camera changes its shutter speed, then offers bulb, time and flash synchronisation
    // (codes -1, -3, -2): each refresh re-reads and reports once.
    bench_->TakeEvents();
    ASSERT_NE(0, sim.OvSimSetProperty(camera, kPtpShutterSpeed, 0x00020001));
    EXPECT_TRUE(Push(shutter));
    EXPECT_EQ(0x00020001, ValueOf(shutter));
    EXPECT_EQ((Events{{6, kShutter}}), bench_->TakeEvents());
    const i64 withSpecials[] = {0x000100FA, 0x00020001, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFE};
    ASSERT_NE(0, sim.OvSimSetPropertyValues(camera, kPtpShutterSpeed, withSpecials, 5));
    EXPECT_TRUE(Push(shutter));
    EXPECT_EQ((Texts{"x 1/200", "Time", "Bulb", "2", "1/250"}), Labels(shutter));
    EXPECT_EQ((Events{{4, kShutter}}), bench_->TakeEvents());
}

TEST_F(PropertyClassSim, TheProbeOfStatusBit6LeavesTheCamerasShutterSpeedAsItWas) {
    ASSERT_NE(0, sim.OvSimSetProperty(camera, kPtpCameraStatus, 0x40));
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    sim.OvSimLogClear();
    ASSERT_TRUE(ExposureBench(controls.source, controls.id, 2).Create()) << bench_->Object().error.GetCode();

    // The probe writes the first entry (30 s), then the value the camera had goes back.
    int writes = 0;
    for (const OvSimLogEntry& e : Sent(kSetDevicePropValue)) writes += e.params[0] == kPtpShutterSpeed ? 1 : 0;
    EXPECT_EQ(2, writes);
    EXPECT_EQ(0x000100FA, OnCamera(kPtpShutterSpeed));
    EXPECT_EQ(0x000100FA, ValueOf(bench_->Find(kShutter)));
    // The camera took the probe: in shutter priority no bulb or time is offered.
    EXPECT_EQ("30", Labels(bench_->Find(kShutter)).front());
}

TEST_F(PropertyClassSim, ACameraThatReportsTheProbesOwnWritesDoesNotMakeItProbeWithoutEnd) {
    // The camera reports each write that changes a value, the host's too, as real cameras do; its
    // reports reach the shutter speed through the device control as in the module.
    ASSERT_NE(0, sim.OvSimSetProperty(camera, kPtpCameraStatus, 0x40));
    constexpr u32 kModuleId = 0x7E57;
    test::FakeMediators mediators;
    test::FakeSource source;
    source.ids.SetModuleId(kModuleId);
    OvRef<IOvMainObjectMediator> registry(NewMainMediator());
    ASSERT_TRUE(registry);
    ASSERT_TRUE(registry->Register(kModuleId, new ModuleRecord{mediators.GetErrorFacade(0), nullptr}));
    {
        testsupport::CameraControls controls;
        ASSERT_NO_FATAL_FAILURE(controls.OpenModule());
        source.ids.SetSourceId(static_cast<u32>(controls.id));
        mediators.sources[static_cast<u32>(controls.id)] = &source;
        ASSERT_NO_FATAL_FAILURE(controls.OpenSource(&source));
        ASSERT_NE(0, sim.OvSimAnnounceHostWrites(camera, 1));
        sim.OvSimLogClear();
        ASSERT_TRUE(ExposureBench(controls.source, controls.id, 2).Create()) << bench_->Object().error.GetCode();
        source.capabilities[kShutter] = bench_->Find(kShutter);
        // The camera's status (set before the session) comes as a lens-information report.
        test::FakeValueCap lensInfo(test::kInt);
        source.capabilities[kOvCapId_LensInfo] = &lensInfo;
        auto shutterWrites = [&] {
            int writes = 0;
            for (const OvSimLogEntry& e : Sent(kSetDevicePropValue)) writes += e.params[0] == kPtpShutterSpeed ? 1 : 0;
            return writes;
        };
        ASSERT_EQ(2, shutterWrites()) << "the probe and the write-back";

        // The camera's reports of both writes come back; they are taken, and ask for no probe again.
        for (int poll = 0; poll < 12; ++poll) {
            EXPECT_TRUE(controls.source->CheckEvent(controls.id)) << poll << " kind " << controls.source->Error().Record().kind;
        }
        OvSimCameraState state{};
        ASSERT_NE(0, sim.OvSimGetCameraState(camera, &state));
        EXPECT_EQ(0u, state.pendingEvents) << "the camera has nothing more to report";
        EXPECT_EQ(2, shutterWrites());
        EXPECT_EQ(0x000100FA, OnCamera(kPtpShutterSpeed));
        EXPECT_EQ(0x000100FA, ValueOf(bench_->Find(kShutter)));

        source.capabilities.erase(kShutter);
        source.capabilities.erase(kOvCapId_LensInfo);
        bench_.reset();
    }
    EXPECT_TRUE(registry->Unregister(kModuleId));
}

TEST_F(PropertyClassSim, RecordingToTheCardStartsAndEndsOnTheCamera) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    g_siblingStartValues[kOvCapId_LiveViewStatus] = 3;
    g_siblingStartValues[kOvCapId_LiveViewSelector] = 1;
    bench_ = std::make_unique<PropertyBench>(controls.source, static_cast<u32>(controls.id));
    bench_->WithEvents()
        .WithSiblings({kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector, kOvCapId_SpotWBMode})
        .With(ClassIdOf(kStatus), kStatus)
        .With(ClassIdOf(kProhibit), kProhibit);
    ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();
    IOvUnknown* status = bench_->Find(kStatus);
    IOvUnknown* prohibit = bench_->Find(kProhibit);

    sim.OvSimLogClear();
    ASSERT_EQ(kOvStep_Done, Operate(status, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
    EXPECT_EQ(1u, Sent(kMovieRecordStart).size());
    EXPECT_EQ(1, ValueOf(status));
    ASSERT_EQ(kOvStep_Done, Operate(status, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0));
    EXPECT_EQ(1u, Sent(kMovieRecordEnd).size());
    EXPECT_EQ(1, ValueOf(status)) << "until the camera reports the end";
    bench_->TakeEvents();
    EXPECT_TRUE(Push(status, 0));  // the device control's end report
    EXPECT_EQ(0, ValueOf(status));
    EXPECT_EQ((Events{{6, kStatus}}), bench_->TakeEvents());

    // A prohibited recording: the camera answers the start with its reason, which the capability
    // keeps as running (kind 151) and tells its observers.
    ASSERT_NE(0, sim.OvSimSetProperty(camera, kPtpMovieProhibit, 1));
    u32 value = 0;
    ASSERT_EQ(kOvStep_Done, Operate(prohibit, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(1u, value);
    EXPECT_EQ(kOvStep_Failed, Operate(status, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
    EXPECT_EQ(151u, ErrorKind(status));
    EXPECT_EQ(1, ValueOf(status));
}

TEST_F(PropertyClassSim, TheThirdGroupReadsWritesAndCommandsTheCamera) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    g_siblingStartValues[kOvCapId_ExposureMode] = 15;  // the dial on user setting 1
    bench_ = std::make_unique<PropertyBench>(controls.source, static_cast<u32>(controls.id));
    bench_->WithEvents()
        .WithSiblings({kOvCapId_ExposureMode, kOvCapId_SpotWBMode, kStatus, kOvCapId_LiveViewStatus,
                       kOvCapId_LiveViewSelector, kOvCapId_MovieReleaseButton, kOvCapId_LensInfo,
                       kOvCapId_FlexibleProgram})
        .WithBooleanExSibling(kOvCapId_EnableBracketing)
        .WithBooleanSibling(kOvCapId_LockCamera);
    const u32 thirdGroup[] = {
        kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3, kOvCapId_RemainingExposureTime,
        kOvCapId_InitiatePixelMapping, kOvCapId_SaveCameraSetting,
        // The enumerated settings.
        kOvCapId_AFModeAtLiveView, kOvCapId_ApplyLiveViewSetting, kOvCapId_AutoFlashIsoSensitivityControl,
        kOvCapId_ChangeMonitorOffStatus, kOvCapId_CountUpMethod, kOvCapId_DiffractionCompensation, kOvCapId_DropFrame,
        kOvCapId_ExtendedShutterSpeedsManual, kOvCapId_HDMIOutputDataDepth, kOvCapId_HDRSaveIndividualImages,
        kOvCapId_LiveViewZoomArea, kOvCapId_LowLightAF, kOvCapId_MovieAfAreaMode, kOvCapId_MovieAfSpeedWhenToApply,
        kOvCapId_MovieAutoDistortion, kOvCapId_MovieDiffractionCompensation, kOvCapId_MovieFocusMode,
        kOvCapId_MovieLogOutput, kOvCapId_MovieLogSetting, kOvCapId_MovieShakeGuard, kOvCapId_MovieVignetteControl,
        kOvCapId_RecordTimeCodes, kOvCapId_ShakeGuard, kOvCapId_StillCaptureModeSaveFrame};
    for (u32 id : thirdGroup) bench_->With(ClassIdOf(id), id);
    ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();

    // A camera list and a write of its entry.
    IOvUnknown* diffraction = bench_->Find(kOvCapId_DiffractionCompensation);
    EXPECT_EQ(0, ValueOf(diffraction));
    ASSERT_EQ(kOvStep_Done, Operate(diffraction, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
    EXPECT_EQ(1, OnCamera(ptp::dpc::kDiffractionCompensation));
    // The AF area modes as the camera lists them, labelled.
    EXPECT_EQ((Texts{"Single", "Auto", "Wide(S)", "Wide(L)", "Wide(L-people)", "Wide(L-animals)", "Auto(people)",
                     "Auto(animals)"}),
              Labels(bench_->Find(kOvCapId_MovieAfAreaMode)));

    // The user setting the dial is on reads the camera, and a change of it is told.
    IOvUnknown* user1 = bench_->Find(kOvCapId_UserMode1);
    EXPECT_EQ(OnCamera(ptp::dpc::kUserMode), ValueOf(user1));
    ASSERT_NE(0, sim.OvSimSetProperty(camera, ptp::dpc::kUserMode, 21));
    bench_->TakeEvents();
    EXPECT_TRUE(Push(user1));
    EXPECT_EQ(21, ValueOf(user1));
    EXPECT_EQ((Events{{6, kOvCapId_UserMode1}}), EventsOf(bench_->TakeEvents(), kOvCapId_UserMode1));

    // The two maintenance commands reach the camera.
    sim.OvSimLogClear();
    ASSERT_EQ(kOvStep_Done,
              Operate(bench_->Find(kOvCapId_InitiatePixelMapping), kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0));
    EXPECT_EQ(1u, Sent(ptp::op::kInitiatePixelMapping).size());
    bench_->Sibling(kOvCapId_LockCamera).Push(1);
    ASSERT_EQ(kOvStep_Done,
              Operate(bench_->Find(kOvCapId_SaveCameraSetting), kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0));
    EXPECT_EQ(1u, Sent(ptp::op::kSaveCameraSetting).size());
}

TEST_F(PropertyClassSim, FlashCompensationAndOwnerTextsReachTheCamera) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    g_siblingStartValues[kOvCapId_ExposureMode] = 3;
    bench_ = std::make_unique<PropertyBench>(controls.source, static_cast<u32>(controls.id));
    bench_->WithEvents().WithSiblings({kOvCapId_EVInterval, kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector,
                                       kOvCapId_SpotWBMode, kOvCapId_HDRMode, kOvCapId_LiveViewPhotoShootingMode,
                                       kOvCapId_ExposureMode, kOvCapId_MovRecInCardStatus});
    for (u32 id : {kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3, kOvCapId_InternalFlashComp, kOvCapId_ExternalFlashStatus, kOvCapId_ArtistName,
                   kOvCapId_CopyrightInfo, kOvCapId_Active_Tonalift}) {
        bench_->With(ClassIdOf(id), id);
    }
    ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();

    // The camera holds sixths of a stop: index 7 of 13 is -2/3.
    IOvUnknown* flash = bench_->Find(kOvCapId_InternalFlashComp);
    ASSERT_EQ(kOvStep_Done, Operate(flash, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 7));
    EXPECT_EQ(-4, OnCamera(ptp::dpc::kInternalFlashComp));
    ASSERT_NE(0, sim.OvSimSetProperty(camera, ptp::dpc::kInternalFlashComp, -18));
    TARNRangeRecord range{};
    ASSERT_EQ(kOvStep_Done, Operate(flash, kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&range)));
    EXPECT_EQ(13u, range.stepCount);
    EXPECT_EQ(0u, range.stepIndex);
    u32 status = 9;
    ASSERT_EQ(kOvStep_Done, Operate(bench_->Find(kOvCapId_ExternalFlashStatus), kOvTARNCommand_CapGet,
                                    kOvTARNDataType_UnsignedPtr, Ptr(&status)));
    EXPECT_EQ(2u, status) << "no flash unit";

    ASSERT_EQ(kOvStep_Done, Operate(bench_->Find(kOvCapId_Active_Tonalift), kOvTARNCommand_CapSet,
                                    kOvTARNDataType_Unsigned, 5));
    EXPECT_EQ(5, OnCamera(ptp::dpc::kActive_Tonalift));

    // Texts go out padded to the camera's field and come back trimmed.
    for (u32 id : {kOvCapId_ArtistName, kOvCapId_CopyrightInfo}) {
        SCOPED_TRACE(id);
        IOvUnknown* text = bench_->Find(id);
        const std::string written = "J. Doe ";
        ASSERT_EQ(kOvStep_Done, Operate(text, kOvTARNCommand_CapSet, kOvTARNDataType_StringPtr, Ptr(written.c_str())));
        char read[256] = {};
        ASSERT_EQ(kOvStep_Done, Operate(text, kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(read)));
        EXPECT_STREQ("J. Doe", read);
    }
}

TEST_F(PropertyClassSim, TheExposureSettingsReadAndWriteTheCamerasProperties) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    g_siblingStartValues = {{kOvCapId_LockCamera, 1}, {kOvCapId_IsoControl, 1}};
    bench_ = std::make_unique<PropertyBench>(controls.source, static_cast<u32>(controls.id));
    bench_->WithEvents()
        .WithSiblings({kOvCapId_SpotWBMode, kOvCapId_MovRecInCardStatus, kOvCapId_Aperture, kOvCapId_UserMode1,
                       kOvCapId_UserMode2, kOvCapId_UserMode3, kOvCapId_LiveViewSelector, kOvCapId_LiveViewStatus,
                       kOvCapId_LiveViewPhotoShootingMode})
        .WithBooleanSibling(kOvCapId_LockCamera)
        .WithBooleanSibling(kOvCapId_IsoControl);
    for (u32 id : {kOvCapId_EVInterval, kOvCapId_ExposureStatus, kOvCapId_ExposureMode, kOvCapId_FlexibleProgram,
                   kOvCapId_ExposureComp, kOvCapId_Sensitivity, kOvCapId_BracketingVary, kOvCapId_FlashSyncTime,
                   kOvCapId_ISOAutoHiLimit}) {
        bench_->With(ClassIdOf(id), id);
    }
    ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();
    auto cap = [&](u32 id) { return bench_->Find(id); };
    auto set = [&](u32 id, u32 index) { return Operate(cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, index); };

    // The camera's program mode, its EV steps of 1/3, its flash sync time and bracketing kinds.
    EXPECT_EQ(0, ValueOf(cap(kOvCapId_ExposureMode)));
    EXPECT_EQ((Texts{"1/3 Step", "1/2 Step"}), Labels(cap(kOvCapId_EVInterval)));
    EXPECT_EQ(0, ValueOf(cap(kOvCapId_EVInterval)));
    EXPECT_EQ("1/200 sec", Labels(cap(kOvCapId_FlashSyncTime))[CurrentIndex(cap(kOvCapId_FlashSyncTime))]);
    EXPECT_EQ((Texts{"AE & Flash", "AE Only", "Flash Only", "White Balance", "KLX bracketing"}),
              Labels(cap(kOvCapId_BracketingVary)));

    // Sensitivity: the camera's ISO values labelled as themselves; a set writes the ISO value.
    const Texts sensitivities = Labels(cap(kOvCapId_Sensitivity));
    EXPECT_EQ((Texts{"100", "125", "160", "200", "250", "320", "400", "500", "640", "800", "1000", "1250", "1600",
                     "2000", "2500", "3200", "4000", "5000", "6400", "12800", "25600"}),
              sensitivities);
    EXPECT_EQ("400", sensitivities[CurrentIndex(cap(kOvCapId_Sensitivity))]);
    ASSERT_EQ(kOvStep_Done, set(kOvCapId_Sensitivity, 9));
    EXPECT_EQ(800, OnCamera(kPtpSensitivity));

    // Exposure compensation and program shift in sixths; the camera keeps the compensation in
    // thousandths of a stop.
    ASSERT_EQ(kOvStep_Done, set(kOvCapId_ExposureComp, 16));
    EXPECT_EQ(333, OnCamera(kPtpExposureBias));
    ASSERT_NE(0, sim.OvSimSetProperty(camera, kPtpExposureBias, -1000));
    RangeOf(cap(kOvCapId_ExposureComp));  // a get reads the camera
    EXPECT_DOUBLE_EQ(-1.0, RealOf(cap(kOvCapId_ExposureComp)));
    ASSERT_EQ(kOvStep_Done, set(kOvCapId_FlexibleProgram, 18));
    EXPECT_EQ(6, OnCamera(kPtpFlexibleProgram));
    ASSERT_NE(0, sim.OvSimSetProperty(camera, kPtpExposureStatus, -12));
    double indicator = 0;
    ASSERT_EQ(kOvStep_Done, Operate(cap(kOvCapId_ExposureStatus), kOvTARNCommand_CapGet, kOvTARNDataType_FloatPtr,
                                    Ptr(&indicator)));
    EXPECT_DOUBLE_EQ(-2.0, indicator);

    // The high limit writes only codes of whole steps: 27 is none at 1/3 stop, 29 is 12800.
    EXPECT_EQ(kOvStep_Failed, set(kOvCapId_ISOAutoHiLimit, 27));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(cap(kOvCapId_ISOAutoHiLimit)));
    ASSERT_EQ(kOvStep_Done, set(kOvCapId_ISOAutoHiLimit, 29));
    EXPECT_EQ(12800, OnCamera(kPtpISOAutoHiLimit));

    ASSERT_EQ(kOvStep_Done, set(kOvCapId_FlashSyncTime, 3));
    EXPECT_EQ(0x1007D, OnCamera(kPtpFlashSyncTime));

    // The camera's mode dial turned to aperture priority; the camera does not let a host change it,
    // and a refused set leaves the mode the camera has.
    ASSERT_NE(0, sim.OvSimSetProperty(camera, kPtpExposureProgram, 3));
    EXPECT_EQ(1u, CurrentIndex(cap(kOvCapId_ExposureMode)));
    EXPECT_EQ(1, ValueOf(cap(kOvCapId_ExposureMode)));
    EXPECT_EQ(kOvStep_Failed, set(kOvCapId_ExposureMode, 3));
    EXPECT_EQ(1, ValueOf(cap(kOvCapId_ExposureMode)));
    EXPECT_EQ(3, OnCamera(kPtpExposureProgram));
}

TEST_F(PropertyClassSim, CapturesFlashRecordsAndPictureStylesReachTheCamera) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    g_siblingStartValues[kOvCapId_SaveMedia] = 1;
    bench_ = std::make_unique<PropertyBench>(controls.source, static_cast<u32>(controls.id));
    bench_->WithEvents()
        .WithSiblings({kOvCapId_ExternalFlashStatus, kOvCapId_BatteryLevel, kShutter, kOvCapId_LensInfo,
                       kOvCapId_SaveMedia, kOvCapId_CompressionLevel, kOvCapId_SpotWBMode, kOvCapId_MovieLogOutput,
                       kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector, kOvCapId_MovieScreenSize, kStatus,
                       kOvCapId_ExposureMode, kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3})
        .WithBooleanSibling(kOvCapId_RetractableLensWarningStatus)
        .WithBooleanSibling(kOvCapId_RawJpegTransferStatus);
    const u32 classes[] = {kOvCapId_CaptureAsync, kOvCapId_AFCaptureAsync, kOvCapId_DeviceReady,
                           kOvCapId_GetQKHandles, kOvCapId_QKAttrValue, kOvCapId_TestFlash,
                           kOvCapId_ImagetoneDataEx2, kOvCapId_MovieImagetone, kOvCapId_DeleteMovieCustomImagetone};
    for (u32 id : classes) bench_->With(ClassIdOf(id), id);
    ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();
    const auto start = [this](u32 id, void* record = nullptr) {
        return Operate(bench_->Find(id), kOvTARNCommand_CapStart, kOvTARNDataType_GenericPtr, Ptr(record));
    };
    const auto get = [this](u32 id, void* record) {
        return Operate(bench_->Find(id), kOvTARNCommand_CapGet, kOvTARNDataType_GenericPtr, Ptr(record));
    };

    // The commands: readiness, then a capture and a focus-then-capture into camera memory.
    sim.OvSimLogClear();
    ASSERT_EQ(kOvStep_Done, start(kOvCapId_DeviceReady));
    EXPECT_EQ(1u, Sent(ptp::op::kDeviceReady).size());
    ASSERT_EQ(kOvStep_Done, start(kOvCapId_CaptureAsync)) << ErrorKind(bench_->Find(kOvCapId_CaptureAsync));
    ASSERT_EQ(kOvStep_Done, start(kOvCapId_AFCaptureAsync)) << ErrorKind(bench_->Find(kOvCapId_AFCaptureAsync));
    const std::vector<OvSimLogEntry> captures = Sent(ptp::op::kInitiateCaptureRecInMedia);
    ASSERT_EQ(2u, captures.size());
    EXPECT_EQ(0xFFFFFFFFu, captures[0].params[0]);
    EXPECT_EQ(0xFFFFFFFEu, captures[1].params[0]);
    EXPECT_EQ(1u, captures[0].params[1]) << "the Save Media value";
    EXPECT_EQ((Events{{6, kOvCapId_ExternalFlashStatus}, {6, kOvCapId_ExternalFlashStatus}}),
              EventsOf(bench_->TakeEvents(), kOvCapId_ExternalFlashStatus));

    // The flash units: the camera has none; a test firing carries the host's parameters.
    TARNQKHandlesRecord handles{0, 0, 0, 0, 0};
    ASSERT_EQ(kOvStep_Done, get(kOvCapId_GetQKHandles, &handles));
    EXPECT_EQ(0u, handles.count);
    TARNQKAttrRecord value{3, 0x1002, 0, 0, 0};
    ASSERT_EQ(kOvStep_Done, get(kOvCapId_QKAttrValue, &value));
    EXPECT_EQ(4u, value.size);
    EXPECT_EQ(3u, Sent(ptp::op::kGetQKAttrValue).at(0).params[0]);
    TARNTestFlashRecord fire{2, 5};
    ASSERT_EQ(kOvStep_Done, start(kOvCapId_TestFlash, &fire));
    ASSERT_EQ(1u, Sent(ptp::op::kTestFlash).size());
    EXPECT_EQ(2u, Sent(ptp::op::kTestFlash)[0].params[0]);
    EXPECT_EQ(5u, Sent(ptp::op::kTestFlash)[0].params[1]);

    // A picture style's block answers its own length; the movie style and a custom style's delete.
    std::uint8_t block[614] = {};
    TARNImagetoneDataRecord data{5, sizeof block, 0, 0, HostAddress(block)};
    ASSERT_EQ(kOvStep_Done, get(kOvCapId_ImagetoneDataEx2, &data));
    EXPECT_EQ(36u, data.size);
    EXPECT_EQ(5, block[0]);
    EXPECT_EQ(100, ValueOf(bench_->Find(kOvCapId_MovieImagetone)));
    ASSERT_EQ(kOvStep_Done, Operate(bench_->Find(kOvCapId_DeleteMovieCustomImagetone), kOvTARNCommand_CapSet,
                                    kOvTARNDataType_Unsigned, 203));
    ASSERT_EQ(1u, Sent(ptp::op::kDeleteImagetone).size());
    EXPECT_EQ(203u, Sent(ptp::op::kDeleteImagetone)[0].params[0]);
}

}  // namespace
}  // namespace ov::proptest
