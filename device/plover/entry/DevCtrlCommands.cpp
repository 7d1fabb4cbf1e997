/*
 * Ties the command numbers of the device-control entry to their handlers. RunDevCtrlCommand passes
 * the table, the module state and the caller's untyped record to the shared dispatcher, which
 * picks the handler; the handler alone knows the record's type. Opening and closing the module are
 * handled here, the other commands in the files of their subject.
 */
#include "device/plover/entry/DevCtrlCommands.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/records/DevCtrlRecords.h"
#include "device/plover/handlers/SessionCommands.h"
#include "device/plover/handlers/SessionTransfers.h"
#include "device/plover/commands/CameraCommands.h"
#include "device/plover/transfer/TransferCommands.h"
#include "device/plover/vendor/VendorDataCommands.h"
#include "device/session/ModuleCommands.h"

namespace ov::device {

namespace {

// Indexed by command number.
const DevCtrlCommand kCommands[] = {
    {kOvDevCtrl_OpenModule, false, &OpenModuleCommand},
    {kOvDevCtrl_CloseModule, false, &CloseModuleCommand},
    {kOvDevCtrl_GetDeviceList, true, &GetDeviceListCommand},
    {kOvDevCtrl_OpenSession, true, &OpenSessionCommand},
    {kOvDevCtrl_CloseSession, true, &CloseSessionCommand},
    {kOvDevCtrl_PollEvents, true, &PollEventsCommand},
    {kOvDevCtrl_CameraCommand, true, &CameraCommand},
    {kOvDevCtrl_ObjectInfo, true, &ObjectInfoCommand},
    {kOvDevCtrl_ObjectData, true, &ObjectDataCommand},
    {kOvDevCtrl_DateTime, true, &DateTimeCommand},
    {kOvDevCtrl_DeviceProperty, true, &DevicePropertyCommand},
    {kOvDevCtrl_SessionValue, true, &SessionValueCommand},
    {kOvDevCtrl_ImagetoneData, true, &ImagetoneDataCommand},
    {kOvDevCtrl_QKHandles, true, &QKHandlesCommand},
    {kOvDevCtrl_QKAttrDesc, true, &QKAttrDescCommand},
    {kOvDevCtrl_QKAttrValue, true, &QKAttrValueCommand},
    {kOvDevCtrl_QKGroupAttrDesc, true, &QKGroupAttrDescCommand},
    {kOvDevCtrl_QKGroupAttrValue, true, &QKGroupAttrValueCommand},
    {kOvDevCtrl_HandleEntry, true, &HandleEntryCommand},
    {kOvDevCtrl_LiveViewBufferSize, true, &LiveViewBufferSizeCommand},
    {kOvDevCtrl_ManualSettingLensData, true, &ManualSettingLensDataCommand},
};
// This checks the number of rows, not their order: a new command needs its row at the index equal
// to its number, and kOvDevCtrl_LastCommand raised with it.
static_assert(sizeof(kCommands) / sizeof(kCommands[0]) == kOvDevCtrl_LastCommand + 1);

}  // namespace

const DevCtrlCommand* FindDevCtrlCommand(std::uint32_t command) {
    return FindDevCtrlRow<DevCtrlCommand>(kCommands, command);
}

DeviceControlResult RunDevCtrlCommand(ModuleState& layer, std::uint32_t command, void* record) {
    // kEntryWords gives the shared dispatcher this module's own result words to answer with.
    return DispatchDevCtrlCommand<ModuleState, DevCtrlCommand>(layer, kCommands, kEntryWords, command, record);
}

DeviceControlResult OpenModuleCommand(ModuleState& layer, void* record) { return OpenModuleCommandOf(layer, record); }

DeviceControlResult CloseModuleCommand(ModuleState& layer, void*) {
    // Tested here, before any transfer is stopped, so closing a module that is not open changes
    // nothing and answers kModuleNotOpen.
    if (!layer.IsOpen()) return kModuleNotOpen;
    // A session still open loses its read-ahead thread first, as the close-session command would.
    StopTransfersOfOpenSession(layer);
    return layer.CloseModule();
}

DeviceControlResult NotYetBuiltCommand(ModuleState&, void*) { return kUnknownCommand; }

}  // namespace ov::device
