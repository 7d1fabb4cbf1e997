/*
 * Gives the shared read-ahead queue its record handling for this module and sets the order in
 * which a queue starts and stops. Start binds the source before the thread runs; Stop joins the
 * thread before unbinding it.
 */
#include "device/plover/transfer/TransferQueue.h"
#include "device/plover/session/CameraSession.h"
#include "device/transfer/PartialReads.h"
#include <cstring>

namespace ov::device {

// FillTransferInfo copies names between the two record kinds by the size of the destination, so
// the sizes must agree.
static_assert(kTransferFileNameSize == kOvObjectFileNameSize);

void PloverReadAhead::HandOutInfo(const ObjectInfoRecord& head, ObjectInfoRecord& record) {
    record.kind = head.kind;
    record.sizeIndex = head.sizeIndex;
    record.objectSize = head.objectSize;
    record.thumbnailSize = head.thumbnailSize;
    record.flag = head.flag;
    record.year = head.year;
    record.month = head.month;
    record.day = head.day;
    record.hour = head.hour;
    record.minute = head.minute;
    record.second = head.second;
    std::memcpy(record.fileName, head.fileName, sizeof record.fileName);
}

ObjectDataRecord PloverReadAhead::DataRequest(std::int32_t session, std::uint32_t handle, std::int32_t type,
                                              std::uint32_t offset, std::uint32_t length, void* buffer) {
    ObjectDataRecord record{};
    record.session = session;
    record.handle = handle;
    record.dataType = type;
    record.offset = offset;
    record.length = length;
    record.buffer = buffer;
    return record;
}

TransferQueue::TransferQueue(Pause pause) : ReadAheadQueue(nullptr, pause) {}

// Joins the thread here, before the base class with its lock is destroyed.
TransferQueue::~TransferQueue() { Stop(); }

DeviceControlResult TransferQueue::Start(Source& source, std::int32_t sessionHandle) {
    // The old thread must be gone before source_ changes under it.
    Stop();
    source_ = &source;
    return StartReading(sessionHandle);
}

void TransferQueue::Stop() {
    // Joined before the lock is taken: the thread may need lock_ to finish, and waiting for it
    // while holding the lock could deadlock.
    StopThread();
    os::LockGuard guard(lock_);
    source_ = nullptr;
}

bool TransferQueue::EnqueueAndSchedule(std::uint32_t handle) {
    Enqueue(handle);
    // The answer is that of Schedule alone.
    return Succeeded(Schedule(handle));
}

DeviceControlResult ReadObjectInChunks(CameraSession& session, const TransferRequest& r) {
    return ReadObjectInChunks(session, r, TransferQueue::kPieceSize, kDrainNoMemory);
}

}  // namespace ov::device
