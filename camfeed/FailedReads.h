#pragma once
#include "contracts/TarnResults.h"
#include <cstdint>

namespace ov::camfeed {

// What one frame's live-view reads met: a camera that answered (with a picture or without one ready),
// one that answered busy (or not ready), a failure, or the module's report that the camera is lost.
enum class FrameRead { kAnswered, kBusy, kFailed, kLost };

// Frames in a row whose reads went one way, and since when: the streak is long once it has lasted at
// least `ms` and counted at least `reads` frames.
class ReadStreak {
public:
    struct Bound {
        std::uint32_t ms;
        std::uint32_t reads;
    };
    explicit constexpr ReadStreak(Bound bound) : bound_(bound) {}

    // One frame; true while the streak is long.
    bool Long(bool inStreak, std::uint32_t nowMs) {
        if (!inStreak) {
            count_ = 0;
            return false;
        }
        if (count_++ == 0) firstMs_ = nowMs;
        return count_ >= bound_.reads && nowMs - firstMs_ >= bound_.ms;
    }
    void Reset() { count_ = 0; }

private:
    Bound bound_;
    std::uint32_t count_ = 0;    // frames in the streak
    std::uint32_t firstMs_ = 0;  // when its first frame came
};

// The module reports a lost camera itself (pulled, its connection lost, or its transactions failing for
// kOvDeadLinkAfterMs); a link that fails in bursts is no loss. Only reads that have failed for longer
// than the module's own bound make the feed close the camera itself (a module that never reports), show
// the placeholder and open again. Busy frames neither add to nor break the streak.
inline constexpr ReadStreak::Bound kLostAfterFailedReads{kOvDeadLinkAfterMs + 500, 3};
// A camera answers busy while it focuses, takes or writes a picture, and a link may fail for a moment: it
// stays open and its last picture stays on screen. Unanswered for longer (a long exposure), it shows the
// placeholder until its next whole picture.
inline constexpr ReadStreak::Bound kStaleWhileUnanswered{3000, 30};

}  // namespace ov::camfeed
