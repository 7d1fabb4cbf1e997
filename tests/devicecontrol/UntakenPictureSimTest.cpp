// Pictures a host does not take, through each module file and a simulated camera of its family: a
// picture the host opens and closes without acquiring it, takes only the thumbnail of, or never
// opens, is given up, and the camera's next picture is announced and acquired byte for byte; while
// a picture waits behind one the host keeps open, the camera's other events still come.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "contracts/PtpCodes.h"
#include "contracts/TarnConstants.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "sim/SimControl.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"
#include "tests/support/PatternBytes.h"

namespace ov::hosttest {
namespace {

constexpr std::uint64_t kSourceEvents = 0x5E;
constexpr std::uint64_t kDataRef = 0xDA7A;
constexpr std::uint32_t kCardStorage = 0x00010001;  // as the camera reports its card
constexpr std::uint32_t kImageChild = 1, kThumbnailChild = 8;
constexpr std::uint32_t kAcquire = 20, kDataProc = 4;
constexpr std::uint32_t kCaptureCompleteEvent = 264;
// More than the fair chance of an unopened picture, with room for the camera's own events.
constexpr int kMaxSteps = 160;

// What the host's data procedure received.
std::vector<std::uint8_t> g_bytes;
std::vector<std::uint32_t> g_kinds;

std::int32_t TakeData(std::uint64_t, TARNDataInfoRecord* info, void* data) {
    g_kinds.push_back(info->dataKind);
    if (info->dataKind != kOvTARNDataKind_Thumbnail) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        if (g_bytes.size() < info->file.start + info->file.length) g_bytes.resize(info->file.start + info->file.length);
        std::copy(bytes, bytes + info->file.length, g_bytes.begin() + info->file.start);
    }
    return 0;
}

// A picture's bytes, different for each seed.
std::vector<std::uint8_t> PictureBytes(std::uint32_t seed, std::size_t size) { return testsupport::Pattern(size, seed); }

enum class Treatment { OpenAndClose, ThumbnailOnly, NeverOpened };

struct UntakenCase {
    const char* name;
    testsupport::SimFamily family;
    Treatment treatment;
};

constexpr testsupport::SimFamily kPlover{};
constexpr testsupport::SimFamily kCurlew{L"Camlet.tnx", "curlew", L"--model curlew"};

// The host of these tests: a source with an event procedure, pictures the camera puts on its card.
class UntakenFixture : public testsupport::CamletSimTest {
protected:
    explicit UntakenFixture(testsupport::SimFamily family) : CamletSimTest(0x77, family) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CamletSimTest::SetUp());
        g_bytes.clear();
        g_kinds.clear();
        ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x5005, kSourceEvents));
    }

    // A picture the camera puts on its card and announces.
    std::uint32_t TakePicture(const std::vector<std::uint8_t>& bytes, const char* name) {
        OvSimObject picture{};
        picture.fileName = name;
        picture.data = bytes.data();
        picture.dataSize = bytes.size();
        picture.storageId = kCardStorage;
        return sim_.OvSimAddObject(camera_, &picture, ov::ptp::ev::kObjectAddedInCard);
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
};

class UntakenPictureTest : public UntakenFixture, public ::testing::WithParamInterface<UntakenCase> {
protected:
    UntakenPictureTest() : UntakenFixture(GetParam().family) {}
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
    EXPECT_TRUE(sim_.OvSimObjectExists(camera_, first)) << "a picture on the card stays there";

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

}  // namespace
}  // namespace ov::hosttest
