// Both module files through TARNEntryPoint over a simulated camera whose answers are cut short: a piece
// of a picture answered short is read on from where it stopped, or the picture's acquire fails; a
// thumbnail or a live-view block that did not arrive whole is refused and the next one comes as usual;
// a movie piece counts what arrived; a camera whose DeviceInfo cannot be read does not open as a source.
// Whatever a host is handed is the camera's bytes, never what a buffer held before.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "contracts/CapabilityIds.h"
#include "contracts/PtpCodes.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "sim/SimControl.h"
#include "sim/camera/CameraObject.h"
#include "sim/jpeg/JpegEncoder.h"
#include "sim/jpeg/TestPicture.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

constexpr std::uint64_t kSourceEvents = 0x5E;
constexpr std::uint64_t kDataRef = 0xDA7A;
constexpr int kMaxSteps = 60;
constexpr std::uint32_t kCard = 0x00010001;  // pictures there stay in the camera when read through
constexpr std::uint32_t kItemImage = 1, kItemVideo = 4, kItemThumbnail = 8;
constexpr std::uint16_t kPartialObject = ov::ptp::op::kGetPartialObject;

// A module file, the camera family it drives and a picture of three pieces of its read-ahead.
struct ModuleCase {
    const char* name;
    testsupport::SimFamily family;
    std::uint32_t pictureSize;
    std::uint32_t piece;
};
const ModuleCase kModules[] = {
    {"CamletB", testsupport::kPloverModule, 20000000, 8388608},
    {"Camlet", testsupport::kCurlewModule, 5u * 1024 * 1024, 2u * 1024 * 1024},
};

// What the host's data procedure was handed.
struct Received {
    std::uint32_t handle = 0;
    std::vector<TARNDataInfoRecord> infos;
    std::uint64_t imageBytes = 0;
    std::uint64_t wrongBytes = 0;  // image bytes that are not the camera's at their place
};
Received g_received;

std::int32_t OnData(std::uint64_t, TARNDataInfoRecord* info, void* data) {
    g_received.infos.push_back(*info);
    if (info->dataKind == kOvTARNDataKind_Thumbnail) return 0;
    g_received.wrongBytes += sim::WrongMadeUpBytes(g_received.handle, info->file.start, data, info->file.length);
    g_received.imageBytes += info->file.length;
    return 0;
}
std::int32_t OnProgress(std::uint32_t, std::uint32_t, std::uint64_t, std::uint32_t, std::uint32_t) { return 0; }

std::string Name(const ::testing::TestParamInfo<ModuleCase>& info) { return info.param.name; }

