// Interface conventions of the object members: counted QueryInterface, forwarding members, parent
// links, identities, the host-facing state and the status subject.
#include <gtest/gtest.h>

#include "QueueFixture.h"
#include "framework/interfaces/IOvParent.h"
#include "framework/object/COvCheckStatusSubject.h"

namespace ov::fake {
namespace {

// Checks the rules that FakeObject's members share by calling them directly and reading the public
// count refs. The first three tests use bare objects; HostState adds an event capability and opens
// children through the child manager, so that state changes can be followed down the tree and into
// the recorded events. The last test drives the status subject with observers on the stack. A new
// object starts at count zero, so the tests take a first reference before they rely on it.
TEST(ObjectCore, QueryInterfaceCountsOrAnswersNoInterfaceWithNull) {
    Scope scope;
    auto* object = new FakeObject();
    void* out = nullptr;
    ASSERT_EQ(object->QueryInterface(kOvIID_Unknown, &out), kOvS_OK);
    EXPECT_EQ(object->refs, 1);
    out = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(0x4242, &out), kOvE_NoInterface);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(object->refs, 1);

    // Every member forwards to the object: one count for all its interfaces.
    IOvUnknown* members[] = {&object->error, &object->ids,      &object->parent, &object->state,
                             &object->caps,  &object->children, &object->queue};
    // Each turn starts and ends at count 1: the query makes it 2 whichever member is asked, AddRef
    // makes it 3, and the two releases undo both. A member with a count of its own would leave
    // refs behind.
    for (IOvUnknown* member : members) {
        ASSERT_EQ(member->QueryInterface(kOvIID_CapabilityManager, &out), kOvS_OK);
        EXPECT_EQ(out, static_cast<IOvCapabilityManager*>(&object->caps));
        EXPECT_EQ(object->refs, 2);
        member->AddRef();
        EXPECT_EQ(object->refs, 3);
        member->Release();
        member->Release();
        EXPECT_EQ(object->refs, 1);
    }
    // Asking any interface for 1 gives the object's one carrier.
    ASSERT_EQ(object->queue.QueryInterface(kOvIID_Error, &out), kOvS_OK);
    EXPECT_EQ(out, static_cast<IOvError*>(&object->error));
    object->Release();

