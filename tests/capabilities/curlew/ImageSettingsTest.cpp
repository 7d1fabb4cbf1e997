// Camlet's image, camera and movie settings: made by Camlet's factory from their class ids; on the
// scripted device control the sibling states that withdraw Set, the picture size's three sizes and
// its silence at RAW, the never written screen size, the inverted inclination mode, the menu-bank
// write and the DRAM deletion; over the simulated camera the values reaching the camera.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ImageAndTextBench.h"
#include "contracts/PtpCodes.h"

namespace ov::curlew::proptest {
namespace {

using Texts = std::vector<std::string>;
using testsupport::DeviceCall;
using testsupport::DeviceOp;

constexpr u32 kImageSize = kOvCapId_ImageSize;
constexpr u32 kScreenSize = kOvCapId_MovieScreenSize;
constexpr u32 kInclination = kOvCapId_CameraInclination;
constexpr u32 kInclinationMode = kOvCapId_CameraInclinationMode;
constexpr u32 kResetMenuBank = kOvCapId_ResetMenuBank;
constexpr u32 kTonalift = kOvCapId_Active_Tonalift;

// Create takes an initializer list, so the first test spells the same ids out again. A class added
// here must also be added there and to the table of rows.
constexpr u32 kAll[] = {
    kImageSize, kOvCapId_CompressRAWBitMode, kOvCapId_NoiseReduction, kOvCapId_NoiseReductionHighISO,
    kOvCapId_IsoControl, kTonalift, kOvCapId_LockCamera, kResetMenuBank, kInclination, kInclinationMode,
    kOvCapId_DeleteDramImage, kOvCapId_InfoDisplayErrStatus, kOvCapId_MovieRecMicrophone, kScreenSize,
};

class ImageSettings : public ImageAndTextBench {
protected:
    void SetUp() override {
        ImageAndTextBench::SetUp();
        // The lock is read through its own device operation and not through a wrapper position
        // like the other settings, so it needs a handler of its own.
        control_->On(DeviceOp::GetLockCamera, [](DeviceCall&) { return true; });
    }
    // Sends the raw command and returns the step's result, so a test can choose the data type and
    // expect a refusal as well as a success.
    u32 Set(u32 id, u32 dataType, TARNData data) { return Operate(Cap(id), kOvTARNCommand_CapSet, dataType, data); }
    u32 Start(u32 id) { return Operate(Cap(id), kOvTARNCommand_CapStart, 0, 0); }
};

TEST_F(ImageSettings, EveryClassIsMadeFromItsClassIdAndDescribesItself) {
    Create({kImageSize, kOvCapId_CompressRAWBitMode, kOvCapId_NoiseReduction, kOvCapId_NoiseReductionHighISO,
            kOvCapId_IsoControl, kTonalift, kOvCapId_LockCamera, kResetMenuBank, kInclination, kInclinationMode,
            kOvCapId_DeleteDramImage, kOvCapId_InfoDisplayErrStatus, kOvCapId_MovieRecMicrophone, kScreenSize});
    // Reports a class the factory did not make by its id, before the descriptions below use the
    // pointer.
    for (u32 id : kAll) ASSERT_NE(Cap(id), nullptr) << std::hex << id;
    // The texts are compared as they stand, including the two spaces in the RAW bit mode's name.
    const CapInfoRow rows[] = {
        {kImageSize, kOvTARNCapType_Enum, 4, 14, "Image Size"},
        {kOvCapId_CompressRAWBitMode, kOvTARNCapType_Unsigned, 4, 22, "Compress RAW  Bit Mode"},
        {kOvCapId_NoiseReduction, kOvTARNCapType_Boolean, 4, 22, "Noise Reduction"},
        {kOvCapId_NoiseReductionHighISO, kOvTARNCapType_Unsigned, 4, 22, "Noise Reduction High ISO"},
        {kOvCapId_IsoControl, kOvTARNCapType_Boolean, 4, 22, "ISO Control"},
        {kTonalift, kOvTARNCapType_Unsigned, 4, 22, "Active Tonalift"},
        {kOvCapId_LockCamera, kOvTARNCapType_Boolean, 4, 22, "Lock Camera operation"},
        {kResetMenuBank, kOvTARNCapType_Process, 4, 1, "Reset Menu Bank"},
        {kInclination, kOvTARNCapType_Unsigned, 4, 18, "Camera Inclination"},
        {kInclinationMode, kOvTARNCapType_Boolean, 4, 22, "Camera Inclination Mode"},
        {kOvCapId_DeleteDramImage, kOvTARNCapType_Process, 4, 1, "Delete Dram Image"},
        {kOvCapId_InfoDisplayErrStatus, kOvTARNCapType_Boolean, 4, 2, "Information Display Error Status"},
        {kOvCapId_MovieRecMicrophone, kOvTARNCapType_Unsigned, 4, 22, "Movie Record Microphone"},
        {kScreenSize, kOvTARNCapType_Unsigned, 4, 22, "Movie Screen Size"},
    };
    // Compares only the two counts, at compile time; it does not check that the rows carry the
    // same ids as kAll.
    static_assert(std::size(rows) == std::size(kAll));
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
}

// One sibling change and what it does to a class's Set (Start for the reset) and events.
struct GuardCase {
    const char* name;
    u32 capability;
    // A sibling missing from this map starts with the fake's own value.
    std::map<u32, i32> start;  // sibling values at creation
    u32 sibling;
    i32 value;
    // States whether the operation is gone after the change; it is known to be present beforehand.
    bool refused;
    // The event number expected for the capability itself; events raised by other ids are filtered
    // out before the comparison.
    u32 event;  // fired for the class, 0 for none
};

TEST_F(ImageSettings, SiblingStatesWithdrawSetAsEachClassSays) {
    using M = std::map<u32, i32>;
    // A starting point from which every class in the table can be set or started, so that each row
    // changes just one thing.
    const M open = {{kOvCapId_ExposureMode, 1}, {kOvCapId_EffectMode, 1}, {kOvCapId_CompressionLevel, 1}};
    // Exposure mode 17 is the only difference that matters from the open state: effect 0 withdraws
    // noise reduction there, while the same effect 0 under mode 1 does nothing.
    const M effect = {{kOvCapId_ExposureMode, 17}, {kOvCapId_EffectMode, 1}};
    // Several rows come in pairs that mark the limit of a rule: compression 4 blocks the picture
    // size and 2 does not, exposure mode 4 blocks ISO control and 3 does not. The lock yields to
    // live view but not to recording, and its event number differs from that of the other classes.
    const GuardCase cases[] = {
        {"picture size at RAW", kImageSize, open, kOvCapId_CompressionLevel, 4, true, 267},
        {"picture size recording", kImageSize, open, kOvCapId_MovRecInCardStatus, 1, true, 267},
        {"picture size display error", kImageSize, open, kOvCapId_InfoDisplayErrStatus, 1, true, 267},
        {"picture size at JPEG", kImageSize, open, kOvCapId_CompressionLevel, 2, false, 0},
        {"noise reduction effect 0", kOvCapId_NoiseReduction, effect, kOvCapId_EffectMode, 0, true, 267},
        {"noise reduction effect 0 elsewhere", kOvCapId_NoiseReduction, open, kOvCapId_EffectMode, 0, false, 0},
        {"high-ISO noise reduction effect 0", kOvCapId_NoiseReductionHighISO, effect, kOvCapId_EffectMode, 0, true, 267},
        {"high-ISO noise reduction recording", kOvCapId_NoiseReductionHighISO, open, kOvCapId_MovRecInCardStatus, 1, true, 267},
        {"ISO control mode 4", kOvCapId_IsoControl, open, kOvCapId_ExposureMode, 4, true, 267},
        {"ISO control mode 3", kOvCapId_IsoControl, open, kOvCapId_ExposureMode, 3, false, 0},
        {"Tonalift mode 17", kTonalift, open, kOvCapId_ExposureMode, 17, true, 267},
        {"Tonalift display error", kTonalift, open, kOvCapId_InfoDisplayErrStatus, 1, true, 267},
        {"lock in live view", kOvCapId_LockCamera, open, kOvCapId_LiveViewStatus, 1, true, 4},
        {"lock while recording", kOvCapId_LockCamera, open, kOvCapId_MovRecInCardStatus, 1, false, 0},
        {"RAW bit mode recording", kOvCapId_CompressRAWBitMode, open, kOvCapId_MovRecInCardStatus, 1, true, 267},
        {"microphone recording", kOvCapId_MovieRecMicrophone, open, kOvCapId_MovRecInCardStatus, 1, true, 267},
        {"screen size recording", kScreenSize, open, kOvCapId_MovRecInCardStatus, 1, true, 267},
        {"inclination mode recording", kInclinationMode, open, kOvCapId_MovRecInCardStatus, 1, true, 267},
        {"menu bank recording", kResetMenuBank, open, kOvCapId_MovRecInCardStatus, 1, true, 267},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bench for every row, so no sibling keeps a blocking state from the row before.
        Create({c.capability}, c.start);
        const bool command = c.capability == kResetMenuBank;
        // The reset is a process without a value, so its permission is the Start operation; the
        // others are judged by Set.
        const u32 gate = command ? kOvTARNCapOperation_Start : kOvTARNCapOperation_Set;
        // Without this check a class that could never be set would pass every refusing row.
        ASSERT_NE(0u, Operations(Cap(c.capability)) & gate) << "open at the start";
        bench_->TakeEvents();
        Sibling(c.sibling, c.value);
        EXPECT_EQ(c.refused, (Operations(Cap(c.capability)) & gate) == 0);
        // For event 0 the list is empty, which asserts that the class stays silent and not just
        // that one event is absent.
        const Events expected = c.event != 0 ? Events{{c.event, c.capability}} : Events{};
        EXPECT_EQ(expected, EventsOf(bench_->TakeEvents(), c.capability));
        // The picture size and the reset also show themselves unavailable.
        const bool showsUnavailable = c.refused && (command || c.capability == kImageSize);
        EXPECT_EQ(showsUnavailable, (DescriptionOf(Cap(c.capability)).visibility & kOvCapVisibility_ReadOnlyNow) != 0);
    }
}

TEST_F(ImageSettings, PictureSizeListsTheThreeSizesAndReadsNothingAtRaw) {
    i32 code = 1;
    // The code is captured by reference, so later assignments change the camera's answer. The size
    // travels in the record's list part, while the other settings here use its value part.
    control_->Answer(WrapperPosition::GetImageSize, [&](ov::DeviceValueRecord& r) { r.list.current = code; });
    // Compression 2 is a state in which the size is read; at 4 the reads stop.
    Create({kImageSize}, {{kOvCapId_CompressionLevel, 2}});
    EXPECT_EQ((Texts{"L(6000*4000)", "M(4496*3000)", "S(2992*2000)"}), Labels(Cap(kImageSize)));
    EXPECT_EQ(1u, CurrentIndex(Cap(kImageSize)));

    // Code 5 exceeds the three entries, so the class falls back to index 0 instead of reporting an
    // index outside its list.
    code = 5;  // no size of the list: the first
    EXPECT_EQ(0u, CurrentIndex(Cap(kImageSize)));
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kImageSize), 2));
    // The index and the code agree for this setting, so entry 2 is sent as 2.
    EXPECT_EQ(2, Written(Position(WrapperPosition::SetImageSize)).back().value.current);

    Sibling(kOvCapId_CompressionLevel, 4);
    // Counted after the push, so that the comparison below covers only the index read.
    const int reads = control_->CallsTo(WrapperPosition::GetImageSize);
    // The camera now holds a size other than the one last set, so a hidden read would show up as
    // index 1.
    code = 1;
    EXPECT_EQ(2u, CurrentIndex(Cap(kImageSize))) << "the last size stays";
    EXPECT_EQ(reads, control_->CallsTo(WrapperPosition::GetImageSize));
    // Entry 0 is valid, so it is the RAW state that refuses the write.
    EXPECT_EQ(kOvStep_Failed, SetIndex(Cap(kImageSize), 0));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kImageSize)));
}

