/*
 * Checks the static property table, the type table beside it and the patch that adapts the live
 * table to a camera model. The first tests read the built-in table, which the patch test does not
 * write to; that test changes the shared live table and therefore restores it through a guard.
 */
#include "device/plover/property/PropertyTable.h"
#include <gtest/gtest.h>
#include <set>

using namespace ov::device;

namespace {

// Restores the live table after a test that patches it.
struct TableGuard {
    // A full copy taken at construction and written back by the destructor, so the live table is
    // restored even if an assertion ends the test early.
    std::array<PropertyEntry, kPropertyCount> saved = PropertyTable();
    ~TableGuard() { PropertyTable() = saved; }
};

}  // namespace

// Other code may use an index directly as a position, as the row test below does, so a row
// inserted or moved without renumbering must fail here.
TEST(PropertyTable, EveryIndexSitsAtItsPositionAndHasAKnownType) {
    for (std::uint16_t i = 0; i < kPropertyCount; ++i) {
        const PropertyEntry& e = kBuiltInPropertyTable[i];
        EXPECT_EQ(e.index, i);
        EXPECT_LE(e.form, kFormArray) << i;
        if (i == prop::kRawJpegTransferStatus) {
            EXPECT_EQ(e.code, 0);  // a session flag, not a camera property
            EXPECT_EQ(GetPropertyDataType(i), PtpType::kNone);
        } else {
            EXPECT_NE(GetPtpDataType(e.code), PtpType::kNone) << i;
        }
    }
    EXPECT_EQ(GetPropertyForm(252), kFormUnknown);
    EXPECT_EQ(FindPropertyEntry(252), nullptr);
}

TEST(PropertyTable, TypeTableHoldsEachCodeOnceAndFifteenUnusedOnes) {
    std::set<std::uint16_t> codes, used;
    // insert reports false for a code already present, which would make a lookup by code
    // ambiguous.
    for (const auto& e : kPtpTypeTable) EXPECT_TRUE(codes.insert(e.code).second) << std::hex << e.code;
    for (const auto& e : kBuiltInPropertyTable) used.insert(e.code);
    int unused = 0;
    // Counts from the type table's side, so the code 0 of the session flag row does not affect the
    // result. Adding a property for one of these codes lowers the 15.
    for (std::uint16_t c : codes) unused += used.count(c) ? 0 : 1;
    EXPECT_EQ(unused, 15);
    EXPECT_EQ(GetPtpDataType(0x500F), PtpType::kUInt16);
    EXPECT_EQ(GetPtpDataType(0x5011), PtpType::kString);
    EXPECT_EQ(GetPtpDataType(0xD193), PtpType::kUInt32);
    EXPECT_EQ(GetPtpDataType(0x0000), PtpType::kNone);
    EXPECT_EQ(GetPtpDataType(0xD1FF), PtpType::kUInt16);
}

TEST(PropertyTable, RowsCarryTheirCodesFormsAndLimits) {
    struct Row {
        std::uint16_t index, code, form;
        PtpType type;
        std::int32_t def, min, max, settable;
    };
    // A sample across types and forms. Minimum is not always below maximum: index 163 has 1 and 0,
    // index 204 has 0 and -1, so code using the limits must cope with that.
    const Row rows[] = {
        {0, 0x5003, 1, PtpType::kString, 0, 0, 0, 1},
        {2, 0x5004, 0, PtpType::kUInt8, 2, 0, 13, 1},
        {16, 0xD01E, 0, PtpType::kUInt16, 5000, 2500, 10000, 1},
        {25, 0xD021, 2, PtpType::kString, 0, 0, 0, 1},
        {40, 0xD0A0, 0, PtpType::kUInt64, 3, 0, 12, 1},
        {55, 0xD1F4, 0, PtpType::kInt8, 0, -2, 2, 1},
        {117, 0xD1FD, 3, PtpType::kAUInt8, 0, 0, 0, 1},
        {163, 0xD1DE, 1, PtpType::kUInt8, 0, 1, 0, 1},
        {166, 0xD12E, 1, PtpType::kUInt8, 0, 0, 0, 0},
        {174, 0x5010, 1, PtpType::kInt16, 0, 0, 0, 1},
        {176, 0x5018, 0, PtpType::kUInt16, 65535, 1, 65535, 1},
        {204, 0xD1F1, 0, PtpType::kUInt32, 0, 0, -1, 0},
        {220, 0xD067, 0, PtpType::kInt32, 0, -1, 23592959, 0},
        {241, 0xD1EA, 0, PtpType::kUInt8, 0, 0, 2147483647, 0},
        {246, 0xD0E2, 0, PtpType::kUInt64, 0, 0, 511, 0},
        {251, 0xD0E6, 0, PtpType::kUInt16, 0, 0, 900, 0},
    };
    for (const Row& r : rows) {
        const PropertyEntry& e = kBuiltInPropertyTable[r.index];
        EXPECT_EQ(e.code, r.code) << r.index;
        EXPECT_EQ(e.form, r.form) << r.index;
        EXPECT_EQ(GetPtpDataType(e.code), r.type) << r.index;
        EXPECT_EQ(e.defaultValue, r.def) << r.index;
        EXPECT_EQ(e.minimum, r.min) << r.index;
        EXPECT_EQ(e.maximum, r.max) << r.index;
        EXPECT_EQ(e.settable, r.settable) << r.index;
    }
}

TEST(PropertyTable, ModelPatchWidensMovieSizesForFlaggedModels) {
    TableGuard guard;
    struct Case {
        std::int32_t flags, movieSizeMax;
    };
    // Either of the two lowest flag bits raises the maximum from 12 to 14, and flag 4 alone does
    // not. Running 4 after 3 also shows that a patch takes the wider limit back and does not
    // merely add to the previous state.
    for (Case c : {Case{0, 12}, Case{1, 14}, Case{2, 14}, Case{3, 14}, Case{4, 12}}) {
        PropertyTable()[223].minimum = 7;  // reset by every patch
        PatchPropertyTable(c.flags);
        EXPECT_EQ(PropertyTable()[prop::kMovieScreenSize].maximum, c.movieSizeMax) << c.flags;
        EXPECT_EQ(PropertyTable()[223].minimum, 50);
        EXPECT_EQ(PropertyTable()[223].maximum, 204800);
        EXPECT_EQ(PropertyTable()[46].defaultValue, 37);
        EXPECT_EQ(PropertyTable()[221].maximum, 40);
    }
}
