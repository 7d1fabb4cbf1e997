// Shutter speed and aperture on the scripted device control: labels (also under a decimal-comma C
// locale), the special shutter settings by mode, HDR and probe, availability from the siblings and
// the camera, the refreshes and their events, and the probe that leaves the user's value in place.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "capabilities/exposure/COvCapAperture.h"
#include "capabilities/exposure/COvCapShutterSpeed.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;
using Texts = std::vector<std::string>;

constexpr u32 kShutter = kOvCapId_ShutterSpeed;
constexpr u32 kAperture = kOvCapId_Aperture;
constexpr u32 kSet = kOvTARNCapOperation_Set;
constexpr u32 kUnavailable = kOvCapVisibility_ReadOnlyNow;
// These are answers of the lens status read. Without lens data the shutter speed is hidden in
// program mode, whereas manual mode keeps it settable.
constexpr i32 kLensReady = 0x10000;
constexpr i32 kNoLensData = 0x30000;
// Bit 0 hides both capabilities. Bit 6 concerns the shutter speed: while it can be set, a trial
// write decides which special settings are offered.
constexpr u32 kStatusBit0 = 0x01;
constexpr u32 kStatusBit6 = 0x40;
constexpr u32 kStatusKind = 68;  // what the status check reports for bit 6 (any kind will do)

// A speed is a fraction with the numerator in the upper 16 bits and the denominator in the lower:
// 0x001E is 30 over 1, 0x000D over 0x000A is 13/10 or 1.3 s, and 0x00FA is 250.
constexpr i32 k30s = 0x001E0001;
constexpr i32 k1_3s = 0x000D000A;
constexpr i32 k1_250 = 0x000100FA;
// These three are markers and not fractions, so they must be recognised before a speed is split
// into numerator and denominator. Their labels are Bulb, the flash synchronisation speed and Time.
constexpr i32 kBulb = 555;
constexpr i32 kFlashSync = 666;
constexpr i32 kTime = 777;
constexpr i32 kApertureEE = -1;  // 0xFFFFFFFF as the record holds it

// Siblings of each class, by the interface it holds them through; the user modes are the real ones.
const std::vector<u32> kShutterIntegers = {
    kOvCapId_ExposureMode,     kOvCapId_FlexibleProgram, kOvCapId_BracketingVary, kOvCapId_BracketingFactor,
    kOvCapId_ShutterSpeedLockSetting, kOvCapId_LensInfo, kOvCapId_HDRMode,        kOvCapId_SpotWBMode,
    kOvCapId_FlashSyncTime,    kOvCapId_LiveViewStatus,  kOvCapId_LiveViewSelector};
const std::vector<u32> kUserModes = {kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3};
// It holds just what the shutter speed's list lacks. Bench adds both lists whichever class is
// tested, so an id that stood in both would be added twice.
const std::vector<u32> kApertureIntegers = {kOvCapId_ApertureLockSetting};

