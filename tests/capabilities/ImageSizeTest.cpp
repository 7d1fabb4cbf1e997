// The JPEG and RAW picture sizes on the scripted device control: labels from the one table, the
// fallbacks for unlisted values, when each may be set, and the events of the camera's reports.
#include <gtest/gtest.h>

#include "SettingClassesBench.h"

namespace ov::proptest {
namespace {

// The tests script the camera's answer for the two size settings, build both capabilities with
// Create, and then drive them through sets, camera reports and changes of sibling settings. Camera
// and CameraList define what the next read returns, and Push makes a capability read it, so a
// changed script shows only after a Push. Events gather in the bench until TakeEvents removes
// them, which is why tests drain them before the step they measure.
constexpr u32 kJpeg = kOvCapId_ImageSize;
constexpr u32 kRaw = kOvCapId_RawImageSize;

// Both classes get the same eight codes, so a label that differs comes from the class alone. Code
// 12 reads 3840*2160 as a JPEG size, but as a RAW size it takes the label that code 0 has.
TEST_F(SettingClasses, SizeCodesAreLabelledFromTheTableEachByItsColumn) {
    const ScriptedList sizes{13, 1, {0, 5, 12, 13, 14, 28, 29, 40}};
    Camera(kJpeg, sizes);
    Camera(kRaw, sizes);
    Create({kJpeg, kRaw});
    EXPECT_EQ((Texts{"L(6048*4024)", "S(1968*1312)", "3840*2160", "1920*1080", "L(8256*5504)", "S(4128*2320)",
                     "L(5568*3712)", "L(5568*3712)"}),
              Labels(Cap(kJpeg)));
    EXPECT_EQ((Texts{"L(6048*4024)", "S(1968*1312)", "L(6048*4024)", "L(6048*4024)", "L(8256*5504)", "S(4128*2320)",
                     "L(6048*4024)", "L(6048*4024)"}),
              Labels(Cap(kRaw)));
    for (u32 id : {kJpeg, kRaw}) {
        // The current code 13 is the fourth of the listed values, hence index 3, while ValueOf
        // gives the code itself and not the index.
        EXPECT_EQ(3u, CurrentIndex(Cap(id)));
        EXPECT_EQ(13, ValueOf(Cap(id)));
    }
}

TEST_F(SettingClasses, AnUnlistedSizeOrDefaultFallsBackToTheFirstEntry) {
    // The current code 7 is not among 3, 4 and 5, so index 0 and its code 3 stand in for it. The
    // default 9 falls back the same way, while the RAW default 5 is listed and keeps its index 2.
    Camera(kJpeg, ScriptedList{7, 1, {3, 4, 5}});
    CameraDefault(kJpeg, 9);
    Camera(kRaw, ScriptedList{4, 1, {3, 4, 5}});
    CameraDefault(kRaw, 5);
    Create({kJpeg, kRaw});
    EXPECT_EQ(0u, CurrentIndex(Cap(kJpeg)));
    EXPECT_EQ(3, ValueOf(Cap(kJpeg)));
    EXPECT_EQ(0u, DefaultIndexOf(Cap(kJpeg)));
    EXPECT_EQ(2u, DefaultIndexOf(Cap(kRaw)));

    // The set writes the chosen code; a get reads nothing.
    const int reads = control_->CallsTo(GetSlotOf(kJpeg));
    ASSERT_EQ(kOvStep_Done, SetIndex(kJpeg, 2));
    EXPECT_EQ(2u, CurrentIndex(Cap(kJpeg)));
    EXPECT_EQ(reads, control_->CallsTo(GetSlotOf(kJpeg)));
    ASSERT_EQ(1u, Written(kJpeg).size());
    EXPECT_EQ(5, Written(kJpeg)[0].value.current);
    // Index 2, code 5, is current from the set just done, so a failed write that stored its index
    // too early would show 1 here.
    control_->Fail(SetSlotOf(kJpeg), 41);
    EXPECT_EQ(kOvStep_Failed, SetIndex(kJpeg, 1));
    EXPECT_EQ(2u, CurrentIndex(Cap(kJpeg))) << "a refused write keeps the previous size";

    // An empty list keeps no current entry.
    CameraList(kRaw).values.clear();
    // The emptied script reaches the capability only through this report, which succeeds although
    // there is nothing to list.
    ASSERT_TRUE(Push(Cap(kRaw)));
    EXPECT_EQ(-1, ValueOf(Cap(kRaw)));
    EXPECT_TRUE(Labels(Cap(kRaw)).empty());
}

TEST_F(SettingClasses, TheJpegSizeNeedsAChoiceTheRawSizeNoRecordingAndNeitherSpotWhiteBalance) {
    Camera(kJpeg, ScriptedList{0, 1, {0}});
    Camera(kRaw, ScriptedList{0, 1, {0}});
    Create({kJpeg, kRaw});
    EXPECT_NE(0u, Operations(Cap(kJpeg)) & kSetOperation) << "as the empty list before the first read left it";
    EXPECT_NE(0u, Operations(Cap(kRaw)) & kSetOperation);
    // The camera's report of the single size: no choice, the JPEG size alone loses Set.
    ASSERT_TRUE(Push(Cap(kJpeg)));
    ASSERT_TRUE(Push(Cap(kRaw)));
    EXPECT_EQ(0u, Operations(Cap(kJpeg)) & kSetOperation);
    EXPECT_NE(0u, Operations(Cap(kRaw)) & kSetOperation);

    // A second size gives the choice back, and the report alone restores Set without building the
    // capability again.
    CameraList(kJpeg).values = {0, 1};
    ASSERT_TRUE(Push(Cap(kJpeg)));
    EXPECT_NE(0u, Operations(Cap(kJpeg)) & kSetOperation);
    // The reports so far have queued events of their own; they are dropped so that the next check
    // sees just what the sibling change causes.
    bench_->TakeEvents();

    Sibling(kOvCapId_MovRecInCardStatus, 1);
    EXPECT_NE(0u, Operations(Cap(kJpeg)) & kSetOperation);
    EXPECT_EQ(0u, Operations(Cap(kRaw)) & kSetOperation);
    EXPECT_EQ((Events{{4, kRaw}}), bench_->TakeEvents());
    Sibling(kOvCapId_MovRecInCardStatus, 0);
    Sibling(kOvCapId_SpotWBMode, 1);
    EXPECT_EQ(0u, Operations(Cap(kJpeg)) & kSetOperation);
    EXPECT_EQ(0u, Operations(Cap(kRaw)) & kSetOperation);
    // The first event belongs to the end of the recording, which gave the RAW size its Set back.
    // The other two come from spot white balance taking Set from both classes, the JPEG size
    // first.
    EXPECT_EQ((Events{{4, kRaw}, {4, kJpeg}, {4, kRaw}}), bench_->TakeEvents());
    EXPECT_EQ(kOvStep_Failed, SetIndex(kJpeg, 1));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kJpeg)));
}

