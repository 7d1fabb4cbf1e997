// The main road through Camlet.tnx's TARNEntryPoint on a simulated camera of the second family: the
// module and its camera, the source with its capabilities, live view, a picture the camera announces
// acquired in chunks with its thumbnail, and the module's close with a source still open.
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
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

constexpr std::uint64_t kEventRef = 0xC5;
constexpr std::uint64_t kDataRef = 0xDA7A;
// Byte count of one live view block. The source reports it as the array's element count, and the
// tests have a picture request refused when its count is one byte more or less.
constexpr std::uint32_t kPicture = 50304;
// 2097152 bytes, the largest piece handed to OnData in these tests; a picture of 5 MiB arrives as
// two full pieces and one of half that size.
constexpr std::uint32_t kChunk = 0x200000;
constexpr std::uint16_t kFirstSession = 0xD1F0;
constexpr std::uint16_t kLastSession = 0xD10B;
constexpr int kMaxSteps = 60;

struct Received {
    std::vector<TARNDataInfoRecord> infos;
};
// Global because OnData is a plain function without access to the fixture. SetUp empties it, so
// records of one test never count in the next.
Received g_received;

// Copies the record, since the pointer belongs to the caller. The tests later read its data kind,
// image size and file range from the copy.
std::int32_t OnData(std::uint64_t, TARNDataInfoRecord* info, void*) {
    g_received.infos.push_back(*info);
    return 0;
}
std::int32_t OnProgress(std::uint32_t, std::uint32_t, std::uint64_t, std::uint32_t, std::uint32_t) { return 0; }

class CamletMainRoadTest : public testsupport::CamletSimTest {
protected:
    CamletMainRoadTest() : CamletSimTest(0x77, kCurlew) {}
    void SetUp() override {
        // A fatal assertion in a called function only returns from that function; the wrapper
        // makes this one return too, here and in the helpers below.
        ASSERT_NO_FATAL_FAILURE(CamletSimTest::SetUp());
        g_received = Received{};
    }

