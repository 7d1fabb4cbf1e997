#include "device/curlew/handlers/PropertyCommands.h"
#include "device/curlew/session/ModuleState.h"
#include "device/curlew/transfer/ObjectDisposal.h"
#include "device/curlew/property/CheckEventData.h"
#include "device/curlew/property/PropertyAccessSteps.h"
#include "device/curlew/property/PropertyCodec.h"
#include "device/curlew/property/PropertyResults.h"
#include "device/curlew/property/PropertyTable.h"
#include "device/session/ModuleCommands.h"
#include "contracts/PtpCodes.h"
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace ov::curlew {

namespace {

constexpr std::size_t kSetBufferSize = 1024;
// The class of the camera's refusal of a scene mode it cannot take now.
constexpr std::uint32_t kSceneModeRefusedClass = 11;
// Objects of this handle class are RAW companions of a RAW + JPEG release.
constexpr std::uint32_t kRawCompanionTopByte = 0x0F;

DeviceControlResult SetProperty(CameraSession& session, PropertyPart& part) {
    if (part.index == prop::kSaveMedia) session.SetSaveMediaFlag(part.value);
    if (const DeviceControlResult refused = CheckPropertySet(part, session.CameraLockCount())) return refused;
    std::array<std::uint8_t, kSetBufferSize> bytes{};
    const std::size_t n = EncodePropertyValue(part, bytes, session.ModelFlags());
    if (n == 0) return kPropCannotEncode;
    const DeviceControlResult r =
        session.PropertyTransaction(ptp::op::kSetDevicePropValue, kPropertyTable[part.index].code, bytes.data(), n);
    if (!Succeeded(r) && part.index == prop::kSceneMode && ResultClass(r) == kSceneModeRefusedClass)
        return kPropSceneModeRefused;
    return r;
}

DeviceControlResult GetProperty(CameraSession& session, PropertyPart& part) {
    const PropertyReadPlan plan = PlanPropertyRead(part.index);
    std::vector<std::uint8_t> buffer(plan.bufferSize, 0);
    std::uint32_t received = 0;
    const DeviceControlResult r = session.PropertyTransaction(plan.operation, kPropertyTable[part.index].code,
                                                              buffer.data(), buffer.size(), &received);
    if (!Succeeded(r)) return r;
    if (!ParsePropertyDesc({buffer.data(), received}, part, session.ModelFlags())) return kPropCannotDecode;
    if (CachesAfterRead(part.index)) session.PropertyCache().Store(part);
    ClampToTable(part);
    return 0;
}

// The poll's work on the camera's events, under the event lock.
class EventIntake {
public:
    EventIntake(ModuleState& state, CameraSession& session, DeviceControlResult pollResult)
        : state_(state), session_(session), result_(pollResult) {
        static ObjectTransferHooks none;
        hooks_ = state.TransferQueue() ? static_cast<ObjectTransferHooks*>(state.TransferQueue()) : &none;
    }

    void Take(const CheckEvent& e) {
        switch (e.code) {
        case ptp::ev::kObjectAdded:
            if (IsDirectHandle(e.parameter) && session_.FirstAnnouncementOrGivenUp(e.parameter))
                Settle(session_.QueueEventByPriority(kEvent_DirectObjectAdded, Value(e.parameter)));
            break;
        case ptp::ev::kDevicePropChanged:
            PropertyChanged(static_cast<std::uint16_t>(e.parameter & 0xFFFF));
            break;
        case ptp::ev::kCaptureComplete:
            Settle(session_.QueueEventBack(kEvent_CaptureComplete, 0));
            break;
        case ptp::ev::kObjectAddedInSdram:
        case ptp::ev::kObjectAddedInCard:
            if (session_.PictureEvent(e.parameter, e.code == ptp::ev::kObjectAddedInSdram))
                ObjectInMemory(e.parameter, e.code == ptp::ev::kObjectAddedInSdram);
            break;
        case ptp::ev::kCaptureCompleteRecInSdram:
            Settle(session_.QueueEventBack(kEvent_VendorC102, 0));
            break;
        case ptp::ev::kMovieRecordComplete:
            Settle(
                session_.QueueEventByPriority(kEvent_MovieRecordComplete, e.parameter == 2 ? 0 : Value(e.parameter)));
            state_.SetAfterRecording(true);
            break;
        default:
            break;
        }
    }

    // The camera's picture events again under handles seen before, judged as far as the camera can tell
    // now (the session decides): a new picture under a used handle is taken as any new one.
    void JudgeRepeats() {
        TransferQueuePort* queue = state_.TransferQueue();
        session_.JudgeRepeats([&](std::uint32_t h) { return queue && queue->Holds(h); },
                              [&](std::uint32_t h) { return queue && queue->Keeps(h); },
                              [&](std::uint32_t h) {
                                  ObjectInfoRecord info{};
                                  return hooks_->ReadObjectInfo(h, info);
                              },
                              [&](std::uint32_t h, bool freedOnRead) { ObjectInMemory(h, freedOnRead); });
    }

    DeviceControlResult Result() const { return result_; }

private:
    static std::int32_t Value(std::uint32_t v) { return static_cast<std::int32_t>(v); }

    // A full event list lost an event for the new one. An object takes its transfer request with it:
    // else the read-ahead would hold that object for a host that never hears of it, and every later
    // one behind it.
    void Settle(std::optional<SessionEvent> lost) {
        if (lost && lost->kind == kEvent_ObjectQueued) hooks_->CancelTransfer(static_cast<std::uint32_t>(lost->value));
    }

    void PropertyChanged(std::uint16_t code) {
        const auto index = FindPropertyIndex(code);
        if (!index) return;
        if (state_.AfterRecording() && *index == kMovieProhibitPropertyIndex) {
            Settle(session_.QueueEventByPriority(kEvent_PropertyChanged, *index));
            state_.SetAfterRecording(false);
            return;
        }
        Settle(session_.QueueEventBack(kEvent_PropertyChanged, *index));
    }

    // freedOnRead: the camera frees the object once it is read through (it is not also on its card).
    void ObjectInMemory(std::uint32_t handle, bool freedOnRead) {
        if (session_.RemovePendingHandle(handle)) {
            // Its transfer was cancelled before it began: the camera must still be rid of it.
            ObjectToDispose o;
            o.handle = handle;
            DescribeObject(*hooks_, o);
            if (ReadsThrough(o))
                hooks_->ReadObjectThrough(handle, 0, o.size);
            else
                result_ = DeleteFromCamera(session_, handle);
            return;
        }
        if ((handle >> 24) == kRawCompanionTopByte && session_.RawJpegFlag() && session_.SaveMediaFlag()) {
            KeepRawCompanion(handle);
            return;
        }
        // Read through, it would be gone from the camera: only a host that opens it takes it.
        if (freedOnRead) hooks_->WaitForHost(handle);
        hooks_->EnqueueAndSchedule(handle);
        Settle(session_.QueueEventByPriority(kEvent_ObjectQueued, Value(handle)));
    }

    // The camera keeps the RAW companion on its card. Tried again while it answers busy, at most
    // kKeepRawCompanionAttempts times, pausing from the third attempt on; then the busy answer stands.
    void KeepRawCompanion(std::uint32_t handle) {
        DeviceControlResult r = 0;
        for (int attempt = 1; attempt <= kKeepRawCompanionAttempts; ++attempt) {
            if (attempt > 2) state_.Waits().Between(CommandWaits::kPollIntervalMs);
            PtpTransaction t;
            t.code = ptp::op::kTransferRawCompanion;
            t.params[0] = handle;
            r = session_.Transact(t);
            if (!IsBusy(r)) break;
        }
        result_ = r;
    }

    ModuleState& state_;
    CameraSession& session_;
    ObjectTransferHooks* hooks_;
    DeviceControlResult result_;
};

}  // namespace

DeviceControlResult AccessDeviceProperty(CameraSession* session, PropertyRequestRecord& r) {
    if (!session || r.session != kOvDevCtrlSessionHandle) return kPropNoSession;
    PropertyPart& part = r.property;
    if (part.index >= kPropertyCount) return kPropIndexTooLarge;
    FillFromTable(part);
    if (part.index == prop::kRawJpegTransferStatus) {  // a flag of the session, not of the camera
        if (r.mode == 1)
            session->SetRawJpegFlag(part.value == 1);
        else
            part.value = session->RawJpegFlag() ? 1 : 0;
        return 0;
    }
    return r.mode == 1 ? SetProperty(*session, part) : GetProperty(*session, part);
}

DeviceControlResult PollEvents(ModuleState& state, EventPollRecord& r) {
    CameraSession* session = state.Session(r.session);
    if (!session) return kPollNoSession;
    std::vector<std::uint8_t> buffer(kCheckEventBufferSize, 0);
    PtpTransaction t;
    t.code = ptp::op::kCheckEvent;
    t.data = buffer.data();
    t.dataLength = static_cast<std::uint32_t>(buffer.size());
    DeviceControlResult result = session->Transact(t);
    if (!Succeeded(result)) return result;
    const CheckEventList events = ParseCheckEventData({buffer.data(), t.dataLength});

    SessionEvent taken;
    {
        // A transport notification waits until the whole intake is done.
        os::LockGuard events_lock(state.EventLock());
        EventIntake intake(state, *session, result);
        for (std::size_t i = 0; i < events.count; ++i) intake.Take(events.events[i]);
        intake.JudgeRepeats();
        result = intake.Result();
        r.eventsQueued = static_cast<std::int32_t>(session->EventCount());
        taken = session->TakeSessionEvent(r.wantedKind);
    }

    if (taken.value == prop::kChangedImagetone) {
        r.kind = taken.kind;
        r.value = taken.value;
        r.property.index = prop::kChangedImagetone;
        return result;
    }
    if (taken.kind != kEvent_PropertyChanged) {
        r.kind = taken.kind;
        r.value = taken.value;
        return result;
    }
    const auto index = static_cast<std::uint16_t>(taken.value);
    if (index == prop::kMovieWindNoiseReduction) {
        // Only the index is meaningful: the caller reads this one itself.
        std::memset(&r.property, 0, sizeof r.property);
        r.property.index = index;
    } else {
        PropertyRequestRecord read{};
        read.session = kOvDevCtrlSessionHandle;
        read.mode = 0;
        read.property.index = index;
        result = AccessDeviceProperty(session, read);
        if (!Succeeded(result)) return result;
        r.property = read.property;
    }
    r.kind = session->PropertyCache().TakeChangedFlag(index) == 1 ? kEvent_PropertyListChanged : kEvent_PropertyChanged;
    r.value = index;
    return result;
}

DeviceControlResult DevicePropertyCommand(ModuleState& state, void* record) {
    return device::OnRecordSession<PropertyRequestRecord>(state, record, kPropNoSession, &AccessDeviceProperty);
}

DeviceControlResult PollEventsCommand(ModuleState& state, void* record) {
    if (!record) return kPollNoSession;
    return PollEvents(state, *static_cast<EventPollRecord*>(record));
}

}  // namespace ov::curlew
