// Camlet's aperture and shutter speed: made by Camlet's factory, their lists and labels from the
// simulated camera and writes reaching it; on the scripted device control the availability by mode,
// lens and camera status, the special shutter entries (also while the camera is busy), the events of
// sibling notices and device reports, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CamletPropertyFixture.h"
#include "capabilities/curlew/exposurevalues/ExposureValues.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "contracts/PtpCodes.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/IOvSerialize.h"

namespace ov::curlew::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;
using Texts = std::vector<std::string>;

constexpr u32 kAperture = kOvCapId_Aperture;
constexpr u32 kShutter = kOvCapId_ShutterSpeed;
constexpr u32 kSet = kOvTARNCapOperation_Set;
// Kept apart from the set operation on purpose: a value can be read only and still shown, so the
// tests check this flag and the missing set operation separately.
constexpr u32 kUnavailable = kOvCapVisibility_ReadOnlyNow;
// 555 and 777 are the list values that come back labelled "Bulb" and "Time". They are no ordinary
// times, and the class lifts them out of the camera's order to the front of its list.
constexpr i32 kBulb = 555;
constexpr i32 kTime = 777;
constexpr i32 kNoLens = 0x30000;
constexpr u32 kStatusBit0 = 0x01;
constexpr u32 kStatusBit7 = 0x80;
// Unlike bits 0 and 7, this bit alone leaves the aperture settable. For the shutter it changes how
// the list is built, which can include a write to the camera.
constexpr u32 kBusy = 0x40;

// The siblings of each class, as fakes: integers, and the booleans.
const std::vector<u32> kApertureIntegers = {kOvCapId_ExposureMode,       kOvCapId_FlexibleProgram,
                                            kOvCapId_LensInfo,           kOvCapId_MovieManualSetting,
                                            kOvCapId_LiveViewStatus,     kOvCapId_LensType};
// The aperture is itself a sibling of the shutter, so its value has to be given a start value
// wherever the shutter is built with fakes. The aperture does not have the shutter among its
// siblings.
const std::vector<u32> kShutterIntegers = {kOvCapId_ExposureMode, kOvCapId_Aperture, kOvCapId_FlexibleProgram,
                                           kOvCapId_BracketingVary, kOvCapId_HDRMode};

// Adds fakes for the ids, leaving out the one that is dropped or built for real.
void WithFakes(PropertyBench& bench, const std::vector<u32>& integers, std::initializer_list<u32> booleans,
               u32 without) {
    // An id equal to `without` is skipped, either to provoke a failing initialisation or because
    // the caller supplies that sibling in another way. Callers pass 0 when nothing is to be
    // dropped.
    for (u32 id : integers) {
        if (id != without) bench.WithSiblings({id});
    }
    for (u32 id : booleans) {
        if (id != without) bench.WithBooleanSibling(id);
    }
}

// Has to run before the bench's Create, because a sibling that cannot be found makes the
// initialisation fail.
void WithApertureSiblings(PropertyBench& bench, u32 without = 0) {
    bench.WithEvents();
    WithFakes(bench, kApertureIntegers, {kOvCapId_RetractableLensWarningStatus}, without);
}

void WithShutterSiblings(PropertyBench& bench, u32 without = 0) {
    bench.WithEvents();
    WithFakes(bench, kShutterIntegers, {kOvCapId_EnableBracketing, kOvCapId_RetractableLensWarningStatus}, without);
}

// Both helpers fetch the description anew on each call, so they show the state after the latest
// notice or push and can be asked repeatedly within one test.
bool Settable(IOvUnknown* cap) { return (DescriptionOf(cap).operations & kSet) != 0; }
bool Unavailable(IOvUnknown* cap) { return (DescriptionOf(cap).visibility & kUnavailable) != 0; }

// ---- The simulated camera through Camlet's device control ----

using ExposureValueSim = CamletPropertySimTest;