class ExposureValues : public ::testing::Test {
protected:
    void SetUp() override {
        // The scripted control is created by its member initialiser before SetUp runs and is
        // already counted. Taking one off gives the number that must be left once TearDown has
        // released it.
        liveAtStart_ = g_live - 1;
        g_siblingStartValues[kOvCapId_ExposureMode] = 3;  // manual: both values settable
        control_->Answer(GetSlotOf(kShutter), [this](DeviceValueRecord& r) { shutter.FillInto(r); });
        control_->Answer(GetSlotOf(kAperture), [this](DeviceValueRecord& r) { aperture.FillInto(r); });
        control_->Answer(Position(WrapperPosition::GetLensStatus),
                         [this](DeviceValueRecord& r) { r.value.current = lensStatus; });
        control_->Answer(Position(WrapperPosition::GetLensType),
                         [this](DeviceValueRecord& r) { r.value.current = lensType; });
        // The status check answers false with the word while a bit is set.
        control_->On(WrapperPosition::CheckDeviceStatus, [this](testsupport::DeviceCall& call) {
            call.liveRecord->value.current = static_cast<i32>(status_);
            return status_ == 0 || control_->Refuse(kStatusKind);
        });
        control_->Answer(Position(WrapperPosition::GetExposureTime),
                         [this](DeviceValueRecord& r) { r.list.current = exposureTimeIndex; });
    }
    // The bench goes before the control is released, because its capabilities work on that
    // control. The live count is compared last, when both are gone, and the locale is put back for
    // the tests that follow.
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        bench_.reset();
        g_siblingStartValues.clear();
        control_->Release();
        EXPECT_EQ(liveAtStart_, g_live) << "a fake or capability outlived its test";
    }

    void SetStatus(u32 bits) { status_ = bits; }

    // The object with the classes asked for and fake siblings for everything else they bind;
    // `without` leaves one sibling out.
    PropertyBench& Bench(bool withShutter, bool withAperture, u32 without = 0) {
        // A new bench replaces the previous one, so a test can build several objects in turn.
        // Siblings read their start values when they are set up, so those must be assigned before
        // this call.
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents();
        auto keep = [&](u32 id) { return id != without; };
        for (u32 id : kShutterIntegers) {
            if (keep(id)) bench_->WithSiblings({id});
        }
        for (u32 id : kUserModes) {
            if (keep(id)) bench_->With(ClassIdOf(id), id);
        }
        for (u32 id : kApertureIntegers) {
            if (keep(id)) bench_->WithSiblings({id});
        }
        if (keep(kOvCapId_EnableBracketing)) bench_->WithBooleanExSibling(kOvCapId_EnableBracketing);
        if (keep(kOvCapId_RetractableLensWarningStatus)) {
            bench_->WithBooleanSibling(kOvCapId_RetractableLensWarningStatus);
        }
        if (withShutter) bench_->With(ClassIdOf(kShutter), kShutter);
        // The shutter speed binds an aperture, so a fake takes its place when the real one is not
        // asked for. The aperture does not need a shutter speed, and none is added for it.
        if (withAperture) {
            bench_->With(ClassIdOf(kAperture), kAperture);
        } else if (keep(kAperture)) {
            bench_->WithSiblings({kAperture});
        }
        return *bench_;
    }
    PropertyBench& ShutterBench() { return Bench(true, false); }
    PropertyBench& ApertureBench() { return Bench(false, true); }

    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }
    // Collects the values sent to the capability's set slot in the order of the calls, so a trial
    // write and the write that undoes it can be told apart.
    std::vector<i32> SetCalls(u32 capabilityId) {
        std::vector<i32> written;
        for (const auto& call : control_->calls) {
            if (call.op == testsupport::DeviceOp::CallWrapper && call.code == SetSlotOf(capabilityId)) {
                written.push_back(call.record.value.current);
            }
        }
        return written;
    }

    testsupport::FakeDeviceControl* control_ = NewScriptedDeviceControl();
    // The fields are the current value, the camera's settable flag and the list. 1/250 is the last
    // of three entries, so the capability starts at index 2.
    ScriptedList shutter{k1_250, 1, {k30s, k1_3s, k1_250}};
    ScriptedList aperture{560, 1, {560, 1400}};
    i32 lensStatus = kLensReady;
    i32 lensType = 0;
    // This is read only while the shutter speed stands at 666; other tests can leave it alone.
    i32 exposureTimeIndex = 45;
    NoticeCounter counter_;  // outlives the bench, whose capabilities may hold it
    std::unique_ptr<PropertyBench> bench_;
    int liveAtStart_ = 0;

private:
    u32 status_ = 0;
};

// A C locale whose decimal point is a comma, as a host may set; empty when the system has none.
std::string SwitchToCommaLocale() {
    // Locale names differ between systems, so several are tried. An unknown name makes setlocale
    // return null and leaves the current locale as it was.
    for (const char* name : {"German", "de-DE", "de_DE.UTF-8", "fr-FR", "French"}) {
        if (std::setlocale(LC_ALL, name) == nullptr) continue;
        char probe[16];
        std::snprintf(probe, sizeof probe, "%g", 1.5);
        // A locale that was accepted may still use a point, so a printed 1.5 decides.
        if (std::strcmp(probe, "1,5") == 0) return name;
    }
    // A name that was accepted but failed the check has already changed the locale, so the C
    // locale has to be restored before giving up.
    std::setlocale(LC_ALL, "C");
    return {};
}

// --- Creation, binding, description ---

