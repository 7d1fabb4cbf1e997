// Camlet's flash classes: made by Camlet's factory; the statuses, the new-type mode and the built-in
// compensation read from and written to the simulated camera; on the scripted device control the
// clamping of the compensation, its availability and events, the attached unit's compensation shown
// only for a unit of sort 2, the status map with its refusal of unknown statuses, and the new-type
// mode's re-reads.
#include <gtest/gtest.h>

#include <vector>

#include "CamletPropertyFixture.h"
#include "capabilities/flash/FlashClasses.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "contracts/PtpCodes.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;

constexpr u32 kInternalComp = kOvCapId_InternalFlashComp;
constexpr u32 kInternalStatus = kOvCapId_InternalFlashStatus;
constexpr u32 kExternalComp = kOvCapId_ExternalFlashComp;
constexpr u32 kExternalStatus = kOvCapId_ExternalFlashStatus;
constexpr u32 kNewTypeMode = kOvCapId_ExternalNewTypeFlashMode;
constexpr u32 kMode = kOvCapId_ExposureMode;
constexpr u32 kRecording = kOvCapId_MovRecInCardStatus;
constexpr u32 kHdr = kOvCapId_HDRMode;
constexpr u32 kFlashMode = kOvCapId_InternalFlxMode;
constexpr u32 kSort = kOvCapId_ExternalFlashSort;

// The Set bit comes from the operations the capability reports at the moment of the call, so the
// answer is only meaningful after the sibling states have been pushed.
bool Settable(IOvUnknown* cap) { return (Operations(cap) & kOvTARNCapOperation_Set) != 0; }
bool ShownUnavailable(IOvUnknown* cap) { return (DescriptionOf(cap).visibility & kOvCapVisibility_ReadOnlyNow) != 0; }
// The downcast is unchecked: pass only a compensation capability. The device value counts sixths
// of a stop, so 4 here corresponds to 4.0 / 6.0 from RealOf.
i32 Sixths(IOvUnknown* cap) {
    return static_cast<COvCapFlashComp*>(static_cast<IOvCapability*>(cap))->DeviceValue();
}

// All five classes; the siblings of other families as fakes.
void WithFlashClasses(PropertyBench& bench) {
    // The two status classes and the new-type mode are real here, so the compensations work with
    // them and not with fakes. A test that needs a sibling to start at a given value fills
    // g_siblingStartValues before this call.
    bench.WithEvents().WithSiblings({kMode, kRecording, kHdr, kFlashMode, kSort});
    for (u32 id : {kInternalComp, kInternalStatus, kExternalComp, kExternalStatus, kNewTypeMode}) WithCamletClass(bench, id);
}

// ---- on the simulated camera ----

using FlashSim = CamletPropertySimTest;

