// The real module file with the simulated camera: a source opened on it reads the camera's battery,
// and a camera pulled mid-session answers 134 to the source's next command without a word to the
// transport, is announced to the module's event procedure as removed, its source still closes, and
// once plugged in again it is listed again and opens in a new session.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "contracts/CapabilityIds.h"
#include "contracts/PtpCodes.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

constexpr std::uint64_t kHostRef = 0x5C;
constexpr std::uint64_t kModuleEvents = 0xE1;
constexpr std::uint32_t kBatteryLevel = 49;

class SourceCameraTest : public testsupport::CamletSimTest {
protected:
    SourceCameraTest() : CamletSimTest(kHostRef) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CamletSimTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(AddCamera());
        ASSERT_NO_FATAL_FAILURE(OpenModule());
        ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId_));
        ASSERT_NO_FATAL_FAILURE(Listen(&moduleRecord_, kModuleEvents));
        ASSERT_NO_FATAL_FAILURE(OpenCamera(cameraId_, 0x50C));
        ASSERT_EQ(source_.objectType, kOvTARNObjectType_Source);
        ASSERT_EQ(source_.objectId, cameraId_);
    }
    std::int32_t Battery(std::int32_t* level) {
        return Entry(&source_, kOvTARNCommand_CapGet, kBatteryLevel, kOvTARNDataType_IntegerPtr, Ptr(level));
    }
    std::vector<std::uint64_t> Events(std::uint32_t event) { return EventData(event, kModuleEvents); }
    // The session handles the transport opened on a device, in order.
    std::vector<std::uint32_t> SessionsOpenedOn(std::uint32_t device) {
        std::vector<std::uint32_t> handles;
        for (std::uint32_t i = 0; i < sim_.OvSimLogCount(); ++i) {
            OvSimLogEntry e{};
            if (sim_.OvSimLogRead(i, &e) && e.deviceId == device && e.operation == ov::ptp::op::kOpenSession &&
                e.origin == 1)
                handles.push_back(e.sessionHandle);
        }
        return handles;
    }

    std::uint32_t cameraId_ = 0;
};

TEST_F(SourceCameraTest, BatteryLevelIsReadFromTheCameraOnEveryGet) {
    std::int32_t level = -7;
    ASSERT_EQ(Battery(&level), 0);
    EXPECT_EQ(level, 80);
    ASSERT_TRUE(sim_.OvSimSetProperty(camera_, ov::ptp::dpc::kBatteryLevel, 42));
    ASSERT_EQ(Battery(&level), 0);
    EXPECT_EQ(level, 42);
    // On mains power the camera has no level to tell.
    ASSERT_TRUE(sim_.OvSimSetProperty(camera_, ov::ptp::dpc::kPowerSource, 1));
    ASSERT_EQ(Battery(&level), 0);
    EXPECT_EQ(level, -1);
}

TEST_F(SourceCameraTest, CameraPulledMidSessionAnswers134UntilPluggedInAgain) {
    std::int32_t level = 0;
    ASSERT_EQ(Battery(&level), 0);
    g_events.clear();
    g_completions.clear();

    const std::uint32_t pulled = camera_;
    // The enumeration probes each camera in a session of its own; the source's session is the last one.
    const std::vector<std::uint32_t> before = SessionsOpenedOn(pulled);
    ASSERT_FALSE(before.empty());
    // The transport tells the open session the camera is gone, stops listing it and fails the old
    // session for good; the system reports the device change.
    ASSERT_TRUE(sim_.OvSimRemoveCamera(pulled));
    ASSERT_TRUE(plugged_.Pull());
    const std::uint32_t logged = sim_.OvSimLogCount();
    EXPECT_EQ(Battery(&level), kOvTARNResult_DeviceRemoved);
    ASSERT_FALSE(g_completions.empty());
    EXPECT_EQ(g_completions.back().result, kOvTARNResult_DeviceRemoved);
    EXPECT_EQ(Events(kOvTARNEvent_RemoveChild), (std::vector<std::uint64_t>{cameraId_}));

    // Every later command on the source is answered before any capability runs, by whichever road (a
    // get-array too); the host is told once, and nothing reaches the transport.
    char name[256] = {};
    EXPECT_EQ(Entry(&source_, kOvTARNCommand_CapGet, kOvCapId_Name, kOvTARNDataType_StringPtr, Ptr(name)),
              kOvTARNResult_DeviceRemoved);
    TARNArrayRecord picture{};
    EXPECT_EQ(
        Entry(&source_, kOvTARNCommand_CapGetArray, kOvCapId_GetLiveViewImage, kOvTARNDataType_ArrayPtr, Ptr(&picture)),
        kOvTARNResult_DeviceRemoved);
    EXPECT_EQ(Battery(&level), kOvTARNResult_DeviceRemoved);
    EXPECT_EQ(Events(kOvTARNEvent_RemoveChild).size(), 1u);

    // Close still works, and the module forgets the camera.
    g_completions.clear();
    EXPECT_EQ(Entry(&source_, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_EQ(source_.moduleRef, nullptr);
    EXPECT_EQ(sim_.OvSimLogCount(), logged) << "the dead session was sent a transaction";
    TARNEnumRecord children{};
    ASSERT_EQ(Entry(&moduleRecord_, kOvTARNCommand_CapGet, 7, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
    EXPECT_EQ(children.elementCount, 0u);

    // Plugged in again, the same camera is listed again and opens in a new session.
    camera_ = sim_.OvSimPlugInCamera(pulled);
    ASSERT_NE(camera_, 0u);
    ASSERT_TRUE(plugged_.PlugIn());
    std::uint32_t again = 0;
    ASSERT_NO_FATAL_FAILURE(OnlyCamera(&again));
    ASSERT_NO_FATAL_FAILURE(OpenCamera(again, 0x50D));
    ASSERT_EQ(Battery(&level), 0);
    EXPECT_EQ(level, 80);
    const std::vector<std::uint32_t> after = SessionsOpenedOn(camera_);
    ASSERT_FALSE(after.empty());
    EXPECT_NE(after.back(), before.back());
    EXPECT_EQ(Entry(&source_, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_EQ(Entry(&moduleRecord_, kOvTARNCommand_Close, 0, 0, 0), 0);
}

}  // namespace
}  // namespace ov::hosttest
