// Image and thumbnail acquire through the real module file with the simulated camera plugged in: a
// picture the camera announces is opened as an item and its image and thumbnail are acquired through
// the host's data and progress procedures.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "contracts/PtpCodes.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "sim/SimControl.h"
#include "sim/camera/CameraObject.h"
#include "sim/jpeg/TestPicture.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

constexpr std::uint64_t kSourceEvents = 0x5E;
constexpr std::uint64_t kDataRef = 0xDA7A;
constexpr std::uint32_t kBlock = 8388608;
constexpr std::uint32_t kTotal3 = 20000000;
constexpr int kMaxSteps = 40;

// What the host's procedures received.
struct Received {
    std::uint32_t handle = 0;  // the picture's, for the camera's byte pattern
    std::vector<TARNDataInfoRecord> infos;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> progress;
    std::vector<std::uint8_t> thumbnail;
    std::uint64_t wrongBytes = 0;
    std::vector<std::int32_t> answers;  // of the data procedure, one per delivery (0 beyond)
};
Received g_received;

std::int32_t OnData(std::uint64_t hostRef, TARNDataInfoRecord* info, void* data) {
    EXPECT_EQ(hostRef, kDataRef);
    g_received.infos.push_back(*info);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (info->dataKind == kOvTARNDataKind_Thumbnail) {
        g_received.thumbnail.assign(bytes, bytes + info->image.bytesPerRow * info->image.height);
    } else {
        g_received.wrongBytes += sim::WrongMadeUpBytes(g_received.handle, info->file.start, data, info->file.length);
    }
    const std::size_t n = g_received.infos.size() - 1;
    return n < g_received.answers.size() ? g_received.answers[n] : 0;
}

std::int32_t OnProgress(std::uint32_t command, std::uint32_t param, std::uint64_t hostRef, std::uint32_t done,
                        std::uint32_t total) {
    EXPECT_EQ(command, kOvTARNCommand_CapStart);
    EXPECT_EQ(param, 20u);
    EXPECT_EQ(hostRef, kDataRef);
    g_received.progress.emplace_back(done, total);
    return 0;
}

class AcquireSimTest : public testsupport::CamletSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CamletSimTest::SetUp());
        g_received = Received{};
        ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x5005, kSourceEvents));
    }

    // Adds a picture to the camera, waits for its announcement and opens it with its data object of
    // the given child id (1 image, 8 thumbnail), both procedures installed.
    void OpenPicture(std::uint64_t size, std::uint32_t dataChild) {
        OvSimObject picture{};
        picture.fileName = "ABCD0001.JPG";
        picture.size = size;
        ASSERT_NO_FATAL_FAILURE(AnnounceObject(picture, &handle_, kMaxSteps));
        g_received.handle = handle_;
        ASSERT_NO_FATAL_FAILURE(OpenDataObject(
            handle_, dataChild, &item_, &data_,
            {reinterpret_cast<void*>(&OnProgress), reinterpret_cast<void*>(&OnData), kDataRef}));
    }

    std::int32_t Acquire() { return Entry(&data_, kOvTARNCommand_CapStart, 20, kOvTARNDataType_Null, 0); }

    // The host is done with the picture: its data object and item are closed, and the module takes the
    // camera's next event.
    void ClosePicture() {
        ASSERT_EQ(Entry(&data_, kOvTARNCommand_Close, 0, 0, 0), kOvTARNResult_Success);
        ASSERT_EQ(Entry(&item_, kOvTARNCommand_Close, 0, 0, 0), kOvTARNResult_Success);
    }

    // The camera's reads of the picture's data that went wrong, by response code (0: refused by the
    // transport).
    std::vector<std::uint16_t> RefusedReads() { return sim_.Refused(ov::ptp::op::kGetPartialObject, handle_); }

    // Waits until the camera has sent the picture's last byte to the module's read-ahead.
    bool AwaitReadAhead(std::uint32_t size) {
        for (int wait = 0; wait < 5000; ++wait) {
            for (const OvSimLogEntry& e : sim_.Log()) {
                if (e.operation == ov::ptp::op::kGetPartialObject && e.params[0] == handle_ && e.response == 0x2001 &&
                    e.params[1] + e.dataTransferred == size)
                    return true;
            }
            Sleep(1);
        }
        return false;
    }

    // Host Asyncs on the data object until the acquire's completion arrives. Every Async also
    // completes itself (pending while the acquire runs), so only the CapStart's completion ends it.
    void AwaitCompletion() {
        StepUntil(&data_, kMaxSteps, [] { return !Results(kOvTARNCommand_CapStart).empty(); });
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Blocks() const {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> blocks;
        for (const TARNDataInfoRecord& info : g_received.infos) blocks.emplace_back(info.file.start, info.file.length);
        return blocks;
    }

    std::uint32_t handle_ = 0;
    TARNObjectRecord item_{};
    TARNObjectRecord data_{};
};

