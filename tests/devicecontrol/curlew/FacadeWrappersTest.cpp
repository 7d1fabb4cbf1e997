// Camlet's property wrappers on the simulated second-family camera: every row of the wrapper table
// reaches its camera property (the interface's own list of wrappers and properties, not the table's),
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

// Each property wrapper of the interface and the camera property it reaches (0: a value the session
// keeps, no camera property).
struct Expected {
    // The slot in Camlet's own numbering. It is the key both for looking the row up in the wrapper
    // table and for calling the operation, so it must not be mixed with the framework's numbering,
    // which a later test finds by name.
    WrapperPosition position;
    // Compared with the first parameter of a logged property transaction. Getter and setter of the
    // same property share one code, so the code alone doesn't tell a read from a write.
    std::uint16_t code;
};
// Codes are literals here, so a wrong constant used by the wrapper table can't change the
// expectation along with it. The first test requires as many rows as the table has, so a wrapper
// added there needs a row here. That check compares counts only: list each position once, or a
// repeated row could hide an absent one.
constexpr Expected kExpected[] = {
    {WrapperPosition::GetCompressionLevel, 0x5004},
    {WrapperPosition::SetCompressionLevel, 0x5004},
    {WrapperPosition::GetImageSize, 0x5003},
    {WrapperPosition::SetImageSize, 0x5003},
    {WrapperPosition::GetWBMode, 0x5005},
    {WrapperPosition::SetWBMode, 0x5005},
    {WrapperPosition::GetSensitivity, 0x500F},
    {WrapperPosition::SetSensitivity, 0x500F},
    {WrapperPosition::GetExposureMode, 0x500E},
    {WrapperPosition::SetExposureMode, 0x500E},
    {WrapperPosition::GetShutterSpeed, 0xD100},
    {WrapperPosition::SetShutterSpeed, 0xD100},
    {WrapperPosition::GetAperture, 0x5007},
    {WrapperPosition::SetAperture, 0x5007},
    {WrapperPosition::GetExposureComp, 0x5010},
    {WrapperPosition::SetExposureComp, 0x5010},
    {WrapperPosition::GetExternalFlashComp, 0xD124},
    {WrapperPosition::GetFlexibleProgram, 0xD109},
    {WrapperPosition::SetFlexibleProgram, 0xD109},
    {WrapperPosition::GetWBTuneAuto, 0xD017},
    {WrapperPosition::SetWBTuneAuto, 0xD017},
    {WrapperPosition::GetWBTuneIncandescent, 0xD018},
    {WrapperPosition::SetWBTuneIncandescent, 0xD018},
    {WrapperPosition::GetWBTuneFluorescent, 0xD019},
    {WrapperPosition::SetWBTuneFluorescent, 0xD019},
    {WrapperPosition::GetWBTuneSunny, 0xD01A},
    {WrapperPosition::SetWBTuneSunny, 0xD01A},
    {WrapperPosition::GetWBTuneFlash, 0xD01B},
    {WrapperPosition::SetWBTuneFlash, 0xD01B},
    {WrapperPosition::GetWBTuneCloudy, 0xD01C},
    {WrapperPosition::SetWBTuneCloudy, 0xD01C},
    {WrapperPosition::GetWBTuneShade, 0xD01D},
    {WrapperPosition::SetWBTuneShade, 0xD01D},
    {WrapperPosition::GetFlashMode, 0x500C},
    {WrapperPosition::SetFlashMode, 0x500C},
    {WrapperPosition::GetFocusAreaMode, 0x501C},
    {WrapperPosition::SetFocusAreaMode, 0x501C},
    {WrapperPosition::GetEnableComment, 0xD091},
    {WrapperPosition::SetEnableComment, 0xD091},
    {WrapperPosition::GetFocusPreferredArea, 0xD108},
    {WrapperPosition::SetFocusPreferredArea, 0xD108},
    {WrapperPosition::GetFocusMode, 0x500A},
    {WrapperPosition::GetLockFocus, 0xD104},
    {WrapperPosition::GetMeteringMode, 0x500B},
    {WrapperPosition::SetMeteringMode, 0x500B},
    {WrapperPosition::GetLockExposure, 0xD105},
    {WrapperPosition::GetExposureStatus, 0xD1B1},
    {WrapperPosition::GetExposureStatusFlag, 0xD1B3},
    {WrapperPosition::GetPowerSource, 0xD101},
    {WrapperPosition::GetBatteryLevel, 0x5001},
    {WrapperPosition::GetLensType, 0xD0E2},
    {WrapperPosition::GetIsoControl, 0xD054},
    {WrapperPosition::SetIsoControl, 0xD054},
    {WrapperPosition::GetNoiseReduction, 0xD06B},
    {WrapperPosition::SetNoiseReduction, 0xD06B},
    {WrapperPosition::GetEVInterval, 0xD056},
    {WrapperPosition::SetEVInterval, 0xD056},
    {WrapperPosition::GetBracketingVary, 0xD078},
    {WrapperPosition::SetBracketingVary, 0xD078},
    {WrapperPosition::GetUserComment, 0xD090},
    {WrapperPosition::SetUserComment, 0xD090},
    {WrapperPosition::GetResetMenuBank, 0xD015},
    {WrapperPosition::ResetMenuBank, 0xD015},
    {WrapperPosition::GetWBPresetNumber, 0xD01F},
    {WrapperPosition::SetWBPresetNumber, 0xD01F},
    {WrapperPosition::GetShootingMode, 0x5013},
    {WrapperPosition::SetShootingMode, 0x5013},
    {WrapperPosition::GetRemainContinuousShooting, 0xD1B4},
    {WrapperPosition::SetContinuousShootingNum, 0x5018},
    {WrapperPosition::GetContinuousShootingNum, 0x5018},
    {WrapperPosition::SetEnableBracketing, 0xD0C0},
    {WrapperPosition::GetEnableBracketing, 0xD0C0},
    {WrapperPosition::SetAEBracketNum, 0xD0C2},
    {WrapperPosition::GetAEBracketNum, 0xD0C2},
    {WrapperPosition::SetAEBracketingStep, 0xD0C1},
    {WrapperPosition::GetAEBracketingStep, 0xD0C1},
    {WrapperPosition::SetWBBracketNum, 0xD0C5},
    {WrapperPosition::GetWBBracketNum, 0xD0C5},
    {WrapperPosition::SetWBBracketingStep, 0xD0C4},
    {WrapperPosition::GetWBBracketingStep, 0xD0C4},
    {WrapperPosition::GetKLXBracketingType, 0xD0C6},
    {WrapperPosition::GetBracketingCount, 0xD0C3},
    {WrapperPosition::GetCameraInclination, 0xD10E},
    {WrapperPosition::SetCameraInclinationMode, 0xD092},
    {WrapperPosition::GetCameraInclinationMode, 0xD092},
    {WrapperPosition::SetImageColorSpace, 0xD032},
    {WrapperPosition::GetImageColorSpace, 0xD032},
    {WrapperPosition::GetNoiseReductionHighISO, 0xD070},
    {WrapperPosition::SetNoiseReductionHighISO, 0xD070},
    {WrapperPosition::SetISOAutoShutterTime, 0xD164},
    {WrapperPosition::GetISOAutoShutterTime, 0xD164},
    {WrapperPosition::SetISOAutoHiLimit, 0xD183},
    {WrapperPosition::GetISOAutoHiLimit, 0xD183},
    {WrapperPosition::SetCompressRAWBitMode, 0xD149},
    {WrapperPosition::GetCompressRAWBitMode, 0xD149},
    {WrapperPosition::SetImagetone, 0xD200},
    {WrapperPosition::GetImagetone, 0xD200},
    {WrapperPosition::GetChangedImagetone, 0xD201},
    {WrapperPosition::SetActive_Tonalift, 0xD14E},
    {WrapperPosition::GetActive_Tonalift, 0xD14E},
    {WrapperPosition::GetLiveViewImageZoomRate, 0xD1A3},
    {WrapperPosition::SetLiveViewImageZoomRate, 0xD1A3},
    {WrapperPosition::GetSaveMedia, 0xD10B},
    {WrapperPosition::SetSaveMedia, 0xD10B},
    {WrapperPosition::GetLiveViewProhibit, 0xD1A4},
    {WrapperPosition::GetLiveViewStatus, 0xD1A2},
    {WrapperPosition::GetInfoDisplayErrStatus, 0xD1B2},
    {WrapperPosition::GetBlinkingStatus, 0xD1B0},
    {WrapperPosition::SetInternalFlashComp, 0xD126},
    {WrapperPosition::GetInternalFlashComp, 0xD126},
    {WrapperPosition::GetInternalFlashStatusD1C0, 0xD1C0},
    {WrapperPosition::SetWBFluorescentType, 0xD14F},
    {WrapperPosition::GetWBFluorescentType, 0xD14F},
    {WrapperPosition::GetMovieScreenSize, 0xD0A0},
    {WrapperPosition::SetMovieScreenSize, 0xD0A0},
    {WrapperPosition::GetMovieRecMicrophone, 0xD0A2},
    {WrapperPosition::SetMovieRecMicrophone, 0xD0A2},
    {WrapperPosition::GetRemainCountInMedia, 0xD1F1},
    {WrapperPosition::GetMovRecInCardProhibit, 0xD0A4},
    {WrapperPosition::SetAutoDistortion, 0xD0F8},
    {WrapperPosition::GetAutoDistortion, 0xD0F8},
    {WrapperPosition::SetSceneMode, 0xD0F9},
    {WrapperPosition::GetSceneMode, 0xD0F9},
    {WrapperPosition::GetLiveViewAF, 0xD05D},
    {WrapperPosition::SetLiveViewAF, 0xD05D},
    {WrapperPosition::GetAFMode, 0xD161},
    {WrapperPosition::SetAFMode, 0xD161},
    {WrapperPosition::GetSensitivityAuto, 0xD16A},
    {WrapperPosition::SetSensitivityAuto, 0xD16A},
    {WrapperPosition::SetAFModeAtLiveView, 0xD061},
    {WrapperPosition::GetAFModeAtLiveView, 0xD061},
    {WrapperPosition::GetVideoMode, 0xD036},
    {WrapperPosition::SetVideoMode, 0xD036},
    {WrapperPosition::GetEffectMode, 0xD037},
    {WrapperPosition::SetEffectMode, 0xD037},
    {WrapperPosition::GetHDRMode, 0xD130},
    {WrapperPosition::SetHDRMode, 0xD130},
    {WrapperPosition::GetAutoSceneModeStatus, 0xD1B5},
    {WrapperPosition::GetISOControlSensitivity, 0xD0B5},
    {WrapperPosition::GetRetractableLensWarningStatus, 0xD09C},
    {WrapperPosition::GetMovieRecMicrophoneValue, 0xD0A8},
    {WrapperPosition::SetMovieRecMicrophoneValue, 0xD0A8},
    {WrapperPosition::GetMovieWindNoiseReduction, 0xD0AA},
    {WrapperPosition::SetMovieWindNoiseReduction, 0xD0AA},
    {WrapperPosition::GetMovieManualSetting, 0xD0A6},
    {WrapperPosition::SetMovieManualSetting, 0xD0A6},
    {WrapperPosition::GetMovieImageQuality, 0xD0A7},
    {WrapperPosition::SetMovieImageQuality, 0xD0A7},
    {WrapperPosition::GetAFcPriority, 0xD048},
    {WrapperPosition::SetAFcPriority, 0xD048},
    {WrapperPosition::SetAFAreaPoint, 0xD08D},
    {WrapperPosition::GetAFAreaPoint, 0xD08D},
    {WrapperPosition::SetInternalFlxMode, 0xD167},
    {WrapperPosition::GetInternalFlxMode, 0xD167},
    {WrapperPosition::SetLiveViewImageSize, 0xD1AC},
    {WrapperPosition::GetLiveViewImageSize, 0xD1AC},
    {WrapperPosition::GetISOAutoShutterTimeAutoValue, 0xD1F4},
    {WrapperPosition::SetISOAutoShutterTimeAutoValue, 0xD1F4},
    {WrapperPosition::SetVignetteControl, 0xD0F7},
    {WrapperPosition::GetVignetteControl, 0xD0F7},
    {WrapperPosition::SetRawJpegTransferStatus, 0},
    {WrapperPosition::GetRawJpegTransferStatus, 0},
    {WrapperPosition::GetPropertyD12D, 0xD12D},
    {WrapperPosition::SetEnableCopyright, 0xD053},
    {WrapperPosition::GetEnableCopyright, 0xD053},
    {WrapperPosition::SetArtistName, 0xD072},
    {WrapperPosition::GetArtistName, 0xD072},
    {WrapperPosition::SetCopyrightInfo, 0xD073},
    {WrapperPosition::GetCopyrightInfo, 0xD073},
};

