#include "base/ByteReader.h"
#include "camfeed/LiveViewPicture.h"
#include "camfeed/base/ComPtr.h"
#include <ole2.h>
#include <olectl.h>
#include <cstring>
#include <vector>

namespace ov::camfeed {

namespace {

// The picture's pixels as 24-bit bottom-up rows, whatever format the decoder produced.
struct Pixels {
    int width = 0, height = 0;
    std::size_t rowBytes = 0;
    std::vector<BYTE> bytes;
};

bool ReadPixels(HBITMAP bitmap, Pixels& out) {
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return false;
    out.width = info.bmWidth;
    out.height = info.bmHeight;
    out.rowBytes = (static_cast<std::size_t>(out.width) * 3 + 3) & ~static_cast<std::size_t>(3);
    try {
        out.bytes.resize(out.rowBytes * out.height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    BITMAPINFO want{};
    want.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    want.bmiHeader.biWidth = out.width;
    want.bmiHeader.biHeight = out.height;  // bottom-up, as the frame
    want.bmiHeader.biPlanes = 1;
    want.bmiHeader.biBitCount = 24;
    want.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return false;
    int rows = GetDIBits(dc, bitmap, 0, static_cast<UINT>(out.height), out.bytes.data(), &want, DIB_RGB_COLORS);
    DeleteDC(dc);
    return rows == out.height;
}

// Copies the JPEG into a movable memory block and lets the platform decode it.
bool LoadPicture(const std::uint8_t* jpeg, std::size_t length, Pixels& out) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, length);
    if (!memory) return false;
    bool ok = false;
    if (void* p = GlobalLock(memory)) {
        std::memcpy(p, jpeg, length);
        GlobalUnlock(memory);
        ComPtr<IStream> stream;
        if (SUCCEEDED(CreateStreamOnHGlobal(memory, FALSE, stream.Put()))) {
            ComPtr<IPicture> picture;
            if (SUCCEEDED(
                    OleLoadPicture(stream.Get(), static_cast<LONG>(length), FALSE, IID_IPicture, picture.PutVoid()))) {
                OLE_HANDLE handle = 0;
                short type = 0;
                if (SUCCEEDED(picture->get_Type(&type)) && type == PICTYPE_BITMAP &&
                    SUCCEEDED(picture->get_Handle(&handle)))
                    ok = ReadPixels(reinterpret_cast<HBITMAP>(static_cast<std::uintptr_t>(handle)), out);
            }
        }
    }
    GlobalFree(memory);
    return ok;
}

}  // namespace

bool DecodeLiveViewFrame(const std::uint8_t* bytes, std::size_t count, BYTE* frame, int width, int height, int stride) {
    if (!frame || width <= 0 || height <= 0 || stride < width * 3) return false;
    std::optional<std::size_t> start = FindJpegStart(bytes, count);
    if (!start) return false;
    codec::ByteReader reader(bytes, count);
    if (!reader.Skip(*start)) return false;
    std::span<const std::uint8_t> jpeg = reader.Rest();
    Pixels picture;
    if (jpeg.empty() || !LoadPicture(jpeg.data(), jpeg.size(), picture)) return false;

    const std::size_t frameBytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    return CentrePicture({picture.bytes, picture.width, picture.height, picture.rowBytes},
                         {std::span<std::uint8_t>(frame, frameBytes), width, height, static_cast<std::size_t>(stride)});
}

}  // namespace ov::camfeed
