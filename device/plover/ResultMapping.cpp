/*
 * Sorts the camera's response codes into result classes: a row lists the codes that share one
 * class byte. MovieRecordAnswer covers the one operation whose OK answer carries its meaning in a
 * parameter, which the rows cannot express.
 */
#include "device/plover/ResultMapping.h"
#include "contracts/PtpCodes.h"

namespace ov::device {

namespace {

using namespace ptp::rc;

// The vendor responses left as numbers have no meaning of their own beyond their class.
// clang-format off
const ResponseRow kResponseRows[] = {
    {{kOk, 0x0000}, 0x00},
    {{kSessionNotOpen, kInvalidTransactionId, kParameterNotSupported, kIncompleteTransfer, kInvalidObjectHandle, kDevicePropNotSupported, kInvalidDevicePropFormat, kInvalidParameter}, 0x1C},
    {{kStoreFull}, 0x06},
    {{kObjectWriteProtected, kPartialDeletion, kTransactionCancelled, kChangeCameraModeFailed, 0xA008}, 0x0A},
    {{kStoreReadOnly}, 0x14},
    {{kAccessDenied, kInvalidStatus, 0xA00A}, 0x11},
    {{kStoreNotAvailable}, 0x10},
    {{kDeviceBusy, kNotInCameraControl}, 0xFE},
    {{kHardwareError}, 0x0B},
    {{kOutOfFocus}, 0x07},
    {{kCapturePreparationRefused}, 0x08},
    {{0xA007}, 0x09},
    {{kNotLiveView}, 0x0E},
    {{kMfDriveStepEnd}, 0x0D},
    {{kMfDriveStepInsufficiency}, 0x0F},
    {{0xA021}, 0x12},
    {{0xA022}, 0x13},
    {{kStillWorking}, 0x15},
    {{0xA201}, 0x16},
    {{0xA209}, 0x18},
};
// clang-format on
std::optional<DeviceControlResult> MovieRecordAnswer(std::uint16_t operationCode, std::uint16_t responseCode,
                                                     std::span<const std::uint32_t> responseParams) {
    // The size test comes before the read of responseParams[0] below. An OK with no parameter, or
    // with two, gets no special answer.
    if (responseCode != kOk || operationCode != ptp::op::kStartMovieRecInCard || responseParams.size() != 1)
        return std::nullopt;
    switch (responseParams[0]) {
    case 0:
        return ClassWord(0x19);
    case 1:
        return ClassWord(0x1A);
    case 2:
        return ClassWord(0x1B);
    default:
        // This is an answer, not nullopt: a parameter of 3 gives the word 0, the plain success
        // class, while 2 gives 0x1B000000.
        return 0;
    }
}

}  // namespace

const ResponseTable kResponseTable{kResponseRows, 0x02, &MovieRecordAnswer};

}  // namespace ov::device
