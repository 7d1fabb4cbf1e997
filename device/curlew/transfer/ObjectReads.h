#pragma once
// The direct object reads of Camlet's device stack: an object's description (command 7), its data
// (command 8: thumbnail, part, live-view block, vendor read 0x9400) and the read-through of an object
// whose data is dropped. The transfer thread reads queued objects through the same functions.
#include "device/curlew/records/DevCtrlRecords.h"
#include "device/transfer/TransferRequest.h"
#include <cstdint>

namespace ov::device {
class DriverWrapper;
}

namespace ov::curlew {

class CameraSession;

// What the object reads need of the module: the session of the record's session handle (null when none)
// and the transport, whose maximum transfer size is read before each piece.
struct ObjectReadContext {
    CameraSession* session = nullptr;
    const device::DriverWrapper* driver = nullptr;
};

// Every live-view answer of the family is a block of exactly this size.
inline constexpr std::uint32_t kLiveViewBlockSize = 50304;

// GetObjectInfo for the handle; the kind from the handle's class, the image-size index from the width,
// size, date and file name from the dataset (as far as the camera sent it).
DeviceControlResult ReadObjectInfo(const ObjectReadContext& context, ObjectInfoRecord& record);
// Data types 0, 1, 2 and 5. A part read longer than the transport's maximum goes in pieces, and a piece
// answered short is read on from where it stopped; a thumbnail or live-view block that did not arrive
// whole is refused; the vendor read's length becomes the bytes that arrived.
DeviceControlResult ReadObjectData(const ObjectReadContext& context, ObjectDataRecord& record);
// Reads the request's object from its bytes read to its size in pieces of at most 2 MB and drops the
// data (a picture in the camera's memory is freed once read through). The request is not changed.
DeviceControlResult ReadObjectInChunks(CameraSession& session, const device::TransferRequest& request);

}  // namespace ov::curlew
