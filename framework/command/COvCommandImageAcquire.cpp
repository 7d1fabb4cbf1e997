#include "framework/command/COvCommandImageAcquire.h"

#include <windows.h>

#include <new>

#include "contracts/CapabilityIds.h"
#include "contracts/DeviceRequestRecords.h"
#include "contracts/ErrorKinds.h"
#include "framework/objectcaps/acquire/AcquireFileName.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvTransGeneric.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {
namespace {
constexpr u32 kFileNameBufferSize = 256;
}  // namespace

COvCommandImageAcquire::~COvCommandImageAcquire() { ReleaseInterface(transfer_); }

bool COvCommandImageAcquire::Initialize() {
    if (!LinkDeviceControl()) return false;
    complete_ = 0;
    nextOffset_ = 0;
    delivered_ = 0;
    fileName_.clear();

    ObjectInfoArea info{};
    if (!ReadObjectInfo(&info)) return false;
    totalLength_ = info.objectSize;
    blockSize_ = info.blockSize;
    // A block size of 0 would never advance.
    if (blockSize_ == 0) return Fail(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_Acquire));

    char name[kFileNameBufferSize] = {};
    DeviceValueRecord record = ObjectRecord();
    if (!device_->GetFileName(&record, name, sizeof name)) return DeviceFailed();
    name[sizeof name - 1] = '\0';
    fileName_ = acquire::WithExtensionDot(name);

    OvRef<IOvCapabilityManager> sourceCaps;
    if (!FindSource(&sourceCaps)) return false;
    if (!ReadFolder(sourceCaps.get())) return false;

    progressTotal_ = totalLength_;
    Report(0, totalLength_);
    return true;
}

// Capability -> data object -> item -> source, each through its parent link.
bool COvCommandImageAcquire::FindSource(OvRef<IOvCapabilityManager>* sourceCaps) {
    OvRef<IOvParent> link(QueryParentAs<IOvParent>(&parent_, kOvIID_Parent));  // the capability's
    for (int up = 0; up < 2 && link; ++up) link.Reset(QueryParentAs<IOvParent>(link.get(), kOvIID_Parent));
    if (!link) return Fail(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_Acquire));
    // link is the item's: its parent is the source.
    IOvTransBoolean* transfer = QueryParentAs<IOvTransBoolean>(link.get(), kOvIID_TransBoolean);
    if (transfer == nullptr) return Fail(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_Acquire));
    ReleaseInterface(transfer_);
    transfer_ = transfer;
    sourceCaps->Reset(QueryParentAs<IOvCapabilityManager>(link.get(), kOvIID_CapabilityManager));
    if (!*sourceCaps) return Fail(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_Acquire));
    return true;
}

bool COvCommandImageAcquire::ReadFolder(IOvCapabilityManager* sourceCaps) {
    folder_.clear();
    OvRef<IOvTransGeneric> text =
        QueryRef<IOvTransGeneric>(sourceCaps->Find(kOvCapId_AcceptDiskAcquisition), kOvIID_TransGeneric);
    if (!text) return true;
    u32 length = 0;
    if (!text->GetData(nullptr, &length)) return error_.CopyFrom(text.get()), false;
    if (length == 0) return true;
    if (length > acquire::kMaxFullPathLength) return FileFailed(ERROR_FILENAME_EXCED_RANGE, OV_LOC(kOvUnit_Acquire));
    auto buffer = std::unique_ptr<char[]>(new (std::nothrow) char[length + 1]);
    if (!buffer) return Fail(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_Acquire));
    if (!text->GetData(buffer.get(), &length)) return error_.CopyFrom(text.get()), false;
    buffer[length] = '\0';
    folder_ = buffer.get();
    return true;
}

bool COvCommandImageAcquire::QueueNextChunk() {
    u32 size = blockSize_;
    i32 last = 0;
    if (nextOffset_ >= totalLength_ || totalLength_ - nextOffset_ <= blockSize_) {
        size = totalLength_ > nextOffset_ ? totalLength_ - nextOffset_ : 0;
        last = 1;
    }
    if (size == 0) return true;  // everything has been requested

    PendingRead* entry = NewEntry(size);
    if (entry == nullptr) return false;
    entry->request.dataKind = 3;
    entry->request.callback = entry;  // the entry's completion object; reads complete inside the call
    entry->request.callbackContext = this;
    entry->request.lastChunk = last;
    entry->request.offset = nextOffset_;
    entry->request.requestType = kOvObjectData_Part;

    if (!device_->ReadDataChunk(&entry->request)) {
        DeviceFailed();
        if (shortRead_ != ShortChunkRead::CountsAsRequested || error_.GetCode() != kOvErrorKind_ShortChunkRead) {
            queue_.pop_back();
            return false;
        }
        // A short read: its block holds what the device control read (the size it left), and the bytes
        // asked for count as requested, so a short last block ends the transfer.
        if (entry->request.size > size) {
            queue_.pop_back();
            return Fail(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_Acquire));
        }
        nextOffset_ += size;
        return true;
    }
    // The read may shorten the block; it can never have filled more than the buffer, and a block
    // of nothing would never get the transfer anywhere.
    if (entry->request.size == 0 || entry->request.size > size) {
        queue_.pop_back();
        return Fail(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_Acquire));
    }
    nextOffset_ += entry->request.size;
    return true;
}

