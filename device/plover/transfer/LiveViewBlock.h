#pragma once
// When CamletB counts a live-view block as read: the block begins with the camera's header (00 01 00 00,
// the JPEG's offset big-endian in bytes 8 to 11) and the JPEG at that offset ends within the bytes the
// camera sent. A block without that header is not judged by its picture; an answer too short to hold
// a header holds no picture at all. Pure code on the bounded reader.
#include <cstdint>
#include <span>

#include "base/ByteReader.h"
#include "base/JpegExtent.h"

namespace ov::device {

inline constexpr std::uint32_t kLiveViewHeaderMark = 0x00010000;

inline bool HoldsWholeLiveViewPicture(std::span<const std::uint8_t> block) {
    codec::ByteReader in(block);
    std::uint32_t mark = 0, offset = 0;
    if (!in.U32BE(mark)) return false;
    if (mark != kLiveViewHeaderMark) return true;
    if (!in.Skip(4) || !in.U32BE(offset) || offset >= block.size()) return false;
    return codec::JpegLength(block.subspan(offset)).has_value();
}

}  // namespace ov::device
