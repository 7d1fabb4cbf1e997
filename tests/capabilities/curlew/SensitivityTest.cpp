// Camlet's sensitivity and ISO-auto limits on the scripted device control: "Auto" by exposure mode and
// the camera's automatic flag, a value the list lacks, when each may be set, and how "Auto" is written.
#include <string>

#include "CamletSettingTest.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"

namespace ov::curlew::proptest {
namespace {

using Texts = std::vector<std::string>;

constexpr u32 kSensitivity = kOvCapId_Sensitivity;
// The value the property reports for the "Auto" entry. It is not among the camera's values 2, 6
// and 31, so a result of 41 can come from the flag alone, not from a listed sensitivity.
constexpr i32 kAuto = 41;

// The scripted answers read the fixture's fields at each request. A test therefore moves the
// camera by assigning camera.current or autoFlag, and the property notices nothing until it next
// reads. What the first read should find has to be assigned before Create.
class SensitivityTest : public CamletSettingTest {
protected:
    void SetUp() override {
        CamletSettingTest::SetUp();
        control_->Answer(WrapperPosition::GetSensitivity, [this](ov::DeviceValueRecord& r) { camera.FillInto(r); });
        control_->Answer(WrapperPosition::GetSensitivityAuto,
                         [this](ov::DeviceValueRecord& r) { r.value.current = autoFlag; });
    }
    // The three lists are the classes under test, the integer siblings and the boolean siblings.
    // The bench is also kept in bench_, which is how the tests reach it after Create.
    PropertyBench& SensitivityBench() {
        return Bench({kSensitivity}, {kOvCapId_ExposureMode, kOvCapId_EffectMode},
                     {kOvCapId_InfoDisplayErrStatus});
    }
    IOvUnknown* Sensitivity() { return Cap(kSensitivity); }

