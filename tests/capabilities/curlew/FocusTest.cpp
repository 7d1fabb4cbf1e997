// Camlet's focus classes: made by Camlet's factory; on the scripted device control the focus-area
// mode's list and availability by the AF mode, its default by the exposure, scene and effect modes,
// the camera's value outside the list, and the preferred area's lists, visibility and refused point 0;
// on the simulated camera reads and writes that reach it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CamletClassTest.h"
#include "contracts/CapabilityIds.h"
#include "contracts/PtpCodes.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew::proptest {
namespace {

using Texts = std::vector<std::string>;

constexpr u32 kArea = kOvCapId_FocusAreaMode;
constexpr u32 kPreferred = kOvCapId_FocusPreferredArea;
// The flag that marks a capability as unavailable for now; the preferred area counts as hidden
// while it is set.
constexpr u32 kHidden = kOvCapVisibility_ReadOnlyNow;

bool Settable(IOvUnknown* cap) { return (Operations(cap) & kOvTARNCapOperation_Set) != 0; }
bool Hidden(IOvUnknown* cap) { return (DescriptionOf(cap).visibility & kHidden) != 0; }
// Returns the default as a mode value, not as an index into the list, so it can be compared
// directly with the camera's numbers.
i32 DefaultOf(IOvUnknown* cap) { return QueryRef<IOvTransInteger>(cap, kOvIID_TransInteger)->GetDefault(); }

// The order is the list order that SetIndex counts in. It is not the order of the mode values:
// index 0 is the nine-point mode, and Auto, at index 2, keeps its value 2 even when a shorter list
// moves it to index 1.
const Texts kAllAreaModes = {"Dynamic(9 points)", "Single", "Auto", "Depth-tracking", "Dynamic(21 points)",
                             "Dynamic(39 points)"};

TEST_F(CamletClassTest, EachFocusClassIsMadeByItsClassIdAndDescribesItself) {
    // The first list is built as real classes, the second as fakes. The preferred area therefore
    // meets the real focus-area mode here, while its own tests below use a fake one.
    Bench({kOvCapId_FocusMode, kArea, kPreferred}, {kOvCapId_ExposureMode, kOvCapId_SceneMode, kOvCapId_EffectMode,
                                                    kOvCapId_AFMode, kOvCapId_LiveViewStatus, kOvCapId_AFAreaPoint});
    ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();
    const CapInfoRow rows[] = {
        {kOvCapId_FocusMode, kOvTARNCapType_Unsigned, 5, 2, "Focus Mode"},
        {kArea, kOvTARNCapType_Enum, 4, 14, "Focus Area Mode"},
        {kPreferred, kOvTARNCapType_Enum, 4, 14, "Focus Preferred Area"},
    };
    for (const CapInfoRow& row : rows) {
        // Stops with the row's name before a missing class is dereferenced by the check that
        // follows.
        ASSERT_NE(Cap(row.id), nullptr) << row.text;
        ExpectCapInfo(Cap(row.id), row);
    }
}

// --- Focus-area mode ---

class FocusAreaModeTest : public CamletClassTest {
protected:
    void SetUp() override {
        CamletClassTest::SetUp();
        // The answer reads the two fields at each call, so a test changes what the camera holds by
        // assigning to them, without scripting a new answer.
        control_->Answer(WrapperPosition::GetFocusAreaMode, [this](ov::DeviceValueRecord& r) {
            r.value.current = camera;
            r.value.defaultValue = cameraDefault;
        });
    }
    PropertyBench& AreaBench() {
        return Bench({kArea}, {kOvCapId_ExposureMode, kOvCapId_SceneMode, kOvCapId_EffectMode, kOvCapId_AFMode,
                               kOvCapId_LiveViewStatus});
    }
    IOvUnknown* Area() { return Cap(kArea); }

    i32 camera = 1;
    // Chosen to differ from the current value 1, so a test can tell which of the two the class has
    // used.
    i32 cameraDefault = 2;
};

TEST_F(FocusAreaModeTest, TheAFModeDecidesTheListAndWhetherItCanBeSet) {
    struct Case {
        i32 afMode;
        Texts labels;
        bool settable;
    };
    // AF mode 0 shortens the list but leaves it writable, whereas 3 and 4 keep the full list and
    // withdraw Set. The list and the permission are therefore checked separately.
    const Case cases[] = {
        {2, kAllAreaModes, true},
        {0, {"Single", "Auto"}, true},
        {3, kAllAreaModes, false},
        {4, kAllAreaModes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afMode);
        // Assigned before the bench is built, since the fakes take their start values from this
        // map. Every row gets a new bench.
        g_siblingStartValues = {{kOvCapId_AFMode, c.afMode}};
        ASSERT_TRUE(AreaBench().Create());
        EXPECT_EQ(Labels(Area()), c.labels);
        EXPECT_EQ(Settable(Area()), c.settable);
    }
    // Live view takes the set away too, and says so.
    bench_->Sibling(kOvCapId_AFMode).Push(2);
    // The last row left AF mode 4, which already withdraws Set. Mode 2 has to give it back first,
    // or the live-view step would prove nothing.
    ASSERT_TRUE(Settable(Area()));
    // Removes the event of the AF-mode push, so that the comparison below sees live view's alone.
    bench_->TakeEvents();
    bench_->Sibling(kOvCapId_LiveViewStatus).Push(1);
    EXPECT_FALSE(Settable(Area()));
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kArea}}));
}