TEST_F(FlashSim, StatusesModeAndTheBuiltInCompensationReachTheCamera) {
    // Exposure mode 3 is one in which the compensation can be set; without it the Settable check
    // below would depend on the fake's own start value.
    g_siblingStartValues[kMode] = 3;
    ASSERT_NE(sim.OvSimSetProperty(camera, ptp::dpc::kInternalFlashStatusD1C0, 1), 0);  // raised and charged
    ASSERT_NE(sim.OvSimSetProperty(camera, ptp::dpc::kInternalFlashStatusD1C1, 1), 0);
    // The camera property holds sixths of a stop, so this 4 must come back below as 4.0 / 6.0.
    ASSERT_NE(sim.OvSimSetProperty(camera, ptp::dpc::kInternalFlashComp, 4), 0);
    {
        // The inner block destroys the bench, and with it the capabilities, before the start
        // values are cleared.
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        WithFlashClasses(bench);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();

        EXPECT_EQ(0, ValueOf(bench.Find(kInternalStatus)));
        EXPECT_EQ(2, ValueOf(bench.Find(kExternalStatus))) << "no unit attached";
        // The list holds the modes 0 to 8 in order, so here an index and its mode are the same
        // number.
        EXPECT_EQ(8u, CurrentIndex(bench.Find(kNewTypeMode))) << "no unit: mode 8";

        IOvUnknown* comp = bench.Find(kInternalComp);
        ASSERT_TRUE(Settable(comp));
        // The returned range is dropped; the call only goes ahead of the value check, as in the
        // clamping test further down.
        RangeOf(comp);
        EXPECT_NEAR(4.0 / 6.0, RealOf(comp), 1e-9);
        // Index 0 is -18 sixths and each step adds 2, a third of a stop: index 12 gives -18 + 24 =
        // 6 and index 7 gives -18 + 14 = -4. The three cases cover both ends and a point between.
        for (const auto& [index, sixths] : {std::pair{12u, 6}, std::pair{0u, -18}, std::pair{7u, -4}}) {
            SCOPED_TRACE(index);
            ASSERT_EQ(kOvStep_Done, SetIndex(comp, index)) << ErrorKind(comp);
            i64 onCamera = 0;
            ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kInternalFlashComp, &onCamera), 0);
            EXPECT_EQ(sixths, onCamera);
        }

        // The unit's status from its three properties.
        struct Unit {
            // These go to properties D120, D122 and D121 in that order; the number that changes
            // the status of a present unit is the last one, ready.
            i64 present, sort, ready;
            i32 value;
        };
        // A present unit gives 1 while not ready and 0 once ready; an absent one gives 2. The
        // absent case comes last, so it must replace the 0 read just before it.
        for (const Unit& u : {Unit{1, 0, 0, 1}, Unit{1, 0, 1, 0}, Unit{0, 0, 0, 2}}) {
            SCOPED_TRACE(testing::Message() << u.present << u.sort << u.ready);
            ASSERT_NE(sim.OvSimSetProperty(camera, ptp::dpc::kExternalFlashStatusD120, u.present), 0);
            ASSERT_NE(sim.OvSimSetProperty(camera, ptp::dpc::kExternalFlashStatusD122, u.sort), 0);
            ASSERT_NE(sim.OvSimSetProperty(camera, ptp::dpc::kExternalFlashStatusD121, u.ready), 0);
            // 9 is none of the expected statuses, so a get that reported success without filling
            // the value would be noticed.
            u32 value = 9;
            ASSERT_EQ(kOvStep_Done, Operate(bench.Find(kExternalStatus), kOvTARNCommand_CapGet,
                                            kOvTARNDataType_UnsignedPtr, Ptr(&value)));
            EXPECT_EQ(static_cast<u32>(u.value), value);
        }
    }
    // The map is shared by the tests, so the mode set above must not become another test's
    // starting point.
    g_siblingStartValues.clear();
}

// ---- on the scripted device control ----

class FlashClasses : public CamletScriptedTest {
protected:
    // The five classes as they are.
    PropertyBench& Bench() {
        // Each call replaces the previous bench, which ends references and capability pointers
        // taken from it. The caller still has to call Create().
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        WithFlashClasses(*bench_);
        return *bench_;
    }
    // One class with every sibling a fake the test moves (manual exposure, no flash blocks it).
    PropertyBench& BenchOf(u32 id) {
        g_siblingStartValues[kMode] = 3;
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents();
        // The class under test is left out of the fakes so that its id is registered only once, as
        // the real class. The other compensation is in neither group and so is absent from this
        // bench.
        for (u32 sibling : {kMode, kRecording, kHdr, kFlashMode, kSort, kInternalStatus, kExternalStatus, kNewTypeMode}) {
            if (sibling != id) bench_->WithSiblings({sibling});
        }
        WithCamletClass(*bench_, id);
        return *bench_;
    }
    // Changes only what the next read returns; the capability is not told. A test follows it with
    // a get, a Push or a sibling change to make the class look. The value is captured by copy, so
    // the answer stays valid after this call returns.
    void CameraHolds(u32 id, i32 value) {
        control_->Answer(CamletGetSlotOf(id), [value](ov::DeviceValueRecord& r) { r.value.current = value; });
    }
    // Siblings are pushed one by one in list order, so the class passes through mixed states on
    // the way. Check it only after the whole list has been pushed. Each id must be a fake of the
    // current bench.
    void Move(std::initializer_list<std::pair<u32, i32>> siblings) {
        for (const auto& [id, value] : siblings) bench_->Sibling(id).Push(value);
    }
};

