// Enumerations, arrays and ranges: the host records byte for byte, counts, steps and serialisation.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <string>

#include "CapabilityFakes.h"
#include "framework/text/NumberText.h"

namespace ov::captest {
namespace {

// Drives enumerations, arrays and ranges the way a host does, with CapGet, CapGetArray and CapSet
// on a record in host memory, and then through Save and Load. For a list the host first gets the
// header with CapGet, supplies a buffer, and has CapGetArray fill it; the count in the record must
// match exactly. The fake device counts reads and writes, can be told to fail and can run a hook
// during a transfer, which shows when the camera is involved. The fixture compares g_live around a
// test, so capabilities are terminated and observers released before it ends.
class ListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        live_ = g_live;
        g_noResourceManager = false;
    }
    void TearDown() override {
        g_noResourceManager = false;
        EXPECT_EQ(g_live, live_);
    }
    int live_ = 0;
};

// A host enum record laid out in a byte buffer at an odd address, as a host may pass it.
struct HostEnum {
    // The 8-byte alignment makes bytes + 1 certain to be odd. The record takes 26 bytes from
    // there, which leaves 13 behind it to reveal an overrun.
    alignas(8) u8 bytes[40];
    // Points into this very object, so a copied HostEnum would still address the bytes of its
    // source.
    u8* at = bytes + 1;

    // The 0xCC filler makes bytes that the module left alone recognisable.
    HostEnum() { std::memset(bytes, 0xCC, sizeof bytes); }
    TARNData data() { return Ptr(at); }
    // Goes through memcpy because the address is misaligned for a u32; reading through a cast
    // pointer would be undefined behaviour.
    u32 U32(std::size_t offset) const {
        u32 v;
        std::memcpy(&v, at + offset, 4);
        return v;
    }
    u16 U16(std::size_t offset) const {
        u16 v;
        std::memcpy(&v, at + offset, 2);
        return v;
    }
    void SetU32(std::size_t offset, u32 v) { std::memcpy(at + offset, &v, 4); }
    // The element pointer follows the 16-bit size at 16 without padding, so an 8-byte pointer
    // covers 18 to 25 and ends the record.
    void SetElements(void* p) { std::memcpy(at + 18, &p, sizeof p); }
    void* Elements() const {
        void* p;
        std::memcpy(&p, at + 18, sizeof p);
        return p;
    }
};

TEST_F(ListsTest, EnumOfValuesHeaderAndElements) {
    OvRef<FakeEnumU32> cap = MakeCap<FakeEnumU32>(kAllOperations);
    cap->Values() = {100, 200, 300};
    cap->SetCurrentIndex(1);
    cap->SetDefaultIndex(0);
    HostEnum host;
    // The list has three entries; the fourth slot is a guard that CapGetArray must not overwrite.
    u32 elements[4] = {0, 0, 0, 0xABCDu};
    host.SetElements(elements);
    ASSERT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, host.data()), 0);
    EXPECT_EQ(host.U32(0), 2u);
    EXPECT_EQ(host.U32(4), 3u);
    EXPECT_EQ(host.U32(8), 1u);
    EXPECT_EQ(host.U32(12), 0u);
    EXPECT_EQ(host.U16(16), 4u);
    EXPECT_EQ(host.Elements(), static_cast<void*>(elements)) << "the element pointer at 18 is left alone";
    EXPECT_EQ(host.at[26], 0xCC) << "nothing past the 26-byte record";
    EXPECT_EQ(host.bytes[0], 0xCC);

    // The count at offset 4 must equal the list length. With 2 instead of 3 the command is refused
    // before anything is copied.
    host.SetU32(4, 2);
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, host.data()),
              kOvTARNResult_SizeMismatch);
    EXPECT_EQ(elements[0], 0u);
    host.SetU32(4, 3);
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, host.data()), 0);
    EXPECT_EQ(elements[0], 100u);
    EXPECT_EQ(elements[1], 200u);
    EXPECT_EQ(elements[2], 300u);
    EXPECT_EQ(elements[3], 0xABCDu);
    // The single read belongs to the CapGet above; neither the refused nor the successful
    // CapGetArray added one.
    EXPECT_EQ(cap->device.reads, 1) << "CapGetArray needs no camera";
    cap->Terminate();
}

