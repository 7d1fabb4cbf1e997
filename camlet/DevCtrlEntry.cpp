// OvDevCtrlEntry: Camlet's device-control export (named in Camlet.def). Built into the module file only,
// so that nothing else that links Camlet's device stack carries a second export of this name.
#include "device/curlew/entry/DevCtrlCommands.h"
#include "device/curlew/session/ModuleState.h"
#include "device/curlew/transfer/ModuleTransfers.h"
#include "devicecontrol/curlew/CurlewControl.h"
#include "os/FreedAtUnload.h"
#include "contracts/DevCtrlCommon.h"
#include <cstdint>
#include <type_traits>

namespace {

// The module's state with its transfer queue registered. Both are freed as the module file unloads (the
// queue first), unless the transfer thread still runs then: it is stopped by the session's close, never
// while the file is being unloaded.
ov::curlew::ModuleState& ModuleWithTransfers() {
    static ov::os::FreedAtUnload<ov::curlew::ModuleTransfers> transfers(ov::curlew::ModuleState::Instance());
    (void)transfers;
    return ov::curlew::ModuleState::Instance();
}

}  // namespace

extern "C" std::uint32_t OvDevCtrlEntry(std::uint32_t command, void* record) {
    return ov::curlew::RunDevCtrlCommand(ModuleWithTransfers(), command, record);
}

// The device control's device object talks to this module's own entry.
static const bool kEntryBound = (ov::curlew::BindDeviceEntry(&OvDevCtrlEntry), true);

static_assert(std::is_same_v<decltype(&OvDevCtrlEntry), ov::OvDevCtrlEntryProc>);
