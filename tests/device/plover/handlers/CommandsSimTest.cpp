// Commands 0 to 5 and 9 to 11 through OvDevCtrlEntry against the simulated camera: the device list,
// session open and close with their words, the clock, every property of the table read and written,
// each reading compared with the camera's own description, and the event poll.
#include "contracts/PtpCodes.h"
#include "tests/support/SimCameraTest.h"
#include "tests/device/plover/property/PropertyWalk.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/SessionCounter.h"
#include "device/plover/property/AllowedValues.h"
#include "device/plover/property/PropertyCodec.h"
#include "device/plover/property/PropertyTable.h"
#include "device/plover/transfer/TransferCommands.h"
#include "os/ModulePath.h"
#include "sim/model/CameraModel.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>

// Declared by hand, so it must match the definition exactly: C linkage keeps the parameter types
// out of the symbol, and the linker would not notice a difference.
extern "C" std::uint32_t OvDevCtrlEntry(std::uint32_t command, void* record);

using namespace ov;
using namespace ov::device;
using Ev = ov::device::DeviceEventRecord;

namespace {

// Drives the module only through its command entry and checks the effect on the camera through
// sim. The module is open and one device is listed when a test body starts, but no session is:
// tests call Open themselves.
class Commands : public testsupport::SimCameraTest {
protected:
    void SetUp() override {
        // ASSERT in a called function returns only from that function. This wrapper stops SetUp
        // too, so the module is not opened without a working simulator.
        ASSERT_NO_FATAL_FAILURE(SimCameraTest::SetUp());
        ModuleOpenRecord open{GetModuleHandleW(nullptr)};
        ASSERT_EQ(OvDevCtrlEntry(kOvDevCtrl_OpenModule, &open), 0u);
        // With the device index left at 0 the command just reports the count. The tests open
        // device 1, so exactly one camera has to be present.
        DeviceListRecord list{};
        ASSERT_EQ(OvDevCtrlEntry(kOvDevCtrl_GetDeviceList, &list), 0u);
        ASSERT_EQ(list.deviceCount, 1);
    }
    // The result is ignored, since one test has already closed the module itself by the time this
    // runs.
    void TearDown() override { OvDevCtrlEntry(kOvDevCtrl_CloseModule, nullptr); }

