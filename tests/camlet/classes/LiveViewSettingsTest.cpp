// Camlet's live-view settings that no object list names, made by its factory: the live-view AF with
// its default and availability from the modes, and the zoom rate shown only while live view runs.
#include <gtest/gtest.h>

#include <vector>

#include "CamletOwner.h"
#include "capabilities/curlew/liveview/COvCapLiveViewAF.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/COvCapInteger.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew::classtest {
namespace {

using testsupport::DeviceCall;

// A sibling whose value the test sets as the camera would report it.
class Sibling final : public COvCapUnsignedInteger {
public:
    explicit Sibling(u32 capabilityId) { SetDescription(CapabilityDescription{capabilityId, 1, 0x16, 0}); }
    bool Initialize() override { return true; }
    // The device methods succeed without touching the value, so a sibling holds exactly what the
    // test last gave to SetValue.
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }
};

class SettingsTest : public ::testing::Test {
protected:
    // The value is set after the sibling is put into the owner. The pointer comes back so that a
    // test can change the mode later and watch the capability under test react.
    IOvTransInteger* AddSibling(u32 capabilityId, i32 value) {
        auto* sibling = new Sibling(capabilityId);
        sibling->AddRef();
        owner_.Put(capabilityId, sibling);
        sibling->SetValue(value);
        return sibling;
    }
    // The cast goes across to the integer interface and gives null for a capability without one,
    // so call this only on integer capabilities.
    u32 Default(COvCapBase* cap) { return static_cast<u32>(dynamic_cast<IOvTransInteger*>(cap)->GetDefault()); }
    // Reads the operations the capability announces and attempts no set, so it neither changes the
    // value nor reaches the device.
    bool Settable(COvCapBase* cap) { return (cap->Operations() & kOvTARNCapOperation_Set) != 0; }

    CamletOwner owner_{kOvObjectKind_Source};
};

class LiveViewAFTest : public SettingsTest {
protected:
    // The five siblings are in place before InitializeAll, so the default and availability can be
    // worked out from them at once. Exposure 1 with zeros elsewhere is the state each test starts
    // from.
    void SetUp() override {
        exposure_ = AddSibling(kOvCapId_ExposureMode, 1);
        scene_ = AddSibling(kOvCapId_SceneMode, 0);
        effect_ = AddSibling(kOvCapId_EffectMode, 0);
        autoScene_ = AddSibling(kOvCapId_AutoSceneModeStatus, 0);
        recording_ = AddSibling(kOvCapId_MovRecInCardStatus, 0);
        af_ = owner_.Add(0x15369, kOvCapId_LiveViewAF);
        ASSERT_NE(af_, nullptr);
        ASSERT_TRUE(owner_.InitializeAll());
    }
    IOvTransInteger *exposure_ = nullptr, *scene_ = nullptr, *effect_ = nullptr, *autoScene_ = nullptr,
                    *recording_ = nullptr;
    COvCapBase* af_ = nullptr;
};

TEST_F(LiveViewAFTest, TheModesGiveTheDefaultAndWhetherItCanBeSet) {
    EXPECT_EQ(Default(af_), 1u);
    EXPECT_TRUE(Settable(af_));
    EXPECT_TRUE(owner_.events.fired.empty()) << "Initialize fires nothing";

    // Scene mode 9: default 2, still settable; the default changing is event 4.
    ASSERT_TRUE(scene_->SetValue(9));
    // The scene was set while exposure was still 1, where it does not count (DefaultFor(1, 9, 4)
    // is 1). Moving to 14 brings scene 9 into play and takes the default from 1 to 2.
    ASSERT_TRUE(exposure_->SetValue(14));
    EXPECT_EQ(Default(af_), 2u);
    EXPECT_TRUE(Settable(af_));
    EXPECT_TRUE(owner_.events.Fired(kOvCapEvent_DescriptionChanged, kOvCapId_LiveViewAF));

    // Automatic mode 13 with the scene recognised as 4: default 2 again, not settable: only the
    // availability changed, event 267.
    ASSERT_TRUE(autoScene_->SetValue(4));
    // Cleared after the scene status is set and before the mode changes, so the comparison below
    // covers the events of the mode change alone.
    owner_.events.fired.clear();
    ASSERT_TRUE(exposure_->SetValue(13));
    EXPECT_EQ(Default(af_), 2u);
    EXPECT_FALSE(Settable(af_));
    // Comparing the whole list also proves that no description event fired: the default was 2
    // before the change and is 2 after it.
    EXPECT_EQ(owner_.events.fired, (std::vector<std::pair<u32, u64>>{{kOvCapEvent_AvailabilityChanged, kOvCapId_LiveViewAF}}));

    // Effect mode 2 of mode 17 and a movie on the card each take the set away.
    ASSERT_TRUE(effect_->SetValue(2));
    ASSERT_TRUE(exposure_->SetValue(17));
    EXPECT_FALSE(Settable(af_));
    // Effect 3 gives the set back while mode 17 stays, so the refusal after the next change can
    // come only from the recording status.
    ASSERT_TRUE(effect_->SetValue(3));
    EXPECT_TRUE(Settable(af_));
    ASSERT_TRUE(recording_->SetValue(1));
    EXPECT_FALSE(Settable(af_));
}

