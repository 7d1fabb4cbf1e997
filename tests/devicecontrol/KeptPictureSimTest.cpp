// A picture the camera announced stays the host's, through each module file and a simulated camera of its
// family: a camera that sends a picture's event again (as after its event channel reconnects) has it
// announced and taken once, the session and the next picture unharmed, while a new picture under the handle
// of one done with is announced and taken; a transfer that fails leaves the picture in the camera, and the
// host takes it when it tries again; so does an acquire the host fails once the camera has freed the
// picture, from the module's own copy, whoever read the picture through and wherever the copy lies; a
// picture taken is read again from the camera when the host opens it again, or refused at the open once the
// camera no longer holds it.
#include <map>
#include <optional>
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

// How the host is done with the earlier picture under the handle before the camera gives it to a new one.
enum class DoneWith { Taken, GoneFromTheCamera };

struct ReusedHandleCase {
    const char* name;
    testsupport::SimFamily family;
    Where where;
    DoneWith done;
};

class ReusedHandleTest : public PictureHost, public ::testing::WithParamInterface<ReusedHandleCase> {
protected:
    ReusedHandleTest() : PictureHost(GetParam().family, GetParam().where) {}
};

// A camera that numbers the pictures it holds gives a new picture the handle of one the host has taken
// from its memory, or of one no longer on its card (the camera describes another picture under it): the
// new picture is announced and taken byte for byte, and the same event coming again changes nothing.
TEST_P(ReusedHandleTest, ANewPictureUnderTheHandleOfOneDoneWithIsAnnouncedAndTaken) {
    const ReusedHandleCase& c = GetParam();
    const std::vector<std::uint8_t> firstBytes = PictureBytes(41, 150000), newBytes = PictureBytes(42, 170000);
    const std::uint32_t handle = TakePicture(firstBytes, "REUS0001.JPG");
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(AwaitAnnouncement(handle));
    ASSERT_TRUE(TakeWhole(handle, firstBytes)) << "the first picture acquired is not the camera's";
    if (c.where == Where::Memory) {
        ASSERT_TRUE(AwaitFreed(handle));
    } else if (c.done == DoneWith::GoneFromTheCamera) {
        ASSERT_EQ(sim_.OvSimRemoveObject(camera_, handle), 1);
    }

    ASSERT_EQ(TakePicture(newBytes, "REUS0002.JPG", handle), handle) << "the camera did not give the handle again";
    const ULONGLONG deadline = GetTickCount64() + kAwaitMs;
    while (Announcements(handle) < 2 && GetTickCount64() < deadline) Step();
    ASSERT_EQ(Announcements(handle), 2) << "the new picture under a handle used before was never announced";
    EXPECT_TRUE(TakeWhole(handle, newBytes)) << "the new picture acquired is not the camera's";

    // Its event again is the same picture.
    if (c.where == Where::Card) {
        ASSERT_EQ(sim_.OvSimQueueEvent(camera_, AnnounceEvent(), 1, &handle), 1);
    }
    for (int step = 0; step < 40; ++step) Step();
    EXPECT_EQ(Announcements(handle), 2) << "announced again";
    EXPECT_TRUE(failedSteps_.empty()) << "a source step failed with " << failedSteps_.front();
}

const ReusedHandleCase kReusedHandleCases[] = {
    {"CamletB_TakenFromMemory", kPlover, Where::Memory, DoneWith::Taken},
    {"Camlet_TakenFromMemory", kCurlew, Where::Memory, DoneWith::Taken},
    {"CamletB_GoneFromTheCard", kPlover, Where::Card, DoneWith::GoneFromTheCamera},
    {"Camlet_GoneFromTheCard", kCurlew, Where::Card, DoneWith::GoneFromTheCamera},
};
INSTANTIATE_TEST_SUITE_P(Cameras, ReusedHandleTest, ::testing::ValuesIn(kReusedHandleCases),
                         [](const ::testing::TestParamInfo<ReusedHandleCase>& info) {
                             return std::string(info.param.name);
                         });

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