// Gives each test a source that is initialised and has the simulated camera open, but is not
// locked. A test that writes a property needing the lock must take it itself.
class FacadeWrappers : public FacadeOnSim {
protected:
    // The order matters: the base fixture is set up first, the module then yields the device id,
    // and the control is initialised before it opens that id. A fatal assertion here keeps the
    // test body from running against a half-open source.
    void SetUp() override {
        FacadeOnSim::SetUp();
        // The assignment inside the assertion keeps the id for every later record while also
        // rejecting 0, which stands for no device.
        ASSERT_NE(id = OpenModule(module), 0);
        source = NewControl();
        ASSERT_TRUE(source->Initialize());
        // OpenDevice takes this by address; the tests here don't look at what it holds afterwards.
        i32 flags = 0;
        ASSERT_TRUE(source->OpenDevice(id, &flags));
    }
    // Value-initialisation zeroes the parameters, values, list and data fields, so what a test
    // later finds in them came from the test or the call. Only the device id is filled in; a
    // setter's input must be added by the caller.
    ov::DeviceValueRecord Record() {
        ov::DeviceValueRecord record{};
        record.deviceId = id;
        return record;
    }
    // Goes through the numbered entry point rather than the named method, so the dispatch by
    // position is tested too. The record is both input and output, and the result is only success
    // or failure; the reason is read with Kind(source).
    bool Call(WrapperPosition position, ov::DeviceValueRecord& record) {
        return source->CallWrapper(static_cast<u16>(position), &record);
    }
    // The property codes of the camera's property transactions since `mark`, as (operation, code).
    std::vector<std::pair<std::uint16_t, std::uint32_t>> PropertyTransactions(std::size_t mark) {
        // Keeps the operations from the description read up to the value write, whose first
        // parameter is the property code, and drops all other traffic. An empty result therefore
        // means no property was touched, not that the camera was left alone.
        std::vector<std::pair<std::uint16_t, std::uint32_t>> out;
        // Taken by value, so the loop walks a fixed snapshot of the log.
        const auto log = sim.Transactions();
        // The mark is the log's size before the call under test, so it is the index of the first
        // new entry. If nothing was sent it equals the size and the loop doesn't run.
        for (std::size_t i = mark; i < log.size(); ++i)
            if (log[i].operation >= ptp::op::kGetDevicePropDesc && log[i].operation <= ptp::op::kSetDevicePropValue)
                out.emplace_back(log[i].operation, log[i].params[0]);
        return out;
    }
    // Changes the value on the simulator's side, without a call through the source. As the
    // assertion sits in a helper, a failure ends only the helper: the test is marked failed but
    // carries on with the old camera value.
    void SetCamera(std::uint16_t code, std::int64_t value) { ASSERT_NE(sim.OvSimSetProperty(camera, code, value), 0) << code; }

