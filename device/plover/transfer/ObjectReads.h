#pragma once
// Direct reads of camera objects: their information, their data (thumbnail, parts, live-view block,
// vendor data of operation 0x9400), the live-view buffer size and the deferred objects' handle entries.
// The transfer thread reads through the same two functions.
#include "device/plover/ResultWords.h"
#include "device/plover/records/DevCtrlRecords.h"
#include <cstdint>

namespace ov::device {

class CameraSession;

// What the object reads need of the device layer.
struct ObjectReadContext {
    CameraSession* session = nullptr;   // null: no session for the record's session handle
    std::uint32_t maxTransferSize = 0;  // the transport's limit per transaction; 0 none
};

// Command 7 for classes 11 and 12; the transfer thread, FillTransferInfo and the camera commands too.
DeviceControlResult ReadObjectInfo(const ObjectReadContext& context, ObjectInfoRecord& record);
// Command 8 (data types 0, 1, 2 and 7). A part answered short is read on from where it stopped; a
// thumbnail or a live-view block whose picture did not arrive whole is refused; the live-view block's
// and the vendor piece's length become the bytes that arrived.
DeviceControlResult ReadObjectData(const ObjectReadContext& context, ObjectDataRecord& record);
// Command 19.
DeviceControlResult ReadLiveViewBufferSize(CameraSession* session, LiveViewBufferSizeRecord& record);
// Command 18 for classes 11 and 12.
DeviceControlResult TakeHandleMapEntry(CameraSession* session, HandleEntryRecord& record);

}  // namespace ov::device
