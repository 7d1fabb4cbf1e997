// Pictures a host does not take, through each module file and a simulated camera of its family: a
// picture the host opens and closes without acquiring it, takes only the thumbnail of, or never
// opens, is given up, and the camera's next picture is announced and acquired byte for byte; while
// a picture waits behind one the host keeps open, the camera's other events still come. A picture the
// camera holds in its memory, which it frees once read through, is read only once the host opens it:
// one the host never opens stays in the camera.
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
namespace {

constexpr std::uint64_t kSourceEvents = 0x5E;
constexpr std::uint64_t kDataRef = 0xDA7A;
constexpr std::uint32_t kCardStorage = 0x00010001;  // as the camera reports its card
constexpr std::uint32_t kMemoryStorage = 0;         // the simulator's camera memory
constexpr std::uint32_t kImageChild = 1, kThumbnailChild = 8;
constexpr std::uint32_t kAcquire = 20, kDataProc = 4;
constexpr std::uint32_t kCaptureCompleteEvent = 264;
// More than the fair chance of an unopened picture, with room for the camera's own events.
constexpr int kMaxSteps = 160;

// What the host's data procedure received.
std::vector<std::uint8_t> g_bytes;
std::vector<std::uint8_t> g_thumbnail;
std::vector<std::uint32_t> g_kinds;

std::int32_t TakeData(std::uint64_t, TARNDataInfoRecord* info, void* data) {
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
bool IsCamerasThumbnail(std::uint32_t handle) {
    if (g_thumbnail.size() != static_cast<std::size_t>(kOvThumbnailSize)) return false;
    const sim::RgbImage painted = sim::PaintStill(160, 120, handle & 0x00FFFFFF);
    long error = 0;
    for (std::size_t i = 0; i < g_thumbnail.size(); ++i) error += std::abs(g_thumbnail[i] - painted.rgb[i]);
    return error / static_cast<long>(g_thumbnail.size()) < 8;
}

// A picture's bytes, different for each seed.
std::vector<std::uint8_t> PictureBytes(std::uint32_t seed, std::size_t size) { return testsupport::Pattern(size, seed); }

enum class Treatment { OpenAndClose, ThumbnailOnly, NeverOpened };
// Where the camera puts its pictures: its card, or its memory (saving to the computer), which it frees
// once a read has sent a picture's last byte.
enum class Where { Card, Memory };

struct UntakenCase {
    const char* name;
    testsupport::SimFamily family;
    Treatment treatment;
    Where where = Where::Card;
};

constexpr testsupport::SimFamily kPlover{};
constexpr testsupport::SimFamily kCurlew{L"Camlet.tnx", "curlew", L"--model curlew"};

// The host of these tests: a source with an event procedure, pictures the camera puts on its card or
// in its memory.
class UntakenFixture : public testsupport::CamletSimTest {
protected:
    explicit UntakenFixture(testsupport::SimFamily family, Where where = Where::Card)
        : CamletSimTest(0x77, family), where_(where) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CamletSimTest::SetUp());
        g_bytes.clear();
        g_thumbnail.clear();
        g_kinds.clear();
        ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x5005, kSourceEvents));
    }

    // A picture the camera puts where it saves and announces.
    std::uint32_t TakePicture(const std::vector<std::uint8_t>& bytes, const char* name) {
        OvSimObject picture{};
        picture.fileName = name;
        picture.data = bytes.data();
        picture.dataSize = bytes.size();
        const bool card = where_ == Where::Card;
        picture.storageId = card ? kCardStorage : kMemoryStorage;
        return sim_.OvSimAddObject(camera_, &picture,
                                   card ? ov::ptp::ev::kObjectAddedInCard : ov::ptp::ev::kObjectAddedInSdram);
    }
    // Host Asyncs on the source until its procedure has heard of the picture; false when it never did.
    bool AwaitAnnouncement(std::uint32_t handle) {
        return StepUntil(&source_, kMaxSteps, [&] { return Announcements(handle) != 0; });
    }
    static int Announcements(std::uint32_t handle) {
        const auto ids = AddChildEvents(kSourceEvents);
        return static_cast<int>(std::count(ids.begin(), ids.end(), handle));
    }
    static bool HeardRemoval(std::uint32_t handle) {
        const auto ids = EventData(kOvTARNEvent_RemoveChild, kSourceEvents);
        return std::find(ids.begin(), ids.end(), handle) != ids.end();
    }

    // Opens the picture's item and one data object with the data procedure installed, acquires it and
    // waits for the acquire's end; the result of the acquire.
    std::int32_t Acquire(TARNObjectRecord* item, std::uint32_t child) {
        TARNObjectRecord data = BlankRecord(0xDA);
        if (Entry(item, kOvTARNCommand_Open, child, kOvTARNDataType_ObjectPtr, Ptr(&data)) != 0) return -1000;
        TARNCallbackRecord proc{reinterpret_cast<void*>(&TakeData), kDataRef};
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

    Where where_;
};

