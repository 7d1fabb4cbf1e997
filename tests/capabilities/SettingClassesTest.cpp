// The focus, picture-size, storage and comment classes as the factory builds them: each from its
// class id, describing itself, binding every sibling it needs and sending nothing while it starts.
#include <gtest/gtest.h>

#include "SettingClassesBench.h"
#include "framework/interfaces/IOvDeviceValue.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::proptest {
namespace {

// Checks how the setting classes are built, using one table that holds, for each class, its
// expected description and a sibling it cannot do without. The first test builds the whole table
// on one bench and compares what each class reports about itself; the second builds the classes
// one at a time with that sibling left out and expects Create to fail. The last two cover a
// withheld interface and direct writes to classes that only read.
struct Described {
    u32 id;
    u32 type;
    u32 visibility;
    u32 operations;
    const char* text;
    u32 sibling;  // one it binds (0: none)
};

// The six rows with operations 2 or 18 are the ones the write test below goes through. A class
// added here is picked up by both table-driven tests, so its sibling must be one of the seven ids
// EachNeedsEverySiblingItBinds supplies, or 0.
constexpr Described kClasses[] = {
    {kOvCapId_AFsPriority, kOvTARNCapType_Enum, 4, 14, "Single AF Area Priority", kOvCapId_SpotWBMode},
    {kOvCapId_AFcPriority, kOvTARNCapType_Enum, 4, 14, "Continuous AF Area Priority", kOvCapId_MovRecInCardStatus},
    {kOvCapId_FocusAreaMode, kOvTARNCapType_Enum, 4, 14, "Focus Area Mode", kOvCapId_SpotWBMode},
    {kOvCapId_FocusMode, kOvTARNCapType_Unsigned, 5, 2, "Focus Mode", 0},
    {kOvCapId_FocalLength, kOvTARNCapType_Float, 4, 2, "Focal Length", kOvCapId_Aperture},
    {kOvCapId_LockFocus, kOvTARNCapType_Boolean, 4, 2, "Lock Focus", 0},
    {kOvCapId_ImageSize, kOvTARNCapType_Enum, 4, 14, "Image Size", kOvCapId_SpotWBMode},
    {kOvCapId_RawImageSize, kOvTARNCapType_Enum, 4, 14, "Raw Image Size", kOvCapId_MovRecInCardStatus},
    {kOvCapId_CompressionLevel, kOvTARNCapType_Enum, 4, 14, "Compression Level", kOvCapId_LiveViewSelector},
    {kOvCapId_NumberingMode, kOvTARNCapType_Enum, 4, 14, "When creating file names", kOvCapId_HDRMode},
    {kOvCapId_ShootingSpeed, kOvTARNCapType_Enum, 4, 14, "Continuous Shooting Speed", kOvCapId_SpotWBMode},
    {kOvCapId_SaveMedia, kOvTARNCapType_Unsigned, 4, 22, "Save Media", kOvCapId_MovRecInCardStatus},
    {kOvCapId_ShootNoCard, kOvTARNCapType_Boolean, 4, 22, "Enable to shoot without CF card", kOvCapId_SpotWBMode},
    {kOvCapId_RemainContinuousShooting, kOvTARNCapType_Unsigned, 4, 18, "Remain Continuous Shooting Count", 0},
    {kOvCapId_RemainCountInMedia, kOvTARNCapType_Unsigned, 4, 18, "Remain Count In Media", 0},
    {kOvCapId_AutoDistortion, kOvTARNCapType_Unsigned, 4, 22, "Auto Distortion", kOvCapId_LensInfo},
    {kOvCapId_ClockDateTime, kOvTARNCapType_DateTime, 5, 6, "Date and Time", kOvCapId_MovRecInCardStatus},
    {kOvCapId_UserComment, kOvTARNCapType_String, 5, 6, "User Comment", kOvCapId_SpotWBMode},
    {kOvCapId_EnableComment, kOvTARNCapType_Boolean, 4, 22, "Enable Comment", kOvCapId_MovRecInCardStatus},
    {kOvCapId_CameraInclination, kOvTARNCapType_Unsigned, 4, 18, "Camera Inclination", 0},
};

TEST_F(SettingClasses, EachIsBuiltFromItsClassIdAndDescribesItself) {
    // A focus-area list the camera lets a host change.
    Camera(kOvCapId_FocusAreaMode, ScriptedList{1, 1, {1, 2, 8}});
    // An empty list still brings the seven fake siblings; the classes are then added from the
    // table, so they all start side by side on the same bench.
    PropertyBench& bench = Bench({});
    for (const Described& c : kClasses) bench.With(ClassIdOf(c.id), c.id);
    ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
    for (const Described& c : kClasses) {
        SCOPED_TRACE(c.text);
        TARNCapInfoRecord info{};
        ASSERT_TRUE(static_cast<IOvCapability*>(Cap(c.id))->GetCapInfo(&info));
        EXPECT_EQ(c.id, info.capId);
        EXPECT_EQ(c.type, info.capType);
        EXPECT_EQ(c.visibility, info.visibility);
        EXPECT_EQ(c.operations, info.operations);
        EXPECT_STREQ(c.text, info.description);
    }
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "Initialize sends nothing";
    // The clock's base has no observer part: the class answers 9 with its own.
    EXPECT_TRUE(QueryRef<IOvIDObserver>(Cap(kOvCapId_ClockDateTime), kOvIID_IDObserver));
}

// Tries one sibling per class, the one named in its row, and skips the rows with 0. The other six
// fakes are present, so the failure can only come from the one left out.
TEST_F(SettingClasses, EachNeedsEverySiblingItBinds) {
    for (const Described& c : kClasses) {
        if (c.sibling == 0) continue;
        SCOPED_TRACE(c.text);
        bench_.reset();
        // Built by hand because Bench() attaches the seven fakes together and offers no way to
        // omit one. The previous bench is reset first, so two never exist on the same control.
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents();
        for (u32 id : {kOvCapId_Aperture, kOvCapId_LensInfo, kOvCapId_LiveViewStatus, kOvCapId_MovRecInCardStatus,
                       kOvCapId_HDRMode, kOvCapId_LiveViewSelector, kOvCapId_SpotWBMode}) {
            if (id != c.sibling) bench_->WithSiblings({id});
        }
        bench_->With(ClassIdOf(c.id), c.id);
        EXPECT_FALSE(bench_->Create());
        EXPECT_EQ(kOvErrorKind_Unexpected, bench_->Object().error.GetCode());
    }
}

TEST_F(SettingClasses, TheClockReportsAMissingIdControlAsWantOfMemory) {
    PropertyBench& bench = Bench({kOvCapId_ClockDateTime});
    // The siblings are in place and only this interface is held back, before Create asks for it.
    // The error kind therefore differs from the Unexpected that an absent sibling gives.
    bench.Object().withheld.push_back(kOvIID_IDControl);
    EXPECT_FALSE(bench.Create());
    EXPECT_EQ(kOvErrorKind_OutOfMemory, bench.Object().error.GetCode());
}

TEST_F(SettingClasses, WhatOnlyReadsFindsNothingToWriteExceptTheCardCountWhichRefuses) {
    // The flag is the result expected from WriteToDevice. True here means there was nothing to do,
    // not that a request was sent.
    const std::pair<u32, bool> writes[] = {
        {kOvCapId_FocusMode, true},          {kOvCapId_LockFocus, true},
        {kOvCapId_FocalLength, true},        {kOvCapId_RemainContinuousShooting, true},
        {kOvCapId_CameraInclination, true},  {kOvCapId_RemainCountInMedia, false},
    };
    PropertyBench& bench = Bench({});
    for (const auto& [id, written] : writes) bench.With(ClassIdOf(id), id);
    ASSERT_TRUE(bench.Create());
    // Taken after Create, so anything sent while the classes were built does not count against the
    // writes.
    const int calls = static_cast<int>(control_->calls.size());
    for (const auto& [id, written] : writes) {
        SCOPED_TRACE(testing::Message() << std::hex << id);
        // Plants a recognisable code first, so the check catches a write that clears the error as
        // well as one that sets its own. The card count's refusal therefore leaves no reason
        // behind, only the false result.
        QueryRef<IOvError>(Cap(id), kOvIID_Error)->Set(99, 0, 0);
        EXPECT_EQ(written, QueryRef<IOvDeviceValue>(Cap(id), kOvIID_DeviceValue)->WriteToDevice());
        EXPECT_EQ(99u, ErrorKind(Cap(id))) << "the error carrier untouched";
    }
    EXPECT_EQ(calls, static_cast<int>(control_->calls.size())) << "no request";
}

}  // namespace
}  // namespace ov::proptest
