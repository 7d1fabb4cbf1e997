// What each scalar family adds: host conversions, value interfaces, texts, dates, serialisation.
#include <gtest/gtest.h>

#include <string>

#include "CapabilityFakes.h"

namespace ov::captest {
namespace {

// Compares the live-object count before and after a test. The OvRef locals of a test body are
// destroyed before TearDown runs, so an object kept alive by a forgotten Release shows up here as
// a difference.
class ScalarsTest : public ::testing::Test {
protected:
    void SetUp() override { live_ = g_live; }
    void TearDown() override { EXPECT_EQ(g_live, live_); }
    int live_ = 0;
};

TEST_F(ScalarsTest, BooleanFromTheHostIsTrueOnlyForExactlyOne) {
    OvRef<FakeBoolean> cap = MakeCap<FakeBoolean>(kAllOperations);
    cap->SetCurrent(true);
    // Starting from true makes the result visible: 2 is not 1, so it is stored as false, and the
    // change counts as the first device write.
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 2), 0);
    EXPECT_FALSE(cap->Current());
    u8 byte = 1;
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_BooleanPtr, Ptr(&byte)), 0);
    EXPECT_TRUE(cap->Current());
    // Only the low byte of the data counts: 0x101 & 0xFF is 1, hence true. The value is already
    // true, so this set adds no write.
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 0x101), 0) << "low byte only";
    EXPECT_TRUE(cap->Current());
    // Through the value interface any non-zero value is true.
    IOvTransBoolean* trans = cap.get();
    EXPECT_TRUE(trans->SetValue(false));
    EXPECT_TRUE(trans->SetValue(2));
    EXPECT_TRUE(trans->GetValue());
    // The two writes are the host sets true to false (data 2) and false to true (byte 1). The
    // 0x101 set found an equal value, and the two SetValue calls changed the value without
    // touching the device.
    EXPECT_EQ(cap->device.writes, 2) << "value interfaces never write";
    // Get and default write one byte, 0 or 1.
    cap->SetDefault(true);
    // The second byte is a guard: it must still hold 0xEE afterwards, which proves that one byte
    // is written and not a wider integer.
    u8 out[2] = {0xEE, 0xEE};
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGetDefault, kOvTARNDataType_BooleanPtr, Ptr(out)), 0);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 0xEE);
    cap->Terminate();
}

TEST_F(ScalarsTest, BooleanExKeepsTheCameraFlag) {
    OvRef<FakeBooleanEx> cap = MakeCap<FakeBooleanEx>(kAllOperations);
    // The raw value is held apart from the ordinary one: setting it to true leaves GetValue at
    // false.
    cap->SetRawValue(true);
    auto* ex = QueryAs<IOvTransBooleanEx>(static_cast<IOvCapability*>(cap.get()), kOvIID_TransBooleanEx);
    ASSERT_NE(ex, nullptr);
    EXPECT_TRUE(ex->GetRawValue());
    EXPECT_FALSE(ex->GetValue());
    // Gives back the reference obtained through QueryAs; the capability itself is still held by
    // cap until the end of the test.
    ex->Release();
    cap->Terminate();
}

TEST_F(ScalarsTest, IntegersTakeValuesAndPointersAndAnswerDefaults) {
    OvRef<FakeInteger> cap = MakeCap<FakeInteger>(kAllOperations);
    cap->SetDefault(-4);
    // The data is -10 sign-extended to 64 bits. Its low 32 bits, 0xFFFFFFF6, read as a signed
    // integer give -10 again.
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_Integer, 0xFFFFFFFFFFFFFFF6ull), 0);
    EXPECT_EQ(cap->Current(), -10);
    i32 in = 123456;
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_IntegerPtr, Ptr(&in)), 0);
    EXPECT_EQ(cap->Current(), 123456);
    i32 out = 0;
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGetDefault, kOvTARNDataType_IntegerPtr, Ptr(&out)), 0);
    EXPECT_EQ(out, -4);
    EXPECT_EQ(cap->GetDefault(), -4);
    EXPECT_EQ(cap->device.reads, 0) << "defaults need no camera";
    cap->Terminate();

    OvRef<FakeUnsigned> u = MakeCap<FakeUnsigned>(kAllOperations);
    EXPECT_EQ(RunCommand(u.get(), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0xFFFFFFFFu), 0);
    EXPECT_EQ(u->Current(), 0xFFFFFFFFu);
    // The value interface hands out the same 32 bits as a signed number, so 0xFFFFFFFF comes back
    // as -1. Callers that need the unsigned value must convert it back.
    EXPECT_EQ(u->GetValue(), -1);
    u->Terminate();
}

