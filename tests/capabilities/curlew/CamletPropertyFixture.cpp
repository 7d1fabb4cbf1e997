#include "CamletPropertyFixture.h"

#include "contracts/CapabilityIds.h"

namespace ov::curlew::proptest {

namespace {

// Capability ids that fakes stand for besides those of CamletB's bench (PropertyFixture.cpp), one per
// line in ascending order: the siblings Camlet's classes bind while their own classes are not built.
constexpr u32 kCamletFakeSiblingIds[] = {
    kOvCapId_WBGainRed,
    kOvCapId_WBGainBlue,
    kOvCapId_InternalFlxMode,
    kOvCapId_RemainContinuousShooting,
    kOvCapId_InternalFlashStatus,
    kOvCapId_AFMode,
    kOvCapId_CameraInclinationMode,
    kOvCapId_InfoDisplayErrStatus,
    kOvCapId_LiveViewImageZoomRate,
    kOvCapId_AFAreaPoint,
    kOvCapId_SceneMode,
    kOvCapId_MovRecInCardProhibit,
    kOvCapId_MovieManualSetting,
    kOvCapId_EffectMode,
    kOvCapId_CurrentItemID,
};

constexpr auto kCamletFakeRows = FakeSiblingRows<kCamletFakeSiblingIds>();

}  // namespace

void CamletPropertySimTest::SetUp() {
    FacadeOnSim::SetUp();
    if (HasFatalFailure()) return;
    COvRM5DeviceControl* module = nullptr;
    deviceId_ = OpenModule(module);
    ASSERT_NE(deviceId_, 0);
    source_ = NewControl();
    ASSERT_NE(source_, nullptr);
    ASSERT_TRUE(source_->Initialize());
    i32 flags = 0;
    ASSERT_TRUE(source_->OpenDevice(deviceId_, &flags)) << source_->Error().Record().kind;
}

}  // namespace ov::curlew::proptest

namespace ov::proptest {

std::span<const ClassRow> ExtraTestRows() { return curlew::proptest::kCamletFakeRows; }

}  // namespace ov::proptest