TEST_F(ExposureValues, TheFactoryBuildsBothWhichDescribeThemselvesAndNeedEverySibling) {
    struct Case {
        u32 capabilityId;
        const char* text;
        u32 dropped;  // a sibling the class binds
    };
    const Case cases[] = {
        {kShutter, "Shutter Speed", kOvCapId_FlashSyncTime},
        {kShutter, "Shutter Speed", kOvCapId_RetractableLensWarningStatus},
        {kShutter, "Shutter Speed", kAperture},
        {kAperture, "Aperture", kOvCapId_ApertureLockSetting},
        {kAperture, "Aperture", kOvCapId_EnableBracketing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Exactly one of the two classes is real in each round. The bench is built twice:
        // complete, to check the description, and then without the dropped sibling, when creation
        // has to fail.
        const bool isShutter = c.capabilityId == kShutter;
        ASSERT_TRUE(Bench(isShutter, !isShutter).Create()) << bench_->Object().error.GetCode();
        TARNCapInfoRecord info{};
        ASSERT_TRUE(static_cast<IOvCapability*>(Cap(c.capabilityId))->GetCapInfo(&info));
        EXPECT_EQ(c.capabilityId, info.capId);
        EXPECT_EQ(kOvTARNCapType_Enum, info.capType);
        EXPECT_EQ(4u, info.visibility);
        EXPECT_EQ(14u, info.operations) << "get, set, get array";
        EXPECT_STREQ(c.text, info.description);
        EXPECT_TRUE(bench_->TakeEvents().empty()) << "Initialize sends nothing";

        EXPECT_FALSE(Bench(isShutter, !isShutter, c.dropped).Create());
        EXPECT_EQ(kOvErrorKind_Unexpected, bench_->Object().error.GetCode()) << std::hex << c.dropped;
    }
}

TEST_F(ExposureValues, ACameraThatListsNoShutterSpeedFailsInitializeWithAKind) {
    shutter.values.clear();
    EXPECT_FALSE(ShutterBench().Create());
    EXPECT_EQ(kOvErrorKind_BadValue, bench_->Object().error.GetCode()) << "never a failure that reads as success";
}

TEST_F(ExposureValues, ARefusedReadDuringARebuildKeepsTheListItsLabelsAndItsEntry) {
    ASSERT_TRUE(Bench(true, true).Create());
    for (u32 id : {kShutter, kAperture}) {
        SCOPED_TRACE(id == kShutter ? "shutter speed" : "aperture");
        // Labels, index and value are noted before the read is made to fail, so the checks below
        // compare against the state the failed rebuild must not touch.
        const Texts labels = Labels(Cap(id));
        ASSERT_FALSE(labels.empty());
        const u32 index = CurrentIndex(Cap(id));
        const i32 value = ValueOf(Cap(id));

        control_->Fail(GetSlotOf(id), 23);
        EXPECT_FALSE(Push(Cap(id))) << "the camera reported a change and refused the read";
        EXPECT_EQ(23u, ErrorKind(Cap(id)));
        // A get reports the labels of the list it hands out, and a get array hands them out.
        TARNEnumRecord header{};
        ASSERT_EQ(kOvStep_Done, Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&header)));
        std::size_t packed = 0;
        // The element count is the size of the packed text and not the number of entries. Each
        // label takes one more byte for its terminator: "30", "1.3" and "1/250" need 3 + 4 + 6 =
        // 13.
        for (const std::string& label : labels) packed += label.size() + 1;
        EXPECT_EQ(packed, header.elementCount);
        EXPECT_EQ(labels, Labels(Cap(id)));
        EXPECT_EQ(index, CurrentIndex(Cap(id)));
        EXPECT_EQ(value, ValueOf(Cap(id)));
        control_->Succeed(GetSlotOf(id));
    }
}

// --- Labels ---

TEST_F(ExposureValues, LabelsReadAsInTheCLocaleAlsoUnderADecimalCommaLocale) {
    // The values cover each way a label is formed: 5/2 gives "2.5", 13/10 gives "1.3", 2/1 and 1/1
    // drop the denominator, and 1/25 stays a fraction.
    shutter.values = {k30s, 0x00050002, k1_3s, 0x00020001, 0x00010001, 0x00010019, k1_250};
    // An aperture is stored in hundredths: 280 reads "2.8" and 1400 reads "14" without a trailing
    // zero. 0 and the EE value are not numbers to print and have their own texts.
    aperture.values = {0, 280, 560, 1400, kApertureEE};
    ASSERT_TRUE(Bench(true, true).Create());
    const Texts shutterLabels = {"30", "2.5", "1.3", "2", "1", "1/25", "1/250"};
    const Texts apertureLabels = {"--", "2.8", "5.6", "14", "EE"};
    EXPECT_EQ(shutterLabels, Labels(Cap(kShutter)));
    EXPECT_EQ(apertureLabels, Labels(Cap(kAperture)));

    const std::string comma = SwitchToCommaLocale();
    // The labels under the C locale have been checked by now, so a system without such a locale
    // skips only the second half.
    if (comma.empty()) GTEST_SKIP() << "no decimal-comma locale on this system";
    // Rebuilt under the host's locale: sizes and labels alike.
    shutter.current = k1_3s;
    // The push makes the capability rebuild its texts while the comma locale is active. Formatting
    // by the host's rules would give "2,5" here.
    ASSERT_TRUE(Push(Cap(kShutter)));
    ASSERT_TRUE(Push(Cap(kAperture)));
    EXPECT_EQ(shutterLabels, Labels(Cap(kShutter))) << comma;
    EXPECT_EQ(apertureLabels, Labels(Cap(kAperture))) << comma;
}

