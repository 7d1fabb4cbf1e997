// clang-format off
// (data tables: one row per line)
#include "device/plover/commands/CameraCommandTable.h"

#include "contracts/PtpCodes.h"

namespace ov::device {

namespace {

using namespace ptp::op;
using namespace param_rows;


constexpr std::uint32_t kCaptureLimit = 340000;

using R = ReadyRule;
using W = WaitRule;

// Indexed by sub-code. Sub-codes 5 and 7 take their own paths; their rows give the operation only.
constexpr CameraCommandRow kRows[] = {
    {0, kInitiateCaptureRecInMedia, 0, {Const(0xFFFFFFFF), P1}, R::Yes, W::UnlessP2Is1, kCaptureLimit},
    {1, kInitiateCaptureRecInMedia, 0, {Const(0xFFFFFFFE), P1}, R::Yes, W::Always, kCaptureLimit},
    {2, kInitiateCaptureRecInMedia, 0, {P1, Const(0)}, R::Yes, W::Always, 500},
    {3, kChooseByParams, 0, {None, None}, R::No, W::WhenP1NonZero, 1250},
    {4, kMfDrive, 0, {P1Plus1, P2}, R::No, W::None, 0},
    {5, kSetCameraLock, 0, {None, None}, R::No, W::None, 0},
    {6, kInitiateCaptureRecInMedia, 0, {Const(16), P1}, R::Yes, W::Always, 500},
    {7, kDeleteImage, 0, {None, None}, R::No, W::None, 0},
    {8, kStartLiveView, kEndLiveView, {None, None}, R::WhenP1Zero, W::UnlessP1Is1, 20},
    {9, kChangeAfArea, 0, {P1, P2}, R::No, W::None, 0},
    {10, kDeleteImagetone, 0, {P1, P2}, R::No, W::None, 0},
    {11, kStartMovieRecInCard, kEndMovieRecInCard, {None, None}, R::No, W::None, 0},
    // Bounded like a capture: a camera that never stops answering busy must not hold the caller for good.
    {12, kTerminateCapture, 0, {P1, P2}, R::No, W::Always, kCaptureLimit},
    {13, kStartSpotWb, kEndSpotWb, {None, None}, R::No, W::WhenP1Is1AndBusy, 10},
    {14, kChangeSpotWbArea, 0, {P1, P2}, R::No, W::None, 0},
    {15, kMeasureSpotWb, 0, {None, None}, R::Yes, W::None, 0},
    {16, kEndSpotWbResultDisp, 0, {None, None}, R::Yes, W::None, 0},
    {17, kTransferRawCompanion, 0, {P1, None}, R::No, W::None, 0},
    {18, kTestFlash, 0, {P1, P2}, R::No, W::None, 0},
    {19, kDeleteImagetone, 0, {P1, P2}, R::No, W::None, 0},
    {20, kInitiateCaptureRecInMedia, 0, {Const(0xFFFFFFFF), P1}, R::Yes, W::None, 0},
    {21, kInitiateCaptureRecInMedia, 0, {Const(0xFFFFFFFE), P1}, R::Yes, W::None, 0},
    {22, kDeviceReady, 0, {None, None}, R::No, W::None, 0},
    {23, kSaveCameraSetting, 0, {None, None}, R::No, W::None, 0},
    {24, kChangeApplicationMode, 0, {P1, None}, R::No, W::None, 0},
    {25, kStartTrackingAfArea, 0, {P1, P2}, R::No, W::None, 0},
    {26, kEndTrackingAfArea, 0, {None, None}, R::No, W::None, 0},
    {27, kChangeMonitorOff, 0, {P1, None}, R::No, W::None, 0},
    {28, kInitiatePixelMapping, 0, {None, None}, R::No, W::None, 0},
    {29, kResetSettings, 0, {Const(1), Const(0)}, R::No, W::None, 0},
    {30, kResetSettings, 0, {Const(2), Const(0)}, R::No, W::None, 0},
    {31, kResetSettings, 0, {Const(0x202), Const(0)}, R::No, W::None, 0},
    {32, kResetSettings, 0, {Const(0x102), Const(0)}, R::No, W::None, 0},
    {33, kResetSettings, 0, {Const(0x201), Const(0)}, R::No, W::None, 0},
    {34, kInitiateCaptureRecInMedia, 0, {P1, Const(0)}, R::Yes, W::None, 0},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == kLastCameraSubCode + 1);
static_assert(RowsInSubCodeOrder(kRows));
// The ready wait is none of CamletB's: its ready rows ask once and go on.
constexpr bool NoReadyWait() {
    for (const CameraCommandRow& row : kRows)
        if (row.ready == ReadyRule::WaitUntilReady) return false;
    return true;
}
static_assert(NoReadyWait());

// Sub-code 3: the AF drive with p2 = 0, readiness and cancel with p1 = 0.
constexpr OperationChoice kChoices[] = {
    {kAnyParam, 0, kAfDrive},
    {0, 1, kDeviceReady},
    {0, 2, kAfDriveCancel},
};

constexpr CameraCommandRows kTable{kRows, kChoices};

}  // namespace

const CameraCommandRows& PloverCameraCommands() { return kTable; }

}  // namespace ov::device