TEST_F(ImageSettings, ScreenSizeIsNeverWrittenAndTonaliftWritesWhatItIsGiven) {
    control_->Answer(WrapperPosition::GetMovieScreenSize, [](ov::DeviceValueRecord& r) { r.value.current = 3; });
    Create({kScreenSize, kTonalift}, {{kOvCapId_ExposureMode, 1}});
    u32 value = 0;
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kScreenSize), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(3u, value);
    // The camera still reports 3 afterwards and no record was sent, so the refusal happens before
    // the device is reached.
    EXPECT_EQ(kOvStep_Failed, Set(kScreenSize, kOvTARNDataType_Unsigned, 5));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kScreenSize)));
    EXPECT_EQ(3, ValueOf(Cap(kScreenSize)));
    EXPECT_TRUE(Written(Position(WrapperPosition::SetMovieScreenSize)).empty());

    // Both levels must arrive unchanged, which would fail if the class clamped or remapped either
    // of them.
    for (u32 level : {4u, 7u}) {
        ASSERT_EQ(kOvStep_Done, Set(kTonalift, kOvTARNDataType_Unsigned, level)) << level;
        EXPECT_EQ(static_cast<i32>(level), Written(Position(WrapperPosition::SetActive_Tonalift)).back().value.current);
    }
}