TEST_F(FocusAreaModeTest, TheDefaultFollowsTheSceneAndEffectModesOrTheCamerasDefault) {
    struct Case {
        const char* name;
        i32 mode;
        i32 scene;
        i32 effect;
        i32 afMode;
        i32 cameraDefault;
        i32 expected;
        bool settable;
    };
    // Scene 9 gives 1 against a camera default of 2, so the scene wins. Scene 5 gives 5, but AF
    // mode 0 lists only modes 1 and 2, so there the camera's default 1 is taken. In the rows with
    // camera default 0 the expected 2 cannot be that number passed through. The last row repeats
    // scene 9 under exposure mode 13 and gets 2 instead of 1.
    const Case cases[] = {
        {"scene 9", 14, 9, 1, 2, 2, 1, true},
        {"scene 5", 14, 5, 1, 2, 2, 5, true},
        {"scene 5, list without mode 5", 14, 5, 1, 0, 1, 1, true},
        {"scene 3", 14, 3, 1, 2, 0, 2, true},
        {"effect 2", 17, 0, 2, 2, 2, 1, false},
        {"effect 3", 17, 0, 3, 2, 0, 2, true},
        {"mode 13 ignores the scene", 13, 9, 0, 2, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_siblingStartValues = {{kOvCapId_ExposureMode, c.mode},
                                {kOvCapId_SceneMode, c.scene},
                                {kOvCapId_EffectMode, c.effect},
                                {kOvCapId_AFMode, c.afMode}};
        // Must be assigned before Create, which reads the camera's default through the answer made
        // in SetUp.
        cameraDefault = c.cameraDefault;
        ASSERT_TRUE(AreaBench().Create());
        EXPECT_EQ(DefaultOf(Area()), c.expected);
        EXPECT_EQ(Settable(Area()), c.settable);
    }
}

TEST_F(FocusAreaModeTest, ACameraValueOutsideTheListBecomesTheCamerasDefaultAndReportsTellWhatChanged) {
    g_siblingStartValues = {{kOvCapId_AFMode, 0}};  // Single and Auto only
    // Mode 4 is not among the two listed modes, so the class takes cameraDefault, still 2 from the
    // fixture, which is Auto.
    camera = 4;
    ASSERT_TRUE(AreaBench().Create());
    EXPECT_EQ(ValueOf(Area()), 2);
    Watch(kArea);

    // Mode 1 is in the list, so this report is taken as it is and reaches both the observer and
    // the event queue once.
    camera = 1;
    EXPECT_TRUE(Push(Area()));
    EXPECT_EQ(ValueOf(Area()), 1);
    EXPECT_EQ(notices_.ids, (std::vector<u32>{kArea}));
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_ValueChanged, kArea}}));

    // The host's choice reaches the camera as the entry's value.
    EXPECT_EQ(SetIndex(Area(), 1), kOvStep_Done);
    // Index 1 of the short list is Auto, whose value is 2. Sending the index itself would have
    // chosen Single.
    EXPECT_EQ(Written(WrapperPosition::SetFocusAreaMode), (std::vector<i32>{2}));
}

// --- Preferred area ---

class PreferredAreaTest : public CamletClassTest {
protected:
    void SetUp() override {
        CamletClassTest::SetUp();
        // As in the focus-area fixture, the field is read at each call, so assigning to it changes
        // the camera's point.
        control_->Answer(WrapperPosition::GetFocusPreferredArea,
                         [this](ov::DeviceValueRecord& r) { r.value.current = camera; });
    }
    PropertyBench& PreferredBench() {
        return Bench({kPreferred}, {kOvCapId_FocusAreaMode, kOvCapId_AFAreaPoint, kOvCapId_LiveViewStatus});
    }
    IOvUnknown* Preferred() { return Cap(kPreferred); }

    i32 camera = 21;
};

