// Camera events end to end: the real module file, its source on the simulated camera, and a host
// procedure on the source. What the camera announces reaches the host as module events.
#include "tests/support/DevTool.h"
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "framework/records/TarnConstants.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "sim/SimControl.h"
#include "tests/framework/EntryHost.h"

namespace ov::hosttest {
namespace {

using ov::testsupport::RunDevTool;

constexpr std::uint64_t kSourceProcRef = 0x5E;
constexpr std::uint32_t kLiveViewProhibit = 0x825E;   // capability of the camera's property 0xD1A4
constexpr std::uint16_t kLiveViewProhibitCode = 0xD1A4;
constexpr std::uint16_t kObjectAddedInMemory = 0xC001;

class EventSimTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept loaded for the whole test, so the module's own load and unload do not reset the camera.
        ASSERT_TRUE(sim_.LoadFromFolder(os::ThisModuleFolder(), L"OvtPTP.dll"));
        auto reset = sim_.Resolve<decltype(&::OvSimReset)>("OvSimReset");
        addCamera_ = sim_.Resolve<decltype(&::OvSimAddCamera)>("OvSimAddCamera");
        setProperty_ = sim_.Resolve<decltype(&::OvSimSetProperty)>("OvSimSetProperty");
        addObject_ = sim_.Resolve<decltype(&::OvSimAddObject)>("OvSimAddObject");
        ASSERT_TRUE(reset && addCamera_ && setProperty_ && addObject_);
        reset();
        ASSERT_TRUE(module_.LoadFromFolder(os::ThisModuleFolder(), L"CamletB.tnx"));
        entry_ = module_.Resolve<TARNEntryPointProc>(kOvTARNEntryPointName);
        ASSERT_NE(entry_, nullptr);
        ASSERT_EQ(RunDevTool(L"add"), 0u);
        plugged_ = true;
        g_completions.clear();
        g_events.clear();
    }
    void TearDown() override {
        if (plugged_) RunDevTool(L"remove");
    }
    std::int32_t Entry(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                       std::uint64_t data) {
        return entry_(object, command, param, dataType, data, &RecordCompletion, 0x77);
    }
    // The source's procedure heard these, in order.
    std::vector<Event> SourceEvents() {
        std::vector<Event> heard;
        for (const Event& e : g_events)
            if (e.hostRef == kSourceProcRef) heard.push_back(e);
        return heard;
    }
    // Opens the module and a source on the one camera, with a procedure on the source.
    void OpenSource() {
        camera_ = addCamera_(nullptr);
        ASSERT_NE(camera_, 0u);
        module = BlankRecord(0x600D);
        ASSERT_EQ(Entry(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module)), 0);
        TARNEnumRecord children{};
        std::uint32_t id = 0;
        children.elements = &id;
        ASSERT_EQ(Entry(&module, kOvTARNCommand_CapGet, 7, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
        ASSERT_EQ(children.elementCount, 1u);
        ASSERT_EQ(Entry(&module, kOvTARNCommand_CapGetArray, 7, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
        source = BlankRecord(0x50C);
        ASSERT_EQ(Entry(&module, kOvTARNCommand_Open, id, kOvTARNDataType_ObjectPtr, Ptr(&source)), 0);
        TARNCallbackRecord callback{reinterpret_cast<void*>(&RecordEvent), kSourceProcRef};
        ASSERT_EQ(Entry(&source, kOvTARNCommand_CapSet, 3, kOvTARNDataType_CallbackPtr, Ptr(&callback)), 0);
        // Whatever the camera had to say on opening is heard and done with.
        for (int i = 0; i < 3; ++i) ASSERT_EQ(Entry(&module, kOvTARNCommand_Async, 0, 0, 0), 0);
        g_events.clear();
    }
    void CloseAll() {
        EXPECT_EQ(Entry(&source, kOvTARNCommand_Close, 0, 0, 0), 0);
        EXPECT_EQ(Entry(&module, kOvTARNCommand_Close, 0, 0, 0), 0);
    }

    TARNObjectRecord module{};
    TARNObjectRecord source{};
    std::uint32_t camera_ = 0;
    os::Library sim_;
    os::Library module_;
    decltype(&::OvSimAddCamera) addCamera_ = nullptr;
    decltype(&::OvSimSetProperty) setProperty_ = nullptr;
    decltype(&::OvSimAddObject) addObject_ = nullptr;
    TARNEntryPointProc entry_ = nullptr;
    bool plugged_ = false;
};

TEST_F(EventSimTest, APropertyChangeReachesTheHostAsAValueChangeWithTheValuePushed) {
    ASSERT_NO_FATAL_FAILURE(OpenSource());
    std::uint32_t prohibit = 0xEE;
    ASSERT_EQ(Entry(&source, kOvTARNCommand_CapGet, kLiveViewProhibit, kOvTARNDataType_UnsignedPtr, Ptr(&prohibit)), 0);
    EXPECT_EQ(prohibit, 0u);

    ASSERT_EQ(setProperty_(camera_, kLiveViewProhibitCode, 1), 1);
    EXPECT_EQ(Entry(&module, kOvTARNCommand_Async, 0, 0, 0), 0);
    std::vector<Event> heard = SourceEvents();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].event, 6u);
    EXPECT_EQ(heard[0].data, kLiveViewProhibit);
    ASSERT_EQ(Entry(&source, kOvTARNCommand_CapGet, kLiveViewProhibit, kOvTARNDataType_UnsignedPtr, Ptr(&prohibit)), 0);
    EXPECT_EQ(prohibit, 1u);

    // Nothing changed since: nothing more to hear.
    EXPECT_EQ(Entry(&module, kOvTARNCommand_Async, 0, 0, 0), 0);
    EXPECT_EQ(SourceEvents().size(), 1u);
    CloseAll();
}

TEST_F(EventSimTest, ANewCameraObjectIsAnnouncedOnceAsAChildOfTheSource) {
    ASSERT_NO_FATAL_FAILURE(OpenSource());
    OvSimObject picture{};
    picture.fileName = "DSC_0042.JPG";
    const std::uint32_t handle = addObject_(camera_, &picture, kObjectAddedInMemory);
    ASSERT_NE(handle, 0u);

    for (int i = 0; i < 3; ++i) EXPECT_EQ(Entry(&module, kOvTARNCommand_Async, 0, 0, 0), 0);
    std::vector<Event> heard = SourceEvents();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].event, 0u);
    EXPECT_EQ(heard[0].data, handle);

    // The source lists it among its children.
    TARNEnumRecord children{};
    std::uint32_t ids[2] = {0, 0xEE};
    children.elements = ids;
    ASSERT_EQ(Entry(&source, kOvTARNCommand_CapGet, 7, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
    ASSERT_EQ(children.elementCount, 1u);
    ASSERT_EQ(Entry(&source, kOvTARNCommand_CapGetArray, 7, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
    EXPECT_EQ(ids[0], handle);
    EXPECT_EQ(ids[1], 0xEEu);
    CloseAll();
}

}  // namespace
}  // namespace ov::hosttest
