/*
 * Fetches a thumbnail with a single read and passes the decoded picture to the host. Initialize
 * must run before Step, since it links the device control and learns the size to ask for. Step
 * queues the read, takes the entry from the front of the queue at once, and calls the host.
 * Progress counts decoded bytes, not the size the camera named.
 */
#include "framework/command/COvCommandThumbnailAcquire.h"

#include <algorithm>

#include "contracts/DeviceRequestRecords.h"
#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"

namespace ov {
namespace {
constexpr u32 kThumbnailBytes = 57600;
// 160 * 120 pixels at 3 bytes each make 57600.
static_assert(kThumbnailBytes == static_cast<u32>(kOvThumbnailSize));
constexpr u32 kThumbnailWidth = 160;
constexpr u32 kThumbnailHeight = 120;
constexpr u32 kRgbColorSpace = 2;
}  // namespace

bool COvCommandThumbnailAcquire::Initialize() {
    if (!LinkDeviceControl()) return false;
    complete_ = 0;
    requested_ = 0;
    delivered_ = 0;
    ObjectInfoArea info{};
    if (!ReadObjectInfo(&info)) return false;
    // The buffer holds one decoded thumbnail; a larger size from the camera cannot be more than that.
    sizeToRequest_ = std::min(info.thumbnailSize, kThumbnailBytes);
    total_ = kThumbnailBytes;
    Report(0, total_);
    return true;
}

bool COvCommandThumbnailAcquire::QueueThumbnailRead() {
    if (requested_ >= sizeToRequest_) return true;
    // The buffer has room for the whole decoded picture even when the request is smaller: a
    // thumbnailSize of 9000 gives a request of 9000 and a buffer of 57600 bytes. requested_ then
    // equals sizeToRequest_, so a later call queues nothing.
    PendingRead* entry = NewEntry(kThumbnailBytes);
    if (entry == nullptr) return false;
    entry->request.dataKind = 4;
    entry->request.offset = 0;
    entry->request.requestType = kOvObjectData_Thumbnail;
    entry->request.size = sizeToRequest_ - requested_;
    requested_ += entry->request.size;
    // A failed read stays queued until the command goes.
    if (!device_->ReadThumbnail(&entry->request)) return DeviceFailed();
    return true;
}

bool COvCommandThumbnailAcquire::Step() {
    if (!QueueThumbnailRead()) return false;
    // An object without a thumbnail never queues a read: there is nothing to hand over.
    if (queue_.empty()) return Fail(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_Acquire));
    // The buffer is moved out before the pop, which would free it, and lives here until the host
    // has returned.
    std::unique_ptr<u8[]> picture = std::move(queue_.front().buffer);
    delivered_ += queue_.front().request.size;
    queue_.pop_front();
    if (queue_.empty()) complete_ = 1;

    Report(kThumbnailBytes, kThumbnailBytes);
    TARNDataInfoRecord info{};
    info.image.dataKind = kOvTARNDataKind_Thumbnail;
    info.image.totalWidth = kThumbnailWidth;
    info.image.totalHeight = kThumbnailHeight;
    info.image.colorSpace = kRgbColorSpace;
    info.image.left = 0;
    info.image.top = 0;
    info.image.width = kThumbnailWidth;
    info.image.height = kThumbnailHeight;
    // 480 bytes, so rows follow each other without padding.
    info.image.bytesPerRow = kThumbnailWidth * 3;
    info.image.bitsPerComponent[0] = 8;
    info.image.bitsPerComponent[1] = 8;
    info.image.bitsPerComponent[2] = 8;
    info.image.bitsPerComponent[3] = 0;
    info.image.reserved = 0;
    const i32 answer = Deliver(&info, picture.get());
    if (answer != 0) return Fail(kOvErrorKind_DataProcResult, OV_LOC(kOvUnit_Acquire), static_cast<u32>(answer));
    return true;
}

}  // namespace ov
