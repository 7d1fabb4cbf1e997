#include "camfeed/PlaceholderPicture.h"
#include "camfeed/FilterIds.h"
#include <cstring>
#include <new>

namespace ov::camfeed {

namespace {

// The bitmap's pixels as top-down rows of 4 bytes (B, G, R, unused).
bool ReadTopDownBgrx(HBITMAP bitmap, std::vector<BYTE>& bits, LONG& width, LONG& height) {
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight == 0) return false;
    width = info.bmWidth;
    height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    try {
        bits.assign(static_cast<size_t>(width) * height * 4, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    BITMAPINFO want{};
    want.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    want.bmiHeader.biWidth = width;
    want.bmiHeader.biHeight = -height;  // top-down
    want.bmiHeader.biPlanes = 1;
    want.bmiHeader.biBitCount = 32;
    want.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(nullptr);
    if (!dc) return false;
    int rows = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits.data(), &want, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    return rows == height;
}

}  // namespace

bool DrawBitmapIntoFrame(HBITMAP bitmap, BYTE* frame, int width, int height, int stride) {
    if (!bitmap || !frame || width <= 0 || height <= 0 || stride < width * 3) return false;
    std::vector<BYTE> bits;
    LONG sw = 0, sh = 0;
    if (!ReadTopDownBgrx(bitmap, bits, sw, sh)) return false;

    // The largest size with the picture's aspect that fits the frame.
    long long dw = width, dh = height;
    if (static_cast<long long>(sw) * height <= static_cast<long long>(sh) * width)
        dw = static_cast<long long>(sw) * height / sh;
    else
        dh = static_cast<long long>(sh) * width / sw;
    const long long tx = (width - dw) / 2, ty = (height - dh) / 2;

    std::memset(frame, 0, static_cast<size_t>(stride) * height);
    for (long long y = 0; y < dh; ++y) {
        const BYTE* source = bits.data() + static_cast<size_t>(y * sh / dh) * sw * 4;
        // The frame is bottom-up: picture row y lands ty + y rows below the frame's top.
        BYTE* target = frame + static_cast<size_t>(height - 1 - (ty + y)) * stride + tx * 3;
        for (long long x = 0; x < dw; ++x) {
            const BYTE* pixel = source + static_cast<size_t>(x * sw / dw) * 4;
            target[x * 3 + 0] = pixel[0];
            target[x * 3 + 1] = pixel[1];
            target[x * 3 + 2] = pixel[2];
        }
    }
    return true;
}

bool BuildPlaceholderFrame(HINSTANCE module, int width, int height, std::vector<BYTE>& frame) {
    if (!module) return false;  // a null module would mean the system's own bitmaps
    // A DIB section keeps the resource's exact colours whatever the display depth.
    auto bitmap = static_cast<HBITMAP>(
        LoadImageW(module, MAKEINTRESOURCEW(kPlaceholderBitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return false;
    bool ok = false;
    try {
        frame.assign(static_cast<size_t>(width) * height * 3, 0);
        ok = DrawBitmapIntoFrame(bitmap, frame.data(), width, height, width * 3);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    DeleteObject(bitmap);
    if (!ok) frame.clear();
    return ok;
}

}  // namespace ov::camfeed
