// Camlet's property operations on the simulated second-family camera: every row of the operation table
// reaches its camera property (the interface's own list of operations and properties, not the table's),
// the composites read their properties as the camera answers them, the status check maps the status
// bits, and the conversions hold on the way in and out.
#include "tests/devicecontrol/curlew/FacadeOnSim.h"
#include "devicecontrol/curlew/wrappers/PropertyWrapperTable.h"
#include "contracts/PtpCodes.h"
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace ov::curlew::test {
namespace {

namespace dpc = ptp::dpc;

// Each property operation of the interface and the camera property it reaches (0: a value the session
// keeps, no camera property).
struct Expected {
    // A position in Camlet's own order, not the framework's. The tests look up its table row with
    // it and stop if there is none.
    OperationPosition position;
    // Compared with the first parameter of the logged property transactions. For 0 the test
    // demands that no property transaction is sent at all.
    std::uint16_t code;
};
// The codes are written out as numbers so that a wrong code in the operation table cannot also
// slip into the expectation. The list must be as long as the table, so a row added there needs an
// entry here. The operations that combine several properties have tests of their own further down.
constexpr Expected kExpected[] = {
    {OperationPosition::GetCompressionLevel, 0x5004},
    {OperationPosition::SetCompressionLevel, 0x5004},
    {OperationPosition::GetImageSize, 0x5003},
    {OperationPosition::SetImageSize, 0x5003},
    {OperationPosition::GetWBMode, 0x5005},
    {OperationPosition::SetWBMode, 0x5005},
    {OperationPosition::GetSensitivity, 0x500F},
    {OperationPosition::SetSensitivity, 0x500F},
    {OperationPosition::GetExposureMode, 0x500E},
    {OperationPosition::SetExposureMode, 0x500E},
    {OperationPosition::GetShutterSpeed, 0xD100},
    {OperationPosition::SetShutterSpeed, 0xD100},
    {OperationPosition::GetAperture, 0x5007},
    {OperationPosition::SetAperture, 0x5007},
    {OperationPosition::GetExposureComp, 0x5010},
    {OperationPosition::SetExposureComp, 0x5010},
    {OperationPosition::GetExternalFlashComp, 0xD124},
    {OperationPosition::GetFlexibleProgram, 0xD109},
    {OperationPosition::SetFlexibleProgram, 0xD109},
    {OperationPosition::GetWBTuneAuto, 0xD017},
    {OperationPosition::SetWBTuneAuto, 0xD017},
    {OperationPosition::GetWBTuneIncandescent, 0xD018},
    {OperationPosition::SetWBTuneIncandescent, 0xD018},
    {OperationPosition::GetWBTuneFluorescent, 0xD019},
    {OperationPosition::SetWBTuneFluorescent, 0xD019},
    {OperationPosition::GetWBTuneSunny, 0xD01A},
    {OperationPosition::SetWBTuneSunny, 0xD01A},
    {OperationPosition::GetWBTuneFlash, 0xD01B},
    {OperationPosition::SetWBTuneFlash, 0xD01B},
    {OperationPosition::GetWBTuneCloudy, 0xD01C},
    {OperationPosition::SetWBTuneCloudy, 0xD01C},
    {OperationPosition::GetWBTuneShade, 0xD01D},
    {OperationPosition::SetWBTuneShade, 0xD01D},
    {OperationPosition::GetFlashMode, 0x500C},
    {OperationPosition::SetFlashMode, 0x500C},
    {OperationPosition::GetFocusAreaMode, 0x501C},
    {OperationPosition::SetFocusAreaMode, 0x501C},
    {OperationPosition::GetEnableComment, 0xD091},
    {OperationPosition::SetEnableComment, 0xD091},
    {OperationPosition::GetFocusPreferredArea, 0xD108},
    {OperationPosition::SetFocusPreferredArea, 0xD108},
    {OperationPosition::GetFocusMode, 0x500A},
    {OperationPosition::GetLockFocus, 0xD104},
    {OperationPosition::GetMeteringMode, 0x500B},
    {OperationPosition::SetMeteringMode, 0x500B},
    {OperationPosition::GetLockExposure, 0xD105},
    {OperationPosition::GetExposureStatus, 0xD1B1},
    {OperationPosition::GetExposureStatusFlag, 0xD1B3},
    {OperationPosition::GetPowerSource, 0xD101},
    {OperationPosition::GetBatteryLevel, 0x5001},
    {OperationPosition::GetLensType, 0xD0E2},
    {OperationPosition::GetIsoControl, 0xD054},
    {OperationPosition::SetIsoControl, 0xD054},
    {OperationPosition::GetNoiseReduction, 0xD06B},
    {OperationPosition::SetNoiseReduction, 0xD06B},
    {OperationPosition::GetEVInterval, 0xD056},
    {OperationPosition::SetEVInterval, 0xD056},
    {OperationPosition::GetBracketingVary, 0xD078},
    {OperationPosition::SetBracketingVary, 0xD078},
    {OperationPosition::GetUserComment, 0xD090},
    {OperationPosition::SetUserComment, 0xD090},
    {OperationPosition::GetResetMenuBank, 0xD015},
    {OperationPosition::ResetMenuBank, 0xD015},
    {OperationPosition::GetWBPresetNumber, 0xD01F},
    {OperationPosition::SetWBPresetNumber, 0xD01F},
    {OperationPosition::GetShootingMode, 0x5013},
    {OperationPosition::SetShootingMode, 0x5013},
    {OperationPosition::GetRemainContinuousShooting, 0xD1B4},
    {OperationPosition::SetContinuousShootingNum, 0x5018},
    {OperationPosition::GetContinuousShootingNum, 0x5018},
    {OperationPosition::SetEnableBracketing, 0xD0C0},
    {OperationPosition::GetEnableBracketing, 0xD0C0},
    {OperationPosition::SetAEBracketNum, 0xD0C2},
    {OperationPosition::GetAEBracketNum, 0xD0C2},
    {OperationPosition::SetAEBracketingStep, 0xD0C1},
    {OperationPosition::GetAEBracketingStep, 0xD0C1},
    {OperationPosition::SetWBBracketNum, 0xD0C5},
    {OperationPosition::GetWBBracketNum, 0xD0C5},
    {OperationPosition::SetWBBracketingStep, 0xD0C4},
    {OperationPosition::GetWBBracketingStep, 0xD0C4},
    {OperationPosition::GetKLXBracketingType, 0xD0C6},
    {OperationPosition::GetBracketingCount, 0xD0C3},
    {OperationPosition::GetCameraInclination, 0xD10E},
    {OperationPosition::SetCameraInclinationMode, 0xD092},
    {OperationPosition::GetCameraInclinationMode, 0xD092},
    {OperationPosition::SetImageColorSpace, 0xD032},
    {OperationPosition::GetImageColorSpace, 0xD032},
    {OperationPosition::GetNoiseReductionHighISO, 0xD070},
    {OperationPosition::SetNoiseReductionHighISO, 0xD070},
    {OperationPosition::SetISOAutoShutterTime, 0xD164},
    {OperationPosition::GetISOAutoShutterTime, 0xD164},
    {OperationPosition::SetISOAutoHiLimit, 0xD183},
    {OperationPosition::GetISOAutoHiLimit, 0xD183},
    {OperationPosition::SetCompressRAWBitMode, 0xD149},
    {OperationPosition::GetCompressRAWBitMode, 0xD149},
    {OperationPosition::SetImagetone, 0xD200},
    {OperationPosition::GetImagetone, 0xD200},
    {OperationPosition::GetChangedImagetone, 0xD201},
    {OperationPosition::SetActive_Tonalift, 0xD14E},
    {OperationPosition::GetActive_Tonalift, 0xD14E},
    {OperationPosition::GetLiveViewImageZoomRate, 0xD1A3},
    {OperationPosition::SetLiveViewImageZoomRate, 0xD1A3},
    {OperationPosition::GetSaveMedia, 0xD10B},
    {OperationPosition::SetSaveMedia, 0xD10B},
    {OperationPosition::GetLiveViewProhibit, 0xD1A4},
    {OperationPosition::GetLiveViewStatus, 0xD1A2},
    {OperationPosition::GetInfoDisplayErrStatus, 0xD1B2},
    {OperationPosition::GetBlinkingStatus, 0xD1B0},
    {OperationPosition::SetInternalFlashComp, 0xD126},
    {OperationPosition::GetInternalFlashComp, 0xD126},
    {OperationPosition::GetInternalFlashStatusD1C0, 0xD1C0},
    {OperationPosition::SetWBFluorescentType, 0xD14F},
    {OperationPosition::GetWBFluorescentType, 0xD14F},
    {OperationPosition::GetMovieScreenSize, 0xD0A0},
    {OperationPosition::SetMovieScreenSize, 0xD0A0},
    {OperationPosition::GetMovieRecMicrophone, 0xD0A2},
    {OperationPosition::SetMovieRecMicrophone, 0xD0A2},
    {OperationPosition::GetRemainCountInMedia, 0xD1F1},
    {OperationPosition::GetMovRecInCardProhibit, 0xD0A4},
    {OperationPosition::SetAutoDistortion, 0xD0F8},
    {OperationPosition::GetAutoDistortion, 0xD0F8},
    {OperationPosition::SetSceneMode, 0xD0F9},
    {OperationPosition::GetSceneMode, 0xD0F9},
    {OperationPosition::GetLiveViewAF, 0xD05D},
    {OperationPosition::SetLiveViewAF, 0xD05D},
    {OperationPosition::GetAFMode, 0xD161},
    {OperationPosition::SetAFMode, 0xD161},
    {OperationPosition::GetSensitivityAuto, 0xD16A},
    {OperationPosition::SetSensitivityAuto, 0xD16A},
    {OperationPosition::SetAFModeAtLiveView, 0xD061},
    {OperationPosition::GetAFModeAtLiveView, 0xD061},
    {OperationPosition::GetVideoMode, 0xD036},
    {OperationPosition::SetVideoMode, 0xD036},
    {OperationPosition::GetEffectMode, 0xD037},
    {OperationPosition::SetEffectMode, 0xD037},
    {OperationPosition::GetHDRMode, 0xD130},
    {OperationPosition::SetHDRMode, 0xD130},
    {OperationPosition::GetAutoSceneModeStatus, 0xD1B5},
    {OperationPosition::GetISOControlSensitivity, 0xD0B5},
    {OperationPosition::GetRetractableLensWarningStatus, 0xD09C},
    {OperationPosition::GetMovieRecMicrophoneValue, 0xD0A8},
    {OperationPosition::SetMovieRecMicrophoneValue, 0xD0A8},
    {OperationPosition::GetMovieWindNoiseReduction, 0xD0AA},
    {OperationPosition::SetMovieWindNoiseReduction, 0xD0AA},
    {OperationPosition::GetMovieManualSetting, 0xD0A6},
    {OperationPosition::SetMovieManualSetting, 0xD0A6},
    {OperationPosition::GetMovieImageQuality, 0xD0A7},
    {OperationPosition::SetMovieImageQuality, 0xD0A7},
    {OperationPosition::GetAFcPriority, 0xD048},
    {OperationPosition::SetAFcPriority, 0xD048},
    {OperationPosition::SetAFAreaPoint, 0xD08D},
    {OperationPosition::GetAFAreaPoint, 0xD08D},
    {OperationPosition::SetInternalFlxMode, 0xD167},
    {OperationPosition::GetInternalFlxMode, 0xD167},
    {OperationPosition::SetLiveViewImageSize, 0xD1AC},
    {OperationPosition::GetLiveViewImageSize, 0xD1AC},
    {OperationPosition::GetISOAutoShutterTimeAutoValue, 0xD1F4},
    {OperationPosition::SetISOAutoShutterTimeAutoValue, 0xD1F4},
    {OperationPosition::SetVignetteControl, 0xD0F7},
    {OperationPosition::GetVignetteControl, 0xD0F7},
    {OperationPosition::SetRawJpegTransferStatus, 0},
    {OperationPosition::GetRawJpegTransferStatus, 0},
    {OperationPosition::GetPropertyD12D, 0xD12D},
    {OperationPosition::SetEnableCopyright, 0xD053},
    {OperationPosition::GetEnableCopyright, 0xD053},
    {OperationPosition::SetArtistName, 0xD072},
    {OperationPosition::GetArtistName, 0xD072},
    {OperationPosition::SetCopyrightInfo, 0xD073},
    {OperationPosition::GetCopyrightInfo, 0xD073},
};

// Works with two instances of the device control, as the host does: one for the module, which
// lists the camera, and one for a source, which holds the session and takes the calls under test.
class FacadeOperations : public FacadeOnSim {
protected:
    // The order matters. The base class prepares the simulator and binds the module's entry, the
    // module's instance then makes the device object and lists the camera, and only after that can
    // the source share the object and open the listed id. The base class's TearDown closes both,
    // the source first.
    void SetUp() override {
        FacadeOnSim::SetUp();
        ASSERT_NE(id = OpenModule(module), 0);
        source = NewControl();
        ASSERT_TRUE(source->Initialize());
        i32 flags = 0;
        ASSERT_TRUE(source->OpenDevice(id, &flags));
    }
    // Gives a zeroed record that names the open camera. Tests take a fresh one for nearly every
    // call, because a call leaves its converted values behind in the record.
    ov::DeviceValueRecord Record() {
        ov::DeviceValueRecord record{};
        record.deviceId = id;
        return record;
    }
    // Goes in by Camlet's own positions. CallWrapper, used directly in some tests, is the way in
    // for the framework's positions, where the same number can mean another operation.
    bool Call(OperationPosition position, ov::DeviceValueRecord& record) {
        return source->CallOperation(position, &record);
    }
    // The property codes of the camera's property transactions since `mark`, as (operation, code).
    std::vector<std::pair<std::uint16_t, std::uint32_t>> PropertyTransactions(std::size_t mark) {
        // The mark is the length of the simulator's log before the call under test, so the log
        // must not be cleared between taking the mark and calling this.
        std::vector<std::pair<std::uint16_t, std::uint32_t>> out;
        const auto log = sim.Transactions();
        // The range covers the three neighbouring PTP operations that describe, read and write a
        // property. Each carries the property code as its first parameter, which is why params[0]
        // can be taken without looking at the operation.
        for (std::size_t i = mark; i < log.size(); ++i)
            if (log[i].operation >= ptp::op::kGetDevicePropDesc && log[i].operation <= ptp::op::kSetDevicePropValue)
                out.emplace_back(log[i].operation, log[i].params[0]);
        return out;
    }
    // Changes the simulated camera directly, past the device control, so it adds nothing that the
    // source itself has asked for.
    void SetCamera(std::uint16_t code, std::int64_t value) { ASSERT_NE(sim.OvSimSetProperty(camera, code, value), 0) << code; }

    // Must stay open while the source is used, since closing the module's instance ends the
    // camera's session and drops the shared device object.
    COvRM5DeviceControl* module = nullptr;
    COvRM5DeviceControl* source = nullptr;
    std::int32_t id = 0;
};

// Drives the operation table row by row and looks at what the camera was actually sent. A read has
// to ask for its property, and a write has to send it, with the value taken from the camera just
// before so that the write is one the camera accepts.
TEST_F(FacadeOperations, EveryRowReachesItsPropertyAndASetWritesBackWhatTheCameraHolds) {
    // Catches a table row that has no expectation. The lookup inside the loop catches the
    // opposite, an expectation that has no row.
    ASSERT_EQ(std::size(kExpected), OperationRows().size());
    ov::DeviceValueRecord lock = Record();
    ASSERT_TRUE(source->LockCamera(&lock));  // the exposure mode is written only while the camera is locked
    for (const Expected& expected : kExpected) {
        const OperationRow* row = FindOperationRow(static_cast<u16>(expected.position));
        ASSERT_NE(row, nullptr) << static_cast<int>(expected.position);
        ov::DeviceValueRecord record = Record();
        // A zeroed record might hold a value the camera does not allow. The matching read fills
        // the record first, and the same record is then handed to the write.
        if (row->form == OperationForm::Set) {
            // The partner is found by the accessor both rows share, not by its name. A write row
            // without a reading partner stops the test here.
            const auto read = std::find_if(OperationRows().begin(), OperationRows().end(), [&](const OperationRow& r) {
                return r.accessor == row->accessor && r.form != OperationForm::Set;
            });
            ASSERT_NE(read, OperationRows().end()) << row->name;
            ASSERT_TRUE(Call(read->position, record)) << read->name;
        }
        // The device layer keeps the bracket counts read-only: their writes reach no camera.
        if (expected.position == OperationPosition::SetAEBracketNum || expected.position == OperationPosition::SetWBBracketNum) {
            // Counted from after the read above, whose own property transactions would otherwise
            // make the log look as if the refused write had gone out.
            const std::size_t before = sim.Transactions().size();
            EXPECT_FALSE(Call(expected.position, record)) << row->name;
            EXPECT_TRUE(PropertyTransactions(before).empty()) << row->name;
            continue;
        }
        // Taken after the preparing read, so that only the call under test is judged.
        const std::size_t mark = sim.Transactions().size();
        EXPECT_TRUE(Call(expected.position, record)) << row->name << " kind " << Kind(source);
        const auto sent = PropertyTransactions(mark);
        if (expected.code == 0) {
            EXPECT_TRUE(sent.empty()) << row->name;
            continue;
        }
        const bool write = row->form == OperationForm::Set;
        // Code and direction must both fit. For GetFocusMode a description or value request for
        // 0x500A counts, while a write to 0x500A does not. One fitting transaction is enough, as a
        // call may send others beside it.
        const bool reached = std::any_of(sent.begin(), sent.end(), [&](const auto& t) {
            return t.second == expected.code && (t.first == ptp::op::kSetDevicePropValue) == write;
        });
        EXPECT_TRUE(reached) << row->name;
    }
}

TEST_F(FacadeOperations, PositionsOfNoRecordFormOperationAnswerKind3WithoutACameraCall) {
    const std::size_t mark = sim.Transactions().size();
    // Both names have a place in the interface's order but do not take a value record, so calling
    // them this way must be refused before anything is sent.
    for (OperationPosition position : {OperationPosition::QueryInterface, OperationPosition::OpenDevice}) {
        ov::DeviceValueRecord record = Record();
        EXPECT_FALSE(Call(position, record)) << static_cast<int>(position);
        EXPECT_EQ(Kind(source), kOvErrorKind_BadValue);
    }
    // The position is refused although the record is null, so the refusal cannot depend on reading
    // the record.
    EXPECT_FALSE(source->CallWrapper(kOperationCount, nullptr));
    // One comparison covers all three refused calls, since the mark was taken before the first.
    EXPECT_EQ(sim.Transactions().size(), mark);
}

// The framework's position of an operation name; 0 when the framework names no such operation.
u16 FrameworkPosition(std::string_view name) {
    // Starts at 1 because 0 is the answer for a name that is not found. A name placed at 1024 or
    // above would also count as not found, so the bound has to stay above the framework's last
    // position.
    for (u16 position = 1; position < 1024; ++position)
        if (name == WrapperPositionName(static_cast<WrapperPosition>(position))) return position;
    return 0;
}

// The shared framework's classes call with the framework's positions, most of which sit elsewhere in
// Camlet's order (the framework's GetPowerSource is Camlet's SetShootingMode): each reaches Camlet's
// operation of the same name, and one Camlet does not have reaches no camera.
TEST_F(FacadeOperations, TheFrameworksPositionsReachCamletsOperationOfTheSameName) {
    // Keeps the names that were really called. The loop passes over several kinds of row, and
    // without this list a broken name lookup could skip them all and still pass.
    std::vector<std::string> reached;
    for (const Expected& expected : kExpected) {
        const OperationRow* row = FindOperationRow(static_cast<u16>(expected.position));
        ASSERT_NE(row, nullptr);
        // Translates the row's name into the framework's number, which is then handed to
        // CallWrapper in place of Camlet's position.
        const u16 position = FrameworkPosition(row->name);
        // Writes are left out because they would need a prepared value, values kept by the session
        // because they have no property to look for, and the rest because the framework has no
        // operation of that name.
        if (row->form == OperationForm::Set || expected.code == 0 || position == 0) continue;
        ov::DeviceValueRecord record = Record();
        const std::size_t mark = sim.Transactions().size();
        EXPECT_TRUE(source->CallWrapper(position, &record)) << row->name << " kind " << Kind(source);
        const auto sent = PropertyTransactions(mark);
        // Shows that the call arrived at the right property, whichever of the description or value
        // requests was used for it.
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [&](const auto& t) { return t.second == expected.code; }))
            << row->name;
        // A position passed on without translation could turn a read into a write, as with
        // GetPowerSource landing on SetShootingMode. No property write may therefore appear after
        // a read.
        EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const auto& t) { return t.first == ptp::op::kSetDevicePropValue; }))
            << row->name;
        reached.emplace_back(row->name);
    }
    // What the source's own classes read while it opens and runs live view.
    for (const char* name : {"GetPowerSource", "GetBatteryLevel", "GetImageColorSpace", "GetLiveViewStatus",
                             "GetLiveViewProhibit", "GetLiveViewImageSize", "GetLiveViewAF", "GetLiveViewImageZoomRate"})
        EXPECT_NE(std::find(reached.begin(), reached.end(), name), reached.end()) << name;

    const std::size_t mark = sim.Transactions().size();
    // 0 and 9999 name no operation. The three between them are operations the framework knows and
    // Camlet does not have, and they must be refused instead of falling through to whatever Camlet
    // keeps at the same number.
    for (u16 position : {u16{0}, static_cast<u16>(WrapperPosition::GetBracketingOrder),
                         static_cast<u16>(WrapperPosition::GetShootingSpeed),
                         static_cast<u16>(WrapperPosition::GetLiveViewBufferSize), u16{9999}}) {
        ov::DeviceValueRecord record = Record();
        EXPECT_FALSE(source->CallWrapper(position, &record)) << position;
        EXPECT_EQ(Kind(source), kOvErrorKind_BadValue) << position;
    }
    EXPECT_EQ(sim.Transactions().size(), mark);
}

