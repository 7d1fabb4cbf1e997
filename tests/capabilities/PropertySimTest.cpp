// A generically built property class on the real device control over the simulated camera: reads and
// writes reach the camera's property, and a pushed change re-reads it and reports what changed.
#include <gtest/gtest.h>
#include "contracts/CapabilityIds.h"
#include <windows.h>

#include "PropertyFixture.h"
#include "devicecontrol/plover/COvRM5DeviceControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "tests/support/CameraControls.h"
#include "tests/support/SimCameraTest.h"

namespace ov::proptest {
namespace {

// Diffraction compensation: an enumeration whose list comes from the camera (0xD0BA, values 0 and 1
// on the simulated camera), recording rule, re-read on a push.
constexpr u32 kDiffractionClass = 0x15443;
constexpr u16 kDiffractionProperty = 0xD0BA;

u32 Operate(IOvUnknown* cap, u32 command, u32 dataType, TARNData data) {
    OvTask task = 0;
    return static_cast<IOvCapability*>(cap)->Operation(command, dataType, data, &task);
}

template <class T>
TARNData Ptr(T* p) {
    return static_cast<TARNData>(reinterpret_cast<std::uintptr_t>(p));
}

using PropertySim = testsupport::SimCameraTest;

TEST_F(PropertySim, ACameraPropertyIsReadWrittenAndReReadThroughTheDeviceControl) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    COvRM5DeviceControl* source = controls.source;
    const i32 deviceId = controls.id;

    {
        PropertyBench bench(source, static_cast<u32>(deviceId));
        bench.WithEvents().WithSiblings({0x8298, 0x8358}).With(kDiffractionClass, kOvCapId_DiffractionCompensation);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
        IOvUnknown* cap = bench.Find(kOvCapId_DiffractionCompensation);
        ASSERT_NE(nullptr, cap);

        u32 values[4] = {};
        TARNEnumRecord e{};
        e.elements = values;
        ASSERT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
        EXPECT_EQ(2u, e.elementCount);
        e.elementCount = 2;
        ASSERT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, Ptr(&e)));
        EXPECT_EQ(0u, values[0]);
        EXPECT_EQ(1u, values[1]);

        ASSERT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
        i64 onCamera = -1;
        ASSERT_NE(0, sim.OvSimGetProperty(camera, kDiffractionProperty, &onCamera));
        EXPECT_EQ(1, onCamera);

        // The camera changes the value, then its list: each push re-reads and reports once.
        auto* value = QueryRef<IOvTransInteger>(cap, kOvIID_TransInteger).get();
        bench.TakeEvents();
        ASSERT_NE(0, sim.OvSimSetProperty(camera, kDiffractionProperty, 0));
        EXPECT_TRUE(value->SetValue(0));
        EXPECT_EQ(0, value->GetValue());
        EXPECT_EQ((std::vector<std::pair<u32, u32>>{{6, kOvCapId_DiffractionCompensation}}), bench.TakeEvents());
        const i64 longer[] = {0, 1, 2};
        ASSERT_NE(0, sim.OvSimSetPropertyValues(camera, kDiffractionProperty, longer, 3));
        EXPECT_TRUE(value->SetValue(0));
        EXPECT_EQ((std::vector<std::pair<u32, u32>>{{4, kOvCapId_DiffractionCompensation}}), bench.TakeEvents());
    }
}

}  // namespace
}  // namespace ov::proptest
