// The rules every value family shares, table-driven across the families: the order of the first
// checks, an equal value writing nothing, a failed write restoring the old value, kind 112 as done.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CapabilityFakes.h"
#include "framework/text/NumberText.h"

namespace ov::captest {
namespace {

constexpr u32 kSet = kOvTARNCommand_CapSet;
constexpr u32 kGet = kOvTARNCommand_CapGet;
constexpr u32 kDefault = kOvTARNCommand_CapGetDefault;
constexpr u32 kArray = kOvTARNCommand_CapGetArray;
constexpr u32 kStart = kOvTARNCommand_CapStart;

// Zeroed scratch memory for pointer data; large enough for every record.
struct Scratch {
    // Used as eight slots of 64 bytes. Slot 0 holds the equal value, slot 1 the other one and slot
    // 7, at offset 448, the output of CapGet. The string and array probes also use offsets of
    // their own in between.
    alignas(8) unsigned char bytes[512] = {};
};

// One family prepared with a current value, the data of CapSet for that value and for another,
// the data of CapGet, and a printable form of the value.
struct Probe {
    explicit Probe(std::string n) : name(std::move(n)) {}
    std::string name;
    // Owns the capability. The device and subject pointers and the captured pointers in the
    // functions below lead into it, so none of them may be used once this reference has been
    // reset.
    OvRef<COvCapBase> cap;
    DeviceScript* device = nullptr;
    COvIDObserverSubject* subject = nullptr;  // null: the family has no observers
    u32 setType = 0;
    // Depending on setType, this is either the value itself or the address of a slot in scratch.
    // The same holds for the other value.
    TARNData same = 0;
    TARNData other = 0;
    u32 getType = 0;
    TARNData getData = 0;
    // Tests compare these texts before and after a command, so the text for the other value must
    // differ from the one for the current value. The array probe cannot offer that and is exempted
    // by name.
    std::function<std::string()> show;
    std::function<void()> cameraChanges;  // null: CapGet never reports a change
    bool alwaysWrites = false;            // no equality test on CapSet
    // Kept on the heap and shared, because the data fields hold raw addresses into it. Moving or
    // copying a Probe leaves the block where it is, and those addresses stay valid.
    std::shared_ptr<Scratch> scratch = std::make_shared<Scratch>();
    std::shared_ptr<void> keep;
};

// Moves the typed reference into the probe's base-class reference and returns a borrowed typed
// pointer for the setup code and lambdas. The raw pointer is taken first because Detach gives the
// reference away; the count does not change.
template <class T>
T* Bind(Probe& p, OvRef<T>&& cap) {
    T* raw = cap.get();
    p.cap = OvRef<COvCapBase>(cap.Detach());
    p.device = &raw->device;
    return raw;
}

// Copies a value into a 64-byte slot and returns its address as command data. The size check keeps
// a value from running into the next slot, but the slot number is not checked and must be 0 to 7.
// Since this is a bytewise copy, only plain records belong here.
template <class T>
TARNData Hold(Probe& p, const T& value, std::size_t slot) {
    static_assert(sizeof(T) <= 64);
    std::memcpy(p.scratch->bytes + 64 * slot, &value, sizeof value);
    return Ptr(p.scratch->bytes + 64 * slot);
}

Probe BooleanProbe() {
    Probe p{"boolean"};
    auto* c = Bind(p, MakeCap<FakeBoolean>(kAllOperations));
    c->SetCurrent(true);
    p.subject = &c->Subject();
    p.setType = kOvTARNDataType_Boolean;
    p.same = 1;
    p.other = 0;
    p.getType = kOvTARNDataType_BooleanPtr;
    // Filled with 0xEE, which is neither of the two bytes a boolean get may produce.
    p.getData = Hold(p, u8{0xEE}, 7);
    p.show = [c] { return std::to_string(c->Current()); };
    p.cameraChanges = [c] { c->SetCurrent(false); };
    return p;
}

Probe IntegerProbe() {
    Probe p{"integer"};
    auto* c = Bind(p, MakeCap<FakeInteger>(kAllOperations));
    c->SetCurrent(7);
    p.subject = &c->Subject();
    p.setType = kOvTARNDataType_Integer;
    p.same = 7;
    // The cast gives 0xFFFFFFFD with nothing above the low 32 bits. The family must read it as -3
    // without relying on sign extension to 64 bits.
    p.other = static_cast<u32>(-3);
    p.getType = kOvTARNDataType_IntegerPtr;
    p.getData = Hold(p, i32{0}, 7);
    p.show = [c] { return std::to_string(c->Current()); };
    p.cameraChanges = [c] { c->SetCurrent(8); };
    return p;
}

Probe UnsignedProbe() {
    Probe p{"unsigned"};
    auto* c = Bind(p, MakeCap<FakeUnsigned>(kAllOperations));
    c->SetCurrent(7);
    p.subject = &c->Subject();
    p.setType = kOvTARNDataType_UnsignedPtr;
    p.same = Hold(p, u32{7}, 0);
    // The top bit is set, so a family that treated the value as signed would see a negative
    // number.
    p.other = Hold(p, u32{0x80000000u}, 1);
    p.getType = kOvTARNDataType_UnsignedPtr;
    p.getData = Hold(p, u32{0}, 7);
    p.show = [c] { return std::to_string(c->Current()); };
    p.cameraChanges = [c] { c->SetCurrent(8); };
    return p;
}

Probe FloatProbe() {
    Probe p{"float"};
    auto* c = Bind(p, MakeCap<FakeFloat>(kAllOperations));
    c->SetCurrent(5.6);
    p.subject = &c->Subject();
    p.setType = kOvTARNDataType_FloatPtr;
    p.same = Hold(p, 5.6, 0);
    p.other = Hold(p, -2.5, 1);
    p.getType = kOvTARNDataType_FloatPtr;
    p.getData = Hold(p, 0.0, 7);
    p.show = [c] { return text::FormatG(c->Current()); };
    p.cameraChanges = [c] { c->SetCurrent(5.7); };
    return p;
}

Probe PointProbe() {
    Probe p{"point"};
    auto* c = Bind(p, MakeCap<FakePoint>(kAllOperations));
    c->SetCurrent(3, 4);
    p.subject = &c->Subject();
    p.setType = kOvTARNDataType_PointPtr;
    p.same = Hold(p, TARNPointRecord{3, 4}, 0);
    p.other = Hold(p, TARNPointRecord{3, 5}, 1);  // one coordinate differs
    p.getType = kOvTARNDataType_PointPtr;
    p.getData = Hold(p, TARNPointRecord{}, 7);
    p.show = [c] { return std::to_string(c->Current().x) + "," + std::to_string(c->Current().y); };
    p.cameraChanges = [c] { c->SetCurrent(4, 4); };
    return p;
}

Probe StringProbe() {
    Probe p{"string"};
    auto* c = Bind(p, MakeCap<FakeString>(kAllOperations));
    c->StoreText("abc");
    p.subject = &c->Subject();
    p.setType = kOvTARNDataType_StringPtr;
    // The literal is deduced as an array of four chars, so the copy includes the NUL that the host
    // string needs.
    p.same = Hold(p, "abc", 0);
    p.other = Hold(p, "xyz", 1);
    p.getType = kOvTARNDataType_StringPtr;
    // Text output starts at offset 256 instead of slot 7, because the longest text needs 255 + 1 =
    // 256 bytes and that is exactly what remains of the 512.
    p.getData = Ptr(p.scratch->bytes + 256);
    p.show = [c] { return c->Text(); };
    p.alwaysWrites = true;
    return p;
}

Probe DateTimeProbe() {
    Probe p{"datetime"};
    auto* c = Bind(p, MakeCap<FakeDateTime>(kAllOperations));
    // Month 1 is February, since the record counts from 0. The value goes in directly, and subject
    // stays null because this family has no observers.
    c->Value() = TARNDateTimeRecord{2024, 1, 29, 12, 30, 0, {}};
    p.setType = kOvTARNDataType_DateTimePtr;
    p.same = Hold(p, c->Current(), 0);
    p.other = Hold(p, TARNDateTimeRecord{2025, 11, 31, 23, 59, 59, {1, 2, 3, 4}}, 1);
    p.getType = kOvTARNDataType_DateTimePtr;
    p.getData = Hold(p, TARNDateTimeRecord{}, 7);
    // Time and reserved bytes are left out of the text, so the two test values must differ in
    // their date.
    p.show = [c] {
        const TARNDateTimeRecord& v = c->Current();
        return std::to_string(v.year) + "-" + std::to_string(v.month) + "-" + std::to_string(v.day);
    };
    p.alwaysWrites = true;
    return p;
}

Probe EnumU32Probe() {
    Probe p{"enum-u32"};
    auto* c = Bind(p, MakeCap<FakeEnumU32>(kAllOperations));
    c->Values() = {10, 20, 30};
    c->SetCurrentIndex(1);
    p.subject = &c->Subject();
    p.setType = kOvTARNDataType_Unsigned;
    // Enumerations are set by index, not by value: 1 selects 20, which is current, and 2 selects
    // 30.
    p.same = 1;
    p.other = 2;
    p.getType = kOvTARNDataType_EnumPtr;
    p.getData = Hold(p, TARNEnumRecord{}, 7);
    p.show = [c] { return std::to_string(c->CurrentIndex()); };
    p.cameraChanges = [c] { c->SetCurrentIndex(0); };
    return p;
}

Probe EnumTextProbe() {
    Probe p{"enum-text"};
    auto* c = Bind(p, MakeCap<FakeEnumText>(kAllOperations));
    c->Entries() = {{1, 19803}, {0, 19802}};
    c->GetPackedStringSize();
    TARNEnumRecord record{};
    // The index travels inside a record. Hold copies that record, so the same local can be changed
    // and stored again for the other value. Index 0 counts as equal because nothing has moved the
    // capability from its first entry.
    record.currentIndex = 0;
    p.subject = &c->Subject();
    p.setType = kOvTARNDataType_EnumPtr;
    p.same = Hold(p, record, 0);
    record.currentIndex = 1;
    p.other = Hold(p, record, 1);
    p.getType = kOvTARNDataType_EnumPtr;
    p.getData = Hold(p, TARNEnumRecord{}, 7);
    p.show = [c] { return std::to_string(c->CurrentIndex()); };
    p.cameraChanges = [c] { c->SetCurrentIndex(1); };
    return p;
}

Probe SteppedRangeProbe() {
    Probe p{"range-stepped"};
    auto* c = Bind(p, MakeCap<FakeRange>(kAllOperations));
    // With 1225 steps from 0 to 1224, neighbours lie 1224 / (1225 - 1) = 1 apart. A step number
    // therefore equals its value, and 612 means the same either way.
    c->SetLimits(0, 1224, 1225);
    c->SetCurrent(612);
    p.subject = &c->Subject();
    p.setType = kOvTARNDataType_Unsigned;
    p.same = 612;
    p.other = 100;
    p.getType = kOvTARNDataType_RangePtr;
    p.getData = Hold(p, TARNRangeRecord{}, 7);
    p.show = [c] { return text::FormatG(c->Current()); };
    p.cameraChanges = [c] { c->SetCurrent(613); };
    return p;
}

Probe ContinuousRangeProbe() {
    Probe p{"range-continuous"};
    auto* c = Bind(p, MakeCap<FakeRange>(kAllOperations));
    // A step count of 0 makes the range continuous. The value then travels as a double in a range
    // record, and an unsigned index is refused with -126.
    c->SetLimits(0, 10, 0);
    c->SetCurrent(5.5);
    p.subject = &c->Subject();
    p.setType = kOvTARNDataType_RangePtr;
    TARNRangeRecord record{};
    record.value = 5.5;
    p.same = Hold(p, record, 0);
    record.value = 2.25;
    p.other = Hold(p, record, 1);
    p.getType = kOvTARNDataType_RangePtr;
    p.getData = Hold(p, TARNRangeRecord{}, 7);
    p.show = [c] { return text::FormatG(c->Current()); };
    p.cameraChanges = [c] { c->SetCurrent(0.5); };
    return p;
}

Probe ArrayProbe() {
    Probe p{"array"};
    auto* c = Bind(p, MakeCap<FakeArray>(kAllOperations));
    TARNArrayRecord header{2, 4, 4, 0, 0, 1, 8, nullptr};
    // The capability receives the header while its data pointer is still null. Only the host's
    // copies made below point at a block, at offset 400 of scratch.
    c->SetHeader(header);
    p.subject = &c->Subject();
    p.setType = kOvTARNDataType_ArrayPtr;
    header.data = p.scratch->bytes + 400;
    p.same = Hold(p, header, 0);
    // The same header serves as the changed value, since an array set always writes. The constant
    // text from show cannot reveal a change either.
    p.other = p.same;
    p.getType = kOvTARNDataType_ArrayPtr;
    p.getData = Hold(p, header, 7);
    p.show = [] { return std::string("block"); };
    p.alwaysWrites = true;
    return p;
}

using ProbeMaker = Probe (*)();
// The parameters are functions, not finished probes. Each test builds its own capability after
// SetUp has taken the live count, and a maker can be compared by address, as some tests do with
// ArrayProbe.
const ProbeMaker kAllProbes[] = {BooleanProbe,  IntegerProbe,      UnsignedProbe,        FloatProbe,
                                 PointProbe,    StringProbe,       DateTimeProbe,        EnumU32Probe,
                                 EnumTextProbe, SteppedRangeProbe, ContinuousRangeProbe, ArrayProbe};

class SkeletonTest : public ::testing::TestWithParam<ProbeMaker> {
protected:
    void SetUp() override { liveAtStart_ = g_live; }
    void TearDown() override { EXPECT_EQ(g_live, liveAtStart_) << "capabilities leaked or freed twice"; }

