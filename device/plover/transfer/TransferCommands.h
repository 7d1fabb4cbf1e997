#pragma once
// The object commands of OvDevCtrlEntry (7, 8, 18, 19) and the transfer queue of the device layer, as
// the session commands, the event poll and the camera commands reach it.
#include "device/plover/ResultWords.h"
#include "device/plover/transfer/ObjectReads.h"
#include "device/plover/transfer/TransferQueue.h"
#include "device/session/ObjectCommands.h"
#include <cstdint>

namespace ov::device {

class ModuleState;

// Command 8's data types that reach the transfer queue (ObjectDataCommandOf); objects the read-ahead
// does not hold, those of the direct handle class among them, are read directly.
inline constexpr ObjectDataTypes kQueuedObjectDataTypes{kOvObjectData_Thumbnail, kOvObjectData_Part,
                                                        kOvObjectData_AbortTransfer, kOvObjectData_DropTransfer};

// ---- command handlers ----
DeviceControlResult ObjectInfoCommand(ModuleState& layer, void* record);          // 7
DeviceControlResult ObjectDataCommand(ModuleState& layer, void* record);          // 8
DeviceControlResult HandleEntryCommand(ModuleState& layer, void* record);         // 18
DeviceControlResult LiveViewBufferSizeCommand(ModuleState& layer, void* record);  // 19

// ---- the layer's transfer queue ----
// The process's queue is registered with ModuleState::Instance() when the module loads, so every
// session it creates reaches the queue. A test layer gets its own with AttachTransferQueue before its
// session is opened.
void AttachTransferQueue(ModuleState& layer, TransferQueue& queue);
TransferQueue* QueueOf(ModuleState& layer);
// Open and close of a session: starts the read-ahead thread for the session handle (1) and stops it.
// Start's failure (no ring, no thread) need not fail the open.
DeviceControlResult StartTransferQueue(ModuleState& layer, std::int32_t sessionHandle);
void StopTransferQueue(ModuleState& layer);

// The object reads with the layer's session for the record's session handle and the transport's limit.
ObjectReadContext ReadContext(ModuleState& layer, std::int32_t sessionHandle);

// When the request is queued and its size still 0: reads its object information and stores size and
// file name; false when that fails. True otherwise.
bool FillTransferInfo(ModuleState& layer, std::int32_t sessionHandle, TransferRequest& request);

}  // namespace ov::device
