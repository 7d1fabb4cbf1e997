/*
 * Hands the camera's live-view block to the host through a buffer whose size is fixed before any
 * picture is read. Initialize binds the device control, subscribes to the two status capabilities
 * and sizes the buffer. From then on OnIDChanged grants or withdraws the GetArray operation as
 * those two values change. A permitted CapGetArray checks the host's array, refills the buffer
 * through ReadFromDevice and copies it out, while CapGet answers with the header alone. The
 * buffer, its size and the byte header change together in ResizeBuffer.
 */
#include "framework/objectcaps/liveview/COvCapGetLiveViewImage.h"

#include <cstring>
#include <new>

#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/HostData.h"
#include "framework/interfaces/IOvIDObserver.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {
constexpr CapabilityDescription kDescription{kOvCapId_GetLiveViewImage, 5,
                                             kOvTARNCapOperation_Get | kOvTARNCapOperation_GetArray, 22930};
constexpr i32 kLargestPictureSize = 3;
}  // namespace

COvCapGetLiveViewImage::~COvCapGetLiveViewImage() {
    ReleaseInterface(status_);
    ReleaseInterface(imageStatus_);
}

// Looks up another capability, keeps its integer interface in *out and subscribes this object to
// it. The old *out is released only once the new interface is in hand, so a failed lookup leaves
// it in place. A sibling without the observer interface is accepted without a subscription.
bool COvCapGetLiveViewImage::TakeSibling(IOvCapabilityManager& manager, u32 capabilityId, IOvTransInteger** out) {
    IOvUnknown* sibling = manager.Find(capabilityId);
    IOvTransInteger* value = QueryAs<IOvTransInteger>(sibling, kOvIID_TransInteger);
    if (value == nullptr) {
        Fail(kOvErrorKind_Unexpected);
        return false;
    }
    ReleaseInterface(*out);
    *out = value;
    if (IOvIDObserverSubject* subject = QueryAs<IOvIDObserverSubject>(sibling, kOvIID_IDObserverSubject)) {
        subject->Attach(static_cast<IOvIDObserver*>(this));
        subject->Release();
    }
    return true;
}

bool COvCapGetLiveViewImage::Initialize() {
    OvRef<IOvCapabilityManager> manager;
    if (!binding_.Bind(*this, LinkDeviceControl(), &manager)) return false;
    if (!TakeSibling(*manager.get(), kOvCapId_LiveViewStatus, &status_)) return false;
    if (!TakeSibling(*manager.get(), kOvCapId_LiveViewImageStatus, &imageStatus_)) return false;
    ResizeBuffer(0);
    SizePictureBuffer();  // a camera that cannot say leaves an empty picture, not a failed open
    SetDescription(kDescription);
    // Must follow SetDescription, whose operation bits this call edits to match the siblings'
    // present values. Flag 0 keeps this first pass from firing an event.
    return OnIDChanged(kOvCapId_LiveViewStatus, 0);
}

// Frees the old buffer before asking for the new one, so two blocks are not held at once, and the
// old picture is gone even if the allocation fails. The size is recorded only when memory was
// obtained, so callers detect failure by comparing bufferSize_ with what they asked for.
void COvCapGetLiveViewImage::ResizeBuffer(u32 size) {
    buffer_.reset();
    bufferSize_ = 0;
    if (size != 0) {
        buffer_.reset(new (std::nothrow) u8[size]);
        if (buffer_) bufferSize_ = size;
    }
    SetByteHeader(bufferSize_);
}

bool COvCapGetLiveViewImage::SizePictureBuffer() {
    // Mode and size are both saved before either is changed, because the block size is asked for
    // under temporary settings.
    DeviceValueRecord keptMode = binding_.Request();
    if (!binding_.Call(WrapperPosition::GetLiveViewImageMode, &keptMode)) return binding_.CopyDeviceError(*this);
    DeviceValueRecord keptSize = binding_.Request();
    if (!binding_.Call(WrapperPosition::GetLiveViewImageSize, &keptSize)) return binding_.CopyDeviceError(*this);
    DeviceValueRecord hint = binding_.Request();
    if (!binding_.Call(WrapperPosition::GetLiveViewImageModeHint, &hint)) return binding_.CopyDeviceError(*this);
    DeviceValueRecord mode = binding_.Request();
    // A hint of 2 selects mode 0 and any other hint mode 5, the same choice
    // COvCapLiveViewStatus::Initialize makes.
    mode.value.current = hint.value.current == 2 ? 0 : 5;
    if (!binding_.Call(WrapperPosition::SetLiveViewImageMode, &mode)) return binding_.CopyDeviceError(*this);
    DeviceValueRecord largest = binding_.Request();
    largest.value.current = kLargestPictureSize;
    if (!binding_.Call(WrapperPosition::SetLiveViewImageSize, &largest)) return binding_.CopyDeviceError(*this);
    DeviceValueRecord block = binding_.Request();
    if (!binding_.Control()->GetLiveViewBufferSize(&block)) return binding_.CopyDeviceError(*this);

    bool sized = true;
    const u32 wanted = static_cast<u32>(block.value.current);
    // The comparison is unsigned, so an answer of -1 becomes 4294967295 and is refused before any
    // allocation. A block of exactly 16777216 bytes still passes.
    if (wanted > kMaxPictureBytes) {
        ResizeBuffer(0);
        Fail(kOvErrorKind_SizeMismatch);
        sized = false;
    } else if (wanted != bufferSize_) {
        ResizeBuffer(wanted);
        if (bufferSize_ != wanted) {
            Fail(kOvErrorKind_OutOfMemory);
            sized = false;
        }
    }
    // The camera's own choices come back whatever the sizing gave.
    if (!binding_.Call(WrapperPosition::SetLiveViewImageMode, &keptMode)) return binding_.CopyDeviceError(*this);
    if (!binding_.Call(WrapperPosition::SetLiveViewImageSize, &keptSize)) return binding_.CopyDeviceError(*this);
    return sized;
}

