/*
 * Scripts both ends of an image acquisition in memory. Handlers registered on the device control
 * answer camera requests from a table of objects and a computed byte pattern, while the progress
 * and data procedures record what the host is handed. Both sides append to one log through a
 * borrowed pointer, so its order shows how device calls and host callbacks interleave, and the log
 * has to outlive them. The source, disk, item and data objects supply the interface tree around
 * that, handing out interfaces by id and counting each reference on the object that was asked.
 */
#include "AcquireFakes.h"

#include "contracts/ErrorKinds.h"

#include <algorithm>
#include <cstring>

#include "framework/interfaces/InterfaceIds.h"

namespace ov::acqtest {
namespace {

// The caller casts to the exact interface before the pointer becomes void*, because the receiver
// reads it back as that type and no base adjustment can happen afterwards. The reference is
// counted on self even when itf points at a member such as error or ids.
template <class T, class Self>
i32 AnswerAs(Self* self, T* itf, void** out) {
    *out = itf;
    self->AddRef();
    return kOvS_OK;
}

// Clears the output, so a caller that ignores the result finds null and not a stale pointer.
i32 NoInterface(void** out) {
    *out = nullptr;
    return kOvE_NoInterface;
}

// Builds the log format that expectations compare against: Line("read", 0, 8388608) gives "read 0
// 8388608".
std::string Line(const char* what, u64 a, u64 b) {
    return std::string(what) + " " + std::to_string(a) + " " + std::to_string(b);
}

}  // namespace

// Ends each line with a newline, the last one too, so {"a", "b"} becomes "a\nb\n" and an empty log
// becomes an empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// ---- device control ----

AcquireCamera::AcquireCamera(std::vector<std::string>* log) : log_(log) {
    using testsupport::DeviceCall;
    using testsupport::DeviceOp;
    // The handlers capture this, so the camera must stay at its address for as long as control can
    // call them. Successful info and name queries leave no log line; only their refusals do.
    control.On(DeviceOp::GetObjectInfo, [this](DeviceCall& c) {
        auto it = objects.find(c.handle);
        if (it == objects.end()) return Refuse("info");
        // Value-initialised, so fields not set below reach the caller as zero.
        ObjectInfoArea area{};
        area.fileDataType = it->second.fileDataType;
        area.objectSize = it->second.size;
        area.blockSize = kBlock;
        area.thumbnailSize = it->second.thumbnailSize;
        std::memcpy(&c.liveRecord->value, &area, sizeof area);
        return true;
    });
    control.On(DeviceOp::GetFileName, [this](DeviceCall& c) {
        auto it = objects.find(c.handle);
        if (it == objects.end()) return Refuse("name");
        const std::string& text = it->second.name;
        const std::size_t n = std::min<std::size_t>(text.size(), c.textSize - 1);
        std::memcpy(c.text, text.data(), n);
        c.text[n] = '\0';
        return true;
    });
    control.On(DeviceOp::ReadDataChunk, [this](DeviceCall& c) {
        DataReadRequest* request = c.request;
        // Counted before the comparisons, which makes the script numbers 1-based and lets 0 mean
        // that no read is affected.
        ++reads;
        // Logged before the size can be shortened, so the line shows what was asked for.
        log_->push_back(Line("read", request->offset, request->size) + " last " + std::to_string(request->lastChunk));
        // Checked before anything is copied, so a refused read leaves the buffer untouched, and
        // this wins if both script numbers name the same read.
        if (reads == failReadAt) return Refuse("read");
        // Written back into the request, which is how the caller learns how many bytes it really
        // got.
        if (reads == shortReadAt) request->size = shortReadBytes;
        auto* bytes = static_cast<u8*>(request->buffer);
        // The pattern depends on the absolute offset, not the position in the chunk, so joined
        // chunks give the same bytes whatever the chunk size. With handle 2, offset 3 gives 3 * 7
        // + 2 = 23. The handle is not looked up in objects here.
        for (u32 i = 0; i < request->size; ++i) bytes[i] = PatternByte(request->objectHandle, request->offset + i);
        // The short read fails only after its bytes are in the buffer, so the caller has both
        // partial data and an error to deal with.
        if (reads == shortReadAt) {
            log_->push_back("read short " + std::to_string(request->size));
            return control.Refuse(kOvErrorKind_ShortChunkRead);
        }
        return true;
    });
    control.On(DeviceOp::ReadThumbnail, [this](DeviceCall& c) {
        DataReadRequest* request = c.request;
        log_->push_back(Line("thumbnail", request->requestType, request->size));
        if (request->size < kThumbnailBytes) return Refuse("thumbnail");
        auto* bytes = static_cast<u8*>(request->buffer);
        // The XOR changes the low byte of the handle, so a thumbnail never matches the image
        // pattern of the same object: for handle 2 the first byte is 87, not 2. A larger request
        // still gets just kThumbnailBytes bytes.
        for (u32 i = 0; i < kThumbnailBytes; ++i) bytes[i] = PatternByte(request->objectHandle ^ 0x55, i);
        return true;
    });
    control.On(DeviceOp::MarkTransferComplete, [this](DeviceCall& c) {
        log_->push_back(Line("complete", static_cast<u64>(c.deviceId), c.handle));
        return true;
    });
    control.On(DeviceOp::EndDataRead, [this](DeviceCall& c) {
        log_->push_back(Line("end", c.request->sourceId, c.request->objectHandle));
        return true;
    });
    control.On(DeviceOp::AbortDataRead, [this](DeviceCall& c) {
        log_->push_back(Line("abort", c.request->sourceId, c.request->objectHandle));
        return true;
    });
    control.On(DeviceOp::RemoveObject, [this](DeviceCall& c) {
        log_->push_back(Line("remove", c.ids->deviceId, c.ids->handle));
        return true;
    });
    control.On(DeviceOp::DeleteDramImage, [this](DeviceCall& c) {
        const DeviceValueRecord* record = c.liveRecord;
        // The cast keeps param1 to 32 bits before Line widens it, so a value with the top bit set
        // is logged as an unsigned 32-bit number.
        log_->push_back(Line("delete", static_cast<u64>(record->deviceId), static_cast<u32>(record->param1)) + " " +
                        std::to_string(record->param2));
        return true;
    });
}

// Logs the refusal and fails the call with kind 3; handlers return its result directly.
bool AcquireCamera::Refuse(const char* what) {
    log_->push_back(std::string(what) + " refused");
    return control.Refuse(3);
}

// ---- host procedures ----

i32 ProgressCap::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_Unknown || iid == kOvIID_ProgressProc)
        return AnswerAs(this, static_cast<IOvProgressProc*>(this), out);
    return NoInterface(out);
}

