// Both module files through TARNEntryPoint over a quiet simulated camera: a host that browses (opens and
// closes the source, items and data objects, children before or after their parents, and the module
// before its source) leaves the process's busy heap blocks where they were. A close that keeps anything
// (an object or capability held by a list or a cycle, a record per close) keeps at least one block a
// cycle, so a few dozen rounds tell it from the odd container that grows once.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "contracts/PtpCodes.h"
#include "contracts/TarnTypes.h"
#include "sim/SimControl.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"
#include "tools/bench/BusyHeapBlocks.h"

namespace ov::hosttest {
namespace {

constexpr std::uint64_t kSourceEvents = 0x5E;
constexpr std::uint32_t kCardStorage = 0x00010001;  // the simulated camera's card: a read there frees nothing
constexpr std::uint32_t kImageChild = 0x1;          // an item's data-type bits, also its data objects' child ids
constexpr std::uint32_t kThumbnailChild = 0x8;
constexpr std::uint32_t kChildren = 7;  // the module's capability that lists its cameras
constexpr int kWarmUpRounds = 3;
constexpr int kRounds = 40;
// Blocks a whole run may gain without a leak: a container of the module or the simulator that reaches a
// new size once. A leak keeps a block or more every round.
constexpr long kOddBlocks = kRounds / 4;

long BusyHeapBlocks() {
    long blocks = 0;
    bench::ForEachBusyHeapBlock([&](std::uintptr_t, std::size_t) { ++blocks; });
    return blocks;
}

class OpenCloseMemorySim : public testsupport::CamletSimTest,
                           public ::testing::WithParamInterface<testsupport::ModuleCase> {
protected:
    OpenCloseMemorySim() : CamletSimTest(0x77, GetParam().family) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CamletSimTest::SetUp());
        // Room for every event the rounds report, so that the recording itself allocates nothing.
        g_events.reserve(4096);
        ASSERT_NO_FATAL_FAILURE(AddCamera());
        ASSERT_NO_FATAL_FAILURE(OpenModule());
        ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId_));
        ASSERT_NO_FATAL_FAILURE(OpenCamera(cameraId_, 0x5005));
        ASSERT_NO_FATAL_FAILURE(Listen(&source_, kSourceEvents));
    }

    // Open and Close with no completion procedure: the recording host would allocate for each call.
    std::int32_t Call(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param = 0,
                      std::uint32_t dataType = 0, std::uint64_t data = 0) {
        return entry_(object, command, param, dataType, data, nullptr, 0);
    }
    bool Open(TARNObjectRecord* parent, std::uint32_t id, TARNObjectRecord& child) {
        child = BlankRecord(0xC4);
        return Call(parent, kOvTARNCommand_Open, id, kOvTARNDataType_ObjectPtr, Ptr(&child)) == 0;
    }
    bool Close(TARNObjectRecord& object) { return Call(&object, kOvTARNCommand_Close) == 0; }
    bool OpenClose(TARNObjectRecord& parent, std::uint32_t id) {
        TARNObjectRecord child;
        return Open(&parent, id, child) && Close(child);
    }
    bool ReopenSource() {
        TARNCallbackRecord callback{reinterpret_cast<void*>(&RecordEvent), kSourceEvents};
        return Open(&moduleRecord_, cameraId_, source_) &&
               Call(&source_, kOvTARNCommand_CapSet, 3, kOvTARNDataType_CallbackPtr, Ptr(&callback)) == 0;
    }
    // A picture the camera takes on its card, announced to the host; 0 when it was not.
    std::uint32_t NewPicture() {
        OvSimObject picture{};
        picture.fileName = "ABCD0001.JPG";
        picture.captureDate = "20240305T102030";
        picture.size = 20000;
        picture.storageId = kCardStorage;
        const std::uint32_t handle = sim_.OvSimAddObject(camera_, &picture, ptp::ev::kObjectAddedInCard);
        for (int step = 0; step < 40 && handle != 0; ++step) {
            Call(&source_, kOvTARNCommand_Async);
            for (const Event& e : g_events)
                if (e.event == kOvTARNEvent_AddChild && e.data == handle) return handle;
        }
        return 0;
    }

    // One round of every cycle on a new picture, which the camera then deletes again (the simulator
    // keeps its pictures); false names the first step that failed in *failed.
    bool BrowseOnce(const char** failed) {
        sim_.OvSimLogClear();  // the test equipment's log, in this process too
        g_events.clear();
        TARNObjectRecord item, image;
        *failed = "a new picture";
        const std::uint32_t picture = NewPicture();
        if (picture == 0) return false;
        *failed = "an item";
        if (!OpenClose(source_, picture)) return false;
        *failed = "an item with its image and thumbnail";
        if (!Open(&source_, picture, item) || !OpenClose(item, kImageChild) || !OpenClose(item, kThumbnailChild) ||
            !Close(item))
            return false;
        *failed = "an item closed before its image";
        if (!Open(&source_, picture, item) || !Open(&item, kImageChild, image) || !Close(item) || !Close(image))
            return false;
        *failed = "the source closed before its item";
        if (!Open(&source_, picture, item) || !Close(source_) || !Close(item) || !ReopenSource()) return false;
        *failed = "the module closed before its source";
        std::uint32_t listed = 0;
        TARNEnumRecord children{};
        children.elements = &listed;
        if (!Close(moduleRecord_) || !Close(source_) || !Open(nullptr, 0, moduleRecord_) ||
            Call(&moduleRecord_, kOvTARNCommand_CapGet, kChildren, kOvTARNDataType_EnumPtr, Ptr(&children)) != 0 ||
            children.elementCount != 1 || !ReopenSource())
            return false;
        *failed = "the picture deleted on the camera";
        return sim_.OvSimRemoveObject(camera_, picture) != 0;
    }

    std::uint32_t cameraId_ = 0;
};

TEST_P(OpenCloseMemorySim, BrowsingLeavesTheBusyHeapBlocksWhereTheyWere) {
    const char* failed = "";
    for (int round = 0; round < kWarmUpRounds; ++round) ASSERT_TRUE(BrowseOnce(&failed)) << failed;
    const long before = BusyHeapBlocks();
    for (int round = 0; round < kRounds; ++round) ASSERT_TRUE(BrowseOnce(&failed)) << failed << ", round " << round;
    const long after = BusyHeapBlocks();
    EXPECT_LE(after - before, kOddBlocks) << kRounds << " rounds, busy heap blocks before: " << before;
}

INSTANTIATE_TEST_SUITE_P(BothModules, OpenCloseMemorySim, ::testing::ValuesIn(testsupport::kBothModules),
                         testsupport::ModuleCaseName);

}  // namespace
}  // namespace ov::hosttest
