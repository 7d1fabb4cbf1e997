#pragma once
// Counts the runs in which the device list asked the transport again for the cameras, so that a camera
// the scan sees but the transport never lists is not asked for on every device-list call forever.
#include <cstdint>

namespace ov::device {

class EnumerationRuns {
public:
    static constexpr std::int32_t kRetryLimit = 30;

    // Whether the device list should ask the transport again. While no camera is present it answers the
    // last run flag and changes nothing; otherwise it starts or continues a flagged run.
    bool ShouldReenumerate(bool cameraPresent) {
        if (!cameraPresent) return lastRunFlag_ != 0;
        runCount_ = lastRunFlag_ ? runCount_ + 1 : 1;
        lastRunFlag_ = 1;
        return true;
    }
    // Records one run; a flagged run after an unflagged one starts a new count.
    void CountRun(bool flag) {
        if (!lastRunFlag_ && flag) runCount_ = 0;
        if (flag) ++runCount_;
        lastRunFlag_ = flag ? 1 : 0;
    }
    // A session closed or could not open: the next device list asks the transport again, camera present
    // or not. It does not count towards the limit, which is for runs in which the transport listed none
    // of ours: a host that opens and closes its camera many times between two lists must still find it.
    void RequestRun() {
        if (!lastRunFlag_) runCount_ = 0;
        lastRunFlag_ = 1;
    }
    // The transport listed a camera of ours: the series of futile runs is over. Without this, a camera
    // that stays connected would drop out of every 31st device list.
    void CameraListed() { runCount_ = 0; }

    bool LimitReached() const { return runCount_ >= kRetryLimit; }
    std::int32_t RunCount() const { return runCount_; }
    bool LastRunFlag() const { return lastRunFlag_ != 0; }

private:
    std::int32_t lastRunFlag_ = 0;
    std::int32_t runCount_ = 0;
};

}  // namespace ov::device