TEST_F(ListsTest, EnumSetByIndexOrRecord) {
    OvRef<FakeEnumU32> cap = MakeCap<FakeEnumU32>(kAllOperations);
    cap->Values() = {100, 200, 300};
    // With three values the valid indexes are 0 to 2, so 3 is the first one refused.
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 3), kOvTARNResult_BadValue);
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 2), 0);
    EXPECT_EQ(cap->CurrentIndex(), 2u);
    HostEnum host;
    // The index at offset 8 is the one field given a value here. The rest is still 0xCC filler,
    // and the set must succeed regardless.
    host.SetU32(8, 1);
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_EnumPtr, host.data()), 0);
    EXPECT_EQ(cap->CurrentIndex(), 1u);
    // GetValue speaks in list values, not indexes: index 1 holds 200.
    EXPECT_EQ(cap->GetValue(), 200);
    cap->Terminate();
}

TEST_F(ListsTest, EnumEmptyListAndValueInterface) {
    OvRef<FakeEnumU32> cap = MakeCap<FakeEnumU32>(kAllOperations);
    EXPECT_EQ(cap->GetValue(), -1);
    EXPECT_EQ(cap->GetDefault(), -1);
    HostEnum host;
    // A count of 0 matches the empty list, so the size check passes and the null element pointer
    // is never written through.
    host.SetU32(4, 0);
    host.SetElements(nullptr);
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, host.data()), 0)
        << "an empty list with count 0 writes nothing";
    cap->Values() = {5, 6, 5};
    auto* observer = new RecordingObserver;
    cap->Subject().Attach(observer);
    // Returns true although 7 is not in the list: an unknown value is ignored and not reported as
    // an error.
    EXPECT_TRUE(cap->SetValue(7));
    EXPECT_EQ(cap->CurrentIndex(), 0u) << "a value not in the list changes nothing";
    // The first 5 is at index 0, which is already current, so the observer hears nothing. The move
    // to 6 further down is the one change it is told about.
    EXPECT_TRUE(cap->SetValue(5));
    EXPECT_TRUE(observer->calls.empty());
    EXPECT_TRUE(cap->SetValue(6));
    EXPECT_EQ(cap->CurrentIndex(), 1u);
    EXPECT_EQ(observer->calls.size(), 1u);
    EXPECT_EQ(cap->IndexOf(5), 0u) << "the first entry holding the value";
    // The list length, here 3, stands for not found; callers must compare with it before using the
    // result as an index.
    EXPECT_EQ(cap->IndexOf(9), 3u);
    // SetValue moved the index and told the observer without sending anything to the camera.
    EXPECT_EQ(cap->device.writes, 0);
    observer->Release();
    cap->Terminate();
}

TEST_F(ListsTest, PackedTextsHeaderAndBytes) {
    OvRef<FakeEnumText> cap = MakeCap<FakeEnumText>(kAllOperations);
    cap->Entries() = {{1, 19803}, {0, 19802}};  // "On", "Off"
    // Each text counts with its terminator: 3 bytes for "On" and 4 for "Off".
    EXPECT_EQ(cap->GetPackedStringSize(), 7u);
    cap->SetCurrentIndex(1);
    HostEnum host;
    // Two bytes more than the packed texts need; they must still hold '#' at the end.
    char texts[9];
    std::memset(texts, '#', sizeof texts);
    host.SetElements(texts);
    ASSERT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, host.data()), 0);
    EXPECT_EQ(host.U32(0), 7u);
    // For packed texts the count is in bytes, not entries, in keeping with the element size of 1
    // at offset 16.
    EXPECT_EQ(host.U32(4), 7u);
    EXPECT_EQ(host.U32(8), 1u);
    EXPECT_EQ(host.U16(16), 1u);
    // A larger count is refused too: the host has to pass back the exact size and not merely
    // enough room.
    host.SetU32(4, 8);
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, host.data()),
              kOvTARNResult_SizeMismatch);
    host.SetU32(4, 7);
    ASSERT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, host.data()), 0);
    EXPECT_EQ(std::string(texts, 9), std::string("On\0Off\0##", 9));
    EXPECT_EQ(cap->GetValue(), 0);

    char one[16] = {};
    // The returned length leaves out the terminator: 3 for "Off". The unreadable id below gives 0
    // and leaves its reason in Error.
    EXPECT_EQ(cap->GetValueText(19802, one, sizeof one), 3u);
    EXPECT_STREQ(one, "Off");
    EXPECT_EQ(cap->GetValueText(0xFFFFFF, one, sizeof one), 0u);
    EXPECT_EQ(cap->Error().GetCode(), 6u);

    g_noResourceManager = true;
    EXPECT_EQ(cap->GetPackedStringSize(), 0u);
    // Because the size stays 7 and the host record still says 7, the CapGetArray below gets past
    // the size check and fails on the missing resource manager, not with a size mismatch.
    EXPECT_EQ(cap->PackedSize(), 7u) << "a failed count keeps the last size";
    EXPECT_EQ(cap->Error().GetCode(), 7u);
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, host.data()),
              kOvTARNResult_OutOfMemory);
    cap->Terminate();
}