    // Returns the word instead of asserting it, so that tests can also expect a refusal. The
    // record's output is checked only after success.
    DeviceControlResult Open(bool noTransfer = false) {
        SessionOpenRecord r{};
        r.deviceIndex = 1;
        r.noTransfer = noTransfer ? 1 : 0;
        const DeviceControlResult word = OvDevCtrlEntry(kOvDevCtrl_OpenSession, &r);
        if (word == 0) {
            EXPECT_EQ(r.session, kOvDevCtrlSessionHandle);
            EXPECT_EQ(r.modelFlags, 1);
        }
        return word;
    }
    // With keep set, the close leaves out the control operations that otherwise hand the camera
    // back.
    DeviceControlResult Close(bool keep = false) {
        SessionCloseRecord r{kOvDevCtrlSessionHandle, static_cast<std::uint8_t>(keep ? 1 : 0), {}};
        return OvDevCtrlEntry(kOvDevCtrl_CloseSession, &r);
    }
    // Static, so that it can be passed as a plain function to the property walk.
    static DeviceControlResult Property(PropertyRequestRecord& r) {
        return OvDevCtrlEntry(kOvDevCtrl_DeviceProperty, &r);
    }
    // The memset clears the whole record, padding included, which also leaves the mode at 0 for a
    // read. A failed read is reported but the record is still returned, so the caller continues
    // with whatever it holds.
    static PropertyRequestRecord Get(std::uint16_t index) {
        PropertyRequestRecord r;
        std::memset(&r, 0, sizeof r);
        r.session = kOvDevCtrlSessionHandle;
        r.property.index = index;
        EXPECT_EQ(Property(r), 0u) << "index " << index;
        return r;
    }
    // The word and the record stay together because tests check both after a failure: the word
    // says why, and the record must show event kind 0.
    struct Poll {
        DeviceControlResult word;
        EventPollRecord record;
    };
    // With wanted at 0 the first event is taken whatever its kind.
    static Poll PollOnce(std::int32_t wanted = 0) {
        Poll p{};
        p.record.session = kOvDevCtrlSessionHandle;
        p.record.wantedKind = wanted;
        p.word = OvDevCtrlEntry(kOvDevCtrl_PollEvents, &p.record);
        return p;
    }
    // Polls until no event is handed out; the events in order.
    static std::vector<Ev> Drain() {
        std::vector<Ev> out;
        for (int i = 0; i < 64; ++i) {
            Poll p = PollOnce();
            EXPECT_EQ(p.word, 0u);
            if (p.record.eventKind == 0) break;
            out.push_back({p.record.eventKind, p.record.param1, p.record.param2});
        }
        return out;
    }
    void QueueEvent(std::uint16_t code, std::vector<std::uint32_t> params) {
        // A failed ASSERT leaves only this helper; the test that called it runs on without the
        // event.
        ASSERT_TRUE(sim.OvSimQueueEvent(camera, code, static_cast<std::uint32_t>(params.size()), params.data()));
    }
};

std::string Hex(std::uint32_t v) {
    std::ostringstream s;
    s << "0x" << std::hex << v;
    return s.str();
}

// The PTP data type code of a string.
constexpr std::uint16_t kPtpString = 0xFFFF;

// The tests leave these two properties out where a camera value is turned into an expected module
// number.
bool IsExposureComp(std::uint16_t index) {
    return index == prop::kExposureBiasCompensation || index == prop::kMovieExposureComp;
}

// The module's number for a camera value, by the property's value list (the value itself without one).
std::optional<std::int32_t> ModuleValueOf(std::uint16_t index, std::uint16_t type, const sim::PropValue& v) {
    std::int32_t module = 0;
    if (type == kPtpString) {
        if (!AllowedValues().Find(index)) return std::nullopt;
        if (!AllowedValues().LabelToModule(index, v.text.c_str(), module)) return std::nullopt;
        return module;
    }
    // These are the PTP codes of the signed integers of 8, 16, 32 and 64 bits.
    const bool isSigned = type == 0x0001 || type == 0x0003 || type == 0x0005 || type == 0x0007;
    // Signed values are narrowed to 32 bits before they are widened without sign. So -1 is looked
    // up as 0xFFFFFFFF and not as 0xFFFFFFFFFFFFFFFF, and without a list the cast below turns it
    // back into -1.
    const std::uint64_t camera = isSigned ? static_cast<std::uint32_t>(static_cast<std::int32_t>(v.number))
                                          : static_cast<std::uint64_t>(v.number);
    if (!AllowedValues().Find(index)) return static_cast<std::int32_t>(camera);
    if (!AllowedValues().CameraToModule(index, camera, module)) return std::nullopt;
    return module;
}

// The values the camera describes: an enumeration's, or a range's steps.
std::vector<sim::PropValue> CameraValues(const sim::PropertySpec& spec) {
    if (spec.form == 2) return spec.values;
    std::vector<sim::PropValue> out;
    // A range includes its maximum: 0 to 10 in steps of 5 gives 0, 5 and 10. A step of 0 would
    // never reach the end, so it yields no values.
    if (spec.form == 1 && spec.step.number > 0)
        for (std::int64_t v = spec.minimum.number; v <= spec.maximum.number; v += spec.step.number)
            out.push_back(sim::PropValue::Num(v));
    return out;
}

// Null for an entry without a camera code, and the result must be checked before use.
const sim::PropertySpec* SimSpec(const PropertyEntry& e) {
    return e.code ? sim::DefaultCameraModel().FindProperty(e.code) : nullptr;
}

// A value the camera's own description allows and the table's limits let through.
std::optional<std::int32_t> CameraChosenValue(const PropertyEntry& e) {
    const sim::PropertySpec* spec = SimSpec(e);
    if (!spec || IsExposureComp(e.index) || spec->dataType == ov::ptp::type::kAUInt8) return std::nullopt;
    if (spec->dataType == kPtpString && e.form == kFormString) return std::nullopt;
    std::vector<sim::PropValue> candidates = CameraValues(*spec);
    // A property without listed values is written with its initial value, so the write still
    // carries something the camera accepts.
    if (candidates.empty()) candidates.push_back(spec->initial);
    // The search runs from the back and takes the last value that fits. With values 1, 2, 3 that
    // are their own module numbers and limits of 0 to 2, 3 is passed over and 2 is returned.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        auto module = ModuleValueOf(e.index, spec->dataType, *it);
        // The table's limits count only for the plain value form; for other forms a module number
        // is enough.
        if (module && (e.form != kFormValue || (*module >= e.minimum && *module <= e.maximum))) return module;
    }
    return std::nullopt;
}

