// The movie recording, shutter and slot settings on the scripted device control: each class built
// with its ids and texts; when each refuses Set (one table of sibling states); the dynamic range's
// levels and its report events; the noise reduction's Set by the camera's flag; the camera lists'
// choices of current and default entry (an empty list, unlisted values, the external recording
// control's default past the list's end); the exposure base for highlights in sixths.
#include <gtest/gtest.h>

#include <utility>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "capabilities/moviesettings/ShutterAndSlotSettings.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;

constexpr u32 kTonalift = kOvCapId_MovieActive_Tonalift;
constexpr u32 kAttenuator = kOvCapId_MovieAttenuator;
constexpr u32 kCcd = kOvCapId_MovieCCDDataMode;
constexpr u32 kFileType = kOvCapId_MovieFileType;
constexpr u32 kMetering = kOvCapId_MovieMeteringMode;
constexpr u32 kNoise = kOvCapId_MovieNoiseReductionHighISO;
constexpr u32 kCurtain = kOvCapId_ElectronicFrontCurtainShutterEx;
constexpr u32 kStabiliser = kOvCapId_ElectronicSG;
constexpr u32 kHighlight = kOvCapId_ExpBaseHighlight;
constexpr u32 kExternal = kOvCapId_ExternalRecordingControl;
constexpr u32 kFlicker = kOvCapId_FlickerReductionSetting;
constexpr u32 kLockOn = kOvCapId_AFLockOnAcross;
constexpr u32 kSlot = kOvCapId_PrimarySlot;
constexpr u32 kSet = kOvTARNCapOperation_Set;

// SetUp scripts a read for each id here, so a class added to this array also needs a place in
// kLists if the camera answers it with a list.
constexpr u32 kAll[] = {kTonalift, kAttenuator, kCcd,   kFileType, kMetering, kNoise, kCurtain,
                        kStabiliser, kHighlight, kExternal, kFlicker, kLockOn, kSlot};
// The classes whose read is answered from lists; the others get a plain value and the flag.
constexpr u32 kLists[] = {kAttenuator, kFileType, kCurtain, kExternal};

// The scripted camera's state lives in values, lists and flag. The read answers look there at the
// moment of the read, so a test changes the camera by assigning to these members, and then uses
// Push or a get to make the capability notice.
class CaptureAndSlotSettings : public ScriptedBenchTest {
protected:
    void SetUp() override {
        ScriptedBenchTest::SetUp();
        // Every read says the camera lets the property be set.
        for (u32 id : kAll) {
            const bool list = std::find(std::begin(kLists), std::end(kLists), id) != std::end(kLists);
            // Runs at each later read, hence the copies of id and list and the live access through
            // this. An id with no entry in values reads as 0, because the map's operator[] inserts
            // a zero.
            control_->Answer(GetSlotOf(id), [this, id, list](DeviceValueRecord& r) {
                if (list) {
                    lists[id].FillInto(r);
                } else {
                    r.value.current = values[id];
                    r.value.flag = flag;
                }
            });
        }
        for (u32 id : kLists) lists[id] = ScriptedList{.current = 1, .values = {0, 1, 2}, .defaultValue = 0};
        // The flicker setting refuses Set at 2, as the table of sibling states shows; 3 lets it be
        // set, so it serves as this sibling's rest.
        g_siblingStartValues[kOvCapId_ExposureDelayEx] = 3;
    }

    // The default mask of 1 is one under which screen sizes 22 and 23 refuse Set, and the table of
    // sibling states relies on that. A second call discards the earlier bench, so a test can build
    // several in a loop.
    PropertyBench& Bench(const std::vector<u32>& classes, u32 modelMask = 1) {
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->Object().caps.SetMask(modelMask);
        bench_->WithEvents()
            .WithSiblings({kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode, kOvCapId_MovieLogOutput,
                           kOvCapId_MovieScreenSize, kOvCapId_MovieRecMicrophone, kOvCapId_LensType,
                           kOvCapId_LiveViewPhotoShootingMode, kOvCapId_HDRMode, kOvCapId_ExposureDelayEx,
                           kOvCapId_ExposureMode, kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3})
            .WithBooleanSibling(kOvCapId_LockExposure);
        for (u32 id : classes) bench_->With(ClassIdOf(id), id);
        return *bench_;
    }
    bool Settable(u32 id) { return (Operations(Cap(id)) & kSet) != 0; }
    const COvCapEnumBase& List(u32 id) { return *bench_->As<COvCapEnumUnsignedLong>(id); }

    std::map<u32, i32> values;
    std::map<u32, ScriptedList> lists;
    // Shared by all the plain-value classes: changing it changes the camera's permission for each
    // of them. A list carries its own in settable.
    u8 flag = 1;
};

