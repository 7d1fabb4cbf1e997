// When the feed retries opening a camera while none is open, and the window that hears the system's
// device changes for it.
#include "FeedTestSupport.h"
#include "camfeed/CameraFeed.h"
#include "camfeed/CameraFeedHolder.h"
#include "camfeed/DeviceChangeWindow.h"
#include "camfeed/InstanceShare.h"
#include "camfeed/ModuleState.h"
#include "camfeed/RetrySchedule.h"
#include "camfeed/client/ModuleClient.h"
#include "contracts/TarnResults.h"
#include "os/Thread.h"
#include "tests/camfeed/fakemodule/FakeCameraControl.h"
#include <gtest/gtest.h>
#include <dbt.h>
#include <windows.h>
#include <atomic>
#include <cstring>
#include <memory>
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
            EXPECT_TRUE(schedule.Due(0, false, false)) << "the first frame without a camera tries";
            schedule.Tried(end, {c.modulesTried, c.hearsDeviceChanges, false});
            EXPECT_FALSE(schedule.Due(end, false, false));
            EXPECT_FALSE(schedule.Due(end + c.pause - 1, false, false));
            EXPECT_TRUE(schedule.Due(end + c.pause, false, false));
            EXPECT_TRUE(schedule.Due(end + 1, true, false)) << "a device arrival, or a camera's module given up";
            // Beside another instance's camera only such a change calls for a try.
            EXPECT_FALSE(schedule.Due(end + c.pause + kLong, false, true)) << "the pause beside a camera";
            EXPECT_TRUE(schedule.Due(end + 1, true, true)) << "a change beside a camera";
            schedule.Closed();
            EXPECT_TRUE(schedule.Due(end + 1, false, false)) << "the camera or the graph went";
            EXPECT_FALSE(schedule.Due(end + 1, false, true)) << "the graph went beside a camera";
            schedule.Tried(end + 2, {c.modulesTried, c.hearsDeviceChanges, false});
            EXPECT_FALSE(schedule.Due(end + 3, false, false)) << "a try ends what a close called for";
        }
    }
}

// A camera lost to its link is still plugged in, and the link may work again any moment without a device
// change: for a while after the loss the tries come at the quick pause. A device change heard since the
// camera last answered means it was pulled (its return is announced): the usual pauses, as when the graph
// went.
TEST(RetrySchedule, AfterALostLinkTriesAtTheQuickPauseForAWhileUnlessADeviceChangeIsHeard) {
    constexpr std::uint32_t kQuick = RetrySchedule::kQuickPauseMs, kLong = RetrySchedule::kLongPauseMs;
    constexpr std::uint32_t kWhile = RetrySchedule::kQuickForMs;
    static_assert(kQuick < RetrySchedule::kShortPauseMs && kWhile > kLong);
    struct Case {
        const char* what;
        std::uint32_t triedAfter;  // the loss
        bool deviceChanged;
        std::uint32_t pause;
    } cases[] = {
        {"the first try, the link still failing", 0, false, kQuick},
        {"a try late in the while", kWhile - 1, false, kQuick},
        {"a try past the while", kWhile, false, kLong},
        {"a device change heard: the camera was pulled", 0, true, kLong},
    };
    for (std::uint32_t lost : {1000u, 0xFFFFFF00u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            RetrySchedule schedule;
            schedule.LinkLost(lost);
            EXPECT_TRUE(schedule.Due(lost, false, false)) << "the next frame tries";
            const std::uint32_t end = lost + c.triedAfter;
            schedule.Tried(end, {true, true, c.deviceChanged});
            EXPECT_FALSE(schedule.Due(end + c.pause - 1, false, false));
            EXPECT_TRUE(schedule.Due(end + c.pause, false, false));
            EXPECT_FALSE(schedule.Due(end + kLong, false, true)) << "beside another instance's camera";
        }
    }
    // Ended by a device change, the quick tries stay ended until the next loss; and the graph gone ends them.
    RetrySchedule schedule;
    schedule.LinkLost(0);
    schedule.Tried(10, {true, true, true});
    schedule.Tried(20, {true, true, false});
    EXPECT_FALSE(schedule.Due(20 + kQuick, false, false)) << "after a device change";
    schedule.LinkLost(100);
    schedule.Closed();
    schedule.Tried(110, {true, true, false});
    EXPECT_FALSE(schedule.Due(110 + kQuick, false, false)) << "after the graph went";
}

// The clock of a test's own InstanceShare: the time the test sets.
std::uint32_t g_shareNow = 0;
std::uint32_t ShareClock() { return g_shareNow; }

