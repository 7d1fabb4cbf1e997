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
static_assert(sizeof(kCommands) / sizeof(kCommands[0]) == kOvDevCtrl_LastCommand + 1);

}  // namespace

const DevCtrlCommand* FindDevCtrlCommand(std::uint32_t command) {
    return device::FindDevCtrlRow<DevCtrlCommand>(kCommands, command);
}

DeviceControlResult RunDevCtrlCommand(ModuleState& state, std::uint32_t command, void* record) {
    return device::DispatchDevCtrlCommand<ModuleState, DevCtrlCommand>(state, kCommands, kEntryWords, command, record);
}

// ---- module ------------------------------------------------------------------------------------------

DeviceControlResult OpenModuleCommand(ModuleState& state, void* record) {
    return device::OpenModuleCommandOf(state, record);
}

DeviceControlResult CloseModuleCommand(ModuleState& state, void*) { return state.CloseModule(); }

// ---- devices and the session -----------------------------------------------------------------------------

DeviceControlResult GetDeviceListCommand(ModuleState& state, void* record) {
    return device::GetDeviceListCommandOf(state, record, kNoSuchDevice);
}

DeviceControlResult OpenSessionCommand(ModuleState& state, void* record) {
    return device::OpenSessionCommandOf<ModuleState, SessionOpenRecord>(
        state, record, kOpenNoSuchDevice, [&](SessionOpenRecord& r) -> DeviceControlResult {
            const DeviceControlResult opened = state.OpenCameraSession(r.deviceIndex);
            return Succeeded(opened) ? 0 : opened;
        });
}

DeviceControlResult CloseSessionCommand(ModuleState& state, void* record) {
    if (!record || static_cast<SessionCloseRecord*>(record)->session != kOvDevCtrlSessionHandle)
        return kCloseNotSessionHandle;
    state.CloseCameraSession();
    return 0;
}

// The value is the session's camera-lock count.
DeviceControlResult SessionValueCommand(ModuleState& state, void* record) {
    return device::SessionValueCommandOf(state, record, kSessionValueNoSession,
                                         [](const CameraSession& session) { return session.CameraLockCount(); });
}

// ---- object data ------------------------------------------------------------------------------------------

ObjectDataRoute RouteObjectData(const ObjectDataRecord& record, const std::optional<TransferQueuePort::Head>& head) {
    if (record.dataType == kObjectData_HostOpened) return ObjectDataRoute::HostOpened;
    if (IsDirectHandle(record.handle)) return ObjectDataRoute::ReadObjectData;
    switch (record.dataType) {
    case kObjectData_Thumbnail:
        if (!head) return ObjectDataRoute::NoQueuedObject;
        if (head->thumbnailKept && head->handle == record.handle) return ObjectDataRoute::HeadThumbnail;
        if (head->done) return ObjectDataRoute::QueuedObjectReadThrough;
        return ObjectDataRoute::ReadObjectData;
    case kObjectData_Part:
        return ObjectDataRoute::ReadQueuedChunk;
    case kObjectData_AbortTransfer:
        return ObjectDataRoute::AbortTransfer;
    case kObjectData_DropTransfer:
        return ObjectDataRoute::DropHeadTransfer;
    default:
        return ObjectDataRoute::ReadObjectData;
    }
}

DeviceControlResult ObjectDataCommand(ModuleState& state, void* record) {
    if (!record) return kObjectDataNoSession;
    auto& r = *static_cast<ObjectDataRecord*>(record);
    TransferQueuePort* queue = state.TransferQueue();
    std::optional<TransferQueuePort::Head> head;
    if (queue && !IsDirectHandle(r.handle) && r.dataType == kObjectData_Thumbnail) head = queue->PeekHead();
    // Without a transfer queue no object is queued.
    switch (RouteObjectData(r, head)) {
    case ObjectDataRoute::NoQueuedObject:
        return kNoQueuedObject;
    case ObjectDataRoute::HeadThumbnail:
        // The buffer too short for the picture: answered as without a kept thumbnail.
        if (queue->CopyHeadThumbnail(r.handle, r.data, r.length)) return 0;
        if (head->done) return kQueuedObjectReadThrough;
        break;
    case ObjectDataRoute::QueuedObjectReadThrough:
        return kQueuedObjectReadThrough;
    case ObjectDataRoute::ReadQueuedChunk:
        return queue ? queue->ReadQueuedChunk(r) : kHeadNotThisObject;
    case ObjectDataRoute::AbortTransfer:
        return queue ? queue->AbortTransfer(r.handle) : kNoTransferRequest;
    case ObjectDataRoute::DropHeadTransfer:
        return queue ? queue->DropHeadTransfer(r.handle) : kNoTransferRequest;
    case ObjectDataRoute::HostOpened:
        if (queue) queue->HostOpened(r.handle);
        return 0;
    case ObjectDataRoute::ReadObjectData:
        break;
    }
    return ReadObjectDataCommand(state, r);
}

}  // namespace ov::curlew