TEST_F(ListsTest, PackedTextWithAnUnreadableEntryKeepsWhatWasWritten) {
    OvRef<FakeEnumText> cap = MakeCap<FakeEnumText>(kAllOperations);
    cap->Entries() = {{1, 19803}, {0, 19802}};
    // Fixes the packed size at 7 while both texts are readable. CapGetArray compares the host's
    // count with this stored size, so the broken entry is met only while the texts are being
    // written.
    EXPECT_EQ(cap->GetPackedStringSize(), 7u);
    cap->Entries()[1].textId = 0xFFFFFF;  // the list changed behind the packed size
    HostEnum host;
    char texts[8];
    std::memset(texts, '#', sizeof texts);
    host.SetElements(texts);
    host.SetU32(4, 7);
    EXPECT_NE(RunCommand(cap.get(), kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, host.data()), 0);
    EXPECT_EQ(cap->Error().GetCode(), 6u) << "the text table's reason";
    // The first text was written before the second failed, and it is not wiped.
    EXPECT_EQ(std::string(texts, 3), std::string("On\0", 3));
    cap->Terminate();
}

// Labels that a class formats itself go through the locale-free formatter.
class NumberLabels : public FakeEnumText {
protected:
    // Builds the label from the entry's value and ignores its text id, so 56 becomes "5.6" without
    // a lookup in the text table.
    bool EntryLabel(IOvResourceManager&, u32 index, char* buffer, u32 size) override {
        return PutLabel(text::FormatG(Entries()[index].value / 10.0), buffer, size);
    }
};

TEST_F(ListsTest, FormattedLabelsIgnoreTheHostLocale) {
    OvRef<NumberLabels> cap = MakeCap<NumberLabels>(kAllOperations);
    cap->Entries() = {{56, 0}, {100, 0}, {5, 0}};
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // Tries two spellings of a German locale. Where neither is installed the test still runs, but
    // then it says nothing about a decimal comma.
    const bool comma =
        std::setlocale(LC_ALL, "German_Germany.1252") != nullptr || std::setlocale(LC_ALL, "de-DE") != nullptr;
    char printed[16];
    std::snprintf(printed, sizeof printed, "%g", 5.6);
    if (comma) {
        EXPECT_STREQ(printed, "5,6") << "the locale really uses a decimal comma";
    }
    // "5.6", "10" and "0.5" with their terminators take 4 + 3 + 4 bytes.
    EXPECT_EQ(cap->GetPackedStringSize(), 11u);
    HostEnum host;
    char texts[11];
    host.SetElements(texts);
    host.SetU32(4, 11);
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, host.data()), 0);
    // The literal is split after each \0 because a digit directly behind it would join the octal
    // escape: "\010" is one character.
    EXPECT_EQ(std::string(texts, 11), std::string("5.6\0"
                                                  "10\0"
                                                  "0.5\0",
                                                  11))
        << (comma ? "under a decimal-comma locale" : "");
    // The locale belongs to the whole process. The checks since the change are EXPECTs, which do
    // not leave the test, so this line is reached even when one fails.
    std::setlocale(LC_ALL, saved.c_str());
    cap->Terminate();
}