// What wakes an instance waiting for a camera: a module given up by an instance that had a camera open on
// it. The tries of waiting instances give their modules up too, and wake none; and while an instance has
// a camera open, the others wait for such a change alone.
TEST(InstanceShare, OnlyAModuleGivenUpWithItsCameraMakesTheWaitingInstanceDue) {
    InstanceShare share(&ShareClock);
    int streaming = 0, waiting = 0, otherWaiting = 0;  // the instances, by address
    const std::wstring first = L"Z:\\share\\given-up\\first.tnx", second = L"Z:\\share\\given-up\\second.tnx";
    constexpr std::uint32_t kNow = 50000;
    g_shareNow = kNow;
    RetrySchedule schedule;  // the waiting instance's, after a try that found no camera
    schedule.Tried(kNow, {true, true, false});
    const std::uint32_t seen = share.ModuleReleases();
    auto due = [&](std::uint32_t now) {
        return schedule.Due(now, share.ModuleReleases() != seen, share.OtherHasCamera(&waiting));
    };

    // Tries that find no camera: the waiting instance's own and another waiting instance's.
    for (const int* owner : {&waiting, &otherWaiting}) {
        ASSERT_TRUE(share.ClaimModule(second, owner));
        share.ReleaseModule(second, owner);
    }
    EXPECT_EQ(share.ModuleReleases(), seen) << "a try's module counted as given up";
    EXPECT_FALSE(due(kNow + 1)) << "the pause is not kept";

    ASSERT_TRUE(share.ClaimModule(first, &streaming));
    share.CameraOpened(first, &streaming);
    EXPECT_FALSE(share.ClaimModule(first, &waiting)) << "a module serves one instance";
    EXPECT_TRUE(share.OtherHasCamera(&waiting));
    EXPECT_FALSE(share.OtherHasCamera(&streaming));
    EXPECT_FALSE(due(kNow + 10 * RetrySchedule::kLongPauseMs)) << "a try beside the streaming instance";

    share.ReleaseModule(first, &streaming);
    EXPECT_EQ(share.ModuleReleases(), seen + 1);
    EXPECT_FALSE(share.OtherHasCamera(&waiting));
    EXPECT_TRUE(due(kNow + 1)) << "the camera given up does not wake the waiting instance at once";
    ASSERT_TRUE(share.ClaimModule(first, &waiting));
    share.ReleaseModule(first, &waiting);
}

