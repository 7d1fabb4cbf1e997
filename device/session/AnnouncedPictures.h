#pragma once
// The pictures the camera announced in one session, by handle: the one place that judges an object event
// under a handle it has seen before. A camera may send a picture's event again (as after its event channel
// reconnects): the same picture is queued and announced once. But a camera that numbers the pictures it
// holds may give a new picture the handle of one it no longer holds (read from its memory to the last byte,
// or deleted), or describe another picture under it (name, size, capture time).
//
// A repeated event is never judged on the spot: it waits here, in order, until the camera can tell. It is
// judged once the read-ahead no longer holds the earlier picture and the camera describes the handle:
//   gone from the camera, no copy kept      any description: a new picture
//   otherwise                               described unlike the earlier picture: a new one; alike: the same
//   the camera has no such object           the same (a late repeat of a picture it freed); gone from now on
//   busy, or a passing failure              waits for a later poll (contracts/DescriptionFailure.h); busy without
//                                           a clock, a passing failure within the session's one bound of
//                                           the handle's descriptions (DescriptionBound)
//   refused for good                        the same (the module cannot read it, or the bound is over)
// A picture the bound gave up before the camera ever described it was never announced: its next event is
// judged afresh, and any description makes it a new picture. An object that is not a picture (a movie) is
// taken afresh at its next event alike, where the module announces it at that event.
// A description the link answers busy rests every other one for kRestAfterBusyMs: one host call waits on
// one busy description at most, the others take their turn at later polls. One round of judgements
// describes for kJudgeRoundMs at most on the clock: on a slow link the rest wait for later polls.
// Not locked: the session keeps it under its own lock.
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "contracts/PtpCodes.h"
#include "device/PictureName.h"

namespace ov::device {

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
    // How long one round of judgements describes handles.
    static constexpr std::uint64_t kJudgeRoundMs = 1000;
    // How long no repeat is described after a description the link answered busy.
    static constexpr std::uint64_t kRestAfterBusyMs = 2000;

    enum class Verdict : std::uint8_t { NewPicture, SamePicture, Later };
    // The answer to a description of the handle: the camera's, or a refusal for good (Unreadable).
    enum class Answer : std::uint8_t { Described, NoSuchObject, Busy, Failed, Unreadable };

    // An object event: true when the handle is new to the session (announced from now on). An event
    // under a handle seen before waits for its judgement.
    bool Announce(std::uint32_t handle, bool freedOnRead) {
        auto it = pictures_.find(handle);
        if (it == pictures_.end()) {
            pictures_[handle] = Fresh(freedOnRead);
            return true;
        }
        Picture& p = it->second;
        p.freedOnReadAgain = freedOnRead;
        if (!p.waiting) {
            p.waiting = true;
            waiting_.push_back(handle);
        }
        return false;
    }
    // An object that is not a picture: true the first time its handle comes.
    bool First(std::uint32_t handle) {
        if (pictures_.count(handle) != 0) return false;
        pictures_[handle] = Fresh(false);
        return true;
    }
    // An object event of a module that announces the object at it: as First, and true again for an object
    // the bound gave up before the camera ever described it, which was never announced (its handle afresh).
    bool FirstOrGivenUp(std::uint32_t handle) {
        auto it = pictures_.find(handle);
        if (it == pictures_.end()) return First(handle);
        Picture& p = it->second;
        if (!p.givenUp || p.described || p.waiting) return false;
        p = Fresh(false);
        return true;
    }
    // The handles whose repeated events wait, in the order they came.
    const std::vector<std::uint32_t>& Waiting() const { return waiting_; }
    bool MayDescribe(std::uint64_t now) const { return now >= restUntil_; }
    // A description the link answered busy, whoever asked for it.
    void DescribedBusy(std::uint64_t now) { restUntil_ = now + kRestAfterBusyMs; }

    // What the judgement of a waiting event compares with: the earlier picture's description.
    std::optional<PictureDescription> Description(std::uint32_t handle) const {
        auto it = pictures_.find(handle);
        if (it == pictures_.end() || !it->second.described) return std::nullopt;
        return it->second.description;
    }
    // The bound of the handle's descriptions is over: the picture is given up.
    void GivenUp(std::uint32_t handle) {
        auto it = pictures_.find(handle);
        if (it != pictures_.end()) it->second.givenUp = true;
    }
    // A waiting event judged: kept, the module keeps a copy of the earlier picture; `earlier` as it was
    // before the description now (which a read of it notes with Describe). A new picture starts the handle
    // afresh, described as now; freedOnRead is then the event's own.
    Verdict Judge(std::uint32_t handle, bool kept, Answer answer, const std::optional<PictureDescription>& earlier,
                  const std::optional<PictureDescription>& now, std::uint64_t nowMs, bool* freedOnRead = nullptr) {
        auto it = pictures_.find(handle);
        if (it == pictures_.end() || !it->second.waiting) return Verdict::SamePicture;
        Picture& p = it->second;
        switch (answer) {
        case Answer::Busy:
            DescribedBusy(nowMs);
            return Verdict::Later;
        case Answer::Failed:
            return Verdict::Later;
        case Answer::NoSuchObject:
            p.gone = true;
            return Settle(p, handle, Verdict::SamePicture);
        case Answer::Unreadable:
            return Settle(p, handle, Verdict::SamePicture);
        case Answer::Described:
            break;
        }
        const bool renewed = (p.gone && !kept) || (p.givenUp && !earlier) || (earlier && now && !(*earlier == *now));
        if (!renewed) {
            if (!p.described && now) Describe(handle, *now);
            return Settle(p, handle, Verdict::SamePicture);
        }
        const bool freed = p.freedOnReadAgain;
        if (freedOnRead) *freedOnRead = freed;
        Settle(p, handle, Verdict::NewPicture);
        pictures_[handle] = Fresh(freed);
        if (now) Describe(handle, *now);
        return Verdict::NewPicture;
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
        const bool read = operation == ptp::op::kGetObject || operation == ptp::op::kGetPartialObject;
        if (!read && operation != ptp::op::kDeleteImage) return;
        auto it = pictures_.find(params[0]);
        if (it == pictures_.end()) return;
        Picture& p = it->second;
        if (operation == ptp::op::kDeleteImage) p.gone = true;
        const bool readToEnd =
            operation == ptp::op::kGetObject ||
            (p.described && std::uint64_t{params[1]} + params[2] >= p.description.size);
        if (read && p.freedOnRead && readToEnd) p.gone = true;
    }
    void Clear() {
        pictures_.clear();
        waiting_.clear();
        restUntil_ = 0;
    }

private:
    struct Picture {
        bool freedOnRead = false;
        bool freedOnReadAgain = false;  // the waiting event's own
        bool gone = false;
        bool described = false;
        bool waiting = false;
        bool givenUp = false;  // the bound of its descriptions gave it up
        PictureDescription description;
    };
    static Picture Fresh(bool freedOnRead) {
        Picture p;
        p.freedOnRead = freedOnRead;
        return p;
    }
    Verdict Settle(Picture& p, std::uint32_t handle, Verdict verdict) {
        p.waiting = false;
        std::erase(waiting_, handle);
        return verdict;
    }

    std::map<std::uint32_t, Picture> pictures_;
    std::vector<std::uint32_t> waiting_;
    std::uint64_t restUntil_ = 0;
};

}  // namespace ov::device