TEST_F(ImageSettings, InclinationModeIsTheCamerasFlagInvertedAndTheInclinationFollowsIt) {
    // Both variables are captured by reference below and stand for the camera's own state; the
    // flag is the raw one, before inversion.
    i32 flag = 0;
    i32 inclination = 0;
    control_->Answer(WrapperPosition::GetCameraInclinationMode, [&](ov::DeviceValueRecord& r) { r.value.current = flag; });
    control_->Answer(WrapperPosition::GetCameraInclination, [&](ov::DeviceValueRecord& r) { r.value.current = inclination; });
    // Creating both makes the inclination bind the real mode instead of a fake, which is what lets
    // one follow the other.
    Create({kInclinationMode, kInclination});
    IOvUnknown* mode = Cap(kInclinationMode);
    auto read = [&] {
        // 0xFF is neither on nor off, so a get that left the variable untouched would fail the
        // comparison.
        u8 on = 0xFF;
        EXPECT_EQ(kOvStep_Done, Operate(mode, kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&on)));
        return on;
    };
    EXPECT_EQ(1, read()) << "camera flag 0";
    bench_->TakeEvents();
    flag = 1;
    EXPECT_EQ(0, read());
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "the inclination read again, unchanged";

    ASSERT_EQ(kOvStep_Done, Set(kInclinationMode, kOvTARNDataType_Boolean, 1));
    // Inversion applies on writing too: on is sent as 0 and off as 1. If only one direction were
    // inverted, a value written by the host would read back as its opposite.
    EXPECT_EQ(0, Written(Position(WrapperPosition::SetCameraInclinationMode)).back().value.current);
    ASSERT_EQ(kOvStep_Done, Set(kInclinationMode, kOvTARNDataType_Boolean, 0));
    EXPECT_EQ(1, Written(Position(WrapperPosition::SetCameraInclinationMode)).back().value.current);

    // The camera reports its flag 0: the mode reads it as on, and the inclination follows.
    flag = 0;
    // Changed together with the flag but not reported separately; the inclination has to learn of
    // it through the mode.
    inclination = 2;
    bench_->TakeEvents();
    // The argument is the camera's flag and not the mode, so false here means on.
    ASSERT_TRUE(QueryRef<IOvTransBoolean>(mode, kOvIID_TransBoolean)->SetValue(false));
    EXPECT_EQ(1, read());
    EXPECT_EQ(2, ValueOf(Cap(kInclination)));
    // Exactly one event is expected, the inclination's; the mode adds none of its own.
    EXPECT_EQ((Events{{kOvCapEvent_ValueChanged, kInclination}}), bench_->TakeEvents());
}