    std::int32_t Get(TARNObjectRecord* object, std::uint32_t cap, std::uint32_t dataType, void* data) {
        return Entry(object, kOvTARNCommand_CapGet, cap, dataType, Ptr(data));
    }
    std::uint32_t GetU32(std::uint32_t cap) {
        // Returned unchanged if the get fails or writes nothing. It differs from every value the
        // tests expect (0, 1 and 256), so a silent get cannot pass for a good one.
        std::uint32_t v = 0xDEAD;
        EXPECT_EQ(Get(&source_, cap, kOvTARNDataType_UnsignedPtr, &v), 0) << std::hex << cap;
        return v;
    }
    // The value travels in the last argument itself, hence the plain unsigned type; GetU32 passes
    // an address with the pointer type instead. The result is returned unchecked because a test
    // also expects a refusal.
    std::int32_t SetStatus(std::uint32_t value) {
        return Entry(&source_, kOvTARNCommand_CapSet, kOvCapId_LiveViewStatus, kOvTARNDataType_Unsigned, value);
    }
    std::int64_t Property(std::uint16_t code) {
        // Stays -1 if the simulator writes nothing, which matches neither 0 nor 1, the session
        // values the tests look for.
        std::int64_t value = -1;
        sim_.OvSimGetProperty(camera_, code, &value);
        return value;
    }
    // Counts over the log as it stands, so clear the log before the first action that should be
    // counted.
    int Count(std::uint16_t operation) {
        const auto log = sim_.Log();
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const OvSimLogEntry& e) { return e.operation == operation; }));
    }
    // The buffer is 16 bytes longer than the record admits and filled with 0xCC. For a count of
    // 50304, byte 50304 is the first one past the end and must still be 0xCC afterwards.
    std::int32_t GetPicture(std::uint32_t count, std::vector<std::uint8_t>* into) {
        into->assign(count + 16, 0xCC);
        TARNArrayRecord record{};
        record.elementSize = 1;
        record.elementCount = count;
        record.data = into->data();
        return Entry(&source_, kOvTARNCommand_CapGetArray, kOvCapId_GetLiveViewImage, kOvTARNDataType_ArrayPtr,
                     Ptr(&record));
    }

    // Adds a picture to the camera, waits for its announcement and opens it with its data object of the
    // given child id (1 image, 8 thumbnail), both procedures installed.
    void OpenPicture(std::uint64_t size, std::uint32_t dataChild, const char* name = "CRL_0001.JPG") {
        OvSimObject picture{};
        picture.fileName = name;
        picture.size = size;
        ASSERT_NO_FATAL_FAILURE(AnnounceObject(picture, &handle_, kMaxSteps));
        ASSERT_NO_FATAL_FAILURE(OpenDataObject(
            handle_, dataChild, &item_, &data_,
            {reinterpret_cast<void*>(&OnProgress), reinterpret_cast<void*>(&OnData), kDataRef}));
    }
    // Returns 0 for the thumbnail and Pending for a picture of several chunks. The completion is
    // awaited in both cases.
    std::int32_t Acquire() { return Entry(&data_, kOvTARNCommand_CapStart, 20, kOvTARNDataType_Null, 0); }
    // Ends on a completion of any result, failures included, so callers compare Results
    // themselves.
    void AwaitCompletion() {
        StepUntil(&data_, kMaxSteps, [] { return !Results(kOvTARNCommand_CapStart).empty(); });
    }

    // Acquires the thumbnail of a new picture of that size; when asked, while the host takes the picture
    // itself under the same item, once the camera has freed it (read through).
    void ExpectThumbnailReadOnce(std::uint64_t size, bool afterReadThrough) {
        ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x50C, kEventRef));
        // Cleared before the picture exists, so that a GetThumb sent by the read-ahead on its own
        // is counted as well.
        sim_.OvSimLogClear();
        ASSERT_NO_FATAL_FAILURE(OpenPicture(size, 8));
        if (afterReadThrough) {
            ASSERT_NO_FATAL_FAILURE(OpenDataChild(
                &item_, 1, &image_, {reinterpret_cast<void*>(&OnProgress), reinterpret_cast<void*>(&OnData), kDataRef}));
            ASSERT_EQ(Entry(&image_, kOvTARNCommand_CapStart, 20, kOvTARNDataType_Null, 0), kOvTARNResult_Pending)
                << "more than one chunk: completes on the host's steps";
            // Sleeps instead of stepping: the image's acquire stays pending while the camera is
            // read, so the object must be freed without the host's steps. Gives up after 5000
            // rounds.
            for (int i = 0; i < 5000 && sim_.OvSimObjectExists(camera_, handle_); ++i) Sleep(1);
            ASSERT_FALSE(sim_.OvSimObjectExists(camera_, handle_)) << "read through and freed";
            // Both data objects report to the same OnData and the same completion list. Emptying
            // them leaves only the thumbnail's single record and single result for the checks
            // below.
            g_received = Received{};
            g_completions.clear();
        }
        ASSERT_EQ(Acquire(), 0);
        AwaitCompletion();
        ASSERT_EQ(Results(kOvTARNCommand_CapStart), (std::vector<std::int32_t>{0}));
        ASSERT_EQ(g_received.infos.size(), 1u);
        EXPECT_EQ(g_received.infos[0].dataKind, kOvTARNDataKind_Thumbnail);
        EXPECT_EQ(g_received.infos[0].image.width * g_received.infos[0].image.height, 160u * 120);
        // A second GetThumb would mean that the host's request went to the camera again, where the
        // object may already be gone.
        EXPECT_EQ(Count(ov::ptp::op::kGetThumb), 1);
        if (afterReadThrough) {
            EXPECT_EQ(Entry(&image_, kOvTARNCommand_Close, 0, 0, 0), 0);
        }
    }

    std::uint32_t handle_ = 0;
    TARNObjectRecord item_{};
    TARNObjectRecord data_{};
    TARNObjectRecord image_{};  // a second data object of the item, where a test opens one
};