TEST_F(ListsTest, EnumSerialisation) {
    OvRef<FakeEnumU32> cap = MakeCap<FakeEnumU32>(kAllOperations);
    IOvSerialize* s = cap.get();
    SerializedValueRecord out{};
    ASSERT_TRUE(s->Save(&out, 8));
    EXPECT_EQ(out.value.u, 0u) << "an empty list saves 0";
    cap->Values() = {10, 20};
    // 30 is not in the list. Load still reports success, keeps the index and writes nothing to the
    // camera.
    const SerializedValueRecord absent{1, 0x82, {30}};
    EXPECT_TRUE(s->Load(&absent, 8));
    EXPECT_EQ(cap->device.writes, 0);
    // Here 0x82 stands in the first field and the second is 0; Load must accept that arrangement
    // as well. Value 20 is found at index 1 and written to the camera, whereas Save always puts
    // 0x82 into kind.
    const SerializedValueRecord present{0x82, 0, {20}};
    EXPECT_TRUE(s->Load(&present, 8));
    EXPECT_EQ(cap->CurrentIndex(), 1u);
    EXPECT_EQ(cap->device.writes, 1);
    ASSERT_TRUE(s->Save(&out, 8));
    EXPECT_EQ(out.kind, 0x82);
    EXPECT_EQ(out.value.u, 20u);
    cap->Terminate();
}

TEST_F(ListsTest, ArraySizesTransferBufferAndZeroFill) {
    OvRef<FakeArray> cap = MakeCap<FakeArray>(kAllOperations);
    // Six elements of 256 bytes each, 1536 bytes in all.
    cap->SetHeader(TARNArrayRecord{8, 6, 256, 6, 0, 256, 8, nullptr});
    std::vector<u8> host(6 * 256, 0x5A);
    TARNArrayRecord record{8, 6, 0, 0, 0, 256, 8, host.data()};
    std::vector<u8> written;
    // The hook copies the block during the write, since the buffer is gone once the command
    // returns.
    cap->device.onWrite = [&] { written.assign(cap->TransferBuffer(), cap->TransferBuffer() + 6 * 256); };
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_ArrayPtr, Ptr(&record)), 0);
    EXPECT_EQ(written, host);
    EXPECT_EQ(cap->TransferBuffer(), nullptr) << "the block never outlives the operation";
    // Five elements of 256 bytes make 1280, which no longer matches the 1536 of the header.
    record.elementCount = 5;
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_ArrayPtr, Ptr(&record)),
              kOvTARNResult_SizeMismatch);
    // 1536 elements of one byte give the same total. The size check compares bytes and does not
    // care about kind or shape.
    record = TARNArrayRecord{2, 1536, 0, 0, 0, 1, 8, host.data()};  // same byte size, other shape
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_ArrayPtr, Ptr(&record)), 0);

    cap->device.onRead = [&] { std::memset(cap->TransferBuffer(), 0x11, 6 * 256); };
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGetArray, kOvTARNDataType_ArrayPtr, Ptr(&record)), 0);
    EXPECT_EQ(host[0], 0x11);
    EXPECT_EQ(host.back(), 0x11);
    // Failure kind 112 is tolerated: the command reports success, and the host gets zeros instead
    // of the 0x11 bytes left from the previous read.
    cap->device.readOk = false;
    cap->device.failKind = 112;
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGetArray, kOvTARNDataType_ArrayPtr, Ptr(&record)), 0);
    EXPECT_EQ(host, std::vector<u8>(6 * 256, 0)) << "a tolerated failed read zeroes the host's buffer";
    // Kind 3 is not tolerated. The command fails, the host's 0x22 bytes stay as they are, and the
    // transfer block is released on this path too.
    cap->device.failKind = 3;
    std::fill(host.begin(), host.end(), 0x22);
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGetArray, kOvTARNDataType_ArrayPtr, Ptr(&record)),
              kOvTARNResult_BadValue);
    EXPECT_EQ(host[0], 0x22);
    EXPECT_EQ(cap->TransferBuffer(), nullptr);
    cap->Terminate();
}

TEST_F(ListsTest, ArrayHeaderLeavesTheDataPointer) {
    OvRef<FakeArray> cap = MakeCap<FakeArray>(kAllOperations);
    cap->SetHeader(TARNArrayRecord{2, 640, 640, 0, 0, 1, 8, nullptr});
    u8 marker = 0;
    TARNArrayRecord record{};
    // A host may have set its buffer before asking for the header, so CapGet must not replace the
    // pointer with the null one stored in the capability.
    record.data = &marker;
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGet, kOvTARNDataType_ArrayPtr, Ptr(&record)), 0);
    EXPECT_EQ(record.elementKind, 2u);
    EXPECT_EQ(record.elementCount, 640u);
    EXPECT_EQ(record.dimension1, 640u);
    EXPECT_EQ(record.elementSize, 1);
    EXPECT_EQ(record.bitsPerElement, 8);
    EXPECT_EQ(record.data, &marker);
    // The header comes from memory alone, unlike CapGet on an enumeration, which costs one read.
    EXPECT_EQ(cap->device.reads, 0);
    cap->Terminate();
}

