// The shared availability rules: each rule's refusing conditions through the one table-driven body,
// on a sample class that binds every sibling the rules read; and the module's descriptors name for
// each class the rule, pushed refresh and value getter that the catalogue gives it.
#include <gtest/gtest.h>

#include <map>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "capabilities/descriptor/DescriptorRowHelpers.h"
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/CachedValueClasses.h"
#include "contracts/CapabilityIds.h"

namespace ov::proptest {
namespace {

// Builds a small sample capability around one availability rule at a time and checks which
// operation the rule withdraws for given sibling values. The fixture creates a bench with fake
// siblings and real user-mode classes on one scripted device control, then attaches the capability
// to the bench's manager and initializes it. Sibling start values travel through a global map,
// which has to be filled before the bench is created and emptied when the test ends. The last test
// needs no fixture: it looks up the module's descriptors by capability id and compares their
// fields with tables.
constexpr u32 kRecording = kOvCapId_MovRecInCardStatus;
constexpr u32 kSpotWB = kOvCapId_SpotWBMode;
constexpr u32 kMovieWB = kOvCapId_MovieWBMode;
constexpr u32 kHdr = kOvCapId_HDRMode;
constexpr u32 kIsoControl = kOvCapId_IsoControl;
constexpr u32 kMode = kOvCapId_ExposureMode;

using descriptor_rows::Observe;

// An unsigned class offering Start and Set, so that the command rules show as well.
constexpr PropertyClassDescriptor RuleSample(AvailabilityRule rule) {
    // Calls differ in the rule alone, so a changed outcome comes from the rule or from the sibling
    // values. Designated initializers have to keep the order in which the struct declares its
    // fields.
    return PropertyClassDescriptor{
        .classId = 0x7300100,
        .capabilityId = 0x8305,
        .name = "RuleSample",
        .family = CapFamily::UnsignedInteger,
        .modeWatcher = true,
        .unit = 0x12,
        .textId = 23770,
        .visibility = 4,
        .operations = kOvTARNCapOperation_Start | kOvTARNCapOperation_Get | kOvTARNCapOperation_Set,
        .siblings = {Observe(kRecording), Observe(kSpotWB), Observe(kMovieWB), Observe(kHdr),
                     Observe(kIsoControl, sibling_interface::Boolean)},
        .initial = {.present = true},
        .init = {{InitStep::OnIDChanged, kRecording}},
        .rule = rule,
        .push = PushVariant::StoreAndNotify,
        .operationsEvent = kEventOperationsChanged};
}

class SharedRules : public ::testing::Test {
protected:
    // The device control already exists here, because its member initializer runs before SetUp;
    // the minus one leaves it out of the baseline.
    void SetUp() override { liveAtStart_ = g_live - 1; }
    // The capability and the bench go first because they work on the control. The count is
    // compared only after the control's own release, so a reference left over from any of the
    // three shows as a difference.
    void TearDown() override {
        Drop();
        // The map is global; values left in it would become the starting state of the next test's
        // siblings.
        g_siblingStartValues.clear();
        control_->Release();
        EXPECT_EQ(liveAtStart_, g_live);
    }