// One poll fetches two camera events: the new picture, and a second object that needs an operation
// on arrival. When that operation fails, the poll reports the error, but the picture already taken
// from the camera must not be lost.
TEST_F(Commands, AnEventTakenInAPollWhoseCompanionDeleteFailsIsHandedOutByTheNext) {
    ASSERT_EQ(Open(), 0u);
    Drain();
    OvSimObject object{};
    object.handleClass = 5;
    // The host deleted `gone` before the camera announced it (0x90C3 on arrival), or the camera is
    // told to drop the companion of a raw-and-JPEG pair itself (0x940C).
    for (const std::uint16_t companionDelete : {std::uint16_t{0x90C3}, std::uint16_t{0x940C}}) {
        SCOPED_TRACE(Hex(companionDelete));
        // This handle serves the 0x940C round, where no such object is added to the simulator. The
        // 0x90C3 round replaces it with a real one.
        std::uint32_t gone = 0x0F000002;
        PropertyRequestRecord flag;
        std::memset(&flag, 0, sizeof flag);
        flag.session = kOvDevCtrlSessionHandle;
        flag.mode = kOvDevCtrlMode_Set;
        if (companionDelete == 0x90C3) {
            gone = sim.OvSimAddObject(camera, &object, 0);
            ASSERT_NE(gone, 0u);
            // Being on the session's pending list is what makes the arrival of this object lead to
            // a delete.
            ModuleState::Instance().Session()->AddPendingHandle(gone);
        } else {
            // Both settings are needed for the 0x940C route: the transfer status on, and saving
            // set to 2.
            flag.property.index = prop::kRawJpegTransferStatus;
            flag.property.value = 1;
            ASSERT_EQ(Property(flag), 0u);
            flag.property.index = prop::kSaveMedia;
            flag.property.value = 2;
            ASSERT_EQ(Property(flag), 0u);
        }
        // The picture is queued ahead of the other object, so it has already been taken in when
        // the failing operation runs.
        const std::uint32_t picture = sim.OvSimAddObject(camera, &object, 0xC101);
        ASSERT_NE(picture, 0u);
        QueueEvent(0xC101, {gone});
        // The last argument limits the failure to one use, so the second poll meets a working
        // camera.
        ASSERT_TRUE(sim.OvSimFailResponse(camera, companionDelete, 0x2002, 0, nullptr, 1));

        Poll p = PollOnce();
        EXPECT_NE(p.word, 0u) << "the failed delete is reported";
        EXPECT_EQ(p.record.eventKind, 0);
        p = PollOnce();
        ASSERT_EQ(p.word, 0u);
        EXPECT_EQ(p.record.eventKind, 1);
        EXPECT_EQ(static_cast<std::uint32_t>(p.record.param1), picture) << "the picture is announced all the same";
        // The other object is neither announced nor reported as an error again.
        EXPECT_EQ(Drain(), std::vector<Ev>{});

        // Switching the status off ends the 0x940C route, so new objects are announced as usual
        // again.
        flag.property.index = prop::kRawJpegTransferStatus;
        flag.property.value = 0;
        ASSERT_EQ(Property(flag), 0u);
    }
}

}  // namespace

// Follows the session through its states: closed, open, refused second open, closed, and a probe
// open. The steps build on each other, because the transaction marks and the shared counter carry
// over from one to the next.
TEST_F(Commands, DeviceListAndSessionCommandsAnswerTheirWords) {
    DeviceListRecord describe{};
    // A nonzero index asks for that device's texts as well. With one camera listed, index 2 is
    // already out of range.
    describe.deviceIndex = 1;
    ASSERT_EQ(OvDevCtrlEntry(kOvDevCtrl_GetDeviceList, &describe), 0u);
    EXPECT_STREQ(describe.texts[0], "PLV10");
    describe.deviceIndex = 2;
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_GetDeviceList, &describe), 0x02F5009Cu);

    // Nothing open yet: every session command refuses with its own word.
    SessionOpenRecord badIndex{};
    badIndex.deviceIndex = 9;
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_OpenSession, &badIndex), 0x02F500B1u);
    EXPECT_EQ(Close(), 0x02F500FBu);
    // The 77 is a marker: the check for 0 after the open then shows that the command really wrote
    // the field.
    SessionValueRecord value{kOvDevCtrlSessionHandle, 77};
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_SessionValue, &value), 0x02F50832u);
    DateTimeRecord clock{kOvDevCtrlSessionHandle, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_DateTime, &clock), 0x02F507D6u);
    EventPollRecord poll{};
    poll.session = kOvDevCtrlSessionHandle;
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_PollEvents, &poll), 0x02F50125u);
    PropertyRequestRecord prop{};
    prop.session = kOvDevCtrlSessionHandle;
    EXPECT_EQ(Property(prop), 0x02F40249u);
    // The refusals above were decided in the module, without asking the camera. The empty log also
    // lets the next check count from position 0.
    EXPECT_TRUE(sim.Transactions().empty());

    // Taken before the open, because a normal session raises the counter by one and its close must
    // bring it back to this value.
    const std::uint32_t counter = SharedSessionCounter();
    ASSERT_EQ(Open(), 0u);
    EXPECT_TRUE(QueueOf(ModuleState::Instance())->Running());
    EXPECT_EQ(CodesFrom(0), (std::vector<std::uint16_t>{0x1001, 0x9435}));
    EXPECT_EQ(SharedSessionCounter(), counter + 1);
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_SessionValue, &value), 0u);
    EXPECT_EQ(value.value, 0);
    // A second open is refused and leaves the first session working.
    EXPECT_EQ(Open(), 0x0AF500B2u);
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_SessionValue, &value), 0u);
    // Handles other than 1 name no session.
    SessionCloseRecord wrong{2, 0, {}};
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_CloseSession, &wrong), 0x02F500FBu);
    SessionValueRecord wrongValue{0, 0};
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_SessionValue, &wrongValue), 0x02F50832u);

    const std::size_t mark = sim.Transactions().size();
    ASSERT_EQ(Close(), 0u);
    EXPECT_EQ(CodesFrom(mark), (std::vector<std::uint16_t>{0x9422, 0x1016, 0x9435}));  // the camera handed back
    EXPECT_EQ(SharedSessionCounter(), counter);
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_SessionValue, &value), 0x02F50832u);
    EXPECT_EQ(Close(), 0x02F500FBu);

    // A probe open, closed keeping the camera, sends no control operations and starts no read-ahead.
    TransferQueue* queue = QueueOf(ModuleState::Instance());
    ASSERT_NE(queue, nullptr);
    EXPECT_FALSE(queue->Running());
    ASSERT_EQ(Open(true), 0u);
    EXPECT_FALSE(queue->Running());
    ASSERT_EQ(Close(true), 0u);
    // Adding 3 steps over the operations of the earlier close. What remains is everything the
    // probe open and close sent together, a single 0x1001.
    EXPECT_EQ(CodesFrom(mark + 3), (std::vector<std::uint16_t>{0x1001}));
    EXPECT_EQ(SharedSessionCounter(), counter);
}