class UntakenPictureTest : public UntakenFixture, public ::testing::WithParamInterface<UntakenCase> {
protected:
    UntakenPictureTest() : UntakenFixture(GetParam().family, GetParam().where) {}
};

TEST_P(UntakenPictureTest, IsGivenUpAndTheNextPictureIsAnnouncedAndAcquiredWhole) {
    const std::vector<std::uint8_t> firstBytes = PictureBytes(1, 150000), nextBytes = PictureBytes(2, 230000);
    const std::uint32_t first = TakePicture(firstBytes, "UNTK0001.JPG");
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(AwaitAnnouncement(first));

    switch (GetParam().treatment) {
    case Treatment::OpenAndClose:
    case Treatment::ThumbnailOnly: {
        TARNObjectRecord item = BlankRecord(0x17E);
        ASSERT_EQ(Entry(&source_, kOvTARNCommand_Open, first, kOvTARNDataType_ObjectPtr, Ptr(&item)), 0);
        if (GetParam().treatment == Treatment::ThumbnailOnly) {
            EXPECT_EQ(Acquire(&item, kThumbnailChild), 0);
            EXPECT_EQ(g_kinds, (std::vector<std::uint32_t>{kOvTARNDataKind_Thumbnail}));
            EXPECT_TRUE(IsCamerasThumbnail(first)) << g_thumbnail.size() << " bytes";
        }
        ASSERT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
        break;
    }
    case Treatment::NeverOpened:
        break;
    }

    const std::uint32_t next = TakePicture(nextBytes, "UNTK0002.JPG");
    ASSERT_NE(next, 0u);
    ASSERT_TRUE(AwaitAnnouncement(next)) << "the picture after one the host did not take never came";
    EXPECT_EQ(Announcements(first), 1);
    EXPECT_EQ(Announcements(next), 1);
    // Only a picture the host never opened is reported gone; the others it closed itself.
    EXPECT_EQ(HeardRemoval(first), GetParam().treatment == Treatment::NeverOpened);
    // A picture on the card stays there; one in the camera's memory that the host never opened was
    // never read, so the camera still has it. (One the host opened may have been read through.)
    if (GetParam().where == Where::Card || GetParam().treatment == Treatment::NeverOpened) {
        EXPECT_TRUE(sim_.OvSimObjectExists(camera_, first)) << "the picture the host did not take is lost";
    }

    TARNObjectRecord item = BlankRecord(0x17F);
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_Open, next, kOvTARNDataType_ObjectPtr, Ptr(&item)), 0);
    g_bytes.clear();
    ASSERT_EQ(Acquire(&item, kImageChild), 0);
    EXPECT_TRUE(g_bytes == nextBytes) << "the picture acquired is not the camera's: " << g_bytes.size() << " bytes";
    EXPECT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);

    // And on it goes: the next one comes as well.
    const std::uint32_t third = TakePicture(PictureBytes(3, 1000), "UNTK0003.JPG");
    EXPECT_TRUE(AwaitAnnouncement(third));
}

const UntakenCase kUntakenCases[] = {
    {"CamletB_OpenedAndClosed", kPlover, Treatment::OpenAndClose},
    {"CamletB_ThumbnailOnly", kPlover, Treatment::ThumbnailOnly},
    {"CamletB_NeverOpened", kPlover, Treatment::NeverOpened},
    {"Camlet_OpenedAndClosed", kCurlew, Treatment::OpenAndClose},
    {"Camlet_ThumbnailOnly", kCurlew, Treatment::ThumbnailOnly},
    {"Camlet_NeverOpened", kCurlew, Treatment::NeverOpened},
    {"CamletB_InMemory_OpenedAndClosed", kPlover, Treatment::OpenAndClose, Where::Memory},
    {"CamletB_InMemory_ThumbnailOnly", kPlover, Treatment::ThumbnailOnly, Where::Memory},
    {"CamletB_InMemory_NeverOpened", kPlover, Treatment::NeverOpened, Where::Memory},
    {"Camlet_InMemory_OpenedAndClosed", kCurlew, Treatment::OpenAndClose, Where::Memory},
    {"Camlet_InMemory_ThumbnailOnly", kCurlew, Treatment::ThumbnailOnly, Where::Memory},
    {"Camlet_InMemory_NeverOpened", kCurlew, Treatment::NeverOpened, Where::Memory},
};
INSTANTIATE_TEST_SUITE_P(Hosts, UntakenPictureTest, ::testing::ValuesIn(kUntakenCases),
                         [](const ::testing::TestParamInfo<UntakenCase>& info) { return std::string(info.param.name); });