TEST_F(ListsTest, SteppedRangeIndexesAndFormulas) {
    OvRef<FakeRange> cap = MakeCap<FakeRange>(kAllOperations);
    // 1225 steps from 0 to 1224 are 1 apart, so an index and its value are the same number here.
    cap->SetLimits(0, 1224, 1225);
    cap->SetCurrent(612);
    cap->SetDefault(100);
    TARNRangeRecord record{};
    // Marker values that would change if a stepped get wrote the value fields.
    record.value = -1;
    record.defaultValue = -2;
    ASSERT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&record)), 0);
    EXPECT_EQ(record.stepIndex, 612u);
    EXPECT_EQ(record.defaultStepIndex, 100u);
    EXPECT_EQ(record.minimum, 0.0);
    EXPECT_EQ(record.maximum, 1224.0);
    EXPECT_EQ(record.stepCount, 1225u);
    EXPECT_EQ(record.value, -1) << "stepped ranges leave the value fields alone";
    EXPECT_EQ(record.defaultValue, -2);

    record.stepIndex = 1225;
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_RangePtr, Ptr(&record)),
              kOvTARNResult_BadValue);
    record.stepIndex = 1224;
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_RangePtr, Ptr(&record)), 0);
    EXPECT_EQ(cap->Current(), 1224.0);

    // Eleven steps over -2..3: index i is -2 + i/2; the read value rounds to the nearest step.
    cap->SetLimits(-2, 3, 11);
    // A stepped range also takes a bare index: 3 gives -2 + 3 * 0.5 = -0.5.
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 3), 0);
    EXPECT_EQ(cap->Current(), -0.5);
    // (0.76 + 2) / 0.5 is 5.52, which rounds to index 6.
    cap->SetCurrent(0.76);
    ASSERT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&record)), 0);
    EXPECT_EQ(record.stepIndex, 6u);
    cap->Terminate();
}

TEST_F(ListsTest, ContinuousRangeValuesAndLimits) {
    OvRef<FakeRange> cap = MakeCap<FakeRange>(kAllOperations);
    // A step count of 0 selects the continuous form, in which value and defaultValue carry the
    // data and the indexes are unused.
    cap->SetLimits(-1.5, 2.5, 0);
    cap->SetCurrent(1);
    cap->SetDefault(0.5);
    TARNRangeRecord record{};
    record.stepIndex = 77;
    record.defaultStepIndex = 78;
    ASSERT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&record)), 0);
    EXPECT_EQ(record.value, 1.0);
    EXPECT_EQ(record.defaultValue, 0.5);
    EXPECT_EQ(record.stepIndex, 77u) << "continuous ranges leave the index fields alone";
    EXPECT_EQ(record.defaultStepIndex, 78u);
    // NaN is the subtle case: it is neither below the minimum nor above the maximum, so a check
    // built from those two comparisons alone would let it through.
    for (const double bad : {-1.6, 2.51, std::nan("")}) {
        record.value = bad;
        EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_RangePtr, Ptr(&record)),
                  kOvTARNResult_BadValue)
            << bad;
    }
    record.value = 2.5;
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_RangePtr, Ptr(&record)), 0);
    EXPECT_EQ(cap->Current(), 2.5);
    // The bare number means an index, and a continuous range has none. It is refused for its type
    // even though 1 lies inside the limits.
    EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1), kOvTARNResult_WrongDataType);
    cap->Terminate();
}

