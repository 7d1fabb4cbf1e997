// Both module files through TARNEntryPoint: hosts of one process, each with a module object of its own and
// a source of the one camera, share its session. Whichever host's call learns that the camera went, every
// host is told (its source answers that the camera is gone, its module object hears of the removal once, also
// at a list of the cameras); a source, and the data objects under it, never work through a session another
// host opened after its own was cut off; a source told gone answers so, never a bad value, also once the
// camera is back; and its host may open the camera anew before it closes the old source.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <map>
#include <thread>
#include <string>
#include <vector>

#include "contracts/CapabilityIds.h"
#include "contracts/PtpCodes.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "sim/SimControl.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

constexpr std::int32_t kGone = kOvTARNResult_DeviceRemoved;
constexpr std::int32_t kBusy = kOvTARNResult_NotPossibleNow;
// Guards a hang only: the transport's word comes at once, a link failing without a word is given up after
// about 3 s.
constexpr ULONGLONG kToldWithinMs = 30000;
// Lists of a camera plugged in again, 0.1 s apart: the system's view of it may lag a moment.
constexpr int kLists = 100;

// How the camera goes: pulled (the transport's notice, the system's device change), or lost by the
// transport without a word.
enum class Going { kPulled, kLostWithoutNotice };
struct SharedCase {
    const char* name;
    testsupport::SimFamily family;
    Going going;
};
const SharedCase kCases[] = {
    {"CamletBPulled", testsupport::kPloverModule, Going::kPulled},
    {"CamletPulled", testsupport::kCurlewModule, Going::kPulled},
    {"CamletBLost", testsupport::kPloverModule, Going::kLostWithoutNotice},
    {"CamletLost", testsupport::kCurlewModule, Going::kLostWithoutNotice},
};
std::string CaseName(const ::testing::TestParamInfo<SharedCase>& info) { return info.param.name; }

// An image acquired from the camera in several reads, each slowed down, so that the camera can go
// between the first and the rest.
constexpr std::uint32_t kItemImage = 1;
constexpr std::uint64_t kPictureSize = 9u * 1024 * 1024;
constexpr std::uint64_t kSmallPictureSize = 256u * 1024;
constexpr std::uint16_t kDataReads[] = {ptp::op::kGetObject, ptp::op::kGetPartialObject,
                                         ptp::op::kGetPartialObjectHighSpeed};
constexpr std::uint32_t kSlowReadMs = 300;
std::int32_t OnData(std::uint64_t, TARNDataInfoRecord*, void*) { return 0; }
std::int32_t OnProgress(std::uint32_t, std::uint32_t, std::uint64_t, std::uint32_t, std::uint32_t) { return 0; }

// One host: its module object and its source of the camera, each with the recording event procedure.
struct Host {
    char name;
    TARNObjectRecord module{};
    TARNObjectRecord source{};
    std::uint64_t ModuleEvents() const { return 0xE000u + static_cast<std::uint64_t>(name); }
    std::uint64_t SourceEvents() const { return 0x5000u + static_cast<std::uint64_t>(name); }
};

class SharedCameraSim : public testsupport::CamletSimTest, public ::testing::WithParamInterface<SharedCase> {
protected:
    SharedCameraSim() : CamletSimTest(0x77, GetParam().family) {}

