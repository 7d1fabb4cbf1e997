#pragma once
// The module's own copy of a picture the camera frees once it has been read through (a picture in its
// memory): the read-ahead writes each piece it reads of such a picture here, so that when the host's
// acquire fails after the camera has freed it, the picture is not lost. The copy lies in a temporary file
// of the module's own (os::TempFile), not in memory: a picture may be large, and several may wait for the
// host to try again; the system deletes the file as the copy goes. Made at the first piece; a piece that
// cannot be written, or that leaves a gap, spoils the copy (Whole() is false from then on).
#include <algorithm>
#include <cstdint>

#include "os/TempFile.h"

namespace ov::device {

class PictureCopy {
public:
    // The piece at offset; false when the copy is spoilt.
    bool Write(std::uint32_t offset, const void* bytes, std::uint32_t length) {
        if (spoilt_ || offset > bytes_) return Spoil();
        if (!file_.IsOpen() && !file_.Create("ovp")) return Spoil();
        if (length != 0 && !file_.Write(offset, bytes, length)) return Spoil();
        bytes_ = std::max(bytes_, offset + length);
        return true;
    }
    bool Read(std::uint32_t offset, void* bytes, std::uint32_t length) {
        if (spoilt_ || offset > bytes_ || bytes_ - offset < length) return false;
        return length == 0 || file_.Read(offset, bytes, length);
    }
    // Whether it holds every byte of a picture of that size.
    bool Whole(std::uint32_t size) const { return !spoilt_ && bytes_ >= size; }

private:
    bool Spoil() {
        spoilt_ = true;
        file_.Close();
        return false;
    }

    os::TempFile file_;
    std::uint32_t bytes_ = 0;  // written from the start without a gap
    bool spoilt_ = false;
};

}  // namespace ov::device