u32 COvCapGetLiveViewImage::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    DeviceValueRecord status = binding_.Request();
    binding_.Control()->CheckDeviceStatus(&status);  // only the flags count
    const bool refused = (status.value.current & kOvDeviceStatus_LiveViewRefused) != 0;
    if (command != kOvTARNCommand_CapGet && command != kOvTARNCommand_CapGetArray)
        return Fail(kOvErrorKind_NotPermitted);
    if ((Operations() & OperationBitOf(command)) == 0) return Fail(kOvErrorKind_NotPermitted);
    // Comes after the permission checks, so a CapGetArray whose operation bit is withdrawn gives
    // NotPermitted even while the camera refuses live view. A permitted CapGet is refused here as
    // well.
    if (refused) return Fail(kOvErrorKind_LiveViewRefused);
    if (dataType != kOvTARNDataType_ArrayPtr) return Fail(kOvErrorKind_WrongDataType);
    if (HostPointer(data) == nullptr) return Fail(kOvErrorKind_BadValue);
    if (command == kOvTARNCommand_CapGet) {
        GetArrayHeader(static_cast<TARNArrayRecord*>(HostPointer(data)));
        return kOvStep_Done;
    }
    const TARNArrayRecord record = ReadHost<TARNArrayRecord>(data);
    // With a block of 1000 bytes, an array of 999 one-byte elements is refused. A larger array is
    // accepted and only its first 1000 bytes are written.
    if (static_cast<u32>(record.elementSize * record.elementCount) < bufferSize_)
        return Fail(kOvErrorKind_SizeMismatch);
    if (!ReadFromDevice()) {
        // NotPermitted from the read is reported to the host as a live-view refusal.
        // DeviceStateRefused goes on to the copy below, and other kinds end the step as failed
        // with the error left by the read.
        const u32 kind = Error().GetCode();
        if (kind == kOvErrorKind_NotPermitted) return Fail(kOvErrorKind_LiveViewRefused);
        if (kind != kOvErrorKind_DeviceStateRefused) return kOvStep_Failed;
    }
    if (bufferSize_ != 0) {
        // Checked only when there are bytes to copy, so an empty block succeeds with a null data
        // pointer.
        if (record.data == nullptr) return Fail(kOvErrorKind_BadValue);
        std::memcpy(record.data, buffer_.get(), bufferSize_);
    }
    return kOvStep_Done;
}

bool COvCapGetLiveViewImage::ReadFromDevice() {
    // ReadPicture writes the reported size back into its argument, so a local copy is passed and
    // bufferSize_ keeps the allocated length.
    u32 size = bufferSize_;
    return binding_.ReadPicture(*this, buffer_.get(), size);
}

bool COvCapGetLiveViewImage::OnIDChanged(u32 capabilityId, u32 flag) {
    if (capabilityId != kOvCapId_LiveViewStatus && capabilityId != kOvCapId_LiveViewImageStatus) return true;
    const bool ready = status_ != nullptr && imageStatus_ != nullptr &&
                       status_->GetValue() == static_cast<i32>(kOvLiveViewStatus_On) && imageStatus_->GetValue() == 1;
    // Only the GetArray bit is touched. If the live-view status goes from 3 to 4 while a picture
    // is ready, the bit is cleared, and the event fires because the mask changed. A repeated
    // report with the same outcome fires nothing.
    const u32 before = Operations();
    const u32 after = ready ? (before | kOvTARNCapOperation_GetArray) : (before & ~kOvTARNCapOperation_GetArray);
    SetOperations(after);
    if (flag != 0 && after != before) FireEvent(kOvCapEvent_DescriptionChanged, kOvCapId_GetLiveViewImage);
    return true;
}

}  // namespace ov
