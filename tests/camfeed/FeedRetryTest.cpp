// When the feed retries opening a camera while none is open, and the window that hears the system's
// device changes for it.
#include "FeedTestSupport.h"
#include "camfeed/CameraFeed.h"
#include "camfeed/DeviceChangeWindow.h"
#include "camfeed/RetrySchedule.h"
#include "camfeed/client/ModuleClient.h"
#include "tests/camfeed/fakemodule/FakeCameraControl.h"
#include <gtest/gtest.h>
#include <dbt.h>
#include <windows.h>
#include <atomic>
#include <cstring>
#include <vector>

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

        // As the system sends it: each window's own thread answers before the broadcast goes on.
        SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
        EXPECT_TRUE(first.load());
        EXPECT_TRUE(second.load());
    }
    WNDCLASSW wc{};
    EXPECT_FALSE(GetClassInfoW(instance, className, &wc));
}

// A device change the system announces while a try to open a camera is under way (the module it loaded
// has looked and found none) calls for another try right after that one, from the retry thread itself:
// the try's thread may be busy for seconds, and a broadcast waits but a moment for a window's answer.
// The test asks for no frame after the first try it holds, so only the change can bring the next.
TEST(CameraFeedRetry, ADeviceChangeDuringATryIsFollowedByAnotherTry) {
    fakecam::Control* control = fakecam::OpenControl();
    ASSERT_NE(control, nullptr);
    std::memset(const_cast<LONG*>(&control->prohibit), 0, offsetof(fakecam::Control, picture));
    // The feed looks for modules beside its own file, which a copy of the fake module stands for here.
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"ovretry-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring fake = DosPath(OV_FAKE_MODULE_DIR) + L"\\fake_camera.tnx";
    ASSERT_TRUE(CopyFileW(fake.c_str(), (folder + L"nocamera.tnx").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(fake.c_str(), (folder + L"feed.ax").c_str(), FALSE));
    const HMODULE feedFile = LoadLibraryW((folder + L"feed.ax").c_str());
    ASSERT_NE(feedFile, nullptr);
    {
        CCameraFeed feed;
        ASSERT_TRUE(feed.Initialize(feedFile));  // the first try: no camera
        EXPECT_EQ(control->moduleOpens, 1);
        control->holdModuleOpen = 1;
        std::vector<BYTE> frame(1024 * 768 * 3);
        EXPECT_TRUE(WaitFor([&] {
            feed.GetFrame(frame.data(), 1024, 768, 1024 * 3);
            return control->heldOpens > 0;
        })) << "the frames asked for no retry";
        SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
        const LONG opens = control->moduleOpens;
        control->holdModuleOpen = 0;
        EXPECT_TRUE(WaitFor([&] { return control->moduleOpens > opens; }))
            << "the device change during the try was not followed by another";
        feed.StopRetries();
        {
            ov::os::LockGuard<ov::os::CriticalSection> guard(*feed.Lock());
            feed.Close();
        }
        feed.CloseMutexes();
    }
    FreeLibrary(feedFile);
    DeleteFileW((folder + L"nocamera.tnx").c_str());
    DeleteFileW((folder + L"feed.ax").c_str());
    RemoveDirectoryW(folder.c_str());
}

}  // namespace
