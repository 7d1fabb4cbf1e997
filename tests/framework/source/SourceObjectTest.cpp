// The source object linked with the real class table and a scripted device control: opening the
// camera session, the re-entry guard of its step and its idle poll.
#include <gtest/gtest.h>

#include <new>

#include "framework/core/COvError.h"
#include "framework/core/ErrorKindToResult.h"
#include "framework/factory/ClassTable.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvAsyncHandler.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvMutexControl.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/COvParent.h"
#include "tests/support/FakeDeviceControl.h"

namespace ov::srctest {

struct Script {
    bool openOk = true;
    i32 sessionType = 1;
    int opens = 0, closes = 0, polls = 0;
    u32 lastOpenedId = 0;
};
Script g_script;
int g_liveControls = 0;

// The device control of class 0x8302: opens, closes and polls as g_script says.
IOvUnknown* NewDeviceControl() {
    using testsupport::DeviceCall;
    using testsupport::DeviceOp;
    auto* control = new (std::nothrow) testsupport::FakeDeviceControl();
    if (control == nullptr) return nullptr;
    control->CountIn(g_liveControls);
    control->On(DeviceOp::Initialize, [](DeviceCall&) { return true; });
    control->On(DeviceOp::OpenDevice, [control](DeviceCall& c) {
        ++g_script.opens;
        g_script.lastOpenedId = static_cast<u32>(c.deviceId);
        *c.modelFlags = g_script.sessionType;
        return g_script.openOk || control->Refuse(3);
    });
    control->On(DeviceOp::CloseDevice, [](DeviceCall&) {
        ++g_script.closes;
        return true;
    });
    control->On(DeviceOp::PollDevice, [](DeviceCall&) {
        ++g_script.polls;
        return true;
    });
    return control->Identity();
}

namespace {
constexpr ClassRow kLinked[] = {{0x8302, &NewDeviceControl}};
}  // namespace
}  // namespace ov::srctest

namespace ov {
std::span<const ClassRow> LinkedClassRows() { return srctest::kLinked; }
}  // namespace ov

namespace ov::srctest {
namespace {

OvRef<IOvInitialize> NewSource(u32 sourceId) {
    void* made = nullptr;
    if (CreateInstance(kOvCLSID_ObjectSource, kOvIID_IDControl, &made) != kOvS_OK) return {};
    OvRef<IOvIDControl> ids(static_cast<IOvIDControl*>(made));
    ids->SetSourceId(sourceId);
    return QueryRef<IOvInitialize>(ids.get(), kOvIID_Initialize);
}

TEST(SourceObjectTest, SessionThatCannotBeOpenedFailsWith142AndClosesNothingOpen) {
    g_script = Script{};
    g_script.openOk = false;
    OvRef<IOvInitialize> source = NewSource(0x44);
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->Initialize());
    EXPECT_EQ(g_script.lastOpenedId, 0x44u);
    OvRef<IOvError> error = QueryRef<IOvError>(source.get(), kOvIID_Error);
    EXPECT_EQ(ErrorKindToResult(error.get()), 142);
    source->Terminate();
    // The device control goes with the source (children the host has not closed may still use it).
    error.Reset();
    source.Reset();
    EXPECT_EQ(g_liveControls, 0);
}

TEST(SourceObjectTest, StepFromInsideItsOwnStepStepsNothingAndReportsWorkPending) {
    g_script = Script{};
    OvRef<IOvInitialize> source = NewSource(0x44);
    ASSERT_TRUE(source);
    OvRef<IOvAsyncHandler> async = QueryRef<IOvAsyncHandler>(source.get(), kOvIID_AsyncHandler);
    OvRef<IOvMutexControl> lock = QueryRef<IOvMutexControl>(source.get(), kOvIID_MutexControl);
    ASSERT_TRUE(async && lock);
    lock->SetLocked(1);  // as while its own step runs
    bool done = true;
    EXPECT_TRUE(async->Async(&done));
    EXPECT_FALSE(done);
    lock->SetLocked(0);
    done = true;
    EXPECT_TRUE(async->Async(&done));
    EXPECT_TRUE(done);
    EXPECT_FALSE(lock->IsLocked());
}

TEST(SourceObjectTest, RawStateFieldsCountTheSourceThatTheCallerReleases) {
    OvRef<IOvInitialize> source = NewSource(0x44);
    ASSERT_TRUE(source);
    void* poll = nullptr;
    void* depth = nullptr;
    ASSERT_EQ(source->QueryInterface(kOvIID_SourceLastPollTime, &poll), kOvS_OK);
    ASSERT_EQ(source->QueryInterface(kOvIID_SourceCallbackDepth, &depth), kOvS_OK);
    EXPECT_EQ(*static_cast<u32*>(poll), 0u);  // the first command after open polls
    EXPECT_EQ(*static_cast<i32*>(depth), 0);
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(source->QueryInterface(0x1234, &none), kOvE_NoInterface);
    EXPECT_EQ(none, nullptr);
    // Each field answer raised the source's count, not the field's: the caller gives it back to the
    // source (as the event procedure and the entry point's pre-checks do).
    EXPECT_EQ(source->AddRef(), 4);
    EXPECT_EQ(source->Release(), 3);
    EXPECT_EQ(source->Release(), 2);
    EXPECT_EQ(source->Release(), 1);
}

}  // namespace
}  // namespace ov::srctest