    // The sample with that rule on an object whose siblings start with these values.
    COvPropertyCap<COvCapUnsignedInteger>& Make(AvailabilityRule rule, const std::map<u32, i32>& state) {
        // One test may call Make many times. The earlier capability is released here, so a
        // reference returned by an earlier Make must not be used afterwards.
        Drop();
        // ISO control starts at 1 because the ISO limit rule refuses at 0. A case that lists
        // kIsoControl replaces this value in the loop below, since indexing the map overwrites the
        // entry.
        g_siblingStartValues = {{kIsoControl, 1}};
        for (const auto& [id, value] : state) g_siblingStartValues[id] = value;
        // The camera's user setting, which the user mode of the dial's setting reads.
        const auto user = state.find(kOvCapId_UserMode1);
        // The control outlives a single Make and keeps its answers, so a case without a user mode
        // sets 19 again. Otherwise the 21 from the mode 15 case would carry over into the cases
        // after it.
        const i32 userMode = user != state.end() ? user->second : 19;
        // The answer is registered before the bench is created, and the lambda captures userMode
        // by value because the local variable is gone once Make returns.
        control_->Answer(Position(WrapperPosition::GetUserMode), [userMode](DeviceValueRecord& r) { r.value.current = userMode; });
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents()
            .WithSiblings({kRecording, kSpotWB, kMovieWB, kHdr, kMode})
            .WithBooleanSibling(kIsoControl);
        // The user modes are real classes rather than fakes, so their value comes from the
        // scripted camera answer above.
        for (u32 id : {kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3}) bench_->With(ClassIdOf(id), id);
        EXPECT_TRUE(bench_->Create());
        // Drop has already released the previous capability, so no capability built from the old
        // contents is still held when the descriptor is overwritten.
        descriptor_ = RuleSample(rule);
        cap_ = new COvPropertyCap<COvCapUnsignedInteger>(descriptor_);
        // This is the fixture's own reference; the Release in Drop is its counterpart.
        cap_->AddRef();
        cap_->ParentLink().SetParent(static_cast<IOvCapabilityManager*>(&bench_->Object().caps));
        // The table test reads the description straight after Make without pushing anything, so
        // the rule must have been applied to the start values by the time this returns.
        EXPECT_TRUE(cap_->Initialize());
        return *cap_;
    }
    // Terminates the capability before the bench that holds its siblings, and gives up the
    // reference before the bench is destroyed. The null check lets it run before the first Make
    // and again in TearDown.
    void Drop() {
        if (cap_ != nullptr) {
            cap_->Terminate();
            bench_->Terminate();
            cap_->Release();
            cap_ = nullptr;
        }
        bench_.reset();
    }

