// When the feed retries opening a camera while none is open, and the window that hears the system's
// device changes for it.
#include "camfeed/DeviceChangeWindow.h"
#include "camfeed/RetrySchedule.h"
#include <gtest/gtest.h>
#include <dbt.h>
#include <windows.h>
#include <atomic>

using namespace ov::camfeed;

namespace {

TEST(RetrySchedule, TriesAtOnceAfterAChangeAndOtherwiseAfterAPauseByWhatTheLastTryMet) {
    constexpr std::uint32_t kShort = RetrySchedule::kShortPauseMs, kLong = RetrySchedule::kLongPauseMs;
    static_assert(kShort < kLong);
    struct Case {
        const char* what;
        bool modulesTried, hearsDeviceChanges;
        std::uint32_t pause;
    } cases[] = {
        {"modules found no camera, changes heard", true, true, kLong},
        {"modules found no camera, no change can be heard", true, false, kShort},
        {"another application had the camera", false, true, kShort},
        {"another application, no change can be heard", false, false, kShort},
    };
    // Also across the wrap of the tick count.
    for (std::uint32_t end : {1000u, 0xFFFFFF00u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            RetrySchedule schedule;
            EXPECT_TRUE(schedule.Due(0, false)) << "the first frame without a camera tries";
            schedule.Tried(end, c.modulesTried, c.hearsDeviceChanges);
            EXPECT_FALSE(schedule.Due(end, false));
            EXPECT_FALSE(schedule.Due(end + c.pause - 1, false));
            EXPECT_TRUE(schedule.Due(end + c.pause, false));
            EXPECT_TRUE(schedule.Due(end + 1, true)) << "a device change heard";
            schedule.Closed();
            EXPECT_TRUE(schedule.Due(end + 1, false)) << "the camera or the graph went";
            schedule.Tried(end + 2, c.modulesTried, c.hearsDeviceChanges);
            EXPECT_FALSE(schedule.Due(end + 3, false)) << "a try ends what a close called for";
        }
    }
}

// The system announces a new device to every top-level window: both windows of two filters in one
// process hear it, and nothing else raises the flag. Each takes its window class with it (the filter's
// code may be unloaded afterwards).
TEST(DeviceChangeWindow, HearsTheSystemsBroadcastAndLeavesNoClassBehind) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    std::atomic<bool> first{false}, second{false};
    wchar_t className[64] = {};
    {
        DeviceChangeWindow one(instance, first), two(instance, second);
        ASSERT_TRUE(one.IsOpen());
        ASSERT_TRUE(two.IsOpen());
        EXPECT_FALSE(IsWindowVisible(one.Get()));
        EXPECT_EQ(GetParent(one.Get()), nullptr);
        ASSERT_GT(GetClassNameW(one.Get(), className, 64), 0);

        SendMessageW(one.Get(), WM_DEVICECHANGE, DBT_DEVICEQUERYREMOVE, 0);
        SendMessageW(one.Get(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
        EXPECT_FALSE(first.load());

        // As the system sends it (the windows belong to this thread, so it returns after both heard it).
        SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
        EXPECT_TRUE(first.load());
        EXPECT_TRUE(second.load());
    }
    WNDCLASSW wc{};
    EXPECT_FALSE(GetClassInfoW(instance, className, &wc));
}

}  // namespace
