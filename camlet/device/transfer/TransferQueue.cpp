#include "camlet/device/transfer/TransferQueue.h"
#include <algorithm>
#include <cstring>
#include <new>
#include <windows.h>

namespace ov::camlet {

using device::TransferRequest;
using namespace device;  // the request's states

namespace {

void DefaultPause(std::uint32_t ms) { Sleep(ms); }

std::uint32_t NextRing(std::uint32_t index) { return (index + 1) % TransferQueue::kRingCount; }

}  // namespace

TransferQueue::TransferQueue(ObjectSource& source, Pause pause)
    : source_(source), pause_(pause ? pause : &DefaultPause) {}

TransferQueue::~TransferQueue() { Stop(); }

// ---- start and stop ---------------------------------------------------------------------------------------

DeviceControlResult TransferQueue::Start(std::int32_t sessionHandle) {
    Stop();
    {
        os::LockGuard guard(lock_);
        requests_.clear();
        info_ = {};
        ringIndex_ = 0;
        ringBytes_ = {};
        sessionHandle_ = sessionHandle;
    }
    stop_ = false;
    for (auto& buffer : ring_) {
        buffer.reset(new (std::nothrow) std::uint8_t[kRingBufferSize]);
        if (!buffer) {
            for (auto& b : ring_) b.reset();
            return kQueueNoRing;
        }
    }
    wake_ = std::make_unique<os::AutoResetEvent>();
    thread_ = std::make_unique<os::Thread>();
    running_ = true;
    if (!wake_->IsValid() || !thread_->Start([this] { ThreadProc(); })) {
        running_ = false;
        thread_.reset();
        wake_.reset();
        for (auto& b : ring_) b.reset();
        return kQueueNoThread;
    }
    return 0;
}

void TransferQueue::Stop() {
    if (thread_) {
        stop_ = true;
        wake_->Set();
        thread_->Join();
        thread_.reset();
    }
    running_ = false;
    wake_.reset();
    {
        os::LockGuard guard(lock_);
        requests_.clear();
        info_ = {};
        ringIndex_ = 0;
        ringBytes_ = {};
        sessionHandle_ = 0;
    }
    stop_ = false;
    for (auto& b : ring_) b.reset();
}

void TransferQueue::WakeThread() {
    if (wake_) wake_->Set();
}

// ---- the thread ---------------------------------------------------------------------------------------------

TransferRequest* TransferQueue::HeadIfSerial(std::uint64_t serial) {
    if (requests_.empty() || requests_.front().serial != serial) return nullptr;
    return &requests_.front().request;
}

void TransferQueue::ThreadProc() {
    awake_ = true;
    while (!stop_) {
        std::uint64_t serial = 0;
        {
            os::LockGuard guard(lock_);
            if (!requests_.empty()) {
                TransferRequest& head = requests_.front().request;
                if (!head.done && head.state == kTransferQueued) {
                    head.state = kTransferStarted;
                    serial = requests_.front().serial;
                }
            }
        }
        if (serial == 0) {
            awake_ = false;
            wake_->Wait();
            awake_ = true;
            continue;
        }
        ReadHead(serial);
    }
}

// The head's description, then its data buffer by buffer. The host may drop or cancel the head at any
// unlocked moment: the thread then leaves it.
void TransferQueue::ReadHead(std::uint64_t serial) {
    ObjectInfoRecord info{};
    {
        os::LockGuard guard(lock_);
        TransferRequest* head = HeadIfSerial(serial);
        if (!head) return;
        info.session = sessionHandle_;
        info.handle = head->handle;
    }
    const DeviceControlResult described = source_.ReadInfo(info);
    {
        os::LockGuard guard(lock_);
        TransferRequest* head = HeadIfSerial(serial);
        if (!head) return;
        if (!Succeeded(described)) {
            head->state = kTransferFailed;
            return;
        }
        head->objectSize = info.compressedSize;
        std::memcpy(head->fileName, info.fileName, sizeof head->fileName);
        info_ = info;
        head->state = kTransferTransferring;
    }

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
                if (ringBytes_[ringIndex_] == 0) {
                    index = ringIndex_;
                    offset = head->bytesRead;
                    piece = std::min(kRingBufferSize, head->objectSize - std::min(head->objectSize, offset));
                    break;
                }
            }
            pause_(kPollMs);
        }

        ObjectDataRecord read{};
        read.session = sessionHandle_;
        read.handle = info.handle;
        read.dataType = kObjectData_Part;
        read.offset = offset;
        read.length = piece;
        read.data = ring_[index].get();
        const DeviceControlResult r = source_.ReadData(read);

        os::LockGuard guard(lock_);
        TransferRequest* head = HeadIfSerial(serial);
        if (!head) return;
        if (!Succeeded(r)) {
            head->state = kTransferFailed;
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

// ---- queue operations -------------------------------------------------------------------------------------

TransferQueue::Iterator TransferQueue::FindLocked(std::uint32_t handle) {
    return std::find_if(requests_.begin(), requests_.end(),
                        [handle](const Entry& e) { return e.request.handle == handle; });
}

TransferRequest* TransferQueue::HeadLocked(std::uint32_t handle) {
    if (requests_.empty() || requests_.front().request.handle != handle) return nullptr;
    return &requests_.front().request;
}

void TransferQueue::RemoveLocked(Iterator it) {
    const bool wasHead = it == requests_.begin();
    requests_.erase(it);
    if (!wasHead) return;
    info_ = {};
    ringBytes_ = {};
    ringIndex_ = 0;
    if (!requests_.empty() && requests_.front().request.objectSize == 0) WakeThread();
}

void TransferQueue::EnqueueTransfer(std::uint32_t handle) {
    os::LockGuard guard(lock_);
    requests_.push_back({device::InitTransferRequest(handle), nextSerial_++});
}

DeviceControlResult TransferQueue::ScheduleTransfer(std::uint32_t handle) {
    {
        os::LockGuard guard(lock_);
        auto it = FindLocked(handle);
        if (it == requests_.end()) return kScheduleNoRequest;
        it->request.state = kTransferQueued;
        it->request.queued = true;
    }
    WakeThread();
    return 0;
}

std::optional<TransferRequest> TransferQueue::PeekTransfer() {
    os::LockGuard guard(lock_);
    if (requests_.empty()) return std::nullopt;
    return requests_.front().request;
}

std::optional<TransferQueuePort::Head> TransferQueue::PeekHead() {
    const auto head = PeekTransfer();
    if (!head) return std::nullopt;
    return Head{head->handle, head->done};
}

std::optional<TransferRequest> TransferQueue::FindHeadTransfer(std::uint32_t handle) {
    os::LockGuard guard(lock_);
    if (TransferRequest* head = HeadLocked(handle)) return *head;
    return std::nullopt;
}

std::optional<std::uint32_t> TransferQueue::HeadAwaitingHandOut() {
    os::LockGuard guard(lock_);
    if (requests_.empty()) return std::nullopt;
    const TransferRequest& head = requests_.front().request;
    if (head.done && head.bytesHandedOut < head.objectSize) return head.handle;
    return std::nullopt;
}

void TransferQueue::WaitWhileReading(std::uint32_t handle) {
    for (;;) {
        {
            os::LockGuard guard(lock_);
            auto it = FindLocked(handle);
            if (it == requests_.end() || it->request.state <= kTransferQueued || it->request.state == kTransferComplete ||
                !running_)
                return;
        }
        pause_(kPollMs);
    }
}

bool TransferQueue::CancelTransfer(TransferRequest& r, bool firstPass) {
    bool wait = false;
    {
        os::LockGuard guard(lock_);
        auto it = FindLocked(r.handle);
        if (it != requests_.end() && !it->request.done && !it->request.abort) {
            it->request.abort = true;
            wait = it->request.state > kTransferQueued;
        }
    }
    if (wait) WaitWhileReading(r.handle);

    os::LockGuard guard(lock_);
    auto it = FindLocked(r.handle);
    if (it == requests_.end()) {
        r = device::InitTransferRequest(r.handle);
        return !firstPass;
    }
    const bool cutShort = !it->request.done;
    r = it->request;
    RemoveLocked(it);
    return cutShort;
}

// ---- host commands ----------------------------------------------------------------------------------------

DeviceControlResult TransferQueue::GetQueuedObjectInfo(ObjectInfoRecord& record) {
    for (;;) {
        {
            os::LockGuard guard(lock_);
            TransferRequest* head = HeadLocked(record.handle);
            if (!head) return kInfoNotHead;
            const std::int32_t state = head->state;
            if (state == kTransferAborted) return kInfoTransferAborted;
            if (state >= kTransferTransferring) {
                record = info_;
                return 0;
            }
            // A request never scheduled is read by nobody, and a queue without its thread reads nothing.
            if (state == kTransferFailed || state == kTransferCreated || !running_) return kInfoTransferFailed;
        }
        if (!awake_) WakeThread();
        pause_(kPollMs);
    }
}

DeviceControlResult TransferQueue::ReadQueuedChunk(ObjectDataRecord& record) {
    for (;;) {
        {
            os::LockGuard guard(lock_);
            TransferRequest* head = HeadLocked(record.handle);
            if (!head) return kHeadNotThisObject;
            if (head->state == kTransferAborted) return kChunkTransferAborted;
            const std::uint32_t index = head->ringIndex;
            const std::uint32_t bytes = ringBytes_[index];
            if (bytes != 0) {
                if (!record.data || record.length < bytes) return kChunkNoRoom;
                std::memcpy(record.data, ring_[index].get(), bytes);
                head->bytesHandedOut += bytes;
                ringBytes_[index] = 0;
                head->ringIndex = NextRing(index);
                return 0;
            }
            // Every buffer of a complete object is out: nothing more comes. A request never scheduled is
            // read by nobody, and a queue without its thread reads nothing.
            if (head->done) return kChunkAllHandedOut;
            if (head->state == kTransferFailed || head->state == kTransferCreated || !running_)
                return kChunkTransferFailed;
        }
        pause_(kPollMs);
    }
}

DeviceControlResult TransferQueue::AbortTransfer(std::uint32_t handle) {
    bool wait = false;
    {
        os::LockGuard guard(lock_);
        auto it = FindLocked(handle);
        if (it == requests_.end()) return kNoTransferRequest;
        if (it->request.abort) return 0;
        it->request.abort = true;
        wait = it->request.state > kTransferQueued;
    }
    if (wait) WaitWhileReading(handle);
    return 0;
}

DeviceControlResult TransferQueue::DropHeadTransfer(std::uint32_t handle) {
    os::LockGuard guard(lock_);
    if (!HeadLocked(handle)) return kNoTransferRequest;
    RemoveLocked(requests_.begin());
    return 0;
}

}  // namespace ov::camlet
