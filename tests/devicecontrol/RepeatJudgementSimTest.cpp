// A picture's event that comes again is judged only once the camera can tell, through each module file
// and a simulated camera of its family: a new picture under a used handle announced while descriptions
// answer busy, or while the read-ahead still holds the earlier picture, is announced and taken once the
// camera describes it; a repeat of a picture whose copy the module keeps, or of one taken from the camera's
// memory, costs nothing; many repeats on a busy link keep each host call to one busy description; a picture
// whose description fails with a passing camera error is announced once the camera describes it.
#include <string>

#include "tests/devicecontrol/PictureHost.h"

namespace ov::hosttest {
namespace {

// The most busy answers one host call may meet while the link answers descriptions busy: one description
// and its one retry, twice over for the read-ahead beside it.
constexpr std::size_t kMostBusyAnswersPerCall = 4;

// A data procedure that takes the thumbnail and refuses every block of the image.
std::int32_t RefuseData(std::uint64_t, TARNDataInfoRecord* info, void*) {
    return info->dataKind == kOvTARNDataKind_Thumbnail ? 0 : -5;
}

using RepeatCase = HostCase;

class RepeatJudgementTest : public PictureHost, public ::testing::WithParamInterface<RepeatCase> {
protected:
    RepeatJudgementTest() : PictureHost(GetParam().family, GetParam().where) {}

