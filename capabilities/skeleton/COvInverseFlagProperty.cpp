/*
 * Reads and writes a Boolean with its sense reversed: a camera word of 0 reads as true, and any
 * other word, 2 as well as 1, reads as false.
 */
#include "capabilities/skeleton/COvInverseFlagProperty.h"

namespace ov {

bool COvInverseFlagProperty::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    SetCurrent(record.value.current == 0);
    return true;
}

bool COvInverseFlagProperty::WriteToDevice() {
    DeviceValueRecord record = Links().Request();
    record.value.current = Current() ? 0 : 1;
    return Links().CallDevice(*this, Descriptor().setSlot, record);
}

}  // namespace ov