    COvRM5DeviceControl* module = nullptr;
    COvRM5DeviceControl* source = nullptr;
    std::int32_t id = 0;
};

// Getters are called on an empty record. Setters are first given the camera's present value
// through the matching getter, so each write sends something the camera already holds, and the
// loop needs no list of valid values per property.
TEST_F(FacadeWrappers, EveryRowReachesItsPropertyAndASetWritesBackWhatTheCameraHolds) {
    ASSERT_EQ(std::size(kExpected), PropertyWrappers().size());
    // The lock has a record of its own, so nothing it leaves there can reach the wrapper calls.
    ov::DeviceValueRecord lock = Record();
    ASSERT_TRUE(source->LockCamera(&lock));  // the exposure mode is written only while the camera is locked
    for (const Expected& expected : kExpected) {
        // The lookup supplies the direction, accessor and name, while the expected code comes from
        // the list above. A null row stops the test, because everything after it reads the row.
        const PropertyWrapperRow* row = FindPropertyWrapper(expected.position);
        ASSERT_NE(row, nullptr) << static_cast<int>(expected.position);
        ov::DeviceValueRecord record = Record();
        if (row->direction == WrapperDirection::Set) {
            // A getter and its setter are paired by their shared accessor, not by name or
            // neighbouring position. SetWBMode, for example, is given the record that the non-Set
            // row with the same accessor has filled.
            const auto read = std::find_if(PropertyWrappers().begin(), PropertyWrappers().end(), [&](const PropertyWrapperRow& r) {
                return r.accessor == row->accessor && r.direction != WrapperDirection::Set;
            });
            ASSERT_NE(read, PropertyWrappers().end()) << row->name;
            ASSERT_TRUE(Call(read->position, record)) << read->name;
        }
        // The device layer keeps the bracket counts read-only: their writes reach no camera.
        if (expected.position == WrapperPosition::SetAEBracketNum || expected.position == WrapperPosition::SetWBBracketNum) {
            // Counted after the preparing read, so that read's own transactions can't be mistaken
            // for a write that got through.
            const std::size_t before = sim.Transactions().size();
            EXPECT_FALSE(Call(expected.position, record)) << row->name;
            EXPECT_TRUE(PropertyTransactions(before).empty()) << row->name;
            continue;
        }
        // Taken after the preparing read for the same reason: only the traffic of the call under
        // test is judged.
        const std::size_t mark = sim.Transactions().size();
        EXPECT_TRUE(Call(expected.position, record)) << row->name << " kind " << Kind(source);
        const auto sent = PropertyTransactions(mark);
        // A session-held value must succeed without touching any property, so there is no code to
        // search for and the row ends here.
        if (expected.code == 0) {
            EXPECT_TRUE(sent.empty()) << row->name;
            continue;
        }
        const bool write = row->direction == WrapperDirection::Set;
        // Other property traffic in the same call is allowed; one match is enough. For a setter
        // only a value write counts: SetImageSize passes with a write to 0x5003, not with a mere
        // read of it. For a getter, a read of either the description or the value counts.
        const bool reached = std::any_of(sent.begin(), sent.end(), [&](const auto& t) {
            return t.second == expected.code && (t.first == ptp::op::kSetDevicePropValue) == write;
        });
        EXPECT_TRUE(reached) << row->name;
    }
}

