/*
 * Writes a buffer to disk as one complete file, in chunks because WriteFile takes a 32-bit count.
 * A failed write or close removes the file, so no partial one remains.
 */
#include "tools/samplehost/OutputFile.h"
#include <windows.h>
#include <cstdio>

namespace ov::samplehost {

bool WriteOutputFile(const std::wstring& path, const void* bytes, std::size_t size) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("  cannot create %ls (system error %lu)\n", path.c_str(), GetLastError());
        return false;
    }
    const auto* at = static_cast<const unsigned char*>(bytes);
    bool ok = true;
    while (ok && size > 0) {
        // At most 1 GiB at a time: 2.5 GiB goes out as 1, 1 and 0.5.
        const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        ok = WriteFile(file, at, chunk, &written, nullptr) && written == chunk;
        at += chunk;
        size -= chunk;
    }
    // Closed before the delete below, because the handle was opened without sharing.
    if (!CloseHandle(file)) ok = false;
    if (!ok) {
        std::printf("  writing %ls failed (system error %lu)\n", path.c_str(), GetLastError());
        DeleteFileW(path.c_str());
    }
    return ok;
}

}  // namespace ov::samplehost
