// clang-format off
// (data tables: one row per line)
#include "device/plover/commands/CameraCommandTable.h"

#include "contracts/PtpCodes.h"

namespace ov::device {

namespace {

using namespace ptp::op;

constexpr ParamRule None{};
constexpr ParamRule P1{ParamSource::P1, 0};
constexpr ParamRule P2{ParamSource::P2, 0};
constexpr ParamRule P1Plus1{ParamSource::P1Plus1, 0};
constexpr ParamRule Const(std::uint32_t v) { return {ParamSource::Constant, v}; }

constexpr std::uint32_t kCaptureLimit = 340000;
constexpr std::uint16_t kChooseByParams = 0xFFFF;  // sub-code 3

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

}  // namespace

const CameraCommandRow& CameraCommandRowOf(std::int32_t subCode) { return kRows[subCode]; }

std::uint16_t CameraCommandOperation(const CameraCommandRow& row, std::int32_t p1, std::int32_t p2) {
    if (row.operation == kChooseByParams) {
        if (p2 == 0) return kAfDrive;
        if (p1 == 0 && p2 == 1) return kDeviceReady;
        if (p1 == 0 && p2 == 2) return kAfDriveCancel;
        return 0;  // refused by the operation table
    }
    if (row.operationP1NonZero != 0 && p1 != 0) return row.operationP1NonZero;
    return row.operation;
}

std::uint32_t CameraCommandParam(const ParamRule& rule, std::int32_t p1, std::int32_t p2) {
    switch (rule.source) {
    case ParamSource::P1:
        return static_cast<std::uint32_t>(p1);
    case ParamSource::P2:
        return static_cast<std::uint32_t>(p2);
    case ParamSource::P1Plus1:
        return static_cast<std::uint32_t>(p1) + 1;
    case ParamSource::Constant:
        return rule.value;
    case ParamSource::None:
        break;
    }
    return 0;
}

}  // namespace ov::device