TEST_F(AcquireSimTest, ImageOfOneBlockCompletesInsideTheCall) {
    OpenPicture(1000000, 1);
    ASSERT_EQ(Acquire(), kOvTARNResult_Success);
    EXPECT_EQ(Results(kOvTARNCommand_CapStart), std::vector<std::int32_t>{0});
    EXPECT_EQ(Blocks(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 1000000}}));
    EXPECT_EQ(g_received.wrongBytes, 0u);
    ASSERT_EQ(g_received.infos.size(), 1u);
    EXPECT_EQ(g_received.infos[0].dataKind, kOvTARNDataKind_ImageData);
    EXPECT_EQ(g_received.infos[0].file.totalLength, 1000000u);
    EXPECT_EQ(g_received.progress,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 1000000}, {1000000, 1000000}}));
}

TEST_F(AcquireSimTest, ImageOfThreeBlocksCompletesOnAsyncStepsWithProgressInOrder) {
    OpenPicture(kTotal3, 1);
    ASSERT_EQ(Acquire(), kOvTARNResult_Pending);
    EXPECT_TRUE(g_completions.empty());
    AwaitCompletion();
    EXPECT_EQ(Results(kOvTARNCommand_CapStart), std::vector<std::int32_t>{0});
    EXPECT_EQ(g_received.progress, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                                       {0, kTotal3}, {kBlock, kTotal3}, {2 * kBlock, kTotal3}, {kTotal3, kTotal3}}));
    EXPECT_EQ(Blocks(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                            {0, kBlock}, {kBlock, kBlock}, {2 * kBlock, kTotal3 - 2 * kBlock}}));
    EXPECT_EQ(g_received.wrongBytes, 0u);
}

// A camera still writing a picture answers a read of it busy: the read-ahead waits and reads again. A
// read-ahead that fails for good (here the transport, once) is made up by reading the rest straight from
// the camera. Either way the picture arrives whole, and the next one after it.
TEST_F(AcquireSimTest, PictureArrivesWholeWhenItsReadAheadIsAnsweredBusyOrFails) {
    struct Case {
        const char* what;
        bool transport;
        std::uint32_t skip, count;
        std::vector<std::uint16_t> refused;
    };
    const Case cases[] = {
        {"busy on the first piece", false, 0, 1, {0x2019}},
        {"busy twice on a later piece", false, 1, 2, {0x2019, 0x2019}},
        {"transport failure on the first piece", true, 0, 1, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_received = Received{};
        if (c.transport)
            ASSERT_TRUE(
                sim_.OvSimFailTransport(camera_, ov::ptp::op::kGetPartialObject, OV_SIM_STATUS_IO_FAILURE, c.count));
        else
            ASSERT_TRUE(sim_.OvSimFailResponseAfter(camera_, ov::ptp::op::kGetPartialObject, 0x2019, c.skip, c.count));
        ASSERT_NO_FATAL_FAILURE(OpenPicture(kTotal3, 1));
        const std::int32_t started = Acquire();
        EXPECT_TRUE(started == kOvTARNResult_Pending || started == kOvTARNResult_Success) << started;
        AwaitCompletion();
        EXPECT_EQ(Results(kOvTARNCommand_CapStart), std::vector<std::int32_t>{0});
        EXPECT_EQ(Blocks(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                                {0, kBlock}, {kBlock, kBlock}, {2 * kBlock, kTotal3 - 2 * kBlock}}));
        EXPECT_EQ(g_received.wrongBytes, 0u);
        EXPECT_EQ(RefusedReads(), c.refused);
        ASSERT_NO_FATAL_FAILURE(ClosePicture());
    }
}

// A picture the camera will not send: it is still announced, its acquire fails with the camera's answer
// (a general error) and leaves it in the camera, and the camera's next picture is announced and acquired
// as usual.
TEST_F(AcquireSimTest, PictureTheCameraCannotSendFailsItsAcquireAndTheNextArrives) {
    ASSERT_TRUE(sim_.OvSimFailResponse(camera_, ov::ptp::op::kGetPartialObject, 0x2002, 0, nullptr, OV_SIM_FOREVER));
    ASSERT_NO_FATAL_FAILURE(OpenPicture(kTotal3, 1));
    const std::uint32_t lost = handle_;
    Acquire();
    AwaitCompletion();
    EXPECT_EQ(Results(kOvTARNCommand_CapStart), std::vector<std::int32_t>{kOvTARNResult_BadValue});
    EXPECT_TRUE(g_received.infos.empty());
    EXPECT_EQ(sim_.OvSimObjectExists(camera_, lost), 1);  // not deleted after the failed transfer
    ASSERT_TRUE(sim_.OvSimClearFaults());
    ASSERT_NO_FATAL_FAILURE(ClosePicture());

    g_received = Received{};
    ASSERT_NO_FATAL_FAILURE(OpenPicture(kTotal3, 1));
    EXPECT_NE(handle_, lost);
    EXPECT_EQ(Acquire(), kOvTARNResult_Pending);
    AwaitCompletion();
    EXPECT_EQ(Results(kOvTARNCommand_CapStart), std::vector<std::int32_t>{0});
    EXPECT_EQ(g_received.infos.size(), 3u);
    EXPECT_EQ(g_received.wrongBytes, 0u);
    EXPECT_EQ(AddChildEvents(kSourceEvents), (std::vector<std::uint64_t>{lost, handle_}));
}