TEST_F(ExposureValues, AGetArrayOfTheWrongSizeOrTypeWritesNothing) {
    ASSERT_TRUE(Bench(true, true).Create());
    for (u32 id : {kShutter, kAperture}) {
        IOvUnknown* cap = Cap(id);
        TARNEnumRecord e{};
        ASSERT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
        char buffer[64];
        // The buffer is filled with a known letter so that even one byte written by a refused call
        // would show.
        std::memset(buffer, 'x', sizeof buffer);
        e.elements = buffer;
        // The correct size comes from the get above. One byte more is enough for a refusal, so the
        // size must match exactly and a larger buffer does not pass.
        e.elementCount += 1;
        EXPECT_EQ(kOvStep_Failed, Operate(cap, kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, Ptr(&e)));
        EXPECT_EQ(kOvErrorKind_SizeMismatch, ErrorKind(cap));
        EXPECT_EQ('x', buffer[0]);
        EXPECT_EQ(kOvStep_Failed, Operate(cap, kOvTARNCommand_CapGetArray, kOvTARNDataType_UnsignedPtr, Ptr(&e)));
        EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(cap));
    }
}

// --- The special shutter settings ---

TEST_F(ExposureValues, SpecialShutterSettingsComeFirstAsModeHdrAndTheCameraAllow) {
    struct Case {
        const char* name;
        i32 mode;
        i32 hdr;
        u32 status;
        bool probeRefused;
        Texts labels;
    };
    const Texts all = {"x 1/200", "Time", "Bulb", "30", "1/250"};
    const Texts flashSyncOnly = {"x 1/200", "30", "1/250"};
    const Case cases[] = {
        {"manual", 3, 0, 0, false, all},
        {"shutter priority", 2, 0, 0, false, flashSyncOnly},
        {"manual with HDR", 3, 1, 0, false, flashSyncOnly},
        {"status bit 6, no Set in program mode", 0, 0, kStatusBit6, false, all},
        {"status bit 6, the camera takes the probe", 2, 0, kStatusBit6, false, flashSyncOnly},
        {"status bit 6, the camera refuses the probe", 2, 0, kStatusBit6, true, all},
    };
    // The special values are scattered through the camera's list on purpose. The labels must still
    // begin with flash synchronisation, Time and Bulb in that order, followed by the ordinary
    // speeds as the camera lists them.
    shutter.values = {k30s, kBulb, k1_250, kFlashSync, kTime};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_siblingStartValues[kOvCapId_ExposureMode] = c.mode;
        g_siblingStartValues[kOvCapId_HDRMode] = c.hdr;
        SetStatus(c.status);
        // The scripted answer to a write lasts until it is replaced, so each case sets it
        // explicitly. In mode 2 with bit 6, an accepted trial write leaves only flash
        // synchronisation, and a refused one brings Time and Bulb back.
        if (c.probeRefused) {
            control_->Fail(SetSlotOf(kShutter), 81);
        } else {
            control_->Succeed(SetSlotOf(kShutter));
        }
        ASSERT_TRUE(ShutterBench().Create()) << bench_->Object().error.GetCode();
        EXPECT_EQ(c.labels, Labels(Cap(kShutter)));
        EXPECT_EQ(0u, ErrorKind(Cap(kShutter))) << "a refused probe is no error";
    }
}

TEST_F(ExposureValues, TheFlashSyncLabelFollowsTheFlashSyncTime) {
    shutter.values = {kFlashSync, k1_250};
    ASSERT_TRUE(ShutterBench().Create());
    bench_->TakeEvents();
    // Flash sync times 2 to 6 have a label of their own, and the others tried here fall back to
    // 1/200. The last three share that label, yet each still reports event 4, because a rebuild
    // does not compare the texts.
    const std::pair<i32, const char*> cases[] = {{2, "x 1/160"}, {3, "x 1/125"}, {4, "x 1/100"}, {5, "x 1/80"},
                                                 {6, "x 1/60"},  {9, "x 1/200"}, {1, "x 1/200"}, {0, "x 1/200"}};
    for (const auto& [flashSyncTime, label] : cases) {
        bench_->Sibling(kOvCapId_FlashSyncTime).Push(flashSyncTime);
        EXPECT_EQ((Texts{label, "1/250"}), Labels(Cap(kShutter))) << flashSyncTime;
        EXPECT_EQ((Events{{4, kShutter}}), bench_->TakeEvents()) << "a rebuild reports its list";
    }
}

