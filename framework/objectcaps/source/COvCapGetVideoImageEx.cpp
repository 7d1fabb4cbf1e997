/*
 * Streams a movie object to the host in requests that share one running remainder. Initialize
 * fixes the total size and clears the counters; Operation then stores the wanted length and
 * buffer, and ReadFromDevice consumes them piece by piece.
 */
#include "framework/objectcaps/source/COvCapGetVideoImageEx.h"

#include <algorithm>
#include <cstring>

#include "contracts/DeviceRequestRecords.h"

namespace ov {

namespace {

constexpr u32 kSizeFromRecordingInfo = 0xFFFFFFFFu;
constexpr u64 kLargestPiece = 0xFFFFFFFFu;

}  // namespace

bool COvCapGetVideoImageEx::Initialize() {
    u32 objectSize = 0;
    if (!BindAndReadObjectSize(objectSize)) return false;
    u64 size = objectSize;
    // A 32-bit size of all ones cannot state the length, so the 64-bit total from the recording
    // info replaces it.
    if (size == kSizeFromRecordingInfo) {
        DeviceValueRecord recording = Binding().Request();
        if (!Binding().Control()->GetRecordingInfo(&recording)) return Binding().CopyDeviceError(*this);
        RecordingInfoArea area{};
        std::memcpy(&area, &recording.value, sizeof area);
        size = static_cast<u64>(area.totalSize);
    }
    remaining_ = size;
    wanted_ = 0;
    delivered_ = 0;
    lastPosition_ = 0;
    buffer_ = nullptr;
    DescribeChunks(kOvCapId_GetVideoImageEx, 28900);
    return true;
}

u32 COvCapGetVideoImageEx::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    // The first callback takes the host's request, and the second fills in the answer from the
    // counters.
    return ServeChunk<TARNVideoDataRecord>(
        command, dataType, data, remaining_,
        [this](const TARNVideoDataRecord& asked) {
            wanted_ = asked.length;
            buffer_ = static_cast<u8*>(asked.buffer);
        },
        [this](TARNVideoDataRecord& answer) {
            answer.position = lastPosition_;
            answer.delivered = delivered_;
        });
}

bool COvCapGetVideoImageEx::ReadFromDevice() {
    DataReadRequest request{};
    request.sourceId = Binding().Ids()->GetSourceId();
    request.objectHandle = Binding().Ids()->GetItemId();
    request.requestType = kOvObjectData_VendorData;
    delivered_ = 0;
    for (;;) {
        request.buffer = buffer_;
        // True only for a request that starts with length 0, because the loop returns as soon as a
        // piece brings wanted_ down to 0.
        const bool closing = wanted_ == 0;
        if (closing) {
            request.lastChunk = 1;  // tells the camera that the transfer ends; the size stays
        } else {
            // Each piece must fit the 32-bit size field: 5,000,000,000 wanted bytes, if that many
            // remain, are asked for as 4,294,967,295 and then 705,032,705.
            request.size = static_cast<u32>(std::min({wanted_, remaining_, kLargestPiece}));
        }
        const u32 asked = request.size;
        if (!Binding().Control()->ReadVideoImage(&request)) return Binding().CopyDeviceError(*this);
        // The closing piece puts nothing in the host's buffer; no piece counts beyond what it asked for.
        const u32 n = closing ? 0 : std::min(request.size, asked);
        delivered_ += n;
        // Since n never exceeds the piece asked for, neither unsigned counter can wrap below 0.
        remaining_ -= n;
        wanted_ -= n;
        buffer_ += n;
        // Two 32-bit answers form the 64-bit position, with secondAnswer as the upper half.
        lastPosition_ = static_cast<u64>(request.offset) | (static_cast<u64>(request.secondAnswer) << 32);
        if (wanted_ == 0 || remaining_ == 0 || n == 0) return true;  // a piece of nothing ends the read
    }
}

}  // namespace ov