TEST_F(AcquireSimTest, DataProcedureRefusingABlockEndsTheCommandWithItsValue) {
    OpenPicture(kTotal3, 1);
    g_received.answers = {0, -5};
    ASSERT_EQ(Acquire(), kOvTARNResult_Pending);
    AwaitCompletion();
    EXPECT_EQ(Results(kOvTARNCommand_CapStart), std::vector<std::int32_t>{-5});
    EXPECT_EQ(g_received.infos.size(), 2u);
    EXPECT_EQ(g_received.progress.back(), std::make_pair(kTotal3, kTotal3));
    // The failed command deletes nothing; the picture leaves the camera's memory once the read-ahead has
    // read it through.
    EXPECT_TRUE(AwaitReadAhead(kTotal3));
    EXPECT_EQ(sim_.OvSimObjectExists(camera_, handle_), 0);
}

TEST_F(AcquireSimTest, CloseDuringAnAcquireCompletesItWithAbortedFirst) {
    OpenPicture(kTotal3, 1);
    ASSERT_EQ(Acquire(), kOvTARNResult_Pending);
    ASSERT_EQ(Entry(&data_, kOvTARNCommand_Close, 0, 0, 0), kOvTARNResult_Success);
    ASSERT_EQ(g_completions.size(), 2u);
    EXPECT_EQ(g_completions[0].command, kOvTARNCommand_CapStart);
    EXPECT_EQ(g_completions[0].result, kOvTARNResult_Aborted);
    EXPECT_EQ(g_completions[1].command, kOvTARNCommand_Close);
    EXPECT_EQ(g_completions[1].result, kOvTARNResult_Success);
    EXPECT_EQ(g_received.infos.size(), 1u);
}

TEST_F(AcquireSimTest, ThumbnailAcquireDeliversTheDecodedPicture) {
    // A picture in camera memory is read ahead once the host takes its data, which frees it in the
    // camera; its thumbnail is still handed out under the same item once that read is through.
    OpenPicture(kTotal3, 8);
    TARNObjectRecord image{};
    ASSERT_NO_FATAL_FAILURE(OpenDataChild(
        &item_, 1, &image, {reinterpret_cast<void*>(&OnProgress), reinterpret_cast<void*>(&OnData), kDataRef}));
    ASSERT_EQ(Entry(&image, kOvTARNCommand_CapStart, 20, kOvTARNDataType_Null, 0), kOvTARNResult_Pending);
    ASSERT_TRUE(AwaitReadAhead(kTotal3));
    EXPECT_EQ(sim_.OvSimObjectExists(camera_, handle_), 0);
    g_received = Received{};
    g_received.handle = handle_;
    g_completions.clear();
    ASSERT_EQ(Acquire(), kOvTARNResult_Success);
    EXPECT_EQ(Results(kOvTARNCommand_CapStart), std::vector<std::int32_t>{0});
    ASSERT_EQ(g_received.infos.size(), 1u);
    const TARNImageDataInfo& info = g_received.infos[0].image;
    EXPECT_EQ(info.dataKind, kOvTARNDataKind_Thumbnail);
    EXPECT_EQ(info.width, 160u);
    EXPECT_EQ(info.height, 120u);
    EXPECT_EQ(info.bytesPerRow, 480u);
    ASSERT_EQ(g_received.thumbnail.size(), 57600u);
    const sim::RgbImage painted = sim::PaintStill(160, 120, handle_ & 0x00FFFFFF);
    long error = 0;
    for (std::size_t i = 0; i < g_received.thumbnail.size(); ++i)
        error += std::abs(g_received.thumbnail[i] - painted.rgb[i]);
    EXPECT_LT(error / 57600L, 8) << "the camera's painted thumbnail, decoded";
    EXPECT_EQ(g_received.progress, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 57600}, {57600, 57600}}));
    EXPECT_EQ(Entry(&image, kOvTARNCommand_Close, 0, 0, 0), kOvTARNResult_Success);
}

}  // namespace
}  // namespace ov::hosttest