TEST_F(ExposureValueSim, ApertureListsTheCamerasFNumbersAndWritesTheChosenOne) {
    // Start values are set before the bench is built, so that the fakes already hold them when the
    // class works out its first state.
    g_siblingStartValues[kOvCapId_ExposureMode] = 1;  // aperture priority
    ASSERT_NE(sim.OvSimSetProperty(camera, ptp::dpc::kLensInfoD0E0, 1), 0);  // not the kit lens
    {
        // The bench lives in an inner scope, so it and its capabilities are gone before the global
        // start values are cleared at the end of the test.
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        WithApertureSiblings(bench);
        WithCamletClass(bench, kAperture);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
        IOvUnknown* cap = bench.Find(kAperture);
        ASSERT_NE(cap, nullptr);

        EXPECT_EQ(Labels(cap), (Texts{"3.5", "4.0", "4.5", "5", "5.6", "6.3", "7.1", "8", "9", "10", "11", "13", "14",
                                      "16", "18", "20", "22"}));
        // The class counts in tenths, so 56 is f/5.6, while the camera property counts in
        // hundredths. Index 7 is the label "8": the write below must put 800 on the camera and
        // read back here as 80.
        EXPECT_EQ(ValueOf(cap), 56);
        EXPECT_TRUE(Settable(cap));

        ASSERT_EQ(SetIndex(cap, 7), kOvStep_Done) << ErrorKind(cap);
        i64 onCamera = 0;
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kFNumber, &onCamera), 0);
        EXPECT_EQ(onCamera, 800);
        EXPECT_EQ(ValueOf(cap), 80);

        // The kit lens goes on: its type reads flag 0x1000, the aperture is the camera's to choose.
        ASSERT_NE(sim.OvSimSetProperty(camera, ptp::dpc::kLensInfoD0E0, 100), 0);
        // Drops the events of the creation and of the write, so the comparison below sees just
        // what the lens change fires.
        bench.TakeEvents();
        // Changing the camera property tells the class nothing here. It is the sibling's notice
        // that makes it read the lens type again and shrink the list to the current value,
        // reported as one description event with no separate value event.
        bench.Sibling(kOvCapId_LensInfo).Push(0x10000);
        EXPECT_FALSE(Settable(cap));
        EXPECT_EQ(Labels(cap), Texts{"8"});
        EXPECT_EQ(bench.TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kAperture}}));
    }
    // The start values are global and would otherwise carry over into the next test.
    g_siblingStartValues.clear();
}

TEST_F(ExposureValueSim, ShutterSpeedListsTheCamerasTimesWithBulbInManualAndWritesTheChosenOne) {
    g_siblingStartValues[kOvCapId_ExposureMode] = 3;
    // The shutter's availability depends on the aperture: with -1 it would be unavailable, so an
    // ordinary f/5.6 is given.
    g_siblingStartValues[kOvCapId_Aperture] = 56;
    {
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        WithShutterSiblings(bench);
        WithCamletClass(bench, kShutter);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
        IOvUnknown* cap = bench.Find(kShutter);

        // The facade lists the camera's times shortest first.
        const Texts labels = Labels(cap);
        ASSERT_EQ(labels.size(), 62u);  // the camera's 61 times and Bulb
        // Bulb takes index 0 and pushes the 61 times to 1 through 61, which is why the longest
        // one, 30 seconds, sits at index 61.
        EXPECT_EQ((Texts{labels[0], labels[1], labels[2], labels[44], labels[61]}),
                  (Texts{"Bulb", "1/4000", "1/3200", "1/1.3", "30"}));
        // The class has its own number for a time, 37 for 1/60 and 45 for 1/250. It is neither the
        // list index nor the camera's packed value.
        EXPECT_EQ(ValueOf(cap), 37);
        EXPECT_EQ(labels[CurrentIndex(cap)], "1/60");
        EXPECT_TRUE(Settable(cap));

        // The index is looked up by label, so the test does not depend on where 1/250 sits. If the
        // label were missing, the result would be the list's size, an index past the end that the
        // write refuses.
        const auto at = static_cast<u32>(std::find(labels.begin(), labels.end(), "1/250") - labels.begin());
        ASSERT_EQ(SetIndex(cap, at), kOvStep_Done) << ErrorKind(cap);
        i64 onCamera = 0;
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kShutterSpeed, &onCamera), 0);
        // The camera packs a fraction into 32 bits, numerator in the high half and denominator in
        // the low: 1/250 is 65536 + 250 = 65786.
        EXPECT_EQ(onCamera, (1 << 16) | 250);
        EXPECT_EQ(ValueOf(cap), 45);
    }
    g_siblingStartValues.clear();
}

