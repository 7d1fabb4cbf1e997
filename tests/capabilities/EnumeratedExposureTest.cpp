// The enumerated exposure settings on the scripted device control: lists read from the camera and
// labelled by table or text base, fixed lists with the camera's default as fallback, which of them a
// get reads, their pushed refreshes, the shared rules, and the F0 manual with its lens number. Also
// every class of the exposure settings built together by the factory, describing itself.
#include <algorithm>
#include <map>
#include <string>

#include "ScriptedClassTest.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"

namespace ov::proptest {
namespace {

using Texts = std::vector<std::string>;

constexpr u32 kEVInterval = kOvCapId_EVInterval;
constexpr u32 kOrder = kOvCapId_BracketingOrder;
constexpr u32 kVary = kOvCapId_BracketingVary;
constexpr u32 kFlashSync = kOvCapId_FlashSyncTime;
constexpr u32 kSlowLimit = kOvCapId_FlashSlowLimit;
constexpr u32 kDiameter = kOvCapId_CWMeteringDiameter;
constexpr u32 kF0 = kOvCapId_F0Manual;
constexpr u32 kSet = kOvTARNCapOperation_Set;

const std::vector<u32> kModeIds = {kOvCapId_ExposureMode, kOvCapId_UserMode1, kOvCapId_UserMode2,
                                   kOvCapId_UserMode3};

class EnumeratedExposureTest : public ScriptedClassTest {
protected:
    void SetUp() override {
        ScriptedClassTest::SetUp();
        for (u32 id : {kEVInterval, kOrder, kVary, kFlashSync, kSlowLimit, kDiameter, kF0}) {
            control_->Answer(GetSlotOf(id), [this, id](DeviceValueRecord& r) { camera[id].FillInto(r); });
        }
        control_->Answer(WrapperPosition::GetManualSetLensNo, [this](DeviceValueRecord& r) { r.value.current = lens; });
    }
    // The seven, or those asked for, with fakes for their siblings.
    PropertyBench& SettingsBench(std::initializer_list<u32> classes = {kEVInterval, kOrder, kVary, kFlashSync,
                                                                       kSlowLimit, kDiameter, kF0}) {
        PropertyBench& bench =
            Bench(classes, {kOvCapId_SpotWBMode, kOvCapId_MovRecInCardStatus, kOvCapId_ManualSetLensNo});
        for (u32 id : kModeIds) bench.WithSiblings({id});
        return bench;
    }

