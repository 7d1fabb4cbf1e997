// Command 5: fetches the camera's events (GetEventEx), turns them into device events in the session's list,
// starts or cuts short the read-ahead of new objects, and hands out one device event, with the
// property's current description for a property change.
#include "contracts/PtpCodes.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/handlers/EventDataset.h"
#include "device/plover/handlers/HandlerWords.h"
#include "device/plover/handlers/SessionCommands.h"
#include "device/plover/handlers/SessionTransfers.h"
#include "device/plover/transfer/TransferCommands.h"
#include "device/plover/session/CameraSessionPort.h"
#include "device/plover/property/DevicePropertyAccess.h"
#include "device/plover/property/PropertyTable.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace ov::device {

namespace {

using namespace ptp::ev;
using ptp::op::kGetEventEx;
using ptp::op::kTransferRawCompanion;

// Property changes handed out without reading the property.
// clang-format off
constexpr std::uint16_t kUnreadProperties[] = {
    prop::kSensitivity,
    prop::kMovieWindNoiseReduction,
    prop::kMovieSensitivity,
    prop::kMovieISOAutoHiLimit,
    prop::kMovieImageQuality,
    prop::kMovieNoiseReductionHighISO,
    prop::kMovieImagetone,
    prop::kMovieActive_Tonalift,
    prop::kMovieFileType,
    prop::kMovieDiffractionCompensation,
    prop::kShakeGuard,
    prop::kMovieShakeGuard,
    prop::kUserMode,
    prop::kMovieVignetteControl,
    prop::kTimeCodeOrigin,
    prop::kStillCaptureModeSaveFrame,
    prop::kAFcPriority,
    prop::kAFsPriority,
    prop::kEVInterval,
    prop::kBracketingVary,
    prop::kBracketingOrder,
    prop::kShutterSpeedLockSetting,
    prop::kApertureLockSetting,
    prop::kElectronicFrontCurtainShutterEx,
    prop::kExtendedShutterSpeedsManual,
    prop::kAutoFlashIsoSensitivityControl,
    prop::kFmmManual,
    prop::kF0Manual,
    prop::kExternalRecordingControl,
    prop::kMovieLogSetting,
    prop::kHDMIOutputDataDepth,
    prop::kFlexibleProgram,
    prop::kEnableBracketing,
    prop::kAEBracketingStep,
    prop::kAEBracketNum,
    prop::kWBBracketingStep,
    prop::kWBBracketNum,
    prop::kKLXBracketingType,
    prop::kMovieAperture,
    prop::kDetectionPeaking,
    prop::kChangeMonitorOffStatus,
    prop::kFocusAreaMode,
    prop::kLiveViewStatus,
    prop::kLiveViewOn,
    prop::kExternalNewTypeFlashMode,
    prop::kInternalFlashComp,
    prop::kWirelessZNXEntryMode,
    prop::kQKPINCode,
};
// clang-format on
static_assert(sizeof(kUnreadProperties) / sizeof(kUnreadProperties[0]) == 48);

enum class Placement : std::uint8_t { Back, Priority };

// A PTP event that becomes one or two device events.
struct EventRule {
    std::uint16_t code;
    std::int32_t kinds[2];  // second 0: one event
    Placement placement;
    enum class Params : std::uint8_t { None, P0, P0P1 } params;
};

constexpr EventRule kEventRules[] = {
    {kCaptureComplete, {7, 0}, Placement::Back, EventRule::Params::None},
    {kCaptureCompleteRecInSdram, {6, 0}, Placement::Priority, EventRule::Params::None},
    {kMovieRecordInterrupted, {20, 14}, Placement::Priority, EventRule::Params::P0},
    {kMovieRecordStarted, {18, 16}, Placement::Priority, EventRule::Params::P0},
    {kImagetoneAdjustChanged, {15, 0}, Placement::Back, EventRule::Params::P0P1},
    {0xC10D, {21, 0}, Placement::Priority, EventRule::Params::P0},
    {0xC10E, {17, 0}, Placement::Back, EventRule::Params::P0},
    {0xC120, {10, 0}, Placement::Priority, EventRule::Params::P0},
    {0xC121, {11, 0}, Placement::Priority, EventRule::Params::P0},
    {0xC123, {13, 0}, Placement::Back, EventRule::Params::P0P1},
};

std::int32_t I32(std::uint32_t v) { return static_cast<std::int32_t>(v); }

void Queue(CameraSession& s, Placement where, std::int32_t kind, std::int32_t p1, std::int32_t p2) {
    if (where == Placement::Priority)
        s.QueueEventByPriority(kind, p1, p2);
    else
        s.QueueEventBack(kind, p1, p2);
}

std::optional<std::uint16_t> IndexOfCode(std::uint16_t code) {
    if (code == 0) return std::nullopt;  // the table's entries without a camera property
    for (const PropertyEntry& e : PropertyTable())
        if (e.code == code) return e.index;
    return std::nullopt;
}

bool IsUnreadProperty(std::uint16_t index) {
    return std::find(std::begin(kUnreadProperties), std::end(kUnreadProperties), index) != std::end(kUnreadProperties);
}

enum class Outcome : std::uint8_t { Continue, DrainFailed };

// A new object announced in camera memory or on the card.
Outcome HandleNewObject(ModuleState& layer, CameraSession& s, std::uint32_t h, bool inMemory,
                        DeviceControlResult& result) {
    if (s.RemovePendingHandle(h)) {
        // The host deleted it before it was announced: it goes as soon as it exists.
        DeviceControlResult word = 0;
        if (DeleteAnnouncedObject(layer, s, h, word)) result = word;
        return Outcome::Continue;
    }
    if ((h >> 24) == 0x0F && s.PropertyFlag() != 0 && s.SaveMediaFlag()) {
        PtpTransaction t;
        t.code = kTransferRawCompanion;
        t.params[0] = h;
        const DeviceControlResult word = s.Transact(t);
        if (ResultClass(word) != kOvDcClass_Busy) {
            result = word;
            return Outcome::Continue;
        }
        const DeviceControlResult drained = DrainAnnouncedObject(layer, s, h);
        result = drained;
        return Succeeded(drained) ? Outcome::Continue : Outcome::DrainFailed;
    }
    // Read through, a picture in the camera's memory is gone from it: only a host that opens it takes it.
    if (inMemory) HoldObjectForHost(layer, h);
    if (!s.Defer()) QueueAnnouncedObject(layer, h);
    s.QueueEventByPriority(event::kNewObject, I32(h), 0);
    return Outcome::Continue;
}

// The camera's picture events again under handles seen before, judged as far as the camera can tell now
// (the session decides): a new picture under a used handle is taken as any new one.
Outcome JudgeRepeats(ModuleState& layer, CameraSession& s, DeviceControlResult& result) {
    TransferQueue* queue = QueueOf(layer);
    Outcome outcome = Outcome::Continue;
    s.JudgeRepeats([&](std::uint32_t h) { return queue && queue->Holds(h); },
                   [&](std::uint32_t h) { return queue && queue->Keeps(h); },
                   [&](std::uint32_t h) {
                       ObjectInfoRecord info{};
                       info.session = kOvDevCtrlSessionHandle;
                       info.handle = h;
                       return ReadObjectInfo(ReadContext(layer, kOvDevCtrlSessionHandle), info);
                   },
                   [&](std::uint32_t h, bool inMemory) {
                       if (HandleNewObject(layer, s, h, inMemory, result) == Outcome::DrainFailed)
                           outcome = Outcome::DrainFailed;
                   });
    return outcome;
}

Outcome HandleCameraEvent(ModuleState& layer, CameraSession& s, const CameraEvent& e, DeviceControlResult& result) {
    switch (e.code) {
    case kObjectAdded: {
        const std::uint32_t c = HandleClass(e.p0);
        if ((c == 11 || c == 12) && s.FirstAnnouncement(e.p0))
            s.QueueEventByPriority(event::kObjectAdded, I32(e.p0), 0);
        return Outcome::Continue;
    }
    case kDevicePropChanged: {
        const auto index = IndexOfCode(static_cast<std::uint16_t>(e.p0 & 0xFFFF));
        if (!index) return Outcome::Continue;
        bool urgent = *index == prop::kLockExposure || *index == prop::kQKIntegrationFlashReady;
        if (layer.AfterRecording() && *index == prop::kMovRecInCardProhibit) {
            urgent = true;
            layer.SetAfterRecording(false);
        }
        Queue(s, urgent ? Placement::Priority : Placement::Back, event::kPropertyChanged, *index, 0);
        return Outcome::Continue;
    }
    case kObjectAddedInSdram:
    case kObjectAddedInCard:
        if (!s.PictureEvent(e.p0, e.code == kObjectAddedInSdram)) return Outcome::Continue;
        return HandleNewObject(layer, s, e.p0, e.code == kObjectAddedInSdram, result);
    case kMovieRecordComplete: {
        const std::int32_t q = e.p0 == 2 ? 0 : I32(e.p0);
        s.QueueEventByPriority(19, q, I32(e.p1));
        s.QueueEventByPriority(event::kRecordingEnded, q, I32(e.p1));
        s.SetDefer(false);
        layer.SetAfterRecording(true);
        return Outcome::Continue;
    }
    case 0xC122:
        Queue(s, e.p1 == 0x1003 ? Placement::Priority : Placement::Back, 12, I32(e.p0), I32(e.p1));
        return Outcome::Continue;
    default:
        break;
    }
    for (const EventRule& rule : kEventRules) {
        if (rule.code != e.code) continue;
        const std::int32_t p1 = rule.params == EventRule::Params::None ? 0 : I32(e.p0);
        const std::int32_t p2 = rule.params == EventRule::Params::P0P1 ? I32(e.p1) : 0;
        for (std::int32_t kind : rule.kinds)
            if (kind) Queue(s, rule.placement, kind, p1, p2);
        if (e.code == kMovieRecordInterrupted) s.SetDefer(false);
        if (e.code == kMovieRecordStarted) s.SetDefer(true);
        break;
    }
    return Outcome::Continue;
}

// An event taken from the list whose hand-out failed goes back to the front, once.
void PutBack(CameraSession& s, const DeviceEventRecord& e) {
    DeviceEventRecord& restored = s.RestoredEvent();
    if (e == restored) {
        restored = {};
        return;
    }
    restored = e;
    s.QueueEventFront(e.kind, e.param1, e.param2);
}

}  // namespace

