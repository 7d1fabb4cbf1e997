#pragma once
// Handlers of OvDevCtrlEntry commands 2 (device list), 3 (open session), 4 (close session), 5 (event
// poll), 9 (clock), 10 (device property) and 11 (session value).
#include "device/plover/ResultWords.h"

namespace ov::device {

class ModuleState;

DeviceControlResult GetDeviceListCommand(ModuleState& layer, void* record);
DeviceControlResult OpenSessionCommand(ModuleState& layer, void* record);
DeviceControlResult CloseSessionCommand(ModuleState& layer, void* record);
DeviceControlResult PollEventsCommand(ModuleState& layer, void* record);
DeviceControlResult DateTimeCommand(ModuleState& layer, void* record);
DeviceControlResult DevicePropertyCommand(ModuleState& layer, void* record);
DeviceControlResult SessionValueCommand(ModuleState& layer, void* record);

}  // namespace ov::device