// Below the wrappers' positions are the interface's own entries (the lifecycle, OpenDevice, Capture, ...):
// none of them is a record-form wrapper.
TEST_F(FacadeWrappers, PositionsOfNoRecordFormOperationAnswerKind3WithoutACameraCall) {
    // One mark covers the whole test. The final comparison uses the raw log size, so it rules out
    // every kind of operation, not just property ones.
    const std::size_t mark = sim.Transactions().size();
    for (u16 position : {u16{0}, u16{12}, u16{36}}) {
        ov::DeviceValueRecord record = Record();
        EXPECT_FALSE(source->CallWrapper(position, &record)) << position;
        EXPECT_EQ(Kind(source), kOvErrorKind_BadValue);
    }
    // The position is valid here, so the null record is the only reason for the refusal, and it
    // must be reported with the same kind as a bad position.
    EXPECT_FALSE(source->CallWrapper(static_cast<u16>(WrapperPosition::GetWBMode), nullptr));
    EXPECT_EQ(Kind(source), kOvErrorKind_BadValue);
    EXPECT_EQ(sim.Transactions().size(), mark);
}

// The framework's position of an operation name; 0 when the framework names no such operation.
u16 FrameworkPosition(std::string_view name) {
    // Scans by name from 1, because 0 is the answer for not found. Positions from 1024 upward are
    // not searched, and if a name occurred twice the lowest position would win.
    for (u16 position = 1; position < 1024; ++position)
        if (name == WrapperPositionName(static_cast<WrapperPosition>(position))) return position;
    return 0;
}

