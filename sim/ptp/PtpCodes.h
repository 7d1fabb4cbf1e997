#pragma once
// PTP codes the simulated cameras speak: standard operations, responses, events and data types,
// and the maker's vendor codes.
#include <cstdint>

namespace ov::sim::ptp {

// Standard operations.
inline constexpr std::uint16_t kGetDeviceInfo = 0x1001;
inline constexpr std::uint16_t kOpenSession = 0x1002;
inline constexpr std::uint16_t kCloseSession = 0x1003;
inline constexpr std::uint16_t kGetStorageIds = 0x1004;
inline constexpr std::uint16_t kGetObjectHandles = 0x1007;
inline constexpr std::uint16_t kGetObjectInfo = 0x1008;
inline constexpr std::uint16_t kGetObject = 0x1009;
inline constexpr std::uint16_t kGetThumb = 0x100A;
inline constexpr std::uint16_t kDeleteObject = 0x100B;
inline constexpr std::uint16_t kGetDevicePropDesc = 0x1014;
inline constexpr std::uint16_t kGetDevicePropValue = 0x1015;
inline constexpr std::uint16_t kSetDevicePropValue = 0x1016;
inline constexpr std::uint16_t kGetPartialObject = 0x101B;

// Vendor operations of the first camera family.
inline constexpr std::uint16_t kStartAutoFocusRelease = 0x90C0;
inline constexpr std::uint16_t kAfDrive = 0x90C1;
inline constexpr std::uint16_t kChangeCameraMode = 0x90C2;
inline constexpr std::uint16_t kDeleteImage = 0x90C3;
inline constexpr std::uint16_t kCheckEventOld = 0x90C7;
inline constexpr std::uint16_t kDeviceReady = 0x90C8;
inline constexpr std::uint16_t kSetPreWbData = 0x90CB;
inline constexpr std::uint16_t kGetImagetoneData = 0x90CC;
inline constexpr std::uint16_t kSetImagetoneData = 0x90CD;
inline constexpr std::uint16_t kDeleteImagetone = 0x90CE;
inline constexpr std::uint16_t kStartLiveView = 0x9201;
inline constexpr std::uint16_t kEndLiveView = 0x9202;
inline constexpr std::uint16_t kGetLiveViewImageOld = 0x9203;
inline constexpr std::uint16_t kMfDrive = 0x9204;
inline constexpr std::uint16_t kChangeAfArea = 0x9205;
inline constexpr std::uint16_t kAfDriveCancel = 0x9206;
inline constexpr std::uint16_t kInitiateCaptureRecInMedia = 0x9207;
inline constexpr std::uint16_t kGetVendorStorageIds = 0x9209;
inline constexpr std::uint16_t kStartMovieRecInCard = 0x920A;
inline constexpr std::uint16_t kEndMovieRecInCard = 0x920B;
inline constexpr std::uint16_t kTerminateCapture = 0x920C;
inline constexpr std::uint16_t kGetPartialObjectHighSpeed = 0x9400;
inline constexpr std::uint16_t kStartSpotWb = 0x9402;
inline constexpr std::uint16_t kEndSpotWb = 0x9403;
inline constexpr std::uint16_t kChangeSpotWbArea = 0x9404;
inline constexpr std::uint16_t kMeasureSpotWb = 0x9405;
inline constexpr std::uint16_t kEndSpotWbResultDisp = 0x9406;
inline constexpr std::uint16_t kTransferRawCompanion = 0x940C;
inline constexpr std::uint16_t kGetVendorData940D = 0x940D;
inline constexpr std::uint16_t kSetVendorData940E = 0x940E;
inline constexpr std::uint16_t kGetQkHandles = 0x9414;
inline constexpr std::uint16_t kGetQkAttrDesc = 0x9415;
inline constexpr std::uint16_t kGetQkAttrValue = 0x9416;
inline constexpr std::uint16_t kSetQkAttrValue = 0x9417;
inline constexpr std::uint16_t kGetQkGroupAttrDesc = 0x9418;
inline constexpr std::uint16_t kGetQkGroupAttrValue = 0x9419;
inline constexpr std::uint16_t kSetQkGroupAttrValue = 0x941A;
inline constexpr std::uint16_t kTestFlash = 0x941B;
inline constexpr std::uint16_t kGetEventEx = 0x941C;
inline constexpr std::uint16_t kSaveCameraSetting = 0x9420;
inline constexpr std::uint16_t kGetObjectSize = 0x9421;
inline constexpr std::uint16_t kChangeMonitorOff = 0x9422;
inline constexpr std::uint16_t kGetLiveViewCompressedSize = 0x9423;
inline constexpr std::uint16_t kStartTrackingAfArea = 0x9424;
inline constexpr std::uint16_t kEndTrackingAfArea = 0x9425;
inline constexpr std::uint16_t kChangeApplicationMode = 0x9426;  // exposure lock on/off
inline constexpr std::uint16_t kGetLiveViewImageEx = 0x9428;
inline constexpr std::uint16_t kGetManualSettingLensData = 0x9432;
inline constexpr std::uint16_t kInitiatePixelMapping = 0x9433;
inline constexpr std::uint16_t kSetControlMode = 0x9435;
inline constexpr std::uint16_t kResetSettings = 0x9436;

// Vendor operations the second camera family adds (it shares the first family's other codes).
inline constexpr std::uint16_t kSendWbPresetData = 0x90C9;  // white-balance preset data to the camera
inline constexpr std::uint16_t kGetImagetoneInfo = 0x90CF;  // information block of one picture style

// Responses.
inline constexpr std::uint16_t kOk = 0x2001;
inline constexpr std::uint16_t kGeneralError = 0x2002;
inline constexpr std::uint16_t kSessionNotOpen = 0x2003;
inline constexpr std::uint16_t kInvalidTransactionId = 0x2004;
inline constexpr std::uint16_t kOperationNotSupported = 0x2005;
inline constexpr std::uint16_t kParameterNotSupported = 0x2006;
inline constexpr std::uint16_t kIncompleteTransfer = 0x2007;
inline constexpr std::uint16_t kInvalidStorageId = 0x2008;
inline constexpr std::uint16_t kInvalidObjectHandle = 0x2009;
inline constexpr std::uint16_t kDevicePropNotSupported = 0x200A;
inline constexpr std::uint16_t kStoreFull = 0x200C;
inline constexpr std::uint16_t kObjectWriteProtected = 0x200D;
inline constexpr std::uint16_t kStoreReadOnly = 0x200E;
inline constexpr std::uint16_t kAccessDenied = 0x200F;
inline constexpr std::uint16_t kNoThumbnailPresent = 0x2010;
inline constexpr std::uint16_t kDeviceBusy = 0x2019;
inline constexpr std::uint16_t kInvalidParameter = 0x201D;
inline constexpr std::uint16_t kInvalidDevicePropFormat = 0x201B;
inline constexpr std::uint16_t kInvalidDevicePropValue = 0x201C;
inline constexpr std::uint16_t kSessionAlreadyOpen = 0x201E;
// Vendor responses.
inline constexpr std::uint16_t kHardwareError = 0xA001;
inline constexpr std::uint16_t kOutOfFocus = 0xA002;
inline constexpr std::uint16_t kChangeCameraModeFailed = 0xA003;
inline constexpr std::uint16_t kInvalidStatus = 0xA004;
inline constexpr std::uint16_t kNotLiveView = 0xA00B;
inline constexpr std::uint16_t kMfDriveStepEnd = 0xA00C;
inline constexpr std::uint16_t kMfDriveStepInsufficiency = 0xA00E;
inline constexpr std::uint16_t kNotInCameraControl = 0xA202;  // answered "busy" while the camera is not ready

// Events.
inline constexpr std::uint16_t kEvObjectAdded = 0x4002;
inline constexpr std::uint16_t kEvDevicePropChanged = 0x4006;
inline constexpr std::uint16_t kEvCaptureComplete = 0x400D;
inline constexpr std::uint16_t kEvObjectAddedInSdram = 0xC001;
inline constexpr std::uint16_t kEvObjectAddedInCard = 0xC101;
inline constexpr std::uint16_t kEvCaptureCompleteRecInSdram = 0xC102;
inline constexpr std::uint16_t kEvMovieRecordComplete = 0xC105;
inline constexpr std::uint16_t kEvMovieRecordInterrupted = 0xC108;
inline constexpr std::uint16_t kEvMovieRecordStarted = 0xC10A;

// Device properties that the cameras' own behaviour refers to.
inline constexpr std::uint16_t kPropImageSize = 0x5003;
inline constexpr std::uint16_t kPropCompression = 0x5004;
inline constexpr std::uint16_t kPropDateTime = 0x5011;
inline constexpr std::uint16_t kPropMovieRecProhibit = 0xD0A4;
inline constexpr std::uint16_t kPropSaveMedia = 0xD10B;  // 0 the card, otherwise the camera's memory
inline constexpr std::uint16_t kPropLiveViewProhibit = 0xD1A4;
inline constexpr std::uint16_t kPropLiveViewImageSize = 0xD1AC;
inline constexpr std::uint16_t kPropImagetone = 0xD200;
inline constexpr std::uint16_t kPropChangedImagetone = 0xD201;

// Data types.
inline constexpr std::uint16_t kInt8 = 0x0001;
inline constexpr std::uint16_t kUint8 = 0x0002;
inline constexpr std::uint16_t kInt16 = 0x0003;
inline constexpr std::uint16_t kUint16 = 0x0004;
inline constexpr std::uint16_t kInt32 = 0x0005;
inline constexpr std::uint16_t kUint32 = 0x0006;
inline constexpr std::uint16_t kInt64 = 0x0007;
inline constexpr std::uint16_t kUint64 = 0x0008;
inline constexpr std::uint16_t kAuint8 = 0x4002;
inline constexpr std::uint16_t kString = 0xFFFF;

// Bytes of one value of a scalar type; 0 for arrays and strings.
constexpr unsigned ScalarSize(std::uint16_t type) {
    switch (type) {
    case kInt8:
    case kUint8:
        return 1;
    case kInt16:
    case kUint16:
        return 2;
    case kInt32:
    case kUint32:
        return 4;
    case kInt64:
    case kUint64:
        return 8;
    default:
        return 0;
    }
}
constexpr bool IsSigned(std::uint16_t type) {
    return type == kInt8 || type == kInt16 || type == kInt32 || type == kInt64;
}

// Forms of a DevicePropDesc.
inline constexpr std::uint8_t kFormNone = 0;
inline constexpr std::uint8_t kFormRange = 1;
inline constexpr std::uint8_t kFormEnum = 2;

// Object formats.
inline constexpr std::uint16_t kFormatUndefined = 0x3000;
inline constexpr std::uint16_t kFormatAssociation = 0x3001;
inline constexpr std::uint16_t kFormatMov = 0x300D;
inline constexpr std::uint16_t kFormatExifJpeg = 0x3801;
inline constexpr std::uint16_t kFormatTiff = 0x380D;
inline constexpr std::uint16_t kFormatJfif = 0x3808;
inline constexpr std::uint16_t kFormatRaw = 0x3000;

}  // namespace ov::sim::ptp
