// The real module file with the simulated camera plugged in: the module announces it on every Async
// while no source is open, and its Children capability lists it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

using EntryCameraTest = testsupport::CamletSimTest;

TEST_F(EntryCameraTest, AsyncAnnouncesThePluggedCameraEachTimeAndChildrenListsIt) {
    ASSERT_NE(sim_.OvSimAddCamera(nullptr), 0u);
    TARNObjectRecord module = BlankRecord(0x600D);
    ASSERT_EQ(Entry(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module)), 0);

    TARNEnumRecord children{};
    std::uint32_t ids[2] = {0xEE, 0xEE};
    children.elements = ids;
    ASSERT_EQ(Entry(&module, kOvTARNCommand_CapGet, 7, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
    ASSERT_EQ(children.elementCount, 1u);
    ASSERT_EQ(Entry(&module, kOvTARNCommand_CapGetArray, 7, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
    EXPECT_NE(ids[0], 0xEEu);
    EXPECT_EQ(ids[1], 0xEEu);

    EXPECT_EQ(Entry(&module, kOvTARNCommand_Async, 0, 0, 0), 0);
    EXPECT_TRUE(g_events.empty()) << "no event procedure, no announcement";
    TARNCallbackRecord callback{reinterpret_cast<void*>(&RecordEvent), 0xE1};
    ASSERT_EQ(Entry(&module, kOvTARNCommand_CapSet, 3, kOvTARNDataType_CallbackPtr, Ptr(&callback)), 0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        g_events.clear();
        g_completions.clear();
        EXPECT_EQ(Entry(&module, kOvTARNCommand_Async, 0, 0, 0), 0);
        EXPECT_EQ(AddChildEvents(0xE1), (std::vector<std::uint64_t>{ids[0]}));
        ASSERT_EQ(g_completions.size(), 1u);
        EXPECT_EQ(g_completions[0].command, kOvTARNCommand_Async);
        EXPECT_EQ(g_completions[0].result, 0);
    }
    EXPECT_EQ(Entry(&module, kOvTARNCommand_Close, 0, 0, 0), 0);
}

// A copy of the module in a folder without the transport still opens, and lists no camera, while a
// camera is plugged in and this program's folder holds a transport the search order would find.
TEST_F(EntryCameraTest, ModuleWithoutTheTransportBesideItOpensAndListsNoCamera) {
    ASSERT_NE(sim_.OvSimAddCamera(nullptr), 0u);
    ExpectACopyAloneOpensAndListsNoCamera();
}

}  // namespace
}  // namespace ov::hosttest
