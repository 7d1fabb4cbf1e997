#pragma once
// The command table of Camlet's OvDevCtrlEntry: one handler per command number 0 to 14, and the
// dispatch that the export runs. A row whose handler is not built yet answers the unknown-command word.
#include "device/curlew/ResultWords.h"
#include "device/entry/DevCtrlDispatch.h"
#include "device/curlew/session/TransferQueuePort.h"
#include <cstdint>

namespace ov::curlew {

class ModuleState;

using DevCtrlHandler = DeviceControlResult (*)(ModuleState& state, void* record);

struct DevCtrlCommand {
    std::uint32_t number;
    DevCtrlHandler handler;
};

// The row of a command number 0..14; null above.
const DevCtrlCommand* FindDevCtrlCommand(std::uint32_t command);

// Runs one command as the entry does (device/entry/DevCtrlDispatch.h): commands from 2 on under the
// control lock (a lock held elsewhere
// longer than the state's wait answers 0x0B000000), the open check, the table, busy words turned into
// 0x0B000000. Commands 0 and 1 take the module lock of this process instead.
DeviceControlResult RunDevCtrlCommand(ModuleState& state, std::uint32_t command, void* record);

// Command 8's data types that reach the transfer queue (device/session/ObjectCommands.h); objects of
// handle class 11 are always read directly.
inline constexpr device::ObjectDataTypes kQueuedObjectDataTypes{kObjectData_Thumbnail, kObjectData_Part,
                                                                kObjectData_AbortTransfer, kObjectData_DropTransfer};

// Handlers of this file's commands.
DeviceControlResult OpenModuleCommand(ModuleState& state, void* record);
DeviceControlResult CloseModuleCommand(ModuleState& state, void* record);
DeviceControlResult GetDeviceListCommand(ModuleState& state, void* record);
DeviceControlResult OpenSessionCommand(ModuleState& state, void* record);
DeviceControlResult CloseSessionCommand(ModuleState& state, void* record);
// device/curlew/entry/ObjectCommands.cpp: commands 7 and 8.
DeviceControlResult ObjectInfoCommand(ModuleState& state, void* record);
DeviceControlResult ObjectDataCommand(ModuleState& state, void* record);
DeviceControlResult SessionValueCommand(ModuleState& state, void* record);

}  // namespace ov::curlew