TEST_F(PreferredAreaTest, TheAFAreaPointPicksTwelveOrFortyPointsAndTheHeldPointKeepsItsEntry) {
    g_siblingStartValues = {{kOvCapId_AFAreaPoint, 1}};
    ASSERT_TRUE(PreferredBench().Create());
    // The points are not consecutive, so an index is not a point here: point 21 sits at index 6.
    EXPECT_EQ(ListedValues(Preferred()), (std::vector<u32>{0, 1, 3, 5, 19, 20, 21, 25, 31, 32, 33, 37}));
    EXPECT_EQ(ValueOf(Preferred()), 21);
    bench_->TakeEvents();

    // The change to forty points moves point 21 from index 6 to index 21. Keeping the old index
    // would silently select point 6.
    bench_->Sibling(kOvCapId_AFAreaPoint).Push(0);
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kPreferred}}));
    EXPECT_EQ(ValueOf(Preferred()), 21) << "the new list must not turn the held index into another point";
    std::vector<u32> forty(40);
    // In the long list each index equals its point.
    for (u32 p = 0; p < 40; ++p) forty[p] = p;
    EXPECT_EQ(ListedValues(Preferred()), forty);

    // A point the twelve lack reads as point 0.
    bench_->Sibling(kOvCapId_AFAreaPoint).Push(1);
    // No report is pushed; the next index read has to fetch the point from the camera itself.
    camera = 2;
    EXPECT_EQ(CurrentIndex(Preferred()), 0u);
    EXPECT_EQ(ValueOf(Preferred()), 0);
}

TEST_F(PreferredAreaTest, AutoFocusAreaOrLiveViewHidesItAndPointZeroIsNeverWritten) {
    ASSERT_TRUE(PreferredBench().Create());
    ASSERT_TRUE(Settable(Preferred()));
    // Focus-area mode 2 is Auto, which hides the preferred area as well as withdrawing Set; both
    // changes arrive as one description event.
    bench_->Sibling(kOvCapId_FocusAreaMode).Push(2);
    EXPECT_TRUE(Hidden(Preferred()));
    EXPECT_FALSE(Settable(Preferred()));
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kPreferred}}));
    bench_->Sibling(kOvCapId_FocusAreaMode).Push(1);
    EXPECT_FALSE(Hidden(Preferred()));
    bench_->Sibling(kOvCapId_LiveViewStatus).Push(1);
    EXPECT_TRUE(Hidden(Preferred()));
    // Live view is turned off again so that the refusal below can only come from point 0.
    bench_->Sibling(kOvCapId_LiveViewStatus).Push(0);

    EXPECT_EQ(SetIndex(Preferred(), 0), kOvStep_Failed);
    // The kind is a bad value and not a missing permission: the capability is writable, only this
    // entry is refused.
    EXPECT_EQ(ErrorKind(Preferred()), kOvErrorKind_BadValue);
    EXPECT_TRUE(Written(WrapperPosition::SetFocusPreferredArea).empty());
    EXPECT_EQ(SetIndex(Preferred(), 5), kOvStep_Done);
    // The written 5 shows that the forty-point list is in force, since index 5 of the twelve would
    // be point 20.
    EXPECT_EQ(Written(WrapperPosition::SetFocusPreferredArea), (std::vector<i32>{5}));
}

// --- On the simulated camera ---

using FocusSim = CamletPropertySimTest;

TEST_F(FocusSim, TheCamerasFocusSettingsAreReadAndTheHostsReachIt) {
    // AF mode 2 gives the full list with Set allowed, which the index and the write below both
    // rely on.
    g_siblingStartValues = {{kOvCapId_AFMode, 2}};
    {
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        bench.WithEvents().WithSiblings({kOvCapId_ExposureMode, kOvCapId_SceneMode, kOvCapId_EffectMode,
                                         kOvCapId_AFMode, kOvCapId_LiveViewStatus, kOvCapId_AFAreaPoint});
        for (u32 id : {kOvCapId_FocusMode, kArea, kPreferred}) WithCamletClass(bench, id);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();

        EXPECT_EQ(ValueOf(bench.Find(kOvCapId_FocusMode)), 1);
        IOvUnknown* area = bench.Find(kArea);
        EXPECT_EQ(Labels(area), kAllAreaModes);
        EXPECT_EQ(ValueOf(area), 1);
        ASSERT_EQ(SetIndex(area, 0), kOvStep_Done) << ErrorKind(area);
        i64 onCamera = 0;
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kFocusMeteringMode, &onCamera), 0);
        // The camera property has its own numbering: 2 means the nine-point mode there, while in
        // the capability's values 2 is Auto. The translation happens on the way to the camera.
        EXPECT_EQ(onCamera, 2) << "Dynamic(9 points) in the camera's code";

        IOvUnknown* preferred = bench.Find(kPreferred);
        EXPECT_EQ(CurrentIndex(preferred), 1u);
        EXPECT_TRUE(Settable(preferred));
        ASSERT_EQ(SetIndex(preferred, 5), kOvStep_Done) << ErrorKind(preferred);
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kFocusPreferredArea, &onCamera), 0);
        // The preferred point, unlike the area mode, reaches the property with the same number.
        EXPECT_EQ(onCamera, 5);
    }
    g_siblingStartValues.clear();
}

}  // namespace
}  // namespace ov::curlew::proptest