// ---- Edge cases on the scripted device control ----

class ExposureValueScripted : public CamletScriptedTest {
protected:
    // The answers capture `this` and read the members at call time. A test can therefore change
    // `shutter`, `aperture`, `lensType` or `status` after Create, and the next device read sees
    // the new value.
    void SetUp() override {
        CamletScriptedTest::SetUp();
        control_->Answer(CamletGetSlotOf(kShutter), [this](DeviceValueRecord& r) { shutter.FillInto(r); });
        control_->Answer(CamletGetSlotOf(kAperture), [this](DeviceValueRecord& r) { aperture.FillInto(r); });
        control_->Answer(Position(WrapperPosition::GetLensType),
                         [this](DeviceValueRecord& r) { r.value.current = lensType; });
        // As Camlet's status check: the word in the record, false while a bit is set.
        control_->On(WrapperPosition::CheckDeviceStatus, [this](testsupport::DeviceCall& call) {
            call.liveRecord->value.current = static_cast<i32>(status);
            return status == 0 || control_->Refuse(68);
        });
    }

    // The class with fakes for its siblings (one left out when asked).
    bool Create(u32 capabilityId, u32 without = 0) {
        // Assigning builds the new bench before the old one is destroyed. Tests that clear the
        // start values between cases therefore reset `bench_` themselves first. Start values and
        // scripted failures must be in place before this call.
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        if (capabilityId == kAperture) {
            WithApertureSiblings(*bench_, without);
        } else {
            WithShutterSiblings(*bench_, without);
        }
        WithCamletClass(*bench_, capabilityId);
        return bench_->Create();
    }
    void Start(u32 id, i32 value) { g_siblingStartValues[id] = value; }
    // Returns the values sent to the class's set slot, in order. Refused attempts are included,
    // because the call is logged whether or not it succeeds. The log spans benches, so a test that
    // builds several has to clear it or allow for earlier calls.
    std::vector<i32> Writes(u32 capabilityId) {
        std::vector<i32> written;
        for (const auto& call : control_->calls) {
            if (call.op == testsupport::DeviceOp::CallWrapper && call.code == CamletSetSlotOf(capabilityId)) {
                written.push_back(call.record.value.current);
            }
        }
        return written;
    }
    // Counts over the whole log, so callers compare a count taken before a step with one taken
    // after it.
    u32 Calls(WrapperPosition position) {
        u32 n = 0;
        for (const auto& call : control_->calls) n += call.code == Position(position) ? 1 : 0;
        return n;
    }

    // The first field is the current value, the last the camera's list. Here 20 is current; 10 and
    // 20 are labelled "4" and "1/1.6".
    ScriptedList shutter{20, 1, {kBulb, kTime, 10, 20}};
    // 0 is labelled "--" and -1 "EE", so the default list holds both special readings next to an
    // ordinary f/2.8.
    ScriptedList aperture{28, 1, {0, 28, -1}};
    i32 lensType = 0;
    u32 status = 0;
};

TEST_F(ExposureValueScripted, BothAreMadeByCamletsFactoryWithTheirIdsTextsAndOperations) {
    const CapInfoRow rows[] = {
        {kShutter, kOvTARNCapType_Enum, 4, 14, "Shutter Speed"},
        {kAperture, kOvTARNCapType_Enum, 4, 14, "Aperture"},
    };
    EXPECT_EQ(CamletClassIdOf(kShutter), 0x15018u);
    EXPECT_EQ(CamletClassIdOf(kAperture), 0x15019u);
    for (const CapInfoRow& row : rows) {
        // Manual with an aperture reported is a state in which both classes are settable.
        Start(kOvCapId_ExposureMode, 3);
        Start(kOvCapId_Aperture, 28);
        ASSERT_TRUE(Create(row.id)) << bench_->Object().error.GetCode();
        ExpectCapInfo(bench_->Find(row.id), row);
    }
}

struct ApertureCase {
    const char* what;
    i32 mode;
    // Goes into the device's lens type answer, not into the sibling of that name;
    // `lensTypeSibling` below feeds that one. The two act independently: 0x1000 here fixes the
    // aperture, 0x80 there lifts the movie manual restriction.
    u32 lensFlags;
    u32 status;
    i32 lensInfo;
    bool lensWarning;
    bool movieManualInLiveView;
    i32 lensTypeSibling;
    // Being unavailable implies not settable in these cases, but not the other way round: shutter
    // priority is read only and still shown.
    bool settable;
    bool unavailable;
    Texts labels;
};