// The shared framework's classes call with the framework's positions: the position of a row's name
// reaches that row's property, and a position Camlet has no wrapper for reaches no camera.
TEST_F(FacadeWrappers, TheFrameworksPositionsReachCamletsOperationOfTheSameName) {
    // Collects the names that were really called. Without the check on it below, the loop could
    // skip every row and still pass.
    std::vector<std::string> reached;
    for (const Expected& expected : kExpected) {
        const PropertyWrapperRow* row = FindPropertyWrapper(expected.position);
        ASSERT_NE(row, nullptr);
        // The row is found by Camlet's position but called by the framework's position for the
        // same name. The two numbers may differ, and the call must still end at the row's
        // property.
        const u16 position = FrameworkPosition(row->name);
        // Setters are left out, as are session-held values, which have no property to look for,
        // and names for which the framework has no position.
        if (row->direction == WrapperDirection::Set || expected.code == 0 || position == 0) continue;
        ov::DeviceValueRecord record = Record();
        const std::size_t mark = sim.Transactions().size();
        EXPECT_TRUE(source->CallWrapper(position, &record)) << row->name << " kind " << Kind(source);
        const auto sent = PropertyTransactions(mark);
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [&](const auto& t) { return t.second == expected.code; }))
            << row->name;
        // A getter reached through a wrongly mapped position could land on a setter, so any
        // property write at all fails the row.
        EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const auto& t) { return t.first == ptp::op::kSetDevicePropValue; }))
            << row->name;
        // The checks above don't stop the test on failure, so this list says which names were
        // mapped and called, not which of them passed.
        reached.emplace_back(row->name);
    }
    // What the source's own classes read while it opens and runs live view.
    for (const char* name : {"GetPowerSource", "GetBatteryLevel", "GetImageColorSpace", "GetLiveViewStatus",
                             "GetLiveViewProhibit", "GetLiveViewImageSize", "GetLiveViewAF", "GetLiveViewImageZoomRate"})
        EXPECT_NE(std::find(reached.begin(), reached.end(), name), reached.end()) << name;

    // A fresh mark is needed because the reads above have filled the log.
    const std::size_t mark = sim.Transactions().size();
    // Covers zero, three positions the framework names but Camlet has no wrapper for, and a number
    // beyond the range searched by name. All must be refused in the same way.
    for (u16 position : {u16{0}, static_cast<u16>(WrapperPosition::GetBracketingOrder),
                         static_cast<u16>(WrapperPosition::GetShootingSpeed),
                         static_cast<u16>(WrapperPosition::GetLiveViewBufferSize), u16{9999}}) {
        ov::DeviceValueRecord record = Record();
        EXPECT_FALSE(source->CallWrapper(position, &record)) << position;
        EXPECT_EQ(Kind(source), kOvErrorKind_BadValue) << position;
    }
    EXPECT_EQ(sim.Transactions().size(), mark);
}

