// clang-format off
// (data tables: one row per line)
#include "device/curlew/ResultMapping.h"
#include "contracts/PtpCodes.h"

namespace ov::curlew {

namespace {

using namespace ptp::rc;
using device::ResponseRow;

// The vendor responses left as numbers have no meaning of their own beyond their class.
const ResponseRow kResponseRows[] = {
    {{kOk, 0x0000}, 0},
    {{kStoreFull}, 6},
    {{kObjectWriteProtected, kPartialDeletion, kInvalidDevicePropValue, kTransactionCancelled, kChangeCameraModeFailed, kInvalidStatus, 0xA008}, 11},
    {{kStoreReadOnly}, 21},
    {{kStoreNotAvailable}, 17},
    {{kDeviceBusy}, kOvDcClass_Busy},
    {{kHardwareError}, 12},
    {{kOutOfFocus}, 7},
    {{kCapturePreparationRefused}, 8},
    {{0xA007}, 9},
    {{0xA009}, 10},
    {{kNotLiveView}, 15},
    {{kMfDriveStepEnd}, 14},
    {{kMfDriveStepInsufficiency}, 16},
    {{0xA021}, 19},
    {{0xA022}, 20},
    {{kStillWorking}, 22},
};

}  // namespace

const device::ResponseTable kResponseTable{kResponseRows, kOvDcClass_BadRequest};

}  // namespace ov::curlew
