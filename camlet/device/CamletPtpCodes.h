// clang-format off
// (data tables: one row per line)
#pragma once
// The PTP codes Camlet's device stack names, each once, under the names of the shared PTP vocabulary.
#include <cstdint>

namespace ov::camlet::ptp {

namespace op {
// These numbers go to the camera as they stand, so they must not be renumbered. Operations,
// responses and properties are all plain 16-bit integers, and the compiler will not notice one
// passed for another; the namespaces op, rc and dpc are what keeps them apart at the call. The
// codes starting 0x10 belong to the PTP standard itself.
inline constexpr std::uint16_t kGetDeviceInfo = 0x1001;
inline constexpr std::uint16_t kGetObjectInfo = 0x1008;
inline constexpr std::uint16_t kGetObject = 0x1009;
inline constexpr std::uint16_t kGetThumb = 0x100A;
inline constexpr std::uint16_t kGetDevicePropDesc = 0x1014;
inline constexpr std::uint16_t kGetDevicePropValue = 0x1015;
inline constexpr std::uint16_t kSetDevicePropValue = 0x1016;
inline constexpr std::uint16_t kGetPartialObject = 0x101B;
// From here on the codes lie in the range PTP leaves to vendors (0x9000 and up), so another
// maker's camera may give the same number a different meaning.
inline constexpr std::uint16_t kAfDrive = 0x90C1;
inline constexpr std::uint16_t kSetCameraLock = 0x90C2;
inline constexpr std::uint16_t kDeleteImage = 0x90C3;
inline constexpr std::uint16_t kCheckEvent = 0x90C7;
inline constexpr std::uint16_t kDeviceReady = 0x90C8;
inline constexpr std::uint16_t kSetWBPresetData = 0x90C9;
inline constexpr std::uint16_t kGetImagetoneData = 0x90CC;
inline constexpr std::uint16_t kDeleteImagetone = 0x90CE;
inline constexpr std::uint16_t kGetImagetoneInfo = 0x90CF;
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
inline constexpr std::uint16_t kTransferRawCompanion = 0x940C;
inline constexpr std::uint16_t kCurlewSetImagetoneData = 0x940E;
}  // namespace op

namespace rc {
// Success is 0x2001 and not zero, so a response has to be compared with this value; testing it for
// non-zero would take every answer for a failure or every one for a success.
inline constexpr std::uint16_t kOk = 0x2001;
inline constexpr std::uint16_t kInvalidObjectHandle = 0x2009;
inline constexpr std::uint16_t kStoreFull = 0x200C;
inline constexpr std::uint16_t kObjectWriteProtected = 0x200D;
inline constexpr std::uint16_t kStoreReadOnly = 0x200E;
inline constexpr std::uint16_t kAccessDenied = 0x200F;
// Some of the objects were deleted and some were not, so neither the old object list nor an empty
// one can be assumed afterwards.
inline constexpr std::uint16_t kPartialDeletion = 0x2012;
inline constexpr std::uint16_t kStoreNotAvailable = 0x2013;
// A passing state and not a final refusal: the same request may succeed a little later.
inline constexpr std::uint16_t kDeviceBusy = 0x2019;
inline constexpr std::uint16_t kInvalidDevicePropValue = 0x201C;
inline constexpr std::uint16_t kTransactionCancelled = 0x201F;
// The codes starting 0xA lie in the vendor range for responses, as those starting 0x9 do for
// operations.
inline constexpr std::uint16_t kHardwareError = 0xA001;
inline constexpr std::uint16_t kOutOfFocus = 0xA002;
inline constexpr std::uint16_t kChangeCameraModeFailed = 0xA003;
inline constexpr std::uint16_t kInvalidStatus = 0xA004;
inline constexpr std::uint16_t kCapturePreparationRefused = 0xA006;
inline constexpr std::uint16_t kNotLiveView = 0xA00B;
inline constexpr std::uint16_t kMfDriveStepEnd = 0xA00C;
inline constexpr std::uint16_t kMfDriveStepInsufficiency = 0xA00E;
inline constexpr std::uint16_t kStillWorking = 0xA200;
}  // namespace rc

namespace dpc {
// Property codes are not sent as operations: they are the parameter that tells kGetDevicePropDesc,
// kGetDevicePropValue or kSetDevicePropValue which property is meant. Codes starting 0xD are
// vendor properties.
inline constexpr std::uint16_t kSaveMedia = 0xD10B;
inline constexpr std::uint16_t kComputerControl = 0xD1F0;  // 1 while a computer has the camera under control
}  // namespace dpc

}  // namespace ov::camlet::ptp