// A camera lost by the instance that streamed it (pulled, or its link failed) stays that instance's for a
// while from its latest loss: the others pass its module over, also after its own tries that found the
// camera not back yet and while it keeps the module loaded for them, until it takes the camera back,
// waits for it no more (its graph stopped, or it went), opens another or the while is over. Each end but
// the first counts as a module given up, which wakes waiting instances; while the module is still loaded
// for the instance that had it, once it lets the module go.
TEST(InstanceShare, ACameraLostStaysTheInstancesThatHadItForAWhileFromItsLatestLoss) {
    enum class End { TakenBack, GivenUp, AnotherCamera, WhileOver };
    const struct {
        const char* what;
        End end;
        bool stillLoaded;  // the instance that had it keeps its module loaded meanwhile
    } cases[] = {
        {"taken back", End::TakenBack, false},
        {"waited for no more", End::GivenUp, false},
        {"waited for no more, its module still loaded", End::GivenUp, true},
        {"another camera opened", End::AnotherCamera, false},
        {"the while over", End::WhileOver, false},
        {"the while over, its module still loaded", End::WhileOver, true},
    };
    InstanceShare share(&ShareClock);
    constexpr std::uint32_t kHeld = InstanceShare::kLostCameraHeldMs;
    int had = 0, waiting = 0;  // the instances, by address
    const std::wstring module = L"Z:\\share\\lost\\camera.tnx", other = L"Z:\\share\\lost\\other.tnx";
    // Also across the wrap of the tick count.
    for (std::uint32_t first : {1000u, 0xFFFFFF00u}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            g_shareNow = first - 100;
            ASSERT_TRUE(share.ClaimModule(module, &had));
            share.CameraOpened(module, &had);
            const std::uint32_t releases = share.ModuleReleases();
            // Lost once, taken back, and lost again most of a while later: its time runs from then.
            g_shareNow = first;
            share.CameraLost(module, &had);
            share.CameraOpened(module, &had);
            const std::uint32_t lost = first + kHeld - 10;
            g_shareNow = lost;
            share.CameraLost(module, &had);
            if (!c.stillLoaded) share.ReleaseModule(module, &had);
            EXPECT_EQ(share.ModuleReleases(), releases) << "a camera lost counted as given up";
            EXPECT_FALSE(share.OtherHasCamera(&waiting)) << "a lost camera counted as one open";
            g_shareNow = lost + 20;
            EXPECT_FALSE(share.ClaimModule(module, &waiting)) << "taken by the instance that waited";
            if (!c.stillLoaded) {
                ASSERT_TRUE(share.ClaimModule(module, &had)) << "the instance that had it passes it over";
                share.ReleaseModule(module, &had);
            }
            g_shareNow = lost + kHeld - 1;
            EXPECT_FALSE(share.ClaimModule(module, &waiting)) << "before the while from the latest loss is over";

            g_shareNow = lost + 3;
            switch (c.end) {
            case End::TakenBack:
                ASSERT_TRUE(share.ClaimModule(module, &had));
                share.CameraOpened(module, &had);
                break;
            case End::GivenUp:
                share.GiveUpLostCameras(&had);
                break;
            case End::AnotherCamera:
                ASSERT_TRUE(share.ClaimModule(other, &had));
                share.CameraOpened(other, &had);
                break;
            case End::WhileOver:
                g_shareNow = lost + kHeld;
                break;
            }
            const bool taken = c.end == End::TakenBack;
            if (c.stillLoaded) {
                EXPECT_FALSE(share.ClaimModule(module, &waiting)) << "a module still loaded serves one instance";
                EXPECT_EQ(share.ModuleReleases(), releases) << "counted as given up while still loaded";
                share.ReleaseModule(module, &had);
            }
            EXPECT_EQ(share.ClaimModule(module, &waiting), !taken);
            EXPECT_EQ(share.ModuleReleases(), releases + (taken ? 0 : 1));
            EXPECT_EQ(share.OtherHasCamera(&waiting), c.end == End::TakenBack || c.end == End::AnotherCamera);
            share.ReleaseModule(module, &waiting);
            share.ReleaseModule(module, &had);
            share.ReleaseModule(other, &had);
            ASSERT_TRUE(share.ClaimModule(module, &waiting)) << "left kept";
            share.ReleaseModule(module, &waiting);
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

// The feed's file beside copies of the fake module, in a folder of the test's own: a feed looks for the
// modules beside its own file, which a copy of the fake module (not named .tnx) stands for.
class FeedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        control = fakecam::OpenFreshControl();
        ASSERT_NE(control, nullptr);
        folder_ = NewTestFolder(L"ovretry-");
        ASSERT_FALSE(folder_.empty());
        ASSERT_NO_FATAL_FAILURE(Copy(L"feed.ax"));
        feedFile = LoadLibraryW((folder_ + L"feed.ax").c_str());
        ASSERT_NE(feedFile, nullptr);
    }
    void TearDown() override {
        if (feedFile) FreeLibrary(feedFile);
        for (const std::wstring& name : files_) DeleteFileW((folder_ + name).c_str());
        RemoveDirectoryW(folder_.c_str());
    }

    // A module beside the feed: "nocamera..." finds no camera, any other name one.
    void AddModule(const wchar_t* name) { ASSERT_NO_FATAL_FAILURE(Copy(name)); }
    std::wstring ModulePath(const wchar_t* name) const { return folder_ + name; }
    void ShowPicture(const char* fixture) {
        const std::vector<std::uint8_t> block = CameraBlock(ReadFileBytes(FixturePath(fixture)), 0x200);
        ASSERT_LE(block.size(), fakecam::kMaxPicture);
        std::memcpy(control->picture, block.data(), block.size());
        control->pictureBytes = static_cast<LONG>(block.size());
    }
    // One frame, as the pin asks for it: true with the camera's picture.
    static bool Frame(CCameraFeed& feed) {
        std::vector<BYTE> frame(1024 * 768 * 3);
        return feed.GetFrame(frame.data(), 1024, 768, 1024 * 3);
    }
    // The system's announcement of a device change, to every window.
    static void AnnounceDeviceChange() {
        SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
    }
    // As the holder gives a feed up.
    static void GiveUp(CCameraFeed& feed) {
        feed.StopRetries();
        {
            ov::os::LockGuard<ov::os::CriticalSection> guard(feed.Lock());
            feed.Close();
        }
        feed.CloseMutexes();
    }
    void LoseTheCameraBesideAWaitingInstance(bool whileTheWaitingOneLooks);

    fakecam::Control* control = nullptr;
    HMODULE feedFile = nullptr;

private:
    void Copy(const wchar_t* name) {
        const std::wstring fake = DosPath(OV_FAKE_MODULE_DIR) + L"\\fake_camera.tnx";
        ASSERT_TRUE(CopyFileW(fake.c_str(), (folder_ + name).c_str(), FALSE));
        files_.push_back(name);
    }
    std::wstring folder_;
    std::vector<std::wstring> files_;
};

