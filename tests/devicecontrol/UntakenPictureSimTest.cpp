// Pictures a host does not take at once, through each module file and a simulated camera of its family:
// a picture the host opens and closes without acquiring it, takes only the thumbnail of, or never opens
// lets the camera's next picture be announced, and stays the host's to open and acquire byte for byte
// later, for as long as the camera holds it (one the camera no longer holds is refused at the open, and
// the host hears that it is gone); while a picture waits behind one the host keeps open, the camera's
// other events still come. A picture the camera holds in its memory, which it frees once read through, is
// read only once the host reads its data: one the host only browses (opens, takes the thumbnail of,
// closes) or never opens stays in the camera, the host's to take as a picture on the card is.
#include <string>

#include "tests/devicecontrol/PictureHost.h"

namespace ov::hosttest {
namespace {

enum class Treatment { OpenAndClose, ThumbnailOnly, NeverOpened };

struct UntakenCase {
    const char* name;
    testsupport::SimFamily family;
    Treatment treatment;
    Where where = Where::Card;
};

class UntakenPictureTest : public PictureHost, public ::testing::WithParamInterface<UntakenCase> {
protected:
    UntakenPictureTest() : PictureHost(GetParam().family, GetParam().where) {}
};

TEST_P(UntakenPictureTest, LetsTheNextPictureComeAndStaysTheHostsToTakeLater) {
    const UntakenCase& c = GetParam();
    const std::vector<std::uint8_t> firstBytes = PictureBytes(1, 150000), nextBytes = PictureBytes(2, 230000);
    const std::uint32_t first = TakePicture(firstBytes, "UNTK0001.JPG");
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(AwaitAnnouncement(first));

    if (c.treatment != Treatment::NeverOpened) {
        TARNObjectRecord item{};
        ASSERT_EQ(OpenItem(first, &item), 0);
        if (c.treatment == Treatment::ThumbnailOnly) {
            EXPECT_EQ(Acquire(&item, kThumbnailChild), 0);
            EXPECT_EQ(g_kinds, (std::vector<std::uint32_t>{kOvTARNDataKind_Thumbnail}));
            EXPECT_TRUE(IsCamerasThumbnail(first)) << g_thumbnail.size() << " bytes";
        }
        // The host looks at the item a while, as a user browsing does.
        for (int step = 0; step < 30; ++step) Step();
        if (c.where == Where::Memory) {
            EXPECT_FALSE(DataRead(first)) << "read ahead though the host only browsed it";
        }
        ASSERT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
    }

    const std::uint32_t next = TakePicture(nextBytes, "UNTK0002.JPG");
    ASSERT_NE(next, 0u);
    ASSERT_TRUE(AwaitAnnouncement(next)) << "the picture after one the host did not take never came";
    EXPECT_EQ(Announcements(first), 1);
    EXPECT_EQ(Announcements(next), 1);
    EXPECT_FALSE(HeardRemoval(first)) << "the host heard the picture was gone, though the camera did not say so";
    EXPECT_TRUE(sim_.OvSimObjectExists(camera_, first)) << "the picture the host did not take is lost";

    // The user picks the first picture after all, while the next one is the host's too.
    EXPECT_TRUE(TakeWhole(first, firstBytes, true)) << "the picture acquired is not the camera's";
    EXPECT_FALSE(HeardRemoval(first));

    EXPECT_TRUE(TakeWhole(next, nextBytes)) << "the next picture acquired is not the camera's";

    // And on it goes: the next one comes as well.
    const std::uint32_t third = TakePicture(PictureBytes(3, 1000), "UNTK0003.JPG");
    EXPECT_TRUE(AwaitAnnouncement(third));
    EXPECT_TRUE(failedSteps_.empty()) << "a source step failed with " << failedSteps_.front();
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

class HeldPictureTest : public PictureHost, public ::testing::WithParamInterface<testsupport::SimFamily> {
protected:
    HeldPictureTest() : PictureHost(GetParam()) {}
};

// A picture waits for as long as the host keeps the earlier one open, and the camera's other events
// reach the host meanwhile; closing the earlier item lets the picture through.
TEST_P(HeldPictureTest, WaitsBehindAnOpenPictureWhileOtherEventsCome) {
    const std::uint32_t first = TakePicture(PictureBytes(4, 5000), "HELD0001.JPG");
    ASSERT_TRUE(AwaitAnnouncement(first));
    TARNObjectRecord item{};
    ASSERT_EQ(OpenItem(first, &item), 0);

    const std::uint32_t next = TakePicture(PictureBytes(5, 5000), "HELD0002.JPG");
    ASSERT_NE(next, 0u);
    ASSERT_EQ(sim_.OvSimQueueEvent(camera_, ov::ptp::ev::kCaptureComplete, 0, nullptr), 1);
    EXPECT_TRUE(
        StepUntil(&source_, kMaxSteps, [] { return !EventData(kCaptureCompleteEvent, kSourceEvents).empty(); }))
        << "an event behind a waiting picture was held back";
    // Well past the fair chance of a picture left unopened.
    const ULONGLONG until = GetTickCount64() + 3000;
    while (GetTickCount64() < until) Step();
    EXPECT_EQ(Announcements(next), 0) << "announced while the host still had the earlier picture open";
    EXPECT_FALSE(HeardRemoval(first));

    ASSERT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_TRUE(AwaitAnnouncement(next));
    EXPECT_EQ(Announcements(next), 1);
}

INSTANTIATE_TEST_SUITE_P(BothModules, HeldPictureTest, ::testing::Values(kPlover, kCurlew), ModuleName);

class MemoryPictureTest : public PictureHost, public ::testing::WithParamInterface<testsupport::SimFamily> {
protected:
    MemoryPictureTest() : PictureHost(GetParam(), Where::Memory) {}
};

// Announced and described, a picture in the camera's memory is left there while the host has not read
// its data, however long the source is polled: before its item is opened, while it is open and after its
// thumbnail was taken. The host's acquire of its image reads it, which frees it in the camera, and the
// host gets every byte.
TEST_P(MemoryPictureTest, IsReadOnlyOnceTheHostTakesItsData) {
    const std::vector<std::uint8_t> bytes = PictureBytes(6, 3 * 1024 * 1024 + 77);
    const std::uint32_t picture = TakePicture(bytes, "MEMO0001.JPG");
    ASSERT_NE(picture, 0u);
    ASSERT_TRUE(AwaitAnnouncement(picture));
    // Nothing waits behind it, so it stays announced however often the source is polled.
    for (int step = 0; step < 30; ++step) Step();
    EXPECT_FALSE(DataRead(picture)) << "read ahead before the host opened it";
    EXPECT_TRUE(sim_.OvSimObjectExists(camera_, picture));

    TARNObjectRecord item{};
    ASSERT_EQ(OpenItem(picture, &item), 0);
    for (int step = 0; step < 30; ++step) Step();
    EXPECT_FALSE(DataRead(picture)) << "read ahead once the host opened its item";
    EXPECT_EQ(Acquire(&item, kThumbnailChild), 0);
    EXPECT_TRUE(IsCamerasThumbnail(picture)) << g_thumbnail.size() << " bytes";
    for (int step = 0; step < 30; ++step) Step();
    EXPECT_FALSE(DataRead(picture)) << "read ahead once the host took its thumbnail";
    EXPECT_TRUE(sim_.OvSimObjectExists(camera_, picture));

    EXPECT_EQ(Acquire(&item, kImageChild), 0);
    EXPECT_TRUE(g_bytes == bytes) << "the picture acquired is not the camera's: " << g_bytes.size() << " bytes";
    EXPECT_TRUE(AwaitFreed(picture)) << "the camera still holds the picture the host took";
    EXPECT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_FALSE(HeardRemoval(picture));
    EXPECT_TRUE(failedSteps_.empty()) << "a source step failed with " << failedSteps_.front();
}

INSTANTIATE_TEST_SUITE_P(BothModules, MemoryPictureTest, ::testing::Values(kPlover, kCurlew), ModuleName);

}  // namespace
}  // namespace ov::hosttest
