// The shared QueryInterface body: which pointer each kind of row hands out, what takes the
// reference, and how refused and unknown ids answer.
#include <gtest/gtest.h>

#include "framework/object/InterfaceTable.h"

namespace ov {
namespace {

// IFirst and ISecond add nothing to IOvUnknown, but as distinct types they give a class that
// derives from both two IOvUnknown subobjects at different addresses.
struct IFirst : IOvUnknown {};
struct ISecond : IOvUnknown {};

// Refuses each id and keeps a count apart from its owner's, so a reference that lands here shows
// up in its own refs and not in the owner's. Release never deletes, which lets it live as a member
// or on the stack.
class OwnCount final : public IOvUnknown {
public:
    i32 QueryInterface(u32, void** out) override {
        *out = nullptr;
        return kOvE_NoInterface;
    }
    i32 AddRef() override { return ++refs; }
    i32 Release() override { return --refs; }
    i32 refs = 0;
};

// Embedded the usual way: its count is its owner's.
class Forwarding final : public IOvUnknown {
public:
    explicit Forwarding(IOvUnknown* owner) : owner_(owner) {}
    i32 QueryInterface(u32 iid, void** out) override { return owner_->QueryInterface(iid, out); }
    i32 AddRef() override { return owner_->AddRef(); }
    i32 Release() override { return owner_->Release(); }

private:
    IOvUnknown* owner_;
};

// Two bases, so that answering the second one needs the pointer adjusted.
class Owner final : public IFirst, public ISecond {
public:
    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs; }
    i32 Release() override { return --refs; }