// One status from 0 to 5 is composed from up to four camera properties, and the table below pins
// each of the six results once.
TEST_F(FacadeWrappers, TheExternalFlashStatusFollowsTheUnitsProperties) {
    struct Case {
        std::int64_t d120, d122, status, d121;  // the camera's values (0xD122: 0 none, 3 ready)
        std::int32_t expected;
    };
    // With a unit present, 0xD122 at 0 leads to 4 or 5, and at 3 to one of 1, 2 or 3. Among the
    // ready cases, status 0x10 gives 3, a set 0xD121 alone gives 2, and neither gives 1.
    const Case cases[] = {
        {0, 3, 0x10, 1, 0},  // no unit: nothing more is read
        {1, 0, 0x10, 1, 5}, {1, 0, 0, 0, 4}, {1, 3, 0x10, 0, 3}, {1, 3, 0, 1, 2}, {1, 3, 0, 0, 1},
    };
    // The simulator keeps its values between rounds, so all four are set every time, even those a
    // case isn't expected to read.
    for (const Case& c : cases) {
        SetCamera(dpc::kExternalFlashStatusD120, c.d120);
        SetCamera(dpc::kExternalFlashStatusD122, c.d122);
        SetCamera(dpc::kDeviceStatus, c.status);
        SetCamera(dpc::kExternalFlashStatusD121, c.d121);
        ov::DeviceValueRecord record = Record();
        // Taken after the camera values are set, so the count further down covers the wrapper's
        // own reads only.
        const std::size_t mark = sim.Transactions().size();
        ASSERT_TRUE(Call(WrapperPosition::GetExternalFlashStatus, record)) << c.expected << " kind " << Kind(source);
        EXPECT_EQ(record.value.current, c.expected);
        // The composite has no single property to take a range from, yet the record must carry
        // one: 0 to 5, matching the six possible results, with 0 as default.
        EXPECT_EQ(record.value.defaultValue, 0);
        EXPECT_EQ(record.value.minimum, 0);
        EXPECT_EQ(record.value.maximum, 5);
        if (c.d120 == 0) {
            // Exactly one property transaction shows that the wrapper stops after 0xD120 says
            // there is no unit, although 0xD122 still holds 3.
            EXPECT_EQ(PropertyTransactions(mark).size(), 1u);
        }
    }
}