TEST_F(CamletMainRoadTest, TheModuleOpensWithItsNameAndListsTheCamera) {
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    ASSERT_NO_FATAL_FAILURE(OpenModule());
    char text[256] = {};
    ASSERT_EQ(Get(&moduleRecord_, 9, kOvTARNDataType_StringPtr, text), 0);
    EXPECT_STREQ(text, "Curlew Module");
    std::uint32_t count = 0;
    ASSERT_EQ(Entry(&moduleRecord_, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(&count)), 0);
    EXPECT_EQ(count, 8u);
    std::uint32_t id = 0;
    ASSERT_NO_FATAL_FAILURE(OnlyCamera(&id));
}

TEST_F(CamletMainRoadTest, WithoutTheTransportBesideItTheModuleOpensAndListsNoCamera) {
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    ExpectACopyAloneOpensAndListsNoCamera();
}

TEST_F(CamletMainRoadTest, TheCameraOpensAsASourceWithItsThirteenCapabilities) {
    ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x50C, kEventRef));
    EXPECT_EQ(Property(kFirstSession), 1) << "the first session of a camera of model flags 1";

    char text[256] = {};
    ASSERT_EQ(Get(&moduleRecord_, 9, kOvTARNDataType_StringPtr, text), 0);
    EXPECT_STREQ(text, "Curlew Module");
    ASSERT_EQ(Get(&source_, 9, kOvTARNDataType_StringPtr, text), 0);
    EXPECT_STREQ(text, "CRL20");

    std::uint32_t count = 0;
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(&count)), 0);
    ASSERT_EQ(count, 13u);
    std::vector<TARNCapInfoRecord> infos(count);
    // The count just read is passed back as the capability argument and sizes the vector that
    // receives the records.
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_GetCapInfo, count, kOvTARNDataType_CapInfoPtr, Ptr(infos.data())), 0);
    std::vector<std::uint32_t> ids;
    for (const auto& i : infos) ids.push_back(i.capId);
    // Sorted because only the set of ids matters here, not the order in which the source lists
    // them.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{2, 3, 6, 7, 9, 11, 12, 49, 0x81D7, 0x823E, 0x8247, 0x825E, 0x8353}));
    for (const auto& i : infos) EXPECT_NE(i.description[0], '\0') << std::hex << i.capId;

    EXPECT_EQ(GetU32(kOvCapId_CameraType), 256u);
    EXPECT_EQ(GetU32(kOvCapId_LiveViewStatus), 0u);
    EXPECT_EQ(GetU32(kOvCapId_LiveViewProhibit), 0u);
    // The record carries no buffer: a plain get fills in the sizes, from which a host learns how
    // much to allocate before it asks for the array.
    TARNArrayRecord header{};
    ASSERT_EQ(Get(&source_, kOvCapId_GetLiveViewImage, kOvTARNDataType_ArrayPtr, &header), 0);
    EXPECT_EQ(header.elementCount, kPicture);
    EXPECT_EQ(header.dimension1, kPicture);
}

TEST_F(CamletMainRoadTest, LiveViewStartsWithThreeReadsOneAndHandsOutTheCamerasBlock) {
    ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x50C, kEventRef));
    std::vector<std::uint8_t> host;
    EXPECT_EQ(GetPicture(kPicture, &host), -127) << "not before live view runs";

    // The value set is not the value read back: writing 3 turns live view on and the status then
    // reads 1. Writing 2 is refused and leaves it at 1.
    ASSERT_EQ(SetStatus(3), 0);
    OvSimCameraState state{};
    ASSERT_TRUE(sim_.OvSimGetCameraState(camera_, &state));
    EXPECT_EQ(state.liveViewOn, 1u);
    EXPECT_EQ(GetU32(kOvCapId_LiveViewStatus), 1u);
    EXPECT_EQ(SetStatus(2), -125);
    EXPECT_EQ(GetU32(kOvCapId_LiveViewStatus), 1u);

    // With the log emptied, the first entry that has a data phase of 1 is the transfer behind the
    // next picture.
    sim_.OvSimLogClear();
    ASSERT_EQ(GetPicture(kPicture, &host), 0);
    const auto log = sim_.Log();
    auto served = std::find_if(log.begin(), log.end(), [](const OvSimLogEntry& e) { return e.dataPhase == 1; });
    ASSERT_NE(served, log.end());
    EXPECT_EQ(served->dataTransferred, kPicture);
    EXPECT_EQ(host[kPicture], 0xCC) << "nothing past the block";
    // Each call refills the host buffer, so the check for bytes past the block has to come first.
    for (std::uint32_t wrong : {kPicture + 1, kPicture - 1}) EXPECT_EQ(GetPicture(wrong, &host), -124) << wrong;

    ASSERT_EQ(SetStatus(0), 0);
    ASSERT_TRUE(sim_.OvSimGetCameraState(camera_, &state));
    EXPECT_EQ(state.liveViewOn, 0u);
}