TEST_F(ExposureValueScripted, ApertureAvailabilityAndListFollowModeLensAndCameraStatus) {
    const Texts all = {"--", "2.8", "EE"};
    // Settable needs mode 1 or 3 and no obstacle. An obstacle either blocks just the write or
    // hides the value too: without a lens, manual stays shown while aperture priority becomes
    // unavailable. Only flag 0x1000 shortens the list; the other cases keep all three entries,
    // even when unavailable.
    const ApertureCase cases[] = {
        {"aperture priority", 1, 0, 0, 0x10000, false, false, 0, true, false, all},
        {"manual", 3, 0, 0, 0x10000, false, false, 0, true, false, all},
        {"shutter priority: read only, shown", 2, 0, 0, 0x10000, false, false, 0, false, false, all},
        {"lens that fixes the aperture: its value only", 1, 0x1000, 0, 0x10000, false, false, 0, false, false, {"2.8"}},
        {"status bit 0", 1, 0, kStatusBit0, 0x10000, false, false, 0, false, true, all},
        {"status bit 7", 1, 0, kStatusBit7, 0x10000, false, false, 0, false, true, all},
        {"busy alone does not matter", 1, 0, kBusy, 0x10000, false, false, 0, true, false, all},
        {"no lens in manual", 3, 0, 0, kNoLens, false, false, 0, false, false, all},
        {"no lens otherwise", 1, 0, 0, kNoLens, false, false, 0, false, true, all},
        {"retracted lens", 2, 0, 0, 0x10000, true, false, 0, false, true, all},
        {"movie manual in live view", 3, 0, 0, 0x10000, false, true, 0, false, false, all},
        {"movie manual in live view, lens type 0x80", 3, 0, 0, 0x10000, false, true, 0x80, true, false, all},
    };
    for (const ApertureCase& c : cases) {
        SCOPED_TRACE(c.what);
        lensType = static_cast<i32>(c.lensFlags);
        status = c.status;
        Start(kOvCapId_ExposureMode, c.mode);
        Start(kOvCapId_LensInfo, c.lensInfo);
        Start(kOvCapId_RetractableLensWarningStatus, c.lensWarning ? 1 : 0);
        // One flag drives both the movie setting and live view, so the cases cover the two on
        // together or off together.
        Start(kOvCapId_MovieManualSetting, c.movieManualInLiveView ? 1 : 0);
        Start(kOvCapId_LiveViewStatus, c.movieManualInLiveView ? 1 : 0);
        Start(kOvCapId_LensType, c.lensTypeSibling);
        ASSERT_TRUE(Create(kAperture)) << bench_->Object().error.GetCode();
        IOvUnknown* cap = bench_->Find(kAperture);
        EXPECT_EQ(Settable(cap), c.settable);
        EXPECT_EQ(Unavailable(cap), c.unavailable);
        EXPECT_EQ(Labels(cap), c.labels);
        // Availability does not touch the value: f/2.8 is still reported when the aperture is
        // unavailable or its list is cut to one entry.
        EXPECT_EQ(ValueOf(cap), 28);
        bench_.reset();
        g_siblingStartValues.clear();
    }
}

struct ShutterAvailabilityCase {
    const char* what;
    // -1 is the "EE" reading and 0 the "--" one. They differ in effect: -1 hides the shutter even
    // in manual, while 0 does so outside manual and leaves manual settable.
    i32 aperture;
    i32 mode;
    bool lensWarning;
    bool bracketing;  // enabled, and varying the shutter
    u32 status;
    bool settable;
    bool unavailable;
};