// A device change the system announces while a try to open a camera is under way (the module it loaded
// has looked and found none) calls for another try right after that one, from the retry thread itself:
// the try's thread may be busy for seconds, and a broadcast waits but a moment for a window's answer.
// The test asks for no frame after the first try it holds, so only the change can bring the next.
TEST_F(FeedFolder, ADeviceChangeDuringATryIsFollowedByAnotherTry) {
    ASSERT_NO_FATAL_FAILURE(AddModule(L"nocamera.tnx"));
    CCameraFeed feed;
    ASSERT_TRUE(feed.Initialize(feedFile));  // the first try: no camera
    EXPECT_EQ(control->moduleOpens, 1);
    control->holdModuleOpen = 1;
    EXPECT_TRUE(WaitFor([&] {
        Frame(feed);
        return control->heldOpens > 0;
    })) << "the frames asked for no retry";
    SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
    const LONG opens = control->moduleOpens;
    control->holdModuleOpen = 0;
    EXPECT_TRUE(WaitFor([&] { return control->moduleOpens > opens; }))
        << "the device change during the try was not followed by another";
    GiveUp(feed);
}

// Without a camera the frames keep coming (about every 10 ms here) and the feed tries to open one at most
// once a second: a try's own module given up is no reason to try again.
TEST_F(FeedFolder, WithoutACameraTriesAtMostOnceASecond) {
    constexpr ULONGLONG kRunMs = 3000;
    ASSERT_NO_FATAL_FAILURE(AddModule(L"nocamera.tnx"));
    CCameraFeed feed;
    ASSERT_TRUE(feed.Initialize(feedFile));
    const ULONGLONG start = GetTickCount64();
    while (GetTickCount64() - start < kRunMs) {
        EXPECT_FALSE(Frame(feed));
        Sleep(10);
    }
    const LONG opens = control->moduleOpens;
    const ULONGLONG seconds = (GetTickCount64() - start + 999) / 1000;
    GiveUp(feed);
    EXPECT_GE(opens, 1);
    EXPECT_LE(static_cast<ULONGLONG>(opens), 1 + seconds) << opens << " tries in " << seconds << " s";
}

// What the live-view read of an open camera answers decides its frame: the module's report of the camera
// lost (134, here without the removal event that would close the source) closes the camera at that very
// frame; a busy camera or a passing failure keeps it open. Either way the camera streams again after.
TEST_F(FeedFolder, AReadAnsweringTheCameraLostClosesItAtThatFrame) {
    const struct {
        std::int32_t answer;
        bool closes;
    } cases[] = {
        {ov::kOvTARNResult_DeviceRemoved, true},
        {ov::kOvTARNResult_NotPossibleNow, false},
        {-127, false},
    };
    ASSERT_NO_FATAL_FAILURE(ShowPicture("live_640x480.jpg"));
    ASSERT_NO_FATAL_FAILURE(AddModule(L"camera.tnx"));
    CCameraFeed feed;
    ASSERT_TRUE(feed.Initialize(feedFile));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ASSERT_TRUE(WaitFor([&] { return Frame(feed); })) << "no live frame";
        const LONG closes = control->closes, reads = control->pictureReads;
        control->pictureResult = c.answer;
        const bool live = Frame(feed);
        control->pictureResult = 0;
        if (c.closes) {
            EXPECT_FALSE(live);
            EXPECT_EQ(control->closes, closes + 2) << "the source and the module are closed at that frame";
        } else {
            EXPECT_TRUE(live) << "the last picture stays";
            EXPECT_EQ(control->closes, closes);
        }
        EXPECT_EQ(control->pictureReads, reads);
    }
    ASSERT_TRUE(WaitFor([&] { return Frame(feed); })) << "no live frame after the last case";
    GiveUp(feed);
}

// A camera lost to its link (the module reports it lost, or its reads keep failing) is still plugged in,
// and its link may work again any moment without a device change: the try after the one that met the
// link still failing comes without waiting for the long pause (the module lists no camera meanwhile).
// When the system reported a device change since the camera's last answer, the camera was pulled: its
// return is announced, and the tries wait the long pause.
TEST_F(FeedFolder, ACameraLostToItsLinkIsTriedAgainWithoutTheLongPause) {
    const struct {
        const char* what;
        std::int32_t answer;  // the live-view reads' from the loss on
        bool pulled;
    } cases[] = {
        {"the module reports the camera lost", ov::kOvTARNResult_DeviceRemoved, false},
        {"the reads keep failing", -127, false},
        {"pulled: reported lost, and a device change", ov::kOvTARNResult_DeviceRemoved, true},
    };
    ASSERT_NO_FATAL_FAILURE(ShowPicture("live_640x480.jpg"));
    ASSERT_NO_FATAL_FAILURE(AddModule(L"camera.tnx"));
    CCameraFeed feed;
    ASSERT_TRUE(feed.Initialize(feedFile));
    auto triedSince = [&](LONG opens) {
        return WaitFor([&] {
            Frame(feed);
            return control->moduleOpens > opens;
        });
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WaitFor([&] { return Frame(feed); })) << "no live frame";
        const LONG loads = control->loads;
        control->hideCamera = 1;
        control->pictureResult = c.answer;
        // Heard after the camera's last answer (no frame asked for since).
        if (c.pulled)
            SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_ABORTIFHUNG, 2000,
                                nullptr);
        ASSERT_TRUE(triedSince(control->moduleOpens)) << "the camera was not lost, or not tried again";
        control->pictureResult = 0;
        const LONG opens = control->moduleOpens;
        const ULONGLONG tried = GetTickCount64();
        if (c.pulled) {
            while (GetTickCount64() - tried < 2 * RetrySchedule::kShortPauseMs) {
                Frame(feed);
                Sleep(10);
            }
            EXPECT_EQ(control->moduleOpens, opens) << "tried again before the long pause";
        }
        control->hideCamera = 0;
        ASSERT_TRUE(triedSince(opens)) << "never tried again";
        if (!c.pulled) {
            EXPECT_LT(GetTickCount64() - tried, RetrySchedule::kLongPauseMs) << "the next try waited the long pause";
            // On the lost camera's module, kept loaded: no try loads a module file (nor frees one).
            ASSERT_TRUE(WaitFor([&] { return Frame(feed); })) << "not live again";
            EXPECT_EQ(control->loads, loads) << "a quick try loaded a module";
        }
    }
    ASSERT_TRUE(WaitFor([&] { return Frame(feed); })) << "no live frame after the last case";
    GiveUp(feed);
}

