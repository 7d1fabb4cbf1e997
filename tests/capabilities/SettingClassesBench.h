// The bench of the focus, picture-size, storage and comment classes on the scripted device control:
// fake siblings for everything these classes bind, the camera's lists as the test sets them, and
// what the camera was sent.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/COvCapEnumBase.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {

using Events = std::vector<std::pair<u32, u32>>;
using Texts = std::vector<std::string>;

constexpr u32 kSetOperation = kOvTARNCapOperation_Set;

// An enumeration's default index (no host command reads it without the get-default operation).
inline u32 DefaultIndexOf(IOvUnknown* cap) {
    return static_cast<COvCapEnumBase*>(static_cast<COvCapBase*>(static_cast<IOvCapability*>(cap)))->DefaultIndex();
}

class SettingClasses : public ::testing::Test {
protected:
    void SetUp() override { liveAtStart_ = g_live - 1; }
    void TearDown() override {
        bench_.reset();
        g_siblingStartValues.clear();
        control_->Release();
        EXPECT_EQ(liveAtStart_, g_live) << "a fake or capability outlived its test";
    }

    // The classes of these capability ids, with fakes for every sibling they bind; the siblings
    // start with the values given.
    PropertyBench& Bench(std::initializer_list<u32> capabilityIds, const std::map<u32, i32>& siblings = {}) {
        bench_.reset();
        g_siblingStartValues = siblings;
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents().WithSiblings({kOvCapId_Aperture, kOvCapId_LensInfo, kOvCapId_LiveViewStatus,
                                           kOvCapId_MovRecInCardStatus, kOvCapId_HDRMode, kOvCapId_LiveViewSelector,
                                           kOvCapId_SpotWBMode});
        for (u32 id : capabilityIds) bench_->With(ClassIdOf(id), id);
        return *bench_;
    }
    // Bench(...).Create(), failing the test when it fails.
    void Create(std::initializer_list<u32> capabilityIds, const std::map<u32, i32>& siblings = {}) {
        ASSERT_TRUE(Bench(capabilityIds, siblings).Create()) << bench_->Object().error.GetCode();
    }

    // The camera answers that class's get with the list (kept by the test, read at each call).
    void Camera(u32 capabilityId, const ScriptedList& list) {
        lists_[capabilityId] = list;
        control_->Answer(GetSlotOf(capabilityId), [this, capabilityId](DeviceValueRecord& r) {
            lists_[capabilityId].FillInto(r);
            r.list.defaultValue = defaults_[capabilityId];
        });
    }
    ScriptedList& CameraList(u32 capabilityId) { return lists_[capabilityId]; }
    void CameraDefault(u32 capabilityId, i32 value) { defaults_[capabilityId] = value; }

    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }
    void Sibling(u32 id, i32 value) { bench_->Sibling(id).Push(value); }
    // The records that class's set wrapper was sent.
    std::vector<DeviceValueRecord> Written(u32 capabilityId) {
        std::vector<DeviceValueRecord> written;
        for (const auto& call : control_->calls) {
            if (call.op == testsupport::DeviceOp::CallWrapper && call.code == SetSlotOf(capabilityId)) {
                written.push_back(call.record);
            }
        }
        return written;
    }
    u32 SetIndex(u32 capabilityId, u32 index) {
        return Operate(Cap(capabilityId), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, index);
    }

    testsupport::FakeDeviceControl* control_ = NewScriptedDeviceControl();
    NoticeCounter counter_;  // outlives the bench, whose capabilities may hold it
    std::unique_ptr<PropertyBench> bench_;
    int liveAtStart_ = 0;

private:
    std::map<u32, ScriptedList> lists_;
    std::map<u32, i32> defaults_;
};

}  // namespace ov::proptest
