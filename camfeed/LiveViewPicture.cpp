/*
 * Turns a live-view block into frame pixels in stages: Decode finds the JPEG, Load copies it into
 * global memory and has OLE decode it, ReadPixels converts the bitmap to 24-bit rows, and Redraw
 * centres those rows into the frame. The rows and their size stay in the decoder, so Redraw also
 * works alone. The members are changed without a lock, so calls on one decoder must not overlap.
 */
#include "base/ByteReader.h"
#include "camfeed/LiveViewPicture.h"
#include "camfeed/base/ComPtr.h"
#include <ole2.h>
#include <olectl.h>
#include <cstring>
#include <new>

namespace ov::camfeed {

LiveViewDecoder::~LiveViewDecoder() {
    if (dc_) DeleteDC(dc_);
    if (memory_) GlobalFree(memory_);
}

// The picture's pixels as 24-bit bottom-up rows, whatever format the decoder produced.
bool LiveViewDecoder::ReadPixels(HBITMAP bitmap) {
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return false;
    // DIB rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) rounded
    // down gives 16.
    const std::size_t rowBytes = (static_cast<std::size_t>(info.bmWidth) * 3 + 3) & ~static_cast<std::size_t>(3);
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(info.bmHeight);
    try {
        if (pixels_.size() < bytes) pixels_.resize(bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!dc_) dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) return false;
    // The rows are overwritten from here on: a failure leaves no picture to draw again.
    pictureWidth_ = pictureHeight_ = 0;
    BITMAPINFO want{};
    want.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    want.bmiHeader.biWidth = info.bmWidth;
    want.bmiHeader.biHeight = info.bmHeight;  // bottom-up, as the frame
    want.bmiHeader.biPlanes = 1;
    want.bmiHeader.biBitCount = 24;
    want.bmiHeader.biCompression = BI_RGB;
    const int rows =
        GetDIBits(dc_, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels_.data(), &want, DIB_RGB_COLORS);
    if (rows != info.bmHeight) return false;
    // Set only after all rows have arrived, because Redraw takes a width above 0 as the sign that
    // pixels_ holds a whole picture.
    pictureWidth_ = info.bmWidth;
    pictureHeight_ = info.bmHeight;
    rowBytes_ = rowBytes;
    return true;
}

// Copies the JPEG into the movable memory block (grown when too small) and lets the platform decode it.
bool LiveViewDecoder::Load(const std::uint8_t* jpeg, std::size_t length) {
    // Decode has ruled out an empty JPEG, so the first call always allocates here and memory_ is
    // not null afterwards.
    if (memoryBytes_ < length) {
        if (memory_) GlobalFree(memory_);
        // Reset before the allocation: if that fails, memory_ is null with size 0, so the next
        // call allocates again and the destructor frees nothing twice.
        memoryBytes_ = 0;
        memory_ = GlobalAlloc(GMEM_MOVEABLE, length);
        if (!memory_) return false;
        memoryBytes_ = length;
    }
    void* p = GlobalLock(memory_);
    if (!p) return false;
    std::memcpy(p, jpeg, length);
    // A block kept from a longer picture: nothing of that one may follow this one's bytes.
    std::memset(static_cast<std::uint8_t*>(p) + length, 0, memoryBytes_ - length);
    GlobalUnlock(memory_);
    ComPtr<IStream> stream;
    // FALSE leaves the block with the decoder when the stream is released, so that it can serve
    // the next picture.
    if (FAILED(CreateStreamOnHGlobal(memory_, FALSE, stream.Put()))) return false;
    ComPtr<IPicture> picture;
    if (FAILED(OleLoadPicture(stream.Get(), static_cast<LONG>(length), FALSE, IID_IPicture, picture.PutVoid())))
        return false;
    OLE_HANDLE handle = 0;
    short type = 0;
    // The bitmap belongs to the picture object, so its pixels are copied out before that object is
    // released on return.
    return SUCCEEDED(picture->get_Type(&type)) && type == PICTYPE_BITMAP && SUCCEEDED(picture->get_Handle(&handle)) &&
           ReadPixels(reinterpret_cast<HBITMAP>(static_cast<std::uintptr_t>(handle)));
}

bool LiveViewDecoder::Decode(const std::uint8_t* bytes, std::size_t count, BYTE* frame, int width, int height,
                             int stride) {
    if (!frame || width <= 0 || height <= 0 || stride < width * 3) return false;
    std::optional<std::size_t> start = FindJpegStart(bytes, count);
    if (!start) return false;
    codec::ByteReader reader(bytes, count);
    if (!reader.Skip(*start)) return false;
    std::span<const std::uint8_t> jpeg = reader.Rest();
    // A block refused before ReadPixels starts overwriting leaves the previous picture in place,
    // and Redraw can still show it.
    if (jpeg.empty() || !Load(jpeg.data(), jpeg.size())) return false;
    return Redraw(frame, width, height, stride);
}

bool LiveViewDecoder::Redraw(BYTE* frame, int width, int height, int stride) const {
    if (!frame || width <= 0 || height <= 0 || stride < width * 3 || pictureWidth_ <= 0) return false;
    const std::size_t frameBytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    // Taken from the current picture and not from pixels_.size(), which may still be that of an
    // earlier, larger one.
    const std::size_t pictureBytes = rowBytes_ * static_cast<std::size_t>(pictureHeight_);
    return CentrePicture({std::span<const std::uint8_t>(pixels_.data(), pictureBytes), pictureWidth_, pictureHeight_,
                          rowBytes_},
                         {std::span<std::uint8_t>(frame, frameBytes), width, height, static_cast<std::size_t>(stride)});
}

bool DecodeLiveViewFrame(const std::uint8_t* bytes, std::size_t count, BYTE* frame, int width, int height, int stride) {
    LiveViewDecoder decoder;
    return decoder.Decode(bytes, count, frame, width, height, stride);
}

}  // namespace ov::camfeed
