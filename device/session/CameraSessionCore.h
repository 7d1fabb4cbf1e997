#pragma once
// What both modules' camera sessions do alike: the transport's device session, every PTP transaction
// through the module's operation table (refused while the session closes, cut when the transport fails
// while a read object is handed out; a link on which every transaction fails for seconds is a lost camera,
// DeadLink.h), the retry after a busy transport, the count of sessions of all processes, the objects whose
// transfer was cancelled before it was scheduled, the pictures the camera announced (AnnouncedPictures:
// what the camera did with each, read through every transaction it answers, and the repeated events
// that wait to be judged), the one bound of each object's descriptions (DescriptionBound: a description
// failing past it answers the module's refusal, words.givenUp), and the abort when the camera is pulled. The session lock guards the closing flags, the pending and announced handles, the link's
// failures and the module's event lists; it is the innermost lock of the layer and is never held across a
// transport call.
//
// Rules: Transaction (the record the handlers hand in), Environment (what a session works with; all of
// it outlives the session), Operations() (the module's operation table), kWords (SessionWords),
// kPollOperation (the one operation a closing session lets through, without data), BeforeSend(t,
// response) and Answer(t, call, r) (the module's reading of the camera's answer). The module's session
// derives from the core and keeps its event lists.
#include "contracts/PtpCodes.h"
#include "device/DeviceInfoParser.h"
#include "device/PtpTables.h"
#include "device/ResultWords.h"
#include "device/TransactRetry.h"
#include "device/session/AnnouncedPictures.h"
#include "device/session/DeadLink.h"
#include "device/session/DescriptionBound.h"
#include "os/CriticalSection.h"
#include "os/SharedCounter.h"
#include <windows.h>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ov::device {

template <class Rules>
class CameraSessionCore {
public:
    using Transaction = typename Rules::Transaction;
    static constexpr std::uint32_t kDeviceInfoBufferSize = 4096;

    explicit CameraSessionCore(const typename Rules::Environment& environment) : env_(environment) {
        if (!env_.pause) env_.pause = &DefaultPause;
    }
    CameraSessionCore(const CameraSessionCore&) = delete;
    CameraSessionCore& operator=(const CameraSessionCore&) = delete;

    // One transaction; callers hold the transaction lock (Transact does).
    DeviceControlResult ExecuteTransaction(Transaction& t) {
        constexpr const SessionWords& words = Rules::kWords;
        {
            os::LockGuard guard(lock_);
            if (closing_) return ClosingAnswer(t, cameraGone_ ? words.cameraGone : words.closing);
        }
        const auto spec = FindOperation(Rules::Operations(), t.code);
        if (!spec) return words.unknownOperation;

        PtpCall call(sessionHandle_, *spec, t.params, t.dataLength, t.data);
        Rules::BeforeSend(t, call.response);
        const DeviceControlResult transport = env_.driver->DriverTransact(call.block);
        DeviceControlResult r;
        {
            os::LockGuard guard(lock_);
            r = link_.Answer(transport, GetTickCount64());
            if (closing_) return ClosingAnswer(t, cameraGone_ ? words.cameraGone : words.closedDuring);
            if (r == kTransportLost && env_.transfers) {
                if (auto head = env_.transfers->HeadAwaitingHandOut()) {
                    // The camera is lost, as a pulled one is: this and every later transaction answer so,
                    // while the poll still hands out the half-delivered object's events.
                    cameraGone_ = true;
                    CutForHandOut(*head);
                    return words.cutWhileHandingOut;
                }
            }
        }
        const DeviceControlResult answer = Rules::Answer(t, call, r);
        os::LockGuard guard(lock_);
        if (Succeeded(answer)) announced_.Answered(t.code, t.params);
        if (t.code != ptp::op::kGetObjectInfo) return answer;
        const std::uint64_t now = GetTickCount64();
        if (Succeeded(answer)) {
            descriptions_.Answered(t.params[0], nullptr, now);
            return answer;
        }
        const DescriptionFailure failure = ClassifyDescriptionWord(answer, kRefusedClass);
        if (failure == DescriptionFailure::Busy) announced_.DescribedBusy(now);
        if (!descriptions_.Answered(t.params[0], &failure, now)) return answer;
        announced_.GivenUp(t.params[0]);
        return words.givenUp;
    }
    // The way handlers reach the camera: under the transaction lock, one retry when the transport is busy.
    DeviceControlResult Transact(Transaction& t) {
        return TransactWithRetry(env_.transactionLock, env_.pause, t,
                                 [this](Transaction& request) { return ExecuteTransaction(request); });
    }
    // One transaction on a device property (its code the one parameter) with a data phase: `length`
    // bytes of `data` sent, or room for as many read; `moved` takes the bytes transferred.
    DeviceControlResult PropertyTransaction(std::uint16_t operation, std::uint16_t property, void* data,
                                            std::size_t length, std::uint32_t* moved = nullptr) {
        Transaction t;
        t.code = operation;
        t.params[0] = property;
        t.data = data;
        t.dataLength = static_cast<std::uint32_t>(length);
        const DeviceControlResult r = Transact(t);
        if (moved) *moved = t.dataLength;
        return r;
    }