// The session is deliberately not closed first. Closing the module has to do the same work as a
// session close: stop the queue, send the three operations, restore the counter and drop the
// session.
TEST_F(Commands, ClosingTheModuleWithASessionOpenHandsTheCameraBack) {
    TransferQueue* queue = QueueOf(ModuleState::Instance());
    ASSERT_NE(queue, nullptr);
    const std::uint32_t counter = SharedSessionCounter();
    ASSERT_EQ(Open(), 0u);
    EXPECT_TRUE(queue->Running());
    const std::size_t mark = sim.Transactions().size();
    ASSERT_EQ(OvDevCtrlEntry(kOvDevCtrl_CloseModule, nullptr), 0u);
    EXPECT_FALSE(queue->Running());  // no read-ahead thread outlives its session
    EXPECT_EQ(CodesFrom(mark), (std::vector<std::uint16_t>{0x9422, 0x1016, 0x9435}));
    EXPECT_EQ(SharedSessionCounter(), counter);
    EXPECT_EQ(ModuleState::Instance().Session(), nullptr);
}

// The set is checked from three sides: the text held by the simulator, the logged operation, and a
// second read through the module.
TEST_F(Commands, TheClockIsReadAndSetAsItsPtpString) {
    ASSERT_EQ(Open(), 0u);
    DateTimeRecord clock{kOvDevCtrlSessionHandle, kOvDevCtrlMode_Get, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(OvDevCtrlEntry(kOvDevCtrl_DateTime, &clock), 0u);
    EXPECT_EQ(clock.year, 2025);
    EXPECT_EQ(clock.month, 3);
    EXPECT_EQ(clock.day, 1);
    EXPECT_EQ(clock.hour, 10);
    EXPECT_EQ(clock.minute, 15);
    EXPECT_EQ(clock.second, 0);

    // A leap day with two-digit fields throughout, so a wrong digit position or a rejected 29
    // February would show.
    DateTimeRecord set{kOvDevCtrlSessionHandle, kOvDevCtrlMode_Set, 2024, 2, 29, 23, 59, 58};
    ASSERT_EQ(OvDevCtrlEntry(kOvDevCtrl_DateTime, &set), 0u);
    char text[64] = {};
    ASSERT_TRUE(sim.OvSimGetPropertyText(camera, 0x5011, text, sizeof text));
    EXPECT_STREQ(text, "20240229T235958");
    auto log = sim.Transactions();
    EXPECT_EQ(log.back().operation, 0x1016);
    EXPECT_EQ(log.back().params[0], 0x5011u);
    // The text has 15 characters. With the closing null that is 16 units of two bytes, plus one
    // count byte in front: 16 * 2 + 1 = 33.
    EXPECT_EQ(log.back().dataLength, 33u);
    ASSERT_EQ(OvDevCtrlEntry(kOvDevCtrl_DateTime, &clock), 0u);
    EXPECT_EQ(std::vector<int>({clock.year, clock.month, clock.day, clock.hour, clock.minute, clock.second}),
              std::vector<int>({2024, 2, 29, 23, 59, 58}));

    // A field that does not fit its digits is refused before anything is sent.
    const std::size_t mark = sim.Transactions().size();
    // The year has room for four digits and 12024 needs five; below, minute 100 needs three where
    // two fit.
    DateTimeRecord wide{kOvDevCtrlSessionHandle, kOvDevCtrlMode_Set, 12024, 2, 29, 23, 59, 58};
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_DateTime, &wide), 0x02F507E0u);
    wide = {kOvDevCtrlSessionHandle, kOvDevCtrlMode_Set, 2024, 2, 29, 23, 100, 58};
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_DateTime, &wide), 0x02F507E0u);
    EXPECT_EQ(sim.Transactions().size(), mark);

    // A camera refusal comes back as its word; a short answer is refused.
    ASSERT_TRUE(sim.OvSimFailResponse(camera, 0x1016, 0x2002, 0, nullptr, 1));
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_DateTime, &set) >> 24, 0x02u);
    // The count byte promises 16 characters but only two follow, so the answer has 5 bytes where a
    // full one has 33.
    const std::uint8_t shortAnswer[] = {16, '2', 0, '0', 0};
    ASSERT_TRUE(sim.OvSimReplaceData(camera, 0x1015, shortAnswer, sizeof shortAnswer, 1));
    EXPECT_EQ(OvDevCtrlEntry(kOvDevCtrl_DateTime, &clock), 0x02F507E1u);
}

