#pragma once
// Handlers of OvDevCtrlEntry commands 2 (device list), 3 (open session), 4 (close session), 5 (event
// poll), 9 (clock), 10 (device property) and 11 (session value).
#include "device/plover/ResultWords.h"

namespace ov::device {

class DeviceLayer;

DeviceControlResult GetDeviceListCommand(DeviceLayer& layer, void* record);
DeviceControlResult OpenSessionCommand(DeviceLayer& layer, void* record);
DeviceControlResult CloseSessionCommand(DeviceLayer& layer, void* record);
DeviceControlResult PollEventsCommand(DeviceLayer& layer, void* record);
DeviceControlResult DateTimeCommand(DeviceLayer& layer, void* record);
DeviceControlResult DevicePropertyCommand(DeviceLayer& layer, void* record);
DeviceControlResult SessionValueCommand(DeviceLayer& layer, void* record);

}  // namespace ov::device
