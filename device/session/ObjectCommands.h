#pragma once
// Commands 7 and 8 of both modules: where a record goes and what it gets. A directly read object (the
// module says which handles) is described and read from the camera; any other is described by the
// transfer queue's head, and its data type picks the queue's operation (a thumbnail first looks at the
// head). The host's open of an object always goes to the queue. Each module gives its data types and
// its words; without a transfer queue no object is queued.
#include "contracts/DeviceRequestRecords.h"
#include <cstdint>
#include <optional>

namespace ov::device {

// A module's data types of command 8 that reach its transfer queue.
struct ObjectDataTypes {
    std::int32_t thumbnail;
    std::int32_t part;
    std::int32_t abortTransfer;
    std::int32_t dropTransfer;
    std::int32_t hostOpened;
};

// A module's words of command 8: no record, and what the queue's operations answer without a queue.
struct QueuedObjectDataWords {
    DeviceControlResult noRecord;
    DeviceControlResult noQueuedObject;
    DeviceControlResult readThrough;  // the head's object was read completely and no thumbnail is kept
    DeviceControlResult chunkNoQueue;
    DeviceControlResult abortNoQueue;
    DeviceControlResult dropNoQueue;
};

// The transfer queue's head as a thumbnail request sees it.
struct QueueHead {
    std::uint32_t handle = 0;
    bool done = false;           // the transfer thread has read the whole object
    bool thumbnailKept = false;  // its thumbnail was read ahead of its data
};

enum class ObjectDataRoute {
    ReadObjectData,
    NoQueuedObject,           // a thumbnail with an empty queue
    HeadThumbnail,            // a thumbnail of the head object, whose thumbnail the read-ahead kept
    QueuedObjectReadThrough,  // a thumbnail while the head's object was read completely and nothing is kept
    ReadQueuedChunk,
    AbortTransfer,
    DropHeadTransfer,
    HostOpened,  // any object: a queued one's data may now be read ahead
};

inline ObjectDataRoute RouteObjectData(const ObjectDataTypes& types, std::int32_t dataType, std::uint32_t handle,
                                       bool direct, const std::optional<QueueHead>& head) {
    if (dataType == types.hostOpened) return ObjectDataRoute::HostOpened;
    if (direct) return ObjectDataRoute::ReadObjectData;
    if (dataType == types.thumbnail) {
        if (!head) return ObjectDataRoute::NoQueuedObject;
        if (head->thumbnailKept && head->handle == handle) return ObjectDataRoute::HeadThumbnail;
        if (head->done) return ObjectDataRoute::QueuedObjectReadThrough;
        return ObjectDataRoute::ReadObjectData;
    }
    if (dataType == types.part) return ObjectDataRoute::ReadQueuedChunk;
    if (dataType == types.abortTransfer) return ObjectDataRoute::AbortTransfer;
    if (dataType == types.dropTransfer) return ObjectDataRoute::DropHeadTransfer;
    return ObjectDataRoute::ReadObjectData;
}

// Command 7 on the module's record: readDirect(record) describes the object from the camera; notHead is
// the word without a queue.
template <class Queue, class Record, class ReadDirect>
DeviceControlResult ObjectInfoCommandOf(Queue* queue, void* record, bool (*isDirect)(std::uint32_t),
                                        DeviceControlResult noRecord, DeviceControlResult notHead,
                                        ReadDirect readDirect) {
    if (!record) return noRecord;
    auto& r = *static_cast<Record*>(record);
    if (isDirect(r.handle)) return readDirect(r);
    return queue ? queue->GetQueuedObjectInfo(r) : notHead;
}

// Command 8 on the module's record, whose data buffer is the field buffer: queue may be null;
// readDirect(record) reads the object from the camera.
template <class Queue, class Record, class ReadDirect>
DeviceControlResult ObjectDataCommandOf(Queue* queue, void* record, bool (*isDirect)(std::uint32_t),
                                        const ObjectDataTypes& types, const QueuedObjectDataWords& words,
                                        void* Record::*buffer, ReadDirect readDirect) {
    if (!record) return words.noRecord;
    auto& r = *static_cast<Record*>(record);
    const bool direct = isDirect(r.handle);
    std::optional<QueueHead> head;
    if (queue && !direct && r.dataType == types.thumbnail) head = queue->PeekHead();
    switch (RouteObjectData(types, r.dataType, r.handle, direct, head)) {
    case ObjectDataRoute::NoQueuedObject:
        return words.noQueuedObject;
    case ObjectDataRoute::HeadThumbnail:
        // The buffer too short for the picture: answered as without a kept thumbnail.
        if (queue->CopyHeadThumbnail(r.handle, r.*buffer, r.length)) return 0;
        if (head->done) return words.readThrough;
        break;
    case ObjectDataRoute::QueuedObjectReadThrough:
        return words.readThrough;
    case ObjectDataRoute::ReadQueuedChunk:
        return queue ? queue->ReadQueuedChunk(r) : words.chunkNoQueue;
    case ObjectDataRoute::AbortTransfer:
        return queue ? queue->AbortTransfer(r.handle) : words.abortNoQueue;
    case ObjectDataRoute::DropHeadTransfer:
        return queue ? queue->DropHeadTransfer(r.handle) : words.dropNoQueue;
    case ObjectDataRoute::HostOpened:
        if (queue) queue->HostOpened(r.handle);
        return 0;
    case ObjectDataRoute::ReadObjectData:
        break;
    }
    return readDirect(r);
}

}  // namespace ov::device