TEST_F(CaptureAndSlotSettings, EveryClassIsBuiltByTheFactoryAndDescribesItself) {
    constexpr u32 kEnum = kOvTARNCapType_Enum;
    constexpr u32 kUnsigned = kOvTARNCapType_Unsigned;
    const CapInfoRow rows[] = {
        {kTonalift, kUnsigned, 4, 22, "Movie Active Tonalift"},
        {kAttenuator, kEnum, 4, 14, "MovieAttenuator"},
        {kCcd, kUnsigned, 4, 22, "Movie CCD Data Mode"},
        {kFileType, kEnum, 4, 14, "MovieFileType"},
        {kMetering, kUnsigned, 5, 22, "Movie Metering Mode"},
        {kNoise, kUnsigned, 4, 18, "Movie Noise Reduction High ISO"},
        {kCurtain, kEnum, 4, 14, "Electronic Front Curtain ShutterEx"},
        {kStabiliser, kUnsigned, 4, 22, "Electronic SG"},
        {kHighlight, kOvTARNCapType_Range, 4, 6, "Exposure Base Highlight"},
        {kExternal, kEnum, 4, 14, "ExternalRecordingControl"},
        {kFlicker, kUnsigned, 4, 22, "Flicker Reduction Setting"},
        {kLockOn, kUnsigned, 4, 22, "AF Lock On Across"},
        {kSlot, kUnsigned, 4, 22, "Primary Slot"},
    };
    ASSERT_TRUE(Bench({std::begin(kAll), std::end(kAll)}).Create()) << bench_->Object().error.GetCode();
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
    // values has no entry for this id, so the scripted camera would answer 0; the 3 is the class's
    // own starting value.
    EXPECT_EQ(3, ValueOf(Cap(kLockOn))) << "AF lock-on across starts at 3 before any read";
    u32 value = 0;
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kLockOn), kOvTARNCommand_CapGetDefault, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(3u, value);
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

TEST_F(CaptureAndSlotSettings, EachClassRefusesSetInItsOwnSiblingStates) {
    struct Case {
        u32 id;
        std::vector<std::pair<u32, i32>> siblings;
        bool refused;
    };
    // The rows with false mark the edges of the rules. Size 20 is allowed between the refused 19
    // and 23 for the CCD data mode, and size 18 is allowed next to the refused 17 for the
    // attenuator. MovRecInCardStatus 1 alone does not stop the attenuator; together with
    // microphone value 4 it does.
    const Case cases[] = {
        {kTonalift, {{kOvCapId_MovieLogOutput, 1}}, true},
        {kTonalift, {{kOvCapId_ExposureMode, 5}}, true},
        {kNoise, {{kOvCapId_MovieLogOutput, 1}}, true},
        {kNoise, {{kOvCapId_ExposureMode, 5}}, false},
        {kCcd, {{kOvCapId_MovieScreenSize, 19}}, true},
        {kCcd, {{kOvCapId_MovieScreenSize, 20}}, false},
        {kCcd, {{kOvCapId_MovieScreenSize, 23}}, true},
        {kCcd, {{kOvCapId_LensType, 0x1000}}, true},
        {kMetering, {{kOvCapId_ExposureMode, 13}}, true},
        {kMetering, {{kOvCapId_ExposureMode, 4}}, false},
        {kMetering, {{kOvCapId_LockExposure, 1}}, true},
        {kAttenuator, {{kOvCapId_MovRecInCardStatus, 1}}, false},
        {kAttenuator, {{kOvCapId_MovRecInCardStatus, 1}, {kOvCapId_MovieRecMicrophone, 4}}, true},
        {kAttenuator, {{kOvCapId_MovieScreenSize, 17}}, true},
        {kAttenuator, {{kOvCapId_MovieScreenSize, 18}}, false},
        {kFileType, {{kOvCapId_MovRecInCardStatus, 1}}, true},
        {kCurtain, {{kOvCapId_LiveViewPhotoShootingMode, 1}}, true},
        {kCurtain, {{kOvCapId_ExposureMode, 5}}, true},
        {kStabiliser, {{kOvCapId_MovieScreenSize, 16}}, true},
        {kStabiliser, {{kOvCapId_MovieScreenSize, 22}}, true},
        {kHighlight, {{kOvCapId_MovRecInCardStatus, 1}}, true},
        {kExternal, {{kOvCapId_SpotWBMode, 1}}, true},
        {kFlicker, {{kOvCapId_ExposureDelayEx, 2}}, true},
        {kFlicker, {{kOvCapId_HDRMode, 1}}, true},
        {kFlicker, {{kOvCapId_LiveViewPhotoShootingMode, 1}}, true},
        {kLockOn, {{kOvCapId_SpotWBMode, 1}}, true},
        {kSlot, {{kOvCapId_HDRMode, 2}}, true},
        {kSlot, {{kOvCapId_LiveViewPhotoShootingMode, 1}}, false},
    };
    ASSERT_TRUE(Bench({std::begin(kAll), std::end(kAll)}).Create()) << bench_->Object().error.GetCode();
    u32 value = 0;
    // Noise reduction stays unsettable until a get has read the camera's flag, so without these
    // reads the check that every class is settable at rest would fail.
    for (u32 id : {kTonalift, kNoise}) {
        Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value));  // takes the flag
    }
    for (u32 id : kAll) EXPECT_TRUE(Settable(id)) << id << " is settable with every sibling at rest";
    bench_->TakeEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " " << c.siblings.back().first);
        for (const auto& [sibling, v] : c.siblings) bench_->Sibling(sibling).Push(v);
        EXPECT_EQ(c.refused, !Settable(c.id));
        // One sibling can matter to several classes, as HDRMode does to the flicker setting and
        // the slot, so only the events of the class in the row are kept.
        const Events mine = EventsOf(bench_->TakeEvents(), c.id);
        // A refusal must be told exactly once, even when two siblings are pushed: for the
        // attenuator the first push changes nothing and the second withdraws Set. An allowed state
        // must cause no event for the class.
        const Events expected = c.refused ? Events{{kOvCapEvent_AvailabilityChanged, c.id}} : Events{};
        EXPECT_EQ(expected, mine);
        for (const auto& [sibling, v] : c.siblings) {
            // Back to rest before the next row, since all rows share one bench. ExposureDelayEx
            // rests at 3, because SetUp starts it there and not at 0.
            bench_->Sibling(sibling).Push(sibling == kOvCapId_ExposureDelayEx ? 3 : 0);
        }
        EXPECT_TRUE(Settable(c.id));
        bench_->TakeEvents();
    }
}

