/*
 * Copies the JPEG bytes into a memory stream, lets OLE load a picture from it and reads the
 * picture's bitmap back through GDI as 32-bit pixels. Decode fills the caller's Decoded with the
 * size and the pixels; At then points to the four bytes of one pixel, blue first, and does not
 * check the position against the size.
 */
#pragma once
// Decodes a JPEG with the platform's picture loader (COM must be initialised), for checking what the
// simulated camera sends.
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bgra;  // top-down
    const std::uint8_t* At(int x, int y) const { return bgra.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

inline bool Decode(const std::vector<std::uint8_t>& jpeg, Decoded& out) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, jpeg.size());
    if (!mem) return false;
    std::memcpy(GlobalLock(mem), jpeg.data(), jpeg.size());
    GlobalUnlock(mem);
    IStream* stream = nullptr;
    // TRUE makes the stream own the memory block, so releasing the stream frees it.
    if (FAILED(CreateStreamOnHGlobal(mem, TRUE, &stream))) return false;
    IPicture* pic = nullptr;
    HRESULT hr =
        OleLoadPicture(stream, static_cast<LONG>(jpeg.size()), FALSE, IID_IPicture, reinterpret_cast<void**>(&pic));
    stream->Release();
    if (FAILED(hr) || !pic) return false;
    OLE_HANDLE handle = 0;
    pic->get_Handle(&handle);
    HBITMAP bmp = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
    BITMAP info{};
    bool ok = GetObject(bmp, sizeof info, &info) != 0;
    if (ok) {
        out.width = info.bmWidth;
        out.height = info.bmHeight;
        out.bgra.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = out.width;
        // A negative height asks GDI for rows from the top down, the order At counts in.
        bi.bmiHeader.biHeight = -out.height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        HDC dc = GetDC(nullptr);
        ok = GetDIBits(dc, bmp, 0, static_cast<UINT>(out.height), out.bgra.data(), &bi, DIB_RGB_COLORS) == out.height;
        ReleaseDC(nullptr, dc);
    }
    // The bitmap belongs to the picture, so the picture is released after the pixels have been
    // copied.
    pic->Release();
    return ok;
}

}  // namespace
