#pragma once
// The named result words of Camlet's device stack (the helpers and the words of the shared parts are
// in device/ResultWords.h). Only the class byte decides what a caller does; unit and line trace where
// a word was made.
#include "device/curlew/records/DevCtrlRecords.h"
#include "device/ResultWords.h"

namespace ov::curlew {

using device::ClassWord;
using device::IsBusy;
using device::ResultClass;
using device::Succeeded;

// Classes of Camlet's own words.
inline constexpr std::uint32_t kClass_NotPossibleNow = 0x0B;    // busy, already open, aborted
inline constexpr std::uint32_t kClass_NothingToHandOut = 0x12;  // no queued object, nothing to delete
inline constexpr std::uint32_t kClass_UnknownObject = 0x0C;     // an object the module cannot describe

// Every busy result leaves the entry as this word, and so does a control lock held elsewhere too long.
inline constexpr DeviceControlResult kBusyAtEntry = ClassWord(kClass_NotPossibleNow);  // 0x0B000000

// Words of the entry.
inline constexpr DeviceControlResult kModuleNotOpen =
    MakeDeviceControlResult(kOvDcClass_NotOpen, kOvDcUnit_Entry, 0x27);  // 0x03F30027
inline constexpr DeviceControlResult kUnknownCommand =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Entry, 0x9B);  // 0x02F3009B
inline constexpr DeviceControlResult kQueuedObjectReadThrough =
    MakeDeviceControlResult(kClass_NothingToHandOut, kOvDcUnit_Entry, 0x6B);  // 0x12F3006B

// Words of the module and session commands.
inline constexpr DeviceControlResult kAlreadyOpen =
    MakeDeviceControlResult(kClass_NotPossibleNow, kOvDcUnit_Handlers, 0x36);  // 0x0BF50036
inline constexpr DeviceControlResult kTransportMissing =
    MakeDeviceControlResult(kOvDcClass_NoTransport, kOvDcUnit_Handlers, 0x56);  // 0x04F50056
inline constexpr DeviceControlResult kOpenNoSuchDevice =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Handlers, 0xB0);  // 0x02F500B0
inline constexpr DeviceControlResult kSessionOutOfMemory =
    MakeDeviceControlResult(kOvDcClass_OutOfMemory, kOvDcUnit_Handlers, 0xB4);  // 0x01F500B4
inline constexpr DeviceControlResult kCloseNotSessionHandle =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Handlers, 0xDA);  // 0x02F500DA
inline constexpr DeviceControlResult kSessionValueNoSession =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Handlers, 0x618);  // 0x02F50618
// A device index that is not in the table (also a list record asking for one).
inline constexpr DeviceControlResult kNoSuchDevice =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Handlers, 0x9C);  // 0x02F5009C

// Words of the camera session.
// The transport lost the camera in the middle of a transaction (what MapDriverResult makes of it).
inline constexpr DeviceControlResult kTransportFailed = ClassWord(kOvDcClass_CommFailure);  // 0x05000000
// The camera's DeviceInfo could not be read at the open (its transaction failed or its dataset is cut
// short): the open fails, as CamletB's failed identity check does.
inline constexpr DeviceControlResult kDeviceInfoUnreadable =
    MakeDeviceControlResult(kOvDcClass_CommFailure, kOvDcUnit_Session, 0x16F);  // 0x05F6016F
inline constexpr DeviceControlResult kSessionClosing =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Session, 0x192);  // 0x02F60192
inline constexpr DeviceControlResult kUnknownOperation =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Session, 0x1A2);  // 0x02F601A2
inline constexpr DeviceControlResult kSessionClosedDuring =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Session, 0x1D2);  // 0x02F601D2
// The transport lost the camera while a read object was handed out: a lost camera, as the link's own
// answers are, never a bad request.
inline constexpr DeviceControlResult kCutWhileHandingOut =
    MakeDeviceControlResult(kOvDcClass_CommFailure, kOvDcUnit_Session, 0x1FB);  // 0x05F601FB
// The transport reported the camera pulled: the session refuses every transaction without sending it.
inline constexpr DeviceControlResult kSessionCameraGone =
    MakeDeviceControlResult(kOvDcClass_CommFailure, kOvDcUnit_Session, 0x1C0);  // 0x05F601C0
// A deletion the camera refused (0x90C3 answered 0x200F), or no thumbnail (GetThumb answered 0x2009).
inline constexpr DeviceControlResult kNothingThere =
    MakeDeviceControlResult(kClass_NothingToHandOut, kOvDcUnit_Session, 0x20C);  // 0x12F6020C

// A description of an object failing past the one bound of its descriptions: the object is given up.
inline constexpr DeviceControlResult kDescriptionGivenUp =
    MakeDeviceControlResult(kClass_UnknownObject, kOvDcUnit_Session, 0x224);  // 0x0CF60224

