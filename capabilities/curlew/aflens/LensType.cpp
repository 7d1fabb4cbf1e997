/*
 * Reads the lens status first, and asks for the type bits only when the lens reports data.
 */
#include "capabilities/curlew/aflens/AfAndLens.h"

namespace ov::curlew {

bool COvCapLensType::ReadFromDevice() {
    PropertyLinks& links = Links();
    DeviceValueRecord status = links.Request();
    if (!links.CallDevice(*this, WrapperPosition::GetLensStatus, status)) return false;
    // Clearing first keeps the previous lens's bits from surviving.
    SetCurrent(0);
    if (status.value.current != kOvLensStatus_NoLensData) ReadTypeBits();
    return true;
}

}  // namespace ov::curlew