TEST_F(ImageSettings, MenuBankResetWritesOneAndDramDeletionNamesTheCurrentItem) {
    // The deletion takes its target from the current-item sibling, so the id is given as a start
    // value.
    Create({kResetMenuBank, kOvCapId_DeleteDramImage}, {{kOvCapId_CurrentItemID, 0x51}});
    ASSERT_EQ(kOvStep_Done, Start(kResetMenuBank));
    ASSERT_EQ(1u, Written(Position(WrapperPosition::ResetMenuBank)).size());
    EXPECT_EQ(1, Written(Position(WrapperPosition::ResetMenuBank)).back().value.current);
    // Checked before the deletion is started, because that one does run a camera command and would
    // raise this count.
    EXPECT_EQ(0, control_->CallsTo(DeviceOp::RunCameraCommand)) << "a property write, no camera command";

    // The deletion has a second stage, removing the object from the device control, which must be
    // answered with success.
    control_->On(DeviceOp::RemoveObject, [](DeviceCall&) { return true; });
    ASSERT_EQ(kOvStep_Done, Start(kOvCapId_DeleteDramImage));
    std::vector<DeviceCall> deletions;
    for (const DeviceCall& call : control_->calls) {
        if (call.op == DeviceOp::RunCameraCommand && call.code == Position(CameraCommand::DeleteDramImage)) deletions.push_back(call);
    }
    ASSERT_EQ(1u, deletions.size());
    // The item id has to appear both as the object handle and as the command's first parameter.
    EXPECT_EQ(0x51u, deletions[0].record.objectHandle);
    EXPECT_EQ(0x51, deletions[0].record.param1);
    EXPECT_EQ(1, control_->CallsTo(DeviceOp::RemoveObject));

    // A refused reset reaches nothing.
    control_->Fail(WrapperPosition::ResetMenuBank, 11);
    EXPECT_EQ(kOvStep_Failed, Start(kResetMenuBank));
    // The device's error number is passed on as the kind, without being translated.
    EXPECT_EQ(11u, ErrorKind(Cap(kResetMenuBank)));
}

