// Both module files through TARNEntryPoint over a simulated camera: a connected camera stays in the
// module's list however often the host opens and closes its source between two lists.
#include <gtest/gtest.h>

#include <cstdint>

#include "contracts/TarnTypes.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

constexpr std::uint32_t kChildren = 7;

class CameraListSim : public testsupport::CamletSimTest, public ::testing::WithParamInterface<testsupport::ModuleCase> {
protected:
    CameraListSim() : CamletSimTest(0x77, GetParam().family) {}
};

// More session closes than the module's limit of futile transport runs, with no list between them.
TEST_P(CameraListSim, TheCameraStaysListedHoweverOftenItsSourceIsOpenedAndClosed) {
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    ASSERT_NO_FATAL_FAILURE(OpenModule());
    std::uint32_t cameraId = 0;
    ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId));
    for (int round = 0; round < 40; ++round) {
        TARNObjectRecord source = BlankRecord(0x50D);
        ASSERT_EQ(Entry(&moduleRecord_, kOvTARNCommand_Open, cameraId, kOvTARNDataType_ObjectPtr, Ptr(&source)), 0)
            << round;
        ASSERT_EQ(Entry(&source, kOvTARNCommand_Close, 0, 0, 0), 0) << round;
    }
    for (int list = 0; list < 3; ++list) {
        std::uint32_t id = 0;
        TARNEnumRecord children{};
        children.elements = &id;
        ASSERT_EQ(Entry(&moduleRecord_, kOvTARNCommand_CapGet, kChildren, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
        EXPECT_EQ(children.elementCount, 1u) << list;
        EXPECT_EQ(Entry(&moduleRecord_, kOvTARNCommand_Async, 0, 0, 0), 0) << list;
    }
}

INSTANTIATE_TEST_SUITE_P(BothModules, CameraListSim, ::testing::ValuesIn(testsupport::kBothModules),
                         testsupport::ModuleCaseName);

}  // namespace
}  // namespace ov::hosttest
