// Camera events end to end: the real module file, its source on the simulated camera, and a host
// procedure on the source. What the camera announces reaches the host as module events.
#include <gtest/gtest.h>
#include "contracts/CapabilityIds.h"
#include <windows.h>

#include <vector>

#include "contracts/PtpCodes.h"
#include "contracts/TarnConstants.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

constexpr std::uint64_t kSourceProcRef = 0x5E;

class EventSimTest : public testsupport::CamletSimTest {
protected:
    // The source's procedure heard these, in order.
    std::vector<Event> SourceEvents() {
        std::vector<Event> heard;
        for (const Event& e : g_events)
            if (e.hostRef == kSourceProcRef) heard.push_back(e);
        return heard;
    }
    // Opens the module and a source on the one camera, with a procedure on the source.
    void OpenSource() {
        ASSERT_NO_FATAL_FAILURE(OpenSourceOnNewCamera(0x50C, kSourceProcRef));
        // Whatever the camera had to say on opening is heard and done with.
        for (int i = 0; i < 3; ++i) ASSERT_EQ(Entry(&moduleRecord_, kOvTARNCommand_Async, 0, 0, 0), 0);
        g_events.clear();
    }
    void CloseAll() {
        EXPECT_EQ(Entry(&source_, kOvTARNCommand_Close, 0, 0, 0), 0);
        EXPECT_EQ(Entry(&moduleRecord_, kOvTARNCommand_Close, 0, 0, 0), 0);
    }
};

TEST_F(EventSimTest, APropertyChangeReachesTheHostAsAValueChangeWithTheValuePushed) {
    ASSERT_NO_FATAL_FAILURE(OpenSource());
    std::uint32_t prohibit = 0xEE;
    ASSERT_EQ(
        Entry(&source_, kOvTARNCommand_CapGet, kOvCapId_LiveViewProhibit, kOvTARNDataType_UnsignedPtr, Ptr(&prohibit)),
        0);
    EXPECT_EQ(prohibit, 0u);

    ASSERT_EQ(sim_.OvSimSetProperty(camera_, ov::ptp::dpc::kLiveViewProhibit, 1), 1);
    EXPECT_EQ(Entry(&moduleRecord_, kOvTARNCommand_Async, 0, 0, 0), 0);
    std::vector<Event> heard = SourceEvents();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].event, 6u);
    EXPECT_EQ(heard[0].data, kOvCapId_LiveViewProhibit);
    ASSERT_EQ(
        Entry(&source_, kOvTARNCommand_CapGet, kOvCapId_LiveViewProhibit, kOvTARNDataType_UnsignedPtr, Ptr(&prohibit)),
        0);
    EXPECT_EQ(prohibit, 1u);

    // Nothing changed since: nothing more to hear.
    EXPECT_EQ(Entry(&moduleRecord_, kOvTARNCommand_Async, 0, 0, 0), 0);
    EXPECT_EQ(SourceEvents().size(), 1u);
    CloseAll();
}

TEST_F(EventSimTest, ANewCameraObjectIsAnnouncedOnceAsAChildOfTheSource) {
    ASSERT_NO_FATAL_FAILURE(OpenSource());
    OvSimObject picture{};
    picture.fileName = "DSC_0042.JPG";
    const std::uint32_t handle = sim_.OvSimAddObject(camera_, &picture, ov::ptp::ev::kObjectAddedInSdram);
    ASSERT_NE(handle, 0u);

    for (int i = 0; i < 3; ++i) EXPECT_EQ(Entry(&moduleRecord_, kOvTARNCommand_Async, 0, 0, 0), 0);
    std::vector<Event> heard = SourceEvents();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].event, 0u);
    EXPECT_EQ(heard[0].data, handle);

    // The source lists it among its children.
    TARNEnumRecord children{};
    std::uint32_t ids[2] = {0, 0xEE};
    children.elements = ids;
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_CapGet, 7, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
    ASSERT_EQ(children.elementCount, 1u);
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_CapGetArray, 7, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
    EXPECT_EQ(ids[0], handle);
    EXPECT_EQ(ids[1], 0xEEu);
    CloseAll();
}

}  // namespace
}  // namespace ov::hosttest
