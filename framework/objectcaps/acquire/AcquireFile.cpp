/*
 * Creates a new file under a free name, fills it block by block and keeps it only when the
 * transfer ends well. Create has to succeed first, since Write and Finish refuse to work without
 * an open handle. That handle also marks the file as unfinished: Discard, run by the destructor
 * and by a new Create, deletes only while it is open, so a file that Finish closed stays.
 */
#include "framework/objectcaps/acquire/AcquireFile.h"

#include <windows.h>

#include "framework/objectcaps/acquire/AcquireFileName.h"

namespace ov::acquire {
namespace {

// Enough for any counter a real folder can need; a folder that defeats it fails instead of looping.
constexpr unsigned kMaxCounter = 100000;

bool NameTaken(DWORD error, const std::string& fullPath) {
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return true;
    // A folder of that name answers access denied.
    return error == ERROR_ACCESS_DENIED && GetFileAttributesA(fullPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

// Each counter step changes the last candidate, not the first name: after ABCD0001.JPG come
// ABCD0000.JPG, ABCD0001.JPG again, ABCD0002.JPG, and at n = 10 ABCD00010.JPG.
bool AcquireFile::Create(std::string_view folder, std::string& name, u32* error) {
    Discard();
    std::string candidate = name;
    for (unsigned n = 0;; ++n) {
        std::string full;
        if (!JoinFolder(folder, candidate, full)) {
            *error = ERROR_FILENAME_EXCED_RANGE;
            return false;
        }
        // The counter itself can form a device name: a taken COMX.JPG leads to COM0.JPG up to
        // COM9.JPG, all skipped here, and then to COM10.JPG.
        if (!IsReservedDeviceName(candidate)) {
            // CREATE_NEW tests for the name and creates the file in one step, so nobody can take
            // the name in between.
            HANDLE h = CreateFileA(full.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h != INVALID_HANDLE_VALUE) {
                handle_.Reset(h);
                fullPath_ = std::move(full);
                name = std::move(candidate);
                return true;
            }
            // Read before NameTaken, whose attribute query can overwrite the thread's last error.
            const DWORD why = GetLastError();
            if (!NameTaken(why, full)) {
                *error = why;
                return false;
            }
        }
        if (n == kMaxCounter) {
            *error = ERROR_FILE_EXISTS;
            return false;
        }
        if (!ApplyCounter(candidate, n)) {
            *error = ERROR_FILENAME_EXCED_RANGE;
            return false;
        }
    }
}

bool AcquireFile::Write(const void* data, u32 length, u32* error) {
    if (!handle_) {
        *error = ERROR_INVALID_HANDLE;
        return false;
    }
    const auto* bytes = static_cast<const char*>(data);
    while (length != 0) {
        DWORD written = 0;
        if (!WriteFile(handle_.Get(), bytes, length, &written, nullptr)) {
            *error = GetLastError();
            return false;
        }
        // A success that wrote nothing would keep this loop running forever.
        if (written == 0) {
            *error = ERROR_WRITE_FAULT;
            return false;
        }
        bytes += written;
        length -= written;
    }
    return true;
}

bool AcquireFile::Finish(u32* error) {
    if (!handle_) {
        *error = ERROR_INVALID_HANDLE;
        return false;
    }
    // Buffered bytes that cannot reach the disk are a failed write too.
    const bool closed = CloseHandle(handle_.Release()) != 0;
    // Release has already emptied handle_, so Discard would do nothing; the failed file has to be
    // deleted here.
    if (!closed) {
        *error = GetLastError();
        DeleteFileA(fullPath_.c_str());
        fullPath_.clear();
        return false;
    }
    return true;
}

void AcquireFile::Discard() {
    if (!handle_) return;
    // Closed first: the handle does not share delete access, so DeleteFileA would fail while it is
    // open.
    handle_.Reset();
    DeleteFileA(fullPath_.c_str());
    fullPath_.clear();
}

}  // namespace ov::acquire
