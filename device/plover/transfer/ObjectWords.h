#pragma once
// Result words of the object-information, object-data and transfer-queue commands.
#include "device/plover/ResultWords.h"

namespace ov::device {

constexpr DeviceControlResult HandlerWord(std::uint32_t cls, std::uint32_t line) {
    return MakeDeviceControlResult(cls, kOvDcUnit_Handlers, line);
}
constexpr DeviceControlResult QueueWord(std::uint32_t cls, std::uint32_t line) {
    return MakeDeviceControlResult(cls, kOvDcUnit_TransferQueue, line);
}

// Direct reads.
inline constexpr DeviceControlResult kObjectInfoNoSession = HandlerWord(kOvDcClass_BadRequest, 0x61B);
inline constexpr DeviceControlResult kObjectClassUnknown = HandlerWord(kOvDcClass_ObjectNotRecognised, 0x647);
inline constexpr DeviceControlResult kPictureWidthUnknown = HandlerWord(kOvDcClass_ObjectNotRecognised, 0x6D1);
inline constexpr DeviceControlResult kObjectDataNoSession = HandlerWord(kOvDcClass_BadRequest, 0x734);
inline constexpr DeviceControlResult kObjectDataZeroLength = HandlerWord(kOvDcClass_BadRequest, 0x73A);
inline constexpr DeviceControlResult kObjectDataBadType = HandlerWord(kOvDcClass_BadRequest, 0x763);
// The camera kept answering a part short of what was asked: the part never arrived whole.
inline constexpr DeviceControlResult kPartCutShort = HandlerWord(kOvDcClass_BadRequest, 0x741);
// A live-view block whose picture does not lie whole within what the camera sent.
inline constexpr DeviceControlResult kLiveViewPictureCut = HandlerWord(kOvDcClass_BadRequest, 0x76A);
inline constexpr DeviceControlResult kThumbnailPictureNoMemory = HandlerWord(kOvDcClass_OutOfMemory, 0x7A0);
inline constexpr DeviceControlResult kThumbnailWorkNoMemory = HandlerWord(kOvDcClass_OutOfMemory, 0x7AD);
inline constexpr DeviceControlResult kThumbnailTooLarge = HandlerWord(kOvDcClass_OutOfMemory, 0x7B7);
// A thumbnail answer that holds nothing, or a JPEG cut short.
inline constexpr DeviceControlResult kThumbnailCut = HandlerWord(kOvDcClass_BadRequest, 0x7BC);
inline constexpr DeviceControlResult kLiveViewSizeNoSession = HandlerWord(kOvDcClass_BadRequest, 0x996);
inline constexpr DeviceControlResult kHandleEntryNoSession = HandlerWord(kOvDcClass_BadRequest, 0x9BA);
inline constexpr DeviceControlResult kHandleEntryMissing = HandlerWord(kOvDcClass_BadRequest, 0x9C2);

// The transfer queue.
inline constexpr DeviceControlResult kQueueNoRing = QueueWord(kOvDcClass_OutOfMemory, 0x9D);
inline constexpr DeviceControlResult kQueueNoThread = QueueWord(kOvDcClass_OutOfMemory, 0xAD);
inline constexpr DeviceControlResult kAbortNoRequest = QueueWord(kOvDcClass_BadRequest, 0x1E3);
inline constexpr DeviceControlResult kDropNotHead = QueueWord(kOvDcClass_BadRequest, 0x224);
inline constexpr DeviceControlResult kInfoNotHead = QueueWord(kOvDcClass_BadRequest, 0x25D);
inline constexpr DeviceControlResult kInfoReadAheadFailed = QueueWord(kOvDcClass_CommFailure, 0x27D);
inline constexpr DeviceControlResult kInfoReadAheadAborted = QueueWord(kOvDcClass_NotPossibleNow, 0x281);
inline constexpr DeviceControlResult kChunkNotHead = QueueWord(kOvDcClass_BadRequest, 0x315);
inline constexpr DeviceControlResult kChunkReadAheadFailed = QueueWord(kOvDcClass_CommFailure, 0x339);
inline constexpr DeviceControlResult kChunkReadAheadAborted = QueueWord(kOvDcClass_NotPossibleNow, 0x33D);
// Every piece of the object has been handed out already.
inline constexpr DeviceControlResult kChunkAllHandedOut = QueueWord(kOvDcClass_NothingToHandOut, 0x341);
// The host's record has no buffer for the piece.
inline constexpr DeviceControlResult kChunkNoBuffer = QueueWord(kOvDcClass_BadRequest, 0x343);
// The scratch buffer of a drain could not be allocated.
inline constexpr DeviceControlResult kDrainNoMemory = QueueWord(kOvDcClass_OutOfMemory, 0x3A0);

// The queue's own word for a schedule that found no request.
inline constexpr DeviceControlResult kScheduleNoRequest = ClassWord(kOvDcClass_BadRequest);

}  // namespace ov::device
