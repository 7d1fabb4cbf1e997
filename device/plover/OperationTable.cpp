// clang-format off
// (data tables: one row per line)
#include "device/plover/OperationTable.h"

#include "contracts/PtpCodes.h"

namespace ov::device {

namespace {

using namespace ptp::op;
constexpr DataPhase N = DataPhase::None;
constexpr DataPhase I = DataPhase::FromCamera;
constexpr DataPhase O = DataPhase::ToCamera;

// Searched in this order.
constexpr OperationSpec kOperations[] = {
    {kGetDeviceInfo, 0, I},
    {kGetObjectInfo, 1, I},
    {kGetObject, 1, I},
    {kGetThumb, 1, I},
    {kGetDevicePropDesc, 1, I},
    {kGetDevicePropValue, 1, I},
    {kSetDevicePropValue, 1, O},
    {kGetPartialObject, 3, I},
    {kStartAutoFocusRelease, 1, N},
    {kAfDrive, 0, N},
    {kSetCameraLock, 1, N},
    {kDeleteImage, 1, N},
    {kGetEventEx, 0, I},
    {kDeviceReady, 0, N},
    {kSetPreWbData, 0, N},
    {kGetImagetoneData, 3, I},
    {kSetImagetoneData, 3, O},
    {kDeleteImagetone, 2, N},
    {kStartLiveView, 0, N},
    {kEndLiveView, 0, N},
    {kGetLiveViewImageOld, 0, I},
    {kMfDrive, 2, N},
    {kChangeAfArea, 2, N},
    {kAfDriveCancel, 0, N},
    {kInitiateCaptureRecInMedia, 2, N},
    {kGetVendorStorageIds, 0, I},
    {kStartMovieRecInCard, 0, N},
    {kEndMovieRecInCard, 0, N},
    {kTerminateCapture, 2, N},
    {kGetPartialObjectHighSpeed, 3, I},
    {kStartSpotWb, 0, N},
    {kEndSpotWb, 0, N},
    {kChangeSpotWbArea, 2, N},
    {kMeasureSpotWb, 0, N},
    {kEndSpotWbResultDisp, 0, N},
    {kTransferRawCompanion, 1, N},
    {kPloverGetVendorData, 3, I},
    {kPloverSetVendorData, 4, O},
    {kGetQKHandles, 1, I},
    {kGetQKAttrDesc, 2, I},
    {kGetQKAttrValue, 2, I},
    {kSetQKAttrValue, 0, O},
    {kGetQKGroupAttrDesc, 2, I},
    {kGetQKGroupAttrValue, 2, I},
    {kSetQKGroupAttrValue, 0, O},
    {kTestFlash, 2, N},
    {kGetLiveViewCompressedSize, 0, I},
    {kGetLiveViewImageEx, 0, I},
    {kGetObjectSize, 1, I},
    {kSaveCameraSetting, 0, N},
    {kStartTrackingAfArea, 2, N},
    {kEndTrackingAfArea, 0, N},
    {kGetManualSettingLensData, 1, I},
    {kChangeApplicationMode, 1, N},
    {kSetControlMode, 1, N},
    {kChangeMonitorOff, 1, N},
    {kInitiatePixelMapping, 0, N},
    {kResetSettings, 2, N},
};
static_assert(sizeof(kOperations) / sizeof(kOperations[0]) == 58);

}  // namespace

const std::span<const OperationSpec> kOperationTable{kOperations};

}  // namespace ov::device