TEST_F(ExposureValueScripted, ShutterAvailabilityFollowsApertureModeBracketingAndStatus) {
    // Modes 2 and 3 allow writing. Manual is treated more mildly for a retracted lens, which
    // blocks the write but keeps the value shown, where shutter priority becomes unavailable.
    // Bracketing works the other way: it blocks manual and leaves shutter priority settable.
    const ShutterAvailabilityCase cases[] = {
        {"manual", 56, 3, false, false, 0, true, false},
        {"shutter priority", 56, 2, false, false, 0, true, false},
        {"aperture priority", 56, 1, false, false, 0, false, false},
        {"a mode beyond manual", 56, 4, false, false, 0, false, false},
        {"bracketing the shutter in manual", 56, 3, false, true, 0, false, false},
        {"bracketing outside manual", 56, 2, false, true, 0, true, false},
        {"no aperture reported (EE)", -1, 3, false, false, 0, false, true},
        {"status bit 0", 56, 3, false, false, kStatusBit0, false, true},
        {"aperture 0 in manual", 0, 3, false, false, 0, true, false},
        {"aperture 0 outside manual", 0, 2, false, false, 0, false, true},
        {"retracted lens in manual", 56, 3, true, false, 0, false, false},
        {"retracted lens outside manual", 56, 2, true, false, 0, false, true},
    };
    for (const ShutterAvailabilityCase& c : cases) {
        SCOPED_TRACE(c.what);
        status = c.status;
        Start(kOvCapId_Aperture, c.aperture);
        Start(kOvCapId_ExposureMode, c.mode);
        Start(kOvCapId_RetractableLensWarningStatus, c.lensWarning ? 1 : 0);
        Start(kOvCapId_EnableBracketing, c.bracketing ? 1 : 0);
        Start(kOvCapId_BracketingVary, c.bracketing ? 1 : 0);
        ASSERT_TRUE(Create(kShutter)) << bench_->Object().error.GetCode();
        IOvUnknown* cap = bench_->Find(kShutter);
        EXPECT_EQ(Settable(cap), c.settable);
        EXPECT_EQ(Unavailable(cap), c.unavailable);
        bench_.reset();
        g_siblingStartValues.clear();
    }
}

struct SpecialsCase {
    const char* what;
    i32 mode;
    i32 hdr;
    u32 status;
    // The attempt still appears in `writes` when this is set; what differs is the value kept and
    // the special entries offered.
    bool writeRefused;
    std::vector<i32> cameraList;
    Texts labels;
    std::vector<i32> writes;
    i32 value;
};

TEST_F(ExposureValueScripted, BulbAndTimeJoinTheShutterListAsModeHdrAndABusyCameraAllow) {
    const std::vector<i32> both = {kBulb, kTime, 10, 20};
    const Texts withSpecials = {"Time", "Bulb", "4", "1/1.6"};
    const Texts without = {"4", "1/1.6"};
    // When idle, the specials need manual with HDR off. When busy and settable, the first entry
    // that is not a special is written: from {555, 777, 10, 20} that is 10, and after a successful
    // write the idle rule decides. If the write is refused or not attempted, the specials stay in
    // whatever HDR says. Value 20 then remains, as no write took effect.
    const SpecialsCase cases[] = {
        {"manual, HDR off", 3, 0, 0, false, both, withSpecials, {}, 20},
        {"manual, HDR on", 3, 1, 0, false, both, without, {}, 20},
        {"shutter priority", 2, 0, 0, false, both, without, {}, 20},
        {"Bulb alone", 3, 0, 0, false, {10, kBulb, 20}, {"Bulb", "4", "1/1.6"}, {}, 20},
        // A busy camera takes the first entry while the shutter is settable.
        {"busy: first written, then as idle", 3, 0, kBusy, false, both, withSpecials, {10}, 10},
        {"busy: first written, HDR on", 3, 1, kBusy, false, both, without, {10}, 10},
        {"busy: write refused, value kept, both offered", 3, 1, kBusy, true, both, withSpecials, {10}, 20},
        {"busy, not settable: both offered", 1, 1, kBusy, false, both, withSpecials, {}, 20},
        {"busy with only specials: nothing to write", 3, 1, kBusy, false, {kBulb, kTime}, {"Time", "Bulb"}, {}, 20},
    };
    for (const SpecialsCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The log belongs to the control, which outlives each bench; without this, writes of
        // earlier cases would be counted again.
        control_->calls.clear();
        shutter.values = c.cameraList;
        status = c.status;
        // A scripted failure stays in force until it is lifted, so each case sets the outcome it
        // wants explicitly.
        if (c.writeRefused) {
            control_->Fail(CamletSetSlotOf(kShutter), 81);
        } else {
            control_->Succeed(CamletSetSlotOf(kShutter));
        }
        Start(kOvCapId_ExposureMode, c.mode);
        Start(kOvCapId_Aperture, 56);
        Start(kOvCapId_HDRMode, c.hdr);
        ASSERT_TRUE(Create(kShutter)) << bench_->Object().error.GetCode();
        IOvUnknown* cap = bench_->Find(kShutter);
        EXPECT_EQ(Labels(cap), c.labels);
        EXPECT_EQ(Writes(kShutter), c.writes);
        // Asks the class for its device value because the last case keeps 20 while the list holds
        // just the two specials. A value without a list entry is reported to the host as -1.
        EXPECT_EQ(bench_->As<CamletExposureValueList>(kShutter)->DeviceValue(), c.value);
        bench_.reset();
        g_siblingStartValues.clear();
    }
}