    // The transport reported the camera pulled (the caller holds the event lock). Whatever else happened,
    // the camera is gone: the session is dead for good, no transaction reaches the transport, the event
    // poll still hands out what is queued (the abort event first), every other transaction answers that
    // the camera is gone. A queued object already read through keeps its events.
    void Abort() {
        os::LockGuard guard(lock_);
        cameraGone_ = true;
        if (closing_) return;
        if (env_.transfers) {
            if (auto head = env_.transfers->HeadAwaitingHandOut()) {
                CutForHandOut(*head);
                return;
            }
        }
        closing_ = true;
        AbortEvents();
    }
    bool Closing() {
        os::LockGuard guard(lock_);
        return closing_;
    }
    // Pulled, or the link found dead by the last transaction: the device object, asking the session value,
    // closes the session and opens the camera anew, as the transport may know it under a new name.
    bool CameraGone() {
        os::LockGuard guard(lock_);
        return cameraGone_ || link_.Dead();
    }
    static constexpr DeviceControlResult CameraGoneWord() { return Rules::kWords.cameraGone; }

    std::uint32_t SessionHandle() const { return sessionHandle_; }

    // Objects whose transfer was cancelled before it was scheduled.
    void AddPendingHandle(std::uint32_t handle) {
        os::LockGuard guard(lock_);
        pending_.push_back(handle);
    }
    bool RemovePendingHandle(std::uint32_t handle) {
        os::LockGuard guard(lock_);
        auto it = std::find(pending_.begin(), pending_.end(), handle);
        if (it == pending_.end()) return false;
        pending_.erase(it);
        return true;
    }
    // A new object the camera announced: true the first time in this session. A camera may send the same
    // object event again (as after its event channel reconnects); its object is queued and announced once.
    bool FirstAnnouncement(std::uint32_t handle) {
        os::LockGuard guard(lock_);
        descriptions_.Renew(handle);
        return announced_.First(handle);
    }
    // The same for a module that announces the object at this event, describing it then: true again for one
    // the bound gave up before the camera ever described it (never announced), on a bound started afresh.
    // A module that sizes the object at a later event (a recording's end) takes FirstAnnouncement.
    bool FirstAnnouncementOrGivenUp(std::uint32_t handle) {
        os::LockGuard guard(lock_);
        descriptions_.Renew(handle);
        return announced_.FirstOrGivenUp(handle);
    }
    // A picture's object event: true when its handle is new to the session. An event under a handle seen
    // before waits for JudgeRepeats (AnnouncedPictures).
    bool PictureEvent(std::uint32_t handle, bool freedOnRead) {
        os::LockGuard guard(lock_);
        descriptions_.Renew(handle);
        return announced_.Announce(handle, freedOnRead);
    }
    // The repeated picture events that wait, judged in order as far as the camera can tell now: held(h),
    // the read-ahead still has the earlier picture; kept(h), the module keeps its copy; describe(h), the
    // camera's description of the handle (the module notes it with NoteDescription); newPicture(h,
    // freedOnRead) for each that turns out a new picture under a used handle. A busy description ends the
    // round, and so does the round's time (AnnouncedPictures::kJudgeRoundMs): the rest wait for a later poll.
    template <class Held, class Kept, class Describe, class NewPicture>
    void JudgeRepeats(Held held, Kept kept, Describe describe, NewPicture newPicture) {
        using Answer = AnnouncedPictures::Answer;
        std::vector<std::uint32_t> waiting;
        {
            os::LockGuard guard(lock_);
            waiting = announced_.Waiting();
        }
        const std::uint64_t roundFrom = GetTickCount64();
        for (const std::uint32_t handle : waiting) {
            if (held(handle)) continue;
            const bool keeps = kept(handle);
            std::optional<PictureDescription> earlier;
            {
                os::LockGuard guard(lock_);
                const std::uint64_t now = GetTickCount64();
                if (!announced_.MayDescribe(now) || now - roundFrom >= AnnouncedPictures::kJudgeRoundMs) return;
                earlier = announced_.Description(handle);
            }
            const DeviceControlResult r = describe(handle);
            Answer answer = Answer::Described;
            if (!Succeeded(r)) {
                switch (ClassifyDescriptionWord(r, kRefusedClass)) {
                case DescriptionFailure::Busy: answer = Answer::Busy; break;
                case DescriptionFailure::NoSuchObject: answer = Answer::NoSuchObject; break;
                case DescriptionFailure::Passing: answer = Answer::Failed; break;
                case DescriptionFailure::Refused: answer = Answer::Unreadable; break;
                }
            }
            bool freedOnRead = false;
            AnnouncedPictures::Verdict verdict;
            {
                os::LockGuard guard(lock_);
                const auto now = answer == Answer::Described ? announced_.Description(handle) : std::nullopt;
                verdict = announced_.Judge(handle, keeps, answer, earlier, now, GetTickCount64(), &freedOnRead);
            }
            if (verdict == AnnouncedPictures::Verdict::NewPicture) newPicture(handle, freedOnRead);
            if (answer == Answer::Busy) return;
        }
    }
    // The camera's description of an object, as the module read it.
    void NoteDescription(std::uint32_t handle, const PictureDescription& description) {
        os::LockGuard guard(lock_);
        announced_.Describe(handle, description);
    }

protected:
    virtual ~CameraSessionCore() = default;
    // Session lock held: the events of every other object dropped and the abort event queued last.
    virtual void CutEvents(std::uint32_t handle) = 0;
    // Session lock held: every event dropped and the abort event queued first.
    virtual void AbortEvents() = 0;