TEST_F(ScalarsTest, FloatsCompareByOrderAndHandOutDoubles) {
    OvRef<FakeFloat> cap = MakeCap<FakeFloat>(kAllOperations);
    cap->SetCurrent(0.0);
    // Minus zero has a different bit pattern from zero but compares equal to it. A bytewise
    // comparison would see a change here and write to the device.
    double minusZero = -0.0;
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_FloatPtr, Ptr(&minusZero)), 0);
    EXPECT_EQ(cap->device.writes, 0) << "-0 is neither less nor greater than 0";
    cap->device.onRead = [&] { cap->SetCurrent(5.6); };
    // Offset 3 from an 8-byte boundary leaves the double misaligned; its 8 bytes end at offset 11,
    // inside the 12-byte buffer. The result is read back with memcpy because dereferencing a
    // misaligned double pointer is undefined.
    alignas(8) unsigned char buffer[12] = {};
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGet, kOvTARNDataType_FloatPtr, Ptr(buffer + 3)), 0)
        << "any alignment";
    double got = 0;
    std::memcpy(&got, buffer + 3, 8);
    EXPECT_EQ(got, 5.6);
    // The onRead hook is still installed, so this update stores 5.6 again. The argument 7 does not
    // become the value.
    EXPECT_TRUE(cap->UpdateFromDevice(7));
    EXPECT_EQ(cap->GetValue(), 5.6);
    cap->Terminate();
}

TEST_F(ScalarsTest, PointDefaultIsTheCurrentPoint) {
    OvRef<FakePoint> cap = MakeCap<FakePoint>(kAllOperations);
    // Points have no separate default to set up: what SetValue stores is what CapGetDefault must
    // return.
    cap->SetValue(-7, 9);
    TARNPointRecord out{};
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGetDefault, kOvTARNDataType_PointPtr, Ptr(&out)), 0);
    EXPECT_EQ(out.x, -7);
    EXPECT_EQ(out.y, 9);
    cap->Terminate();
}

TEST_F(ScalarsTest, StringsAlwaysWriteAndNotifyAndRestoreOnFailure) {
    OvRef<FakeString> cap = MakeCap<FakeString>(kAllOperations);
    cap->StoreText("old");
    // The test keeps its own reference to the observer until the Release near the end, so calls
    // can be inspected throughout.
    auto* observer = new RecordingObserver;
    cap->Subject().Attach(observer);
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_StringPtr, Ptr("old")), 0);
    EXPECT_EQ(cap->device.writes, 1);
    EXPECT_EQ(observer->calls.size(), 1u) << "the same text still notifies";

    // A failed write puts the old text back through SetValue, which notifies again.
    std::string seen;
    // The hook samples the text at the moment of the write. It must already be the new one,
    // although the old one is back by the time the command returns.
    cap->device.onWrite = [&] { seen = cap->Text(); };
    cap->device.writeOk = false;
    cap->device.failKind = 3;
    observer->calls.clear();
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_StringPtr, Ptr("new")), -125);
    EXPECT_EQ(seen, "new");
    EXPECT_EQ(cap->Text(), "old");
    // One call comes from storing "new" and one from putting "old" back, so observers finish with
    // the text that is really in place.
    EXPECT_EQ(observer->calls.size(), 2u);
    // Kind 112 turns the result into success, but the old text is still restored. A result of 0
    // therefore does not prove that the new text was kept.
    cap->device.failKind = 112;
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_StringPtr, Ptr("new")), 0);
    EXPECT_EQ(cap->Text(), "old");

    // CapGet copies text and NUL and never notifies.
    cap->device.onRead = [&] { cap->StoreText("fresh"); };
    // Drops the calls left by the failed writes above, so that the emptiness check below covers
    // CapGet alone.
    observer->calls.clear();
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(buffer)), 0);
    EXPECT_STREQ(buffer, "fresh");
    // "fresh" takes five characters and the NUL the sixth byte, at index 5. Index 6 must keep its
    // fill, so nothing is padded.
    EXPECT_EQ(buffer[6], 'x');
    EXPECT_TRUE(observer->calls.empty());
    observer->Release();
    cap->Terminate();
}