    void Repeat(std::uint32_t handle, int times) {
        for (int i = 0; i < times; ++i) ASSERT_EQ(sim_.OvSimQueueEvent(camera_, AnnounceEvent(), 1, &handle), 1);
    }
    // One Async; the busy answers it met.
    std::size_t BusyAnswersOfOneStep() {
        const std::size_t from = sim_.Log().size();
        Step();
        const std::vector<OvSimLogEntry> log = sim_.Log();
        std::size_t busy = 0;
        for (std::size_t i = from; i < log.size(); ++i) busy += log[i].status == OV_SIM_STATUS_BUSY ? 1 : 0;
        return busy;
    }
    bool AwaitAnnouncements(std::uint32_t handle, int count) {
        const ULONGLONG deadline = GetTickCount64() + kAwaitMs;
        while (Announcements(handle) < count && GetTickCount64() < deadline) Step();
        return Announcements(handle) >= count;
    }
    void StepAWhile() {
        for (int step = 0; step < 40; ++step) Step();
    }
};

// Taken from the camera's memory (or deleted from its card), the handle goes to a new picture just as the
// link answers descriptions busy: the new picture is announced once the link answers, and taken.
TEST_P(RepeatJudgementTest, ANewPictureUnderAUsedHandleAnnouncedWhileDescriptionsAreBusyIsNotLost) {
    const std::vector<std::uint8_t> firstBytes = PictureBytes(61, 140000), newBytes = PictureBytes(62, 160000);
    const std::uint32_t handle = TakePicture(firstBytes, "JDG_0001.JPG");
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(AwaitAnnouncement(handle));
    ASSERT_TRUE(TakeWhole(handle, firstBytes));
    if (GetParam().where == Where::Memory) {
        ASSERT_TRUE(AwaitFreed(handle));
    } else {
        ASSERT_EQ(sim_.OvSimRemoveObject(camera_, handle), 1);
    }

    ASSERT_TRUE(sim_.OvSimFailTransport(camera_, ov::ptp::op::kGetObjectInfo, OV_SIM_STATUS_BUSY, OV_SIM_FOREVER));
    ASSERT_EQ(TakePicture(newBytes, "JDG_0002.JPG", handle), handle);
    for (int step = 0; step < 3; ++step) Step();
    ASSERT_TRUE(sim_.OvSimClearFaults());

    ASSERT_TRUE(AwaitAnnouncements(handle, 2)) << "the new picture announced on a busy link was lost";
    EXPECT_TRUE(TakeWhole(handle, newBytes)) << "the new picture acquired is not the camera's";
    StepAWhile();
    EXPECT_EQ(Announcements(handle), 2);
    EXPECT_TRUE(failedSteps_.empty()) << "a source step failed with " << failedSteps_.front();
}

// The camera deletes a card picture while the read-ahead still holds it for the host and gives its handle to
// a new one: once the host has looked at the earlier picture and let go of it, the new one is announced and
// taken as itself.
TEST_P(RepeatJudgementTest, ANewPictureUnderAHandleStillHeldIsAnnouncedOnceTheHoldEnds) {
    if (GetParam().where != Where::Card) GTEST_SKIP() << "a card picture's case";
    const std::vector<std::uint8_t> firstBytes = PictureBytes(63, 150000), newBytes = PictureBytes(64, 110000);
    const std::uint32_t handle = TakePicture(firstBytes, "HLD_0001.JPG");
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(AwaitAnnouncement(handle));
    ASSERT_EQ(sim_.OvSimRemoveObject(camera_, handle), 1);
    ASSERT_EQ(TakePicture(newBytes, "HLD_0002.JPG", handle), handle);
    for (int step = 0; step < 5; ++step) Step();
    {
        TARNObjectRecord item{};
        ASSERT_EQ(OpenItem(handle, &item), 0);
        ASSERT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
    }

    ASSERT_TRUE(AwaitAnnouncements(handle, 2)) << "the new picture under a held handle was never announced";
    EXPECT_TRUE(HeardRemoval(handle)) << "the host was not told the earlier picture is gone";
    EXPECT_TRUE(TakeWhole(handle, newBytes)) << "the item opened with the earlier picture";
    EXPECT_TRUE(failedSteps_.empty()) << "a source step failed with " << failedSteps_.front();
}

// A memory picture taken whole, or one whose acquire the host refused after the camera freed it (the module
// keeps its copy): the camera's event again announces nothing, fails no step and costs no copy.
TEST_P(RepeatJudgementTest, ARepeatOfAPictureTheCameraFreedCostsNothing) {
    if (GetParam().where != Where::Memory) GTEST_SKIP() << "a memory picture's case";
    const std::vector<std::uint8_t> takenBytes = PictureBytes(65, 130000), keptBytes = PictureBytes(66, 1200000);
    const std::uint32_t taken = TakePicture(takenBytes, "FRE_0001.JPG");
    ASSERT_NE(taken, 0u);
    ASSERT_TRUE(AwaitAnnouncement(taken));
    ASSERT_TRUE(TakeWhole(taken, takenBytes));
    ASSERT_TRUE(AwaitFreed(taken));

    const std::uint32_t kept = TakePicture(keptBytes, "FRE_0002.JPG");
    ASSERT_NE(kept, 0u);
    ASSERT_TRUE(AwaitAnnouncement(kept));
    {
        TARNObjectRecord item{};
        ASSERT_EQ(OpenItem(kept, &item), 0);
        EXPECT_NE(Acquire(&item, kImageChild, &RefuseData), 0);
        ASSERT_TRUE(AwaitFreed(kept));
        ASSERT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
    }

    ASSERT_NO_FATAL_FAILURE(Repeat(taken, 1));
    ASSERT_NO_FATAL_FAILURE(Repeat(kept, 2));
    StepAWhile();
    EXPECT_EQ(Announcements(taken), 1);
    EXPECT_EQ(Announcements(kept), 1);
    EXPECT_FALSE(HeardRemoval(kept)) << "the repeat cost the only copy";
    EXPECT_TRUE(TakeWhole(kept, keptBytes, true)) << "the kept picture is lost";
    EXPECT_TRUE(failedSteps_.empty()) << "a source step failed with " << failedSteps_.front();
}

// Twenty repeats while the link answers descriptions busy (and takes its time to): each host call waits on
// one busy description at most; the pictures stay announced once.
TEST_P(RepeatJudgementTest, ManyRepeatsOnABusyLinkWaitOneDescriptionPerCall) {
    if (GetParam().where != Where::Card) GTEST_SKIP() << "a card picture's case";
    std::vector<std::uint32_t> handles;
    for (std::uint32_t i = 0; i < 4; ++i) {
        const std::vector<std::uint8_t> bytes = PictureBytes(70 + i, 60000);
        const std::string name = "MNY_000" + std::to_string(i) + ".JPG";
        const std::uint32_t handle = TakePicture(bytes, name.c_str());
        ASSERT_NE(handle, 0u);
        ASSERT_TRUE(AwaitAnnouncement(handle));
        ASSERT_TRUE(TakeWhole(handle, bytes));
        handles.push_back(handle);
    }
    ASSERT_TRUE(sim_.OvSimFailTransport(camera_, ov::ptp::op::kGetObjectInfo, OV_SIM_STATUS_BUSY, OV_SIM_FOREVER));
    ASSERT_TRUE(sim_.OvSimDelay(camera_, ov::ptp::op::kGetObjectInfo, 200, OV_SIM_FOREVER));
    for (int round = 0; round < 5; ++round)
        for (const std::uint32_t handle : handles) ASSERT_NO_FATAL_FAILURE(Repeat(handle, 1));
    for (int step = 0; step < 6; ++step) EXPECT_LE(BusyAnswersOfOneStep(), kMostBusyAnswersPerCall) << step;
    ASSERT_TRUE(sim_.OvSimClearFaults());
    StepAWhile();
    for (const std::uint32_t handle : handles) EXPECT_EQ(Announcements(handle), 1);
    EXPECT_TRUE(failedSteps_.empty()) << "a source step failed with " << failedSteps_.front();
}

// The camera answers "general error" to the description of a picture it has just announced, for a few
// polls: the picture is kept and announced once the camera describes it.
TEST_P(RepeatJudgementTest, APassingCameraErrorDropsNoPicture) {
    constexpr std::uint16_t kGeneralError = 0x2002;
    const std::vector<std::uint8_t> bytes = PictureBytes(67, 90000);
    ASSERT_TRUE(sim_.OvSimFailResponse(camera_, ov::ptp::op::kGetObjectInfo, kGeneralError, 0, nullptr, 6));
    const std::uint32_t picture = TakePicture(bytes, "ERR_0001.JPG");
    ASSERT_NE(picture, 0u);
    ASSERT_TRUE(AwaitAnnouncement(picture)) << "a picture the camera could not describe for a moment was dropped";
    EXPECT_TRUE(TakeWhole(picture, bytes)) << "the picture acquired is not the camera's";
    StepAWhile();
    EXPECT_EQ(Announcements(picture), 1);
}

const RepeatCase kRepeatCases[] = {
    {"CamletB_Memory", kPlover, Where::Memory},
    {"Camlet_Memory", kCurlew, Where::Memory},
    {"CamletB_Card", kPlover, Where::Card},
    {"Camlet_Card", kCurlew, Where::Card},
};
INSTANTIATE_TEST_SUITE_P(Cameras, RepeatJudgementTest, ::testing::ValuesIn(kRepeatCases),
                         [](const ::testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ov::hosttest