    i32 refs = 0;
    // Owner has two IOvUnknown bases, so a plain conversion of this would be ambiguous; the cast
    // picks the IFirst one. The part only stores the pointer while Owner is still being built.
    Forwarding part{static_cast<IFirst*>(this)};
    OwnCount counted;
    IOvUnknown* held = nullptr;
    u32 field = 0;
};

constexpr u32 kSelfFirst = 0, kPart = 1, kSelfSecond = 2, kCounted = 3, kHeld = 4, kField = 5, kUnknownId = 0x77;

// The rows name members and types, not addresses, so one constant table serves each Owner
// instance.
constexpr InterfaceRow<Owner> kOwnerRows[] = {
    {kSelfFirst, Self<IFirst>},   {kPart, Part<IOvUnknown, &Owner::part>},
    {kSelfSecond, Self<ISecond>}, {kCounted, CountedPart<IOvUnknown, &Owner::counted>},
    {kHeld, Held<&Owner::held>},  {kField, Field<&Owner::field>},
};

// Defined after the table because kOwnerRows needs the complete Owner, while Owner's own
// declaration comes before it.
i32 Owner::QueryInterface(u32 iid, void** out) { return AnswerFromTable(*this, kOwnerRows, iid, out); }

// A non-null value that no row can hand out, so a test can tell an out pointer set to null from
// one left alone.
void* const kUnwritten = reinterpret_cast<void*>(0x1);

TEST(InterfaceTable, EachRowHandsOutItsPointerAndCountsTheOwnerOrItsCountedPart) {
    Owner owner;
    OwnCount heldTarget;
    owner.held = &heldTarget;
    struct Case {
        u32 iid;
        void* expected;
        i32 ownerRefs;
        i32 countedRefs;
    };
    // The comparison is on raw addresses, so each expected pointer is cast to the row's interface
    // before it turns into void*.
    const Case cases[] = {
        {kSelfFirst, static_cast<IFirst*>(&owner), 1, 0},
        {kPart, static_cast<IOvUnknown*>(&owner.part), 1, 0},
        {kSelfSecond, static_cast<ISecond*>(&owner), 1, 0},
        {kCounted, static_cast<IOvUnknown*>(&owner.counted), 0, 1},
        {kHeld, &heldTarget, 1, 0},  // the holder is counted, not what it holds
        {kField, &owner.field, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iid);
        // Both counts restart for each row; without this the kPart case would find 2 owner
        // references instead of 1.
        owner.refs = 0;
        owner.counted.refs = 0;
        void* out = kUnwritten;
        EXPECT_EQ(owner.QueryInterface(c.iid, &out), kOvS_OK);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(owner.refs, c.ownerRefs);
        EXPECT_EQ(owner.counted.refs, c.countedRefs);
        EXPECT_EQ(heldTarget.refs, 0);
    }
    // If the two bases shared an address, the kSelfSecond case would pass even with no pointer
    // adjustment.
    EXPECT_NE(static_cast<void*>(static_cast<IFirst*>(&owner)), static_cast<void*>(static_cast<ISecond*>(&owner)));
}

TEST(InterfaceTable, NullHeldPointerAndUnnamedIdAreRefusedWithNullAndNothingCounted) {
    Owner owner;  // holds nothing
    // kHeld has a row whose pointer is null, and 0x77 has no row at all; the caller must not be
    // able to tell the two apart.
    for (u32 iid : {kHeld, kUnknownId}) {
        SCOPED_TRACE(iid);
        void* out = kUnwritten;
        EXPECT_EQ(owner.QueryInterface(iid, &out), kOvE_NoInterface);
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(owner.refs, 0);
        EXPECT_EQ(owner.counted.refs, 0);
    }
}

TEST(InterfaceTable, OnlyIdsNoRowNamesGoToTheFallback) {
    Owner owner;  // holds nothing: its held row refuses by itself
    int fallbacks = 0;
    const auto fallback = [&] {
        ++fallbacks;
        return static_cast<i32>(0x1234);
    };
    // The same variable goes through all three calls, from the marker to null to the ISecond
    // address, so each check also shows which call wrote it.
    void* out = kUnwritten;
    EXPECT_EQ(AnswerFromTable(owner, kOwnerRows, kUnknownId, &out, fallback), 0x1234);
    EXPECT_EQ(fallbacks, 1);
    EXPECT_EQ(out, kUnwritten) << "the fallback writes the answer";
    EXPECT_EQ(AnswerFromTable(owner, kOwnerRows, kHeld, &out, fallback), kOvE_NoInterface);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(AnswerFromTable(owner, kOwnerRows, kSelfSecond, &out, fallback), kOvS_OK);
    EXPECT_EQ(out, static_cast<ISecond*>(&owner));
    EXPECT_EQ(fallbacks, 1);
    // The one reference comes from the kSelfSecond answer; neither the fallback nor the refusal
    // took any.
    EXPECT_EQ(owner.refs, 1);
}

// A class of one interface, answered under 0 and its own id; it stands behind another base, so that
// the answer is seen to be adjusted to it.
class Single final : public ISecond, public IFirst {
public:
    static constexpr u32 kId = 0x42;
    i32 QueryInterface(u32 iid, void** out) override { return AnswerAsOneInterface<IFirst, kId>(*this, iid, out); }
    i32 AddRef() override { return ++refs; }
    i32 Release() override { return --refs; }
    i32 refs = 0;
};

TEST(InterfaceTable, AOneInterfaceClassAnswersItselfUnderZeroAndItsIdAndRefusesTheRest) {
    Single single;
    for (u32 iid : {kOvIID_Unknown, Single::kId}) {
        void* out = kUnwritten;
        EXPECT_EQ(single.QueryInterface(iid, &out), kOvS_OK);
        EXPECT_EQ(out, static_cast<IFirst*>(&single));
    }
    // The two accepted ids took one reference each, and the refusals below must leave the count at
    // 2.
    EXPECT_EQ(single.refs, 2);
    for (u32 iid : {kOvIID_Error, kUnknownId}) {
        void* out = kUnwritten;
        EXPECT_EQ(single.QueryInterface(iid, &out), kOvE_NoInterface);
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(single.refs, 2);
}

}  // namespace
}  // namespace ov
