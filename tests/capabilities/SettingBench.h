// A bench for classes of their own on the scripted device control: the classes named, fakes for
// every other sibling they bind (with their start values), the event recorder, and a check that
// nothing outlives the test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"

namespace ov::proptest {

using Events = std::vector<std::pair<u32, u32>>;

// Integer siblings the lens, camera-action and shooting classes bind.
inline constexpr u32 kSettingSiblings[] = {
    kOvCapId_BatteryLevel,
    kOvCapId_CompressionLevel,
    kOvCapId_ExposureMode,
    kOvCapId_ShutterSpeed,
    kOvCapId_LensInfo,
    kOvCapId_ExternalFlashStatus,
    kOvCapId_LiveViewStatus,
    kOvCapId_LensType,
    kOvCapId_MovRecInCardStatus,
    kOvCapId_SaveMedia,
    kOvCapId_HDRMode,
    kOvCapId_LiveViewSelector,
    kOvCapId_LiveViewPhotoShootingMode,
    kOvCapId_SpotWBMode,
    kOvCapId_MovieLogOutput,
};

class SettingBench : public ::testing::Test {
protected:
    void SetUp() override { liveAtStart_ = g_live - 1; }
    void TearDown() override {
        Unwatch();
        bench_.reset();
        g_siblingStartValues.clear();
        control_->Release();
        EXPECT_EQ(liveAtStart_, g_live) << "a fake or capability outlived its test";
    }

    // The classes of these capability ids, fakes for the other siblings; false with the object's error.
    bool Create(std::initializer_list<u32> classes) {
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents().WithBooleanSibling(kOvCapId_RetractableLensWarningStatus);
        for (u32 id : kSettingSiblings) {
            if (std::find(classes.begin(), classes.end(), id) == classes.end()) bench_->WithSiblings({id});
        }
        for (u32 id : classes) bench_->With(ClassIdOf(id), id);
        return bench_->Create();
    }
    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }
    void PushSibling(u32 sibling, i32 value) { bench_->Sibling(sibling).Push(value); }
    Events TakeEvents() { return bench_->TakeEvents(); }
    // Observers of that capability are counted from now on (detached at the end).
    NoticeCounter& Watch(u32 id) {
        QueryRef<IOvIDObserverSubject>(Cap(id), kOvIID_IDObserverSubject)->Attach(&counter_);
        watched_ = id;
        return counter_;
    }
    void Unwatch() {
        if (watched_ != 0) QueryRef<IOvIDObserverSubject>(Cap(watched_), kOvIID_IDObserverSubject)->Detach(&counter_);
        watched_ = 0;
    }
    u32 GetUnsigned(u32 id, u32* value) {
        return Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(value));
    }

    testsupport::FakeDeviceControl* control_ = NewScriptedDeviceControl();
    std::unique_ptr<PropertyBench> bench_;
    NoticeCounter counter_;
    u32 watched_ = 0;
    int liveAtStart_ = 0;
};

}  // namespace ov::proptest