TEST_F(ExposureValueScripted, AShutterValueOutsideTheListIsNoEntryAndNeverReadBeyondIt) {
    // The camera reports 33, which its own list of 10 and 20 does not contain.
    shutter = ScriptedList{33, 1, {10, 20}};
    Start(kOvCapId_ExposureMode, 3);
    Start(kOvCapId_Aperture, 56);
    ASSERT_TRUE(Create(kShutter));
    IOvUnknown* cap = bench_->Find(kShutter);
    EXPECT_EQ(Labels(cap), (Texts{"4", "1/1.6"}));
    // The index equals the list's size, which marks "no entry". Code using it as a subscript has
    // to check it against the size first.
    EXPECT_EQ(CurrentIndex(cap), 2u);  // past the list
    EXPECT_EQ(ValueOf(cap), -1);
    SerializedValueRecord saved{};
    // Saving succeeds even without an entry, and the record holds 0 rather than the camera's 33.
    ASSERT_TRUE(QueryRef<IOvSerialize>(cap, kOvIID_Serialize)->Save(&saved, kOvSerializedSize_U32));
    EXPECT_EQ(saved.value.u, 0u);
    // A write needs an entry: the host's index is checked, the class's own one too.
    EXPECT_EQ(SetIndex(cap, 2), kOvStep_Failed);
    // Calls the class directly, past the index check that stopped the host's request above. The
    // class must find for itself that its current index has no entry, report a bad value and send
    // nothing to the camera.
    EXPECT_FALSE(bench_->As<CamletExposureValueList>(kShutter)->WriteToDevice());
    EXPECT_EQ(ErrorKind(cap), kOvErrorKind_BadValue);
    EXPECT_TRUE(Writes(kShutter).empty());
}

TEST_F(ExposureValueScripted, DeviceReportsTellAValueAloneAsSixAndANewListAsFour) {
    for (u32 id : {kShutter, kAperture}) {
        SCOPED_TRACE(id == kShutter ? "shutter" : "aperture");
        shutter = ScriptedList{20, 1, {10, 20}};
        aperture = ScriptedList{56, 1, {28, 56}};
        Start(kOvCapId_ExposureMode, 3);
        Start(kOvCapId_Aperture, 56);
        ASSERT_TRUE(Create(id));
        IOvUnknown* cap = bench_->Find(id);
        NoticeCounter counter;
        // The counter is a local object, so it is detached again while the capability still exists
        // and before the counter goes out of scope.
        QueryRef<IOvIDObserverSubject>(cap, kOvIID_IDObserverSubject)->Attach(&counter);
        bench_->TakeEvents();

        // A reference to the member that the device answers read from, so changing `list` changes
        // what the next push finds on the camera.
        ScriptedList& list = id == kShutter ? shutter : aperture;
        // A report that brings the same value and list must stay silent; otherwise the host would
        // refresh for nothing.
        ASSERT_TRUE(Push(cap, 0));
        EXPECT_TRUE(bench_->TakeEvents().empty()) << "nothing changed";
        // Moves the current value to another entry of the same list, 10 for the shutter and 28 for
        // the aperture. That fires a value event alone, and the attached observer is told once.
        list.current = list.values[0];
        ASSERT_TRUE(Push(cap, 0));
        EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_ValueChanged, id}}));
        EXPECT_EQ(ValueOf(cap), list.values[0]);
        EXPECT_EQ(counter.ids, std::vector<u32>{id});
        // A third entry with the value unchanged: the list differs, so the host gets the
        // description event and no value event.
        list.values.push_back(id == kShutter ? 30 : 80);
        ASSERT_TRUE(Push(cap, 0));
        EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, id}}));
        EXPECT_EQ(Labels(cap).size(), 3u);

        QueryRef<IOvIDObserverSubject>(cap, kOvIID_IDObserverSubject)->Detach(&counter);
        bench_.reset();
        g_siblingStartValues.clear();
    }
}

