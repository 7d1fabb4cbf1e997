#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A Unix path from the build (Wine maps it through drive Z:) as a Windows path.
std::wstring DosPath(const std::string& unixPath);
std::vector<std::uint8_t> ReadFileBytes(const std::wstring& path);
std::wstring FixturePath(const char* name);
// A new empty folder in the temporary folder, named by the prefix, the process and a serial number (the next
// free one); ends in a separator. Empty when it cannot be made.
std::wstring NewTestFolder(const wchar_t* prefix);
// Asks until done() holds, for a generous while (20 s) on a loaded machine; answers done().
bool WaitFor(const std::function<bool()>& done);

// Pixels decoded by libjpeg from a fixture: a grid of samples, top-down.
struct ReferencePicture {
    unsigned width = 0, height = 0, step = 0, offset = 0;
    std::vector<std::uint8_t> rgb;  // per sample
    bool Load(const char* name);
};

// The picture centred into a bottom-up 1024x768 RGB24 frame: black around a smaller one, the middle
// of a larger one; every reference sample within a small tolerance.
void ExpectPictureInFrame(const std::vector<BYTE>& frame, const ReferencePicture& ref);
bool PictureInFrame(const std::vector<BYTE>& frame, const ReferencePicture& ref);

// A live-view block as the camera sends it: the 00 01 00 00 header with the JPEG's offset big-endian
// in bytes 8 to 11, padding, then the JPEG.
std::vector<std::uint8_t> CameraBlock(const std::vector<std::uint8_t>& jpeg, std::uint32_t offset);
