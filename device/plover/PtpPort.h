#pragma once
// What a handler needs of the camera: one PTP transaction at a time. The camera session stands behind
// it in the module; fuzzing puts a scripted camera there.
#include "device/plover/ResultWords.h"
#include "device/PtpTransaction.h"

namespace ov::device {

class PtpPort {
public:
    virtual ~PtpPort() = default;
    // Runs the transaction; `dataLength` comes back as the bytes transferred, never more than the buffer.
    virtual DeviceControlResult Transact(PtpTransaction& t) = 0;
};

}  // namespace ov::device
