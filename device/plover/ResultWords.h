#pragma once
// Named result words of CamletB's device layer (device/ResultWords.h: the helpers and the words of the
// parts both modules share). The word itself, its classes and units are those of the device-control
// records; only the class byte decides what a caller does.
#include "device/ResultWords.h"
#include "device/plover/records/DevCtrlRecords.h"
#include <cstdint>

namespace ov::device {

// Every busy result leaves the entry as this word.
inline constexpr DeviceControlResult kBusyAtEntry = ClassWord(kOvDcClass_NotPossibleNow);  // 0x0A000000

// Words of the entry itself.
inline constexpr DeviceControlResult kModuleNotOpen =
    MakeDeviceControlResult(kOvDcClass_NotOpen, kOvDcUnit_Entry, 0x27);  // 0x03F30027
inline constexpr DeviceControlResult kUnknownCommand =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Entry, 0xBC);  // 0x02F300BC
inline constexpr DeviceControlResult kQueuedObjectReadThrough =
    MakeDeviceControlResult(kOvDcClass_NothingToHandOut, kOvDcUnit_Entry, 0x71);  // 0x11F30071

// Words of the module commands.
inline constexpr DeviceControlResult kAlreadyOpen =
    MakeDeviceControlResult(kOvDcClass_NotPossibleNow, kOvDcUnit_Handlers, 0x37);  // 0x0AF50037
inline constexpr DeviceControlResult kTransportMissing =
    MakeDeviceControlResult(kOvDcClass_NoTransport, kOvDcUnit_Handlers, 0x57);  // 0x04F50057
// A session open while this process has one open already.
inline constexpr DeviceControlResult kSessionAlreadyOpen =
    MakeDeviceControlResult(kOvDcClass_NotPossibleNow, kOvDcUnit_Handlers, 0xB2);  // 0x0AF500B2

// Words of the camera session.
inline constexpr DeviceControlResult kIdentityCheckFailed =
    MakeDeviceControlResult(kOvDcClass_CommFailure, kOvDcUnit_Session, 0x16F);  // 0x05F6016F
inline constexpr DeviceControlResult kSessionClosing =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Session, 0x20C);  // 0x02F6020C
inline constexpr DeviceControlResult kUnknownOperation =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Session, 0x21C);  // 0x02F6021C
inline constexpr DeviceControlResult kSessionClosedDuring =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Session, 0x260);  // 0x02F60260
// The transport lost the camera while a read object was handed out: a lost camera, as the link's own
// answers are, never a bad request.
inline constexpr DeviceControlResult kCutWhileHandingOut =
    MakeDeviceControlResult(kOvDcClass_CommFailure, kOvDcUnit_Session, 0x289);  // 0x05F60289
// The session value asked of a handle that names no open session: the layer keeps none.
inline constexpr DeviceControlResult kSessionValueNoSession =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Handlers, 0x832);  // 0x02F50832
// The transport reported the camera pulled: the session refuses every transaction without sending it.
inline constexpr DeviceControlResult kSessionCameraGone =
    MakeDeviceControlResult(kOvDcClass_CommFailure, kOvDcUnit_Session, 0x2A0);  // 0x05F602A0
// A description of an object failing past the one bound of its descriptions: the object is given up.
inline constexpr DeviceControlResult kDescriptionGivenUp =
    MakeDeviceControlResult(kOvDcClass_ObjectNotRecognised, kOvDcUnit_Session, 0x2B4);  // 0x0BF602B4
inline constexpr DeviceControlResult kDeleteRefused =
    MakeDeviceControlResult(kOvDcClass_NothingToHandOut, kOvDcUnit_Session, 0x29D);  // 0x11F6029D

// The words the cores answer with for CamletB.
inline constexpr EntryWords kEntryWords{kAlreadyOpen, kTransportMissing, kModuleNotOpen, kUnknownCommand, kBusyAtEntry};
inline constexpr SessionWords kSessionWords{kSessionClosing,    kSessionClosedDuring, kSessionCameraGone,
                                            kUnknownOperation,  kCutWhileHandingOut,  kDescriptionGivenUp};

}  // namespace ov::device