TEST_F(ExposureValues, WhileTheValueIs666TheExposureTimeIsReadAndAFailedReadFailsTheRefresh) {
    ASSERT_TRUE(ShutterBench().Create());
    EXPECT_EQ(0, control_->CallsTo(Position(WrapperPosition::GetExposureTime)));

    shutter.values = {k30s, kFlashSync, k1_250};
    shutter.current = kFlashSync;
    exposureTimeIndex = 41;  // 1/125 s, the synchronisation speed of flash sync time 3
    // The notice makes the shutter speed rebuild, and that brings in the new list and the value
    // 666. The list puts it at index 0 although the camera has it second.
    bench_->Sibling(kOvCapId_FlashSyncTime).Push(3);
    EXPECT_EQ(kFlashSync, ValueOf(Cap(kShutter)));
    EXPECT_EQ(0u, CurrentIndex(Cap(kShutter))) << "666 comes first";
    const int reads = control_->CallsTo(Position(WrapperPosition::GetExposureTime));
    EXPECT_EQ(1, reads);
    // The exposure time is not remembered between refreshes: each one reads it again while the
    // value is 666, even if nothing else changed.
    ASSERT_TRUE(Push(Cap(kShutter)));
    EXPECT_EQ(reads + 1, control_->CallsTo(Position(WrapperPosition::GetExposureTime)));

    control_->Fail(Position(WrapperPosition::GetExposureTime), 23);
    EXPECT_FALSE(Push(Cap(kShutter)));
    EXPECT_EQ(23u, ErrorKind(Cap(kShutter)));
}

// --- The probe ---

TEST_F(ExposureValues, TheProbeOfStatusBit6LeavesTheUsersShutterSpeedOnTheCamera) {
    g_siblingStartValues[kOvCapId_ExposureMode] = 2;
    SetStatus(kStatusBit6);
    ASSERT_TRUE(ShutterBench().Create());
    EXPECT_EQ((std::vector<i32>{k30s, k1_250}), SetCalls(kShutter)) << "probe with the first entry, then back";
    EXPECT_EQ(k1_250, ValueOf(Cap(kShutter)));
    EXPECT_EQ(2u, CurrentIndex(Cap(kShutter)));

    // A camera report while bit 6 stays set takes the last probe's answer: the camera reports the
    // probe's own writes as changes, and probing again for each would never end. Nothing changed, so
    // nothing is reported.
    bench_->TakeEvents();
    ASSERT_TRUE(Push(Cap(kShutter)));
    EXPECT_EQ(2u, SetCalls(kShutter).size());
    EXPECT_EQ("1/250", Labels(Cap(kShutter)).back());
    EXPECT_TRUE(bench_->TakeEvents().empty());
    // A report that brings bit 6 anew probes again, as does a sibling's rebuild.
    SetStatus(0);
    // This report with the bit cleared is needed: it ends the period for which the last answer
    // holds, so the bit's return counts as new. Two writes per probe then take the total from 2 to
    // 4, and the sibling's rebuild to 6.
    ASSERT_TRUE(Push(Cap(kShutter)));
    SetStatus(kStatusBit6);
    ASSERT_TRUE(Push(Cap(kShutter)));
    EXPECT_EQ(4u, SetCalls(kShutter).size());
    bench_->Sibling(kOvCapId_FlashSyncTime).Push(3);
    EXPECT_EQ(6u, SetCalls(kShutter).size());

    // The write-back refused: the camera keeps the probed value, and so does the capability.
    control_->calls.clear();
    bench_->TakeEvents();
    // The first write is the probe and goes through; the second is the attempt to restore 1/250
    // and is refused. The or-expression calls Refuse only on that second write.
    int setCalls = 0;
    control_->On(SetSlotOf(kShutter),
                 [&](testsupport::DeviceCall&) { return ++setCalls != 2 || control_->Refuse(81); });
    bench_->Sibling(kOvCapId_FlashSyncTime).Push(4);
    EXPECT_EQ(k30s, ValueOf(Cap(kShutter)));
    EXPECT_EQ((Events{{4, kShutter}}), bench_->TakeEvents()) << "a rebuild reports its list";
}