void ProgressCap::Report(u32 command, u32 param, u32 done, u32 total) {
    log_->push_back(Line("progress", done, total) + " (" + std::to_string(command) + "," + std::to_string(param) + ")");
}

i32 DataCap::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_Unknown || iid == kOvIID_DataProc) return AnswerAs(this, static_cast<IOvDataProc*>(this), out);
    return NoInterface(out);
}

// Copies the record and the data, so the caller may reuse its buffer afterwards. A disk file
// delivery carries a null-terminated name and adds to fileNames, not blocks, so indexes into infos
// and blocks can differ.
i32 DataCap::Deliver(TARNDataInfoRecord* info, void* data) {
    infos.push_back(*info);
    if (info->dataKind == kOvTARNDataKind_AcquiredImage && info->file.diskFile == 1) {
        fileNames.emplace_back(static_cast<const char*>(data));
        log_->push_back("file " + fileNames.back());
    } else {
        // A thumbnail's length comes from its geometry: 480 bytes per row and 120 rows make 57600
        // bytes.
        const u32 length = info->dataKind == kOvTARNDataKind_Thumbnail ? info->image.bytesPerRow * info->image.height
                                                                       : info->file.length;
        const auto* bytes = static_cast<const u8*>(data);
        blocks.emplace_back(bytes, bytes + length);
        log_->push_back(info->dataKind == kOvTARNDataKind_Thumbnail
                            ? Line("picture", info->image.width, info->image.height)
                            : Line("deliver", info->file.start, info->file.length));
    }
    // Runs after the delivery is recorded and logged, so the hook can already inspect it, and
    // before the answer is chosen, so it can still change answers.
    if (during) during();
    const std::size_t index = infos.size() - 1;
    return index < answers.size() ? answers[index] : 0;
}