// Two instances, each on a camera of a module of its own: the link of one camera (or of both) fails and
// works again while the other streams. The quick tries after the loss look at the lost camera's kept
// module alone, loading, opening and closing no other module: they run beside the other's open camera too,
// and the camera is live again within about a second of its link working, the other streaming on.
TEST_F(FeedFolder, ACameraLostToItsLinkIsTriedAgainBesideAnotherInstancesCamera) {
    ASSERT_NO_FATAL_FAILURE(ShowPicture("live_640x480.jpg"));
    ASSERT_NO_FATAL_FAILURE(AddModule(L"camera.tnx"));
    ASSERT_NO_FATAL_FAILURE(AddModule(L"second.tnx"));
    for (const bool bothLost : {false, true}) {
        SCOPED_TRACE(bothLost ? "both links fail" : "one link fails");
        CCameraFeed lost, other;
        ASSERT_TRUE(lost.Initialize(feedFile));
        ASSERT_TRUE(WaitFor([&] { return Frame(lost); })) << "the first instance never went live";
        ASSERT_TRUE(other.Initialize(feedFile));
        ASSERT_TRUE(WaitFor([&] { return Frame(other); })) << "the second never went live";
        const LONG loads = control->loads;
        // Neither module lists a camera while the links fail; the open sources read on until they fail.
        control->hideCamera = 1;
        control->pictureResult = ov::kOvTARNResult_DeviceRemoved;
        EXPECT_FALSE(Frame(lost)) << "the camera was not lost";
        if (bothLost) {
            EXPECT_FALSE(Frame(other)) << "the other camera was not lost";
        }
        control->pictureResult = 0;
        const LONG opens = control->moduleOpens;
        EXPECT_TRUE(WaitFor([&] {
            Frame(lost);
            EXPECT_EQ(Frame(other), !bothLost);
            return control->moduleOpens > opens + 2;
        })) << "no tries after the loss";
        control->hideCamera = 0;
        const ULONGLONG healed = GetTickCount64();
        EXPECT_TRUE(WaitFor([&] {
            const bool otherLive = Frame(other);
            return Frame(lost) && otherLive;
        })) << "not live again";
        // Within about a second (a loaded machine stretches the tries themselves).
        EXPECT_LT(GetTickCount64() - healed, 2 * RetrySchedule::kShortPauseMs) << "live again late";
        EXPECT_EQ(control->loads, loads) << "a try after the loss loaded a module";
        GiveUp(other);
        GiveUp(lost);
    }
}

// A camera of another module plugged in while the quick tries after a lost link look for the lost camera
// alone: the system's announcement ends them, and the try it calls for at once looks at every module.
TEST_F(FeedFolder, ACameraPluggedInDuringTheQuickTriesOpensAtOnce) {
    ASSERT_NO_FATAL_FAILURE(ShowPicture("live_640x480.jpg"));
    ASSERT_NO_FATAL_FAILURE(AddModule(L"camera.tnx"));
    ASSERT_NO_FATAL_FAILURE(AddModule(L"plugged.tnx"));
    CCameraFeed feed;
    ASSERT_TRUE(feed.Initialize(feedFile));
    ASSERT_TRUE(WaitFor([&] { return Frame(feed); })) << "never live";
    control->hideCamera = 1;
    control->pictureResult = ov::kOvTARNResult_DeviceRemoved;
    EXPECT_FALSE(Frame(feed)) << "the camera was not lost";
    control->pictureResult = 0;
    const LONG opens = control->moduleOpens, sources = control->sourceOpens;
    ASSERT_TRUE(WaitFor([&] {
        Frame(feed);
        return control->moduleOpens > opens + 1;
    })) << "no quick tries";
    control->pluggedIn = 1;
    AnnounceDeviceChange();
    const ULONGLONG plugged = GetTickCount64();
    EXPECT_TRUE(WaitFor([&] { return Frame(feed); })) << "the camera plugged in never opened";
    // Within about a second, not after the pause that follows a try of every module.
    static_assert(2 * RetrySchedule::kShortPauseMs < RetrySchedule::kLongPauseMs);
    EXPECT_LT(GetTickCount64() - plugged, 2 * RetrySchedule::kShortPauseMs) << "opened late";
    EXPECT_EQ(control->sourceOpens, sources + 1);
    GiveUp(feed);
}