    ScriptedList camera{6, 1, {2, 6, 31}, 31};  // "200", "400", "100"; the camera has 400
    i32 autoFlag = 0;
};

TEST_F(SensitivityTest, AutoLeadsTheListFromMode4OnAndIsTheValueWhileTheCameraChoosesItself) {
    struct Case {
        const char* name;
        i32 mode;
        i32 flag;
        Texts labels;
        i32 value;
    };
    const Texts withAuto = {"Auto", "200", "400", "100"};
    const Texts plain = {"200", "400", "100"};
    // The first row shows that the flag counts for nothing below mode 4: it is on, yet the value
    // is the camera's 6. In the last row -1 taken as unsigned is 4294967295, which passes a lower
    // bound of 4, where a signed comparison would drop "Auto" from the list.
    const Case cases[] = {
        {"mode 3, the flag on", 3, 1, plain, 6},
        {"mode 4, the flag on", 4, 1, withAuto, kAuto},
        {"mode 4, the flag off", 4, 0, withAuto, 6},
        {"a mode above any, taken as unsigned", -1, 1, withAuto, kAuto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start values go in before the bench is built, so that the siblings already have the
        // case's mode when the property makes its first list. The reset at the end of the loop
        // gives the next case a property without earlier state.
        g_siblingStartValues = {{kOvCapId_ExposureMode, c.mode}};
        autoFlag = c.flag;
        ASSERT_TRUE(SensitivityBench().Create()) << bench_->Object().error.GetCode();
        EXPECT_EQ(c.labels, Labels(Sensitivity()));
        EXPECT_EQ(c.value, ValueOf(Sensitivity()));
        bench_.reset();
    }
}

TEST_F(SensitivityTest, LeavingTheAutomaticModesDropsAutoWithEvent4AndAQuietNoticeFiresNothing) {
    // The mode's fake tells nobody: the test sends each notice itself.
    g_siblingStartValues = {{kOvCapId_ExposureMode, 4}};
    autoFlag = 1;
    // Built by hand rather than through SensitivityBench, because the exposure mode has to be a
    // sibling without a subject. With an ordinary one the Push itself would inform the property,
    // and the test could not choose the last argument of the notice.
    bench_ = std::make_unique<PropertyBench>(control_, 7);
    bench_->WithEvents().WithSiblingWithoutSubject(kOvCapId_ExposureMode).WithSiblings({kOvCapId_EffectMode});
    bench_->WithBooleanSibling(kOvCapId_InfoDisplayErrStatus);
    WithCamletClass(*bench_, kSensitivity);
    ASSERT_TRUE(bench_->Create());
    // Creation may leave events of its own. They are taken away here so that the exact comparison
    // below sees just what the notice causes.
    bench_->TakeEvents();

    bench_->Sibling(kOvCapId_ExposureMode).Push(2);
    // The last argument decides whether the host is told. With 1 the rebuilt list is announced as
    // event 4; with 0, further down, the list is rebuilt just the same but without an event. The
    // flag is still 1 here, so the value 6 shows that mode 2 makes the property disregard it.
    ASSERT_TRUE(Notice(Sensitivity(), kOvCapId_ExposureMode, 1));
    EXPECT_EQ((Texts{"200", "400", "100"}), Labels(Sensitivity()));
    EXPECT_EQ(6, ValueOf(Sensitivity()));
    EXPECT_EQ((Events{{4, kSensitivity}}), bench_->TakeEvents());

    bench_->Sibling(kOvCapId_ExposureMode).Push(4);
    ASSERT_TRUE(Notice(Sensitivity(), kOvCapId_ExposureMode, 0));
    EXPECT_EQ((Texts{"Auto", "200", "400", "100"}), Labels(Sensitivity()));
    EXPECT_TRUE(bench_->TakeEvents().empty());

    // Within the automatic modes the list stays as it is.
    const std::size_t reads = Sent(WrapperPosition::GetSensitivity).size();
    bench_->Sibling(kOvCapId_ExposureMode).Push(7);
    ASSERT_TRUE(Notice(Sensitivity(), kOvCapId_ExposureMode, 1));
    EXPECT_EQ(reads, Sent(WrapperPosition::GetSensitivity).size());
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

TEST_F(SensitivityTest, ACameraSensitivityOutsideItsListFailsTheReadWithKind3) {
    ASSERT_TRUE(SensitivityBench().Create());
    // Only the current value changes; the list is still 2, 6 and 31. The property therefore finds
    // no index for 18 and must fail instead of keeping an index that no longer fits.
    camera.current = 18;  // "3200", not listed
    ASSERT_FALSE(Push(Sensitivity()));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Sensitivity()));
    TARNEnumRecord e{};
    // The failure is not confined to the notice. A Get by the host fails with the same error kind,
    // and the value reads as -1 until a later read finds a listed one.
    EXPECT_EQ(kOvStep_Failed, Operate(Sensitivity(), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Sensitivity()));
    EXPECT_EQ(-1, ValueOf(Sensitivity())) << "no entry is read beyond the list";

    // The camera's value listed again: the read succeeds.
    camera.current = 2;
    ASSERT_TRUE(Push(Sensitivity()));
    EXPECT_EQ(2, ValueOf(Sensitivity()));
}

TEST_F(SensitivityTest, ReadOnlyInModes5And13InTheEffectModeWithEffect0AndOnADisplayError) {
    struct Case {
        i32 mode;
        i32 effect;
        i32 displayError;
        bool settable;
    };
    // Mode 17 appears twice because the effect decides there: effect 0 refuses the Set and effect
    // 1 allows it. Modes 5 and 13 refuse it with no display error present, and a display error
    // refuses it in mode 3.
    const Case cases[] = {
        {2, 0, 0, true}, {5, 0, 0, false}, {13, 0, 0, false}, {17, 0, 0, false},
        {17, 1, 0, true}, {3, 0, 1, false}, {4, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " effect " << c.effect << " error " << c.displayError);
        g_siblingStartValues = {{kOvCapId_ExposureMode, c.mode}, {kOvCapId_EffectMode, c.effect},
                                {kOvCapId_InfoDisplayErrStatus, c.displayError}};
        ASSERT_TRUE(SensitivityBench().Create());
        EXPECT_EQ(c.settable, Settable(kSensitivity));
        bench_.reset();
    }

    // A change told with notify: event 267, and no rebuild.
    g_siblingStartValues = {{kOvCapId_ExposureMode, 2}};
    ASSERT_TRUE(SensitivityBench().Create());
    bench_->TakeEvents();
    // A display error changes what the host may do, not which values exist. The read count taken
    // here must be the same afterwards, while the Set operation disappears and event 267 reports
    // that.
    const std::size_t reads = Sent(WrapperPosition::GetSensitivity).size();
    bench_->Sibling(kOvCapId_InfoDisplayErrStatus).Push(1);
    EXPECT_FALSE(Settable(kSensitivity));
    EXPECT_EQ((Events{{267, kSensitivity}}), EventsOf(bench_->TakeEvents(), kSensitivity));
    EXPECT_EQ(reads, Sent(WrapperPosition::GetSensitivity).size());
}

TEST_F(SensitivityTest, AutoIsWrittenAsTheFlagAndLeavingItSwitchesTheFlagOffFirst) {
    g_siblingStartValues = {{kOvCapId_ExposureMode, 4}};
    ASSERT_TRUE(SensitivityBench().Create());
    // Creating the property reads from the camera. Clearing the record leaves just the calls of
    // the following set, which lets WrapperCalls compare the complete sequence.
    control_->calls.clear();
    ASSERT_EQ(kOvStep_Done, SetIndex(Sensitivity(), 0));  // "Auto"
    EXPECT_EQ((std::vector<i32>{1}), Written(WrapperPosition::SetSensitivityAuto));
    EXPECT_TRUE(Written(WrapperPosition::SetSensitivity).empty());

    control_->calls.clear();
    // The index counts the list with "Auto" in front: 0 is "Auto", 1 is "200", 2 is "400" and 3 is
    // "100". Index 3 therefore sends the camera's value 31, after the flag has been written as 0.
    ASSERT_EQ(kOvStep_Done, SetIndex(Sensitivity(), 3));  // "100"
    EXPECT_EQ((std::vector<u16>{Position(WrapperPosition::SetSensitivityAuto), Position(WrapperPosition::SetSensitivity)}),
              WrapperCalls());
    EXPECT_EQ((std::vector<i32>{0}), Written(WrapperPosition::SetSensitivityAuto));
    EXPECT_EQ((std::vector<i32>{31}), Written(WrapperPosition::SetSensitivity));

    // A refused write keeps the value the camera has.
    control_->Fail(WrapperPosition::SetSensitivity, kOvErrorKind_BadValue);
    // Index 1 is "200", value 2. The 31 expected afterwards comes from the last accepted write:
    // nothing here changes camera.current, which is still 6, so a fresh read of the list would
    // give another result.
    EXPECT_EQ(kOvStep_Failed, SetIndex(Sensitivity(), 1));
    EXPECT_EQ(31, ValueOf(Sensitivity()));
}

TEST_F(SensitivityTest, AWriteRefusedAfterTheFlagWentOffReportsWhatTheCameraHolds) {
    g_siblingStartValues = {{kOvCapId_ExposureMode, 4}};
    autoFlag = 1;
    // Connects writes of the flag to autoFlag, so that the scripted camera really leaves automatic
    // when told to. Without it a read after the refused write would still find the flag at 1 and
    // report "Auto".
    CameraTakesSensitivityAutoWrites(*control_, autoFlag);
    ASSERT_TRUE(SensitivityBench().Create());
    ASSERT_EQ(kAuto, ValueOf(Sensitivity()));

    // The set takes two writes, and only the second is refused. The camera is then between the old
    // state and the wanted one: flag 0, sensitivity still 6. Going back to the earlier value 41
    // would be wrong, so the property has to report 6, which is index 2 behind "Auto" and "200".
    // The code 81 must reach the host unchanged.
    control_->Fail(WrapperPosition::SetSensitivity, 81);
    EXPECT_EQ(kOvStep_Failed, SetIndex(Sensitivity(), 3));  // "100": the flag goes off, the sensitivity is refused
    EXPECT_EQ(81u, ErrorKind(Sensitivity())) << "the host hears the refusal";
    EXPECT_EQ(0, autoFlag);
    EXPECT_EQ(6, ValueOf(Sensitivity())) << "the camera's own sensitivity, no longer Auto";
    EXPECT_EQ(2u, CurrentIndex(Sensitivity()));
}

// The three ISO-auto limits: Set by the siblings' present values, 267 when that changes.
class ISOAutoLimitTest : public CamletSettingTest {
protected:
    // All three limits are built into one bench because the auto value depends on the shutter
    // time's present value as well as on the siblings.
    PropertyBench& LimitBench() {
        return Bench({kOvCapId_ISOAutoHiLimit, kOvCapId_ISOAutoShutterTime, kOvCapId_ISOAutoShutterTimeAutoValue},
                     {kOvCapId_ExposureMode, kOvCapId_MovRecInCardStatus}, {kOvCapId_IsoControl});
    }
    i32 shutterTime = 32;
};

TEST_F(ISOAutoLimitTest, EachLimitIsSettableOnlyUnderItsConditions) {
    control_->Answer(WrapperPosition::GetISOAutoShutterTime, [this](ov::DeviceValueRecord& r) { r.value.current = shutterTime; });
    struct Case {
        const char* name;
        i32 mode;
        i32 isoControl;
        i32 recording;
        bool hiLimit;       // and the shutter time
        bool autoValue;
    };
    // A recording status of 1 refuses all three limits. Status 2 refuses just the auto value,
    // which is why that column is separate from the one shared by the high limit and the shutter
    // time.
    const Case cases[] = {
        {"manual, ISO control on", 3, 1, 0, true, true},
        {"mode 4", 4, 1, 0, false, false},
        {"ISO control off", 1, 0, 0, false, false},
        {"recording", 0, 1, 1, false, false},
        {"recording status 2", 0, 1, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_siblingStartValues = {{kOvCapId_ExposureMode, c.mode}, {kOvCapId_IsoControl, c.isoControl},
                                {kOvCapId_MovRecInCardStatus, c.recording}};
        // 32 is the automatic shutter time, without which the auto value has no Set. Holding it at
        // 32 in every case means that a refusal can come only from the siblings.
        shutterTime = 32;
        ASSERT_TRUE(LimitBench().Create()) << bench_->Object().error.GetCode();
        EXPECT_EQ(c.hiLimit, Settable(kOvCapId_ISOAutoHiLimit));
        EXPECT_EQ(c.hiLimit, Settable(kOvCapId_ISOAutoShutterTime));
        EXPECT_EQ(c.autoValue, Settable(kOvCapId_ISOAutoShutterTimeAutoValue));
        bench_.reset();
    }
}

TEST_F(ISOAutoLimitTest, TheAutoValueFollowsTheShutterTimeAndIsoControlOffIsEvent267) {
    control_->Answer(WrapperPosition::GetISOAutoShutterTime, [this](ov::DeviceValueRecord& r) { r.value.current = shutterTime; });
    g_siblingStartValues = {{kOvCapId_ExposureMode, 1}, {kOvCapId_IsoControl, 1}};
    shutterTime = 20;
    ASSERT_TRUE(LimitBench().Create());
    EXPECT_EQ(20, ValueOf(Cap(kOvCapId_ISOAutoShutterTime)));
    EXPECT_EQ(32, QueryRef<IOvTransInteger>(Cap(kOvCapId_ISOAutoShutterTime), kOvIID_TransInteger)->GetDefault());
    EXPECT_FALSE(Settable(kOvCapId_ISOAutoShutterTimeAutoValue));
    EXPECT_EQ(8, ValueOf(Cap(kOvCapId_ISOAutoHiLimit)));

    // The camera goes to the automatic shutter time: its notice makes the auto value settable.
    ASSERT_TRUE(Push(Cap(kOvCapId_ISOAutoShutterTime), 32));
    EXPECT_TRUE(Settable(kOvCapId_ISOAutoShutterTimeAutoValue));
    bench_->TakeEvents();

    bench_->Sibling(kOvCapId_IsoControl).Push(0);
    // The events are taken once and then filtered by id, since taking them empties the record.
    // Each limit must have exactly one event 267, not one for each condition it looks at.
    const Events events = bench_->TakeEvents();
    for (u32 id : {kOvCapId_ISOAutoHiLimit, kOvCapId_ISOAutoShutterTime, kOvCapId_ISOAutoShutterTimeAutoValue}) {
        EXPECT_FALSE(Settable(id)) << std::hex << id;
        EXPECT_EQ((Events{{267, id}}), EventsOf(events, id)) << std::hex << id;
    }
}

}  // namespace
}  // namespace ov::curlew::proptest
