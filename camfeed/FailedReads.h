#pragma once
#include <cstdint>

namespace ov::camfeed {

// When a camera whose live-view reads fail counts as lost. A camera busy for a moment (taking a
// picture) keeps the last frame on screen; one whose reads have failed for kLostAfterMs, and at least
// kLostAfterReads frames in a row, is gone for the feed (pulled, or cut off by a transport fault that
// the module did not report as a removal): the feed closes it, shows the placeholder and opens again.
class FailedReads {
public:
    static constexpr std::uint32_t kLostAfterMs = 500;
    static constexpr std::uint32_t kLostAfterReads = 3;

    // One frame's reads; true once the camera counts as lost.
    bool Lost(bool failed, std::uint32_t nowMs) {
        if (!failed) {
            count_ = 0;
            return false;
        }
        if (count_++ == 0) firstMs_ = nowMs;
        return count_ >= kLostAfterReads && nowMs - firstMs_ >= kLostAfterMs;
    }
    void Reset() { count_ = 0; }

private:
    std::uint32_t count_ = 0;    // frames in a row whose reads failed
    std::uint32_t firstMs_ = 0;  // when the first of them failed
};

}  // namespace ov::camfeed
