#pragma once
// What the event poll and the deletion of camera objects ask of the transfer queue and the object
// reads: a new object queued for read-ahead, a queued object's request cancelled, and an object's
// information read or its data read through and dropped. The transfer queue provides them; the
// defaults answer as a module without read-ahead: nothing queued, no request, nothing readable.
#include "device/curlew/records/DevCtrlRecords.h"
#include <cstdint>

namespace ov::curlew {

class ObjectTransferHooks {
public:
    virtual ~ObjectTransferHooks() = default;

    // Appends a request for the handle and schedules it.
    virtual void EnqueueAndSchedule(std::uint32_t) {}
    // The camera frees the handle's object once it is read through: its data are not read ahead before
    // the host reads them.
    virtual void WaitForHost(std::uint32_t) {}

    // What cancelling a handle's request found.
    struct CancelledTransfer {
        enum class Found { NoRequest, Done, Cancelled } found = Found::NoRequest;
        bool scheduled = false;       // the thread had been told to read it
        std::uint32_t size = 0;       // 0: not known yet
        std::uint32_t bytesRead = 0;  // what the thread had read of it
        std::uint32_t fileNameLength = 0;
    };
    // Removes the handle's request (a read in progress is stopped first).
    virtual CancelledTransfer CancelTransfer(std::uint32_t) { return {}; }

    // The object's information (command 7's direct read).
    virtual DeviceControlResult ReadObjectInfo(std::uint32_t, ObjectInfoRecord&) { return kNoObjectReads; }
    // Reads the object from `from` to `size` in chunks and drops the data, so the camera frees it.
    virtual DeviceControlResult ReadObjectThrough(std::uint32_t, std::uint32_t /*from*/, std::uint32_t /*size*/) {
        return kNoObjectReads;
    }

    static constexpr DeviceControlResult kNoObjectReads =
        MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_TransferQueue, 0x1E1);
};

}  // namespace ov::curlew
