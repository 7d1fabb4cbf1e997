// OvDevCtrlEntry: the module's device-control export.
#include "device/plover/entry/DevCtrlCommands.h"
#include "device/plover/session/ModuleState.h"
#include <cstdint>

// Adds only the module's single state object; locking, the open check and the table lookup happen
// in RunDevCtrlCommand.
extern "C" std::uint32_t OvDevCtrlEntry(std::uint32_t command, void* record) {
    return ov::device::RunDevCtrlCommand(ov::device::ModuleState::Instance(), command, record);
}