class ShortAnswerSim : public testsupport::CamletSimTest, public ::testing::WithParamInterface<ModuleCase> {
protected:
    ShortAnswerSim() : CamletSimTest(0x77, GetParam().family) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CamletSimTest::SetUp());
        g_received = Received{};
    }

    // A picture of the size added to the camera (kept there when read through), announced and opened
    // with its data object of the child id, both procedures installed.
    void OpenPicture(std::uint32_t size, std::uint32_t dataChild, std::uint32_t handleClass = 0) {
        OvSimObject picture{};
        picture.fileName = "CUT_0001.JPG";
        picture.size = size;
        picture.storageId = kCard;
        picture.handleClass = handleClass;
        ASSERT_NO_FATAL_FAILURE(AnnounceObject(picture, &handle_, kMaxSteps));
        g_received.handle = handle_;
        ASSERT_NO_FATAL_FAILURE(OpenDataObject(
            handle_, dataChild, &item_, &data_,
            {reinterpret_cast<void*>(&OnProgress), reinterpret_cast<void*>(&OnData), kDataRef}));
    }
    // Each case on a camera of its own: what a failed acquire leaves behind (a picture not taken) is
    // not what the next case looks at. The source of the last one is closed and its camera pulled.
    void SourceOnNewCamera() {
        for (TARNObjectRecord* record : {&data_, &item_, &source_}) {
            if (record->moduleRef != nullptr) {
                ASSERT_EQ(Entry(record, kOvTARNCommand_Close, 0, 0, 0), 0);
            }
        }
        if (camera_ != 0) {
            ASSERT_TRUE(sim_.OvSimRemoveCamera(camera_));
        }
        if (moduleRecord_.moduleRef != nullptr) {
            ASSERT_NO_FATAL_FAILURE(AddCamera());
            std::uint32_t id = 0;
            ASSERT_NO_FATAL_FAILURE(OnlyCamera(&id));
            ASSERT_NO_FATAL_FAILURE(OpenCamera(id, 0x5005));
            ASSERT_NO_FATAL_FAILURE(Listen(&source_, kSourceEvents));
            return;
        }
        ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x5005, kSourceEvents));
    }
    // The acquire started and stepped until its completion arrived: its result, or 1 when none came.
    std::int32_t Acquire() {
        Entry(&data_, kOvTARNCommand_CapStart, 20, kOvTARNDataType_Null, 0);
        StepUntil(&data_, kMaxSteps, [] { return !Results(kOvTARNCommand_CapStart).empty(); });
        const std::vector<std::int32_t> results = Results(kOvTARNCommand_CapStart);
        return results.empty() ? kOvTARNResult_Pending : results.back();
    }
    // The offsets and bytes received of the camera's answers to the picture's part reads, in order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> PartReads() {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> reads;
        for (const OvSimLogEntry& e : sim_.Log())
            if (e.operation == kPartialObject && e.params[0] == handle_) reads.emplace_back(e.params[1], e.dataTransferred);
        return reads;
    }

    std::uint32_t handle_ = 0;
    TARNObjectRecord item_{};
    TARNObjectRecord data_{};
};

// A piece answered short once is asked again from where it stopped and the picture arrives whole; a
// camera that keeps answering short fails the acquire, and nothing it did not send reaches the host.
TEST_P(ShortAnswerSim, APictureAnsweredShortIsReadOnFromWhereItStoppedOrItsAcquireFails) {
    const std::uint32_t size = GetParam().pictureSize;
    struct Case {
        const char* what;
        std::uint32_t cutTo;
        std::uint32_t count;
        bool whole;
    };
    const Case cases[] = {
        {"the first answer cut to 1,000 bytes", 1000, 1, true},
        {"the first answer empty", 0, 1, true},
        {"every answer cut to 1,000 bytes", 1000, OV_SIM_FOREVER, false},
        {"every answer empty", 0, OV_SIM_FOREVER, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(SourceOnNewCamera());
        g_received = Received{};
        sim_.OvSimLogClear();
        ASSERT_TRUE(sim_.OvSimTruncateData(camera_, kPartialObject, c.cutTo, c.count));
        ASSERT_NO_FATAL_FAILURE(OpenPicture(size, kItemImage));
        const std::int32_t result = Acquire();
        EXPECT_EQ(g_received.wrongBytes, 0u);
        if (c.whole) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(g_received.imageBytes, size);
            const auto reads = PartReads();
            ASSERT_GE(reads.size(), 2u);
            EXPECT_EQ(reads[0], std::make_pair(0u, c.cutTo));
            EXPECT_EQ(reads[1].first, c.cutTo) << "read on from where the answer stopped";
        } else {
            EXPECT_NE(result, 0);
            EXPECT_NE(result, kOvTARNResult_Pending);
            EXPECT_LT(g_received.imageBytes, size);
        }
        ASSERT_TRUE(sim_.OvSimClearFaults());
    }
}

