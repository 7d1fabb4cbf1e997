// Camlet's device object: the event poll and the translation of session events into module events.
#include "device/curlew/object/COvCamletDevice.h"
#include "device/curlew/object/PropertyChangeIds.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include <iterator>

namespace ov::curlew {

namespace {
constexpr std::int32_t kEventPropertyChanged = 98, kEventAllowedValuesChanged = 110;

// Session events other than property changes: (module event, p1, p2), p2 the session event's value
// where `valueAsP2`, else fixed.
struct EventRow {
    std::int32_t sessionKind;
    std::int32_t event;
    bool valueAsP2;
    std::int32_t p2;
};
constexpr EventRow kEventRows[] = {
    {kEvent_ObjectQueued, 96, true, 0},    {kEvent_SessionAborted, 99, false, 0},
    {kEvent_VendorC102, 128, false, 0},    {kEvent_CaptureComplete, 128, false, 1},
    {kEvent_DirectObjectAdded, 129, true, 0}, {kEvent_MovieRecordComplete, 130, true, 0},
};

// The camera status bits whose change announces a capability: (bits, capability, p2), in push order.
struct StatusRow {
    std::int32_t bits;
    std::uint32_t capability;
    std::int32_t p2;
};
constexpr std::int32_t kStatusFaultBits = 0x81;
constexpr StatusRow kStatusRows[] = {
    {0x10, kOvCapId_ExternalFlashStatus, 0}, {0x20, kOvCapId_LensInfo, 0},
    {kStatusFaultBits, kOvCapId_FlexibleProgram, 0x7F000000}, {0x02, kOvCapId_BatteryLevel, 1},
    {0x40, kOvCapId_ShutterSpeed, -1},
};
}  // namespace

// Returns true only when the property announces nothing, so PollEvents can pass the result
// straight on. The caller picks the event number; this picks the capability and p2.
bool COvCamletDevice::TranslatePropertyChange(SessionRecord& session, std::int32_t event, std::uint16_t index,
                                              std::int32_t value) {
    if (index == prop::kBlinkingStatus) {
        PushEvent(event, kOvCapId_BlinkingStatus, 0x11111111);
        return false;
    }
    // A repeated, unchanged status skips this block and reaches the table lookup below, whose
    // DeviceStatus row announces LensInfo with the raw value.
    if (index == prop::kDeviceStatus && value != session.statusFlags) {
        const std::int32_t changed = session.statusFlags ^ value;
        session.statusFlags = value;
        // Raised when a fault bit changed and at least one is still set: 0x81 to 0x01 raises it
        // again, while 0x01 to 0 raises nothing here but still queues the FlexibleProgram row.
        if ((changed & kStatusFaultBits) != 0 && (value & kStatusFaultBits) != 0) {
            SetError(kOvErrorKind_CameraRefused, __LINE__, 0);
            core_.PushErrorTriple();
        }
        // One change can queue several events: flags going from 0 to 0x30 queue
        // ExternalFlashStatus, then LensInfo.
        for (const StatusRow& row : kStatusRows)
            if ((changed & row.bits) != 0) PushEvent(event, static_cast<std::int32_t>(row.capability), row.p2);
        return false;
    }
    const auto capability = PropertyIndexToCapabilityId(index);
    if (!capability) return true;
    PushEvent(event, static_cast<std::int32_t>(*capability), value);
    return false;
}

// True means the camera had nothing to announce. False covers both a handled event and a failure,
// so it does not prove that something was queued.
bool COvCamletDevice::PollEvents(std::int32_t deviceId, std::int32_t wantedKind) {
    SessionRecord* session = RequireSession(deviceId, __LINE__);
    if (session == nullptr) {
        core_.PushErrorTriple();
        return false;
    }
    EventPollRecord poll{};
    poll.session = session->sessionHandle;
    poll.wantedKind = wantedKind;
    if (!Send(kOvDevCtrl_PollEvents, &poll, __LINE__)) {
        core_.PushErrorTriple();
        return false;
    }
    if (poll.eventsQueued == 0 || poll.kind < kEvent_ObjectQueued || poll.kind > kEvent_MovieRecordComplete) return true;

    // For property changes poll.value holds the property index and the new value sits in
    // poll.property; for the other kinds poll.value is the event's own value.
    if (poll.kind == kEvent_PropertyChanged || poll.kind == kEvent_PropertyListChanged) {
        const std::int32_t event = poll.kind == kEvent_PropertyChanged ? kEventPropertyChanged : kEventAllowedValuesChanged;
        return TranslatePropertyChange(*session, event, static_cast<std::uint16_t>(poll.value), poll.property.value);
    }
    // The session is marked closed before its event is queued; the loop below still finds the
    // abort's row and pushes 99.
    if (poll.kind == kEvent_SessionAborted) session->open = 0;
    for (const EventRow& row : kEventRows)
        if (row.sessionKind == poll.kind) PushEvent(row.event, 0, row.valueAsP2 ? poll.value : row.p2);
    return false;
}

// Hands out one event per call and returns true when there is none. Further events from the same
// poll stay queued for later calls.
bool COvCamletDevice::GetEvent(std::int32_t deviceId, ModuleEventRecord& record) {
    record.hasEvent = 0;
    // The result is ignored because the queue decides: it may still hold events from earlier polls
    // even when this one fails.
    PollEvents(deviceId, 0);
    if (!core_.HasEvents()) return true;
    std::int32_t event = 0, p1 = 0, p2 = 0;
    PopEvent(&event, &p1, &p2);
    record.event = event;
    // Only the low 16 bits of p1 fit the record.
    record.p1 = static_cast<std::uint16_t>(p1);
    record.p2 = p2;
    record.hasEvent = 1;
    return false;
}

}  // namespace ov::curlew
