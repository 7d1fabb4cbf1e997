// A failed acquisition on Camlet leaves the camera's object alone, an image as a thumbnail: it may be the
// only copy of the picture, and the host can try again.
#include <gtest/gtest.h>

#include "CamletOwner.h"
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvTaskControl.h"

namespace ov::curlew::classtest {
namespace {

using testsupport::DeviceCall;
using testsupport::DeviceOp;

// A transfer whose next step fails with a device error.
class FailingTask final : public IOvTaskControl, public IOvInitialize {
public:
    i32 QueryInterface(u32 iid, void** out) override {
        switch (iid) {
        case kOvIID_Unknown:
        case kOvIID_TaskControl:
            *out = static_cast<IOvTaskControl*>(this);
            break;
        case kOvIID_Initialize:
            *out = static_cast<IOvInitialize*>(this);
            break;
        case kOvIID_Error:
            *out = static_cast<IOvError*>(&error);
            break;
        default:
            *out = nullptr;
            return kOvE_NoInterface;
        }
        AddRef();
        return kOvS_OK;
    }
    i32 AddRef() override { return ++refs; }
    i32 Release() override { return --refs; }  // on the test's stack
    bool Step() override {
        error.Set(8, 0x00F10001);
        return false;
    }
    bool IsComplete() override { return false; }
    void Abort() override {}
    bool Initialize() override { return true; }
    void Terminate() override { ++terminated; }

    i32 refs = 1;
    int terminated = 0;
    COvError error{static_cast<IOvTaskControl*>(this)};
};

TEST(CamletAcquireCleanUpTest, AFailedAcquisitionNeitherDeletesNorRemovesTheCameraObject) {
    for (u32 kind : {kOvObjectKind_Image, kOvObjectKind_Thumbnail}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        CamletOwner owner(kind);
        ASSERT_TRUE(owner.Add(0x5002, 2));
        ASSERT_TRUE(owner.Add(kind == kOvObjectKind_Image ? 0x5404 : 0x5504, 4));
        COvCapBase* acquire = owner.Add(0x5413, 20);
        ASSERT_TRUE(acquire && owner.InitializeAll());
        owner.device.On(DeviceOp::DeleteDramImage, [](DeviceCall&) { return true; });
        owner.device.On(DeviceOp::RemoveObject, [](DeviceCall&) { return true; });

        FailingTask task;
        task.AddRef();  // the queue's reference, which the poll gives up
        const OvTask handle = static_cast<OvTask>(reinterpret_cast<std::uintptr_t>(static_cast<IOvTaskControl*>(&task)));
        EXPECT_EQ(acquire->Poll(handle), kOvStep_Failed);
        EXPECT_EQ(task.terminated, 1);
        EXPECT_EQ(task.refs, 1) << "the poll releases the task";
        EXPECT_EQ(acquire->Error().GetCode(), 8u);
        EXPECT_EQ(owner.device.CallsTo(DeviceOp::DeleteDramImage), 0);
        EXPECT_EQ(owner.device.CallsTo(DeviceOp::RemoveObject), 0);
    }
}

}  // namespace
}  // namespace ov::curlew::classtest
