#pragma once
// Commands 7 and 8 of both modules: where a record goes and what it gets. An object the read-ahead does
// not hold (a directly read object, as the module says by handle, or one it never had or has let go of)
// is described and read straight from the camera, and there is nothing to abort or drop for it; one it
// holds is described by the transfer queue's head, and its data type picks the queue's operation (a
// thumbnail first looks at the head); one it keeps (the camera freed it before the host took it) is
// described and read from the module's own copy. Each module gives its data types and its words; any
// other type is the direct read's (which refuses a type it does not have); without a transfer queue every
// object is read straight from the camera.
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
};

// A module's words of command 8.
struct QueuedObjectDataWords {
    DeviceControlResult noRecord;
    DeviceControlResult readThrough;  // the head's object was read completely and no thumbnail is kept
};

// The transfer queue's head as a thumbnail request sees it.
struct QueueHead {
    std::uint32_t handle = 0;
    bool done = false;           // the transfer thread has read the whole object
    bool thumbnailKept = false;  // its thumbnail was read ahead of its data
};

// What a record asks of a picture the read-ahead keeps.
enum class KeptRead : std::uint8_t { Thumbnail, Part, Abort, Drop };

enum class ObjectDataRoute {
    ReadObjectData,
    Kept,                     // a picture the read-ahead keeps: read from its copy
    NothingHeld,              // an abort or a drop of an object the read-ahead does not hold: nothing to do
    HeadThumbnail,            // a thumbnail of the head object, whose thumbnail the read-ahead kept
    QueuedObjectReadThrough,  // a thumbnail while the head's object was read completely and nothing is kept
    ReadQueuedChunk,
    AbortTransfer,
    DropHeadTransfer,
};

// held: the read-ahead has a request for the handle; kept: it keeps the handle's picture.
inline ObjectDataRoute RouteObjectData(const ObjectDataTypes& types, std::int32_t dataType, std::uint32_t handle,
                                       bool held, const std::optional<QueueHead>& head, bool kept = false) {
    if (!held && kept) {
        const bool keptType = dataType == types.thumbnail || dataType == types.part ||
                              dataType == types.abortTransfer || dataType == types.dropTransfer;
        return keptType ? ObjectDataRoute::Kept : ObjectDataRoute::ReadObjectData;
    }
    if (!held) {
        if (dataType == types.abortTransfer || dataType == types.dropTransfer) return ObjectDataRoute::NothingHeld;
        return ObjectDataRoute::ReadObjectData;
    }
    if (dataType == types.thumbnail) {
        if (head && head->thumbnailKept && head->handle == handle) return ObjectDataRoute::HeadThumbnail;
        if (head && head->done) return ObjectDataRoute::QueuedObjectReadThrough;
        return ObjectDataRoute::ReadObjectData;
    }
    if (dataType == types.part) return ObjectDataRoute::ReadQueuedChunk;
    if (dataType == types.abortTransfer) return ObjectDataRoute::AbortTransfer;
    if (dataType == types.dropTransfer) return ObjectDataRoute::DropHeadTransfer;
    return ObjectDataRoute::ReadObjectData;
}

// Whether the read-ahead (queue may be null) holds the handle's object; a directly read one it never does.
template <class Queue>
bool HeldByReadAhead(Queue* queue, std::uint32_t handle, bool (*isDirect)(std::uint32_t)) {
    return queue && !isDirect(handle) && queue->Holds(handle);
}
// Whether it keeps the handle's picture, which the camera no longer holds.
template <class Queue>
bool KeptByReadAhead(Queue* queue, std::uint32_t handle, bool (*isDirect)(std::uint32_t)) {
    return queue && !isDirect(handle) && queue->Keeps(handle);
}

// Command 7 on the module's record: readDirect(record) describes the object from the camera.
template <class Queue, class Record, class ReadDirect>
DeviceControlResult ObjectInfoCommandOf(Queue* queue, void* record, bool (*isDirect)(std::uint32_t),
                                        DeviceControlResult noRecord, ReadDirect readDirect) {
    if (!record) return noRecord;
    auto& r = *static_cast<Record*>(record);
    if (HeldByReadAhead(queue, r.handle, isDirect)) return queue->GetQueuedObjectInfo(r);
    if (KeptByReadAhead(queue, r.handle, isDirect)) return queue->GetKeptObjectInfo(r);
    return readDirect(r);
}

// Command 8 on the module's record, whose data buffer is the field buffer: queue may be null;
// readDirect(record) reads the object from the camera.
template <class Queue, class Record, class ReadDirect>
DeviceControlResult ObjectDataCommandOf(Queue* queue, void* record, bool (*isDirect)(std::uint32_t),
                                        const ObjectDataTypes& types, const QueuedObjectDataWords& words,
                                        void* Record::*buffer, ReadDirect readDirect) {
    if (!record) return words.noRecord;
    auto& r = *static_cast<Record*>(record);
    const bool held = HeldByReadAhead(queue, r.handle, isDirect);
    const bool kept = !held && KeptByReadAhead(queue, r.handle, isDirect);
    std::optional<QueueHead> head;
    if (held && r.dataType == types.thumbnail) head = queue->PeekHead();
    switch (RouteObjectData(types, r.dataType, r.handle, held, head, kept)) {
    case ObjectDataRoute::NothingHeld:
        return 0;
    case ObjectDataRoute::Kept: {
        const KeptRead what = r.dataType == types.thumbnail       ? KeptRead::Thumbnail
                              : r.dataType == types.part          ? KeptRead::Part
                              : r.dataType == types.abortTransfer ? KeptRead::Abort
                                                                  : KeptRead::Drop;
        return queue->ReadKept(r, what);
    }
    case ObjectDataRoute::HeadThumbnail:
        // The buffer too short for the picture: answered as without a kept thumbnail.
        if (queue->CopyHeadThumbnail(r.handle, r.*buffer, r.length)) return 0;
        if (head->done) return words.readThrough;
        break;
    case ObjectDataRoute::QueuedObjectReadThrough:
        return words.readThrough;
    case ObjectDataRoute::ReadQueuedChunk:
        return queue->ReadQueuedChunk(r);
    case ObjectDataRoute::AbortTransfer:
        return queue->AbortTransfer(r.handle);
    case ObjectDataRoute::DropHeadTransfer:
        return queue->DropHeadTransfer(r.handle);
    case ObjectDataRoute::ReadObjectData:
        break;
    }
    return readDirect(r);
}

}  // namespace ov::device
