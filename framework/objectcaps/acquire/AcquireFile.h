#pragma once
// The file that a disk acquisition writes: created exclusively in the host's folder under a free
// name, written block by block through one open handle, removed again when the transfer does not
// complete (a partial picture under a camera name would pass for a whole one).
#include <string>
#include <string_view>

#include "base/OvTypes.h"
#include "os/Handle.h"

namespace ov::acquire {

class AcquireFile {
public:
    AcquireFile() = default;
    AcquireFile(const AcquireFile&) = delete;
    AcquireFile& operator=(const AcquireFile&) = delete;
    ~AcquireFile() { Discard(); }

    // Creates folder\name, never opening a file that exists: a taken name (even one created a
    // moment ago by someone else) moves on by the counter rule. name becomes the name used.
    // False with the Win32 error (or ERROR_FILENAME_EXCED_RANGE / ERROR_FILE_EXISTS when no name is
    // left) in *error.
    bool Create(std::string_view folder, std::string& name, u32* error);
    bool Write(const void* data, u32 length, u32* error);
    // Closes the finished file; it stays.
    bool Finish(u32* error);
    // Closes and deletes a file that was not finished.
    void Discard();

    bool IsOpen() const { return static_cast<bool>(handle_); }
    const std::string& FullPath() const { return fullPath_; }

private:
    os::Handle handle_;
    std::string fullPath_;
};

}  // namespace ov::acquire
