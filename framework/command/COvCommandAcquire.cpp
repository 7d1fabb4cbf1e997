/*
 * Gives the acquire commands their common ground: interface lookup, lifetime, host procedures and
 * request records built from the object's ids. A derived command calls LinkDeviceControl first,
 * because ReadObjectInfo calls through device_, which is null until then. Errors of the device
 * control are copied by DeviceFailed and local ones set by Fail; both answer false, so a caller
 * can return them directly. NewEntry appends to the queue, and the derived command takes finished
 * blocks from its front.
 */
#include "framework/command/COvCommandAcquire.h"

#include <cstring>
#include <new>

#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

COvCommandAcquire::COvCommandAcquire() = default;

// The two host procedures hold references; device_ does not and must not be released here.
COvCommandAcquire::~COvCommandAcquire() {
    ReleaseInterface(progress_);
    ReleaseInterface(data_);
}

i32 COvCommandAcquire::QueryInterface(u32 iid, void** out) {
    using C = COvCommandAcquire;
    // IOvUnknown is inherited through several bases, so its id is answered with the IOvInitialize
    // one, the same pointer Identity() gives.
    static constexpr InterfaceRow<C> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvInitialize>},
        {kOvIID_Initialize, Self<IOvInitialize>},
        {kOvIID_Error, Part<IOvError, &C::error_>},
        {kOvIID_Parent, Part<IOvParent, &C::parent_>},
        {kOvIID_IDControl, Part<IOvIDControl, &C::ids_>},
        {kOvIID_TaskControl, Self<IOvTaskControl>},
        {kOvIID_DataProcUser, Self<IOvDataProcUser>},
        {kOvIID_ProgressProcUser, Self<IOvProgressProcUser>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

// The count starts at 0, so a holder must call AddRef before its Release can bring the count back
// to 0 and delete the object.
i32 COvCommandAcquire::Release() {
    const i32 left = --refs_;
    if (left == 0) delete this;
    return left;
}

bool COvCommandAcquire::SetProgressProc(u32 command, u32 param, IOvProgressProc* proc) {
    progressCommand_ = command;
    progressParam_ = param;
    // The new procedure is referenced before the old one is released, so setting the same one
    // again cannot drop its last reference in between.
    if (proc != nullptr) proc->AddRef();
    ReleaseInterface(progress_);
    progress_ = proc;
    return true;
}

bool COvCommandAcquire::SetDataProc(IOvDataProc* proc) {
    if (proc != nullptr) proc->AddRef();
    ReleaseInterface(data_);
    data_ = proc;
    return true;
}

bool COvCommandAcquire::LinkDeviceControl() {
    void* out = nullptr;
    if (parent_.QueryParent(kOvIID_RM5DeviceControl, &out) != kOvS_OK || out == nullptr) {
        return Fail(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_Acquire));
    }
    parent_.ReleaseParent();
    // Valid only while something else keeps the device control alive.
    device_ = static_cast<IOvRM5DeviceControl*>(out);
    return true;
}

bool COvCommandAcquire::DeviceFailed() {
    error_.CopyFrom(device_);
    return false;
}

bool COvCommandAcquire::Fail(u32 kind, u32 location, u32 extra) {
    error_.Set(kind, location, extra);
    return false;
}

DeviceValueRecord COvCommandAcquire::ObjectRecord() {
    DeviceValueRecord record{};
    record.deviceId = static_cast<i32>(ids_.GetSourceId());
    record.thirdId = ids_.GetThirdId();
    record.objectHandle = ids_.GetItemId();
    record.dataObjectId = ids_.GetDataObjectId();
    record.objectKind = static_cast<i32>(ids_.GetKind());
    return record;
}

DataReadRequest COvCommandAcquire::TransferRecord() {
    DataReadRequest request{};
    request.sourceId = ids_.GetSourceId();
    request.thirdId = ids_.GetThirdId();
    request.objectHandle = ids_.GetItemId();
    return request;
}

ObjectIdTriple COvCommandAcquire::ObjectIds() { return {ids_.GetSourceId(), ids_.GetThirdId(), ids_.GetItemId()}; }

bool COvCommandAcquire::ReadObjectInfo(ObjectInfoArea* info) {
    DeviceValueRecord record = ObjectRecord();
    if (!device_->GetObjectInfo(&record)) return DeviceFailed();
    // The answer lies in the record's value area and is copied out as raw bytes, so ObjectInfoArea
    // must keep the layout the device control writes.
    std::memcpy(info, &record.value, sizeof *info);
    fileDataType_ = info->fileDataType;
    return true;
}

PendingRead* COvCommandAcquire::NewEntry(u32 size) {
    // Size 0 still allocates one byte, while request.size stays 0.
    auto buffer = std::unique_ptr<u8[]>(new (std::nothrow) u8[size == 0 ? 1 : size]);
    if (!buffer) return Fail(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_Acquire)), nullptr;
    try {
        // The buffer comes first, so a failure of either allocation leaves the queue as it was.
        // List entries do not move, so the returned pointer holds until this entry is removed.
        queue_.emplace_back();
    } catch (const std::bad_alloc&) {
        return Fail(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_Acquire)), nullptr;
    }
    PendingRead& entry = queue_.back();
    entry.request.sourceId = ids_.GetSourceId();
    entry.request.thirdId = ids_.GetThirdId();
    entry.request.objectHandle = ids_.GetItemId();
    entry.request.dataObjectId = ids_.GetDataObjectId();
    entry.request.size = size;
    entry.buffer = std::move(buffer);
    entry.request.buffer = entry.buffer.get();
    return &entry;
}

void COvCommandAcquire::Report(u32 done, u32 total) {
    if (progress_ != nullptr) progress_->Report(progressCommand_, progressParam_, done, total);
}

i32 COvCommandAcquire::Deliver(TARNDataInfoRecord* info, void* data) {
    // Without a host procedure the answer is 0, which the commands take as accepted.
    return data_ != nullptr ? data_->Deliver(info, data) : 0;
}

}  // namespace ov