// The walk itself lives in a helper; this test supplies the way to send a command, the transaction
// count, and what the simulator's model knows about each property.
TEST_F(Commands, EveryPropertyIsReadAndWrittenThroughTheCommand) {
    PropertyRequestRecord none;
    std::memset(&none, 0, sizeof none);
    none.session = kOvDevCtrlSessionHandle;
    EXPECT_EQ(Property(none), 0x02F40249u);  // before the session opens
    ASSERT_EQ(Open(), 0u);
    // The index equal to the count is the first one past the table, and it is refused with a
    // different word than a missing session.
    none.property.index = kPropertyCount;
    EXPECT_EQ(Property(none), 0x02F40251u);

    device::test::WalkChoices choices;
    // The value comes from the camera's own description, so a refused write points to the module
    // and not to an unsuitable value.
    choices.valueToWrite = CameraChosenValue;
    choices.cameraReadOnly = [](const PropertyEntry& e) {
        const sim::PropertySpec* spec = SimSpec(e);
        // A property that the simulator does not describe counts as writable here.
        return spec && !spec->settable;
    };
    auto problems = device::test::WalkAllProperties(
        Property, [&] { return sim.Transactions().size(); }, choices);
    // Problems are added as non-fatal failures, so one run lists them all.
    for (const auto& p : problems) ADD_FAILURE() << p;
}