    testsupport::FakeDeviceControl* control_ = NewScriptedDeviceControl();
    std::unique_ptr<PropertyBench> bench_;
    PropertyClassDescriptor descriptor_;
    COvPropertyCap<COvCapUnsignedInteger>* cap_ = nullptr;
    int liveAtStart_ = 0;
};

TEST_F(SharedRules, EachRuleRefusesExactlyOnItsConditions) {
    using R = AvailabilityRule;
    struct Case {
        R rule;
        std::map<u32, i32> state;
        bool refused;
    };
    // Refused cases sit beside near misses that must stay allowed. While recording, for instance,
    // white balance stays settable with the movie value 15 and is refused with 14, yet spot white
    // balance refuses it even with 15.
    const Case cases[] = {
        {R::Recording, {}, false},
        {R::Recording, {{kRecording, 1}}, true},
        {R::Recording, {{kSpotWB, 1}}, true},
        {R::Recording, {{kMode, 5}}, false},
        {R::Recording, {{kHdr, 1}}, false},
        {R::Recording, {{kIsoControl, 0}}, false},
        {R::RecordingAndMode, {{kMode, 5}}, true},
        {R::RecordingAndMode, {{kMode, 15}, {kOvCapId_UserMode1, 21}}, false},  // the user mode stands for mode 1
        {R::RecordingAndMode, {{kRecording, 1}}, true},
        {R::IsoLimit, {{kIsoControl, 0}}, true},
        {R::IsoLimit, {{kMode, 13}}, true},
        {R::IsoLimit, {}, false},
        {R::WhiteBalance, {{kRecording, 1}, {kMovieWB, 15}}, false},
        {R::WhiteBalance, {{kRecording, 1}, {kMovieWB, 14}}, true},
        {R::WhiteBalance, {{kSpotWB, 1}, {kMovieWB, 15}}, true},
        {R::WhiteBalance, {{kMode, 4}}, true},
        {R::Reset, {{kRecording, 1}}, true},
        {R::Reset, {{kHdr, 1}}, false},
        {R::ResetWithHdr, {{kHdr, 1}}, true},
        {R::ResetWithHdr, {{kSpotWB, 1}}, true},
        {R::ResetWithHdr, {}, false},
    };
    for (const Case& c : cases) {
        // The index comes from pointer subtraction, which works only because c is a reference into
        // the array and not a copy.
        SCOPED_TRACE(testing::Message() << "rule " << static_cast<int>(c.rule) << ", case " << (&c - cases));
        const CapabilityDescription d = Make(c.rule, c.state).Description();
        const bool command = c.rule == R::Reset || c.rule == R::ResetWithHdr;
        // The reset rules gate Start and the others gate Set. For Reset with recording at 1, Start
        // disappears, the read-only flag appears and Set remains; for IsoLimit with mode 13, Set
        // disappears, Start remains and the flag stays clear.
        const u32 gated = command ? kOvTARNCapOperation_Start : kOvTARNCapOperation_Set;
        EXPECT_EQ(!c.refused, (d.operations & gated) != 0);
        EXPECT_EQ(command && c.refused, (d.visibility & kOvCapVisibility_ReadOnlyNow) != 0);
        EXPECT_NE(0u, d.operations & (command ? kOvTARNCapOperation_Set : kOvTARNCapOperation_Start))
            << "only the rule's own bit moves";
    }
}

TEST_F(SharedRules, ARuleReactsOnlyToWhatItWatchesAndReportsOperationsAlone) {
    // The recording rule does not consult the mode: a mode notice changes nothing.
    auto& cap = Make(AvailabilityRule::Recording, {});
    // Empties the queue of whatever building the sample reported, so that the checks below see the
    // effects of the pushes alone.
    bench_->TakeEvents();
    // The sample has its mode watcher switched on whatever the rule, so this shows that the rule
    // ignores the notice, not that the sample is deaf to it.
    bench_->Sibling(kMode).Push(5);
    EXPECT_NE(0u, cap.Operations() & kOvTARNCapOperation_Set);
    EXPECT_TRUE(bench_->TakeEvents().empty());
    bench_->Sibling(kRecording).Push(1);
    // The second number of the pair is the sample's capabilityId from RuleSample. Comparing the
    // whole list also rules out a second event.
    EXPECT_EQ((std::vector<std::pair<u32, u32>>{{267, 0x8305}}), bench_->TakeEvents());

    // The reset rule changes the visibility with Start; only the operations are reported.
    auto& command = Make(AvailabilityRule::Reset, {});
    // Make has built a new bench, so this drains a different queue from the one used above.
    bench_->TakeEvents();
    bench_->Sibling(kSpotWB).Push(1);
    EXPECT_EQ(0u, command.Operations() & kOvTARNCapOperation_Start);
    EXPECT_EQ((std::vector<std::pair<u32, u32>>{{267, 0x8305}}), bench_->TakeEvents());
}

// The catalogue's table of which class runs which shared rule, pushed refresh and getter.
TEST(SharedRuleTable, TheDescriptorsNameTheRulesTheCatalogueGives) {
    using R = AvailabilityRule;
    struct Row {
        u16 capabilityId;
        R rule;
    };
    // Only the ids listed here are compared, so a class that is given one of these rules needs its
    // own row to be covered.
    const Row rules[] = {
        {kOvCapId_AFsPriority, R::Recording},
        {kOvCapId_AFcPriority, R::Recording},
        {kOvCapId_ShootingSpeed, R::Recording},
        {kOvCapId_SaveMedia, R::Recording},
        {kOvCapId_ShootNoCard, R::Recording},
        {kOvCapId_EVInterval, R::Recording},
        {kOvCapId_F0Manual, R::Recording},
        {kOvCapId_FmmManual, R::Recording},
        {kOvCapId_FlashSyncTime, R::Recording},
        {kOvCapId_ExpBaseMatrix, R::Recording},
        {kOvCapId_ExpBaseCenter, R::Recording},
        {kOvCapId_ExpBaseSpot, R::Recording},
        {kOvCapId_ExpBaseHighlight, R::Recording},
        {kOvCapId_NoiseReductionHighISO, R::Recording},
        {kOvCapId_AFAreaPoint, R::Recording},
        {kOvCapId_ManualSetLensNo, R::Recording},
        {kOvCapId_VignetteControl, R::Recording},
        {kOvCapId_ExposureDelayEx, R::Recording},
        {kOvCapId_AFLockOnAcross, R::Recording},
        {kOvCapId_LiveViewPhotoShootingMode, R::Recording},
        {kOvCapId_MovieRecDestination, R::Recording},
        {kOvCapId_EnableComment, R::Recording},
        {kOvCapId_EnableCopyright, R::Recording},
        {kOvCapId_BracketingOrder, R::RecordingAndMode},
        {kOvCapId_BracketingVary, R::RecordingAndMode},
        {kOvCapId_BracketingFactor, R::RecordingAndMode},
        {kOvCapId_CWMeteringDiameter, R::RecordingAndMode},
        {kOvCapId_FlashSlowLimit, R::RecordingAndMode},
        {kOvCapId_ISOAutoHiLimit, R::IsoLimit},
        {kOvCapId_FlashISOAutoHighLimit, R::IsoLimit},
        {kOvCapId_WBMode, R::WhiteBalance},
        {kOvCapId_WBTuneAuto, R::WhiteBalance},
        {kOvCapId_WBTuneIncandescent, R::WhiteBalance},
        {kOvCapId_WBTuneFluorescent, R::WhiteBalance},
        {kOvCapId_WBTuneSunny, R::WhiteBalance},
        {kOvCapId_WBTuneFlash, R::WhiteBalance},
        {kOvCapId_WBTuneShade, R::WhiteBalance},
        {kOvCapId_WBTuneCloudy, R::WhiteBalance},
        {kOvCapId_WBTuneNatural, R::WhiteBalance},
        {kOvCapId_WBTuneColorAdjust, R::WhiteBalance},
        {kOvCapId_WBAutoType, R::WhiteBalance},
        {kOvCapId_WBFluorescentType, R::WhiteBalance},
        {kOvCapId_ResetCustomSetting, R::Reset},
        {kOvCapId_ResetWBMode, R::Reset},
        {kOvCapId_ResetFileNumber, R::ResetWithHdr},
    };
    for (const Row& row : rules) {
        const PropertyClassDescriptor* d = FindPropertyClassByCapability(row.capabilityId);
        // A missing descriptor has to stop the test here, because the next check reads through the
        // pointer.
        ASSERT_NE(nullptr, d) << std::hex << row.capabilityId;
        EXPECT_EQ(row.rule, d->rule) << d->name;
    }

    // Boolean refresh: a value of 1 is true, anything else false; store and notify.
    for (u16 id : {kOvCapId_LockFocus, kOvCapId_LockExposure, kOvCapId_IsoControl, kOvCapId_NoiseReduction,
                   kOvCapId_EnableComment, kOvCapId_LockFlashExposure, kOvCapId_RetractableLensWarningStatus}) {
        const PropertyClassDescriptor* d = FindPropertyClassByCapability(id);
        ASSERT_NE(nullptr, d) << std::hex << id;
        EXPECT_TRUE(d->family == CapFamily::Boolean) << d->name;
        // Either variant is accepted, so a class in this list may move from one to the other
        // without failing the test.
        EXPECT_TRUE(d->push == PushVariant::BooleanRefresh || d->push == PushVariant::StoreAndNotify) << d->name;
    }
    // Tune refresh: the white-balance tune classes.
    for (u16 id : {kOvCapId_WBTuneAuto, kOvCapId_WBTuneIncandescent, kOvCapId_WBTuneFluorescent, kOvCapId_WBTuneSunny,
                   kOvCapId_WBTuneFlash, kOvCapId_WBTuneShade, kOvCapId_WBTuneCloudy, kOvCapId_WBTuneNatural}) {
        EXPECT_EQ(PushVariant::TuneRefresh, FindPropertyClassByCapability(id)->push) << std::hex << id;
    }
    // Getter row: the stored raw value, not a list lookup.
    for (u16 id : {kOvCapId_ExposureMode, kOvCapId_F0Manual, kOvCapId_FmmManual, kOvCapId_WirelessZNXEntryMode}) {
        const PropertyClassDescriptor* d = FindPropertyClassByCapability(id);
        ASSERT_NE(nullptr, d) << std::hex << id;
        // The cached-value table is keyed by class id, not capability id, so the descriptor is
        // looked up first to translate between them.
        const CachedValueClass* cached = FindCachedValueClass(d->classId);
        ASSERT_NE(nullptr, cached) << d->name;
        EXPECT_TRUE(cached->getterAnswersIt) << d->name;
    }
}

}  // namespace
}  // namespace ov::proptest