// ---- source, item, data object ----

i32 DiskCap::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_Unknown || iid == kOvIID_TransGeneric)
        return AnswerAs(this, static_cast<IOvTransGeneric*>(this), out);
    if (iid == kOvIID_Error) return AnswerAs(this, static_cast<IOvError*>(&error), out);
    return NoInterface(out);
}

// Copies the text, which must be non-null and null-terminated.
bool DiskCap::SetData(const void* data) {
    folder = static_cast<const char*>(data);
    return true;
}

bool DiskCap::GetData(void* buffer, u32* length) {
    if (buffer == nullptr) {
        *length = static_cast<u32>(folder.size());
        return true;
    }
    if (*length < folder.size()) {
        error.Set(4, 0);
        return false;
    }
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return true;
}

// There are two interface bases, so Unknown is always answered through the boolean one, which
// keeps the returned pointer the same for each query.
i32 FakeSource::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_Unknown || iid == kOvIID_TransBoolean)
        return AnswerAs(this, static_cast<IOvTransBoolean*>(this), out);
    if (iid == kOvIID_CapabilityManager) return AnswerAs(this, static_cast<IOvCapabilityManager*>(this), out);
    return NoInterface(out);
}

// The history keeps repeated writes of the same value too, while a test that sets transfer
// directly leaves no entry.
bool FakeSource::SetValue(bool value) {
    transfer = value;
    transferWrites.push_back(value);
    return true;
}

// Hands out the pointer without adding a reference.
IOvUnknown* FakeSource::Find(u32 capabilityId) {
    return capabilityId == 57 && disk != nullptr ? static_cast<IOvUnknown*>(disk) : nullptr;
}

i32 FakeItem::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_Unknown) return AnswerAs(this, static_cast<IOvUnknown*>(this), out);
    if (iid == kOvIID_Parent) return AnswerAs(this, static_cast<IOvParent*>(&parent), out);
    return NoInterface(out);
}

// Every object starts with the same ids and differs only in kind. The camera is borrowed and must
// outlive the object.
FakeDataObject::FakeDataObject(u32 kind, AcquireCamera* camera) : device(camera) {
    ids.SetModuleId(1);
    ids.SetSourceId(0x10);
    ids.SetThirdId(0);
    ids.SetItemId(0x20000001);
    ids.SetDataObjectId(4);
    ids.SetKind(kind);
}

i32 FakeDataObject::QueryInterface(u32 iid, void** out) {
    switch (iid) {
    case kOvIID_Unknown:
    case kOvIID_CapabilityManager:
        return AnswerAs(this, static_cast<IOvCapabilityManager*>(this), out);
    case kOvIID_Error:
        return AnswerAs(this, static_cast<IOvError*>(&error), out);
    case kOvIID_Parent:
        return AnswerAs(this, static_cast<IOvParent*>(&parent), out);
    case kOvIID_IDControl:
        return AnswerAs(this, static_cast<IOvIDControl*>(&ids), out);
    case kOvIID_CommandControl:
        return AnswerAs(this, static_cast<IOvCommandControl*>(&queue), out);
    case kOvIID_RM5DeviceControl:
        return AnswerAs(this, static_cast<IOvRM5DeviceControl*>(&device->control), out);
    default:
        return NoInterface(out);
    }
}

// Uses find and not the index operator, so asking for an unknown id does not insert an empty
// entry.
IOvUnknown* FakeDataObject::Find(u32 capabilityId) {
    auto it = caps.find(capabilityId);
    return it == caps.end() ? nullptr : it->second;
}

}  // namespace ov::acqtest