TEST_F(ExposureValueScripted, ApertureFollowsTheModeAndANoticeWithoutNotifyFiresNothing) {
    Start(kOvCapId_ExposureMode, 2);
    ASSERT_TRUE(Create(kAperture));
    IOvUnknown* cap = bench_->Find(kAperture);
    ASSERT_FALSE(Settable(cap));
    bench_->TakeEvents();

    bench_->Sibling(kOvCapId_ExposureMode).Push(1);  // the fake notifies with 1
    EXPECT_TRUE(Settable(cap));
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kAperture}}));

    // The same change told with notify 0: the state follows, no event.
    g_siblingStartValues.clear();
    bench_.reset();
    Start(kOvCapId_ExposureMode, 2);
    bench_ = std::make_unique<PropertyBench>(control_, 7);
    // This mode sibling holds a value but cannot notify, so the test can deliver the notice by
    // hand and choose its notify argument.
    bench_->WithEvents().WithSiblingWithoutSubject(kOvCapId_ExposureMode);
    // The mode is left out here because the line above has already added it.
    WithFakes(*bench_, kApertureIntegers, {kOvCapId_RetractableLensWarningStatus}, kOvCapId_ExposureMode);
    WithCamletClass(*bench_, kAperture);
    ASSERT_TRUE(bench_->Create());
    cap = bench_->Find(kAperture);
    bench_->TakeEvents();
    bench_->Sibling(kOvCapId_ExposureMode).Push(1);  // no subject: nobody is told
    // The class keeps its worked-out state: asking for the description does not read the sibling
    // again, so the new mode shows after a notice and not before.
    EXPECT_FALSE(Settable(cap));
    ASSERT_TRUE(Notice(cap, kOvCapId_ExposureMode, 0));
    EXPECT_TRUE(Settable(cap));
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

TEST_F(ExposureValueScripted, AFlexibleProgramNoticeGoesOnOnlyWhenTheCameraStatusChanged) {
    Start(kOvCapId_ExposureMode, 3);
    Start(kOvCapId_Aperture, 56);
    for (u32 id : {kAperture, kShutter}) {
        SCOPED_TRACE(id == kShutter ? "shutter" : "aperture");
        // The previous turn leaves bit 0 set, which would make the second class start out
        // unavailable.
        status = 0;
        ASSERT_TRUE(Create(id));
        IOvUnknown* cap = bench_->Find(id);
        bench_->TakeEvents();
        const u32 lensReads = Calls(WrapperPosition::GetLensType);
        // The status is still 0 as at creation, so the class stops after checking it: no event and
        // no lens type read.
        ASSERT_TRUE(Notice(cap, kOvCapId_FlexibleProgram));
        EXPECT_TRUE(bench_->TakeEvents().empty());
        EXPECT_EQ(Calls(WrapperPosition::GetLensType), lensReads) << "nothing read beyond the status";

        status = kStatusBit0;
        // Now the status word differs from the remembered one, so the same notice leads to a full
        // update and one description event.
        ASSERT_TRUE(Notice(cap, kOvCapId_FlexibleProgram));
        EXPECT_TRUE(Unavailable(cap));
        EXPECT_FALSE(Settable(cap));
        EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, id}}));
        bench_.reset();
    }
}