    // Release at zero destroys, through any interface.
    const int live = g_live;
    object->ids.Release();
    EXPECT_EQ(g_live, live - 1);
}

TEST(ObjectCore, ParentLinkCountsTheParentAndGivesItBack) {
    Scope scope;
    auto* parent = new FakeObject();
    parent->AddRef();
    auto* child = new FakeObject(kOvObjectKind_Source);
    child->AddRef();

    void* out = reinterpret_cast<void*>(1);
    // Without a parent the answer is unexpected, not no interface; the second is kept for a parent
    // that is there but lacks the interface, as the 0x4242 query further down shows.
    EXPECT_EQ(child->parent.QueryParent(kOvIID_IDControl, &out), kOvE_Unexpected);
    EXPECT_EQ(out, nullptr);
    child->parent.ReleaseParent();  // nothing to give back
    EXPECT_EQ(parent->refs, 1);

    child->parent.SetParent(static_cast<IOvAsyncHandler*>(parent));
    EXPECT_EQ(parent->refs, 2);
    ASSERT_EQ(child->parent.QueryParent(kOvIID_IDControl, &out), kOvS_OK);
    EXPECT_EQ(out, static_cast<IOvIDControl*>(&parent->ids));
    EXPECT_EQ(parent->refs, 3);
    // Gives back the reference taken by QueryParent, not the link itself: the count goes from 3 to
    // 2 and the parent can still be queried afterwards.
    child->parent.ReleaseParent();
    EXPECT_EQ(parent->refs, 2);
    EXPECT_EQ(child->parent.QueryParent(0x4242, &out), kOvE_NoInterface);

    child->Release();  // its destructor gives the link's reference back
    EXPECT_EQ(parent->refs, 1);
    parent->Release();
}

TEST(ObjectCore, IdentityCopiesAllSixValuesOrFailsWithKind5) {
    Scope scope;
    FakeObject* a = new FakeObject();
    FakeObject* b = new FakeObject();
    a->AddRef();
    b->AddRef();
    a->ids.SetModuleId(1);
    a->ids.SetSourceId(2);
    a->ids.SetThirdId(3);
    a->ids.SetItemId(4);
    a->ids.SetDataObjectId(5);
    a->ids.SetKind(kOvObjectKind_Image);
    // The source is passed as another of its interfaces, not as its ids member. Its count is back
    // at 1 afterwards, so CopyFrom keeps no reference to it.
    ASSERT_TRUE(b->ids.CopyFrom(static_cast<IOvAsyncHandler*>(a)));
    EXPECT_EQ(b->ids.GetModuleId(), 1u);
    EXPECT_EQ(b->ids.GetSourceId(), 2u);
    EXPECT_EQ(b->ids.GetThirdId(), 3u);
    EXPECT_EQ(b->ids.GetItemId(), 4u);
    EXPECT_EQ(b->ids.GetDataObjectId(), 5u);
    EXPECT_EQ(b->ids.GetKind(), kOvObjectKind_Image);
    EXPECT_EQ(a->refs, 1);

    COvError alone;
    EXPECT_FALSE(b->ids.CopyFrom(&alone));
    EXPECT_EQ(b->error.GetCode(), 5u);
    a->Release();
    b->Release();
}

// A module with an event procedure and open children made by its child manager.
class HostState : public QueueFixture {
protected:
    // Returns a borrowed pointer, valid while the parent's map holds the child. The id is also the
    // index into records_, so it must stay below 16; slot 0 serves the module object in these
    // tests. Setting the client record is what makes the child count as open.
    FakeObject* Open(FakeObject* parent, u32 id) {
        void* out = nullptr;
        EXPECT_TRUE(parent->children.OpenChild(id, kOvIID_Unknown, &out));
        // The void pointer goes back to IOvUnknown first, the type it was stored as, and then down
        // through IOvAsyncHandler, the base whose IOvUnknown the object hands out. A direct cast
        // to FakeObject would skip the pointer adjustment between bases.
        auto* child = static_cast<FakeObject*>(static_cast<IOvAsyncHandler*>(static_cast<IOvUnknown*>(out)));
        child->Release();  // the map keeps its reference
        child->state.SetClientRecord(&records_[id]);
        return child;
    }
    TARNObjectRecord records_[16] = {};
};

TEST_F(HostState, ClientRecordOpensAndCloseAllChildrenMarksTheSubtreeClosed) {
    MakeCaps({}, true);
    EXPECT_FALSE(object->state.IsOpen());
    object->state.SetClientRecord(&records_[0]);
    EXPECT_TRUE(object->state.IsOpen());
    EXPECT_EQ(object->state.GetClientRecord(), &records_[0]);
    FakeObject* s1 = Open(object, 1);
    FakeObject* s2 = Open(object, 2);
    FakeObject* item = Open(s1, 7);

    ASSERT_TRUE(object->state.CloseAllChildren());
    EXPECT_FALSE(object->state.IsOpen());
    EXPECT_FALSE(s1->state.IsOpen());
    EXPECT_FALSE(s2->state.IsOpen());
    EXPECT_FALSE(item->state.IsOpen());
    // Only marked: the children stay in the maps until the host closes them.
    EXPECT_EQ(object->children.FindOpen(1), static_cast<IOvUnknown*>(static_cast<IOvAsyncHandler*>(s1)));
    EXPECT_EQ(s1->children.FindOpen(7), static_cast<IOvUnknown*>(static_cast<IOvAsyncHandler*>(item)));
    s1->Terminate();
    s2->Terminate();
}

TEST_F(HostState, CloseAllChildrenFailsOnAChildWithoutHostState) {
    MakeCaps({}, true);
    object->state.SetClientRecord(&records_[0]);
    object->children.onCreate = [](FakeObject* child) { child->hasChildManager = true; };
    FakeObject* s1 = Open(object, 1);
    s1->state.SetOpen(true);
    // A child that refuses 0x1009 makes the whole call fail and leaves this object open.
    struct Refusing final : IOvUnknown {
        i32 QueryInterface(u32, void** out) override {
            *out = nullptr;
            return kOvE_NoInterface;
        }
        i32 AddRef() override { return 1; }
        i32 Release() override { return 1; }
    } refusing;
    ASSERT_TRUE(object->children.InsertOpen(5, &refusing));
    EXPECT_FALSE(object->state.CloseAllChildren());
    EXPECT_TRUE(object->state.IsOpen());
    // Empties the map before refusing goes out of scope, or TearDown would find a dangling pointer
    // there. ClearOpen gives back no references, so the one the map held for s1 is released by
    // hand below.
    object->children.ClearOpen();
    s1->Terminate();
    s1->Release();
}

TEST_F(HostState, AnnounceRemovalFiresRemoveChildOnceThroughTheParentsEventProcedure) {
    MakeCaps({}, true);
    object->state.SetClientRecord(&records_[0]);
    FakeObject* s1 = Open(object, 4);
    EXPECT_TRUE(s1->state.AnnounceRemoval(4));
    // The second call still succeeds but adds no event, since the child is already marked removed.
    // The list holds one pair, event 1 with child id 4.
    EXPECT_TRUE(s1->state.AnnounceRemoval(4));
    EXPECT_TRUE(s1->state.IsRemoved());
    EXPECT_EQ(eventCap->events, (std::vector<std::pair<u32, u64>>{{1, 4}}));

    // Never opened by the host: nothing to announce.
    void* out = nullptr;
    // Goes around Open, so this child gets no client record and does not count as open.
    // AnnounceRemoval then answers true and changes nothing.
    ASSERT_TRUE(object->children.OpenChild(5, kOvIID_TARNObjectControl, &out));
    auto* unopened = static_cast<IOvTARNObjectControl*>(out);
    EXPECT_TRUE(unopened->AnnounceRemoval(5));
    EXPECT_FALSE(unopened->IsRemoved());
    unopened->Release();
    EXPECT_EQ(eventCap->events.size(), 1u);

    // Closing a removed child forgets its id too; a child not removed keeps it (it can open again).
    object->children.AddId(4);
    object->children.AddId(5);
    // The map held the last reference to both children, so neither pointer is used after these
    // calls. Of the ids 4 and 5 only 5 is left, which FirstId then returns.
    object->children.OnChildClosed(static_cast<IOvAsyncHandler*>(s1));
    object->children.OnChildClosed(unopened);
    EXPECT_EQ(object->children.FindOpen(4), nullptr);
    EXPECT_EQ(object->children.FindOpen(5), nullptr);
    u32 first = 0;
    object->children.FirstId(&first);
    EXPECT_EQ(first, 5u);
}

TEST_F(HostState, RemoveAllChildrenAnnouncesEveryOpenChildAndForgetsTheClosedIds) {
    MakeCaps({}, true);
    object->state.SetClientRecord(&records_[0]);
    // Three ids are known but two get opened, which separates the two outcomes: 3 and 9 are
    // announced in that order, while 2 is dropped from the list without an event.
    for (u32 id : {2u, 3u, 9u}) object->children.AddId(id);
    FakeObject* s3 = Open(object, 3);
    FakeObject* s9 = Open(object, 9);
    ASSERT_TRUE(object->state.RemoveAllChildren());
    EXPECT_EQ(eventCap->events, (std::vector<std::pair<u32, u64>>{{1, 3}, {1, 9}}));
    EXPECT_FALSE(object->state.IsOpen());
    EXPECT_FALSE(s3->state.IsOpen());
    u32 first = 0;
    object->children.FirstId(&first);
    EXPECT_EQ(first, 3u);  // id 2 (not open) is gone; the open ones stay
    s3->Terminate();
    s9->Terminate();
}

// Observers of the status subject.
class StatusObserver final : public IOvCheckStatusObserver {
public:
    explicit StatusObserver(bool ok) : ok_(ok) {}
    // Hands out the error for the one interface it knows and counts the observer itself, since the
    // error is a member and forwards its counting here.
    i32 QueryInterface(u32 iid, void** out) override {
        if (iid == kOvIID_Error) {
            *out = static_cast<IOvError*>(&error);
            ++refs;
            return kOvS_OK;
        }
        *out = nullptr;
        return kOvE_NoInterface;
    }
    i32 AddRef() override { return ++refs; }
    i32 Release() override { return --refs; }
    bool CheckStatus() override {
        ++calls;
        if (!ok_) error.Set(99, 0x210001, 0);
        return ok_;
    }
    int refs = 0;
    int calls = 0;
    COvError error{this};

private:
    bool ok_;
};

TEST(CheckStatusSubject, AsksInOrderAndStopsAtTheFirstFalse) {
    StatusObserver good(true), bad(false), after(true);
    COvCheckStatusSubject subject;
    EXPECT_TRUE(subject.CheckAll());  // empty
    subject.Attach(nullptr);
    subject.Attach(&good);
    subject.Attach(&bad);
    subject.Attach(&after);
    EXPECT_EQ(good.refs, 1);
    EXPECT_FALSE(subject.CheckAll());
    EXPECT_EQ(good.calls, 1);
    EXPECT_EQ(bad.calls, 1);
    EXPECT_EQ(after.calls, 0);
    void* out = nullptr;
    // After a failed round the subject answers for the error of the observer that refused, here
    // code 99. The query counts, so it is paired with the Release below.
    ASSERT_EQ(subject.QueryInterface(kOvIID_Error, &out), kOvS_OK);
    EXPECT_EQ(static_cast<IOvError*>(out)->GetCode(), 99u);
    subject.Release();
    subject.Detach(&bad);
    EXPECT_EQ(bad.refs, 0);
    EXPECT_TRUE(subject.CheckAll());
    subject.Detach(&good);
    subject.Detach(&after);
    EXPECT_EQ(good.refs, 0);
}

}  // namespace
}  // namespace ov::fake