TEST_F(CaptureAndSlotSettings, ScreenSizes22And23RefuseOnlyOnTheModelsThatLackThem) {
    // With mask 0, size 22 leaves both classes settable; with mask 1 or 2 both refuse.
    for (u32 mask : {0u, 1u, 2u}) {
        SCOPED_TRACE(mask);
        g_siblingStartValues[kOvCapId_MovieScreenSize] = 22;
        ASSERT_TRUE(Bench({kStabiliser, kCcd}, mask).Create());
        EXPECT_EQ(mask != 0, !Settable(kStabiliser));
        EXPECT_EQ(mask != 0, !Settable(kCcd));
    }
}

TEST_F(CaptureAndSlotSettings, TheDynamicRangeTakesLevelsUpToFiveAndReportsChangesInOrder) {
    values[kTonalift] = 2;
    ASSERT_TRUE(Bench({kTonalift}).Create()) << bench_->Object().error.GetCode();
    EXPECT_TRUE(Settable(kTonalift));
    // Clears the log so that the Set calls counted below are those of the two attempts: 6 must be
    // turned down before a Set reaches the camera, and 5, the highest level, must reach it once.
    control_->calls.clear();
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kTonalift), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 6));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kTonalift)));
    EXPECT_EQ(0, control_->CallsTo(SetSlotOf(kTonalift)));
    EXPECT_EQ(2, ValueOf(Cap(kTonalift)));
    EXPECT_EQ(kOvStep_Done, Operate(Cap(kTonalift), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 5));
    ASSERT_EQ(1, control_->CallsTo(SetSlotOf(kTonalift)));
    // back() is the last call made, so this also shows that no read of the new value follows the
    // Set.
    EXPECT_EQ(5, control_->calls.back().record.value.current);
    bench_->TakeEvents();

    // A report of a new value that the camera no longer lets be set: 4, 267, 6; no observer told.
    NoticeCounter counter;
    QueryRef<IOvIDObserverSubject>(Cap(kTonalift), kOvIID_IDObserverSubject)->Attach(&counter);
    // The value and the permission change together, so that a single Push yields all three events;
    // the queue is compared unfiltered to fix their order.
    values[kTonalift] = 1;
    flag = 0;
    ASSERT_TRUE(Push(Cap(kTonalift), 77));
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kTonalift},
                      {kOvCapEvent_AvailabilityChanged, kTonalift},
                      {kOvCapEvent_ValueChanged, kTonalift}}),
              bench_->TakeEvents());
    EXPECT_TRUE(counter.ids.empty());
    EXPECT_FALSE(Settable(kTonalift));
    // The subject was given the address of a local, so it is detached before the counter goes out
    // of scope.
    QueryRef<IOvIDObserverSubject>(Cap(kTonalift), kOvIID_IDObserverSubject)->Detach(&counter);
}