// The feed holds the system's setup library, which the modules import to list devices, for its life: a
// module's unload after a try leaves it loaded (each load of it that lists a device keeps some memory).
TEST_F(FeedFolder, KeepsTheSetupLibraryLoadedAcrossTheModulesUnloads) {
    // Earlier tests' feeds let it go as their retry threads end, on their own.
    ASSERT_TRUE(WaitFor([] { return GetModuleHandleW(L"setupapi.dll") == nullptr; }))
        << "loaded before the feed: the test shows nothing";
    ASSERT_NO_FATAL_FAILURE(AddModule(L"nocamera.tnx"));
    CCameraFeed feed;
    ASSERT_TRUE(feed.Initialize(feedFile));
    ASSERT_EQ(control->moduleOpens, 1);
    EXPECT_EQ(GetModuleHandleW(L"nocamera.tnx"), nullptr) << "the module without a camera stayed loaded";
    EXPECT_NE(GetModuleHandleW(L"setupapi.dll"), nullptr) << "after Initialize's try";
    // A try of the retry thread.
    ASSERT_TRUE(WaitFor([&] {
        Frame(feed);
        return control->moduleOpens > 1 && !GetModuleHandleW(L"nocamera.tnx");
    })) << "no second try, or its module stayed loaded";
    EXPECT_NE(GetModuleHandleW(L"setupapi.dll"), nullptr) << "after the retry's";
    GiveUp(feed);
}

// Two instances of one process: one streams the camera, the other waits beside it. The waiting one's try,
// held inside the open of a module, holds back none of the streaming one's frames; beside the streaming
// one it tries no more, frame after frame, unless a device arrives, until the streaming one gives its
// camera up, and then takes it.
TEST_F(FeedFolder, AWaitingInstanceNeitherHoldsUpTheStreamingOneNorTriesBesideIt) {
    ASSERT_NO_FATAL_FAILURE(ShowPicture("live_640x480.jpg"));
    ASSERT_NO_FATAL_FAILURE(AddModule(L"camera.tnx"));
    ASSERT_NO_FATAL_FAILURE(AddModule(L"nocamera.tnx"));
    CCameraFeed streaming, waiting;
    ASSERT_TRUE(streaming.Initialize(feedFile));
    ASSERT_EQ(control->sourceOpens, 1);
    ASSERT_TRUE(WaitFor([&] { return Frame(streaming); })) << "the first instance never went live";

    control->holdModuleOpen = 1;
    ov::os::Thread creating;
    ASSERT_TRUE(creating.Start([&] { waiting.Initialize(feedFile); }));
    EXPECT_TRUE(WaitFor([&] { return control->heldOpens > 0; })) << "the second instance's try opened no module";
    std::atomic<int> frames{0};
    ov::os::Thread streamingThread;
    ASSERT_TRUE(streamingThread.Start([&] {
        for (int i = 0; i < 5; ++i) frames += Frame(streaming) ? 1 : 0;
    }));
    EXPECT_TRUE(WaitFor([&] { return frames.load() == 5; }))
        << frames.load() << " of 5 frames while the other instance's try opens a module";
    control->holdModuleOpen = 0;
    streamingThread.Join();
    creating.Join();

    // Longer than the pause after a try: only the camera given up may call for the next.
    const LONG opens = control->moduleOpens;
    for (const ULONGLONG start = GetTickCount64(); GetTickCount64() - start < 2 * RetrySchedule::kShortPauseMs;) {
        EXPECT_FALSE(Frame(waiting));
        Frame(streaming);
        Sleep(10);
    }
    EXPECT_EQ(control->moduleOpens, opens) << "the waiting instance tried beside the streaming one";

    // A device arrival calls for a try there, the streaming one streaming on.
    SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
    EXPECT_TRUE(WaitFor([&] {
        Frame(waiting);
        return control->moduleOpens > opens;
    })) << "the waiting instance did not hear the device arrive";
    EXPECT_TRUE(Frame(streaming));

    {
        ov::os::LockGuard<ov::os::CriticalSection> guard(streaming.Lock());
        streaming.Close();
    }
    EXPECT_TRUE(WaitFor([&] { return Frame(waiting); })) << "the waiting instance never took the camera";
    EXPECT_EQ(control->sourceOpens, 2);
    GiveUp(waiting);
    GiveUp(streaming);
}

