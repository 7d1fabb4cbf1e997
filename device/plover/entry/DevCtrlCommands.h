#pragma once
// The command table of OvDevCtrlEntry: one handler per command number. A row whose handler is not built
// yet answers the unknown-command word.
#include "device/plover/ResultWords.h"
#include "device/entry/DevCtrlDispatch.h"
#include <cstdint>

namespace ov::device {

class ModuleState;

using DevCtrlHandler = DeviceControlResult (*)(ModuleState& layer, void* record);

struct DevCtrlCommand {
    std::uint32_t number;
    bool underControlLock;
    DevCtrlHandler handler;
};

// The row of a command number 0..20; null above.
const DevCtrlCommand* FindDevCtrlCommand(std::uint32_t command);

// Runs one command as the entry does (device/entry/DevCtrlDispatch.h): control lock for commands from 2 on
// (waiting as long as it takes), the open check, the table, and the busy class turned into 0x0A000000.
DeviceControlResult RunDevCtrlCommand(ModuleState& layer, std::uint32_t command, void* record);

// Handlers built in this layer.
DeviceControlResult OpenModuleCommand(ModuleState& layer, void* record);
DeviceControlResult CloseModuleCommand(ModuleState& layer, void* record);
DeviceControlResult NotYetBuiltCommand(ModuleState& layer, void* record);

}  // namespace ov::device