    std::map<u32, ScriptedList> camera = {
        {kEVInterval, {0, 1, {0, 1}}}, {kOrder, {0, 1, {0, 1}}},      {kVary, {0, 1, {0, 1, 2, 3, 4}}},
        {kFlashSync, {1, 1, {}}},     {kSlowLimit, {0, 1, {}}},      {kDiameter, {1, 1, {}}},
        {kF0, {20, 1, {10, 20, 30}}},
    };
    i32 lens = 0;
};

TEST_F(EnumeratedExposureTest, CameraListsOfferTheValuesTheyLabelAndFallBackTo0) {
    struct Case {
        u32 id;
        ScriptedList list;
        i32 defaultValue;
        Texts labels;
        i32 value;
        u32 defaultIndex;
    };
    const Case cases[] = {
        {kEVInterval, {2, 1, {0, 1, 2}}, 1, {"1/3 Step", "1/2 Step"}, 0, 1},
        {kVary,
         {7, 1, {0, 1, 2, 3, 4, 7}},
         9,
         {"AE & Flash", "AE Only", "Flash Only", "White Balance", "KLX bracketing"},
         0,
         0},
        {kOrder, {1, 1, {0, 1}}, 0, {"Same as Auto Bracketing", "Negative to Positive"}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id);
        control_->Answer(GetSlotOf(c.id), [&](DeviceValueRecord& r) {
            c.list.FillInto(r);
            r.list.defaultValue = c.defaultValue;
        });
        ASSERT_TRUE(SettingsBench({c.id}).Create()) << bench_->Object().error.GetCode();
        EXPECT_EQ(c.labels, Labels(Cap(c.id)));
        EXPECT_EQ(c.value, ValueOf(Cap(c.id)));
        TARNEnumRecord e{};
        ASSERT_EQ(kOvStep_Done, Operate(Cap(c.id), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
        EXPECT_EQ(c.defaultIndex, e.defaultIndex);
    }
}

TEST_F(EnumeratedExposureTest, FixedListsReadTheValueAtEveryGetWithTheCamerasDefaultAsFallback) {
    ASSERT_TRUE(SettingsBench().Create()) << bench_->Object().error.GetCode();
    // Until read, the slow limit and the metering diameter hold their own first values.
    EXPECT_EQ(0, ValueOf(Cap(kSlowLimit)));
    EXPECT_EQ(1, ValueOf(Cap(kDiameter)));
    EXPECT_EQ((Texts{"1/200 sec (FP Auto)", "1/200 sec", "1/160 sec", "1/125 sec", "1/100 sec", "1/80 sec",
                     "1/60 sec"}),
              Labels(Cap(kFlashSync)));
    EXPECT_EQ((Texts{"1/60 sec", "1/30 sec", "1/15 sec", "1/8 sec", "1/4 sec", "1/2 sec", "1  sec", "2  sec",
                     "4  sec", "8  sec", "15 sec", "30 sec"}),
              Labels(Cap(kSlowLimit)));
    EXPECT_EQ((Texts{"Average", "12 mm"}), Labels(Cap(kDiameter)));

    // A value the list lacks gives way to the camera's default.
    control_->Answer(GetSlotOf(kSlowLimit), [](DeviceValueRecord& r) {
        r.list.current = 15;
        r.list.defaultValue = 3;
    });
    EXPECT_EQ(3u, CurrentIndex(Cap(kSlowLimit)));
    EXPECT_EQ(3, ValueOf(Cap(kSlowLimit)));

    // Which gets read the camera: the fixed lists' values, not the camera lists.
    std::map<u32, int> reads;
    for (u32 id : {kEVInterval, kOrder, kVary, kFlashSync, kSlowLimit, kDiameter}) reads[id] = control_->CallsTo(GetSlotOf(id));
    for (u32 id : {kEVInterval, kOrder, kVary, kFlashSync, kSlowLimit, kDiameter}) CurrentIndex(Cap(id));
    for (u32 id : {kEVInterval, kOrder, kVary}) EXPECT_EQ(reads[id], control_->CallsTo(GetSlotOf(id))) << std::hex << id;
    for (u32 id : {kFlashSync, kSlowLimit, kDiameter}) {
        EXPECT_EQ(reads[id] + 1, control_->CallsTo(GetSlotOf(id))) << std::hex << id;
    }

    // A set writes the entry's value.
    EXPECT_EQ(kOvStep_Done, SetIndex(Cap(kDiameter), 0));
    EXPECT_EQ((std::vector<i32>{0}), Written(SetSlotOf(kDiameter)));
}

TEST_F(EnumeratedExposureTest, TheCamerasReportsRefreshAndAnnounceEachInItsWay) {
    ASSERT_TRUE(SettingsBench().Create());
    for (u32 id : {kEVInterval, kFlashSync, kSlowLimit}) Watch(id);
    bench_->TakeEvents();

    // Camera lists read again: 6 for a new value, 4 for a new list, nothing for nothing new.
    EXPECT_TRUE(Push(Cap(kEVInterval)));
    EXPECT_TRUE(bench_->TakeEvents().empty());
    camera[kEVInterval].current = 1;
    EXPECT_TRUE(Push(Cap(kEVInterval), 77)) << "the pushed value itself is not used";
    EXPECT_EQ(1, ValueOf(Cap(kEVInterval)));
    EXPECT_EQ((Events{{6, kEVInterval}}), bench_->TakeEvents());
    camera[kEVInterval].values = {1};
    EXPECT_TRUE(Push(Cap(kEVInterval)));
    EXPECT_EQ((Events{{4, kEVInterval}}), bench_->TakeEvents());

    // The flash sync time takes a listed value at a new index and says so; the slow limit only tells
    // its observers.
    EXPECT_TRUE(Push(Cap(kFlashSync), 3));
    EXPECT_EQ(3, ValueOf(Cap(kFlashSync)));
    EXPECT_EQ((Events{{6, kFlashSync}}), bench_->TakeEvents());
    for (i32 ignored : {3, 9}) {
        EXPECT_TRUE(Push(Cap(kFlashSync), ignored));
        EXPECT_EQ(3, ValueOf(Cap(kFlashSync)));
    }
    EXPECT_TRUE(Push(Cap(kSlowLimit), 2));
    EXPECT_EQ(2, ValueOf(Cap(kSlowLimit)));
    EXPECT_TRUE(bench_->TakeEvents().empty());
    EXPECT_EQ((std::vector<u32>{kEVInterval, kFlashSync, kSlowLimit}), notices_.ids);

    control_->Fail(GetSlotOf(kVary), 23);
    EXPECT_FALSE(Push(Cap(kVary)));
    EXPECT_EQ(23u, ErrorKind(Cap(kVary)));
}

TEST_F(EnumeratedExposureTest, ANewEVIntervalChangesTheCompensationsSteps) {
    g_siblingStartValues[kOvCapId_ExposureMode] = 0;
    ASSERT_TRUE(SettingsBench({kEVInterval, kOvCapId_ExposureComp}).Create()) << bench_->Object().error.GetCode();
    bench_->TakeEvents();
    camera[kEVInterval].current = 1;
    EXPECT_TRUE(Push(Cap(kEVInterval)));
    EXPECT_EQ((Events{{4, kOvCapId_ExposureComp}, {6, kEVInterval}}), bench_->TakeEvents())
        << "the compensation hears of it before the host";
    EXPECT_EQ(21u, RangeOf(Cap(kOvCapId_ExposureComp)).stepCount);
}

TEST_F(EnumeratedExposureTest, RecordingWithdrawsSetFromAllTheModeOnlyFromThoseOfTheSecondRule) {
    ASSERT_TRUE(SettingsBench().Create());
    const std::vector<u32> all = {kEVInterval, kOrder, kVary, kDiameter, kF0, kFlashSync, kSlowLimit};
    const std::vector<u32> byMode = {kOrder, kVary, kDiameter, kSlowLimit};
    auto settable = [&](u32 id) { return (Operations(Cap(id)) & kSet) != 0; };
    for (u32 id : all) EXPECT_TRUE(settable(id)) << std::hex << id;
    bench_->TakeEvents();

    bench_->Sibling(kOvCapId_MovRecInCardStatus).Push(1);
    for (u32 id : all) EXPECT_FALSE(settable(id)) << std::hex << id;
    EXPECT_EQ(all.size(), bench_->TakeEvents().size()) << "one event 267 each";
    bench_->Sibling(kOvCapId_MovRecInCardStatus).Push(0);
    bench_->TakeEvents();

    bench_->Sibling(kOvCapId_ExposureMode).Push(4);
    for (u32 id : all) {
        const bool ruledByMode = std::find(byMode.begin(), byMode.end(), id) != byMode.end();
        EXPECT_EQ(!ruledByMode, settable(id)) << std::hex << id;
    }
    Events expected;
    for (u32 id : byMode) expected.emplace_back(267, id);
    Events fired = bench_->TakeEvents();
    std::sort(fired.begin(), fired.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, fired);
}

TEST_F(EnumeratedExposureTest, TheF0ManualBelongsToTheRegisteredLens) {
    lens = 3;
    ASSERT_TRUE(SettingsBench({kF0}).Create()) << bench_->Object().error.GetCode();
    EXPECT_EQ(3, ValueOf(bench_->Find(kOvCapId_ManualSetLensNo))) << "the lens number is handed on";
    EXPECT_EQ((std::vector<u32>{10, 20, 30}), ListedValues(Cap(kF0)));
    EXPECT_EQ(20, ValueOf(Cap(kF0)));

    // A set writes the lens number, then the value.
    control_->calls.clear();
    EXPECT_EQ(kOvStep_Done, SetIndex(Cap(kF0), 2));
    EXPECT_EQ((std::vector<u16>{Position(WrapperPosition::SetManualSetLensNo), SetSlotOf(kF0)}), WrapperCalls());
    EXPECT_EQ((std::vector<i32>{3}), Written(WrapperPosition::SetManualSetLensNo));
    EXPECT_EQ((std::vector<i32>{30}), Written(SetSlotOf(kF0)));
    EXPECT_EQ(30, ValueOf(Cap(kF0)));

    // The camera's report reads lens and list again and only tells the observers; a value the list
    // lacks falls back to 0, which it lacks too: no entry.
    Watch(kF0);
    bench_->TakeEvents();
    camera[kF0] = {10, 1, {0, 10}};
    EXPECT_TRUE(Push(Cap(kF0)));
    EXPECT_EQ(10, ValueOf(Cap(kF0)));
    camera[kF0] = {25, 1, {10, 20}};
    EXPECT_TRUE(Push(Cap(kF0)));
    EXPECT_EQ(0, ValueOf(Cap(kF0)));
    EXPECT_EQ(2u, CurrentIndex(Cap(kF0))) << "no current entry";
    EXPECT_EQ((std::vector<u32>{kF0, kF0}), notices_.ids);
    EXPECT_TRUE(bench_->TakeEvents().empty());

    // Every get reads the lens number first; its refusal fails the get.
    control_->Fail(WrapperPosition::GetManualSetLensNo, 29);
    TARNEnumRecord e{};
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kF0), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
    EXPECT_EQ(29u, ErrorKind(Cap(kF0)));
}

// --- The exposure settings together ---

TEST_F(ScriptedClassTest, TheExposureSettingsAreBuiltByTheFactoryAndDescribeThemselves) {
    const CapInfoRow cases[] = {
        {kOvCapId_EVInterval, kOvTARNCapType_Enum, 4, 14, "EV Steps for Exposure Control"},
        {kOvCapId_ExposureStatus, kOvTARNCapType_Float, 5, 2, "Exposure Status"},
        {kOvCapId_ExposureMode, kOvTARNCapType_Enum, 4, 14, "Exposure Mode"},
        {kOvCapId_FlexibleProgram, kOvTARNCapType_Range, 4, 6, "Flexible Program"},
        {kOvCapId_ExposureComp, kOvTARNCapType_Range, 4, 6, "Exposure Comp."},
        {kOvCapId_Sensitivity, kOvTARNCapType_Enum, 4, 14, "Sensitivity"},
        {kOvCapId_BracketingOrder, kOvTARNCapType_Enum, 4, 14, "Bracketing Order"},
        {kOvCapId_BracketingVary, kOvTARNCapType_Enum, 4, 14, "Bracketing Vary"},
        {kOvCapId_CWMeteringDiameter, kOvTARNCapType_Enum, 4, 14, "Center Weighted Metering Diameter"},
        {kOvCapId_F0Manual, kOvTARNCapType_Enum, 4, 14, "F0 Manual"},
        {kOvCapId_FlashSyncTime, kOvTARNCapType_Enum, 4, 14, "Flash Sync Time"},
        {kOvCapId_FlashSlowLimit, kOvTARNCapType_Enum, 4, 14, "Flash Slow Limit"},
        {kOvCapId_ISOAutoShutterTime, kOvTARNCapType_Unsigned, 4, 22, "ISO Auto Shutter Time"},
        {kOvCapId_ISOAutoHiLimit, kOvTARNCapType_Unsigned, 4, 22, "ISO Auto Hi Limit"},
    };
    // A camera that takes a program shift, a host that holds the camera, automatic ISO on.
    control_->Answer(GetSlotOf(kOvCapId_FlexibleProgram), [](DeviceValueRecord& r) { r.list.getSet = 1; });
    g_siblingStartValues = {{kOvCapId_LockCamera, 1}, {kOvCapId_IsoControl, 1}};
    PropertyBench& bench = Bench({}, {kOvCapId_SpotWBMode, kOvCapId_MovRecInCardStatus, kOvCapId_Aperture,
                                      kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3,
                                      kOvCapId_LiveViewSelector, kOvCapId_LiveViewStatus,
                                      kOvCapId_LiveViewPhotoShootingMode, kOvCapId_ManualSetLensNo},
                                 {kOvCapId_LockCamera, kOvCapId_IsoControl});
    for (const CapInfoRow& c : cases) bench.With(ClassIdOf(c.id), c.id);
    ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
    for (const CapInfoRow& c : cases) ExpectCapInfo(Cap(c.id), c);
    EXPECT_TRUE(bench.TakeEvents().empty()) << "Initialize sends nothing";

    // Without the spot white-balance capability none of them can be made.
    Bench({kOvCapId_EVInterval}, {kOvCapId_MovRecInCardStatus});
    EXPECT_FALSE(bench_->Create());
    EXPECT_EQ(kOvErrorKind_Unexpected, bench_->Object().error.GetCode());
}

}  // namespace
}  // namespace ov::proptest