TEST_F(FacadeWrappers, TheInternalAndNewTypeFlashReadsAsTheCameraAnswers) {
    struct Internal {
        std::int64_t d1c0, d1c1;
        std::int32_t expected;
    };
    // With 0xD1C0 at 0 the answer is 2 although 0xD1C1 is set. With 0xD1C0 at 1, 0xD1C1 decides: 0
    // gives 1, and 1 gives 0.
    for (const Internal& c : {Internal{0, 1, 2}, Internal{1, 0, 1}, Internal{1, 1, 0}}) {
        SetCamera(dpc::kInternalFlashStatusD1C0, c.d1c0);
        SetCamera(dpc::kInternalFlashStatusD1C1, c.d1c1);
        ov::DeviceValueRecord record = Record();
        record.value.defaultValue = 77;  // only the value is rewritten
        ASSERT_TRUE(Call(WrapperPosition::GetInternalFlashStatus, record));
        EXPECT_EQ(record.value.current, c.expected);
        EXPECT_EQ(record.value.defaultValue, 77);
    }
    struct NewType {
        std::int64_t d120, d122;
        std::int32_t expected;
    };
    // Stays at 3 for all three rounds, so an answer of 8 can't have come from this property.
    SetCamera(dpc::kExternalNewTypeFlashMode, 3);
    // The mode itself is passed on only when a unit is present and ready, as in the last case. No
    // unit (0xD120 at 0) or 0xD122 at 0 both give 8, and the record's maximum must then be 8 so
    // that the value lies within its range.
    for (const NewType& c : {NewType{0, 3, 8}, NewType{1, 0, 8}, NewType{1, 3, 3}}) {
        SetCamera(dpc::kExternalFlashStatusD120, c.d120);
        SetCamera(dpc::kExternalFlashStatusD122, c.d122);
        ov::DeviceValueRecord record = Record();
        ASSERT_TRUE(Call(WrapperPosition::GetExternalNewTypeFlashMode, record)) << c.expected << " kind " << Kind(source);
        EXPECT_EQ(record.value.current, c.expected);
        if (c.expected == 8) {
            EXPECT_EQ(record.value.maximum, 8);
        }
    }
}

TEST_F(FacadeWrappers, TheStatusCheckReportsTheFirstStatusBitInItsOrder) {
    // Pairs of bits fix the order. 0x60 gives 67 where 0x40 alone gives 68, so 0x20 means 67 and
    // comes before 0x40. 0x30 gives 69, so 0x10 comes before 0x20, and 0x90 gives 11, so 0x80
    // comes before 0x10. The bits of 0x0C are no error.
    const std::pair<std::int64_t, u32> cases[] = {{0x90, 11}, {0x01, 11}, {0x30, 69}, {0x60, 67}, {0x40, 68}, {0x02, 66}, {0x0C, 0}};
    for (const auto& [flags, kind] : cases) {
        SetCamera(dpc::kDeviceStatus, flags);
        ov::DeviceValueRecord record = Record();
        EXPECT_EQ(Call(WrapperPosition::CheckDeviceStatus, record), kind == 0) << flags;
        // The raw flags must be in the record even when the check fails, so a caller can see the
        // bits behind the reported kind.
        EXPECT_EQ(record.value.current, flags);
        if (kind != 0) {
            EXPECT_EQ(Kind(source), kind) << flags;
        }
    }
}