    // An observer on the probe's subject (when it has one); released with the probe.
    RecordingObserver* Watch(Probe& p) {
        auto* observer = new RecordingObserver;
        if (p.subject != nullptr) p.subject->Attach(observer);
        observer->Release();  // the subject holds it now (or it is gone)
        // The pointer is borrowed from the subject and must not be used after Finish. A null
        // result means that the family has no observers, which Calls counts as zero.
        return p.subject != nullptr ? observer : nullptr;
    }
    std::size_t Calls(RecordingObserver* observer) { return observer != nullptr ? observer->calls.size() : 0; }
    // Terminate must come before the reference is dropped. Call this last, because show, device
    // and subject lead into the capability that is let go here.
    void Finish(Probe& p) {
        p.cap->Terminate();
        p.cap.Reset();
    }

    int liveAtStart_ = 0;
};

TEST_P(SkeletonTest, EqualValueWritesNothingAndNotifiesNobody) {
    Probe p = GetParam()();
    RecordingObserver* observer = Watch(p);
    const std::string before = p.show();
    EXPECT_EQ(RunCommand(p.cap.get(), kSet, p.setType, p.same), 0) << p.name;
    EXPECT_EQ(p.show(), before) << p.name;
    if (p.alwaysWrites) {
        EXPECT_EQ(p.device->writes, 1) << p.name << " has no equality test and always writes";
    } else {
        EXPECT_EQ(p.device->writes, 0) << p.name;
        EXPECT_EQ(Calls(observer), 0u) << p.name;
    }
    Finish(p);
}

TEST_P(SkeletonTest, ChangedValueIsWrittenThenObserversAreToldOnce) {
    Probe p = GetParam()();
    RecordingObserver* observer = Watch(p);
    std::string seenByCamera;
    // The hook runs inside the write, so comparing its text with the final one shows that the
    // value was stored first and not altered afterwards.
    p.device->onWrite = [&] { seenByCamera = p.show(); };
    const std::string before = p.show();
    EXPECT_EQ(RunCommand(p.cap.get(), kSet, p.setType, p.other), 0) << p.name;
    EXPECT_EQ(p.device->writes, 1) << p.name;
    EXPECT_EQ(seenByCamera, p.show()) << p.name << ": the new value is stored before the write";
    if (p.name != "array") {
        EXPECT_NE(p.show(), before) << p.name;
    }
    if (observer != nullptr) {
        ASSERT_EQ(observer->calls.size(), 1u) << p.name;
        // One call with the capability's id 0x8100 and flag 1 is expected from each observed
        // family.
        EXPECT_EQ(observer->calls[0], std::make_pair(0x8100u, 1u)) << p.name;
    }
    Finish(p);
}

TEST_P(SkeletonTest, FailedWriteRestoresTheOldValue) {
    // A fresh probe for each kind keeps the first failure from affecting the second. Kind 112
    // changes only the result, to 0; the old value comes back in both cases.
    for (const u32 kind : {3u, 112u}) {
        Probe p = GetParam()();
        const std::string before = p.show();
        p.device->writeOk = false;
        p.device->failKind = kind;
        const i32 expected = kind == 112 ? 0 : -125;
        EXPECT_EQ(RunCommand(p.cap.get(), kSet, p.setType, p.other), expected) << p.name << " kind " << kind;
        EXPECT_EQ(p.show(), before) << p.name << " kind " << kind;
        EXPECT_EQ(p.cap->Error().GetCode(), kind) << p.name << ": the device's reason stays";
        Finish(p);
    }
}

TEST_P(SkeletonTest, FailedNotificationAfterAWriteKeepsTheNewValue) {
    Probe p = GetParam()();
    RecordingObserver* observer = Watch(p);
    if (observer == nullptr || p.name == "string") {
        Finish(p);  // no observers, or a string (whose set ignores the notification)
        return;
    }
    // The refusal happens after the device has accepted the value. Rolling back then would leave
    // capability and camera with different values, so the command reports -124 for kind 4 and
    // keeps the new one.
    observer->answer = false;
    observer->refuseKind = 4;
    const std::string before = p.show();
    EXPECT_EQ(RunCommand(p.cap.get(), kSet, p.setType, p.other), -124) << p.name;
    EXPECT_EQ(p.device->writes, 1) << p.name;
    if (p.name != "array") {
        EXPECT_NE(p.show(), before) << p.name << ": the camera has the new value";
    }
    Finish(p);
}

TEST_P(SkeletonTest, GetCountsKind112AsDoneAndFailsOtherwise) {
    // Returning here is fine without Finish, because no probe has been built yet.
    if (GetParam() == ArrayProbe) return;  // an array's CapGet reads only its header
    for (const u32 kind : {112u, 3u}) {
        Probe p = GetParam()();
        const std::string before = p.show();
        // The device is asked once and fails. The stored value must survive, even where kind 112
        // lets the command report success.
        p.device->readOk = false;
        p.device->failKind = kind;
        EXPECT_EQ(RunCommand(p.cap.get(), kGet, p.getType, p.getData), kind == 112 ? 0 : -125) << p.name;
        EXPECT_EQ(p.device->reads, 1) << p.name;
        EXPECT_EQ(p.show(), before) << p.name;
        Finish(p);
    }
}

TEST_P(SkeletonTest, GetNotifiesOnlyWhenTheCameraChangedTheValue) {
    Probe p = GetParam()();
    RecordingObserver* observer = Watch(p);
    // Without a hook the read succeeds but changes nothing, so nobody may be notified. The count
    // stays at 0, which lets the second get below expect exactly 1.
    if (GetParam() != ArrayProbe) {
        EXPECT_EQ(RunCommand(p.cap.get(), kGet, p.getType, p.getData), 0) << p.name;
        EXPECT_EQ(Calls(observer), 0u) << p.name;
    }
    if (p.cameraChanges) {
        p.device->onRead = p.cameraChanges;
        EXPECT_EQ(RunCommand(p.cap.get(), kGet, p.getType, p.getData), 0) << p.name;
        EXPECT_EQ(Calls(observer), 1u) << p.name;
    }
    Finish(p);
}

// Runs each test above once per family and labels it with the family's name, which must be unique
// within the list.
INSTANTIATE_TEST_SUITE_P(Families, SkeletonTest, ::testing::ValuesIn(kAllProbes),
                         [](const ::testing::TestParamInfo<ProbeMaker>& info) {
                             std::string name = info.param().name;
                             for (char& ch : name) {
                                 // GoogleTest accepts only letters, digits and underscores in
                                 // these names, so enum-u32 appears as enum_u32.
                                 if (ch == '-') ch = '_';
                             }
                             return name;
                         });

// The first checks, in their order: handled command (-127), operation bit (-127), data type (-126);
// strings and dates test the data type first. Null host pointers are refused (-125).
struct CheckRow {
    ProbeMaker family;
    u32 operations;
    u32 command;
    u32 dataType;
    // True passes 0 as the command data; false passes the address of scratch slot 7.
    bool nullData;
    i32 result;
};

// Rows that break two rules at once reveal the order. A boolean with no operation bits and a wrong
// data type answers -127, so the bit is tested first; a string in the same position answers -126.
// The remaining rows mostly break a single rule or, with result 0, none.
const CheckRow kCheckRows[] = {
    {BooleanProbe, kOvTARNCapOperation_Get, kGet, kOvTARNDataType_Boolean, false, -126},
    {BooleanProbe, 0, kGet, kOvTARNDataType_Boolean, false, -127},  // bit before data type
    {BooleanProbe, kAllOperations, kStart, kOvTARNDataType_BooleanPtr, false, -127},
    {BooleanProbe, kAllOperations, kArray, kOvTARNDataType_BooleanPtr, false, -127},
    {BooleanProbe, kOvTARNCapOperation_Set, kDefault, kOvTARNDataType_BooleanPtr, false, -127},
    {BooleanProbe, kOvTARNCapOperation_GetDefault, kDefault, kOvTARNDataType_BooleanPtr, false, 0},
    {IntegerProbe, kOvTARNCapOperation_Set, kSet, kOvTARNDataType_Unsigned, false, -126},
    {IntegerProbe, kOvTARNCapOperation_Get, kGet, kOvTARNDataType_Integer, false, -126},
    {IntegerProbe, kOvTARNCapOperation_Get, kGet, kOvTARNDataType_IntegerPtr, true, -125},
    {UnsignedProbe, kOvTARNCapOperation_Set, kSet, kOvTARNDataType_Integer, false, -126},
    {UnsignedProbe, kOvTARNCapOperation_Set, kSet, kOvTARNDataType_Unsigned, false, 0},
    {FloatProbe, kOvTARNCapOperation_Get, kGet, kOvTARNDataType_IntegerPtr, false, -126},
    {PointProbe, kOvTARNCapOperation_Get, kDefault, kOvTARNDataType_PointPtr, false, -127},
    {StringProbe, 0, kGet, kOvTARNDataType_FloatPtr, false, -126},  // data type first
    {StringProbe, kAllOperations, kDefault, kOvTARNDataType_FloatPtr, false, -126},
    {StringProbe, kAllOperations, kDefault, kOvTARNDataType_StringPtr, false, -127},
    {StringProbe, 0, kGet, kOvTARNDataType_StringPtr, false, -127},
    {DateTimeProbe, 0, kSet, kOvTARNDataType_FloatPtr, false, -126},
    {DateTimeProbe, kAllOperations, kDefault, kOvTARNDataType_DateTimePtr, false, -127},
    {EnumU32Probe, kAllOperations, kDefault, kOvTARNDataType_EnumPtr, false, -127},
    {EnumU32Probe, kOvTARNCapOperation_Set, kSet, kOvTARNDataType_Integer, false, -126},
    {EnumU32Probe, kOvTARNCapOperation_GetArray, kArray, kOvTARNDataType_Unsigned, false, -126},
    {EnumU32Probe, kOvTARNCapOperation_Get, kArray, kOvTARNDataType_EnumPtr, false, -127},
    {SteppedRangeProbe, kAllOperations, kDefault, kOvTARNDataType_RangePtr, false, -127},
    {SteppedRangeProbe, kAllOperations, kArray, kOvTARNDataType_RangePtr, false, -127},
    {ContinuousRangeProbe, kOvTARNCapOperation_Set, kSet, kOvTARNDataType_Unsigned, false, -126},
    {ArrayProbe, kOvTARNCapOperation_Get, kGet, kOvTARNDataType_EnumPtr, false, -126},
    {ArrayProbe, kAllOperations, kDefault, kOvTARNDataType_ArrayPtr, false, -127},
};

TEST(CapabilityChecks, OrderOfTheFirstChecks) {
    // This test has no fixture, so it takes the live count itself and compares it after the last
    // probe is gone.
    const int live = g_live;
    int row = 0;
    for (const CheckRow& r : kCheckRows) {
        Probe p = r.family();
        // Probes are built with all operations allowed; this narrows them to the bits of the row.
        p.cap->SetOperations(r.operations);
        // Offset 448 is slot 7. For the row that sets an unsigned by value, the address itself
        // becomes the number, which is fine because any unsigned is accepted there.
        const TARNData data = r.nullData ? 0 : Ptr(p.scratch->bytes + 448);
        EXPECT_EQ(RunCommand(p.cap.get(), r.command, r.dataType, data), r.result)
            << "row " << row << " (" << p.name << ")";
        if (r.result != 0) {
            EXPECT_EQ(p.device->reads + p.device->writes, 0)
                << "row " << row << ": a refused command touches no camera";
        }
        p.cap->Terminate();
        ++row;
    }
    EXPECT_EQ(g_live, live);
}

}  // namespace
}  // namespace ov::captest