// A data procedure that takes nothing: it answers -5 to every block of the image.
constexpr std::int32_t kRefused = -5;
std::int32_t RefuseData(std::uint64_t, TARNDataInfoRecord* info, void*) {
    return info->dataKind == kOvTARNDataKind_Thumbnail ? 0 : kRefused;
}

struct RefusedAcquireCase {
    const char* name;
    testsupport::SimFamily family;
    std::size_t size;
};

class RefusedAcquireTest : public PictureHost, public ::testing::WithParamInterface<RefusedAcquireCase> {
protected:
    RefusedAcquireTest() : PictureHost(GetParam().family, Where::Memory) {}
};

// Once the host reads the first piece of a picture in the camera's memory, the read-ahead reads it through
// and the camera frees it; the host's data procedure then refuses it. The module keeps its own copy: the
// host opens the picture again and tries again (refused once more, then taken), and gets every byte. The
// camera's next picture comes meanwhile.
TEST_P(RefusedAcquireTest, KeepsTheModulesCopyOfAPictureTheCameraFreedForTheHostToTryAgain) {
    const RefusedAcquireCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = PictureBytes(50, c.size), nextBytes = PictureBytes(51, 120000);
    const std::uint32_t picture = TakePicture(bytes, "KEPT0001.JPG");
    ASSERT_NE(picture, 0u);
    ASSERT_TRUE(AwaitAnnouncement(picture));

    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        TARNObjectRecord item{};
        ASSERT_EQ(OpenItem(picture, &item), 0) << "the picture whose acquire was refused cannot be opened again";
        EXPECT_EQ(Acquire(&item, kImageChild, &RefuseData), kRefused);
        if (attempt == 0) {
            EXPECT_TRUE(AwaitFreed(picture)) << "read through, the camera frees it";
        }
        ASSERT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
    }
    EXPECT_FALSE(HeardRemoval(picture));

    const std::uint32_t next = TakePicture(nextBytes, "KEPT0002.JPG");
    ASSERT_NE(next, 0u);
    ASSERT_TRUE(AwaitAnnouncement(next)) << "the picture after one kept never came";

    EXPECT_TRUE(TakeWhole(picture, bytes, true)) << "the picture acquired again is not the camera's";
    EXPECT_TRUE(TakeWhole(next, nextBytes)) << "the next picture acquired is not the camera's";

    // Taken whole, the module's copy is gone with it: the camera no longer holds the picture either.
    TARNObjectRecord item{};
    EXPECT_EQ(OpenItem(picture, &item), kObjectGoneResult);
    EXPECT_TRUE(failedSteps_.empty()) << "a source step failed with " << failedSteps_.front();
}

const RefusedAcquireCase kRefusedAcquireCases[] = {
    {"CamletB_3MiB", kPlover, 3 * 1024 * 1024},
    {"CamletB_9MiB", kPlover, 9 * 1024 * 1024},
    {"Camlet_3MiB", kCurlew, 3 * 1024 * 1024},
    {"Camlet_9MiB", kCurlew, 9 * 1024 * 1024},
};
INSTANTIATE_TEST_SUITE_P(Cameras, RefusedAcquireTest, ::testing::ValuesIn(kRefusedAcquireCases),
                         [](const ::testing::TestParamInfo<RefusedAcquireCase>& info) {
                             return std::string(info.param.name);
                         });

// A data procedure that takes every block of the image but its last: the module has read the picture to
// its last byte by then, and the camera has freed a picture held in its memory.
inline std::uint64_t g_imageSize = 0;
std::int32_t RefuseLastBlock(std::uint64_t, TARNDataInfoRecord* info, void*) {
    if (info->dataKind == kOvTARNDataKind_Thumbnail) return 0;
    return info->file.start + info->file.length >= g_imageSize ? kRefused : 0;
}

