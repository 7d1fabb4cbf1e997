/*
 * Ties each command number of the entry to its handler and implements the handlers for the module,
 * the device list and the session. A call arrives with a number and an untyped record; the shared
 * dispatch picks the row, and the handler reads the record as its own type and answers with a
 * result word. The handlers keep nothing themselves: the open module, the session and its lock
 * count are reached through ModuleState. The module has to be opened before a session can be.
 */
#include "device/curlew/entry/DevCtrlCommands.h"
#include "device/curlew/commands/CameraCommands.h"
#include "device/curlew/records/DevCtrlRecords.h"
#include "device/curlew/session/ModuleState.h"
#include "device/curlew/handlers/PropertyCommands.h"
#include "device/curlew/vendor/VendorDataCommands.h"
#include "device/session/ModuleCommands.h"

namespace ov::curlew {

namespace {

// Indexed by command number.
const DevCtrlCommand kCommands[] = {
    {kOvDevCtrl_OpenModule, &OpenModuleCommand},
    {kOvDevCtrl_CloseModule, &CloseModuleCommand},
    {kOvDevCtrl_GetDeviceList, &GetDeviceListCommand},
    {kOvDevCtrl_OpenSession, &OpenSessionCommand},
    {kOvDevCtrl_CloseSession, &CloseSessionCommand},
    {kOvDevCtrl_PollEvents, &PollEventsCommand},
    {kOvDevCtrl_CameraCommand, &CameraCommand},
    {kOvDevCtrl_ObjectInfo, &ObjectInfoCommand},
    {kOvDevCtrl_ObjectData, &ObjectDataCommand},
    {kOvDevCtrl_DateTime, &DateTimeCommand},
    {kOvDevCtrl_DeviceProperty, &DevicePropertyCommand},
    {kOvDevCtrl_SessionValue, &SessionValueCommand},
    {kOvDevCtrl_WBPresetData, &WBPresetDataCommand},
    {kOvDevCtrl_ImagetoneData, &ImagetoneDataCommand},
    {kOvDevCtrl_ImgToneInfo, &ImgToneInfoCommand},
};
// Numbers 0 to 14 need 15 rows; this checks the count only, so the order of the rows is kept by
// hand.
static_assert(sizeof(kCommands) / sizeof(kCommands[0]) == kOvDevCtrl_LastCommand + 1);

}  // namespace

const DevCtrlCommand* FindDevCtrlCommand(std::uint32_t command) {
    return device::FindDevCtrlRow<DevCtrlCommand>(kCommands, command);
}

DeviceControlResult RunDevCtrlCommand(ModuleState& state, std::uint32_t command, void* record) {
    // The dispatch is shared code; kCommands and kEntryWords make it run this module's handlers
    // and answer with this module's words.
    return device::DispatchDevCtrlCommand<ModuleState, DevCtrlCommand>(state, kCommands, kEntryWords, command, record);
}

// ---- module ------------------------------------------------------------------------------------------

DeviceControlResult OpenModuleCommand(ModuleState& state, void* record) {
    return device::OpenModuleCommandOf(state, record);
}

// The record is ignored, so it may be null.
DeviceControlResult CloseModuleCommand(ModuleState& state, void*) { return state.CloseModule(); }

// ---- devices and the session -----------------------------------------------------------------------------

DeviceControlResult GetDeviceListCommand(ModuleState& state, void* record) {
    // A bad index answers 0x02F5009C here but 0x02F500B0 in the open, so the word tells which
    // command refused it.
    return device::GetDeviceListCommandOf(state, record, kNoSuchDevice);
}

DeviceControlResult OpenSessionCommand(ModuleState& state, void* record) {
    return device::OpenSessionCommandOf<ModuleState, SessionOpenRecord>(
        state, record, kOpenNoSuchDevice, [&](SessionOpenRecord& r) -> DeviceControlResult {
            const DeviceControlResult opened = state.OpenCameraSession(r.deviceIndex);
            // Success leaves as plain 0, while a failure keeps its class, unit and line for
            // tracing.
            return Succeeded(opened) ? 0 : opened;
        });
}

DeviceControlResult CloseSessionCommand(ModuleState& state, void* record) {
    // The null test comes first, so a missing record is refused without being read; a wrong handle
    // leaves the session untouched.
    if (!record || static_cast<SessionCloseRecord*>(record)->session != kOvDevCtrlSessionHandle)
        return kCloseNotSessionHandle;
    // The close reports nothing back, so a matching handle is answered with 0.
    state.CloseCameraSession();
    return 0;
}

// The value is the session's camera-lock count.
DeviceControlResult SessionValueCommand(ModuleState& state, void* record) {
    // Two locks and one unlock read as 1, although the camera was sent only the first lock.
    return device::SessionValueCommandOf(state, record, kSessionValueNoSession,
                                         [](const CameraSession& session) { return session.CameraLockCount(); });
}

}  // namespace ov::curlew