// Calls the rule directly, with no owner or siblings. The rows show which input counts in which
// mode: 5 and 13 follow the recognised scene, 14 follows the scene mode, and 1 gives 1 although
// both others are set. Scenes 16 and 17 are neighbours with different defaults, 1 and 2.
TEST(CamletLiveViewAFDefaultTest, DefaultsByMode) {
    struct Case {
        i32 exposure, scene, autoScene;
        u32 expected;
    };
    for (Case c : {Case{5, 0, 4, 2}, Case{5, 0, 0, 1}, Case{13, 0, 3, 0}, Case{14, 0, 0, 1}, Case{14, 5, 0, 1},
                   Case{14, 16, 0, 1}, Case{14, 17, 0, 2}, Case{14, 3, 0, 0}, Case{1, 9, 4, 1}}) {
        EXPECT_EQ(COvCapLiveViewAF::DefaultFor(c.exposure, c.scene, c.autoScene), c.expected)
            << c.exposure << " " << c.scene << " " << c.autoScene;
    }
}

TEST_F(SettingsTest, TheZoomRateShowsWhileLiveViewRunsAndIgnoresRatesOutsideItsList) {
    IOvTransInteger* status = AddSibling(kOvCapId_LiveViewStatus, 0);
    AddSibling(kOvCapId_MovRecInCardStatus, 0);
    // Captured by reference in the read handler, so assigning it later changes what the camera
    // answers to the next read.
    i32 camera = 3;
    std::vector<i32> writes;
    owner_.device.On(WrapperPosition::GetLiveViewImageZoomRate, [&](DeviceCall& c) {
        c.liveRecord->value.current = camera;
        return true;
    });
    owner_.device.On(WrapperPosition::SetLiveViewImageZoomRate, [&](DeviceCall& c) {
        writes.push_back(c.record.value.current);
        return true;
    });
    COvCapBase* zoom = owner_.Add(0x15317, kOvCapId_LiveViewImageZoomRate);
    ASSERT_TRUE(zoom && owner_.InitializeAll());
    EXPECT_EQ(dynamic_cast<IOvTransInteger*>(zoom)->GetValue(), 3) << "read at Initialize";
    // Bit 0x20 of the visibility is set while the live-view status is 0 and clear once it is 1, so
    // a set bit means hidden.
    EXPECT_NE(zoom->Description().visibility & 0x20, 0u);
    EXPECT_FALSE(Settable(zoom));

    ASSERT_TRUE(status->SetValue(1));
    EXPECT_EQ(zoom->Description().visibility & 0x20, 0u);
    EXPECT_TRUE(Settable(zoom));
    EXPECT_TRUE(owner_.events.Fired(kOvCapEvent_DescriptionChanged, kOvCapId_LiveViewImageZoomRate));

    camera = 7;
    TARNEnumRecord header{};
    ASSERT_EQ(Host(zoom, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&header)), 0);
    EXPECT_EQ(header.currentIndex, 3u) << "a rate outside the list leaves the index";
    // In this list index and value coincide: the value 3 was reported as index 3, and setting
    // index 5 writes 5 to the camera.
    ASSERT_EQ(Host(zoom, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 5), 0);
    EXPECT_EQ(writes, (std::vector<i32>{5}));
}

}  // namespace
}  // namespace ov::curlew::classtest