TEST_F(ScalarsTest, StringsHoldAtMost255Characters) {
    OvRef<FakeString> cap = MakeCap<FakeString>(kAllOperations);
    cap->StoreText("keep");
    const std::string fits(255, 'a');
    const std::string tooLong(256, 'b');
    // A text of 256 characters is refused as a whole, not cut to 255, and the refusal comes before
    // the device or the stored text is touched. SetValue applies the same limit and reports it by
    // returning false.
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_StringPtr, Ptr(tooLong.c_str())),
              kOvTARNResult_SizeMismatch);
    EXPECT_EQ(cap->device.writes, 0);
    EXPECT_EQ(cap->Text(), "keep");
    EXPECT_FALSE(cap->SetValue(tooLong.c_str()));
    EXPECT_EQ(cap->Text(), "keep");
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_StringPtr, Ptr(fits.c_str())), 0);
    char host[256];
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(host)), 0);
    EXPECT_EQ(std::string(host), fits) << "a 256-byte host buffer takes the longest text";
    cap->Terminate();
}

TEST_F(ScalarsTest, StringValueInterfaceLengths) {
    OvRef<FakeString> cap = MakeCap<FakeString>(kAllOperations);
    cap->StoreText("hello");
    IOvTransString* trans = cap.get();
    u32 length = 99;
    // A null buffer asks for the length alone. The answer counts characters without the NUL, and
    // the 99 passed in is overwritten.
    EXPECT_TRUE(trans->GetValue(nullptr, &length));
    EXPECT_EQ(length, 5u);
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // One character too few fails with error kind 4 and copies nothing, not even a shortened text.
    length = 4;
    EXPECT_FALSE(trans->GetValue(buffer, &length));
    EXPECT_EQ(cap->Error().GetCode(), 4u);
    EXPECT_EQ(buffer[0], 'x');
    // A length of 5 is accepted for five characters, yet six bytes are written because the NUL is
    // not counted. A caller must provide room for length + 1 bytes.
    length = 5;
    EXPECT_TRUE(trans->GetValue(buffer, &length));
    // Both strings are built with an explicit size of 6, so the NUL takes part in the comparison
    // instead of ending it.
    EXPECT_EQ(std::string(buffer, 6), std::string("hello\0", 6));
    EXPECT_EQ(buffer[6], 'x');
    cap->Terminate();
}

TEST_F(ScalarsTest, StringCharacterClasses) {
    OvRef<FakeString> cap = MakeCap<FakeString>(kAllOperations);
    std::string valid;
    std::string printable;
    // Running to 129 also covers DEL and the first codes beyond ASCII, which must be rejected.
    for (u32 c = 0; c < 130; ++c) {
        if (cap->IsValidChar(c)) valid += static_cast<char>(c);
        if (cap->IsPrintableChar(c)) printable += static_cast<char>(c);
    }
    // The 95 printable characters match ASCII 0x20 to 0x7E: 0x7E - 0x20 + 1 = 95. The valid set
    // has 90, which is 95 less the five characters searched for below.
    EXPECT_EQ(printable.size(), 95u);
    EXPECT_EQ(valid.size(), 90u);
    for (char c : std::string("\\^`|~")) EXPECT_EQ(valid.find(c), std::string::npos) << c;
    cap->Terminate();
}

