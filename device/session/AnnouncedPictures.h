#pragma once
// The pictures the camera announced in one session, by handle, and whether a new object event under a
// handle is a new picture. A camera may send a picture's event again (as after its event channel
// reconnects): the same picture is queued and announced once. But a camera that numbers the pictures it
// holds may give a new picture the handle of one it no longer holds: a picture taken from its memory (a
// read asked for its last byte) or deleted is gone, and a new event under its handle is a new picture; so
// is one the camera describes differently (name, size, capture time) from the picture announced under it.
// Not locked: the session keeps it under its own lock.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>

#include "contracts/PtpCodes.h"

namespace ov::device {

// The longest file name of a picture: as long as both modules' object records carry it.
inline constexpr std::size_t kPictureNameSize = 64;

// What tells one picture under a handle from another: the camera's name, size and capture time.
struct PictureDescription {
    std::uint32_t size = 0;
    std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char fileName[kPictureNameSize] = {};

    friend bool operator==(const PictureDescription& a, const PictureDescription& b) {
        return a.size == b.size && a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
               a.minute == b.minute && a.second == b.second &&
               std::strncmp(a.fileName, b.fileName, sizeof a.fileName) == 0;
    }
};

// A module's object description record (its size given apart: the modules name the field differently).
template <class Record>
PictureDescription DescriptionOf(const Record& r, std::uint32_t size) {
    static_assert(sizeof r.fileName == kPictureNameSize);
    PictureDescription d;
    d.size = size;
    d.year = r.year;
    d.month = r.month;
    d.day = r.day;
    d.hour = r.hour;
    d.minute = r.minute;
    d.second = r.second;
    std::memcpy(d.fileName, r.fileName, sizeof d.fileName);
    return d;
}

class AnnouncedPictures {
public:
    // An object event: true when the handle is new to the session, or its earlier picture is gone from
    // the camera (then the handle starts afresh). freedOnRead: the camera frees the picture once read through.
    bool Announce(std::uint32_t handle, bool freedOnRead) {
        auto it = pictures_.find(handle);
        if (it != pictures_.end() && !it->second.gone) return false;
        pictures_[handle] = Fresh(freedOnRead);
        return true;
    }
    // A new picture under a handle whose earlier picture the camera describes differently now.
    void Renew(std::uint32_t handle, bool freedOnRead) { pictures_[handle] = Fresh(freedOnRead); }
    // The camera's description of an announced picture, as last read; none before it was read.
    std::optional<PictureDescription> Description(std::uint32_t handle) const {
        auto it = pictures_.find(handle);
        if (it == pictures_.end() || !it->second.described) return std::nullopt;
        return it->second.description;
    }
    void Describe(std::uint32_t handle, const PictureDescription& description) {
        auto it = pictures_.find(handle);
        if (it == pictures_.end()) return;
        it->second.description = description;
        it->second.described = true;
    }
    // A transaction the camera answered: a read that asked for the last byte of a picture it frees once
    // read through, or a deletion, leaves the handle's picture gone.
    void Answered(std::uint16_t operation, const std::uint32_t* params) {
        auto it = pictures_.find(params[0]);
        if (it == pictures_.end()) return;
        Picture& p = it->second;
        if (operation == ptp::op::kDeleteImage) p.gone = true;
        const bool readToEnd =
            operation == ptp::op::kGetObject || (operation == ptp::op::kGetPartialObject && p.described &&
                                                 std::uint64_t{params[1]} + params[2] >= p.description.size);
        if (p.freedOnRead && readToEnd) p.gone = true;
    }
    void Clear() { pictures_.clear(); }

private:
    struct Picture {
        bool freedOnRead = false;
        bool gone = false;
        bool described = false;
        PictureDescription description;
    };
    static Picture Fresh(bool freedOnRead) {
        Picture p;
        p.freedOnRead = freedOnRead;
        return p;
    }
    std::map<std::uint32_t, Picture> pictures_;
};

}  // namespace ov::device
