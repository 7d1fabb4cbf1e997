/*
 * Reads the focal length through the descriptor's get slot; a failed call returns before anything
 * is stored.
 */
#include "capabilities/curlew/exposure/FocalLength.h"

namespace ov::curlew {

bool COvCapFocalLength::ReadFromDevice() {
    ov::DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    TakeHundredths(record.value.current);
    return true;
}

}  // namespace ov::curlew
