#pragma once
// The module's own copy of a picture the camera frees once it has been read through (a picture in its
// memory): whoever reads such a picture's data from the camera (the read-ahead, or the host's own reads
// after the read-ahead failed) writes each piece here, so that when the host's acquire fails after the
// camera has freed it, the picture is not lost. The copy lies in a temporary file of the module's own
// (os::TempFile) rather than in memory: a picture may be large, and several may wait for the host to try
// again; the system deletes the file as the copy goes. When that file cannot be made or written (a full
// disk, no rights in the temporary folder), the copy moves to memory with what the file held, as losing
// the picture is worse. Made at the first piece; a piece that cannot be stored, that leaves a gap or that
// lies past the picture's size spoils the copy (Whole() is false from then on).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "os/TempFile.h"

namespace ov::device {

// File: Create(prefix), IsOpen(), Write(offset, bytes, length), Read(offset, bytes, length), Close(), as
// os::TempFile.
template <class File>
class PictureCopyIn {
public:
    // size: the picture's size, as the camera describes it.
    explicit PictureCopyIn(std::uint32_t size) : size_(size) {}

    // The piece at offset; false when the copy is spoilt.
    bool Write(std::uint32_t offset, const void* bytes, std::uint32_t length) {
        // Summed wide: a piece near the end of a 4-GB range must not wrap round to a small end.
        const std::uint64_t end = std::uint64_t{offset} + length;
        if (spoilt_ || offset > bytes_ || end > size_) return Spoil();
        if (length != 0 && !Store(offset, bytes, length)) return Spoil();
        bytes_ = std::max(bytes_, static_cast<std::uint32_t>(end));
        return true;
    }
    bool Read(std::uint32_t offset, void* bytes, std::uint32_t length) {
        if (spoilt_ || offset > bytes_ || bytes_ - offset < length) return false;
        if (length == 0) return true;
        if (memory_) {
            std::memcpy(bytes, memory_.get() + offset, length);
            return true;
        }
        return file_.Read(offset, bytes, length);
    }
    // Whether it holds every byte of a picture of that size.
    bool Whole(std::uint32_t size) const { return !spoilt_ && bytes_ >= size; }
    // Whether it lies in memory (its file could not be made or written).
    bool InMemory() const { return memory_ != nullptr; }

private:
    bool Store(std::uint32_t offset, const void* bytes, std::uint32_t length) {
        if (!memory_) {
            if (!file_.IsOpen() && !fileRefused_ && !file_.Create("ovp")) fileRefused_ = true;
            if (file_.IsOpen() && file_.Write(offset, bytes, length)) return true;
            if (!MoveToMemory()) return false;
        }
        std::memcpy(memory_.get() + offset, bytes, length);
        return true;
    }
    // What the file holds so far goes to memory, and the file with it.
    bool MoveToMemory() {
        memory_.reset(new (std::nothrow) std::uint8_t[size_]);
        if (!memory_) return false;
        const bool moved = bytes_ == 0 || file_.Read(0, memory_.get(), bytes_);
        file_.Close();
        return moved;
    }
    bool Spoil() {
        spoilt_ = true;
        file_.Close();
        memory_.reset();
        return false;
    }

    const std::uint32_t size_;
    File file_;
    std::unique_ptr<std::uint8_t[]> memory_;  // the copy once the file failed it
    std::uint32_t bytes_ = 0;                 // written from the start without a gap
    bool fileRefused_ = false;                // the temporary file could not be made: not asked again
    bool spoilt_ = false;
};

using PictureCopy = PictureCopyIn<os::TempFile>;

}  // namespace ov::device