// A thumbnail whose JPEG did not arrive whole (cut in the middle, or nothing at all) is refused: the
// host is never handed a 160 x 120 picture made of what the buffer held.
TEST_P(ShortAnswerSim, AThumbnailCutShortIsRefused) {
    for (std::uint32_t cutTo : {600u, 0u}) {
        SCOPED_TRACE(cutTo);
        ASSERT_NO_FATAL_FAILURE(SourceOnNewCamera());
        g_received = Received{};
        ASSERT_TRUE(sim_.OvSimTruncateData(camera_, ov::ptp::op::kGetThumb, cutTo, OV_SIM_FOREVER));
        ASSERT_NO_FATAL_FAILURE(OpenPicture(GetParam().pictureSize, kItemThumbnail));
        const std::int32_t result = Acquire();
        EXPECT_NE(result, 0);
        EXPECT_NE(result, kOvTARNResult_Pending);
        EXPECT_TRUE(g_received.infos.empty());
        ASSERT_TRUE(sim_.OvSimClearFaults());
    }
    // Whole, it is handed out.
    ASSERT_NO_FATAL_FAILURE(SourceOnNewCamera());
    g_received = Received{};
    ASSERT_NO_FATAL_FAILURE(OpenPicture(GetParam().pictureSize, kItemThumbnail));
    EXPECT_EQ(Acquire(), 0);
    ASSERT_EQ(g_received.infos.size(), 1u);
    EXPECT_EQ(g_received.infos[0].dataKind, kOvTARNDataKind_Thumbnail);
}

