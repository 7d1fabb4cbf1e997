#pragma once
// The one bound of a camera object's descriptions in a session, by handle, and its one clock: every
// description the camera or its link answers, whoever asked for it (the read-ahead, the device control
// for a new picture, the judge of a repeated event), counts on the same clock. Only an answer that says
// something about the object starts and moves it: a passing failure (a camera error, a transport word).
// A busy answer says nothing: the clock stands still from it to the next answer that says something, so
// a link or camera busy for any length of time never counts. A description that succeeds, the camera's
// word that it has no such object, or a new event of the handle starts it afresh. Once the failures that
// said something have lasted kDescribeForMs, the next one gives the object up: the session answers it
// with its own refusal of the object, which every judge takes for good, until the handle's next event.
// Not locked: the session keeps it under its own lock.
#include <cstdint>
#include <map>

#include "contracts/DescriptionFailure.h"

namespace ov::device {

class DescriptionBound {
public:
    static constexpr std::uint64_t kDescribeForMs = 30000;

    // A description of the handle answered at nowMs, its failure classified (none: it succeeded). True
    // when the answer gives the object up: the bound is over.
    bool Answered(std::uint32_t handle, const DescriptionFailure* failure, std::uint64_t nowMs) {
        if (failure == nullptr || *failure == DescriptionFailure::NoSuchObject ||
            *failure == DescriptionFailure::Refused) {
            clocks_.erase(handle);
            return false;
        }
        Clock& c = clocks_[handle];
        // The time since the last answer counts when that answer said something.
        if (!c.standing) c.countedMs += nowMs - c.lastMs;
        c.standing = *failure == DescriptionFailure::Busy;
        c.lastMs = nowMs;
        return !c.standing && c.countedMs >= kDescribeForMs;
    }
    // A new event of the handle: whatever the camera answered of an earlier one counts no more.
    void Renew(std::uint32_t handle) { clocks_.erase(handle); }

private:
    struct Clock {
        std::uint64_t countedMs = 0;  // the time failures said something
        std::uint64_t lastMs = 0;     // the last answer
        bool standing = true;         // since a busy answer (or before the first answer that said something)
    };
    std::map<std::uint32_t, Clock> clocks_;
};

}  // namespace ov::device
