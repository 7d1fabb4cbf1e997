#pragma once
// The host of the picture-road tests, through a module file and a simulated camera of its family: a
// source with an event procedure (and one on the module), pictures the camera puts on its card or in its
// memory, and what the host's data procedure received.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "contracts/DeviceRequestRecords.h"
#include "contracts/PtpCodes.h"
#include "contracts/TarnConstants.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "sim/SimControl.h"
#include "sim/jpeg/TestPicture.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"
#include "tests/support/PatternBytes.h"

namespace ov::hosttest {

inline constexpr std::uint64_t kSourceEvents = 0x5E;
inline constexpr std::uint64_t kModuleEvents = 0x30;
inline constexpr std::uint64_t kDataRef = 0xDA7A;
inline constexpr std::uint32_t kCardStorage = 0x00010001;  // as the camera reports its card
inline constexpr std::uint32_t kMemoryStorage = 0;         // the simulator's camera memory
inline constexpr std::uint32_t kImageChild = 1, kThumbnailChild = 8;
inline constexpr std::uint32_t kAcquire = 20, kDataProc = 4;
inline constexpr std::uint32_t kCaptureCompleteEvent = 264;
inline constexpr std::uint32_t kVideoObjectAddedEvent = 265;
// The result of an open of a picture the camera no longer holds (error kind 55).
inline constexpr std::int32_t kObjectGoneResult = 143;
// Steps of a data object's acquire; and how long the source is stepped for an announcement, far more than
// the fair chance of an earlier picture left unopened.
inline constexpr int kMaxSteps = 160;
inline constexpr ULONGLONG kAwaitMs = 30000;

inline constexpr testsupport::SimFamily kPlover = testsupport::kPloverModule;
inline constexpr testsupport::SimFamily kCurlew = testsupport::kCurlewModule;
using testsupport::ModuleName;

// What the host's data procedure received.
inline std::vector<std::uint8_t> g_bytes;
inline std::vector<std::uint8_t> g_thumbnail;
inline std::vector<std::uint32_t> g_kinds;

inline std::int32_t TakeData(std::uint64_t, TARNDataInfoRecord* info, void* data) {
    g_kinds.push_back(info->dataKind);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (info->dataKind == kOvTARNDataKind_Thumbnail) {
        g_thumbnail.insert(g_thumbnail.end(), bytes, bytes + info->image.bytesPerRow * info->image.height);
    } else {
        if (g_bytes.size() < info->file.start + info->file.length) g_bytes.resize(info->file.start + info->file.length);
        std::copy(bytes, bytes + info->file.length, g_bytes.begin() + info->file.start);
    }
    return 0;
}

// The thumbnail the host received is the camera's: the 160 x 120 picture it painted for the handle.
inline bool IsCamerasThumbnail(std::uint32_t handle) {
    if (g_thumbnail.size() != static_cast<std::size_t>(kOvThumbnailSize)) return false;
    const sim::RgbImage painted = sim::PaintStill(160, 120, handle & 0x00FFFFFF);
    long error = 0;
    for (std::size_t i = 0; i < g_thumbnail.size(); ++i) error += std::abs(g_thumbnail[i] - painted.rgb[i]);
    return error / static_cast<long>(g_thumbnail.size()) < 8;
}

// A picture's bytes, different for each seed.
inline std::vector<std::uint8_t> PictureBytes(std::uint32_t seed, std::size_t size) {
    return testsupport::Pattern(size, seed);
}

// Where the camera puts its pictures: its card, or its memory (saving to the computer), which it frees
// once a read has sent a picture's last byte.
enum class Where { Card, Memory };

// A case of a test run through both module files: the camera's family, and where its pictures go.
struct HostCase {
    const char* name;
    testsupport::SimFamily family;
    Where where;
};

class PictureHost : public testsupport::CamletSimTest {
protected:
    explicit PictureHost(testsupport::SimFamily family, Where where = Where::Card)
        : CamletSimTest(0x77, family), where_(where) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CamletSimTest::SetUp());
        g_bytes.clear();
        g_thumbnail.clear();
        g_kinds.clear();
        ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x5005, kSourceEvents));
        ASSERT_NO_FATAL_FAILURE(Listen(&moduleRecord_, kModuleEvents));
    }

    // The event a picture of this host's camera is announced with.
    std::uint16_t AnnounceEvent() const {
        return where_ == Where::Card ? ov::ptp::ev::kObjectAddedInCard : ov::ptp::ev::kObjectAddedInSdram;
    }
    // A picture the camera puts where it saves and announces; handle 0: the camera numbers it, else it
    // gives the picture that handle (a camera that numbers its pictures may give one used before).
    std::uint32_t TakePicture(const std::vector<std::uint8_t>& bytes, const char* name, std::uint32_t handle = 0) {
        OvSimObject picture{};
        picture.handle = handle;
        picture.fileName = name;
        picture.data = bytes.data();
        picture.dataSize = bytes.size();
        picture.storageId = where_ == Where::Card ? kCardStorage : kMemoryStorage;
        return sim_.OvSimAddObject(camera_, &picture, AnnounceEvent());
    }
    // One Async on the source; a failed one is remembered.
    void Step() {
        const std::int32_t result = Entry(&source_, kOvTARNCommand_Async, 0, 0, 0);
        if (result != kOvTARNResult_Success) failedSteps_.push_back(result);
    }
    // Asyncs on the source, as a host that steps its idle source without a pause, until its procedure has
    // heard of the picture; false when it never did.
    bool AwaitAnnouncement(std::uint32_t handle) {
        const ULONGLONG deadline = GetTickCount64() + kAwaitMs;
        while (Announcements(handle) == 0 && GetTickCount64() < deadline) Step();
        return Announcements(handle) != 0;
    }
    static int Announcements(std::uint32_t handle) {
        const auto ids = AddChildEvents(kSourceEvents);
        return static_cast<int>(std::count(ids.begin(), ids.end(), handle));
    }
    static bool HeardRemoval(std::uint32_t handle) {
        const auto ids = EventData(kOvTARNEvent_RemoveChild, kSourceEvents);
        return std::find(ids.begin(), ids.end(), handle) != ids.end();
    }
    // Waits, with a generous limit, until the camera has freed the picture (read through); whether it did.
    bool AwaitFreed(std::uint32_t handle) {
        for (int wait = 0; wait < 10000; ++wait) {
            if (sim_.OvSimObjectExists(camera_, handle) == 0) return true;
            Sleep(1);
        }
        return false;
    }

    // Whether the camera has sent any of the picture's data.
    bool DataRead(std::uint32_t handle) {
        for (const OvSimLogEntry& e : sim_.Log()) {
            if (e.operation == ov::ptp::op::kGetPartialObject && e.params[0] == handle && e.dataTransferred != 0)
                return true;
        }
        return false;
    }

    // Opens the picture's item into *item; the result of the open.
    std::int32_t OpenItem(std::uint32_t handle, TARNObjectRecord* item) {
        *item = BlankRecord(0x17E);
        return Entry(&source_, kOvTARNCommand_Open, handle, kOvTARNDataType_ObjectPtr, Ptr(item));
    }
    // Opens one data object of the item with the data procedure installed (TakeData unless given),
    // acquires it and waits for the acquire's end; the result of the acquire.
    std::int32_t Acquire(TARNObjectRecord* item, std::uint32_t child, TARNDataProc dataProc = &TakeData) {
        TARNObjectRecord data = BlankRecord(0xDA);
        if (Entry(item, kOvTARNCommand_Open, child, kOvTARNDataType_ObjectPtr, Ptr(&data)) != 0) return -1000;
        TARNCallbackRecord proc{reinterpret_cast<void*>(dataProc), kDataRef};
        EXPECT_EQ(Entry(&data, kOvTARNCommand_CapSet, kDataProc, kOvTARNDataType_CallbackPtr, Ptr(&proc)), 0);
        g_completions.clear();
        std::int32_t result = Entry(&data, kOvTARNCommand_CapStart, kAcquire, kOvTARNDataType_Null, 0);
        if (result == kOvTARNResult_Pending) {
            StepUntil(&data, kMaxSteps, [] { return !Results(kOvTARNCommand_CapStart).empty(); });
            const auto results = Results(kOvTARNCommand_CapStart);
            result = results.empty() ? -1001 : results.back();
        }
        EXPECT_EQ(Entry(&data, kOvTARNCommand_Close, 0, 0, 0), 0);
        return result;
    }
    // Opens the picture's item, acquires its image (its thumbnail first, checked to be the camera's, when
    // thumbnailFirst) and closes the item: whether the host received exactly the bytes.
    bool TakeWhole(std::uint32_t handle, const std::vector<std::uint8_t>& bytes, bool thumbnailFirst = false) {
        TARNObjectRecord item{};
        if (OpenItem(handle, &item) != 0) return false;
        if (thumbnailFirst) {
            g_thumbnail.clear();
            EXPECT_EQ(Acquire(&item, kThumbnailChild), 0);
            EXPECT_TRUE(IsCamerasThumbnail(handle)) << g_thumbnail.size() << " bytes";
        }
        g_bytes.clear();
        const std::int32_t acquired = Acquire(&item, kImageChild);
        EXPECT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
        EXPECT_EQ(acquired, 0);
        EXPECT_EQ(g_bytes.size(), bytes.size());
        return acquired == 0 && g_bytes == bytes;
    }

    Where where_;
    std::vector<std::int32_t> failedSteps_;  // the results of the source's Asyncs that failed
};

}  // namespace ov::hosttest
