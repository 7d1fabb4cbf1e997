/*
 * Hands a movie to the host piece by piece while counting down what remains. Operation gives
 * ServeChunk two callbacks: one stores the host's length and buffer, which ReadFromDevice works
 * from, and the other puts delivered_ into the answer.
 */
#include "framework/curlew/objectcaps/COvCapGetVideoImage.h"

#include <algorithm>

#include "contracts/CapabilityIds.h"
#include "contracts/DeviceRequestRecords.h"

namespace ov::curlew {

namespace {

// The read command of a movie piece.
constexpr i32 kReadMovieChunk = 5;

}  // namespace

bool COvCapGetVideoImage::Initialize() {
    u32 size = 0;
    if (!BindAndReadObjectSize(size)) return false;
    remaining_ = size;
    // Until a read replaces it, delivered_ stands at the whole object's size.
    delivered_ = size;
    wanted_ = 0;
    buffer_ = nullptr;
    DescribeChunks(kOvCapId_GetVideoImage, 23930);
    return true;
}

u32 COvCapGetVideoImage::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    return ServeChunk<TARNVideoChunkRecord>(
        command, dataType, data, remaining_,
        [this](const TARNVideoChunkRecord& asked) {
            wanted_ = asked.length;
            buffer_ = asked.buffer;
        },
        [this](TARNVideoChunkRecord& answer) { answer.delivered = delivered_; });
}

bool COvCapGetVideoImage::ReadFromDevice() {
    DataReadRequest request{};
    request.sourceId = Binding().Ids()->GetSourceId();
    request.objectHandle = Binding().Ids()->GetItemId();
    request.requestType = kReadMovieChunk;
    // With 1,000 bytes remaining and 4,096 wanted, 1,000 are asked for.
    request.size = std::min(wanted_, remaining_);
    request.lastChunk = wanted_ == 0 ? 1 : 0;
    request.buffer = buffer_;
    const u32 asked = request.size;
    if (!Binding().Control()->ReadVideoImage(&request)) return Binding().CopyDeviceError(*this);
    // Never more than was asked for, whatever the answer says.
    delivered_ = std::min(request.size, asked);
    // Cannot go below zero: delivered_ is at most asked, and asked at most remaining_.
    remaining_ -= delivered_;
    return true;
}

}  // namespace ov::curlew
