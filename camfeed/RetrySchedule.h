#pragma once
#include <cstdint>

namespace ov::camfeed {

// When the feed tries again to open a camera while none is open. A try that gets as far as the
// camera-control modules loads each and lets it scan for devices, which costs a good part of a core
// for a moment; so a try runs at once only when something changed (the camera or the graph went, a
// device arrived, another instance of the process gave up a module with its camera), and otherwise after
// a pause. The pause is short after a try that stopped before the modules (another application had the
// camera: cheap to look again) or while no device change can be heard; it is longer while device changes
// are heard, for cameras that appear without one (over the network). A try's own closes of the modules
// it tried, and other waiting instances' tries, change nothing.
//
// A camera whose link failed (its reads kept failing, or the module reported it lost) is still plugged
// in, and its link may work again any moment without a device change: for a while after such a loss the
// tries come at a quick pause. A device change heard after the loss ends that: the camera was pulled,
// and its return is announced. The quick tries look for that camera alone: they are cheap (its module
// stays loaded), and another camera comes with a device change, which ends them.
//
// While another instance of the process has a camera open, only a change that may have freed or brought
// a camera calls for a try (a device arrival, a module given up): a try beside a streaming instance
// loads, opens and closes the modules the other does not hold, and a transport may end every session of
// the process when one of its openers closes it. The feed still runs the quick tries there at their
// pause (Due without the other's camera): they touch its own kept module alone.
class RetrySchedule {
public:
    static constexpr std::uint32_t kShortPauseMs = 1000;
    static constexpr std::uint32_t kLongPauseMs = 5000;
    static constexpr std::uint32_t kQuickPauseMs = 250;
    static constexpr std::uint32_t kQuickForMs = 20000;  // after a lost link

    // What one try met.
    struct Try {
        bool modulesTried;        // it got as far as the modules (none opened a camera)
        bool hearsDeviceChanges;  // a window hears the system's device changes
        bool deviceChanged;       // one was heard since the camera last answered, or since the try before
    };

    // The graph went (or the camera with it): the next frame tries, at the usual pauses after that.
    void Closed() {
        due_ = true;
        quick_ = false;
    }
    // The camera's link failed: the next frame tries, and then the quick pause for a while.
    void LinkLost(std::uint32_t nowMs) {
        due_ = true;
        quick_ = true;
        lostMs_ = nowMs;
    }
    // woken: a device arrived, or another instance gave up a module with its camera, since the last try.
    // besideCamera: another instance of the process has a camera open.
    bool Due(std::uint32_t nowMs, bool woken, bool besideCamera) const {
        if (woken) return true;
        return !besideCamera && (due_ || nowMs - lastTryEndMs_ >= pauseMs_);
    }
    // Within the quick tries after a lost link (until a try met a device change, or their while is over).
    bool Quick(std::uint32_t nowMs) const { return quick_ && nowMs - lostMs_ < kQuickForMs; }
    void Tried(std::uint32_t nowMs, Try met) {
        due_ = false;
        lastTryEndMs_ = nowMs;
        if (met.deviceChanged || nowMs - lostMs_ >= kQuickForMs) quick_ = false;
        pauseMs_ = quick_                                          ? kQuickPauseMs
                   : met.modulesTried && met.hearsDeviceChanges ? kLongPauseMs
                                                                 : kShortPauseMs;
    }

private:
    bool due_ = true;
    bool quick_ = false;
    std::uint32_t lostMs_ = 0;
    std::uint32_t lastTryEndMs_ = 0;
    std::uint32_t pauseMs_ = kShortPauseMs;
};

}  // namespace ov::camfeed