    // The cameras the host's module object lists, and what the list answered.
    std::vector<std::uint32_t> Listed(Host& host, std::int32_t* result) {
        TARNEnumRecord children{};
        *result = Entry(&host.module, kOvTARNCommand_CapGet, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&children));
        std::vector<std::uint32_t> ids(children.elementCount);
        if (*result != 0 || ids.empty()) return {};
        children.elements = ids.data();
        *result = Entry(&host.module, kOvTARNCommand_CapGetArray, kOvCapId_Children, kOvTARNDataType_EnumPtr,
                        Ptr(&children));
        ids.resize(children.elementCount);
        return ids;
    }
    void OpenHost(Host& host) {
        host.module = BlankRecord(0xA0u + static_cast<std::uint64_t>(host.name));
        ASSERT_EQ(Open(nullptr, 0, &host.module), 0);
        ASSERT_NO_FATAL_FAILURE(Listen(&host.module, host.ModuleEvents()));
        std::int32_t listed = -1;
        ASSERT_EQ(Listed(host, &listed), std::vector<std::uint32_t>{cameraId_});
        ASSERT_NO_FATAL_FAILURE(OpenSourceOf(host, &host.source));
    }
    // The host's camera as above, with a new picture of that name and size announced to it and its image
    // opened (item_, image_; the fixture's picture helpers work on source_, the host's source).
    void OpenHostWithImage(Host& host, const char* fileName, std::uint64_t size) {
        ASSERT_NO_FATAL_FAILURE(OpenHost(host));
        source_ = host.source;
        OvSimObject picture{};
        picture.fileName = fileName;
        picture.size = size;
        std::uint32_t handle = 0;
        ASSERT_NO_FATAL_FAILURE(AnnounceObject(picture, &handle, 60));
        const DataProcedures procedures{reinterpret_cast<void*>(&OnProgress), reinterpret_cast<void*>(&OnData),
                                        0xDA7A};
        ASSERT_NO_FATAL_FAILURE(OpenDataObject(handle, kItemImage, &item_, &image_, procedures));
    }
    // The host opens the camera, trying again while it answers busy: a session of the camera the transport
    // lost without a word is only known dead after its link failed for a while.
    void OpenSourceOf(Host& host, TARNObjectRecord* source) {
        std::int32_t result = kBusy;
        const ULONGLONG limit = GetTickCount64() + kToldWithinMs;
        while (result == kBusy && GetTickCount64() < limit) {
            *source = BlankRecord(0x50u + static_cast<std::uint64_t>(host.name));
            result = Open(&host.module, cameraId_, source);
            if (result == kBusy) Sleep(100);
        }
        ASSERT_EQ(result, 0) << "host " << host.name;
        ASSERT_NO_FATAL_FAILURE(Listen(source, host.SourceEvents()));
    }
    std::int32_t Battery(TARNObjectRecord* source) {
        std::int32_t level = 0;
        return Entry(source, kOvTARNCommand_CapGet, kOvCapId_BatteryLevel, kOvTARNDataType_IntegerPtr, Ptr(&level));
    }
    std::int32_t Async(TARNObjectRecord* source) { return Entry(source, kOvTARNCommand_Async, 0, 0, 0); }
    std::vector<std::uint64_t> Removals(const Host& host) {
        return EventData(kOvTARNEvent_RemoveChild, host.ModuleEvents());
    }

    void AddListedCamera() {
        ASSERT_NO_FATAL_FAILURE(AddCamera());
        ASSERT_NO_FATAL_FAILURE(OpenModule());
        ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId_));
    }
    void TakeCameraAway() {
        if (GetParam().going == Going::kLostWithoutNotice) {
            ASSERT_TRUE(sim_.OvSimLoseCamera(camera_));
            return;
        }
        ASSERT_TRUE(sim_.OvSimRemoveCamera(camera_));
        ASSERT_TRUE(plugged_.Pull());
    }
    void BringCameraBack() {
        camera_ = sim_.OvSimPlugInCamera(camera_);
        ASSERT_NE(camera_, 0u);
        ASSERT_TRUE(plugged_.PlugIn());
    }
    // The host's module object lists the camera again, under its old id.
    void ListedAgain(Host& host) {
        std::vector<std::uint32_t> ids;
        std::int32_t result = -1;
        for (int list = 0; list < kLists && ids.empty(); ++list) {
            ids = Listed(host, &result);
            EXPECT_EQ(result, 0) << "host " << host.name << "'s list";
            if (ids.empty()) Sleep(100);
        }
        ASSERT_EQ(ids, std::vector<std::uint32_t>{cameraId_}) << "host " << host.name;
    }

    // Host B, with a module object of its own and no source, lists while the camera goes until it is gone
    // from its list, then lists it back under its old id and opens it anew.
    void OpenedAnewBy(Host& b) {
        b.module = BlankRecord(0xB0);
        ASSERT_EQ(Open(nullptr, 0, &b.module), 0);
        ASSERT_NO_FATAL_FAILURE(Listen(&b.module, b.ModuleEvents()));
        g_events.clear();

        ASSERT_NO_FATAL_FAILURE(TakeCameraAway());
        std::int32_t listed = -1;
        const ULONGLONG limit = GetTickCount64() + kToldWithinMs;
        while (!Listed(b, &listed).empty() && GetTickCount64() < limit) Sleep(50);
        EXPECT_EQ(listed, 0);
        ASSERT_NO_FATAL_FAILURE(BringCameraBack());
        ASSERT_NO_FATAL_FAILURE(ListedAgain(b));
        ASSERT_NO_FATAL_FAILURE(OpenSourceOf(b, &b.source));
        ASSERT_EQ(Battery(&b.source), 0);
    }

    std::uint32_t cameraId_ = 0;
    // Members, as the fixture closes at the end what the test left open.
    Host hosts_[3] = {{'A'}, {'B'}, {'C'}};
    TARNObjectRecord anew_[3] = {};
    TARNObjectRecord item_{}, image_{};
};

