// Both module files through TARNEntryPoint over a simulated camera whose link answers busy for longer
// than the one retry of a transaction (a camera writing a burst): the host is answered busy, which it may
// try again, the source keeps its camera session, nobody hears of a removal, and once the link is free
// the same source works on.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "contracts/PtpCodes.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "sim/SimControl.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

constexpr std::uint64_t kSourceEvents = 0xB5;
constexpr std::uint64_t kModuleEvents = 0xE1;
constexpr std::uint32_t kBatteryLevel = 49;

class BusyLinkSim : public testsupport::CamletSimTest, public ::testing::WithParamInterface<testsupport::ModuleCase> {
protected:
    BusyLinkSim() : CamletSimTest(0x77, GetParam().family) {}

    std::int32_t Battery(std::int32_t* level) {
        return Entry(&source_, kOvTARNCommand_CapGet, kBatteryLevel, kOvTARNDataType_IntegerPtr, Ptr(level));
    }
    // What the module sent the camera from a log position on that opens, closes or gives up a session:
    // PTP session opens and closes, and the end-of-control write of the save-media property.
    std::vector<std::uint16_t> SessionChangesFrom(std::size_t from) {
        std::vector<std::uint16_t> changes;
        const std::vector<OvSimLogEntry> log = sim_.Log();
        for (std::size_t i = from; i < log.size(); ++i) {
            const OvSimLogEntry& e = log[i];
            if (e.operation == ptp::op::kOpenSession || e.operation == ptp::op::kCloseSession ||
                (e.operation == ptp::op::kSetDevicePropValue && e.params[0] == ptp::dpc::kSaveMedia))
                changes.push_back(e.operation);
        }
        return changes;
    }
    OvSimCameraState CameraState() {
        OvSimCameraState state{};
        EXPECT_TRUE(sim_.OvSimGetCameraState(camera_, &state));
        return state;
    }
};

TEST_P(BusyLinkSim, ALinkBusyLongerThanTheRetryAnswersBusyAndKeepsTheSession) {
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    ASSERT_NO_FATAL_FAILURE(OpenModule());
    std::uint32_t id = 0;
    ASSERT_NO_FATAL_FAILURE(OnlyCamera(&id));
    ASSERT_NO_FATAL_FAILURE(Listen(&moduleRecord_, kModuleEvents));
    ASSERT_NO_FATAL_FAILURE(OpenCamera(id, 0x5B5));
    ASSERT_NO_FATAL_FAILURE(Listen(&source_, kSourceEvents));
    std::int32_t level = -7;
    ASSERT_EQ(Battery(&level), 0);
    const OvSimCameraState before = CameraState();
    ASSERT_TRUE(before.ptpSessionOpen);
    hosttest::g_events.clear();
    hosttest::g_completions.clear();
    const std::size_t mark = sim_.Log().size();

    // Every transaction meets a busy link, the retry a second later too.
    ASSERT_TRUE(sim_.OvSimFailTransport(camera_, OV_SIM_ANY_OPERATION, OV_SIM_STATUS_BUSY, OV_SIM_FOREVER));
    EXPECT_EQ(Battery(&level), kOvTARNResult_NotPossibleNow);
    // The source's idle steps poll the camera's events through the same link.
    for (int step = 0; step < 2; ++step) {
        const std::int32_t stepped = Entry(&source_, kOvTARNCommand_Async, 0, 0, 0);
        EXPECT_NE(stepped, kOvTARNResult_DeviceRemoved) << step;
    }
    EXPECT_EQ(Battery(&level), kOvTARNResult_NotPossibleNow);
    ASSERT_TRUE(sim_.OvSimClearFaults());

    // The link is free: the same source works on, in the same session.
    EXPECT_EQ(Battery(&level), 0);
    EXPECT_EQ(level, 80);
    EXPECT_EQ(Entry(&source_, kOvTARNCommand_Async, 0, 0, 0), 0);
    EXPECT_EQ(Battery(&level), 0);
    EXPECT_TRUE(EventData(kOvTARNEvent_RemoveChild, kModuleEvents).empty()) << "the camera was reported removed";
    for (const hosttest::Completion& c : hosttest::g_completions) EXPECT_NE(c.result, kOvTARNResult_DeviceRemoved);
    EXPECT_TRUE(SessionChangesFrom(mark).empty()) << "the camera's session was closed or opened again";
    const OvSimCameraState after = CameraState();
    EXPECT_TRUE(after.ptpSessionOpen);
    EXPECT_EQ(after.openSessions, before.openSessions);
}

INSTANTIATE_TEST_SUITE_P(BothModules, BusyLinkSim, ::testing::ValuesIn(testsupport::kBothModules),
                         testsupport::ModuleCaseName);

}  // namespace
}  // namespace ov::hosttest