// What stands in the way of the read-ahead's own copy of a picture in the camera's memory.
enum class Trouble {
    ReadAheadFailsPartway,  // a piece of the read-ahead fails; the host reads the rest from the camera
    DescribedOnBusyLink,    // the read-ahead cannot describe it; the host does, and reads all of its data
    NoTemporaryFolder,      // the module's temporary file cannot be made
};

struct FreedCopyCase {
    const char* name;
    testsupport::SimFamily family;
    Trouble trouble;
    std::size_t size;  // larger than a piece of the module's read-ahead where one must fail partway
};

class FreedCopyTest : public PictureHost, public ::testing::WithParamInterface<FreedCopyCase> {
protected:
    FreedCopyTest() : PictureHost(GetParam().family, Where::Memory) {}
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
        PictureHost::TearDown();
    }
    // The temporary folder the process's code is given (the module's in it) is one that does not exist.
    void TakeAwayTheTemporaryFolder() {
        for (const char* name : {"TMP", "TEMP"}) {
            char value[MAX_PATH] = {};
            const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
            saved_[name] = length != 0 && length < sizeof value ? std::optional<std::string>(value) : std::nullopt;
            ASSERT_TRUE(SetEnvironmentVariableA(name, "C:\\no-such-folder\\of-the-test"));
        }
    }
    // GetPartialObject answers of the camera that failed.
    std::size_t FailedPartReads(std::uint32_t handle) {
        std::size_t failed = 0;
        for (const OvSimLogEntry& e : sim_.Log())
            failed += e.operation == ov::ptp::op::kGetPartialObject && e.params[0] == handle &&
                      e.response != ov::ptp::rc::kOk;
        return failed;
    }

    std::map<std::string, std::optional<std::string>> saved_;  // TMP and TEMP as they were
};

// Whoever reads a picture in the camera's memory to its last byte (the read-ahead, the host after the
// read-ahead failed partway, or the host alone when the read-ahead could not describe it), and wherever the
// module can put its copy, an acquire the host fails on the last block leaves the picture the host's: the
// retry gets its thumbnail and every byte from the module's copy, and once taken it is gone.
TEST_P(FreedCopyTest, APictureReadThroughIsKeptWhoeverReadItAndWhereverItCanLie) {
    const FreedCopyCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = PictureBytes(70, c.size);
    g_imageSize = bytes.size();
    switch (c.trouble) {
    case Trouble::ReadAheadFailsPartway:
        // The read-ahead's first piece comes, its second fails.
        ASSERT_TRUE(sim_.OvSimFailResponseAfter(camera_, ov::ptp::op::kGetPartialObject, ov::ptp::rc::kGeneralError,
                                                1, 1));
        break;
    case Trouble::DescribedOnBusyLink:
        ASSERT_TRUE(sim_.OvSimFailTransport(camera_, ov::ptp::op::kGetObjectInfo, OV_SIM_STATUS_BUSY, OV_SIM_FOREVER));
        break;
    case Trouble::NoTemporaryFolder:
        ASSERT_NO_FATAL_FAILURE(TakeAwayTheTemporaryFolder());
        break;
    }
    const std::uint32_t picture = TakePicture(bytes, "COPY0001.JPG");
    ASSERT_NE(picture, 0u);
    if (c.trouble == Trouble::DescribedOnBusyLink) {
        Step();  // waits out the read-ahead's retries of the description
        ASSERT_TRUE(sim_.OvSimClearFaults());
    }
    ASSERT_TRUE(AwaitAnnouncement(picture));

    TARNObjectRecord item{};
    ASSERT_EQ(OpenItem(picture, &item), 0);
    g_thumbnail.clear();
    EXPECT_EQ(Acquire(&item, kThumbnailChild), 0);
    EXPECT_EQ(Acquire(&item, kImageChild, &RefuseLastBlock), kRefused);
    ASSERT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
    ASSERT_TRUE(AwaitFreed(picture)) << "read through, the camera frees it";
    if (c.trouble == Trouble::ReadAheadFailsPartway) {
        EXPECT_EQ(FailedPartReads(picture), 1u) << "the read-ahead's piece did not fail as meant";
    }
    EXPECT_FALSE(HeardRemoval(picture));

    EXPECT_TRUE(TakeWhole(picture, bytes, true)) << "the picture acquired again is not the camera's";
    EXPECT_EQ(OpenItem(picture, &item), kObjectGoneResult) << "taken whole, the copy is still there";
    EXPECT_TRUE(failedSteps_.empty()) << "a source step failed with " << failedSteps_.front();
}