TEST_F(FlashClasses, TheFactoryBuildsEachWhichDescribesItself) {
    ASSERT_TRUE(Bench().Create()) << bench_->Object().error.GetCode();
    // The third column is the visibility, as the ReadOnlyNow bit in the attached unit's row shows:
    // that compensation starts out unavailable until a suitable sort and mode are pushed.
    const CapInfoRow rows[] = {
        {kInternalComp, kOvTARNCapType_Range, 4, 6, "Internal Flash Comp"},
        {kInternalStatus, kOvTARNCapType_Unsigned, 5, 2, "Internal Flash Status"},
        {kExternalComp, kOvTARNCapType_Range, 4 | kOvCapVisibility_ReadOnlyNow, 2, "External Flash Comp"},
        {kExternalStatus, kOvTARNCapType_Unsigned, 5, 2, "Flash Status"},
        {kNewTypeMode, kOvTARNCapType_Enum, 4, 10, "External New Type Flash Mode"},
    };
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
    const TARNRangeRecord internal = RangeOf(Cap(kInternalComp));
    // Thirteen steps mean twelve intervals over the four stops from -3 to 1, hence a third of a
    // stop each.
    EXPECT_EQ(13u, internal.stepCount);
    EXPECT_DOUBLE_EQ(-3.0, internal.minimum);
    EXPECT_DOUBLE_EQ(1.0, internal.maximum);
    EXPECT_EQ(37u, RangeOf(Cap(kExternalComp)).stepCount);
    EXPECT_EQ((std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 7, 8}), ListedValues(Cap(kNewTypeMode)));
}

TEST_F(FlashClasses, TheBuiltInCompensationIsClampedIntoItsRange) {
    ASSERT_TRUE(BenchOf(kInternalComp).Create());
    // The camera value is in sixths. -24 lies below the range and is held as -18, 7 lies above it
    // and is held as 6, while 4 and the lower limit -18 pass unchanged.
    struct Case {
        i32 camera;
        double stops;
        i32 kept;
    };
    for (const Case& c : {Case{-24, -3.0, -18}, Case{4, 4.0 / 6.0, 4}, Case{7, 1.0, 6}, Case{-18, -3.0, -18}}) {
        SCOPED_TRACE(c.camera);
        CameraHolds(kInternalComp, c.camera);
        // No report or notice is sent after the camera's value changes, so the capability has to
        // pick it up through these gets themselves.
        RangeOf(Cap(kInternalComp));
        EXPECT_DOUBLE_EQ(c.stops, RealOf(Cap(kInternalComp)));
        // The clamped number must be the one held, and not merely a limited display of a raw -24
        // or 7.
        EXPECT_EQ(c.kept, Sixths(Cap(kInternalComp)));
    }
}

TEST_F(FlashClasses, TheBuiltInCompensationIsSetOnlyWhereTheFlashesAndModesAllowIt) {
    ASSERT_TRUE(BenchOf(kInternalComp).Create());
    struct Case {
        i32 internal, external, mode, recording, hdr, flashMode, sort;
        bool settable;
    };
    // Both statuses at 2 withdraw Set, while the built-in one alone at 2 does not. Flash mode 1
    // blocks only together with external status 2 or sort 4: with sort 2 Set stays, and with flash
    // mode 0 neither condition matters. Modes 5, 13 and 17, recording 1 and HDR 1 each block
    // alone.
    const Case cases[] = {
        {0, 0, 3, 0, 0, 0, 0, true},   {2, 2, 3, 0, 0, 0, 0, false}, {2, 0, 3, 0, 0, 0, 0, true},
        {0, 0, 13, 0, 0, 0, 0, false}, {0, 0, 5, 0, 0, 0, 0, false}, {0, 0, 17, 0, 0, 0, 0, false},
        {0, 0, 3, 1, 0, 0, 0, false},  {0, 0, 3, 0, 1, 0, 0, false}, {0, 2, 3, 0, 0, 1, 0, false},
        {0, 2, 3, 0, 0, 0, 0, true},   {0, 0, 3, 0, 0, 1, 4, false}, {0, 0, 3, 0, 0, 0, 4, true},
        {0, 0, 3, 0, 0, 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.internal << c.external << " " << c.mode << " " << c.recording << c.hdr
                                        << c.flashMode << c.sort);
        // All seven siblings are pushed for every row, so nothing is left over from the row
        // before.
        Move({{kInternalStatus, c.internal}, {kExternalStatus, c.external}, {kMode, c.mode}, {kRecording, c.recording},
              {kHdr, c.hdr}, {kFlashMode, c.flashMode}, {kSort, c.sort}});
        EXPECT_EQ(c.settable, Settable(Cap(kInternalComp)));
    }
}

