// A failed acquisition on Camlet: an image takes the camera's object with it (deleted, then removed
// when the deletion worked), a thumbnail leaves it alone.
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

TEST(CamletAcquireCleanUpTest, OnlyAFailedImageDeletesAndRemovesTheCameraObject) {
    struct Case {
        u32 kind;
        bool deletionWorks;
        int deletions, removals;
    };
    for (Case c : {Case{kOvObjectKind_Image, true, 1, 1}, Case{kOvObjectKind_Image, false, 1, 0},
                   Case{kOvObjectKind_Thumbnail, true, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " deletion " << c.deletionWorks);
        CamletOwner owner(c.kind);
        ASSERT_TRUE(owner.Add(0x5002, 2));
        ASSERT_TRUE(owner.Add(c.kind == kOvObjectKind_Image ? 0x5404 : 0x5504, 4));
        COvCapBase* acquire = owner.Add(0x5413, 20);
        ASSERT_TRUE(acquire && owner.InitializeAll());
        DeviceValueRecord deletion{};
        owner.device.On(DeviceOp::DeleteDramImage, [&](DeviceCall& call) {
            deletion = call.record;
            return c.deletionWorks || owner.device.Refuse(8);
        });
        owner.device.On(DeviceOp::RemoveObject, [](DeviceCall&) { return true; });

        FailingTask task;
        task.AddRef();  // the queue's reference, which the poll gives up
        const OvTask handle = static_cast<OvTask>(reinterpret_cast<std::uintptr_t>(static_cast<IOvTaskControl*>(&task)));
        EXPECT_EQ(acquire->Poll(handle), kOvStep_Failed);
        EXPECT_EQ(task.terminated, 1);
        EXPECT_EQ(task.refs, 1) << "the poll releases the task";
        EXPECT_EQ(acquire->Error().GetCode(), 8u);
        EXPECT_EQ(owner.device.CallsTo(DeviceOp::DeleteDramImage), c.deletions);
        EXPECT_EQ(owner.device.CallsTo(DeviceOp::RemoveObject), c.removals);
        if (c.deletions != 0) {
            EXPECT_EQ(deletion.deviceId, static_cast<i32>(CamletOwner::kSourceId));
            EXPECT_EQ(static_cast<u32>(deletion.param1), CamletOwner::kItemId);
            EXPECT_EQ(deletion.param2, 6);
        }
    }
}

}  // namespace
}  // namespace ov::curlew::classtest