TEST_F(CaptureAndSlotSettings, NoiseReductionIsSettableOnlyOnceAGetHasReadTheCamerasFlag) {
    ASSERT_TRUE(Bench({kNoise}).Create()) << bench_->Object().error.GetCode();
    // flag is already 1 at this point, so the refusal shows that building the class does not take
    // it over.
    EXPECT_FALSE(Settable(kNoise));
    u32 defaultValue = 0;
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kNoise), kOvTARNCommand_CapGetDefault, kOvTARNDataType_UnsignedPtr, Ptr(&defaultValue)));
    EXPECT_EQ(1u, defaultValue);
    u32 value = 0;
    // 1 comes first because the class starts out unsettable: each get then turns the permission
    // over and must cause exactly one event. The scripted value stays 0 throughout, and no value
    // event is expected.
    for (u8 f : {u8{1}, u8{0}}) {
        flag = f;
        ASSERT_EQ(kOvStep_Done, Operate(Cap(kNoise), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
        EXPECT_EQ(f == 1, Settable(kNoise));
        EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, kNoise}}), bench_->TakeEvents());
    }
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kNoise), kOvTARNCommand_CapGet, kOvTARNDataType_Unsigned, 0));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kNoise)));
}

TEST_F(CaptureAndSlotSettings, CameraListsChooseTheirCurrentAndDefaultEntries) {
    // Each class gets a different mismatch between value and list. An index equal to the list's
    // size means no entry: for {1, 2} and the value 3, the file type reads 0, finds no 0 in the
    // list and reports index 2.
    lists[kAttenuator] = ScriptedList{.current = 4, .values = {}, .defaultValue = 4};
    lists[kFileType] = ScriptedList{.current = 3, .values = {1, 2}, .defaultValue = 1};
    lists[kCurtain] = ScriptedList{.current = 7, .values = {1, 2, 3}, .defaultValue = 9};
    lists[kExternal] = ScriptedList{.current = 7, .values = {1, 2}, .defaultValue = 2};
    ASSERT_TRUE(Bench({std::begin(kLists), std::end(kLists)}).Create()) << bench_->Object().error.GetCode();

    EXPECT_EQ(std::vector<u32>{0}, ListedValues(Cap(kAttenuator))) << "an empty list offers 0";
    EXPECT_EQ(0, ValueOf(Cap(kAttenuator)));
    EXPECT_EQ(0, ValueOf(Cap(kFileType))) << "an unlisted value reads as 0";
    EXPECT_EQ(2u, List(kFileType).CurrentIndex()) << "0 is not listed either: no current entry";
    EXPECT_EQ(1u, List(kCurtain).DefaultIndex()) << "no reported default: the entry of 2";
    EXPECT_EQ(1u, List(kCurtain).CurrentIndex()) << "an unlisted value takes the default entry";
    EXPECT_EQ(1u, List(kExternal).CurrentIndex());
    EXPECT_EQ(2, ValueOf(Cap(kExternal)));

    // Neither 2 nor the default listed: the first entry.
    lists[kCurtain] = ScriptedList{.current = 7, .values = {5, 6}, .defaultValue = 9};
    ASSERT_TRUE(Push(Cap(kCurtain)));
    EXPECT_EQ(0u, List(kCurtain).DefaultIndex());
    EXPECT_EQ(0u, List(kCurtain).CurrentIndex());

    // The external control's default past the list's end: raw value 0, no current entry, no read
    // beyond the list.
    lists[kExternal] = ScriptedList{.current = 7, .values = {1, 2}, .defaultValue = 5};
    ASSERT_TRUE(Push(Cap(kExternal)));
    EXPECT_EQ(2u, List(kExternal).CurrentIndex());
    EXPECT_EQ(2u, List(kExternal).DefaultIndex());
    // Unlike the attenuator's, this empty list stays empty: its size is 0, and index 0 is then the
    // mark for no entry, not a first entry.
    lists[kExternal] = ScriptedList{.current = 7, .values = {}, .defaultValue = 0};
    ASSERT_TRUE(Push(Cap(kExternal)));
    EXPECT_EQ(0u, List(kExternal).ListSize());
    EXPECT_EQ(0u, List(kExternal).CurrentIndex());
}

