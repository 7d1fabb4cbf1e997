// A burst of pictures through each module file and a simulated camera of its family: the camera
// announces 1,000 pictures in its memory at once, far more than one answer to the event poll holds and
// than a module's event list keeps of the camera's other events. The host hears of every picture, in
// the camera's order, exactly once, and acquires each whole: none is dropped and left in the camera.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "contracts/PtpCodes.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "sim/SimControl.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"
#include "tests/support/PatternBytes.h"

namespace ov::hosttest {
namespace {

constexpr std::uint64_t kSourceEvents = 0xB5;
constexpr std::uint64_t kDataRef = 0xDA7A;
constexpr std::uint32_t kImageChild = 1, kAcquire = 20, kDataProc = 4;
constexpr std::size_t kPictures = 1000;
constexpr std::size_t kPictureBytes = 1000;
constexpr int kMaxSteps = 160;

constexpr testsupport::SimFamily kPlover = testsupport::kPloverModule;
constexpr testsupport::SimFamily kCurlew = testsupport::kCurlewModule;

// What the host's data procedure received of the picture being acquired.
std::vector<std::uint8_t> g_bytes;

std::int32_t TakeData(std::uint64_t, TARNDataInfoRecord* info, void* data) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (g_bytes.size() < info->file.start + info->file.length) g_bytes.resize(info->file.start + info->file.length);
    std::copy(bytes, bytes + info->file.length, g_bytes.begin() + info->file.start);
    return 0;
}

std::vector<std::uint8_t> PictureBytes(std::size_t index) {
    return testsupport::Pattern(kPictureBytes, static_cast<std::uint32_t>(index));
}

class PictureBurstTest : public testsupport::CamletSimTest,
                         public ::testing::WithParamInterface<testsupport::SimFamily> {
protected:
    PictureBurstTest() : CamletSimTest(0x77, GetParam()) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CamletSimTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x5005, kSourceEvents));
    }

    // Opens the announced picture, acquires its image and closes it again: the acquire's result, the
    // bytes in g_bytes.
    std::int32_t AcquireAndClose(std::uint32_t handle) {
        g_bytes.clear();
        TARNObjectRecord item = BlankRecord(0x17E);
        if (Entry(&source_, kOvTARNCommand_Open, handle, kOvTARNDataType_ObjectPtr, Ptr(&item)) != 0) return -1000;
        TARNObjectRecord data = BlankRecord(0xDA);
        std::int32_t result = Entry(&item, kOvTARNCommand_Open, kImageChild, kOvTARNDataType_ObjectPtr, Ptr(&data));
        if (result == 0) {
            TARNCallbackRecord proc{reinterpret_cast<void*>(&TakeData), kDataRef};
            EXPECT_EQ(Entry(&data, kOvTARNCommand_CapSet, kDataProc, kOvTARNDataType_CallbackPtr, Ptr(&proc)), 0);
            g_completions.clear();
            result = Entry(&data, kOvTARNCommand_CapStart, kAcquire, kOvTARNDataType_Null, 0);
            if (result == kOvTARNResult_Pending) {
                StepUntil(&data, kMaxSteps, [] { return !Results(kOvTARNCommand_CapStart).empty(); });
                const auto results = Results(kOvTARNCommand_CapStart);
                result = results.empty() ? -1001 : results.back();
            }
            EXPECT_EQ(Entry(&data, kOvTARNCommand_Close, 0, 0, 0), 0);
        }
        EXPECT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
        return result;
    }
};

TEST_P(PictureBurstTest, EveryPictureIsAnnouncedOnceInOrderAndAcquiredWhole) {
    std::vector<std::uint64_t> handles;
    for (std::size_t i = 0; i < kPictures; ++i) {
        const std::vector<std::uint8_t> bytes = PictureBytes(i);
        OvSimObject picture{};
        picture.data = bytes.data();
        picture.dataSize = bytes.size();
        const std::uint32_t handle = sim_.OvSimAddObject(camera_, &picture, ov::ptp::ev::kObjectAddedInSdram);
        ASSERT_NE(handle, 0u) << i;
        handles.push_back(handle);
    }
    for (std::size_t i = 0; i < kPictures; ++i) {
        ASSERT_TRUE(StepUntil(&source_, kMaxSteps, [i] { return AddChildEvents(kSourceEvents).size() > i; }))
            << "picture " << i << " of the burst was never announced";
        ASSERT_EQ(AddChildEvents(kSourceEvents)[i], handles[i]) << "picture " << i << " out of order";
        ASSERT_EQ(AcquireAndClose(static_cast<std::uint32_t>(handles[i])), 0) << "picture " << i;
        ASSERT_TRUE(g_bytes == PictureBytes(i)) << "picture " << i << ": " << g_bytes.size() << " bytes";
    }
    for (int step = 0; step < kMaxSteps; ++step) Entry(&source_, kOvTARNCommand_Async, 0, 0, 0);
    EXPECT_EQ(AddChildEvents(kSourceEvents), handles) << "a picture was announced twice";
}

INSTANTIATE_TEST_SUITE_P(BothModules, PictureBurstTest, ::testing::Values(kPlover, kCurlew), testsupport::ModuleName);

}  // namespace
}  // namespace ov::hosttest