TEST_F(CamletMainRoadTest, AnAnnouncedPictureIsAcquiredInChunksOfTwoMiB) {
    ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x50C, kEventRef));
    ASSERT_NO_FATAL_FAILURE(OpenPicture(5u * 1024 * 1024, 1));
    ASSERT_EQ(Acquire(), kOvTARNResult_Pending) << "more than one chunk: completes on the host's steps";
    AwaitCompletion();
    ASSERT_EQ(Results(kOvTARNCommand_CapStart), (std::vector<std::int32_t>{0}));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> blocks;
    for (const auto& info : g_received.infos) blocks.emplace_back(info.file.start, info.file.length);
    // 5242880 bytes split into 2097152 at 0, 2097152 at 2097152 and the remaining 1048576 at
    // 4194304.
    EXPECT_EQ(blocks, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                          {0, kChunk}, {kChunk, kChunk}, {2 * kChunk, kChunk / 2}}));
}

TEST_F(CamletMainRoadTest, ClosingThePictureDuringAnAcquireAbortsIt) {
    ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x50C, kEventRef));
    ASSERT_NO_FATAL_FAILURE(OpenPicture(5u * 1024 * 1024, 1));
    ASSERT_EQ(Acquire(), kOvTARNResult_Pending);
    // No steps run between the start and this close, so the one chunk received came without them.
    // The aborted acquire must complete before the close does.
    ASSERT_EQ(Entry(&data_, kOvTARNCommand_Close, 0, 0, 0), 0);
    ASSERT_EQ(g_completions.size(), 2u);
    EXPECT_EQ(g_completions[0].command, kOvTARNCommand_CapStart);
    EXPECT_EQ(g_completions[0].result, kOvTARNResult_Aborted);
    EXPECT_EQ(g_completions[1].command, kOvTARNCommand_Close);
    EXPECT_EQ(g_completions[1].result, 0);
    EXPECT_EQ(g_received.infos.size(), 1u) << "the first chunk only";
}

// The read-ahead takes the thumbnail before the picture's data, so one GetThumb serves the host, also
// once the camera has freed a small picture the host is taking (read through into the ring); a large one
// is still being read.
TEST_F(CamletMainRoadTest, TheThumbnailIsReadOnce) { ExpectThumbnailReadOnce(5u * kChunk, false); }

TEST_F(CamletMainRoadTest, ASmallPictureReadThroughStillHandsOutItsThumbnail) {
    // Three chunks are more than one, so the image's acquire stays pending, yet they fit the four
    // buffers of the read-ahead, which can finish the object before the host takes the rest. Five
    // chunks would leave it waiting for a free buffer.
    ExpectThumbnailReadOnce(3u * kChunk, true);
}

TEST_F(CamletMainRoadTest, ModuleCloseWithASourceOpenReturnsAndHandsTheCameraBack) {
    ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x50C, kEventRef));
    ASSERT_EQ(Property(kFirstSession), 1);
    ASSERT_EQ(Entry(&moduleRecord_, kOvTARNCommand_Close, 0, 0, 0), 0);
    // The module is closed and the source was never closed by itself, so both records drop their
    // reference and must not be used for further calls.
    moduleRecord_.moduleRef = nullptr;
    source_.moduleRef = nullptr;
    EXPECT_EQ(Property(kLastSession), 0);
    // Back from 1 to 0: the close has ended the camera's session although the source was still
    // open.
    EXPECT_EQ(Property(kFirstSession), 0);
}

}  // namespace
}  // namespace ov::hosttest