// Calls the method directly with the channel as an argument. The two properties hold different
// values, so swapped channels would show.
TEST_F(FacadeWrappers, TheWhiteBalanceGainReadsItsChannelAndNoOtherChannel) {
    SetCamera(dpc::kWBGainD025, 0x01230456);
    SetCamera(dpc::kWBGainD026, 0x02000300);
    ov::DeviceValueRecord record = Record();
    ASSERT_TRUE(source->GetWBGain(&record, 0));
    EXPECT_EQ(record.value.current, 0x01230456);
    ASSERT_TRUE(source->GetWBGain(&record, 1));
    EXPECT_EQ(record.value.current, 0x02000300);
    // Still holds the result of channel 1, which makes any change by the next call visible.
    const ov::DeviceValueRecord before = record;
    const std::size_t mark = sim.Transactions().size();
    // An unknown channel is not an error: the call succeeds, sends nothing and leaves the record
    // as it was.
    EXPECT_TRUE(source->GetWBGain(&record, 2));
    EXPECT_EQ(sim.Transactions().size(), mark);
    // Compares the record's raw bytes, so pointers in it are compared as addresses, not by what
    // they point to.
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

// Through the operation's position the channel is the record's first parameter, and the preset block
// travels in the record's data.
TEST_F(FacadeWrappers, TheGainAndThePresetDataTakeTheirArgumentsInTheRecord) {
    SetCamera(dpc::kWBGainD026, 0x02000300);
    ov::DeviceValueRecord gain = Record();
    // Selects the second channel, 0xD026, the only one this test sets.
    gain.param1 = 1;
    ASSERT_TRUE(Call(WrapperPosition::GetWBGain, gain));
    EXPECT_EQ(gain.value.current, 0x02000300);

    // The record only points at this buffer, so the vector must stay alive and unresized until the
    // call has returned.
    std::vector<std::uint8_t> block(64, 0x5A);
    ov::DeviceValueRecord preset = Record();
    // The same field that chose the gain channel now carries the preset's parameter, which must
    // arrive unchanged as the operation's second parameter.
    preset.param1 = 0x01000100;
    preset.data.length = static_cast<i32>(block.size());
    preset.data.data = block.data();
    const std::size_t mark = sim.Transactions().size();
    ASSERT_TRUE(Call(WrapperPosition::SetWBPresetData, preset)) << Kind(source);
    const auto sent = sim.Transactions();
    // The whole block goes out in a single operation, with no property traffic around it. The
    // assertion is fatal because the lines below inspect the last log entry as that operation.
    ASSERT_EQ(sent.size(), mark + 1);
    EXPECT_EQ(sent.back().operation, ptp::op::kSetWBPresetData);
    EXPECT_EQ(sent.back().params[1], 0x01000100u);
    EXPECT_EQ(sent.back().dataPhase, 2u);
    EXPECT_EQ(sent.back().dataLength, 64u);
}

TEST_F(FacadeWrappers, ValuesAreConvertedOnTheWayInAndBackAfterTheWriteWhateverItsAnswer) {
    // The shutter list arrives in module numbering, its order turned round.
    const std::int64_t shutters[] = {(30 << 16) | 1, (1 << 16) | 2, (1 << 16) | 4000};
    ASSERT_NE(sim.OvSimSetPropertyValues(camera, dpc::kShutterSpeed, shutters, 3), 0);
    // Set after the list, and to one of its entries, so the current value has a place in the
    // converted list: 1/2 reads as 21, both as the current value and as the middle entry.
    SetCamera(dpc::kShutterSpeed, (1 << 16) | 2);
    ov::DeviceValueRecord read = Record();
    ASSERT_TRUE(Call(WrapperPosition::GetShutterSpeed, read));
    EXPECT_EQ(read.list.current, 21);
    // Fatal, because the next line reads three entries through a bare pointer.
    ASSERT_EQ(read.list.count, 3);
    EXPECT_EQ(std::vector<i32>(read.list.values, read.list.values + 3), (std::vector<i32>{61, 21, 1}));

    // A write of white-balance 13 writes the camera's preset setting 8 and leaves 7 in the record.
    ov::DeviceValueRecord wb = Record();
    wb.value.current = 13;
    ASSERT_TRUE(Call(WrapperPosition::SetWBMode, wb));
    EXPECT_EQ(wb.value.current, 7);
    // A new record shows that the 7 comes from the camera's setting and not from what the write
    // left behind. 13 is accepted as input but doesn't come back.
    ov::DeviceValueRecord wbRead = Record();
    ASSERT_TRUE(Call(WrapperPosition::GetWBMode, wbRead));
    EXPECT_EQ(wbRead.value.current, 7);

    // The high limit 8 is written as the camera's 6, and the record holds 8 again, failed or not.
    ov::DeviceValueRecord limit = Record();
    limit.value.current = 8;
    ASSERT_TRUE(Call(WrapperPosition::SetISOAutoHiLimit, limit));
    // Looks at the simulator directly; reading through the wrapper would convert the value and
    // hide the camera's own number.
    EXPECT_EQ(PropertyValue(sim, camera, dpc::kISOAutoHiLimit), 6);
    EXPECT_EQ(limit.value.current, 8);
    // Makes the simulated camera refuse the property write with response 0x2002, so the failing
    // path runs after the value has been converted for sending.
    ASSERT_NE(sim.OvSimFailResponse(camera, ptp::op::kSetDevicePropValue, 0x2002, 0, nullptr, 1), 0);
    // Reuses the same record on purpose of the check: it must still hold 8 from the first write,
    // and hold it again after this refused one. A record left at the camera's 6 would be converted
    // a second time on a retry.
    EXPECT_FALSE(Call(WrapperPosition::SetISOAutoHiLimit, limit));
    // Only the presence of an error is required; the exact kind is not fixed here.
    EXPECT_NE(Kind(source), 0u);
    EXPECT_EQ(limit.value.current, 8);
}

}  // namespace
}  // namespace ov::curlew::test