// A camera pulled from the instance that streamed it, beside a waiting instance: the claim the first keeps
// for it makes the other's try pass its module over without loading it (the module is no longer loaded).
// whileTheWaitingOneLooks: the loss comes while the waiting instance's frame has read the clock and waits
// for the DLL-wide lock (held here) to look at the claims. The first instance asks for no try until the
// end (no frames); the other's try is held inside the open of the module without a camera, and a device
// change heard during it brings another, whose open shows the first over. Then the camera comes back to
// the first.
void FeedFolder::LoseTheCameraBesideAWaitingInstance(bool whileTheWaitingOneLooks) {
    ASSERT_NO_FATAL_FAILURE(ShowPicture("live_640x480.jpg"));
    ASSERT_NO_FATAL_FAILURE(AddModule(L"camera.tnx"));
    ASSERT_NO_FATAL_FAILURE(AddModule(L"nocamera.tnx"));
    CCameraFeed streaming, waiting;
    ASSERT_TRUE(streaming.Initialize(feedFile));
    ASSERT_TRUE(WaitFor([&] { return Frame(streaming); })) << "the first instance never went live";
    ASSERT_TRUE(waiting.Initialize(feedFile));
    control->hideCamera = 1;
    AnnounceDeviceChange();
    auto lose = [&] {
        control->pictureResult = ov::kOvTARNResult_DeviceRemoved;
        EXPECT_FALSE(Frame(streaming)) << "the camera was not lost";
        control->pictureResult = 0;
    };
    if (whileTheWaitingOneLooks) {
        ov::os::Thread looking;
        {
            ov::os::LockGuard<ov::os::CriticalSection> share(ModuleLock());
            ASSERT_TRUE(looking.Start([&] { Frame(waiting); }));
            // Its frame holds its own lock, and waits for the DLL-wide one.
            ASSERT_TRUE(WaitFor([&] {
                const bool free = waiting.Lock().TryEnter();
                if (free) waiting.Lock().Leave();
                return !free;
            }));
            Sleep(50);  // the clock moves on
            lose();
        }
        looking.Join();
    } else {
        lose();
    }
    ASSERT_EQ(GetModuleHandleW(L"camera.tnx"), nullptr) << "the pulled camera's module stayed loaded";
    const LONG loads = control->cameraLoads, held = control->heldOpens;
    control->holdModuleOpen = 1;
    EXPECT_TRUE(WaitFor([&] {
        Frame(waiting);
        return control->heldOpens > held;
    })) << "the waiting instance never tried";
    const LONG opens = control->moduleOpens;
    AnnounceDeviceChange();
    control->holdModuleOpen = 0;
    EXPECT_TRUE(WaitFor([&] { return control->moduleOpens > opens; })) << "no try after the device change";
    EXPECT_EQ(control->cameraLoads, loads) << "the waiting instance loaded the lost camera's module";
    control->hideCamera = 0;
    bool waitingLive = false;
    EXPECT_TRUE(WaitFor([&] {
        waitingLive |= Frame(waiting);
        return Frame(streaming);
    })) << "the instance that had the camera never took it back";
    EXPECT_FALSE(waitingLive);
    GiveUp(waiting);
    GiveUp(streaming);
}

// A time read before a loss stored meanwhile made that claim look older than any bound, and the waiting
// instance took the camera once it was back.
TEST_F(FeedFolder, ACameraLostWhileTheWaitingInstanceLooksStaysTheInstanceThatHadIt) {
    LoseTheCameraBesideAWaitingInstance(true);
}

// A graph's stop, and the filter's release, return while a try is held inside a module's open: they never
// wait for it, and leave the module it uses loaded. Let go, the try closes its module on its own.
TEST_F(FeedFolder, NeitherAStopNorAReleaseWaitsForATryUnderWay) {
    ASSERT_NO_FATAL_FAILURE(AddModule(L"nocamera.tnx"));
    for (const bool release : {false, true}) {
        SCOPED_TRACE(release ? "released" : "stopped");
        auto holder = std::make_unique<CCameraFeedHolder>();
        ASSERT_NE(holder->Feed(), nullptr);
        ASSERT_TRUE(holder->Feed()->Initialize(feedFile));  // the first try: no camera
        const LONG held = control->heldOpens;
        control->holdModuleOpen = 1;
        EXPECT_TRUE(WaitFor([&] {
            Frame(*holder->Feed());
            return control->heldOpens > held;
        })) << "the frames asked for no retry";
        std::atomic<bool> returned{false};
        ov::os::Thread graph;
        ASSERT_TRUE(graph.Start([&] {
            if (release)
                holder.reset();
            else
                holder->Close();
            returned = true;
        }));
        EXPECT_TRUE(WaitFor([&] { return returned.load(); })) << "it waited for the try";
        EXPECT_NE(GetModuleHandleW(L"nocamera.tnx"), nullptr) << "the try's module unloaded under it";
        control->holdModuleOpen = 0;
        graph.Join();
        EXPECT_TRUE(WaitFor([&] { return GetModuleHandleW(L"nocamera.tnx") == nullptr; }))
            << "the try left its module loaded";
        if (holder) {
            // The graph runs again: a new try.
            const LONG opens = control->moduleOpens;
            EXPECT_TRUE(WaitFor([&] {
                Frame(*holder->Feed());
                return control->moduleOpens > opens;
            })) << "no try after the stop";
            holder.reset();
        }
    }
}