TEST_F(SettingClasses, TheCamerasReportsRebuildAndSendOneEventByWhatChanged) {
    Camera(kJpeg, ScriptedList{0, 1, {0, 1, 2}});
    Camera(kRaw, ScriptedList{0, 1, {0, 1, 2}});
    Create({kJpeg, kRaw});
    // One counter watches both capabilities, so a value change reported by each adds up to two
    // notices.
    for (u32 id : {kJpeg, kRaw}) QueryRef<IOvIDObserverSubject>(Cap(id), kOvIID_IDObserverSubject)->Attach(&counter_);
    bench_->TakeEvents();

    // Each case starts from the state the one before it left, so their order matters: the second
    // keeps value 1 while its index moves from 1 to 0, and that counts as a change of the list,
    // not of the value.
    struct Case {
        ScriptedList camera;
        Events jpeg;
        Events raw;
        bool told;
    };
    const Case cases[] = {
        {{1, 1, {0, 1, 2}}, {{6, kJpeg}}, {{6, kRaw}}, true},   // the value alone
        {{1, 1, {1, 2}}, {{4, kJpeg}}, {{4, kRaw}}, false},     // the list alone
        {{1, 1, {1}}, {{4, kJpeg}}, {{4, kRaw}}, false},        // one size: the JPEG size also loses Set
        {{1, 1, {1}}, {}, {}, false},                           // nothing new
        {{2, 1, {2, 3}}, {{4, kJpeg}}, {{4, kRaw}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        CameraList(kJpeg) = c.camera;
        CameraList(kRaw) = c.camera;
        counter_.ids.clear();
        ASSERT_TRUE(Push(Cap(kJpeg)));
        EXPECT_EQ(c.jpeg, bench_->TakeEvents());
        ASSERT_TRUE(Push(Cap(kRaw)));
        EXPECT_EQ(c.raw, bench_->TakeEvents());
        // Observers hear of a changed value even when the event sent is 4 for the list, as in the
        // last case, where the value goes from 1 to 2 and the list changes too.
        EXPECT_EQ(c.told ? 2u : 0u, counter_.ids.size());
    }
    // A refused read leaves the list as it was.
    control_->Fail(GetSlotOf(kJpeg), 21);
    EXPECT_FALSE(Push(Cap(kJpeg)));
    EXPECT_EQ(21u, ErrorKind(Cap(kJpeg)));
    // These are the labels of codes 2 and 3 from the last case, still in place after the failed
    // report.
    EXPECT_EQ((Texts{"S(3024*2016)", "L(3936*2624)"}), Labels(Cap(kJpeg)));
    for (u32 id : {kJpeg, kRaw}) QueryRef<IOvIDObserverSubject>(Cap(id), kOvIID_IDObserverSubject)->Detach(&counter_);
}

}  // namespace
}  // namespace ov::proptest
