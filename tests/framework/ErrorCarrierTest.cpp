// Error carrier and the table from error kinds to host results.
#include <gtest/gtest.h>

#include "framework/core/COvError.h"
#include "framework/core/ErrorKindToResult.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {
namespace {

// Checks how an error carrier keeps its kind, location and extra value, and how ErrorKindToResult
// turns the kind into a host result. One table serves two tests: its rows must map as written, and
// the kinds below 256 it leaves out must answer -117, except 64 and 75, which pass on the extra
// value. Two small stub objects, one with an embedded carrier and one without, then exercise
// copying and the forwarding of interface calls; the first one's reference count shows what was
// taken and given back.
struct KindCase {
    u32 kind;
    i32 result;
};

// Every row of the table, one case per listed kind.
const KindCase kListed[] = {
    {0, 0},     {33, 0},    {52, 0},    {96, 0},    {97, 0},    {98, 0},    {100, 0},    {104, 0},   {105, 0},
    {106, 0},   {107, 0},   {111, 0},   {112, 0},   {115, 0},   {116, 0},   {117, 0},    {122, 0},   {128, 0},
    {129, 0},   {130, 0},   {138, 0},   {139, 0},   {140, 0},   {141, 0},   {148, 0},    {153, 0},   {154, 0},
    {156, 0},   {163, 0},   {1, -127},  {2, -126},  {3, -125},  {20, -125}, {4, -124},   {34, -123}, {25, -122},
    {48, -122}, {49, -122}, {50, -122}, {51, -122}, {53, -122}, {54, -122}, {103, -122}, {12, -121}, {7, -118},
    {11, -116}, {15, -116}, {16, -116}, {17, -116}, {18, -116}, {19, -116}, {67, 128},   {23, 129},  {69, 130},
    {21, 131},  {71, 131},  {22, 132},  {24, 132},  {65, 133},  {8, 134},   {9, 134},    {99, 134},  {66, 135},
    {68, 136},  {70, 137},  {72, 138},  {73, 139},  {74, 140},  {76, 142},  {55, 143},   {77, 144},  {78, 146},
    {113, 147}, {114, 148}, {118, 151}, {32, 152},  {119, 153}, {120, 159}, {121, 160},  {123, 161}, {124, 162},
    {126, 164}, {131, 165}, {132, 166}, {136, 168}, {137, 169}, {145, 171}, {150, 173},  {151, 174}, {152, 175},
    {164, 178},
};

TEST(ErrorKindToResult, EveryListedKindMapsByTheTable) {
    for (const KindCase& c : kListed) {
        COvError carrier;
        carrier.Set(c.kind, 0x00010001, 0x55);  // an extra value must not leak into listed kinds
        EXPECT_EQ(ErrorKindToResult(&carrier), c.result) << "kind " << c.kind;
    }
}

TEST(ErrorKindToResult, UnlistedKindsAndKindsAbove164AreUnexpected) {
    bool listed[256] = {};
    for (const KindCase& c : kListed) listed[c.kind] = true;
    // These two are missing from the table because their result is not fixed, so they are skipped
    // here and have their own test.
    listed[64] = listed[75] = true;
    for (u32 kind = 0; kind < 256; ++kind) {
        if (listed[kind]) continue;
        COvError carrier;
        carrier.Set(kind, 0, 7);
        EXPECT_EQ(ErrorKindToResult(&carrier), -117) << "kind " << kind;
    }
    // The last listed kind is 164, so 165 is the first value past the table. 0xFFFFFFFF would be
    // -1 in a signed comparison and could slip under an upper limit.
    for (u32 kind : {165u, 200u, 0xFFFFu, 0xFFFFFFFFu}) {
        COvError carrier;
        carrier.Set(kind, 0, 0);
        EXPECT_EQ(ErrorKindToResult(&carrier), -117) << "kind " << kind;
    }
    EXPECT_EQ(ErrorKindToResult(nullptr), -117);
}

// The bits pass through without a range check: 0x80000000 becomes INT32_MIN, and an extra value of
// 0 makes the result 0 although an error kind is set.
TEST(ErrorKindToResult, Kinds64And75AnswerTheExtraValueUnchanged) {
    struct ExtraCase {
        u32 kind;
        u32 extra;
        i32 result;
    } cases[] = {
        {64, 0x1234, 0x1234}, {75, static_cast<u32>(-5), -5}, {64, 0, 0}, {75, 1, 1}, {64, 0x80000000u, INT32_MIN}};
    for (const ExtraCase& c : cases) {
        COvError carrier;
        carrier.Set(c.kind, 0x20005, c.extra);
        EXPECT_EQ(ErrorKindToResult(&carrier), c.result) << "kind " << c.kind;
    }
}

// An object with an embedded carrier, the usual shape.
class Owner final : public IOvUnknown {
public:
    i32 QueryInterface(u32 iid, void** out) override {
        if (iid == kOvIID_Unknown) {
            *out = static_cast<IOvUnknown*>(this);
        } else if (iid == kOvIID_Error) {
            *out = static_cast<IOvError*>(&error);
        } else {
            *out = nullptr;
            return kOvE_NoInterface;
        }
        // The reference goes to the owner for the carrier's interface too, as the carrier is a
        // member and lives only as long as the owner.
        AddRef();
        return kOvS_OK;
    }
    i32 AddRef() override { return ++count; }
    i32 Release() override { return --count; }  // lives on the stack here
    i32 count = 1;
    COvError error{this};
};

// Refuses every interface, so CopyFrom finds no carrier to read. No reference is handed out, so
// fixed counts are enough.
class NoCarrier final : public IOvUnknown {
public:
    i32 QueryInterface(u32, void** out) override {
        *out = nullptr;
        return kOvE_NoInterface;
    }
    i32 AddRef() override { return 1; }
    i32 Release() override { return 1; }
};

TEST(COvError, CopyFromTakesAllThreeFieldsAndGivesBackItsReference) {
    Owner source;
    source.error.Set(99, 0x210010, 42);
    COvError target;
    target.CopyFrom(&source);
    u32 kind = 0, location = 0, extra = 0;
    target.Get(&kind, &location, &extra);
    EXPECT_EQ(kind, 99u);
    EXPECT_EQ(location, 0x210010u);
    EXPECT_EQ(extra, 42u);
    // Asking the source for its carrier adds a reference; a count still above 1 would mean that
    // CopyFrom kept it.
    EXPECT_EQ(source.count, 1);
}

// Only the kind is replaced: 3 becomes 5, while the location and extra value of the earlier error
// stay. Kind 5 is not in the table, so the host would get -117.
TEST(COvError, CopyFromWithoutCarrierSetsKind5AndKeepsLocationAndExtra) {
    COvError target;
    target.Set(3, 0x110007, 9);
    NoCarrier none;
    target.CopyFrom(&none);
    u32 kind = 0, location = 0, extra = 0;
    target.Get(&kind, &location, &extra);
    EXPECT_EQ(kind, 5u);
    EXPECT_EQ(location, 0x110007u);
    EXPECT_EQ(extra, 9u);
    EXPECT_EQ(ErrorKindToResult(&target), -117);
    // A null source is accepted and handled like an object without a carrier.
    target.CopyFrom(nullptr);
    EXPECT_EQ(target.GetCode(), 5u);
}

TEST(COvError, EmbeddedCarrierForwardsToItsOwner) {
    Owner owner;
    void* out = nullptr;
    ASSERT_EQ(owner.error.QueryInterface(kOvIID_Unknown, &out), kOvS_OK);
    EXPECT_EQ(out, static_cast<IOvUnknown*>(&owner));
    // The query went through the carrier, yet the owner's count rose from 1 to 2; Release and
    // AddRef on the carrier move the same count.
    EXPECT_EQ(owner.count, 2);
    owner.error.Release();
    EXPECT_EQ(owner.count, 1);
    owner.error.AddRef();
    EXPECT_EQ(owner.count, 2);
    owner.Release();

    COvError alone;  // no owner: answers 0 and 1 itself, nothing else
    EXPECT_EQ(alone.QueryInterface(kOvIID_Error, &out), kOvS_OK);
    EXPECT_EQ(out, static_cast<IOvError*>(&alone));
    EXPECT_EQ(alone.QueryInterface(kOvIID_Parent, &out), kOvE_NoInterface);
    // out still held the pointer from the query before, so a refused query must clear it.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(alone.GetCode(), 0u);
}

}  // namespace
}  // namespace ov
