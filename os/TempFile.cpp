/*
 * Keeps bytes in a temporary file that Create makes and Read and Write reach by offset; before a
 * successful Create both answer false.
 */
#include "os/TempFile.h"

namespace ov::os {

namespace {

// Splits the 64-bit offset into halves: 0x100000010 gives Offset 0x10 and OffsetHigh 1.
OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

}  // namespace

bool TempFile::Create(const char* prefix) {
    char folder[MAX_PATH + 1] = {};
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof folder, folder);
    // A buffer that is too small is reported as the size needed, hence the upper check.
    if (length == 0 || length > MAX_PATH) return false;
    // A unique name made by the system; the file it leaves is opened again to be deleted at close.
    if (GetTempFileNameA(folder, prefix, 0, path) == 0) return false;
    HANDLE h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // With no handle open, nothing else would delete the file GetTempFileNameA made.
        DeleteFileA(path);
        return false;
    }
    file_.Reset(h);
    return true;
}

bool TempFile::Write(std::uint64_t offset, const void* bytes, std::uint32_t length) {
    if (!file_) return false;
    OVERLAPPED at = At(offset);
    DWORD written = 0;
    return WriteFile(file_.Get(), bytes, length, &written, &at) && written == length;
}

bool TempFile::Read(std::uint64_t offset, void* bytes, std::uint32_t length) {
    if (!file_) return false;
    OVERLAPPED at = At(offset);
    DWORD read = 0;
    // A read that crosses the end of the file fails, though the buffer may already hold part of
    // the data.
    return ReadFile(file_.Get(), bytes, length, &read, &at) && read == length;
}

}  // namespace ov::os
