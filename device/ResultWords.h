#pragma once
// Result-word helpers and the words of the device-layer parts that both modules share: the transport
// binding and the retrying transaction. Each module names its own words beside these.
#include "contracts/DevCtrlCommon.h"
#include <cstdint>

namespace ov::device {

using ov::DeviceControlResult;

constexpr DeviceControlResult ClassWord(std::uint32_t resultClass) { return resultClass << 24; }
constexpr std::uint32_t ResultClass(DeviceControlResult r) { return DeviceControlClass(r); }
constexpr bool Succeeded(DeviceControlResult r) { return DeviceControlSucceeded(r); }
constexpr bool IsBusy(DeviceControlResult r) { return DeviceControlClass(r) == kOvDcClass_Busy; }


// The transport's busy status; coming out of Transact, the link stayed busy through its retry.
inline constexpr DeviceControlResult kBusyTransport = ClassWord(kOvDcClass_Busy);  // 0xFE000000
// The transport lost the connection to the camera (or the link is dead: every transaction fails).
inline constexpr DeviceControlResult kTransportLost = ClassWord(kOvDcClass_CommFailure);  // 0x05000000

// Words of the PTP string reader (property codec unit): the camera's answer is shorter than its own
// fields and counts say; a string longer than its destination.
inline constexpr DeviceControlResult kPropAnswerTruncated =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_PropertyCodec, 0x340);  // 0x02F40340
inline constexpr DeviceControlResult kPropStringTooLong =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_PropertyCodec, 0x343);  // 0x02F40343

// The words a module's entry and module commands answer with; each module hands its own to the cores.
struct EntryWords {
    DeviceControlResult alreadyOpen;       // module open while it is open
    DeviceControlResult transportMissing;  // module open without a transport to bind
    DeviceControlResult moduleNotOpen;     // module close, or a command, while it is closed
    DeviceControlResult unknownCommand;    // a command number without a handler
    DeviceControlResult busyAtEntry;       // every busy word leaves the entry as this one
};

// The words a module's camera session answers with when it refuses a transaction; each module hands its
// own to the session core.
struct SessionWords {
    DeviceControlResult closing;             // the session is closing: only the event poll gets through
    DeviceControlResult closedDuring;        // it began closing while the transaction ran
    DeviceControlResult cameraGone;          // the transport reported the camera pulled
    DeviceControlResult unknownOperation;    // no row in the module's operation table
    DeviceControlResult cutWhileHandingOut;  // the transport failed while a read object was handed out
    // A description failing past the one bound of the object's descriptions: given up. Of the module's
    // class for an object it refuses (its codec's, its object table's), which every judge takes for good.
    DeviceControlResult givenUp;
};

// Words of the transport binding.
inline constexpr DeviceControlResult kNoDeviceIndex =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Transport, 0x125);  // 0x02F20125

}  // namespace ov::device
