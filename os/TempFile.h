#pragma once
// A file of the process's own in the user's temporary folder, for bytes too large to keep in memory: the
// system deletes it as its handle closes (also when the process ends without closing it), and nothing
// else can open it meanwhile. Reads and writes name their offset; they fail rather than move less.
#include <windows.h>

#include <cstdint>

#include "os/Handle.h"

namespace ov::os {

class TempFile {
public:
    TempFile() = default;
    TempFile(TempFile&&) noexcept = default;
    TempFile& operator=(TempFile&&) noexcept = default;

    // Creates the file, prefix the first letters of its name; false when it cannot be had.
    bool Create(const char* prefix);
    bool IsOpen() const { return static_cast<bool>(file_); }
    bool Write(std::uint64_t offset, const void* bytes, std::uint32_t length);
    bool Read(std::uint64_t offset, void* bytes, std::uint32_t length);
    // Closes it: the system deletes it.
    void Close() { file_.Reset(); }

private:
    Handle file_;
};

}  // namespace ov::os
