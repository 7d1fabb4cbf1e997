/*
 * Deletes an object in one transaction, and fetches the size and name length that ReadsThrough
 * decides by.
 */
#include "device/curlew/transfer/ObjectDisposal.h"
#include "contracts/PtpCodes.h"
#include <cstring>

namespace ov::curlew {

DeviceControlResult DeleteFromCamera(CameraSession& session, std::uint32_t handle) {
    PtpTransaction t;
    t.code = ptp::op::kDeleteImage;
    t.params[0] = handle;
    return session.Transact(t);
}

bool DescribeObject(ObjectTransferHooks& hooks, ObjectToDispose& o) {
    ObjectInfoRecord info{};
    info.session = kOvDevCtrlSessionHandle;
    info.handle = o.handle;
    if (!Succeeded(hooks.ReadObjectInfo(o.handle, info))) return false;
    o.size = info.compressedSize;
    // The count is bounded by the field, so a name that fills it without a terminator is not
    // overrun.
    o.fileNameLength = static_cast<std::uint32_t>(strnlen(info.fileName, sizeof info.fileName));
    return true;
}

}  // namespace ov::curlew
