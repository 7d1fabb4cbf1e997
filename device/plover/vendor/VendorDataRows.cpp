// The rows of commands 12 to 17 and 20 in the entry's command table: each hands its record and the
// open session to its vendor data command.
#include "device/plover/session/CameraSession.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/PtpPort.h"
#include "device/plover/vendor/VendorDataCommands.h"
#include "device/session/ModuleCommands.h"

namespace ov::device {

namespace {

// Lets commands that know only PtpPort run over a real session. It holds a reference, so the
// session must outlive the port.
class SessionPort final : public PtpPort {
public:
    explicit SessionPort(CameraSession& session) : session_(session) {}
    // The transaction is passed on by reference, so a length changed by the session reaches the
    // command that reads it back.
    DeviceControlResult Transact(PtpTransaction& t) override { return session_.Transact(t); }

private:
    CameraSession& session_;
};

// The vendor data command sees the session as a port (none: null).
template <class Record, DeviceControlResult (*Handler)(PtpPort*, Record&), DeviceControlResult NoRecord>
DeviceControlResult RowHandler(ModuleState& layer, void* record) {
    // Handler is a template argument, so the lambda needs no capture and each command gets its own
    // instantiation.
    return OnRecordSession<Record>(layer, record, NoRecord, [](CameraSession* session, Record& r) {
        // Passed on as null instead of being answered here, so that the command itself picks its
        // no-session word.
        if (!session) return Handler(nullptr, r);
        // Lives on the stack for this one call; a handler must not keep the pointer.
        SessionPort port(*session);
        return Handler(&port, r);
    });
}

}  // namespace

// The same word serves as NoRecord here and as the command's own answer to a null session.
DeviceControlResult ImagetoneDataCommand(ModuleState& l, void* r) {
    return RowHandler<ImagetoneDataRecord, AccessImagetoneData, kImagetoneNoSession>(l, r);
}
DeviceControlResult QKHandlesCommand(ModuleState& l, void* r) {
    return RowHandler<QKHandlesRecord, ReadQKHandles, kQKHandlesNoSession>(l, r);
}
DeviceControlResult QKAttrDescCommand(ModuleState& l, void* r) {
    return RowHandler<QKDescRecord, ReadQKAttrDesc, kQKAttrDescNoSession>(l, r);
}
DeviceControlResult QKAttrValueCommand(ModuleState& l, void* r) {
    return RowHandler<QKValueRecord, AccessQKAttrValue, kQKAttrValueNoSession>(l, r);
}
DeviceControlResult QKGroupAttrDescCommand(ModuleState& l, void* r) {
    return RowHandler<QKDescRecord, ReadQKGroupAttrDesc, kQKGroupDescNoSession>(l, r);
}
DeviceControlResult QKGroupAttrValueCommand(ModuleState& l, void* r) {
    return RowHandler<QKValueRecord, AccessQKGroupAttrValue, kQKGroupValueNoSession>(l, r);
}
DeviceControlResult ManualSettingLensDataCommand(ModuleState& l, void* r) {
    return RowHandler<LensDataRecord, ReadManualSettingLensData, kLensDataNoSession>(l, r);
}

}  // namespace ov::device