void COvCommandImageAcquire::TakeOldestChunk(DataChunk* chunk) {
    if (queue_.empty()) {
        // An empty object: nothing was ever requested, and it is complete as it stands.
        chunk->offset = totalLength_;
        chunk->length = 0;
        return;
    }
    PendingRead& oldest = queue_.front();
    chunk->lastFlag = oldest.request.lastChunk;
    chunk->offset = oldest.request.offset;
    chunk->length = oldest.request.size;
    chunk->data = std::move(oldest.buffer);
    queue_.pop_front();
    delivered_ += chunk->length;
}

u32 COvCommandImageAcquire::ChunkStatus() {
    if (!queue_.empty() || nextOffset_ < totalLength_) return kStatusBlock;
    SetTransfer(false);
    complete_ = 1;
    return kStatusLast;
}

// The host has the last block: the picture is taken, and only now does the device control hear so. A
// block the host refused leaves it untaken, the host's to try again.
bool COvCommandImageAcquire::FinishTransfer() {
    device_->MarkTransferComplete(static_cast<i32>(ids_.GetSourceId()), ids_.GetItemId());
    ObjectIdTriple ids = ObjectIds();
    device_->RemoveObject(&ids);
    DataReadRequest end = TransferRecord();
    return device_->EndDataRead(&end) || DeviceFailed();
}

bool COvCommandImageAcquire::Step() {
    SetTransfer(complete_ == 0);
    if (!QueueNextChunk()) return false;
    DataChunk chunk;
    TakeOldestChunk(&chunk);
    const bool toDisk = !folder_.empty();

    // On disk the block is written before anything on the camera changes: a file that cannot be
    // written must leave the camera's object as it was.
    if (toDisk && !SaveChunkToFile(chunk, IsLastChunk())) {
        CancelTransfer();
        return false;
    }

    if (ChunkStatus() == kStatusLast) totalLength_ = chunk.offset + chunk.length;

    TARNDataInfoRecord info{};
    info.file.dataKind = kOvTARNDataKind_AcquiredImage;
    info.file.fileDataType = fileDataType_;
    info.file.totalLength = totalLength_;
    info.file.start = chunk.offset;
    info.file.length = chunk.length;
    info.file.diskFile = 0;
    info.file.removeAfter = 1;
    if (!toDisk && chunk.length != 0) {
        const i32 answer = Deliver(&info, chunk.data.get());
        if (answer != 0) {
            Report(progressTotal_, progressTotal_);
            return Fail(kOvErrorKind_DataProcResult, OV_LOC(kOvUnit_Acquire), static_cast<u32>(answer));
        }
    }
    if (complete_ != 0 && !FinishTransfer()) return false;

    const u32 done = delivered_ == totalLength_ ? progressTotal_ : delivered_;
    Report(done, progressTotal_);
    chunk.data.reset();

    if (toDisk && complete_ != 0) return NotifyFile();
    return true;
}

bool COvCommandImageAcquire::SaveChunkToFile(const DataChunk& chunk, bool last) {
    u32 why = 0;
    if (chunk.offset == 0 || !file_.IsOpen()) {
        if (chunk.offset != 0) return FileFailed(ERROR_INVALID_HANDLE, OV_LOC(kOvUnit_Acquire));
        std::string name = acquire::SafeBaseName(fileName_);
        if (!file_.Create(folder_, name, &why)) return FileFailed(why, OV_LOC(kOvUnit_Acquire));
        fileName_ = name;
    }
    if (chunk.length != 0 && !file_.Write(chunk.data.get(), chunk.length, &why)) {
        return FileFailed(why, OV_LOC(kOvUnit_Acquire));
    }
    if (last && !file_.Finish(&why)) return FileFailed(why, OV_LOC(kOvUnit_Acquire));
    return true;
}

bool COvCommandImageAcquire::FileFailed(u32 win32Error, u32 location) {
    file_.Discard();
    return Fail(kOvErrorKind_FileAccess, location, win32Error);
}

// The transfer ends without touching the camera's object: its read is cancelled and dropped, so that
// the camera's later pictures still come through, and the picture stays on the camera.
void COvCommandImageAcquire::CancelTransfer() {
    DataReadRequest cancel = TransferRecord();
    device_->AbortDataRead(&cancel);
    DataReadRequest end = TransferRecord();
    device_->EndDataRead(&end);
    queue_.clear();
    complete_ = 0;
    SetTransfer(false);
}

bool COvCommandImageAcquire::NotifyFile() {
    std::string full = file_.FullPath();
    TARNDataInfoRecord info{};
    info.file.dataKind = kOvTARNDataKind_AcquiredImage;
    info.file.fileDataType = fileDataType_;
    info.file.totalLength = totalLength_;
    info.file.start = 0;
    info.file.length = totalLength_;
    info.file.diskFile = 1;
    info.file.removeAfter = 0;
    const i32 answer = Deliver(&info, full.data());
    if (answer != 0) return Fail(kOvErrorKind_DataProcResult, OV_LOC(kOvUnit_Acquire), static_cast<u32>(answer));
    return true;
}

void COvCommandImageAcquire::Abort() {
    if (device_ == nullptr) return;  // never initialised
    DataReadRequest cancel = TransferRecord();
    if (!device_->AbortDataRead(&cancel)) error_.CopyFrom(device_);
    ObjectIdTriple ids = ObjectIds();
    device_->RemoveObject(&ids);
    queue_.clear();
    file_.Discard();
    SetTransfer(true);
    complete_ = 0;
}

}  // namespace ov