// A camera whose DeviceInfo cannot be read does not open as a source: the open answers 142 and nothing
// of the camera is left open; once it answers, the camera opens.
TEST_P(ShortAnswerSim, ACameraWhoseDeviceInfoCannotBeReadDoesNotOpen) {
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    ASSERT_NO_FATAL_FAILURE(OpenModule());
    std::uint32_t id = 0;
    ASSERT_NO_FATAL_FAILURE(OnlyCamera(&id));
    struct Case {
        const char* what;
        void (*fault)(testsupport::SimLibrary&, std::uint32_t camera);
    };
    const Case cases[] = {
        {"refused with a general error",
         [](testsupport::SimLibrary& sim, std::uint32_t camera) {
             sim.OvSimFailResponse(camera, ov::ptp::op::kGetDeviceInfo, 0x2002, 0, nullptr, OV_SIM_FOREVER);
         }},
        {"cut to 10 bytes",
         [](testsupport::SimLibrary& sim, std::uint32_t camera) {
             sim.OvSimTruncateData(camera, ov::ptp::op::kGetDeviceInfo, 10, OV_SIM_FOREVER);
         }},
        {"empty",
         [](testsupport::SimLibrary& sim, std::uint32_t camera) {
             sim.OvSimTruncateData(camera, ov::ptp::op::kGetDeviceInfo, 0, OV_SIM_FOREVER);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.fault(sim_, camera_);
        TARNObjectRecord refused = BlankRecord(0x0B);
        EXPECT_EQ(Open(&moduleRecord_, id, &refused), 142);
        OvSimCameraState state{};
        ASSERT_TRUE(sim_.OvSimGetCameraState(camera_, &state));
        EXPECT_EQ(state.openSessions, 0u) << "nothing left open";
        ASSERT_TRUE(sim_.OvSimClearFaults());
    }
    ASSERT_NO_FATAL_FAILURE(OpenCamera(id, 0x50C));
}

INSTANTIATE_TEST_SUITE_P(BothModules, ShortAnswerSim, ::testing::ValuesIn(kModules), Name);

// ---- what each module reads of its own ----

class CamletBShortAnswer : public testsupport::CamletSimTest {
protected:
    CamletBShortAnswer() : CamletSimTest(0x77) {}
    // Live view on, the picture ready: the block size the capability reports.
    std::uint32_t StartLiveView() {
        EXPECT_EQ(Entry(&source_, kOvTARNCommand_CapSet, kOvCapId_LiveViewStatus, kOvTARNDataType_Unsigned, 3), 0);
        for (int i = 0; i < 3; ++i) Entry(&source_, kOvTARNCommand_Async, 0, 0, 0);
        TARNArrayRecord header{};
        EXPECT_EQ(Entry(&source_, kOvTARNCommand_CapGet, kOvCapId_GetLiveViewImage, kOvTARNDataType_ArrayPtr,
                        Ptr(&header)),
                  0);
        return header.elementCount;
    }
    std::int32_t GetPicture(std::vector<std::uint8_t>& host, std::uint32_t count) {
        TARNArrayRecord record{};
        record.elementSize = 1;
        record.elementCount = count;
        record.data = host.data();
        return Entry(&source_, kOvTARNCommand_CapGetArray, kOvCapId_GetLiveViewImage, kOvTARNDataType_ArrayPtr,
                     Ptr(&record));
    }
};

// The camera's live-view block carries its JPEG's offset in its header: a block whose picture did not
// arrive whole is refused and the host's buffer is left alone; the next block comes as usual. Behind a
// whole block the host finds nothing of an earlier, longer one.
TEST_F(CamletBShortAnswer, ALiveViewBlockWhosePictureDidNotArriveWholeIsRefused) {
    ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x50C, kSourceEvents));
    const std::uint32_t blockSize = StartLiveView();
    ASSERT_GT(blockSize, 1000u);
    std::vector<std::uint8_t> host(blockSize, 0xCC);
    for (std::uint32_t cutTo : {0u, 8u, 384u, 900u}) {
        SCOPED_TRACE(cutTo);
        ASSERT_TRUE(sim_.OvSimTruncateData(camera_, ov::ptp::op::kGetLiveViewImageEx, cutTo, 1));
        std::fill(host.begin(), host.end(), 0xCC);
        EXPECT_NE(GetPicture(host, blockSize), 0);
        EXPECT_TRUE(std::all_of(host.begin(), host.end(), [](std::uint8_t b) { return b == 0xCC; }));
        ASSERT_EQ(GetPicture(host, blockSize), 0) << "the next block";
    }

    // A whole block of the camera's header and a small picture, after the camera's longer block.
    const std::vector<std::uint8_t> jpeg =
        sim::EncodeJpeg(sim::PaintStill(32, 24, 7), {75, sim::JpegSampling::H2V1, false});
    constexpr std::uint32_t kOffset = 16;
    std::vector<std::uint8_t> small(kOffset + jpeg.size(), 0);
    small[1] = 0x01;
    small[11] = kOffset;
    std::copy(jpeg.begin(), jpeg.end(), small.begin() + kOffset);
    const auto smallSize = static_cast<std::uint32_t>(small.size());
    small[6] = static_cast<std::uint8_t>(smallSize >> 8);
    small[7] = static_cast<std::uint8_t>(smallSize);
    ASSERT_LT(smallSize, 1000u);
    ASSERT_TRUE(sim_.OvSimReplaceData(camera_, ov::ptp::op::kGetLiveViewImageEx, small.data(), smallSize, 1));
    ASSERT_EQ(GetPicture(host, blockSize), 0);
    EXPECT_TRUE(std::equal(small.begin(), small.end(), host.begin()));
    EXPECT_TRUE(std::all_of(host.begin() + smallSize, host.end(), [](std::uint8_t b) { return b == 0; }))
        << "nothing of the earlier block behind it";
}

class CamletShortAnswer : public testsupport::CamletSimTest {
protected:
    CamletShortAnswer() : CamletSimTest(0x77, kCurlew) {}
    TARNObjectRecord item_{};
    TARNObjectRecord video_{};
};

