#include "framework/curlew/objectcaps/COvCapGetVideoImage.h"

#include <algorithm>

#include "contracts/CapabilityIds.h"
#include "contracts/DeviceRequestRecords.h"
#include "framework/capability/HostData.h"

namespace ov::curlew {

namespace {

// The read command of a movie piece.
constexpr i32 kReadMoviePiece = 5;

}  // namespace

bool COvCapGetVideoImage::Initialize() {
    u32 size = 0;
    if (!BindAndReadObjectSize(size)) return false;
    remaining_ = size;
    delivered_ = size;
    wanted_ = 0;
    buffer_ = nullptr;
    SetDescription(CapabilityDescription{kOvCapId_GetVideoImage, 5,
                                         kOvTARNCapOperation_Get | kOvTARNCapOperation_GetArray, 23930});
    return true;
}

u32 COvCapGetVideoImage::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (!CheckPieceCommand(command, dataType, data)) return kOvStep_Failed;
    TARNVideoChunkRecord record = ReadHost<TARNVideoChunkRecord>(data);
    wanted_ = record.length;
    buffer_ = record.buffer;
    if (command == kOvTARNCommand_CapGet) {
        record.length = remaining_;
        WriteHost(data, record);
        return kOvStep_Done;
    }
    if (remaining_ == 0) return Fail(kOvErrorKind_BadValue);
    if (wanted_ != 0 && buffer_ == nullptr) return Fail(kOvErrorKind_BadValue);
    if (!ReadFromDevice() && Error().GetCode() != kOvErrorKind_DeviceStateRefused) return kOvStep_Failed;
    record.delivered = delivered_;
    WriteHost(data, record);
    return kOvStep_Done;
}

bool COvCapGetVideoImage::ReadFromDevice() {
    DataReadRequest request{};
    request.sourceId = Binding().Ids()->GetSourceId();
    request.objectHandle = Binding().Ids()->GetItemId();
    request.requestType = kReadMoviePiece;
    request.size = std::min(wanted_, remaining_);
    request.lastChunk = wanted_ == 0 ? 1 : 0;
    request.buffer = buffer_;
    const u32 asked = request.size;
    if (!Binding().Control()->ReadVideoImage(&request)) return Binding().CopyDeviceError(*this);
    // Never more than was asked for, whatever the answer says.
    delivered_ = std::min(request.size, asked);
    remaining_ -= delivered_;
    return true;
}

}  // namespace ov::curlew