// The expected values are worked out from the simulator's model, not from what the module reports.
// They use the initial values, so nothing may be written before the loop.
TEST_F(Commands, EveryReadingMatchesTheCamerasOwnDescription) {
    ASSERT_EQ(Open(), 0u);
    int compared = 0;
    for (const PropertyEntry& e : PropertyTable()) {
        const sim::PropertySpec* spec = SimSpec(e);
        // Entries skipped here are not counted in compared.
        if (!spec || IsExposureComp(e.index)) continue;
        SCOPED_TRACE("index " + std::to_string(e.index) + " code " + Hex(e.code));
        const PropertyRequestRecord r = Get(e.index);
        const PropertyDescription& d = r.property;
        EXPECT_EQ(d.form, e.form);
        ++compared;
        if (spec->dataType == ov::ptp::type::kAUInt8) {
            // The count is asserted first because the loop below indexes the array by the camera's
            // size.
            ASSERT_EQ(d.arrays.currentCount, static_cast<std::int32_t>(spec->initial.bytes.size()));
            for (std::size_t i = 0; i < spec->initial.bytes.size(); ++i)
                EXPECT_EQ(d.arrays.current[i], spec->initial.bytes[i]);
            continue;
        }
        if (spec->dataType == kPtpString && e.form == kFormString) {
            EXPECT_EQ(std::string(d.list.text), spec->initial.text);
            EXPECT_EQ(d.list.textLength, spec->initial.text.size());
            continue;
        }
        auto expected = ModuleValueOf(e.index, spec->dataType, spec->initial);
        ASSERT_TRUE(expected.has_value()) << "the camera's current value has no module number";
        // The clamp has to be unsigned here. With limits 0 to 9999, a reading of 0xFFFFFFFF gives
        // 9999, while as a signed number it would be -1 and end at 0. Other plain values are
        // clamped signed, except for the indexes named in the second branch, which are expected
        // exactly as the camera gives them.
        if (e.index == prop::kRemainCountInMedia)  // a count over the whole unsigned range
            expected = static_cast<std::int32_t>(std::clamp(static_cast<std::uint32_t>(*expected),
                                                            static_cast<std::uint32_t>(e.minimum),
                                                            static_cast<std::uint32_t>(e.maximum)));
        else if (e.form == kFormValue && d.index != 46 && d.index != 208 && d.index != 217 && d.index != 218 &&
                 d.index != 246 && d.index != 247)
            expected = std::clamp(*expected, e.minimum, e.maximum);
        EXPECT_EQ(d.value, *expected);
        // Only enumerations hand out a value list to compare.
        if (e.form != kFormEnumeration) continue;
        const auto values = CameraValues(*spec);
        // The list must keep the camera's order and length. Where a camera value has no module
        // number, -9999 is expected in its place, so that the positions still match.
        ASSERT_EQ(d.count, values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(d.list.values[i], ModuleValueOf(e.index, spec->dataType, values[i]).value_or(-9999)) << i;
    }
    // Guards against a test that passes because the conditions above skipped most of the table.
    EXPECT_GT(compared, 240);
}

// The later parts depend on the earlier ones: the recording end and the deferred object of the
// first part are used further down, so the blocks cannot be reordered or run alone.
TEST_F(Commands, ThePollTurnsTheCamerasEventsIntoDeviceEventsInPriorityOrder) {
    ASSERT_EQ(Open(), 0u);
    Drain();
    QueueEvent(0x400D, {});
    QueueEvent(0x4006, {0x5004});  // compression, index 2: at the back
    QueueEvent(0xC105, {2, 5});    // recording ended: first parameter 2 becomes 0
    QueueEvent(0xC122, {1, 0x1003});
    QueueEvent(0x4001, {7});       // not an event of the module
    QueueEvent(0x4006, {0x9999});  // a code the table does not know
    QueueEvent(0xC10E, {4});
    QueueEvent(0x4006, {0x5004});      // the same change again
    // The class is the top five bits of the handle: 0x58000001 >> 27 is 11, and 0x28000001 >> 27
    // is 5.
    QueueEvent(0x4002, {0x58000001});  // class 11: deferred until a kind 9 or 14 releases it
    QueueEvent(0x4002, {0x28000001});  // class 5: nothing

    Poll first = PollOnce();
    ASSERT_EQ(first.word, 0u);
    // Ten camera events leave six in the list. 0xC105 counts twice, as kinds 19 and 9; the
    // repeated change is merged, two are unknown, and the two 0x4002 objects add nothing yet.
    EXPECT_EQ(first.record.queuedBefore, 6);
    // The first poll has already taken one event, so it is put in front of the drained ones to
    // compare the whole order.
    std::vector<Ev> got{{first.record.eventKind, first.record.param1, first.record.param2}};
    for (const auto& e : Drain()) got.push_back(e);
    const std::vector<Ev> expected{{19, 0, 5}, {12, 1, 0x1003}, {9, 0, 5}, {7, 0, 0}, {3, 2, 0}, {17, 4, 0}};
    EXPECT_EQ(got, expected);

    // Right after a recording ended, the next change of index 218 overtakes; the one after does not.
    QueueEvent(0x400D, {});
    QueueEvent(0x4006, {0xD0A4});
    EXPECT_EQ(Drain(), (std::vector<Ev>{{3, 218, 0}, {7, 0, 0}}));
    QueueEvent(0x400D, {});
    QueueEvent(0x4006, {0xD0A4});
    EXPECT_EQ(Drain(), (std::vector<Ev>{{7, 0, 0}, {3, 218, 0}}));

    // Defer: between 0xC10A and 0xC108 the new objects wait on the deferred list.
    QueueEvent(0xC10A, {3});
    QueueEvent(0xC001, {0x58000010});
    // One 0xC10A gives two events, kinds 18 and 16, and the object queued after it is missing
    // because it is held back.
    EXPECT_EQ(Drain(), (std::vector<Ev>{{18, 3, 0}, {16, 3, 0}}));
    QueueEvent(0xC108, {3});
    // The held objects come out between kinds 20 and 14, oldest first. 0x58000001 has waited since
    // the first part; it arrived by 0x4002 and comes as kind 8, while the one from 0xC001 comes as
    // kind 1.
    EXPECT_EQ(Drain(), (std::vector<Ev>{{20, 3, 0}, {8, 0x58000001, 0}, {1, 0x58000010, 0}, {14, 3, 0}}));
}

TEST_F(Commands, APropertyChangeIsHandedOutWithTheCurrentDescription) {
    ASSERT_EQ(Open(), 0u);
    Drain();
    // No event is queued by hand: changing the property in the simulator makes it announce the
    // change itself.
    ASSERT_TRUE(sim.OvSimSetProperty(camera, 0x5004, 4));
    Poll p = PollOnce();
    ASSERT_EQ(p.word, 0u);
    EXPECT_EQ(p.record.eventKind, 3);
    EXPECT_EQ(p.record.param1, 2);
    EXPECT_EQ(p.record.property.index, 2);
    const PropertyRequestRecord now = Get(2);
    EXPECT_EQ(p.record.property.value, now.property.value);
    // Compares the bytes in front of count, padding included. This works because both records were
    // zeroed before their commands ran.
    EXPECT_EQ(std::memcmp(&p.record.property, &now.property, offsetof(PropertyDescription, count)), 0);

    // An enumerated property comes with its allowed values.
    ASSERT_TRUE(sim.OvSimSetProperty(camera, 0x5007, 800));  // FNumber, index 170
    p = PollOnce();
    ASSERT_EQ(p.word, 0u);
    // Either kind is accepted for this property; what matters is that the description is complete.
    EXPECT_TRUE(p.record.eventKind == 3 || p.record.eventKind == 4) << p.record.eventKind;
    EXPECT_EQ(p.record.param1, 170);
    EXPECT_EQ(p.record.property.count, Get(170).property.count);
    EXPECT_EQ(p.record.property.value, Get(170).property.value);

    // A change of a property handed out unread: only index and form, and no property transaction.
    ASSERT_TRUE(sim.OvSimSetProperty(camera, 0xD0B4, 1));  // index 4
    // Marked after the change is made, so that the list below holds only what the poll sends.
    const std::size_t mark = sim.Transactions().size();
    p = PollOnce();
    ASSERT_EQ(p.word, 0u);
    EXPECT_EQ(p.record.param1, 4);
    EXPECT_EQ(p.record.property.index, 4);
    EXPECT_EQ(p.record.property.form, GetPropertyForm(4));
    // 0x941C is the event poll itself. A 0x1014 or 0x1015 after it would mean that the property
    // had been read.
    EXPECT_EQ(CodesFrom(mark), (std::vector<std::uint16_t>{0x941C}));

    // A wanted kind other than the first event's takes nothing.
    QueueEvent(0x4006, {0x5004});
    QueueEvent(0x400D, {});
    // A kind 7 event is waiting, but behind a kind 3. The filter looks only at the front of the
    // list and does not search, so nothing is handed out and both events remain.
    p = PollOnce(7);
    ASSERT_EQ(p.word, 0u);
    EXPECT_EQ(p.record.eventKind, 0);
    EXPECT_EQ(p.record.queuedBefore, 2);
    EXPECT_EQ(Drain(), (std::vector<Ev>{{3, 2, 0}, {7, 0, 0}}));
}

TEST_F(Commands, ADataSetThatAnnouncesMoreThanItHoldsFailsAndLeavesTheListAlone) {
    ASSERT_EQ(Open(), 0u);
    Drain();
    QueueEvent(0x400D, {});
    QueueEvent(0xC10E, {4});
    // This poll fetches both events and hands out the first. The kind 17 left in the module's list
    // is the one that must survive the bad answers below.
    ASSERT_EQ(PollOnce().record.eventKind, 7);

    // The numbers are little-endian. The first set announces 9 records and holds one, for 0x400D.
    // The second holds one 0x4006 record that announces 0x40 parameters, with a single four-byte
    // value behind it.
    const std::uint8_t tooMany[] = {9, 0, 0, 0, 0x0D, 0x40, 0, 0};
    const std::uint8_t longRecord[] = {1, 0, 0, 0, 0x06, 0x40, 0x40, 0, 0x04, 0x50, 0, 0};
    // Inside the pair the arrays become plain pointers, so their sizes of 8 and 12 bytes have to
    // travel with them.
    for (auto [data, size] : {std::pair{tooMany, sizeof tooMany}, std::pair{longRecord, sizeof longRecord}}) {
        ASSERT_TRUE(sim.OvSimReplaceData(camera, 0x941C, data, static_cast<std::uint32_t>(size), 1));
        Poll p = PollOnce();
        EXPECT_EQ(p.word, 0x02F50140u);
        EXPECT_EQ(p.record.eventKind, 0);
    }
    EXPECT_EQ(Drain(), (std::vector<Ev>{{17, 4, 0}}));

    // The camera refusing the poll: its word, nothing taken.
    QueueEvent(0x400D, {});
    ASSERT_TRUE(sim.OvSimFailResponse(camera, 0x941C, 0x2002, 0, nullptr, 1));
    EXPECT_EQ(PollOnce().word >> 24, 0x02u);
    // The refused poll did not use up the camera's event, so the next one still fetches it.
    EXPECT_EQ(Drain(), (std::vector<Ev>{{7, 0, 0}}));
}

// The 0x400D behind the property change shows the order: the failed event is tried again from the
// front and is not moved behind the others.
TEST_F(Commands, AnEventWhosePropertyCannotBeReadIsKeptForTheNextPoll) {
    ASSERT_EQ(Open(), 0u);
    Drain();
    // The failure has to be set on the operation the module really uses for index 2, the
    // description or the value alone; otherwise the poll would simply succeed.
    const std::uint16_t readOp = ReadsPropertyDescription(2) ? 0x1014 : 0x1015;
    ASSERT_TRUE(sim.OvSimSetProperty(camera, 0x5004, 5));
    QueueEvent(0x400D, {});
    ASSERT_TRUE(sim.OvSimFailResponse(camera, readOp, 0x2002, 0, nullptr, 1));
    Poll p = PollOnce();
    EXPECT_EQ(p.word >> 24, 0x02u);
    EXPECT_EQ(p.record.eventKind, 0);
    p = PollOnce();
    ASSERT_EQ(p.word, 0u);
    EXPECT_EQ(p.record.eventKind, 3);
    EXPECT_EQ(p.record.param1, 2);
    EXPECT_EQ(p.record.property.value, Get(2).property.value);
    EXPECT_EQ(Drain(), (std::vector<Ev>{{7, 0, 0}}));

    // A property that keeps failing is given up after its second try, so the list moves on.
    ASSERT_TRUE(sim.OvSimSetProperty(camera, 0x5004, 6));
    QueueEvent(0x400D, {});
    // Two failures use up both tries. The change is then dropped without being handed out, and the
    // drain finds only the kind 7 behind it.
    ASSERT_TRUE(sim.OvSimFailResponse(camera, readOp, 0x2002, 0, nullptr, 2));
    EXPECT_EQ(PollOnce().word >> 24, 0x02u);
    EXPECT_EQ(PollOnce().word >> 24, 0x02u);
    EXPECT_EQ(Drain(), (std::vector<Ev>{{7, 0, 0}}));
}

// Covers the three ways a 0xC101 can go: deleted by the host, left to the camera by 0x940C, or
// announced as kind 1.
TEST_F(Commands, NewObjectsAreAnnouncedOrDeletedOnArrival) {
    ASSERT_EQ(Open(), 0u);
    Drain();
    // Searches the log from a given position for an operation with this first parameter, so that
    // earlier transactions on the same handle do not count.
    auto sentWith = [&](std::size_t from, std::uint16_t op, std::uint32_t param) {
        auto log = sim.Transactions();
        for (std::size_t i = from; i < log.size(); ++i)
            if (log[i].operation == op && log[i].params[0] == param) return true;
        return false;
    };

    // The host deleted this object before the camera announced it: it goes on arrival, unannounced.
    OvSimObject object{};
    object.handleClass = 5;
    // Added with 0 as its event, so the test can put the handle on the pending list before it
    // queues the 0xC101 itself.
    const std::uint32_t deleted = sim.OvSimAddObject(camera, &object, 0);
    ASSERT_NE(deleted, 0u);
    ModuleState::Instance().Session()->AddPendingHandle(deleted);
    QueueEvent(0xC101, {deleted});
    std::size_t mark = sim.Transactions().size();
    Poll p = PollOnce();
    EXPECT_EQ(p.word, 0u);
    EXPECT_EQ(p.record.eventKind, 0);
    EXPECT_TRUE(sentWith(mark, 0x90C3, deleted));
    // The operation in the log is not enough; the object must really be gone from the camera.
    EXPECT_FALSE(sim.OvSimObjectExists(camera, deleted));

    // Raw-and-JPEG transfer status on and saving to the computer: the camera is told to take the
    // companion itself, and nothing is announced.
    auto set = [](std::uint16_t index, std::int32_t value) {
        PropertyRequestRecord r;
        std::memset(&r, 0, sizeof r);
        r.session = kOvDevCtrlSessionHandle;
        r.mode = kOvDevCtrlMode_Set;
        r.property.index = index;
        r.property.value = value;
        return Property(r);
    };
    ASSERT_EQ(set(prop::kRawJpegTransferStatus, 1), 0u);
    ASSERT_EQ(set(prop::kSaveMedia, 2), 0u);
    // Only the handle matters here: no such object was added, and the module has to pass the
    // number on in 0x940C.
    QueueEvent(0xC101, {0x0F000001});
    mark = sim.Transactions().size();
    p = PollOnce();
    EXPECT_EQ(p.word, 0u);
    EXPECT_EQ(p.record.eventKind, 0);
    EXPECT_TRUE(sentWith(mark, 0x940C, 0x0F000001));

    // Otherwise a new object is announced.
    ASSERT_EQ(set(prop::kRawJpegTransferStatus, 0), 0u);
    // Here the simulator raises the 0xC101 itself, so no event is queued by hand.
    const std::uint32_t announced = sim.OvSimAddObject(camera, &object, 0xC101);
    ASSERT_NE(announced, 0u);
    p = PollOnce();
    ASSERT_EQ(p.word, 0u);
    EXPECT_EQ(p.record.eventKind, 1);
    EXPECT_EQ(static_cast<std::uint32_t>(p.record.param1), announced);
}