TEST_F(ScalarsTest, DateTimeFieldsAreCheckedAndPassedThrough) {
    OvRef<FakeDateTime> cap = MakeCap<FakeDateTime>(kAllOperations);
    const TARNDateTimeRecord old{2020, 5, 6, 7, 8, 9, {}};
    cap->Value() = old;
    struct Row {
        TARNDateTimeRecord value;
        i32 result;
    };
    // Each refused row puts exactly one field just outside its range and leaves the others valid,
    // so a failure points to the check of that field.
    const Row rows[] = {
        {{2024, 12, 1, 0, 0, 0, {}}, -125},  // month is 0-based: 12 is out
        {{2024, 3, 31, 0, 0, 0, {}}, 0},     // April 31st: days are only tested against 1..31
        {{2024, 0, 0, 0, 0, 0, {}}, -125},
        {{2024, 0, 1, 24, 0, 0, {}}, -125},
        {{2024, 0, 1, 0, 60, 0, {}}, -125},
        {{2024, 0, 1, 0, 0, 60, {}}, -125},
        {{65535, 11, 31, 23, 59, 59, {9, 8, 7, 6}}, 0},  // the year is not tested
    };
    for (const Row& row : rows) {
        // Every row starts from the same old value; otherwise an accepted row would change what a
        // later refused row has to preserve.
        cap->Value() = old;
        EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_DateTimePtr, Ptr(&row.value)),
                  row.result);
        const TARNDateTimeRecord& expect = row.result == 0 ? row.value : old;
        EXPECT_EQ(std::memcmp(&cap->Current(), &expect, sizeof expect), 0) << "all 16 bytes, reserved included";
    }
}

TEST_F(ScalarsTest, DateTimeValueInterfaceClampsAndSpeaksOneBasedMonths) {
    OvRef<FakeDateTime> cap = MakeCap<FakeDateTime>(kAllOperations);
    IOvTransDateTime* trans = cap.get();
    // Months are 1-based here and 0-based in the record. Month 0 is clamped to 1 and stored as 0;
    // day 0 is clamped to 1 and stored unchanged.
    trans->SetDate(2024, 0, 0);
    EXPECT_EQ(cap->Current().month, 0);
    EXPECT_EQ(cap->Current().day, 1);
    trans->SetTime(24, 60, 75);
    EXPECT_EQ(cap->Current().hour, 23);
    EXPECT_EQ(cap->Current().minute, 59);
    EXPECT_EQ(cap->Current().second, 59);
    // Month 13 is clamped to 12, stored as 11 and returned as 12, while day 40 becomes 31. CapSet
    // refuses such values instead of clamping them.
    trans->SetDate(1999, 13, 40);
    u16 y = 0, m = 0, d = 0;
    trans->GetDate(&y, &m, &d);
    EXPECT_EQ(y, 1999);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(d, 31);
    EXPECT_EQ(cap->Current().month, 11);
    EXPECT_EQ(cap->device.writes, 0);
}

