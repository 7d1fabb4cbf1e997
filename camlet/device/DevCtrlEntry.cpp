// OvDevCtrlEntry: Camlet's device-control export (named in Camlet.def). Built into the module file only,
// so that nothing else that links Camlet's device stack carries a second export of this name.
#include "camlet/device/DevCtrlCommands.h"
#include "camlet/device/ModuleState.h"
#include "contracts/DevCtrlCommon.h"
#include <cstdint>
#include <type_traits>

extern "C" std::uint32_t OvDevCtrlEntry(std::uint32_t command, void* record) {
    return ov::camlet::RunDevCtrlCommand(ov::camlet::ModuleState::Instance(), command, record);
}

static_assert(std::is_same_v<decltype(&OvDevCtrlEntry), ov::OvDevCtrlEntryProc>);
