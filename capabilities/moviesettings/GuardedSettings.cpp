/*
 * Asks the camera for its list and patches an empty reply before RefreshList stores it; a failed
 * request returns with nothing stored.
 */
#include "capabilities/moviesettings/GuardedSettings.h"

namespace ov {

bool COvCapGuardedCameraList::RefreshEnumFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    if (record.list.count == 0) {
        record.list.count = 1;
        record.list.values[0] = 0;
        record.list.current = 0;
        record.list.defaultValue = 0;
    }
    RefreshList(record);
    return true;
}

}  // namespace ov