class HeldPictureTest : public UntakenFixture, public ::testing::WithParamInterface<testsupport::SimFamily> {
protected:
    HeldPictureTest() : UntakenFixture(GetParam()) {}
};

// A picture waits for as long as the host keeps the earlier one open, and the camera's other events
// reach the host meanwhile; closing the earlier item lets the picture through.
TEST_P(HeldPictureTest, WaitsBehindAnOpenPictureWhileOtherEventsCome) {
    const std::uint32_t first = TakePicture(PictureBytes(4, 5000), "HELD0001.JPG");
    ASSERT_TRUE(AwaitAnnouncement(first));
    TARNObjectRecord item = BlankRecord(0x17E);
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_Open, first, kOvTARNDataType_ObjectPtr, Ptr(&item)), 0);

    const std::uint32_t next = TakePicture(PictureBytes(5, 5000), "HELD0002.JPG");
    ASSERT_NE(next, 0u);
    ASSERT_EQ(sim_.OvSimQueueEvent(camera_, ov::ptp::ev::kCaptureComplete, 0, nullptr), 1);
    EXPECT_TRUE(StepUntil(&source_, kMaxSteps, [] { return !EventData(kCaptureCompleteEvent, kSourceEvents).empty(); }))
        << "an event behind a waiting picture was held back";
    for (int step = 0; step < kMaxSteps; ++step) Entry(&source_, kOvTARNCommand_Async, 0, 0, 0);
    EXPECT_EQ(Announcements(next), 0) << "announced while the host still had the earlier picture open";
    EXPECT_FALSE(HeardRemoval(first));

    ASSERT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_TRUE(AwaitAnnouncement(next));
    EXPECT_EQ(Announcements(next), 1);
}

INSTANTIATE_TEST_SUITE_P(BothModules, HeldPictureTest, ::testing::Values(kPlover, kCurlew),
                         [](const ::testing::TestParamInfo<testsupport::SimFamily>& info) {
                             return std::string(info.param.model ? "Camlet" : "CamletB");
                         });

class MemoryPictureTest : public UntakenFixture, public ::testing::WithParamInterface<testsupport::SimFamily> {
protected:
    MemoryPictureTest() : UntakenFixture(GetParam(), Where::Memory) {}

    // Whether the camera has sent any of the picture's data.
    bool DataRead(std::uint32_t handle) {
        for (const OvSimLogEntry& e : sim_.Log()) {
            if (e.operation == ov::ptp::op::kGetPartialObject && e.params[0] == handle && e.dataTransferred != 0)
                return true;
        }
        return false;
    }
};

// Announced and described, a picture in the camera's memory is left there while the host has not
// opened it, however long the source is polled. Opening its item lets the read-ahead read it, which
// frees it in the camera; the thumbnail the host asks for afterwards and the picture itself still come.
TEST_P(MemoryPictureTest, IsReadOnlyOnceTheHostOpensItsItem) {
    const std::vector<std::uint8_t> bytes = PictureBytes(6, 3 * 1024 * 1024 + 77);
    const std::uint32_t picture = TakePicture(bytes, "MEMO0001.JPG");
    ASSERT_NE(picture, 0u);
    ASSERT_TRUE(AwaitAnnouncement(picture));
    // Nothing waits behind it, so it stays announced however often the source is polled.
    for (int step = 0; step < 30; ++step) Entry(&source_, kOvTARNCommand_Async, 0, 0, 0);
    EXPECT_FALSE(DataRead(picture)) << "read ahead before the host opened it";
    EXPECT_TRUE(sim_.OvSimObjectExists(camera_, picture));

    TARNObjectRecord item = BlankRecord(0x17E);
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_Open, picture, kOvTARNDataType_ObjectPtr, Ptr(&item)), 0);
    bool freed = false;
    for (int wait = 0; wait < 10000 && !freed; ++wait) {
        freed = !sim_.OvSimObjectExists(camera_, picture);
        if (!freed) Sleep(1);
    }
    EXPECT_TRUE(freed) << "the opened picture was not read ahead";

    EXPECT_EQ(Acquire(&item, kThumbnailChild), 0);
    EXPECT_TRUE(IsCamerasThumbnail(picture)) << g_thumbnail.size() << " bytes";
    EXPECT_EQ(Acquire(&item, kImageChild), 0);
    EXPECT_TRUE(g_bytes == bytes) << "the picture acquired is not the camera's: " << g_bytes.size() << " bytes";
    EXPECT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModules, MemoryPictureTest, ::testing::Values(kPlover, kCurlew),
                         [](const ::testing::TestParamInfo<testsupport::SimFamily>& info) {
                             return std::string(info.param.model ? "Camlet" : "CamletB");
                         });

}  // namespace
}  // namespace ov::hosttest
