// clang-format off
// (data tables: one row per line)
#include "device/curlew/OperationTable.h"
#include "contracts/PtpCodes.h"

namespace ov::curlew {

namespace {

using namespace ptp::op;
constexpr DataPhase N = DataPhase::None;
constexpr DataPhase I = DataPhase::FromCamera;
constexpr DataPhase O = DataPhase::ToCamera;

constexpr OperationSpec kOperations[] = {
    {kGetDeviceInfo, 0, I},
    {kGetObjectInfo, 1, I},
    {kGetObject, 1, I},  // listed, not issued
    {kGetThumb, 1, I},
    {kGetDevicePropDesc, 1, I},
    {kGetDevicePropValue, 1, I},
    {kSetDevicePropValue, 1, O},
    {kGetPartialObject, 3, I},
    {kAfDrive, 0, N},
    {kSetCameraLock, 1, N},
    {kDeleteImage, 1, N},
    {kCheckEvent, 0, I},
    {kDeviceReady, 0, N},
    {kSetWBPresetData, 3, O},
    {kGetImagetoneData, 2, I},
    {kDeleteImagetone, 1, N},
    {kGetImagetoneInfo, 1, I},
    {kStartLiveView, 0, N},
    {kEndLiveView, 0, N},
    {kGetLiveViewImageOld, 0, I},
    {kMfDrive, 2, N},
    {kChangeAfArea, 2, N},
    {kAfDriveCancel, 0, N},
    {kInitiateCaptureRecInMedia, 2, N},
    {kGetVendorStorageIds, 0, I},  // listed, not issued
    {kStartMovieRecInCard, 0, N},
    {kEndMovieRecInCard, 0, N},
    {kTerminateCapture, 2, N},
    {kGetPartialObjectHighSpeed, 3, I},
    {kTransferRawCompanion, 1, N},
    {kCurlewSetImagetoneData, 3, O},
};
static_assert(sizeof(kOperations) / sizeof(kOperations[0]) == 31);

}  // namespace

const std::span<const OperationSpec> kOperationTable{kOperations};

}  // namespace ov::curlew
