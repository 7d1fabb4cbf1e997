/*
 * Serves the live-view picture out of a fixed buffer inside the object. CapGet answers the array
 * header alone; CapGetArray checks the host's block, reads a picture into the buffer and copies it
 * out. Whether CapGetArray is offered follows the watched status capability, through OnIDChanged.
 */
#include "framework/curlew/objectcaps/COvCapGetLiveViewImage.h"

#include <algorithm>
#include <cstring>

#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/HostData.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::curlew {

namespace {
constexpr CapabilityDescription kDescription{kOvCapId_GetLiveViewImage, 5,
                                             kOvTARNCapOperation_Get | kOvTARNCapOperation_GetArray, 22930};
constexpr u32 kLiveViewOn = 1;
constexpr CapCommandRule kRules[] = {
    {kOvTARNCommand_CapGet, DataTypeBits(kOvTARNDataType_ArrayPtr)},
    {kOvTARNCommand_CapGetArray, DataTypeBits(kOvTARNDataType_ArrayPtr)},
};
constexpr SiblingRow kSiblings[] = {{kOvCapId_LiveViewStatus, kOvIID_TransInteger, true}};
}  // namespace

bool COvCapGetLiveViewImage::Initialize() {
    OvRef<IOvCapabilityManager> manager;
    if (!binding_.Bind(*this, LinkDeviceControl(), &manager)) return false;
    mask_ = manager->GetMask();
    if (!siblings_.Take(*manager.get(), kSiblings, this, Error())) return false;
    SetByteHeader(kPictureBytes);
    SetDescription(kDescription);
    // Comes last, because it reads the status through siblings_ and adjusts the operations of the
    // description just set. Flag 0 keeps it from firing an event.
    return OnIDChanged(kOvCapId_LiveViewStatus, 0);
}

u32 COvCapGetLiveViewImage::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (!CheckCommand(kRules, command, dataType, data)) return kOvStep_Failed;
    if (command == kOvTARNCommand_CapGet) {
        GetArrayHeader(static_cast<TARNArrayRecord*>(HostPointer(data)));
        return kOvStep_Done;
    }
    const TARNArrayRecord record = ReadHost<TARNArrayRecord>(data);
    // Taken before the read, which may change the header: if the block was checked against 50,304
    // bytes and the read reports 40,000, only 40,000 are copied.
    const u64 wanted = ByteSize();  // as the command found it
    // Widened to 64 bits before multiplying; in 32 bits, 65,536 times 65,536 would wrap to 0.
    if (static_cast<u64>(record.elementSize) * record.elementCount != wanted) return Fail(kOvErrorKind_SizeMismatch);
    if (record.data == nullptr) return Fail(kOvErrorKind_BadValue);
    // A refusal for the device's state does not fail the command: the host then gets what buffer_
    // holds.
    if (!ReadFromDevice() && Error().GetCode() != kOvErrorKind_DeviceStateRefused) return kOvStep_Failed;
    // Never more than the host's block, whatever the read reported.
    std::memcpy(record.data, buffer_, static_cast<std::size_t>(std::min<u64>(Header().elementCount, wanted)));
    return kOvStep_Done;
}

bool COvCapGetLiveViewImage::ReadFromDevice() {
    u32 size = kPictureBytes;
    if (!binding_.ReadPicture(*this, buffer_, size)) return false;
    // The clamp keeps the header within buffer_ should a larger size come back.
    SetByteHeader(std::min(size, kPictureBytes));
    return true;
}

bool COvCapGetLiveViewImage::OnIDChanged(u32 capabilityId, u32 flag) {
    if (capabilityId != kOvCapId_LiveViewStatus) return true;
    const bool on = siblings_.Integer(kOvCapId_LiveViewStatus) == static_cast<i32>(kLiveViewOn);
    const u32 before = Operations();
    // Any status other than 1 takes GetArray away; the other operations stay as they were.
    const u32 after = on ? (before | kOvTARNCapOperation_GetArray) : (before & ~kOvTARNCapOperation_GetArray);
    SetOperations(after);
    if (flag != 0 && after != before) FireEvent(kOvCapEvent_DescriptionChanged, kOvCapId_GetLiveViewImage);
    return true;
}

}  // namespace ov::curlew