// Three hosts, each polling its source, reading from the camera and listing: the camera goes. Every host
// is told: its source answers that the camera is gone, and its module object hears of it once. No call
// answers a bad value. Once the camera is back, the old sources still answer that their camera is gone,
// never success through the new session; each host opens the camera anew before it closes its old source,
// and its new source works.
TEST_P(SharedCameraSim, EveryHostIsToldAndOpensTheCameraAnew) {
    ASSERT_NO_FATAL_FAILURE(AddListedCamera());
    Host (&hosts)[3] = hosts_;
    for (Host& host : hosts) ASSERT_NO_FATAL_FAILURE(OpenHost(host));
    for (Host& host : hosts) ASSERT_EQ(Battery(&host.source), 0);
    g_events.clear();

    ASSERT_NO_FATAL_FAILURE(TakeCameraAway());
    std::map<std::string, std::map<std::int32_t, int>> answers;  // host and call, answer, how often
    auto note = [&](const Host& host, const char* call, std::int32_t result) {
        ++answers[std::string(1, host.name) + " " + call][result];
        return result;
    };
    std::map<char, bool> gone;
    auto allTold = [&] {
        for (const Host& host : hosts) {
            if (!gone[host.name] || Removals(host).empty()) return false;
        }
        return true;
    };
    const ULONGLONG limit = GetTickCount64() + kToldWithinMs;
    while (!allTold() && GetTickCount64() < limit) {
        for (Host& host : hosts) {
            note(host, "Async", Async(&host.source));
            gone[host.name] = note(host, "battery", Battery(&host.source)) == kGone;
            std::int32_t listed = -1;
            Listed(host, &listed);
            note(host, "list", listed);
        }
        Sleep(50);
    }
    for (const auto& [call, results] : answers) {
        for (const auto& [result, times] : results) {
            const bool isList = call.find("list") != std::string::npos;
            EXPECT_TRUE(result == 0 || (!isList && (result == kBusy || result == kGone)))
                << call << " answered " << result << " " << times << " times";
        }
    }
    for (const Host& host : hosts) {
        EXPECT_TRUE(gone[host.name]) << "host " << host.name << "'s source never answered that its camera went";
        EXPECT_EQ(Removals(host), std::vector<std::uint64_t>{cameraId_}) << "host " << host.name;
    }

    ASSERT_NO_FATAL_FAILURE(BringCameraBack());
    for (int i = 0; i < 3; ++i) {
        Host& host = hosts[i];
        SCOPED_TRACE(std::string("host ") + host.name);
        ASSERT_NO_FATAL_FAILURE(ListedAgain(host));
        EXPECT_EQ(Battery(&host.source), kGone);
        EXPECT_EQ(Async(&host.source), kGone);
        ASSERT_NO_FATAL_FAILURE(OpenSourceOf(host, &anew_[i]));
        EXPECT_EQ(Battery(&anew_[i]), 0);
        EXPECT_EQ(Battery(&host.source), kGone);
        EXPECT_EQ(Entry(&host.source, kOvTARNCommand_Close, 0, 0, 0), 0);
    }
    for (int i = 0; i < 3; ++i) {
        Host& host = hosts[i];
        SCOPED_TRACE(std::string("host ") + host.name);
        EXPECT_EQ(Battery(&anew_[i]), 0);
        EXPECT_EQ(Async(&anew_[i]), 0);
        EXPECT_EQ(Removals(host).size(), 1u);
        EXPECT_EQ(Entry(&anew_[i], kOvTARNCommand_Close, 0, 0, 0), 0);
        EXPECT_EQ(Entry(&host.module, kOvTARNCommand_Close, 0, 0, 0), 0);
    }
}