TEST_F(ExposureValueScripted, TurningHdrOnTakesBulbAndTimeAway) {
    Start(kOvCapId_ExposureMode, 3);
    Start(kOvCapId_Aperture, 56);
    ASSERT_TRUE(Create(kShutter));
    IOvUnknown* cap = bench_->Find(kShutter);
    ASSERT_EQ(Labels(cap), (Texts{"Time", "Bulb", "4", "1/1.6"}));
    bench_->TakeEvents();
    bench_->Sibling(kOvCapId_HDRMode).Push(1);
    EXPECT_EQ(Labels(cap), (Texts{"4", "1/1.6"}));
    // The current time survives although its index moves from 3 to 1 when the two specials in
    // front of it go.
    EXPECT_EQ(ValueOf(cap), 20);
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kShutter}}));
}

TEST_F(ExposureValueScripted, TheRealApertureHidesTheShutterWhileItReportsNoAperture) {
    // No start value is given for the aperture, because the real class provides it from this
    // scripted -1.
    aperture = ScriptedList{-1, 1, {-1}};
    Start(kOvCapId_ExposureMode, 3);
    bench_ = std::make_unique<PropertyBench>(control_, 7);
    WithApertureSiblings(*bench_);
    // Adds the shutter's siblings that the aperture's set does not already bring. The mode, the
    // flexible program and the lens warning are shared, and the aperture itself is the real class.
    WithFakes(*bench_, {kOvCapId_BracketingVary, kOvCapId_HDRMode}, {kOvCapId_EnableBracketing}, 0);
    WithCamletClass(*bench_, kAperture);
    WithCamletClass(*bench_, kShutter);
    ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();
    IOvUnknown* shutterCap = bench_->Find(kShutter);
    EXPECT_TRUE(Unavailable(shutterCap));
    EXPECT_FALSE(Settable(shutterCap));

    aperture = ScriptedList{28, 1, {28, 56}};
    // Only the aperture is pushed. The shutter has to follow through the aperture's own notice,
    // which proves the link between the two real classes.
    ASSERT_TRUE(Push(bench_->Find(kAperture)));
    EXPECT_FALSE(Unavailable(shutterCap));
    EXPECT_TRUE(Settable(shutterCap));
}

TEST_F(ExposureValueScripted, DeviceFailuresAreReportedAndARefusedWriteKeepsTheValue) {
    // A missing sibling or a refused read fails the initialisation.
    Start(kOvCapId_ExposureMode, 3);
    Start(kOvCapId_Aperture, 56);
    // Every other sibling is present, so the failure comes from the missing HDR mode alone.
    EXPECT_FALSE(Create(kShutter, kOvCapId_HDRMode));
    EXPECT_EQ(bench_->Object().error.GetCode(), kOvErrorKind_Unexpected);
    control_->Fail(CamletGetSlotOf(kAperture), 23);
    EXPECT_FALSE(Create(kAperture));
    EXPECT_EQ(bench_->Object().error.GetCode(), 23u);
    // Lifts the failure before the next one is scripted, so that code 24 can come only from the
    // lens type read.
    control_->Succeed(CamletGetSlotOf(kAperture));
    control_->Fail(Position(WrapperPosition::GetLensType), 24);
    EXPECT_FALSE(Create(kAperture));
    EXPECT_EQ(bench_->Object().error.GetCode(), 24u);
    control_->Succeed(Position(WrapperPosition::GetLensType));

    // A refused write: the error is the device control's, the camera's value stays.
    ASSERT_TRUE(Create(kAperture));
    IOvUnknown* cap = bench_->Find(kAperture);
    control_->Fail(CamletSetSlotOf(kAperture), 81);
    EXPECT_EQ(SetIndex(cap, 0), kOvStep_Failed);
    EXPECT_EQ(ErrorKind(cap), 81u);
    // The host's value and the class's device value are checked separately: a refused write must
    // move neither away from 28.
    EXPECT_EQ(ValueOf(cap), 28);
    EXPECT_EQ(bench_->As<CamletExposureValueList>(kAperture)->DeviceValue(), 28);

    // A refused rebuild leaves the list empty, and says so.
    control_->Fail(CamletGetSlotOf(kAperture), 23);
    // The old list is not kept when it cannot be read again. With no entries left, the host's
    // value turns from 28 to -1, so a stale list cannot be offered for writing.
    EXPECT_FALSE(Push(cap));
    EXPECT_EQ(ErrorKind(cap), 23u);
    EXPECT_TRUE(Labels(cap).empty());
    EXPECT_EQ(ValueOf(cap), -1);
}

}  // namespace
}  // namespace ov::curlew::proptest