TEST_F(ListsTest, DegenerateRangesHoldOneValue) {
    struct Row {
        double minimum, maximum;
        u32 steps;
    };
    // The usual formulas would divide by zero here: 4 to 4 has a step width of 0, and a single
    // step makes steps - 1 zero. 3 to 3 has both.
    for (const Row& row : {Row{4, 4, 5}, Row{2, 9, 1}, Row{3, 3, 1}}) {
        OvRef<FakeRange> cap = MakeCap<FakeRange>(kAllOperations);
        cap->SetLimits(row.minimum, row.maximum, row.steps);
        // Starts at the maximum so that the set has to move the value in the 2 to 9 row, where the
        // two limits differ.
        cap->SetCurrent(row.maximum);
        TARNRangeRecord record{};
        record.stepIndex = 0;
        EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_RangePtr, Ptr(&record)), 0);
        EXPECT_EQ(cap->Current(), row.minimum) << "index 0 is the minimum";
        cap->SetCurrent(row.maximum);
        cap->SetDefault(row.maximum);
        // 99 is no valid index in any row, so finding 0 afterwards proves that the get wrote both
        // fields.
        record.stepIndex = 99;
        record.defaultStepIndex = 99;
        ASSERT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&record)), 0);
        EXPECT_EQ(record.stepIndex, 0u);
        EXPECT_EQ(record.defaultStepIndex, 0u);
        record.stepIndex = row.steps;
        EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_RangePtr, Ptr(&record)),
                  kOvTARNResult_BadValue);
        cap->Terminate();
    }
}

// Both edges of stepped ranges of several shapes (two steps, three, eleven, 1225; every step exact in
// binary): index 0 sets the minimum and index n - 1 the maximum, n is refused and changes nothing; a
// get names step 0 at and below the minimum and n - 1 at and above the maximum, one step in from
// either edge the next step, and rounds a value half a step in from either edge up (just short of
// half a step, to the nearer step).
TEST_F(ListsTest, SteppedRangesReachBothEdgesAndNoFurther) {
    struct Row {
        double minimum, maximum;
        u32 steps;
    };
    for (const Row& row : {Row{-1, 1, 2}, Row{1, 3, 3}, Row{-2, 3, 11}, Row{0, 1224, 1225}}) {
        SCOPED_TRACE(std::to_string(row.minimum) + " to " + std::to_string(row.maximum) + " in " +
                     std::to_string(row.steps));
        OvRef<FakeRange> cap = MakeCap<FakeRange>(kAllOperations);
        cap->SetLimits(row.minimum, row.maximum, row.steps);
        // n steps have n - 1 gaps: 5 / 10 = 0.5 for -2 to 3 in 11 steps, and 2 / 1 = 2 for -1 to 1
        // in 2.
        const double step = (row.maximum - row.minimum) / (row.steps - 1);
        const u32 last = row.steps - 1;
        cap->SetCurrent(row.minimum + step / 2);  // on neither edge
        EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0), 0);
        EXPECT_EQ(cap->Current(), row.minimum);
        EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, last), 0);
        EXPECT_EQ(cap->Current(), row.maximum);
        EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, row.steps),
                  kOvTARNResult_BadValue);
        EXPECT_EQ(cap->Current(), row.maximum);

        struct Read {
            double value;
            u32 index;
        };
        // Worked for -2 to 3 in 11 steps: -1.75 lies at 0.5 and must give 1, which rules out
        // rounding halves to even; -1.755 lies at 0.49 and gives 0; 2.75 lies at 9.5 and gives 10;
        // 2.745 lies at 9.49 and gives 9.
        const Read reads[] = {
            {row.minimum, 0},
            {row.minimum - step, 0},
            {row.minimum + step, 1},
            {row.minimum + step / 2, 1},
            {row.minimum + step * 0.49, 0},
            {row.maximum, last},
            {row.maximum + step, last},
            {row.maximum - step, last - 1},
            {row.maximum - step / 2, last},
            {row.maximum - step * 0.51, last - 1},
        };
        for (const Read& read : reads) {
            // Stores the value as it is, even one step outside the limits, so it is the get that
            // has to hold the index within 0 to n - 1.
            cap->SetCurrent(read.value);
            cap->SetDefault(read.value);
            TARNRangeRecord record{};
            ASSERT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&record)), 0);
            EXPECT_EQ(record.stepIndex, read.index) << "at " << read.value;
            EXPECT_EQ(record.defaultStepIndex, read.index) << "default at " << read.value;
        }
        cap->Terminate();
    }
}