    // Opens the transport's device of the device index and keeps its session handle; the event lock is
    // held so that a notification cannot arrive before the handle is stored.
    DeviceControlResult OpenTransportDevice(std::int32_t deviceIndex) {
        DriverOpenDeviceRecord record{};
        record.notify = env_.notify;
        os::OptionalLockGuard events(env_.eventLock);
        const DeviceControlResult r = env_.driver->OpenDriverDevice(deviceIndex, record);
        if (Succeeded(r)) sessionHandle_ = record.sessionHandle;
        return r;
    }
    DeviceControlResult CloseTransportDevice() {
        DriverCloseDeviceRecord record{};
        record.sessionHandle = sessionHandle_;
        return env_.driver->CloseDriverDevice(record);
    }
    // A failed open undone: the transport's device closed and the session uncounted; answers r.
    DeviceControlResult UndoOpen(DeviceControlResult r) {
        CloseTransportDevice();
        CounterDecrement();
        sessionHandle_ = 0;
        return r;
    }
    // The camera's DeviceInfo; none when the read or the parse fails.
    std::optional<DeviceInfoSummary> ReadDeviceInfo() {
        std::vector<std::uint8_t> buffer(kDeviceInfoBufferSize, 0);
        Transaction t;
        t.code = ptp::op::kGetDeviceInfo;
        t.dataLength = kDeviceInfoBufferSize;
        t.data = buffer.data();
        if (!Succeeded(Transact(t))) return std::nullopt;
        // Only the bytes the camera sent count.
        return ParseDeviceInfo({buffer.data(), std::min<std::size_t>(t.dataLength, buffer.size())});
    }
    // A one-byte device property written to the camera; the camera's answer.
    DeviceControlResult SetByteProperty(std::uint16_t property, std::uint8_t value) {
        return PropertyTransaction(ptp::op::kSetDevicePropValue, property, &value, 1);
    }
    // The count of open sessions of all processes (none counted without one).
    std::uint32_t CounterIncrement() {
        return env_.sharedCounter ? os::SharedCounter(*env_.sharedCounter).Increment() : 1;
    }
    std::uint32_t CounterDecrement() {
        return env_.sharedCounter ? os::SharedCounter(*env_.sharedCounter).Decrement() : 0;
    }

    typename Rules::Environment env_;
    std::uint32_t sessionHandle_ = 0;
    os::CriticalSection lock_;
    bool closing_ = false;     // guarded by lock_
    bool cameraGone_ = false;  // guarded by lock_

private:
    static void DefaultPause(std::uint32_t ms) { Sleep(ms); }
    static DeviceControlResult ClosingAnswer(Transaction& t, DeviceControlResult refusal) {
        if (t.code != Rules::kPollOperation) return refusal;
        t.dataLength = 0;
        return 0;
    }
    // Session lock held: closing, the half-delivered object's events kept and the abort event queued.
    void CutForHandOut(std::uint32_t handle) {
        closing_ = true;
        CutEvents(handle);
    }

    // The module's class of its refusal of an object (its codec, its object table, a bound over).
    static constexpr std::uint32_t kRefusedClass = ResultClass(Rules::kWords.givenUp);

    std::vector<std::uint32_t> pending_;  // guarded by lock_
    AnnouncedPictures announced_;         // guarded by lock_
    DescriptionBound descriptions_;       // guarded by lock_
    DeadLinkWatch link_;                  // guarded by lock_
};

}  // namespace ov::device