// A try that opens a camera after its graph stopped (or its filter went) closes that camera itself: its
// source and module object, then the module file, and gives the claim up, so that the camera is free to
// take. The try is held inside the open of the module object while the graph stops.
TEST_F(FeedFolder, ATryEndingAfterItsGraphStoppedClosesItsCameraAndGivesItsModuleUp) {
    ASSERT_NO_FATAL_FAILURE(ShowPicture("live_640x480.jpg"));
    ASSERT_NO_FATAL_FAILURE(AddModule(L"camera.tnx"));
    for (const bool release : {false, true}) {
        SCOPED_TRACE(release ? "released" : "stopped");
        auto holder = std::make_unique<CCameraFeedHolder>();
        ASSERT_NE(holder->Feed(), nullptr);
        control->hideCamera = 1;
        ASSERT_TRUE(holder->Feed()->Initialize(feedFile));  // the first try: no camera listed yet
        control->hideCamera = 0;
        const LONG held = control->heldOpens, sources = control->sourceOpens, closes = control->closes;
        control->holdModuleOpen = 1;
        AnnounceDeviceChange();  // the next try at once
        EXPECT_TRUE(WaitFor([&] {
            Frame(*holder->Feed());
            return control->heldOpens > held;
        })) << "the frames asked for no retry";
        if (release)
            holder.reset();
        else
            holder->Close();
        control->holdModuleOpen = 0;
        EXPECT_TRUE(WaitFor([&] { return control->sourceOpens > sources && !GetModuleHandleW(L"camera.tnx"); }))
            << "the try's camera was not opened, or its module stayed loaded";
        EXPECT_EQ(control->closes, closes + 2) << "the source and the module object are closed";
        int other = 0;  // another instance, by address
        EXPECT_TRUE(InstanceShare::Get().ClaimModule(ModulePath(L"camera.tnx"), &other)) << "the try's claim stayed";
        InstanceShare::Get().ReleaseModule(ModulePath(L"camera.tnx"), &other);
        if (holder) {
            EXPECT_TRUE(WaitFor([&] { return Frame(*holder->Feed()); })) << "the graph run again never went live";
            holder.reset();
        }
    }
}

// A graph stopped after its camera was lost waits for that camera no more: its claim is given up at once,
// and a waiting instance takes the camera once it is back, without waiting out the while a lost camera
// stays its instance's.
TEST_F(FeedFolder, AGraphStoppedAfterALossLeavesTheCameraToTheWaitingInstance) {
    ASSERT_NO_FATAL_FAILURE(ShowPicture("live_640x480.jpg"));
    ASSERT_NO_FATAL_FAILURE(AddModule(L"camera.tnx"));
    CCameraFeedHolder streaming, waiting;
    ASSERT_TRUE(streaming.Feed()->Initialize(feedFile));
    ASSERT_TRUE(WaitFor([&] { return Frame(*streaming.Feed()); })) << "the first instance never went live";
    ASSERT_TRUE(waiting.Feed()->Initialize(feedFile));
    control->hideCamera = 1;
    control->pictureResult = ov::kOvTARNResult_DeviceRemoved;
    EXPECT_FALSE(Frame(*streaming.Feed())) << "the camera was not lost";
    control->pictureResult = 0;
    const std::wstring module = ModulePath(L"camera.tnx");
    int other = 0;  // another instance, by address
    EXPECT_FALSE(InstanceShare::Get().ClaimModule(module, &other)) << "the lost camera's module not kept";
    streaming.Close();  // as the graph's Stop
    EXPECT_TRUE(InstanceShare::Get().ClaimModule(module, &other)) << "the stopped graph kept the lost camera";
    InstanceShare::Get().ReleaseModule(module, &other);
    control->hideCamera = 0;
    EXPECT_TRUE(WaitFor([&] { return Frame(*waiting.Feed()); })) << "the waiting instance never took the camera";
}

// Claims keyed by the loaded module, made after its load, let the waiting instance load it.
TEST_F(FeedFolder, ATryNeverLoadsTheModuleOfACameraAnotherInstanceLost) { LoseTheCameraBesideAWaitingInstance(false); }

}  // namespace