// Serialised values: form, kind and size are checked; an equal value changes nothing.
TEST_F(ScalarsTest, BooleanSerialisation) {
    OvRef<FakeBoolean> cap = MakeCap<FakeBoolean>(kAllOperations);
    auto* observer = new RecordingObserver;
    cap->Subject().Attach(observer);
    IOvSerialize* s = cap.get();
    EXPECT_EQ(s->GetSerializedSize(), 8u);
    // Form 1 is the plain layout, 0x84 the kind this family expects, and the last field the value.
    // The whole record takes 8 bytes.
    SerializedValueRecord record{1, 0x84, {1}};
    EXPECT_TRUE(s->Load(&record, 8));
    EXPECT_TRUE(cap->Current());
    EXPECT_EQ(cap->device.writes, 1);
    EXPECT_EQ(observer->calls.size(), 1u);
    EXPECT_TRUE(s->Load(&record, 8));
    EXPECT_EQ(cap->device.writes, 1) << "the same record again does nothing";

    // The record's own value is compared: 2 over false stores false again, writes and notifies.
    cap->SetCurrent(false);
    record.value.u = 2;
    EXPECT_TRUE(s->Load(&record, 8));
    EXPECT_FALSE(cap->Current());
    EXPECT_EQ(cap->device.writes, 2);
    EXPECT_EQ(observer->calls.size(), 2u);

    // Byte-swapped form: kind and value bytes exchanged in adjacent pairs.
    const u8 swappedOne[8] = {0, 0, 0x00, 0x84, 0x00, 0x01, 0, 0};
    // The kind bytes 00 84 exchange to 84 00, which is 0x84 in little-endian order, so the kind
    // check passes on the exchanged bytes.
    EXPECT_TRUE(s->Load(reinterpret_cast<const SerializedValueRecord*>(swappedOne), 8));
    EXPECT_TRUE(cap->Current()) << "00 01 exchanged reads 1";
    const u8 swapped256[8] = {0, 0, 0x00, 0x84, 0x01, 0x00, 0, 0};
    EXPECT_TRUE(s->Load(reinterpret_cast<const SerializedValueRecord*>(swapped256), 8));
    EXPECT_FALSE(cap->Current()) << "01 00 exchanged reads 0x100, not 1";
    // When the first field already holds the kind, the second is not checked: 0x1234 there does no
    // harm.
    const SerializedValueRecord kindForm{0x84, 0x1234, {1}};  // the form is the kind
    EXPECT_TRUE(s->Load(&kindForm, 8));
    EXPECT_TRUE(cap->Current());

    struct Bad {
        SerializedValueRecord record;
        u32 size;
    };
    // In order: an unknown form, the kind used by the unsigned family, a size that is not exactly
    // 8, and a first field that is neither a known form nor this family's kind.
    const Bad bad[] = {{{2, 0x84, {1}}, 8}, {{1, 0x82, {1}}, 8}, {{1, 0x84, {1}}, 12}, {{0x90, 0, {1}}, 8}};
    for (const Bad& b : bad) {
        EXPECT_FALSE(s->Load(&b.record, b.size));
        EXPECT_EQ(cap->Error().GetCode(), 3u);
    }
    SerializedValueRecord out{};
    EXPECT_FALSE(s->Save(&out, 12));
    EXPECT_EQ(cap->Error().GetCode(), 3u);
    ASSERT_TRUE(s->Save(&out, 8));
    EXPECT_EQ(out.form, 1);
    EXPECT_EQ(out.kind, 0x84);
    EXPECT_EQ(out.value.u, 1u);
    observer->Release();
    cap->Terminate();
}

TEST_F(ScalarsTest, UnsignedSerialisesButLeavesTheInterfaceToDerivedClasses) {
    OvRef<FakeUnsigned> cap = MakeCap<FakeUnsigned>(kAllOperations);
    IOvSerialize* s = cap.get();
    const SerializedValueRecord record{1, 0x82, {0xDEADBEEF}};
    EXPECT_TRUE(s->Load(&record, 8));
    EXPECT_EQ(cap->Current(), 0xDEADBEEFu);
    // Load differs from CapSet on a failed write: it returns false but does not restore the
    // previous value, so 5 replaces 0xDEADBEEF.
    cap->device.writeOk = false;
    const SerializedValueRecord other{1, 0x82, {5}};
    EXPECT_FALSE(s->Load(&other, 8));
    EXPECT_EQ(cap->Current(), 5u) << "a failed write keeps the loaded value";
    cap->Terminate();
}

}  // namespace
}  // namespace ov::captest
