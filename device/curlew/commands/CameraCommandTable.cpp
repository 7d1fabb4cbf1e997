// clang-format off
// (data tables: one row per line)
#include "device/curlew/commands/CameraCommandTable.h"

#include "contracts/PtpCodes.h"

namespace ov::curlew {

namespace {

using namespace ptp::op;
using namespace device::param_rows;
using device::CameraCommandRow;
using device::CameraCommandRows;
using device::kAnyParam;
using device::OperationChoice;


// Completion-poll limits (attempts, 100 ms apart).
constexpr std::uint32_t kPreCaptureLimit = 650;
// 1250 attempts 100 ms apart make 125 s of pauses; sub-code 3 polls this long unless p1 is 1.
constexpr std::uint32_t kAfDriveLimit = 1250;
// 20 x 100 ms is about 2 s, used only when p1 is 0; running out then answers
// device::kBusyTransport instead of kPollLimitReached.
constexpr std::uint32_t kLiveViewStartLimit = 20;
// 36010 x 100 ms is 3601 s, just over an hour; a still-working answer keeps this poll going as a
// busy one does.
constexpr std::uint32_t kTerminateLimit = 36010;

using R = device::ReadyRule;
using W = device::WaitRule;

// Indexed by sub-code. Sub-codes 5 and 7 take their own paths; their rows give the operation only.
constexpr CameraCommandRow kRows[] = {
    {0, kInitiateCaptureRecInMedia, 0, {Const(0xFFFFFFFF), P1}, R::WaitUntilReady, W::Always, kCapturePollLimit},
    {1, kInitiateCaptureRecInMedia, 0, {Const(0xFFFFFFFE), P1}, R::WaitUntilReady, W::Always, kCapturePollLimit},
    {2, kInitiateCaptureRecInMedia, 0, {Const(0), Const(0)}, R::WaitUntilReady, W::Always, kPreCaptureLimit},
    {3, device::kChooseByParams, 0, {None, None}, R::WhenBothZero, W::UnlessP1Is1, kAfDriveLimit},
    {4, kMfDrive, 0, {P1Plus1, P2}, R::No, W::None, 0},
    {5, kSetCameraLock, 0, {None, None}, R::No, W::None, 0},
    {6, kInitiateCaptureRecInMedia, 0, {Const(16), P1}, R::WaitUntilReady, W::Always, kPreCaptureLimit},
    {7, kDeleteImage, 0, {None, None}, R::No, W::None, 0},
    {8, kStartLiveView, kEndLiveView, {None, None}, R::WhenP1Zero, W::WhenP1Zero, kLiveViewStartLimit},
    {9, kChangeAfArea, 0, {P1, P2}, R::No, W::None, 0},
    {10, kDeleteImagetone, 0, {P1, None}, R::No, W::None, 0},
    {11, kStartMovieRecInCard, kEndMovieRecInCard, {None, None}, R::No, W::None, 0},
    {12, kTerminateCapture, 0, {P1, P2}, R::No, W::Always, kTerminateLimit},
    {13, kTransferRawCompanion, 0, {P1, None}, R::No, W::None, 0},
};
// Sub-codes 0 to 13 need 14 rows, so a new sub-code means a new row and a higher
// kLastCameraSubCode together.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == kLastCameraSubCode + 1);
// The count alone would accept two swapped rows, and a sub-code would then run another one's
// operation.
static_assert(device::RowsInSubCodeOrder(kRows));

// Sub-code 3: the AF drive with p2 = 0, readiness and cancel with p1 = 1.
constexpr OperationChoice kChoices[] = {
    {kAnyParam, 0, kAfDrive},
    {1, 1, kDeviceReady},
    {1, 2, kAfDriveCancel},
};

// Only row 3 holds kChooseByParams and needs the choices: p1 = 1 with p2 = 2 gives kAfDriveCancel,
// while p2 = 0 gives kAfDrive for any p1.
constexpr CameraCommandRows kTable{kRows, kChoices};

}  // namespace

const CameraCommandRows& CurlewCameraCommands() { return kTable; }

}  // namespace ov::curlew