DeviceControlResult PollEventsCommand(ModuleState& layer, void* record) {
    if (!record) return kPollNoSession;
    auto& r = *static_cast<EventPollRecord*>(record);
    CameraSession* session = layer.Session(r.session);
    if (!session) return kPollNoSession;

    std::vector<std::uint8_t> buffer(kEventDatasetBufferSize, 0);
    PtpTransaction t;
    t.code = kGetEventEx;
    t.dataLength = static_cast<std::uint32_t>(buffer.size());
    t.data = buffer.data();
    if (DeviceControlResult failed = session->Transact(t); !Succeeded(failed)) return failed;
    std::vector<CameraEvent> events;
    const std::size_t received = std::min<std::size_t>(t.dataLength, buffer.size());
    if (DeviceControlResult bad = ParseEventDataset(std::span(buffer.data(), received), events)) return bad;

    DeviceControlResult result = 0;
    DeviceEventRecord taken;
    {
        os::LockGuard eventLock(layer.EventLock());
        DeviceControlResult drainFailure = 0;
        for (const CameraEvent& e : events) {
            // A failed drain ends the poll without handing out an event, but the camera's later events
            // are still queued: the camera will not send them again.
            if (HandleCameraEvent(layer, *session, e, result) == Outcome::DrainFailed && !drainFailure)
                drainFailure = result;
        }
        if (JudgeRepeats(layer, *session, result) == Outcome::DrainFailed && !drainFailure) drainFailure = result;
        if (drainFailure) return drainFailure;
        std::int32_t queued = 0;
        taken = session->TakeSessionEvent(r.wantedKind, &queued);
        r.queuedBefore = queued;
    }

    // A failure so far is a companion delete of this poll: it is reported now, and the event it would
    // have gone out with goes back to the front for the next poll (the device object drops an event
    // handed out with a failure). The failure is not the event's own: no once-only rule for it.
    if (taken.kind == event::kPropertyChanged) {
        const auto index = static_cast<std::uint16_t>(taken.param1);
        PropertyRequestRecord request;
        std::memset(&request, 0, sizeof request);
        request.session = kOvDevCtrlSessionHandle;
        request.mode = kOvDevCtrlMode_Get;
        request.property.index = index;
        request.property.form = GetPropertyForm(index);
        const bool read = !IsUnreadProperty(index) && request.property.form != kFormArray;
        if (read) {
            CameraSessionPort port(*session);
            result = AccessDeviceProperty(request, &port);
        }
        if (!Succeeded(result)) {
            os::LockGuard eventLock(layer.EventLock());
            if (read)
                PutBack(*session, taken);
            else
                session->QueueEventFront(taken.kind, taken.param1, taken.param2);
            return result;
        }
        std::memcpy(&r.property, &request.property, sizeof r.property);
        if (session->TakePropertyChangedFlag(index)) taken.kind = 4;
    } else if (!Succeeded(result) && taken.kind != 0) {
        os::LockGuard eventLock(layer.EventLock());
        session->QueueEventFront(taken.kind, taken.param1, taken.param2);
        return result;
    }
    if (taken == session->RestoredEvent()) session->RestoredEvent() = {};
    r.eventKind = taken.kind;
    r.param1 = taken.param1;
    r.param2 = taken.param2;
    return result;
}

}  // namespace ov::device