// Both limits of continuous ranges: a set takes each limit itself and refuses the nearest double beyond
// it, changing nothing; a loaded value beyond either limit becomes that limit.
TEST_F(ListsTest, ContinuousRangesTakeBothLimitsAndNothingBeyond) {
    struct Row {
        double minimum, maximum;
    };
    for (const Row& row : {Row{-1.5, 2.5}, Row{0, 1224}, Row{-5, 5}}) {
        SCOPED_TRACE(std::to_string(row.minimum) + " to " + std::to_string(row.maximum));
        OvRef<FakeRange> cap = MakeCap<FakeRange>(kAllOperations);
        cap->SetLimits(row.minimum, row.maximum, 0);
        // A start value away from both limits tells a refusal, which leaves the middle, from a
        // silent clamp, which would leave a limit.
        const double middle = (row.minimum + row.maximum) / 2;
        struct Set {
            double value;
            i32 result;
            double held;
        };
        const Set sets[] = {
            {row.minimum, 0, row.minimum},
            {row.maximum, 0, row.maximum},
            {std::nextafter(row.minimum, -HUGE_VAL), kOvTARNResult_BadValue, middle},
            {std::nextafter(row.maximum, HUGE_VAL), kOvTARNResult_BadValue, middle},
        };
        for (const Set& set : sets) {
            cap->SetCurrent(middle);
            TARNRangeRecord record{};
            record.value = set.value;
            EXPECT_EQ(RunCommand(cap.get(), kOvTARNCommand_CapSet, kOvTARNDataType_RangePtr, Ptr(&record)), set.result)
                << set.value;
            EXPECT_EQ(cap->Current(), set.held) << set.value;
        }
        IOvSerialize* s = cap.get();
        SerializedValueRecord saved{1, 0x89, {}};
        // Load clamps where CapSet refuses: for -1.5 to 2.5, a saved -2.5 becomes -1.5 and a saved
        // 3.5 becomes 2.5, both reported as success.
        for (const double beyond : {row.minimum - 1, row.maximum + 1}) {
            cap->SetCurrent(middle);
            saved.value.d = beyond;
            EXPECT_TRUE(s->Load(&saved, 12));
            EXPECT_EQ(cap->Current(), beyond < row.minimum ? row.minimum : row.maximum) << beyond;
        }
        cap->Terminate();
    }
}

TEST_F(ListsTest, RangeSerialisationClampsAfterTheEqualityTest) {
    OvRef<FakeRange> cap = MakeCap<FakeRange>(kAllOperations);
    cap->SetLimits(0, 10, 0);
    cap->SetCurrent(10);
    IOvSerialize* s = cap.get();
    // Four bytes of header and eight for the double.
    EXPECT_EQ(s->GetSerializedSize(), 12u);
    SerializedValueRecord record{1, 0x89, {}};
    record.value.d = 50;
    EXPECT_TRUE(s->Load(&record, 12));
    EXPECT_EQ(cap->Current(), 10.0);
    EXPECT_EQ(cap->device.writes, 1) << "50 differs from 10 before clamping, so it is written";
    // The saved value now equals the current 10, so Load skips the camera and the write count
    // stays at 1.
    record.value.d = 10;
    EXPECT_TRUE(s->Load(&record, 12));
    EXPECT_EQ(cap->device.writes, 1);
    // Byte-swapped double: pairs exchanged.
    const double three = 3.0;
    // 0x00, 0x89 is the kind with its two bytes exchanged, and Load recognises the swapped order
    // by it. The double is then swapped pair by pair to match.
    u8 bytes[12] = {0, 0, 0x00, 0x89};
    std::memcpy(bytes + 4, &three, 8);
    for (int i = 4; i < 12; i += 2) std::swap(bytes[i], bytes[i + 1]);
    EXPECT_TRUE(s->Load(reinterpret_cast<const SerializedValueRecord*>(bytes), 12));
    EXPECT_EQ(cap->Current(), 3.0);
    // Eight bytes cannot hold the header and a double, so Load refuses with reason 3. The 10 in
    // this record is not taken over, as the 3.0 saved below shows.
    EXPECT_FALSE(s->Load(&record, 8));
    EXPECT_EQ(cap->Error().GetCode(), 3u);
    SerializedValueRecord out{};
    ASSERT_TRUE(s->Save(&out, 12));
    EXPECT_EQ(out.kind, 0x89);
    EXPECT_EQ(out.value.d, 3.0);
    cap->Terminate();
}

}  // namespace
}  // namespace ov::captest
