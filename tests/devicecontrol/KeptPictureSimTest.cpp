// A picture the camera announced stays the host's, through each module file and a simulated camera of its
// family: a camera that sends a picture's event again (as after its event channel reconnects) has it
// announced and taken once, the session and the next picture unharmed; a transfer that fails leaves the
// picture in the camera, and the host takes it when it tries again.
#include <string>

#include "tests/devicecontrol/PictureHost.h"

namespace ov::hosttest {
namespace {

class RepeatedEventTest : public PictureHost, public ::testing::WithParamInterface<testsupport::SimFamily> {
protected:
    RepeatedEventTest() : PictureHost(GetParam()) {}

    // The camera sends the picture's event again.
    void Repeat(std::uint32_t handle, int times) {
        for (int i = 0; i < times; ++i) ASSERT_EQ(sim_.OvSimQueueEvent(camera_, AnnounceEvent(), 1, &handle), 1);
    }
    // Steps the source a while for events that must not come.
    void StepAWhile() {
        for (int step = 0; step < 40; ++step) Step();
    }
};

TEST_P(RepeatedEventTest, APictureWhoseEventComesAgainIsAnnouncedAndTakenOnce) {
    struct Case {
        const char* what;
        int sent;          // how often the camera sends the event, the first time included
        bool afterTaking;  // the repeats come once the host has taken the picture
    };
    const Case cases[] = {
        {"twice at once", 2, false},
        {"three times at once", 3, false},
        {"once more after it was taken", 2, true},
        {"twice more after it was taken", 3, true},
    };
    std::uint32_t seed = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes = PictureBytes(++seed, 120000), nextBytes = PictureBytes(++seed, 90000);
        const std::uint32_t picture = TakePicture(bytes, "RPT_0001.JPG");
        ASSERT_NE(picture, 0u);
        if (!c.afterTaking) {
            ASSERT_NO_FATAL_FAILURE(Repeat(picture, c.sent - 1));
        }
        ASSERT_TRUE(AwaitAnnouncement(picture));
        StepAWhile();
        EXPECT_EQ(Announcements(picture), 1);

        EXPECT_TRUE(TakeWhole(picture, bytes)) << "the picture acquired is not the camera's";
        if (c.afterTaking) {
            ASSERT_NO_FATAL_FAILURE(Repeat(picture, c.sent - 1));
        }
        StepAWhile();
        EXPECT_EQ(Announcements(picture), 1) << "announced again";

        const std::uint32_t next = TakePicture(nextBytes, "RPT_0002.JPG");
        ASSERT_NE(next, 0u);
        ASSERT_TRUE(AwaitAnnouncement(next)) << "the next picture never came";
        EXPECT_EQ(Announcements(next), 1);
        EXPECT_TRUE(TakeWhole(next, nextBytes)) << "the next picture acquired is not the camera's";
        StepAWhile();
        EXPECT_EQ(Announcements(picture), 1);
        EXPECT_TRUE(failedSteps_.empty()) << "a source step failed with " << failedSteps_.front();
        EXPECT_TRUE(EventData(kOvTARNEvent_RemoveChild, kModuleEvents).empty()) << "the camera was reported removed";
        failedSteps_.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(BothModules, RepeatedEventTest, ::testing::Values(kPlover, kCurlew), ModuleName);

class FailedTransferTest : public PictureHost, public ::testing::WithParamInterface<testsupport::SimFamily> {
protected:
    FailedTransferTest() : PictureHost(GetParam(), Where::Memory) {}
};

// A picture in the camera's memory whose reads keep coming short fails its acquire, and nothing deletes
// it: the camera's copy may be the only one. (Larger than the first piece of either module, so that no
// read asks for its last byte, which would free it in the camera however short the answer arrived.) Once
// the camera answers whole again the host opens the picture again and takes it byte for byte.
TEST_P(FailedTransferTest, KeepsThePictureInTheCameraToTryAgain) {
    const std::vector<std::uint8_t> bytes = PictureBytes(30, 8 * 1024 * 1024 + 5000);
    const std::uint32_t picture = TakePicture(bytes, "FAIL0001.JPG");
    ASSERT_NE(picture, 0u);
    ASSERT_TRUE(AwaitAnnouncement(picture));
    ASSERT_TRUE(sim_.OvSimTruncateData(camera_, ov::ptp::op::kGetPartialObject, 1000, OV_SIM_FOREVER));

    TARNObjectRecord item{};
    ASSERT_EQ(OpenItem(picture, &item), 0);
    const std::int32_t failed = Acquire(&item, kImageChild);
    EXPECT_NE(failed, 0);
    EXPECT_NE(failed, kOvTARNResult_Pending);
    EXPECT_EQ(sim_.OvSimObjectExists(camera_, picture), 1) << "the picture whose transfer failed was deleted";
    const std::vector<OvSimLogEntry> log = sim_.Log();
    EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const OvSimLogEntry& e) {
        return e.operation == ov::ptp::op::kDeleteImage;
    })) << "a deletion was sent";
    ASSERT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);

    ASSERT_TRUE(sim_.OvSimClearFaults());
    EXPECT_TRUE(TakeWhole(picture, bytes)) << "the picture acquired again is not the camera's";
    EXPECT_TRUE(AwaitFreed(picture)) << "read through, the camera frees it";
    EXPECT_FALSE(HeardRemoval(picture));
}

INSTANTIATE_TEST_SUITE_P(BothModules, FailedTransferTest, ::testing::Values(kPlover, kCurlew), ModuleName);

}  // namespace
}  // namespace ov::hosttest