TEST_F(FlashClasses, ANoticeReadsTheCameraAgainAndSendsOneEvent) {
    ASSERT_TRUE(BenchOf(kInternalComp).Create());
    // Drops the events raised by creation, so that the first row sees only its own.
    bench_->TakeEvents();
    NoticeCounter counter;
    // The counter lives on this function's stack, so it has to be detached before the test
    // returns; the bench outlives it.
    QueryRef<IOvIDObserverSubject>(Cap(kInternalComp), kOvIID_IDObserverSubject)->Attach(&counter);
    struct Case {
        u32 sibling;
        i32 value;
        i32 camera;
        Events events;
        size_t told;
    };
    // The rows build on each other: each starts from the availability and value the previous one
    // left. When Set and the value change together, the single description event stands for both,
    // yet the observers are still told. Recording 2 leaves Set alone, unlike recording 1, so only
    // the value is reported.
    const Case cases[] = {
        {kHdr, 1, 0, {{kOvCapEvent_AvailabilityChanged, kInternalComp}}, 0},  // Set withdrawn, value unchanged
        {kHdr, 0, 3, {{kOvCapEvent_DescriptionChanged, kInternalComp}}, 1},   // Set back and a new value
        {kRecording, 2, -6, {{kOvCapEvent_ValueChanged, kInternalComp}}, 1},  // only the value
        {kRecording, 3, -6, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.sibling << std::dec << " " << c.value);
        counter.ids.clear();
        // The new camera value must be in place before the push, because the push is what triggers
        // the read.
        CameraHolds(kInternalComp, c.camera);
        bench_->Sibling(c.sibling).Push(c.value);
        EXPECT_EQ(c.events, bench_->TakeEvents());
        EXPECT_EQ(c.told, counter.ids.size());
    }
    // The first evaluation neither reads nor tells.
    const int reads = control_->CallsTo(CamletGetSlotOf(kInternalComp));
    // The last argument 0 marks the first evaluation. It must succeed while the read count taken
    // just before stays the same.
    EXPECT_TRUE(Notice(Cap(kInternalComp), kHdr, 0));
    EXPECT_EQ(reads, control_->CallsTo(CamletGetSlotOf(kInternalComp)));
    QueryRef<IOvIDObserverSubject>(Cap(kInternalComp), kOvIID_IDObserverSubject)->Detach(&counter);
}

TEST_F(FlashClasses, TheAttachedUnitsCompensationShowsOnlyForSortTwo) {
    ASSERT_TRUE(BenchOf(kExternalComp).Create());
    struct Case {
        i32 sort, mode;
        bool shown;
    };
    // Sort 2 is necessary but not sufficient: modes 1, 2, 3 and 5 show the compensation, modes 0
    // and 4 hide it. Sorts 3 and 4 hide it even with mode 1, and sort 0 even with mode 5.
    const Case cases[] = {{2, 1, true}, {2, 2, true}, {2, 3, true}, {2, 5, true}, {2, 4, false},
                          {2, 0, false}, {4, 1, false}, {3, 1, false}, {0, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sort << " " << c.mode);
        Move({{kSort, c.sort}, {kNewTypeMode, c.mode}});
        EXPECT_EQ(c.shown, !ShownUnavailable(Cap(kExternalComp)));
        // Being shown never makes it writable; this holds in the shown rows as well as the hidden
        // ones.
        EXPECT_FALSE(Settable(Cap(kExternalComp)));
    }
}