// Every live-view answer of the family is a 50,304-byte block: a shorter one is refused, the host's
// buffer left alone, and the next block comes as usual.
TEST_F(CamletShortAnswer, ALiveViewBlockAnsweredShortIsRefused) {
    constexpr std::uint32_t kBlock = 50304;
    ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x50C, kSourceEvents));
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_CapSet, kOvCapId_LiveViewStatus, kOvTARNDataType_Unsigned, 3), 0);
    std::vector<std::uint8_t> host(kBlock, 0xCC);
    TARNArrayRecord record{};
    record.elementSize = 1;
    record.elementCount = kBlock;
    record.data = host.data();
    auto get = [&] {
        return Entry(&source_, kOvTARNCommand_CapGetArray, kOvCapId_GetLiveViewImage, kOvTARNDataType_ArrayPtr,
                     Ptr(&record));
    };
    for (std::uint32_t cutTo : {kBlock - 1, 4000u, 0u}) {
        SCOPED_TRACE(cutTo);
        ASSERT_TRUE(sim_.OvSimTruncateData(camera_, ov::ptp::op::kGetLiveViewImageOld, cutTo, 1));
        std::fill(host.begin(), host.end(), 0xCC);
        EXPECT_NE(get(), 0);
        EXPECT_TRUE(std::all_of(host.begin(), host.end(), [](std::uint8_t b) { return b == 0xCC; }));
        ASSERT_EQ(get(), 0) << "the next block";
    }
}

// A movie piece reports the bytes that arrived, not the bytes asked for, and the bytes still to read
// go down by as many.
TEST_F(CamletShortAnswer, AMovieChunkCountsWhatArrived) {
    constexpr std::uint32_t kMovie = 3000000;
    constexpr std::uint32_t kWanted = 100000;
    ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x50C, kSourceEvents));
    OvSimObject movie{};
    movie.fileName = "MVI_0001.MOV";
    movie.size = kMovie;
    movie.storageId = kCard;
    movie.handleClass = 1;  // a movie in the camera's memory
    std::uint32_t handle = 0;
    ASSERT_NO_FATAL_FAILURE(AnnounceObject(movie, &handle, kMaxSteps));
    item_ = BlankRecord(0x17E);
    ASSERT_EQ(Open(&source_, handle, &item_), 0);
    video_ = BlankRecord(0x71D);
    ASSERT_EQ(Open(&item_, kItemVideo, &video_), 0);

    std::vector<std::uint8_t> buffer(kWanted, 0xCC);
    TARNVideoChunkRecord record{};
    ASSERT_EQ(Entry(&video_, kOvTARNCommand_CapGet, kOvCapId_GetVideoImage, kOvTARNDataType_GenericPtr, Ptr(&record)),
              0);
    ASSERT_EQ(record.length, kMovie);
    struct Case {
        const char* what;
        std::uint32_t cutTo;  // 0: no cut
        std::uint32_t delivered;
    };
    const Case cases[] = {{"answered short", 1000, 1000}, {"answered whole", 0, kWanted}};
    std::uint32_t remaining = kMovie;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.cutTo) {
            ASSERT_TRUE(sim_.OvSimTruncateData(camera_, ov::ptp::op::kGetPartialObjectHighSpeed, c.cutTo, 1));
        }
        std::fill(buffer.begin(), buffer.end(), 0xCC);
        record = TARNVideoChunkRecord{};
        record.length = kWanted;
        record.buffer = buffer.data();
        ASSERT_EQ(Entry(&video_, kOvTARNCommand_CapGetArray, kOvCapId_GetVideoImage, kOvTARNDataType_GenericPtr,
                        Ptr(&record)),
                  0);
        EXPECT_EQ(record.delivered, c.delivered);
        if (c.delivered < kWanted) {
            EXPECT_EQ(buffer[c.delivered], 0xCC) << "nothing past what arrived";
        }
        remaining -= c.delivered;
        record = TARNVideoChunkRecord{};
        ASSERT_EQ(Entry(&video_, kOvTARNCommand_CapGet, kOvCapId_GetVideoImage, kOvTARNDataType_GenericPtr,
                        Ptr(&record)),
                  0);
        EXPECT_EQ(record.length, remaining);
    }
}

}  // namespace
}  // namespace ov::hosttest
