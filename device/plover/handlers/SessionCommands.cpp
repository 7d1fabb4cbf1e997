/*
 * Connects the record-based session commands to the module state, the property code and the
 * transfer queue. Opening a session also fits the property tables to the connected model and
 * starts the read-ahead, and a full close stops the read-ahead before the session goes. Most
 * handlers hand their own failure word to a shared helper, and a callback where the work is
 * specific to this module.
 */
#include "device/plover/handlers/SessionCommands.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/handlers/HandlerWords.h"
#include "device/plover/handlers/SessionTransfers.h"
#include "device/plover/property/AllowedValues.h"
#include "device/plover/session/CameraSessionPort.h"
#include "device/plover/property/DevicePropertyAccess.h"
#include "device/plover/property/PropertyResults.h"
#include "device/plover/property/PropertyTable.h"
#include "device/session/ModuleCommands.h"

namespace ov::device {

DeviceControlResult GetDeviceListCommand(ModuleState& layer, void* record) {
    return GetDeviceListCommandOf(layer, record, kNoSuchDevice);
}

DeviceControlResult OpenSessionCommand(ModuleState& layer, void* record) {
    return OpenSessionCommandOf<ModuleState, SessionOpenRecord>(
        layer, record, kOpenNoSuchDevice, [&](SessionOpenRecord& r) {
            const bool noTransfer = r.noTransfer != 0;
            const DeviceControlResult opened = layer.OpenCameraSession(r.deviceIndex, noTransfer);
            if (!Succeeded(opened)) return opened;
            const std::int32_t flags = layer.Session()->ModelFlags();
            // Patching follows every successful open, while value lists and read-ahead are left
            // out of a noTransfer open, such as the short probe made while devices are enumerated.
            PatchPropertyTable(flags);
            if (!noTransfer) {
                BuildValueLists(flags);
                StartSessionTransfers(layer);  // the session works without read-ahead
            }
            return opened;
        });
}

DeviceControlResult CloseSessionCommand(ModuleState& layer, void* record) {
    if (!record) return kCloseNoSession;
    auto& r = *static_cast<SessionCloseRecord*>(record);
    if (!layer.Session(r.session)) return kCloseNoSession;
    // The read-ahead is stopped while its session still exists, so this must stay ahead of the
    // close. With keep set it is not touched; the enumeration probe closes that way after an open
    // that started none.
    if (!r.keep) StopSessionTransfers(layer);
    layer.CloseCameraSession(r.keep != 0);
    return 0;
}

DeviceControlResult DevicePropertyCommand(ModuleState& layer, void* record) {
    return OnRecordSession<PropertyRequestRecord>(
        layer, record, kPropNoSession, [](CameraSession* session, PropertyRequestRecord& r) {
            // Without a session the request still goes on with a null port, so
            // AccessDeviceProperty decides the answer.
            if (!session) return AccessDeviceProperty(r, nullptr);
            CameraSessionPort port(*session);
            return AccessDeviceProperty(r, &port);
        });
}

// The value is the session's camera-lock flag.
DeviceControlResult SessionValueCommand(ModuleState& layer, void* record) {
    return SessionValueCommandOf(layer, record, kSessionValueNoSession,
                                 [](const CameraSession& session) { return session.SessionValue(); });
}

}  // namespace ov::device
