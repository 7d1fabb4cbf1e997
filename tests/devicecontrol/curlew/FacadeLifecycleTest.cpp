// Camlet's device control made from Camlet's class table, on its device object and the simulated
// second-family camera: the module's instance opens and lists, a source's instance opens and closes the
// session, ids never listed reach no camera, and the module's close hands the camera back first.
#include "tests/devicecontrol/curlew/FacadeOnSim.h"
#include "contracts/PtpCodes.h"
#include "framework/interfaces/ClassFactory.h"

namespace ov::curlew::test {
namespace {

std::uint32_t OpenSessions(testsupport::SimLibrary& sim, std::uint32_t camera) {
    OvSimCameraState state{};
    EXPECT_TRUE(sim.OvSimGetCameraState(camera, &state));
    return state.openSessions;
}

TEST_F(FacadeOnSim, TheModulesInstanceListsTheCameraAndASourcesInstanceOpensAndClosesItsSession) {
    COvRM5DeviceControl* module = nullptr;
    const std::int32_t id = OpenModule(module);
    ASSERT_NE(id, 0);
    SourceNameRecord name{};
    name.deviceId = static_cast<u32>(id);
    ASSERT_TRUE(module->GetDeviceName(&name));
    EXPECT_STREQ(name.name, "CRL20");

    COvRM5DeviceControl* source = NewControl();
    ASSERT_TRUE(source->Initialize());  // shares the module's device object
    sim.OvSimLogClear();
    i32 flags = -1;
    ASSERT_TRUE(source->OpenDevice(id, &flags));
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(source->ModelFlags(), 1);
    EXPECT_TRUE(source->IsDeviceOpen(id));

    EXPECT_EQ(OpenSessions(sim, camera), 1u);
    source->CloseDevice(id);
    EXPECT_EQ(OpenSessions(sim, camera), 0u);
    EXPECT_EQ(PropertyValue(sim, camera, kSaveMedia), 0);
    EXPECT_FALSE(source->IsDeviceOpen(id));  // the device object knows no session now
    EXPECT_EQ(Kind(source), kOvErrorKind_BadValue);
}

TEST_F(FacadeOnSim, AnIdNeverListedReachesNoCameraButItsCloseStillCloses) {
    COvRM5DeviceControl* module = nullptr;
    const std::int32_t id = OpenModule(module);
    ASSERT_NE(id, 0);
    COvRM5DeviceControl* source = NewControl();
    ASSERT_TRUE(source->Initialize());
    sim.OvSimLogClear();
    i32 flags = -1;
    EXPECT_FALSE(source->OpenDevice(id + 7, &flags));
    EXPECT_EQ(Kind(source), kOvErrorKind_BadValue);
    ov::DeviceValueRecord record{};
    record.deviceId = id + 7;
    EXPECT_FALSE(source->Capture(&record));
    EXPECT_EQ(Kind(source), kOvErrorKind_BadValue);
    EXPECT_TRUE(Operations().empty());

    ASSERT_TRUE(source->OpenDevice(id, &flags));
    ASSERT_TRUE(module->EnumerateDevices());  // listed anew: the open session stays
    source->CloseDevice(id);
    EXPECT_EQ(OpenSessions(sim, camera), 0u);
}

TEST_F(FacadeOnSim, TheModulesCloseWithASourceStillOpenHandsTheCameraBackAndLeavesTheSourceHarmless) {
    COvRM5DeviceControl* module = nullptr;
    const std::int32_t id = OpenModule(module);
    ASSERT_NE(id, 0);
    COvRM5DeviceControl* source = NewControl();
    ASSERT_TRUE(source->Initialize());
    i32 flags = -1;
    ASSERT_TRUE(source->OpenDevice(id, &flags));
    ASSERT_TRUE(source->OpenDevice(id, &flags));  // a second open of the same camera only counts
    sim.OvSimLogClear();

    module->Close();
    EXPECT_EQ(PropertyWrites(sim, 0), (std::vector<std::uint32_t>{kSaveMedia, kComputerControl}));
    EXPECT_EQ(PropertyValue(sim, camera, kComputerControl), 0);
    EXPECT_EQ(OpenSessions(sim, camera), 0u);
    EXPECT_FALSE(state.IsOpen());
    EXPECT_EQ(SharedDeviceControlState().device, nullptr);
    EXPECT_TRUE(SharedDeviceControlState().registry.empty());

    // The source outlived the module: its calls reach nothing.
    source->CloseDevice(id);
    EXPECT_EQ(Kind(source), kOvErrorKind_BadValue);
    EXPECT_FALSE(source->IsDeviceOpen(id));

    // A new module open makes a new device object on the same camera.
    ASSERT_EQ(OpenModule(module), id);
    ASSERT_TRUE(source->OpenDevice(id, &flags));
    source->CloseDevice(id);
}

TEST_F(FacadeOnSim, CamletsClassTableMakesTheDeviceControl) {
    void* out = nullptr;
    ASSERT_EQ(CreateInstance(kOvCLSID_RM5DeviceControl, kOvIID_RM5DeviceControl, &out), kOvS_OK);
    auto* control = static_cast<IOvRM5DeviceControl*>(out);
    ASSERT_NE(control, nullptr);
    void* error = nullptr;
    EXPECT_EQ(control->QueryInterface(kOvIID_Error, &error), kOvS_OK);
    static_cast<IOvUnknown*>(error)->Release();
    control->Release();
}

TEST_F(FacadeOnSim, WithoutTheModulesEntryTheDeviceObjectIsNotMade) {
    BindDeviceEntry(nullptr);
    COvRM5DeviceControl* module = NewControl();
    EXPECT_FALSE(module->Initialize());
    EXPECT_EQ(Kind(module), kOvErrorKind_OutOfMemory);
    EXPECT_FALSE(module->Open());
}

}  // namespace
}  // namespace ov::curlew::test
