#include "device/plover/handlers/SessionCommands.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/handlers/HandlerWords.h"
#include "device/plover/handlers/SessionTransfers.h"
#include "device/plover/property/AllowedValues.h"
#include "device/plover/session/CameraSessionPort.h"
#include "device/plover/property/DevicePropertyAccess.h"
#include "device/plover/property/PropertyResults.h"
#include "device/plover/property/PropertyTable.h"

namespace ov::device {

DeviceControlResult GetDeviceListCommand(ModuleState& layer, void* record) {
    if (!record) return kNoSuchDevice;
    auto& r = *static_cast<DeviceListRecord*>(record);
    if (r.deviceIndex == 0) {
        layer.Driver().ListDriverDevices(layer.Watcher(), r);
        return 0;
    }
    return layer.Driver().GetDriverDevice(r) ? 0 : kNoSuchDevice;
}

DeviceControlResult OpenSessionCommand(ModuleState& layer, void* record) {
    if (!record) return kOpenNoSuchDevice;
    auto& r = *static_cast<SessionOpenRecord*>(record);
    DeviceListRecord scratch{};
    scratch.deviceIndex = r.deviceIndex;
    if (!layer.Driver().GetDriverDevice(scratch)) return kOpenNoSuchDevice;

    const bool noTransfer = r.noTransfer != 0;
    const DeviceControlResult opened = layer.OpenCameraSession(r.deviceIndex, noTransfer);
    if (!Succeeded(opened)) return opened;

    const std::int32_t flags = layer.Session()->ModelFlags();
    r.session = kOvDevCtrlSessionHandle;
    r.modelFlags = flags;
    PatchPropertyTable(flags);
    if (!noTransfer) {
        BuildValueLists(flags);
        StartSessionTransfers(layer);  // the session works without read-ahead
    }
    return opened;
}

DeviceControlResult CloseSessionCommand(ModuleState& layer, void* record) {
    if (!record) return kCloseNoSession;
    auto& r = *static_cast<SessionCloseRecord*>(record);
    if (!layer.Session(r.session)) return kCloseNoSession;
    if (!r.keep) StopSessionTransfers(layer);
    layer.CloseCameraSession(r.keep != 0);
    return 0;
}

DeviceControlResult DevicePropertyCommand(ModuleState& layer, void* record) {
    if (!record) return kPropNoSession;
    auto& r = *static_cast<PropertyRequestRecord*>(record);
    CameraSession* session = layer.Session(r.session);
    if (!session) return AccessDeviceProperty(r, nullptr);
    CameraSessionPort port(*session);
    return AccessDeviceProperty(r, &port);
}

DeviceControlResult SessionValueCommand(ModuleState& layer, void* record) {
    if (!record) return kSessionValueNoSession;
    auto& r = *static_cast<SessionValueRecord*>(record);
    CameraSession* session = layer.Session(r.session);
    if (!session) return kSessionValueNoSession;
    r.value = session->SessionValue();
    return 0;
}

}  // namespace ov::device