// --- Over the simulated camera ---

using ImageSettingsSim = CamletPropertySimTest;

TEST_F(ImageSettingsSim, PictureSizeInclinationModeAndMenuBankReachTheCamera) {
    // The camera stores the size as text. This one matches the label M(4496*3000), the entry at
    // index 1, although the separator differs.
    ASSERT_NE(sim.OvSimSetPropertyText(camera, ptp::dpc::kImageSize, "4496x3000"), 0);
    {
        g_siblingStartValues = {{kOvCapId_CompressionLevel, 2}};
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        // Only the siblings that these three classes need are supplied; the inclination itself is
        // not part of this bench.
        bench.WithEvents().WithSiblings({kOvCapId_CompressionLevel, kOvCapId_MovRecInCardStatus})
            .WithBooleanSibling(kOvCapId_InfoDisplayErrStatus);
        for (u32 id : {kImageSize, kInclinationMode, kResetMenuBank}) WithCamletClass(bench, id);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();

        EXPECT_EQ(1u, CurrentIndex(bench.Find(kImageSize)));
        ASSERT_EQ(kOvStep_Done, SetIndex(bench.Find(kImageSize), 2)) << ErrorKind(bench.Find(kImageSize));
        char text[64] = {};
        ASSERT_NE(sim.OvSimGetPropertyText(camera, ptp::dpc::kImageSize, text, sizeof text), 0);
        // Entry 2 must arrive in the camera's own spelling, with an x and without the letter and
        // brackets of the label.
        EXPECT_STREQ("2992x2000", text);

        u8 on = 0;
        ASSERT_EQ(kOvStep_Done,
                  Operate(bench.Find(kInclinationMode), kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&on)));
        EXPECT_EQ(1, on) << "the camera's 0";
        // Off is the camera's 1, so the write changes the property from the 0 just read.
        ASSERT_EQ(kOvStep_Done, Operate(bench.Find(kInclinationMode), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 0));
        // Starts at -1 so that a value of 0 or 1 can only come from the camera.
        i64 onCamera = -1;
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kCameraInclinationMode, &onCamera), 0);
        EXPECT_EQ(1, onCamera);

        ASSERT_EQ(kOvStep_Done, Operate(bench.Find(kResetMenuBank), kOvTARNCommand_CapStart, 0, 0))
            << ErrorKind(bench.Find(kResetMenuBank));
        // The reset is visible as a property holding 1, the simulated counterpart of the record
        // checked in the scripted test.
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kResetMenuBank, &onCamera), 0);
        EXPECT_EQ(1, onCamera);
    }
    // Keeps the compression level set above from reaching the next test through the shared map.
    g_siblingStartValues.clear();
}

}  // namespace
}  // namespace ov::curlew::proptest
