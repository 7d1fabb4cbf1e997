// The real module file with the simulated camera: a source opened on it reads the camera's battery,
// and a camera pulled mid-session answers 134 to the source's next command, is announced to the
// module's event procedure as removed, and its source still closes.
#include "tests/support/DevTool.h"
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "framework/core/TarnResults.h"
#include "framework/interfaces/TarnTypes.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "sim/SimControl.h"
#include "tests/framework/EntryHost.h"

namespace ov::hosttest {
namespace {

constexpr std::uint64_t kHostRef = 0x5C;
constexpr std::uint64_t kModuleEvents = 0xE1;
constexpr std::uint32_t kBatteryLevel = 49;
constexpr std::uint32_t kName = 9;
constexpr std::uint16_t kPtpBatteryLevel = 0x5001;
constexpr std::uint16_t kPtpPowerSource = 0xD101;

using ov::testsupport::RunDevTool;

class SourceCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept loaded for the whole test, so the module's own load and unload do not reset the cameras.
        ASSERT_TRUE(sim_.LoadFromFolder(os::ThisModuleFolder(), L"OvtPTP.dll"));
        auto reset = sim_.Resolve<decltype(&::OvSimReset)>("OvSimReset");
        addCamera_ = sim_.Resolve<decltype(&::OvSimAddCamera)>("OvSimAddCamera");
        removeCamera_ = sim_.Resolve<decltype(&::OvSimRemoveCamera)>("OvSimRemoveCamera");
        setProperty_ = sim_.Resolve<decltype(&::OvSimSetProperty)>("OvSimSetProperty");
        ASSERT_TRUE(reset && addCamera_ && removeCamera_ && setProperty_);
        reset();
        ASSERT_TRUE(module_.LoadFromFolder(os::ThisModuleFolder(), L"CamletB.tnx"));
        entry_ = module_.Resolve<TARNEntryPointProc>(kOvTARNEntryPointName);
        ASSERT_NE(entry_, nullptr);
        ASSERT_EQ(RunDevTool(L"add"), 0u);
        plugged_ = true;
        g_completions.clear();
        g_events.clear();

        simId_ = addCamera_(nullptr);
        ASSERT_NE(simId_, 0u);
        module_record_ = BlankRecord(0x600D);
        ASSERT_EQ(Entry(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module_record_)), 0);
        TARNEnumRecord children{};
        children.elements = &cameraId_;
        ASSERT_EQ(Entry(&module_record_, kOvTARNCommand_CapGet, 7, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
        ASSERT_EQ(children.elementCount, 1u);
        ASSERT_EQ(Entry(&module_record_, kOvTARNCommand_CapGetArray, 7, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
        TARNCallbackRecord callback{reinterpret_cast<void*>(&RecordEvent), kModuleEvents};
        ASSERT_EQ(Entry(&module_record_, kOvTARNCommand_CapSet, 3, kOvTARNDataType_CallbackPtr, Ptr(&callback)), 0);
        source_ = BlankRecord(0x50C);
        ASSERT_EQ(Entry(&module_record_, kOvTARNCommand_Open, cameraId_, kOvTARNDataType_ObjectPtr, Ptr(&source_)), 0);
        ASSERT_EQ(source_.objectType, kOvTARNObjectType_Source);
        ASSERT_EQ(source_.objectId, cameraId_);
    }
    void TearDown() override {
        if (source_.moduleRef != nullptr) Entry(&source_, kOvTARNCommand_Close, 0, 0, 0);
        if (module_record_.moduleRef != nullptr) Entry(&module_record_, kOvTARNCommand_Close, 0, 0, 0);
        if (plugged_) RunDevTool(L"remove");
    }
    std::int32_t Entry(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                       std::uint64_t data) {
        return entry_(object, command, param, dataType, data, &RecordCompletion, kHostRef);
    }
    std::int32_t Battery(std::int32_t* level) {
        return Entry(&source_, kOvTARNCommand_CapGet, kBatteryLevel, kOvTARNDataType_IntegerPtr, Ptr(level));
    }
    std::vector<std::uint64_t> Events(std::uint32_t event) {
        std::vector<std::uint64_t> data;
        for (const auto& e : g_events) {
            if (e.event == event && e.hostRef == kModuleEvents) data.push_back(e.data);
        }
        return data;
    }

    os::Library sim_;
    os::Library module_;
    decltype(&::OvSimAddCamera) addCamera_ = nullptr;
    decltype(&::OvSimRemoveCamera) removeCamera_ = nullptr;
    decltype(&::OvSimSetProperty) setProperty_ = nullptr;
    TARNEntryPointProc entry_ = nullptr;
    bool plugged_ = false;
    std::uint32_t simId_ = 0;
    std::uint32_t cameraId_ = 0;
    TARNObjectRecord module_record_{};
    TARNObjectRecord source_{};
};

TEST_F(SourceCameraTest, BatteryLevelIsReadFromTheCameraOnEveryGet) {
    std::int32_t level = -7;
    ASSERT_EQ(Battery(&level), 0);
    EXPECT_EQ(level, 80);
    ASSERT_TRUE(setProperty_(simId_, kPtpBatteryLevel, 42));
    ASSERT_EQ(Battery(&level), 0);
    EXPECT_EQ(level, 42);
    // On mains power the camera has no level to tell.
    ASSERT_TRUE(setProperty_(simId_, kPtpPowerSource, 1));
    ASSERT_EQ(Battery(&level), 0);
    EXPECT_EQ(level, -1);
}

TEST_F(SourceCameraTest, CameraPulledMidSessionAnswers134AndIsAnnouncedRemoved) {
    std::int32_t level = 0;
    ASSERT_EQ(Battery(&level), 0);
    g_events.clear();
    g_completions.clear();

    ASSERT_TRUE(removeCamera_(simId_));  // the transport tells the open session the camera is gone
    EXPECT_EQ(Battery(&level), kOvTARNResult_DeviceRemoved);
    ASSERT_FALSE(g_completions.empty());
    EXPECT_EQ(g_completions.back().result, kOvTARNResult_DeviceRemoved);
    EXPECT_EQ(Events(kOvTARNEvent_RemoveChild), (std::vector<std::uint64_t>{cameraId_}));

    // Every later command on the source is answered before any capability runs; the host is told once.
    char name[256] = {};
    EXPECT_EQ(Entry(&source_, kOvTARNCommand_CapGet, kName, kOvTARNDataType_StringPtr, Ptr(name)),
              kOvTARNResult_DeviceRemoved);
    EXPECT_EQ(Battery(&level), kOvTARNResult_DeviceRemoved);
    EXPECT_EQ(Events(kOvTARNEvent_RemoveChild).size(), 1u);

    // Close still works, and so does the module after it.
    g_completions.clear();
    EXPECT_EQ(Entry(&source_, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_EQ(source_.moduleRef, nullptr);
    EXPECT_EQ(Entry(&module_record_, kOvTARNCommand_Async, 0, 0, 0), 0);
    EXPECT_EQ(Entry(&module_record_, kOvTARNCommand_Close, 0, 0, 0), 0);
}

}  // namespace
}  // namespace ov::hosttest