TEST_F(FlashClasses, TheUnitsStatusIsMappedAndAnUnknownOneIsRefusedWithAKind) {
    ASSERT_TRUE(BenchOf(kExternalStatus).Create());
    // The index is the camera's raw status. The pattern 2, 1, 0 repeats, so status 4 is read as 1,
    // the same as status 1.
    const u32 expected[] = {2, 1, 0, 2, 1, 0};
    for (i32 status = 0; status < 6; ++status) {
        SCOPED_TRACE(status);
        CameraHolds(kExternalStatus, status);
        u32 value = 9;
        ASSERT_EQ(kOvStep_Done,
                  Operate(Cap(kExternalStatus), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
        EXPECT_EQ(expected[status], value);
    }
    // 6 is the first value past the map and -1 lies below it. The low 16 bits of 0x10000 are 0, so
    // a class that cut the value to 16 bits would wrongly accept it as status 0.
    for (i32 status : {6, -1, 0x10000}) {
        SCOPED_TRACE(status);
        // What an earlier failure left must not stand in for this one.
        QueryRef<IOvError>(Cap(kExternalStatus), kOvIID_Error)->Set(0, 0, 0);
        CameraHolds(kExternalStatus, status);
        u32 value = 9;
        EXPECT_EQ(kOvStep_Failed,
                  Operate(Cap(kExternalStatus), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
        u32 kind = 0, location = 0, extra = 0;
        QueryRef<IOvError>(Cap(kExternalStatus), kOvIID_Error)->Get(&kind, &location, &extra);
        EXPECT_EQ(kOvErrorKind_BadValue, kind);
        EXPECT_NE(0u, location);
        // A failed get must leave the caller's variable as it was.
        EXPECT_EQ(9u, value);
        EXPECT_FALSE(Push(Cap(kExternalStatus))) << "a camera report of it fails too";
    }
}

TEST_F(FlashClasses, TheNewTypeModeIsReadAgainWhenTheUnitChangesAndNeverWritten) {
    // Set before Create, because the mode is already read during initialization.
    CameraHolds(kNewTypeMode, 3);
    ASSERT_TRUE(BenchOf(kNewTypeMode).Create());
    EXPECT_EQ(3, ValueOf(Cap(kNewTypeMode))) << "read at Initialize";
    bench_->TakeEvents();
    NoticeCounter counter;
    QueryRef<IOvIDObserverSubject>(Cap(kNewTypeMode), kOvIID_IDObserverSubject)->Attach(&counter);

    CameraHolds(kNewTypeMode, 5);
    bench_->Sibling(kSort).Push(2);
    EXPECT_EQ((Events{{kOvCapEvent_ValueChanged, kNewTypeMode}}), bench_->TakeEvents());
    // The push causes another read, but the camera still holds 5, so there is neither an event nor
    // a second notice; the count below stays at 1.
    bench_->Sibling(kExternalStatus).Push(1);
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "the same mode";
    EXPECT_EQ(1u, counter.ids.size());

    // A camera report: read again, observers told, no event.
    CameraHolds(kNewTypeMode, 9);
    // Unlike a sibling change, a report on the capability itself raises no event even though the
    // mode moved from 5 to 9.
    EXPECT_TRUE(Push(Cap(kNewTypeMode), 1));
    EXPECT_EQ(2u, counter.ids.size());
    EXPECT_TRUE(bench_->TakeEvents().empty());
    // The nine entries have the indexes 0 to 8, so index 9 points past the last one.
    EXPECT_EQ(9u, CurrentIndex(Cap(kNewTypeMode))) << "a mode the list lacks: no current entry";

    // From here each read fails with 21. Both ways into a read, the camera report and the sibling
    // notice, must return failure and keep that number as the error kind.
    control_->Fail(CamletGetSlotOf(kNewTypeMode), 21);
    EXPECT_FALSE(Push(Cap(kNewTypeMode)));
    EXPECT_FALSE(Notice(Cap(kNewTypeMode), kSort));
    EXPECT_EQ(21u, ErrorKind(Cap(kNewTypeMode)));
    // Index 1 is a valid entry, so the refusal concerns writing as such. Its own kind replaces the
    // 21 left by the failed read.
    EXPECT_EQ(kOvStep_Failed, SetIndex(Cap(kNewTypeMode), 1));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kNewTypeMode)));
    QueryRef<IOvIDObserverSubject>(Cap(kNewTypeMode), kOvIID_IDObserverSubject)->Detach(&counter);
}

}  // namespace
}  // namespace ov::curlew::proptest