TEST_F(ExposureValues, AProbeIsNotUndoneWhenTheListNoLongerOffersTheValue) {
    // Time, set on the camera, is not offered in shutter priority: the capability reports the
    // probed entry, which is what the camera then holds.
    g_siblingStartValues[kOvCapId_ExposureMode] = 2;
    SetStatus(kStatusBit6);
    shutter.values = {k30s, kTime, k1_250};
    shutter.current = kTime;
    ASSERT_TRUE(ShutterBench().Create());
    // There is one write and none to restore. An accepted probe means that Time is not offered in
    // mode 2, so putting it back would leave the camera on a value the list does not have.
    EXPECT_EQ((std::vector<i32>{k30s}), SetCalls(kShutter));
    EXPECT_EQ(k30s, ValueOf(Cap(kShutter)));
}

// --- Availability ---

TEST_F(ExposureValues, ShutterSpeedAvailability) {
    struct Case {
        const char* name;
        std::map<u32, i32> siblings;
        u32 status;
        i32 lens;
        // Losing Set and being hidden are separate results. Aperture priority, a lock or spot
        // white balance only takes Set away, while aperture EE and status bit 0 also hide the
        // value.
        bool settable;
        bool unavailable;
    };
    const u32 mode = kOvCapId_ExposureMode;
    const Case cases[] = {
        {"manual", {}, 0, kLensReady, true, false},
        {"shutter priority", {{mode, 2}}, 0, kLensReady, true, false},
        {"aperture priority", {{mode, 1}}, 0, kLensReady, false, false},
        {"aperture EE", {{kAperture, kApertureEE}}, 0, kLensReady, false, true},
        {"status bit 0", {}, kStatusBit0, kLensReady, false, true},
        {"program without lens data", {{mode, 0}}, 0, kNoLensData, false, true},
        {"manual without lens data", {}, 0, kNoLensData, true, false},
        {"lens warning in manual", {{kOvCapId_RetractableLensWarningStatus, 1}}, 0, kLensReady, false, false},
        {"lens warning in program",
         {{mode, 0}, {kOvCapId_RetractableLensWarningStatus, 1}},
         0,
         kLensReady,
         false,
         true},
        {"bracketing holds it",
         {{kOvCapId_EnableBracketing, 1}, {kOvCapId_BracketingVary, 1}, {kOvCapId_BracketingFactor, 0}},
         0,
         kLensReady,
         false,
         false},
        {"bracketing of another kind",
         {{kOvCapId_EnableBracketing, 1}, {kOvCapId_BracketingVary, 2}, {kOvCapId_BracketingFactor, 0}},
         0,
         kLensReady,
         true,
         false},
        {"locked", {{kOvCapId_ShutterSpeedLockSetting, 1}}, 0, kLensReady, false, false},
        {"spot white balance", {{kOvCapId_SpotWBMode, 1}}, 0, kLensReady, false, false},
        {"movie live view",
         {{kOvCapId_LiveViewSelector, 1}, {kOvCapId_LiveViewStatus, 3}},
         0,
         kLensReady,
         false,
         false},
        {"movie selected, live view off", {{kOvCapId_LiveViewSelector, 1}}, 0, kLensReady, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The map starts from manual mode in each round, so a row names only what differs, and a
        // row that lists a mode replaces the 3.
        g_siblingStartValues = {{mode, 3}};
        for (const auto& [id, value] : c.siblings) g_siblingStartValues[id] = value;
        SetStatus(c.status);
        lensStatus = c.lens;
        ASSERT_TRUE(ShutterBench().Create());
        const CapabilityDescription d = DescriptionOf(Cap(kShutter));
        EXPECT_EQ(c.settable, (d.operations & kSet) != 0);
        EXPECT_EQ(c.unavailable, (d.visibility & kUnavailable) != 0);
    }
}

TEST_F(ExposureValues, ApertureAvailabilityAndTheSingleEntryOfAFixedLens) {
    struct Case {
        const char* name;
        std::map<u32, i32> siblings;
        i32 settableFlag;
        i32 type;
        bool settable;
        bool unavailable;
    };
    const u32 mode = kOvCapId_ExposureMode;
    // The factor is left out here because it decides the result: with these two values, 0 leaves
    // the aperture settable, while 1 and 2 take Set away.
    const std::map<u32, i32> bracketing = {{kOvCapId_EnableBracketing, 1}, {kOvCapId_BracketingVary, 1}};
    // The map is taken by value, so each row gets its own copy and the shared bracketing map stays
    // as it is.
    auto with = [](std::map<u32, i32> m, u32 id, i32 v) {
        m[id] = v;
        return m;
    };
    const Case cases[] = {
        {"manual", {}, 1, 0, true, false},
        {"aperture priority", {{mode, 1}}, 1, 0, true, false},
        {"shutter priority", {{mode, 2}}, 1, 0, false, false},
        {"the camera does not allow it", {}, 0, 0, false, false},
        {"bracketing factor 0", with(bracketing, kOvCapId_BracketingFactor, 0), 1, 0, true, false},
        {"bracketing factor 1", with(bracketing, kOvCapId_BracketingFactor, 1), 1, 0, false, false},
        {"bracketing factor 2", with(bracketing, kOvCapId_BracketingFactor, 2), 1, 0, false, false},
        {"locked", {{kOvCapId_ApertureLockSetting, 1}}, 1, 0, false, false},
        {"spot white balance", {{kOvCapId_SpotWBMode, 1}}, 1, 0, false, false},
        {"lens type 0x1000", {}, 1, 0x1000, false, false},
        {"lens warning outside manual", {{mode, 2}, {kOvCapId_RetractableLensWarningStatus, 1}}, 1, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_siblingStartValues = {{mode, 3}};
        for (const auto& [id, value] : c.siblings) g_siblingStartValues[id] = value;
        aperture.settable = c.settableFlag;
        lensType = c.type;
        ASSERT_TRUE(ApertureBench().Create());
        const CapabilityDescription d = DescriptionOf(Cap(kAperture));
        EXPECT_EQ(c.settable, (d.operations & kSet) != 0);
        EXPECT_EQ(c.unavailable, (d.visibility & kUnavailable) != 0);
        // Without Set, a lens of type 0x1000 offers only the value it has.
        const Texts offered = c.type != 0 ? Texts{"5.6"} : Texts{"5.6", "14"};
        EXPECT_EQ(offered, Labels(Cap(kAperture)));
    }
    // Device status bit 0 hides it.
    g_siblingStartValues = {{mode, 3}};
    // The last case left the camera's flag at 1 and the lens type at 0, and mode 3 is set again
    // without a warning. Only the status bit can hide the aperture here.
    SetStatus(kStatusBit0);
    ASSERT_TRUE(ApertureBench().Create());
    EXPECT_EQ(kUnavailable, DescriptionOf(Cap(kAperture)).visibility & kUnavailable);
}

// --- Refreshes and sibling notices ---

TEST_F(ExposureValues, APushedRefreshReportsOnceByWhatChanged) {
    ASSERT_TRUE(Bench(true, true).Create());
    // The counter is attached after creation and hears only of value changes. The list and
    // visibility changes that follow are checked through the events.
    QueryRef<IOvIDObserverSubject>(Cap(kShutter), kOvIID_IDObserverSubject)->Attach(&counter_);
    bench_->TakeEvents();

    EXPECT_TRUE(Push(Cap(kShutter)));
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "nothing changed";
    shutter.current = k1_3s;
    EXPECT_TRUE(Push(Cap(kShutter), 12345)) << "the pushed value itself is not used";
    EXPECT_EQ(k1_3s, ValueOf(Cap(kShutter)));
    EXPECT_EQ((Events{{6, kShutter}}), bench_->TakeEvents());
    EXPECT_EQ((std::vector<u32>{kShutter}), counter_.ids);
    // 0x07D0 is 2000, so the list gains 1/2000 while the current speed stays the same. That is a
    // change of the description, event 4, and not of the value, event 6.
    shutter.values.push_back(0x000107D0);
    EXPECT_TRUE(Push(Cap(kShutter)));
    EXPECT_EQ((Events{{4, kShutter}}), bench_->TakeEvents());
    SetStatus(kStatusBit0);
    EXPECT_TRUE(Push(Cap(kShutter)));
    EXPECT_EQ((Events{{4, kShutter}}), bench_->TakeEvents()) << "hidden: reported as 4";
    // The status word is shared, so the bit must be cleared before the aperture's turn, or the
    // aperture would be hidden as well.
    SetStatus(0);

    aperture.current = 1400;
    EXPECT_TRUE(Push(Cap(kAperture)));
    EXPECT_EQ((Events{{6, kAperture}}), bench_->TakeEvents());
    aperture.values = {560, 1400, 2200};
    EXPECT_TRUE(Push(Cap(kAperture)));
    EXPECT_EQ((Events{{4, kAperture}}), bench_->TakeEvents());
    aperture.settable = 0;
    EXPECT_TRUE(Push(Cap(kAperture)));
    EXPECT_EQ((Events{{4, kAperture}}), bench_->TakeEvents());
    control_->Fail(GetSlotOf(kAperture), 21);
    EXPECT_FALSE(Push(Cap(kAperture)));
    EXPECT_EQ(21u, ErrorKind(Cap(kAperture)));
}

TEST_F(ExposureValues, SiblingNoticesRunTheirReactions) {
    ASSERT_TRUE(Bench(true, true).Create());
    bench_->TakeEvents();

    // Aperture priority: the shutter speed loses Set and reports its rebuilt list; the aperture
    // rebuilds for the new mode and reports nothing when nothing changed.
    bench_->Sibling(kOvCapId_ExposureMode).Push(1);
    EXPECT_EQ(0u, DescriptionOf(Cap(kShutter)).operations & kSet);
    EXPECT_EQ((Events{{4, kShutter}}), bench_->TakeEvents());
    // The count is taken after the first mode change, which has already made the aperture read
    // once. The next change must add exactly one read, so a single notice does not rebuild twice.
    const int apertureReads = control_->CallsTo(GetSlotOf(kAperture));
    bench_->Sibling(kOvCapId_ExposureMode).Push(2);
    EXPECT_EQ(apertureReads + 1, control_->CallsTo(GetSlotOf(kAperture)));
    EXPECT_EQ(0u, DescriptionOf(Cap(kAperture)).operations & kSet);
    EXPECT_EQ((Events{{4, kShutter}, {4, kAperture}}), bench_->TakeEvents());

    // A FlexibleProgram notice stands for the device status: nothing is read again while bit 0
    // keeps its value; when it changes, the lens and the list follow.
    const int lensReads = control_->CallsTo(Position(WrapperPosition::GetLensStatus));
    // The pushed number does not matter. Status bit 0 is still as it was, so nothing follows;
    // further down a pushed 0 triggers everything because the bit has changed by then.
    bench_->Sibling(kOvCapId_FlexibleProgram).Push(0x7F000000);
    EXPECT_EQ(lensReads, control_->CallsTo(Position(WrapperPosition::GetLensStatus)));
    EXPECT_TRUE(bench_->TakeEvents().empty());
    SetStatus(kStatusBit0);
    bench_->Sibling(kOvCapId_FlexibleProgram).Push(0);
    // The object holds two capabilities that depend on the lens, and two more reads are expected
    // for the one notice.
    EXPECT_EQ(lensReads + 2, control_->CallsTo(Position(WrapperPosition::GetLensStatus)));
    EXPECT_EQ(kUnavailable, DescriptionOf(Cap(kShutter)).visibility & kUnavailable);
    EXPECT_EQ(kUnavailable, DescriptionOf(Cap(kAperture)).visibility & kUnavailable);
    EXPECT_EQ((Events{{4, kShutter}, {4, kAperture}}), bench_->TakeEvents());

    // An id neither class watches.
    for (u32 id : {kShutter, kAperture}) {
        EXPECT_TRUE(QueryRef<IOvIDObserver>(Cap(id), kOvIID_IDObserver)->OnIDChanged(kOvCapId_MovRecInCardStatus, 1));
    }
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

TEST_F(ExposureValues, ASetWritesTheEntryAndTheShutterSpeedFollowsTheAperture) {
    aperture.values = {560, 1400, kApertureEE};
    ASSERT_TRUE(Bench(true, true).Create());
    bench_->TakeEvents();
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kShutter), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0));
    EXPECT_EQ((std::vector<i32>{k30s}), SetCalls(kShutter));
    EXPECT_EQ(k30s, ValueOf(Cap(kShutter)));

    // Index 2 is the EE entry, so -1 is written. The real shutter speed on the same object hears
    // of it and hides itself; the only event is the shutter speed's, as the aperture's own set
    // sends none.
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kAperture), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 2));
    EXPECT_EQ((std::vector<i32>{kApertureEE}), SetCalls(kAperture));
    EXPECT_EQ(kUnavailable, DescriptionOf(Cap(kShutter)).visibility & kUnavailable);
    EXPECT_EQ((Events{{4, kShutter}}), bench_->TakeEvents());

    // From here on the camera refuses aperture writes with kind 41. The set must pass that kind on
    // and keep EE, since that is what the camera still has.
    control_->Fail(SetSlotOf(kAperture), 41);
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kAperture), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0));
    EXPECT_EQ(41u, ErrorKind(Cap(kAperture)));
    EXPECT_EQ(kApertureEE, ValueOf(Cap(kAperture))) << "a refused write keeps the value";
}

}  // namespace
}  // namespace ov::proptest