TEST_F(CaptureAndSlotSettings, TheExternalControlTellsAReportedValueOnce) {
    ASSERT_TRUE(Bench({kExternal}).Create()) << bench_->Object().error.GetCode();
    NoticeCounter counter;
    QueryRef<IOvIDObserverSubject>(Cap(kExternal), kOvIID_IDObserverSubject)->Attach(&counter);
    bench_->TakeEvents();
    lists[kExternal].current = 2;
    ASSERT_TRUE(Push(Cap(kExternal)));
    EXPECT_EQ((Events{{kOvCapEvent_ValueChanged, kExternal}}), bench_->TakeEvents());
    EXPECT_EQ(1u, counter.ids.size());
    EXPECT_EQ(2, ValueOf(Cap(kExternal)));

    // The camera withdraws its permission with a new value: the operations are what is told.
    lists[kExternal].current = 1;
    lists[kExternal].settable = 0;
    ASSERT_TRUE(Push(Cap(kExternal)));
    EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, kExternal}}), bench_->TakeEvents());
    EXPECT_FALSE(Settable(kExternal));
    QueryRef<IOvIDObserverSubject>(Cap(kExternal), kOvIID_IDObserverSubject)->Detach(&counter);
}

// Host events and observer notices are checked separately. The same report, a change from 1 to 2,
// is made for each list class; only the shutter curtain and the external recording control pass it
// to their observers.
TEST_F(CaptureAndSlotSettings, AReportedValueReachesTheObserversOfTheShutterListsOnlyNotTheMovieRecordingOnes) {
    struct Case {
        u32 id;
        bool observersTold;
    };
    const Case cases[] = {{kAttenuator, false}, {kFileType, false}, {kCurtain, true}, {kExternal, true}};
    ASSERT_TRUE(Bench({std::begin(kLists), std::end(kLists)}).Create()) << bench_->Object().error.GetCode();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        NoticeCounter counter;
        QueryRef<IOvIDObserverSubject>(Cap(c.id), kOvIID_IDObserverSubject)->Attach(&counter);
        bench_->TakeEvents();
        lists[c.id].current = 2;
        ASSERT_TRUE(Push(Cap(c.id)));
        EXPECT_EQ(2, ValueOf(Cap(c.id)));
        EXPECT_EQ((Events{{kOvCapEvent_ValueChanged, c.id}}), bench_->TakeEvents()) << "the host is told in any case";
        EXPECT_EQ(c.observersTold ? 1u : 0u, counter.ids.size());
        QueryRef<IOvIDObserverSubject>(Cap(c.id), kOvIID_IDObserverSubject)->Detach(&counter);
    }
}

TEST_F(CaptureAndSlotSettings, TheHighlightBaseIsKeptInSixthsWithinOneStop) {
    ASSERT_TRUE(Bench({kHighlight}).Create()) << bench_->Object().error.GetCode();
    auto* highlight = bench_->As<COvCapExpBaseHighlight>(kHighlight);
    // camera is the raw report in sixths and device the value kept after limiting it to -6..6.
    // Then stops is device / 6 and step is device + 6: a report of 9 is kept as 6, giving 1.0 stop
    // and step 12, and -8 is kept as -6, giving -1.0 and step 0.
    struct Case {
        i32 camera;
        double stops;
        u32 step;
        i32 device;
    };
    for (const Case& c : {Case{3, 0.5, 9, 3}, Case{9, 1.0, 12, 6}, Case{-8, -1.0, 0, -6}, Case{-1, -1.0 / 6, 5, -1}}) {
        SCOPED_TRACE(c.camera);
        values[kHighlight] = c.camera;
        // No Push precedes this, so the range get itself has to pick up the new camera value.
        const TARNRangeRecord r = RangeOf(Cap(kHighlight));
        EXPECT_DOUBLE_EQ(c.stops, RealOf(Cap(kHighlight)));
        EXPECT_EQ(c.step, r.stepIndex);
        EXPECT_EQ(c.device, highlight->DeviceValue());
    }
    // The way back subtracts 6: step 7 writes 7 - 6 = 1. The two end steps, 12 and 0, write the
    // limits 6 and -6.
    for (const auto& [step, written] : {std::pair<u32, i32>{1, -5}, {7, 1}, {12, 6}, {0, -6}}) {
        control_->calls.clear();
        ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kHighlight), step));
        ASSERT_EQ(1, control_->CallsTo(SetSlotOf(kHighlight))) << step;
        EXPECT_EQ(written, control_->calls.back().record.value.current) << step;
    }
    // Steps run from 0 to 12, thirteen in all, so 13 is the first one past the end.
    EXPECT_EQ(kOvStep_Failed, SetIndex(Cap(kHighlight), 13));
}

}  // namespace
}  // namespace ov::proptest