TEST_F(FacadeOperations, TheExternalFlashStatusFollowsTheUnitsProperties) {
    // The first four fields are set on the camera and the last is the status expected from them.
    struct Case {
        std::int64_t d120, d122, status, d121;  // the camera's values (0xD122: 0 none, 3 ready)
        std::int32_t expected;
    };
    // Without a unit the answer is 0. With one, a 0xD122 of 0 gives 5 or 4. When that property is
    // 3, status bit 0x10 gives 3, and with the bit clear 0xD121 decides between 2 and 1.
    const Case cases[] = {
        {0, 3, 0x10, 1, 0},  // no unit: nothing more is read
        {1, 0, 0x10, 1, 5}, {1, 0, 0, 0, 4}, {1, 3, 0x10, 0, 3}, {1, 3, 0, 1, 2}, {1, 3, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // All four properties are set for each case, since the simulated camera keeps the values
        // of the case before.
        SetCamera(dpc::kExternalFlashStatusD120, c.d120);
        SetCamera(dpc::kExternalFlashStatusD122, c.d122);
        SetCamera(dpc::kDeviceStatus, c.status);
        SetCamera(dpc::kExternalFlashStatusD121, c.d121);
        ov::DeviceValueRecord record = Record();
        const std::size_t mark = sim.Transactions().size();
        ASSERT_TRUE(Call(OperationPosition::GetExternalFlashStatus, record)) << c.expected << " kind " << Kind(source);
        EXPECT_EQ(record.value.current, c.expected);
        // The record started zeroed, so the maximum of 5 must have been filled in by the call. The
        // range is that of the combined status, not of one of the camera's properties.
        EXPECT_EQ(record.value.defaultValue, 0);
        EXPECT_EQ(record.value.minimum, 0);
        EXPECT_EQ(record.value.maximum, 5);
        if (c.d120 == 0) {
            // The single transaction is the question whether a unit is there at all. The other
            // properties hold values that would count if they were read.
            EXPECT_EQ(PropertyTransactions(mark).size(), 1u);
        }
    }
}

TEST_F(FacadeOperations, TheInternalAndNewTypeFlashReadsAsTheCameraAnswers) {
    struct Internal {
        std::int64_t d1c0, d1c1;
        std::int32_t expected;
    };
    // 0xD1C0 is decisive: at 0 the answer is 2, even with 0xD1C1 at 1. At 1, the second property
    // chooses between 1 and 0.
    for (const Internal& c : {Internal{0, 1, 2}, Internal{1, 0, 1}, Internal{1, 1, 0}}) {
        SetCamera(dpc::kInternalFlashStatusD1C0, c.d1c0);
        SetCamera(dpc::kInternalFlashStatusD1C1, c.d1c1);
        ov::DeviceValueRecord record = Record();
        record.value.defaultValue = 77;  // only the value is rewritten
        ASSERT_TRUE(Call(OperationPosition::GetInternalFlashStatus, record));
        EXPECT_EQ(record.value.current, c.expected);
        EXPECT_EQ(record.value.defaultValue, 77);
    }
    struct NewType {
        std::int64_t d120, d122;
        std::int32_t expected;
    };
    // Set once for the three cases, so an answer of 8 below shows that the camera's mode of 3 was
    // replaced and not merely passed on.
    SetCamera(dpc::kExternalNewTypeFlashMode, 3);
    // The mode counts only with a unit present and ready. Either 0xD120 or 0xD122 at 0 turns the
    // answer into 8.
    for (const NewType& c : {NewType{0, 3, 8}, NewType{1, 0, 8}, NewType{1, 3, 3}}) {
        SetCamera(dpc::kExternalFlashStatusD120, c.d120);
        SetCamera(dpc::kExternalFlashStatusD122, c.d122);
        ov::DeviceValueRecord record = Record();
        ASSERT_TRUE(Call(OperationPosition::GetExternalNewTypeFlashMode, record)) << c.expected << " kind " << Kind(source);
        EXPECT_EQ(record.value.current, c.expected);
        if (c.expected == 8) {
            // The answer 8 has to lie within the range that is reported with it.
            EXPECT_EQ(record.value.maximum, 8);
        }
    }
}

TEST_F(FacadeOperations, TheStatusCheckReportsTheFirstStatusBitInItsOrder) {
    // The combined flags fix the order of the checks. 0x90 gives 11 and not 69, so 0x80 comes
    // before 0x10. 0x30 gives 69, so 0x10 comes before 0x20, and 0x60 gives 67, so 0x20 comes
    // before 0x40. 0x0C sets two bits that are not errors, and the check passes.
    const std::pair<std::int64_t, u32> cases[] = {{0x90, 11}, {0x01, 11}, {0x30, 69}, {0x60, 67}, {0x40, 68}, {0x02, 66}, {0x0C, 0}};
    for (const auto& [flags, kind] : cases) {
        SetCamera(dpc::kDeviceStatus, flags);
        ov::DeviceValueRecord record = Record();
        EXPECT_EQ(Call(OperationPosition::CheckDeviceStatus, record), kind == 0) << flags;
        // The camera's status stays in the record as it was read, also when the check answers
        // false, so a caller can still look at the bits.
        EXPECT_EQ(record.value.current, flags);
        // The error kind is compared for failing cases only. The passing case comes after failing
        // ones, and nothing is claimed here about what it leaves in the error record.
        if (kind != 0) {
            EXPECT_EQ(Kind(source), kind) << flags;
        }
    }
}

TEST_F(FacadeOperations, TheWhiteBalanceGainReadsItsChannelAndNoOtherChannel) {
    SetCamera(dpc::kWBGainD025, 0x01230456);
    SetCamera(dpc::kWBGainD026, 0x02000300);
    ov::DeviceValueRecord record = Record();
    ASSERT_TRUE(source->GetWBGain(&record, 0));
    EXPECT_EQ(record.value.current, 0x01230456);
    // The record is used again on purpose: the value of channel 0 is still in it and has to be
    // replaced.
    ASSERT_TRUE(source->GetWBGain(&record, 1));
    EXPECT_EQ(record.value.current, 0x02000300);
    // Kept to show that a channel other than 0 and 1 is answered with true while the record stays
    // as it was and the camera is not asked.
    const ov::DeviceValueRecord before = record;
    const std::size_t mark = sim.Transactions().size();
    EXPECT_TRUE(source->GetWBGain(&record, 2));
    EXPECT_EQ(sim.Transactions().size(), mark);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

// Through the operation's position the channel is the record's first parameter, and the preset block
// travels in the record's data.
TEST_F(FacadeOperations, TheGainAndThePresetDataTakeTheirArgumentsInTheRecord) {
    SetCamera(dpc::kWBGainD026, 0x02000300);
    ov::DeviceValueRecord gain = Record();
    // Selects the second channel, so the value has to come from 0xD026, as it does for GetWBGain
    // with channel 1 above.
    gain.param1 = 1;
    ASSERT_TRUE(Call(OperationPosition::GetWBGain, gain));
    EXPECT_EQ(gain.value.current, 0x02000300);

    // A recognisable filling of a known length. The record is given only the address and length of
    // this block, so the block has to live until the call returns.
    std::vector<std::uint8_t> block(64, 0x5A);
    ov::DeviceValueRecord preset = Record();
    // Travels to the camera unchanged as the second parameter of the operation, which is checked
    // below.
    preset.param1 = 0x01000100;
    preset.data.length = static_cast<i32>(block.size());
    preset.data.data = block.data();
    const std::size_t mark = sim.Transactions().size();
    ASSERT_TRUE(Call(OperationPosition::SetWBPresetData, preset)) << Kind(source);
    const auto sent = sim.Transactions();
    // Exactly one transaction may be added. That also makes sure that the last log entry, examined
    // next, is the one belonging to this call.
    ASSERT_EQ(sent.size(), mark + 1);
    EXPECT_EQ(sent.back().operation, ptp::op::kSetWBPresetData);
    EXPECT_EQ(sent.back().params[1], 0x01000100u);
    EXPECT_EQ(sent.back().dataPhase, 2u);
    EXPECT_EQ(sent.back().dataLength, 64u);
}

TEST_F(FacadeOperations, ValuesAreConvertedOnTheWayInAndBackAfterTheWriteWhateverItsAnswer) {
    // The shutter list arrives in module numbering, its order turned round.
    const std::int64_t shutters[] = {(30 << 16) | 1, (1 << 16) | 2, (1 << 16) | 4000};
    // Each camera value holds a numerator in its upper 16 bits and a denominator in the lower
    // ones. In the camera's order 30/1, 1/2 and 1/4000 become 1, 21 and 61, and the turned list
    // therefore reads 61, 21, 1.
    ASSERT_NE(sim.OvSimSetPropertyValues(camera, dpc::kShutterSpeed, shutters, 3), 0);
    SetCamera(dpc::kShutterSpeed, (1 << 16) | 2);
    ov::DeviceValueRecord read = Record();
    ASSERT_TRUE(Call(OperationPosition::GetShutterSpeed, read));
    EXPECT_EQ(read.list.current, 21);
    // Stops the test on another count, because the next line reads three entries from the list.
    ASSERT_EQ(read.list.count, 3);
    EXPECT_EQ(std::vector<i32>(read.list.values, read.list.values + 3), (std::vector<i32>{61, 21, 1}));

    // A write of white-balance 13 writes the camera's preset setting 8 and leaves 7 in the record.
    ov::DeviceValueRecord wb = Record();
    // This conversion does not lead back to where it began. 13 goes out as 8, and after the write
    // 8 is read as 7, so the caller finds another number in the record than it put in.
    wb.value.current = 13;
    ASSERT_TRUE(Call(OperationPosition::SetWBMode, wb));
    EXPECT_EQ(wb.value.current, 7);
    ov::DeviceValueRecord wbRead = Record();
    // A separate read shows that the 7 stands for what the camera now holds and is not just
    // something left in the record.
    ASSERT_TRUE(Call(OperationPosition::GetWBMode, wbRead));
    EXPECT_EQ(wbRead.value.current, 7);

    // The high limit 8 is written as the camera's 6, and the record holds 8 again, failed or not.
    ov::DeviceValueRecord limit = Record();
    limit.value.current = 8;
    ASSERT_TRUE(Call(OperationPosition::SetISOAutoHiLimit, limit));
    // Asks the simulator directly, since a read through the device control would convert the 6
    // back to 8 and hide what was sent.
    EXPECT_EQ(PropertyValue(sim, camera, dpc::kISOAutoHiLimit), 6);
    EXPECT_EQ(limit.value.current, 8);
    // Makes the camera answer the next property write with 0x2002, the general error of PTP, so
    // the way back can be checked after a failed write.
    ASSERT_NE(sim.OvSimFailResponse(camera, ptp::op::kSetDevicePropValue, 0x2002, 0, nullptr, 1), 0);
    EXPECT_FALSE(Call(OperationPosition::SetISOAutoHiLimit, limit));
    EXPECT_NE(Kind(source), 0u);
    // If the conversion back were skipped on failure, the record would still hold the camera's 6,
    // and a caller that tried again would have it converted a second time.
    EXPECT_EQ(limit.value.current, 8);
}

}  // namespace
}  // namespace ov::curlew::test
