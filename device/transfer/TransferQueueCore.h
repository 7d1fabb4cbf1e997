#pragma once
// What both modules' transfer queues share: the requests with the serial numbers that tell the thread
// whether the head is still the one it reads, the ring of four buffers handed over by their byte counts
// (the thread fills a buffer only while its count is 0; the host empties it and sets the count to 0),
// the wake event and the thread, and the queue operations that work alike: enqueue, schedule, peek,
// find, cancel, abort, drop, and the wait of a picture in the camera's memory for the host, with the
// module's own copy of such a picture once read (PictureCopy), kept when the host lets go of it untaken
// after the camera freed it; and a read tried again while the camera answers busy. Each module adds its
// thread's reading and the host's reads; the piece size, the words and what a request carries besides
// (Extra) are handed in. Every public operation takes the queue lock itself and never holds it across a
// read.
#include "contracts/DescriptionFailure.h"
#include "contracts/DevCtrlCommon.h"
#include "device/ResultWords.h"
#include "device/TransactRetry.h"
#include "device/transfer/PictureCopy.h"
#include "device/transfer/TransferRequest.h"
#include "os/CriticalSection.h"
#include "os/Event.h"
#include "os/Thread.h"
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace ov::device {

// What a request carries besides in both modules' queues: the object's thumbnail (57,600 bytes, decoded),
// read before its data because the camera frees an object held in its memory once it has been read
// through (null before it is read or when the camera has none); whether the object's description is
// in the request and the queue, which a later failed read does not take back; and the camera's answer
// when the thread could not describe it, or could not read a piece of its data.
struct ReadAheadExtra {
    std::unique_ptr<std::uint8_t[]> thumbnail;
    bool described = false;
    DeviceControlResult describeFailure = 0;
    DeviceControlResult readFailure = 0;
};

// A module's words for the shared operations.
struct TransferQueueWords {
    DeviceControlResult noRing = 0;             // a ring buffer could not be allocated
    DeviceControlResult noThread = 0;           // the event or the thread could not be created
    DeviceControlResult scheduleNoRequest = 0;  // no request for the handle
    DeviceControlResult abortNoRequest = 0;
    DeviceControlResult dropNotHead = 0;
    std::uint32_t objectRefusedClass = 0;  // the class of the module's refusal of an object, for good
};

template <class Extra>
class TransferQueueCore {
public:
    static constexpr std::uint32_t kRingSize = 4;
    static constexpr std::uint32_t kPollMs = 10;
    // A camera still writing a new picture answers reads of it busy for a while: such a read is tried
    // again after a pause, up to this many times (5 s in all), before it counts as failed.
    static constexpr std::uint32_t kBusyRetryMs = 100;
    static constexpr std::uint32_t kBusyRetries = 50;
    using Pause = void (*)(std::uint32_t ms);

    bool Running() const { return running_; }
    // What the host's reads answer while no thread reads ahead: the start's failure (a ring buffer or the
    // thread could not be had), or, never started, the want of a thread. A want of memory or of a thread
    // is no lost camera.
    DeviceControlResult NotRunningWord() const { return notRunning_; }

    // A request {handle, state 2} at the end. A copy kept of an earlier picture under the handle goes: the
    // camera has given the handle to a new picture.
    void Enqueue(std::uint32_t handle) {
        os::LockGuard guard(lock_);
        ForgetKeptLocked(handle);
        requests_.push_back({InitTransferRequest(handle), nextSerial_++, Extra{}, nullptr});
    }
    // A picture the camera holds in its memory, which it frees once a read has sent its last byte, is not
    // read through before the host reads its data (an open, a look at its thumbnail, does not count: a
    // host that only browses leaves it in the camera): its description and thumbnail are read ahead as
    // any other's, its data wait. Marked when the camera announces it, which may come before its request.
    // Once the host reads its data, whoever reads it from the camera, the module keeps its own copy.
    void WaitForHost(std::uint32_t handle) {
        os::LockGuard guard(lock_);
        if (!WaitsForHostLocked(handle)) unopened_.push_back(handle);
        if (!InCameraMemoryLocked(handle)) inCameraMemory_.push_back(handle);
    }
    // State 3 and the scheduled flag; the thread is woken.
    DeviceControlResult Schedule(std::uint32_t handle) {
        os::LockGuard guard(lock_);
        auto it = FindLocked(handle);
        if (it == requests_.end()) return words_.scheduleNoRequest;
        it->request.state = kTransferQueued;
        it->request.queued = true;
        Wake();
        return 0;
    }
    std::optional<TransferRequest> Peek() {
        os::LockGuard guard(lock_);
        if (requests_.empty()) return std::nullopt;
        return requests_.front().request;
    }
    std::optional<TransferRequest> Find(std::uint32_t handle) {
        os::LockGuard guard(lock_);
        auto it = FindLocked(handle);
        if (it == requests_.end()) return std::nullopt;
        return it->request;
    }
    // Whether the read-ahead has a request for the handle; an object it does not hold is read straight
    // from the camera.
    bool Holds(std::uint32_t handle) {
        os::LockGuard guard(lock_);
        return FindLocked(handle) != requests_.end();
    }
    std::optional<TransferRequest> FindHead(std::uint32_t handle) {
        os::LockGuard guard(lock_);
        if (TransferRequest* head = HeadLocked(handle)) return *head;
        return std::nullopt;
    }
    std::size_t Size() {
        os::LockGuard guard(lock_);
        return requests_.size();
    }
    // The head's handle while its object is read completely but not yet handed out in full.
    std::optional<std::uint32_t> HeadAwaitingHandOut() {
        os::LockGuard guard(lock_);
        if (requests_.empty()) return std::nullopt;
        const TransferRequest& head = requests_.front().request;
        if (head.done && head.bytesHandedOut < head.objectSize) return head.handle;
        return std::nullopt;
    }

    // A deletion: cuts the handle's transfer short (waiting for the thread to leave it), copies the
    // request into r and removes it. True when it was cut short; without a request r becomes
    // {handle, state 2} and the answer is true on later passes only. A copy kept of the picture goes.
    bool Cancel(TransferRequest& r, bool firstPass) {
        bool wait = false;
        {
            os::LockGuard guard(lock_);
            ForgetKeptLocked(r.handle);
            auto it = FindLocked(r.handle);
            if (it == requests_.end()) {
                r = InitTransferRequest(r.handle);
                return !firstPass;
            }
            if (!it->request.done && !it->request.abort) {
                it->request.abort = true;
                wait = it->request.state >= kTransferStarted;
            }
        }
        if (wait) WaitWhileWorking(r.handle);
        os::LockGuard guard(lock_);
        auto it = FindLocked(r.handle);
        if (it == requests_.end()) {
            r = InitTransferRequest(r.handle);
            return !firstPass;
        }
        const bool cutShort = !it->request.done;
        r = it->request;
        RemoveLocked(it, Leaving::Deleted);
        return cutShort;
    }
    // Sets the abort flag (once) and waits while the thread reads the object.
    DeviceControlResult AbortTransfer(std::uint32_t handle) {
        bool wait = false;
        {
            os::LockGuard guard(lock_);
            auto it = FindLocked(handle);
            if (it == requests_.end()) return words_.abortNoRequest;
            if (it->request.abort) return 0;
            it->request.abort = true;
            wait = it->request.state >= kTransferStarted;
        }
        if (wait) WaitWhileWorking(handle);
        return 0;
    }
    // Removes the head once the host has taken its object.
    DeviceControlResult DropHeadTransfer(std::uint32_t handle) {
        os::LockGuard guard(lock_);
        if (!HeadLocked(handle)) return words_.dropNotHead;
        RemoveLocked(requests_.begin());
        return 0;
    }

protected:
    struct Entry {
        TransferRequest request;
        std::uint64_t serial = 0;
        Extra extra;
        std::shared_ptr<PictureCopy> copy;  // a picture in the camera's memory, as read so far
    };
    // Why a request leaves the queue: dropped (taken, or let go of), or deleted by the host.
    enum class Leaving : std::uint8_t { Dropped, Deleted };
    using Iterator = typename std::list<Entry>::iterator;

    TransferQueueCore(std::uint32_t pieceSize, const TransferQueueWords& words, Pause pause)
        : pause_(pause ? pause : &DefaultPause), pieceSize_(pieceSize), words_(words), notRunning_(words.noThread) {}
    // The module's queue stops the thread in its own destructor: the thread runs the module's code.
    ~TransferQueueCore() = default;
    TransferQueueCore(const TransferQueueCore&) = delete;
    TransferQueueCore& operator=(const TransferQueueCore&) = delete;

    // The module's own state of the head (its description), cleared whenever the head goes and at
    // start and stop; the queue lock is held.
    virtual void ClearHeadLocked() {}
    // The module's own copy of the head's picture, whole, kept (the queue lock held) when the head leaves
    // untaken after the camera freed the picture; the copies kept of the handle's picture, or of all,
    // forgotten.
    virtual void KeepLocked(Entry&) {}
    virtual void ForgetKeptLocked(std::uint32_t) {}
    virtual void ForgetAllKeptLocked() {}

    // Allocates the ring and runs body on the thread for the session handle; a running queue is
    // stopped first (the module's Stop).
    DeviceControlResult StartThread(std::int32_t sessionHandle, std::function<void()> body) {
        {
            os::LockGuard guard(lock_);
            ResetLocked();
            sessionHandle_ = sessionHandle;
        }
        stop_ = false;
        for (auto& buffer : ring_) {
            buffer.reset(new (std::nothrow) std::uint8_t[pieceSize_]);
            if (!buffer) {
                for (auto& b : ring_) b.reset();
                return notRunning_ = words_.noRing;
            }
        }
        wake_ = std::make_unique<os::AutoResetEvent>();
        thread_ = std::make_unique<os::Thread>();
        running_ = true;
        if (!wake_->IsValid() || !thread_->Start(std::move(body))) {
            running_ = false;
            thread_.reset();
            wake_.reset();
            for (auto& b : ring_) b.reset();
            return notRunning_ = words_.noThread;
        }
        return 0;
    }
    // Stops and joins the thread, frees every request and the ring. Nothing to do when not running.
    void StopThread() {
        if (thread_) {
            stop_ = true;
            wake_->Set();
            thread_->Join();
            thread_.reset();
        }
        running_ = false;
        notRunning_ = words_.noThread;
        wake_.reset();
        {
            os::LockGuard guard(lock_);
            ResetLocked();
            sessionHandle_ = 0;
        }
        stop_ = false;
        for (auto& b : ring_) b.reset();
    }

    void Wake() {
        if (wake_) wake_->Set();
    }
    // The thread's loop: the queued head is marked started and read; with none the thread sleeps
    // until woken.
    template <class ReadHead>
    void ServeHeads(ReadHead readHead) {
        awake_ = true;
        while (!stop_) {
            const std::uint64_t serial = TakeQueuedHead();
            if (serial == 0) {
                awake_ = false;
                wake_->Wait();
                awake_ = true;
                continue;
            }
            readHead(serial);
        }
    }
    // The serial of the head when it waits for the thread (now started), else 0.
    std::uint64_t TakeQueuedHead() {
        os::LockGuard guard(lock_);
        if (requests_.empty()) return 0;
        Entry& head = requests_.front();
        if (head.request.done || head.request.state != kTransferQueued) return 0;
        head.request.state = kTransferStarted;
        return head.serial;
    }
    // ---- the queue lock held ----
    TransferRequest* HeadIfSerial(std::uint64_t serial) {
        if (requests_.empty() || requests_.front().serial != serial) return nullptr;
        return &requests_.front().request;
    }
    TransferRequest* HeadLocked(std::uint32_t handle) {
        if (requests_.empty() || requests_.front().request.handle != handle) return nullptr;
        return &requests_.front().request;
    }
    bool WaitsForHostLocked(std::uint32_t handle) const {
        return std::find(unopened_.begin(), unopened_.end(), handle) != unopened_.end();
    }
    bool InCameraMemoryLocked(std::uint32_t handle) const {
        return std::find(inCameraMemory_.begin(), inCameraMemory_.end(), handle) != inCameraMemory_.end();
    }
    // The module's copy of the head's picture, made at the first read of its data, whoever reads it, when
    // the camera frees the picture once read through; null for any other.
    std::shared_ptr<PictureCopy> CopyOfHeadLocked() {
        Entry& head = requests_.front();
        if (!head.copy && InCameraMemoryLocked(head.request.handle))
            head.copy = std::make_shared<PictureCopy>(head.request.objectSize);
        return head.copy;
    }
    Iterator FindLocked(std::uint32_t handle) {
        return std::find_if(requests_.begin(), requests_.end(),
                            [handle](const Entry& e) { return e.request.handle == handle; });
    }
    // A head that goes takes the ring's contents with it; the thread is woken for a next head not yet sized.
    // Dropped before the host took it whole (it let go of it, or aborted it), a picture the camera freed
    // as the read-ahead read it through lives on in the module's copy, if that copy is whole.
    void RemoveLocked(Iterator it, Leaving why = Leaving::Dropped) {
        const bool wasHead = it == requests_.begin();
        const TransferRequest& r = it->request;
        const bool taken = r.bytesHandedOut >= r.objectSize && !r.abort;
        if (wasHead && why == Leaving::Dropped && it->copy && !taken && r.objectSize != 0 &&
            r.bytesRead >= r.objectSize && it->copy->Whole(r.objectSize))
            KeepLocked(*it);
        std::erase(unopened_, r.handle);
        std::erase(inCameraMemory_, r.handle);
        requests_.erase(it);
        if (!wasHead) return;
        ClearHeadLocked();
        ringBytes_ = {};
        ringIndex_ = 0;
        if (!requests_.empty() && requests_.front().request.objectSize == 0) Wake();
    }
    // ---- without the lock ----
    // The host's own description of the handle's head after its read-ahead failed (described: the
    // camera's answer). Described, the head is kept so (keep(head) stores the description, the lock
    // held); answered busy or a passing failure, it stays as it is, first in line, for the host to ask
    // again (the session's one bound of its descriptions ends a failure that lasts); refused for good (no
    // such object, the module's refusal, the bound over), it goes, as nothing announced it and nothing
    // else will drop it, so the next object is read ahead. The camera's answer is the result. notHead:
    // the word when it is no longer the head.
    template <class Keep>
    DeviceControlResult SettleFailedHead(std::uint32_t handle, DeviceControlResult described,
                                         DeviceControlResult notHead, Keep keep) {
        os::LockGuard guard(lock_);
        TransferRequest* head = HeadLocked(handle);
        if (!head) return notHead;
        if (!Succeeded(described)) {
            const DescriptionFailure failure = ClassifyDescriptionWord(described, words_.objectRefusedClass);
            if (failure == DescriptionFailure::NoSuchObject || failure == DescriptionFailure::Refused)
                RemoveLocked(requests_.begin());
            return described;
        }
        requests_.front().extra.described = true;
        keep(*head);
        return 0;
    }
    // The head of that serial was dropped or aborted, or the queue stops: a read for it may give up.
    bool HeadGone(std::uint64_t serial) {
        os::LockGuard guard(lock_);
        const TransferRequest* head = HeadIfSerial(serial);
        return !head || head->abort || stop_;
    }
    // read() answers the camera's result; it is tried again while the camera answers busy, until giveUp()
    // or the retries' time is spent, by the clock from the first try: a transport slow to answer busy
    // spends it as fast as the clock goes. The pauses count as spent even when shortened (tests), and a
    // link still busy after the transaction's own retry has waited that retry's pause as well.
    template <class Read, class GiveUp>
    DeviceControlResult ReadWhileBusy(Read read, GiveUp giveUp) {
        constexpr std::uint32_t kBusyTimeMs = kBusyRetries * kBusyRetryMs;
        const std::uint64_t startMs = ::GetTickCount64();
        DeviceControlResult r = read();
        for (std::uint64_t pausedMs = 0;
             IsBusy(r) && std::max(pausedMs, ::GetTickCount64() - startMs) < kBusyTimeMs && !giveUp();) {
            pausedMs += kBusyRetryMs + (r == kBusyTransport ? kTransportBusyPauseMs : 0);
            pause_(kBusyRetryMs);
            r = read();
        }
        return r;
    }
    // The source's data read of the request, each try on a fresh copy of it.
    template <class Source, class Record, class GiveUp>
    DeviceControlResult ReadDataWhileBusy(Source& source, const Record& request, GiveUp giveUp) {
        return ReadWhileBusy(
            [&] {
                Record attempt = request;
                return source.ReadData(attempt);
            },
            giveUp);
    }
    // The thread's reading of the head (serial) from its bytes read to its size, a piece of at most the
    // piece size into each ring buffer once the host has emptied it (and, for a picture that waits for the
    // host, once the host reads its data): read(offset, length, buffer) answers
    // the camera's result. An abort or stop ends it in state 1 (also when a read failed meanwhile), a
    // failed read in state 0, the last piece in state 6 with the done flag. A head that went is left.
    template <class ReadPiece>
    void FillRing(std::uint64_t serial, ReadPiece read) {
        for (;;) {
            std::uint32_t index = 0, offset = 0, piece = 0;
            for (;;) {
                {
                    os::LockGuard guard(lock_);
                    TransferRequest* head = HeadIfSerial(serial);
                    if (!head) return;
                    if (head->abort || stop_) {
                        head->state = kTransferAborted;
                        ringIndex_ = 0;
                        return;
                    }
                    if (ringBytes_[ringIndex_] == 0 && !WaitsForHostLocked(head->handle)) {
                        index = ringIndex_;
                        offset = head->bytesRead;
                        piece = std::min(pieceSize_, head->objectSize - std::min(head->objectSize, offset));
                        break;
                    }
                }
                pause_(kPollMs);
            }
            const DeviceControlResult r = read(offset, piece, ring_[index].get());
            os::LockGuard guard(lock_);
            TransferRequest* head = HeadIfSerial(serial);
            if (!head) return;
            if (!Succeeded(r)) {
                head->state = head->abort || stop_ ? kTransferAborted : kTransferFailed;
                ringIndex_ = 0;
                return;
            }
            ringBytes_[index] = piece;
            head->bytesRead += piece;
            ringIndex_ = NextRing(index);
            if (head->bytesRead >= head->objectSize) {
                head->state = kTransferComplete;
                head->done = true;
                return;
            }
        }
    }

    // Waits in 10-ms steps until the handle's request is failed, aborted or complete, or gone.
    void WaitWhileWorking(std::uint32_t handle) {
        for (;;) {
            {
                os::LockGuard guard(lock_);
                auto it = FindLocked(handle);
                if (it == requests_.end() || Settled(it->request.state) || !running_) return;
            }
            pause_(kPollMs);
        }
    }

    Pause pause_;
    const std::uint32_t pieceSize_;
    const TransferQueueWords words_;
    os::CriticalSection lock_;
    std::list<Entry> requests_;     // guarded by lock_; the head is the one the thread works on
    std::uint64_t nextSerial_ = 1;  // guarded by lock_
    std::int32_t sessionHandle_ = 0;
    std::array<std::unique_ptr<std::uint8_t[]>, kRingSize> ring_;
    std::array<std::uint32_t, kRingSize> ringBytes_{};  // guarded by lock_; 0 free
    std::uint32_t ringIndex_ = 0;                       // guarded by lock_: the buffer the thread fills next
    std::atomic<bool> stop_{false};
    std::atomic<bool> awake_{false};  // false while the thread sleeps for a wake
    std::unique_ptr<os::AutoResetEvent> wake_;
    std::unique_ptr<os::Thread> thread_;
    std::atomic<bool> running_{false};
    DeviceControlResult notRunning_;             // set by the starts and the stop, read while running_ is false
    std::vector<std::uint32_t> unopened_;        // guarded by lock_: pictures whose data wait for the host's read
    std::vector<std::uint32_t> inCameraMemory_;  // guarded by lock_: pictures the camera frees once read through

    static std::uint32_t NextRing(std::uint32_t index) { return (index + 1) % kRingSize; }
    static bool Settled(std::int32_t state) {
        return state == kTransferFailed || state == kTransferAborted || state == kTransferComplete;
    }

private:
    static void DefaultPause(std::uint32_t ms) { ::Sleep(ms); }
    void ResetLocked() {
        requests_.clear();
        unopened_.clear();
        inCameraMemory_.clear();
        ForgetAllKeptLocked();
        ClearHeadLocked();
        ringIndex_ = 0;
        ringBytes_ = {};
    }
};

}  // namespace ov::device