// Host A's source makes no call while the camera goes and comes back, and host B opens it anew. A's source
// never reads through B's session: it answers that its camera is gone, and A's module object hears of the
// removal once, at its next step; so it stays after B closed its source. A opens the camera anew.
TEST_P(SharedCameraSim, AnIdleSourceNeverWorksThroughAnotherHostsSession) {
    ASSERT_NO_FATAL_FAILURE(AddListedCamera());
    Host& a = hosts_[0];
    Host& b = hosts_[1];
    ASSERT_NO_FATAL_FAILURE(OpenHost(a));
    ASSERT_NO_FATAL_FAILURE(OpenedAnewBy(b));

    // A's step of its module object walks to the source: A hears of the removal there, once.
    EXPECT_EQ(Entry(&a.module, kOvTARNCommand_Async, 0, 0, 0), kGone);
    EXPECT_EQ(Removals(a), std::vector<std::uint64_t>{cameraId_});
    EXPECT_EQ(Entry(&a.module, kOvTARNCommand_Async, 0, 0, 0), 0) << "a source told gone has nothing to step";
    EXPECT_EQ(Battery(&a.source), kGone);
    EXPECT_EQ(Async(&a.source), kGone);
    EXPECT_EQ(Battery(&b.source), 0);
    EXPECT_EQ(Entry(&b.source, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_EQ(Battery(&a.source), kGone);
    EXPECT_EQ(Async(&a.source), kGone);
    EXPECT_EQ(Removals(a).size(), 1u);
    EXPECT_TRUE(Removals(b).empty()) << "B held no source when the camera went";

    ASSERT_NO_FATAL_FAILURE(OpenSourceOf(a, &anew_[0]));
    EXPECT_EQ(Battery(&anew_[0]), 0);
    EXPECT_EQ(Entry(&a.source, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_EQ(Battery(&anew_[0]), 0);
    EXPECT_EQ(Entry(&anew_[0], kOvTARNCommand_Close, 0, 0, 0), 0);
}

// Hosts B and C each hold a source of the camera but only list the cameras, while host A polls its source.
// Once the camera goes, each hears of the removal at its own list, once, and its source answers so after.
TEST_P(SharedCameraSim, HostsThatOnlyListAreEachToldAtTheirList) {
    ASSERT_NO_FATAL_FAILURE(AddListedCamera());
    for (Host& host : hosts_) ASSERT_NO_FATAL_FAILURE(OpenHost(host));
    Host& poller = hosts_[0];
    Host* const listers[] = {&hosts_[1], &hosts_[2]};
    g_events.clear();

    ASSERT_NO_FATAL_FAILURE(TakeCameraAway());
    std::int32_t polled = 0;
    std::map<std::int32_t, int> lists;  // answer, how often
    auto allTold = [&] {
        return polled == kGone && std::all_of(std::begin(listers), std::end(listers),
                                              [&](const Host* lister) { return !Removals(*lister).empty(); });
    };
    const ULONGLONG limit = GetTickCount64() + kToldWithinMs;
    while (!allTold() && GetTickCount64() < limit) {
        if (polled != kGone) polled = Async(&poller.source);
        for (Host* lister : listers) {
            std::int32_t listed = -1;
            Listed(*lister, &listed);
            ++lists[listed];
        }
        Sleep(50);
    }
    EXPECT_EQ(polled, kGone);
    EXPECT_EQ(Removals(poller), std::vector<std::uint64_t>{cameraId_});
    EXPECT_EQ(lists.size(), 1u) << "a list answered " << lists.rbegin()->first;
    for (Host* lister : listers) {
        SCOPED_TRACE(std::string("host ") + lister->name);
        EXPECT_EQ(Removals(*lister), std::vector<std::uint64_t>{cameraId_});
        std::int32_t listed = -1;
        Listed(*lister, &listed);
        EXPECT_EQ(listed, 0);
        EXPECT_EQ(Battery(&lister->source), kGone);
        EXPECT_EQ(Removals(*lister).size(), 1u) << "told again";
    }
}

// Host A keeps the image of a picture open from before the camera went, and makes no call while host B
// lists the camera plugged in again and opens it anew. A read of A's image (its acquire) answers that the
// camera is gone: it never reads through B's session.
TEST_P(SharedCameraSim, AnOldDataObjectNeverReadsThroughAnotherHostsSession) {
    ASSERT_NO_FATAL_FAILURE(AddListedCamera());
    Host& a = hosts_[0];
    Host& b = hosts_[1];
    ASSERT_NO_FATAL_FAILURE(OpenHostWithImage(a, "OLD_0001.JPG", kSmallPictureSize));
    ASSERT_NO_FATAL_FAILURE(OpenedAnewBy(b));

    Entry(&image_, kOvTARNCommand_CapStart, 20, kOvTARNDataType_Null, 0);
    const ULONGLONG readLimit = GetTickCount64() + kToldWithinMs;
    while (Results(kOvTARNCommand_CapStart).empty() && GetTickCount64() < readLimit) {
        Entry(&image_, kOvTARNCommand_Async, 0, 0, 0);
    }
    EXPECT_EQ(Results(kOvTARNCommand_CapStart), std::vector<std::int32_t>{kGone});
    Entry(&a.module, kOvTARNCommand_Async, 0, 0, 0);
    EXPECT_EQ(Removals(a), std::vector<std::uint64_t>{cameraId_});
    EXPECT_EQ(Battery(&b.source), 0);
}

// The camera goes while the host acquires a large picture from the camera's memory (read only as the host
// takes it): the acquire fails, and the host is told that the camera is gone (at once when it was pulled,
// once its link has failed for a while when the transport lost it without a word), and hears of it once.
// Once the camera is back, the source's steps answer so, never a bad value, and the host opens the camera
// anew.
TEST_P(SharedCameraSim, ASourceToldGoneDuringAnAcquireAnswersSoOnceTheCameraIsBack) {
    ASSERT_NO_FATAL_FAILURE(AddListedCamera());
    Host& a = hosts_[0];
    ASSERT_NO_FATAL_FAILURE(OpenHostWithImage(a, "BIG_0001.JPG", kPictureSize));
    g_events.clear();
    for (const std::uint16_t read : kDataReads) ASSERT_TRUE(sim_.OvSimDelay(camera_, read, kSlowReadMs, 0));
    // The camera goes once the first read of the picture's data has come back.
    const std::uint32_t logFrom = sim_.OvSimLogCount();
    std::atomic<bool> taken{false}, stop{false};
    std::thread taker([&] {
        for (std::uint32_t at = logFrom; !stop && !taken;) {
            OvSimLogEntry entry{};
            if (!sim_.OvSimLogRead(at, &entry)) {
                Sleep(1);
                continue;
            }
            ++at;
            if (std::find(std::begin(kDataReads), std::end(kDataReads), entry.operation) == std::end(kDataReads)) continue;
            taken = (GetParam().going == Going::kLostWithoutNotice ? sim_.OvSimLoseCamera(camera_)
                                                                     : sim_.OvSimRemoveCamera(camera_)) != 0;
        }
    });
    Entry(&image_, kOvTARNCommand_CapStart, 20, kOvTARNDataType_Null, 0);
    const ULONGLONG limit = GetTickCount64() + kToldWithinMs;
    while (Results(kOvTARNCommand_CapStart).empty() && GetTickCount64() < limit) {
        Entry(&image_, kOvTARNCommand_Async, 0, 0, 0);
    }
    stop = true;
    taker.join();
    ASSERT_TRUE(taken) << "the camera never went during the acquire";
    const std::vector<std::int32_t> acquired = Results(kOvTARNCommand_CapStart);
    ASSERT_EQ(acquired.size(), 1u);
    EXPECT_TRUE(acquired[0] == kGone || acquired[0] == kBusy) << "the acquire answered " << acquired[0];
    if (GetParam().going == Going::kPulled) {
        ASSERT_TRUE(plugged_.Pull());
    }
    std::int32_t step = kBusy;
    while (step == kBusy && GetTickCount64() < limit) {
        step = Async(&a.source);
        if (step == kBusy) Sleep(50);
    }
    EXPECT_EQ(step, kGone);
    EXPECT_EQ(Removals(a), std::vector<std::uint64_t>{cameraId_});

    ASSERT_NO_FATAL_FAILURE(BringCameraBack());
    ASSERT_NO_FATAL_FAILURE(ListedAgain(a));
    std::map<std::int32_t, int> steps;
    for (int i = 0; i < 100; ++i) ++steps[Async(&a.source)];
    EXPECT_EQ(steps, (std::map<std::int32_t, int>{{kGone, 100}}));
    EXPECT_EQ(Entry(&image_, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_EQ(Entry(&item_, kOvTARNCommand_Close, 0, 0, 0), 0);
    ASSERT_NO_FATAL_FAILURE(OpenSourceOf(a, &anew_[0]));
    EXPECT_EQ(Battery(&anew_[0]), 0);
    EXPECT_EQ(Async(&a.source), kGone);
    EXPECT_EQ(Removals(a).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothModules, SharedCameraSim, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace ov::hosttest