// A word of the entry's command handlers (the camera commands' words use it too).
constexpr DeviceControlResult HandlerWord(std::uint32_t cls, std::uint32_t line) {
    return MakeDeviceControlResult(cls, kOvDcUnit_Handlers, line);
}

// Words of the object reads.
inline constexpr DeviceControlResult kObjectInfoNoSession = HandlerWord(kOvDcClass_BadRequest, 0x473);
inline constexpr DeviceControlResult kObjectClassUnknown = HandlerWord(kClass_UnknownObject, 0x49C);
inline constexpr DeviceControlResult kImageWidthUnknown = HandlerWord(kClass_UnknownObject, 0x4BB);
inline constexpr DeviceControlResult kObjectDataNoSession = HandlerWord(kOvDcClass_BadRequest, 0x51E);
// Length 0 (but for data type 5), or a length without a data pointer.
inline constexpr DeviceControlResult kObjectDataZeroLength = HandlerWord(kOvDcClass_BadRequest, 0x524);
inline constexpr DeviceControlResult kLiveViewLengthWrong = HandlerWord(kOvDcClass_BadRequest, 0x53C);
// The camera kept answering a part short of what was asked: the part never arrived whole.
inline constexpr DeviceControlResult kPartCutShort = HandlerWord(kOvDcClass_BadRequest, 0x52A);
// A live-view block shorter than the block: no whole picture.
inline constexpr DeviceControlResult kLiveViewCut = HandlerWord(kOvDcClass_BadRequest, 0x540);
inline constexpr DeviceControlResult kObjectDataBadType = HandlerWord(kOvDcClass_BadRequest, 0x54E);
inline constexpr DeviceControlResult kThumbnailPictureNoMemory = HandlerWord(kOvDcClass_OutOfMemory, 0x586);
inline constexpr DeviceControlResult kThumbnailWorkNoMemory = HandlerWord(kOvDcClass_OutOfMemory, 0x593);
inline constexpr DeviceControlResult kThumbnailTooLarge = HandlerWord(kOvDcClass_OutOfMemory, 0x59D);
// A thumbnail answer that holds nothing, or a JPEG cut short.
inline constexpr DeviceControlResult kThumbnailCut = HandlerWord(kOvDcClass_BadRequest, 0x5A2);
// The scratch buffer of a read-through could not be allocated.
inline constexpr DeviceControlResult kReadThroughNoMemory = HandlerWord(kOvDcClass_OutOfMemory, 0x5C0);

// Words of the transfer queue.
constexpr DeviceControlResult QueueWord(std::uint32_t cls, std::uint32_t line) {
    return MakeDeviceControlResult(cls, kOvDcUnit_TransferQueue, line);
}
inline constexpr DeviceControlResult kQueueNoBuffer = QueueWord(kOvDcClass_OutOfMemory, 0x8F);
inline constexpr DeviceControlResult kQueueNoRing = QueueWord(kOvDcClass_OutOfMemory, 0x97);
inline constexpr DeviceControlResult kQueueNoThread = QueueWord(kOvDcClass_OutOfMemory, 0xA7);
inline constexpr DeviceControlResult kInfoNotHead = QueueWord(kOvDcClass_BadRequest, 0x251);
inline constexpr DeviceControlResult kInfoTransferFailed = QueueWord(kOvDcClass_CommFailure, 0x271);
inline constexpr DeviceControlResult kInfoTransferAborted = QueueWord(kClass_NotPossibleNow, 0x275);
inline constexpr DeviceControlResult kChunkTransferFailed = QueueWord(kOvDcClass_CommFailure, 0x32D);
inline constexpr DeviceControlResult kChunkTransferAborted = QueueWord(kClass_NotPossibleNow, 0x331);
// Every buffer of the head's object has been handed out already.
inline constexpr DeviceControlResult kChunkAllHandedOut = QueueWord(kClass_NothingToHandOut, 0x341);
// The record's length (or data pointer) leaves no room for the next buffer; the buffer stays.
inline constexpr DeviceControlResult kChunkNoRoom = QueueWord(kOvDcClass_BadRequest, 0x343);
// A schedule that found no request for the handle.
inline constexpr DeviceControlResult kScheduleNoRequest = ClassWord(kOvDcClass_BadRequest);
// An abort or drop of an object that has no request in the queue (or while no queue runs).
inline constexpr DeviceControlResult kNoTransferRequest =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_TransferQueue, 0x1E0);  // 0x02F801E0
inline constexpr DeviceControlResult kHeadNotThisObject =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_TransferQueue, 0x309);  // 0x02F80309

// The words the cores answer with for Camlet.
inline constexpr device::EntryWords kEntryWords{kAlreadyOpen, kTransportMissing, kModuleNotOpen, kUnknownCommand,
                                                kBusyAtEntry};
inline constexpr device::SessionWords kSessionWords{kSessionClosing,   kSessionClosedDuring, kSessionCameraGone,
                                                    kUnknownOperation, kCutWhileHandingOut,  kDescriptionGivenUp};

}  // namespace ov::curlew