const FreedCopyCase kFreedCopyCases[] = {
    {"CamletB_ReadAheadFailsPartway", kPlover, Trouble::ReadAheadFailsPartway, 9 * 1024 * 1024},
    {"Camlet_ReadAheadFailsPartway", kCurlew, Trouble::ReadAheadFailsPartway, 3 * 1024 * 1024},
    {"CamletB_DescribedOnBusyLink", kPlover, Trouble::DescribedOnBusyLink, 3 * 1024 * 1024},
    {"Camlet_DescribedOnBusyLink", kCurlew, Trouble::DescribedOnBusyLink, 3 * 1024 * 1024},
    {"CamletB_NoTemporaryFolder", kPlover, Trouble::NoTemporaryFolder, 9 * 1024 * 1024},
    {"Camlet_NoTemporaryFolder", kCurlew, Trouble::NoTemporaryFolder, 3 * 1024 * 1024},
};
INSTANTIATE_TEST_SUITE_P(Cameras, FreedCopyTest, ::testing::ValuesIn(kFreedCopyCases),
                         [](const ::testing::TestParamInfo<FreedCopyCase>& info) {
                             return std::string(info.param.name);
                         });

struct TakenAgainCase {
    const char* name;
    testsupport::SimFamily family;
    Where where;
};

class TakenAgainTest : public PictureHost, public ::testing::WithParamInterface<TakenAgainCase> {
protected:
    TakenAgainTest() : PictureHost(GetParam().family, GetParam().where) {}
};

// A picture the host has taken, opened again: one still on the card is read again from the camera, its
// thumbnail and image byte for byte; one the camera held in its memory is gone from it, and the open is
// refused.
TEST_P(TakenAgainTest, APictureTakenIsReadAgainFromTheCardOrRefusedAtTheOpen) {
    const std::vector<std::uint8_t> bytes = PictureBytes(60, 140000);
    const std::uint32_t picture = TakePicture(bytes, "AGAN0001.JPG");
    ASSERT_NE(picture, 0u);
    ASSERT_TRUE(AwaitAnnouncement(picture));
    ASSERT_TRUE(TakeWhole(picture, bytes));

    TARNObjectRecord item{};
    if (GetParam().where == Where::Memory) {
        ASSERT_TRUE(AwaitFreed(picture));
        EXPECT_EQ(OpenItem(picture, &item), kObjectGoneResult);
        return;
    }
    EXPECT_TRUE(TakeWhole(picture, bytes, true)) << "the picture read again is not the camera's";
    EXPECT_EQ(Announcements(picture), 1);
    EXPECT_TRUE(failedSteps_.empty()) << "a source step failed with " << failedSteps_.front();
}

const TakenAgainCase kTakenAgainCases[] = {
    {"CamletB_Card", kPlover, Where::Card},
    {"Camlet_Card", kCurlew, Where::Card},
    {"CamletB_Memory", kPlover, Where::Memory},
    {"Camlet_Memory", kCurlew, Where::Memory},
};
INSTANTIATE_TEST_SUITE_P(Cameras, TakenAgainTest, ::testing::ValuesIn(kTakenAgainCases),
                         [](const ::testing::TestParamInfo<TakenAgainCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ov::hosttest
