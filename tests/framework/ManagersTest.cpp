// Capability manager (create all, then initialise in ascending id; model mask), child manager
// (open, find, forget) and the id iterators.
#include <gtest/gtest.h>

#include "QueueFixture.h"
#include "framework/manager/COvIDIterator.h"

namespace ov::fake {
namespace {

using CapabilityManager = QueueFixture;

TEST_F(CapabilityManager, CreatesEveryDeclaredCapabilityBeforeInitialisingInAscendingId) {
    // Declared (0x9006, 6) before (0x9003, 3): created in declaration order, initialised 3 then 6.
    for (u32 id : {6u, 3u}) {
        // The creator logs and records each capability under its id, so the test can reach the
        // very instances that CreateAll makes.
        g_classes[kFakeCapClassBase + id] = [this, id]() -> IOvUnknown* {
            g_log.push_back("create " + std::to_string(id));
            auto* cap = new FakeCap(id);
            caps[id] = cap;
            return static_cast<IOvCapability*>(cap);
        };
        object->caps.list.push_back({kFakeCapClassBase + id, id});
    }
    ASSERT_TRUE(object->caps.CreateAll());
    // Creation follows the list, 6 then 3, and no "init" entry appears until both exist, so a
    // capability may look for another one while it initialises.
    EXPECT_EQ(g_log, (std::vector<std::string>{"create 6", "create 3", "init 3", "init 6"}));

    // Each capability reaches its object through its parent link (the capability manager).
    void* out = nullptr;
    // The parent lookup is closed with ReleaseParent and not with a Release on the pointer it
    // handed out.
    ASSERT_EQ(caps[6]->parent.QueryParent(kOvIID_IDControl, &out), kOvS_OK);
    EXPECT_EQ(out, static_cast<IOvIDControl*>(&object->ids));
    caps[6]->parent.ReleaseParent();

    OvRef<IOvIDIterator> it(object->caps.NewIterator());
    ASSERT_TRUE(it);
    EXPECT_EQ(it->Count(), 2u);
    std::vector<u32> ids;
    for (; !it->AtEnd(); it->Next()) ids.push_back(it->Current());
    EXPECT_EQ(ids, (std::vector<u32>{3, 6}));
    // Find is compared after the same casts through IOvCapability that the creator used, because
    // the address of a base can differ from that of the whole object.
    EXPECT_EQ(object->caps.Find(3), static_cast<IOvUnknown*>(static_cast<IOvCapability*>(caps[3])));
    EXPECT_EQ(object->caps.Find(4), nullptr);
    EXPECT_EQ(caps[3]->refs, 1);  // Find adds no reference

    g_log.clear();
    object->caps.TerminateAll();
    // Termination runs in ascending id like initialisation, not in reverse.
    EXPECT_EQ(g_log, (std::vector<std::string>{"terminate 3", "terminate 6"}));
    EXPECT_EQ(object->caps.Find(3), nullptr);
    EXPECT_EQ(object->caps.Declared().size(), 2u);  // the declared list stays
}

TEST_F(CapabilityManager, ModelMaskDropsPairsWhoseMaskItDoesNotShare) {
    // A pair is kept when its mask shares a bit with the model mask: 3 and 2 share bit 1, so both
    // are created, while 1 and 2 share none. A model mask of 0 shares nothing even with kAnyModel.
    struct Case {
        u32 modelMask;
        u32 pairMask;
        size_t created;
    } cases[] = {{0, COvCapabilityManager::kAnyModel, 0},
                 {COvCapabilityManager::kInitialMask, COvCapabilityManager::kAnyModel, 2},
                 {1, 2, 0},
                 {3, 2, 2}};
    EXPECT_EQ(object->caps.GetMask(), 0xCDCDCDCDu);
    for (const Case& c : cases) {
        // A fresh manager per case keeps one case's mask and capabilities out of the next.
        FakeCapabilityManager manager(static_cast<IOvAsyncHandler*>(object), &object->error);
        g_classes[kFakeCapClassBase + 1] = MakerOf<FakeCap>();
        g_classes[kFakeCapClassBase + 2] = MakerOf<FakeCap>();
        manager.list = {{kFakeCapClassBase + 1, 1}, {kFakeCapClassBase + 2, 2}};
        manager.listMask = c.pairMask;
        manager.SetMask(c.modelMask);
        // Dropping each pair by mask still counts as success, so a caller cannot take true to mean
        // that something was created.
        EXPECT_TRUE(manager.CreateAll());
        OvRef<IOvIDIterator> it(manager.NewIterator());
        EXPECT_EQ(it->Count(), c.created) << "model mask " << c.modelMask;
        it.Reset();
        manager.TerminateAll();
    }
}

TEST_F(CapabilityManager, FailuresLeaveNoCapabilityBehind) {
    struct Case {
        const char* name;
        i32 factoryStatus;  // for the second class
        bool initOk;        // of capability 1
        bool declareOk;
        // The error kind expected after CreateAll: 7 and 5 follow from the factory status, 3 is
        // what the capability itself reports, and 0 means a failed declaration sets no error.
        u32 kind;
    } cases[] = {
        {"factory out of memory", kOvE_OutOfMemory, true, true, 7},
        {"class not registered", kOvE_ClassNotRegistered, true, true, 5},
        {"initialisation fails", 0, false, true, 3},
        {"declaration fails", 0, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The error object is shared by the cases; uncleared, the declaration case would read the
        // 3 left by the case before it instead of 0.
        object->error.Set(0, 0, 0);
        FakeCapabilityManager manager(static_cast<IOvAsyncHandler*>(object), &object->error);
        // Class 1 can be created in each case, so when class 2 fails there is already a capability
        // to undo. In the initialisation case both exist by the time capability 1 refuses.
        g_classes[kFakeCapClassBase + 1] = MakerOf<FakeCap>(nullptr, std::function<void(FakeCap*)>([&](FakeCap* cap) {
                                                                cap->initOk = c.initOk;
                                                                cap->failKind = 3;
                                                            }));
        // The factory statuses are provoked, not returned directly: a creator that yields null
        // stands for exhausted memory, and an erased entry for an unregistered class.
        if (c.factoryStatus == kOvE_OutOfMemory) {
            g_classes[kFakeCapClassBase + 2] = []() -> IOvUnknown* { return nullptr; };
        } else if (c.factoryStatus == kOvE_ClassNotRegistered) {
            g_classes.erase(kFakeCapClassBase + 2);
        } else {
            g_classes[kFakeCapClassBase + 2] = MakerOf<FakeCap>();
        }
        manager.list = {{kFakeCapClassBase + 1, 1}, {kFakeCapClassBase + 2, 2}};
        manager.declareOk = c.declareOk;
        // Taken before CreateAll, so an equal count afterwards proves that capabilities made
        // before the failure were destroyed, not just dropped from the map.
        const int live = g_live;
        EXPECT_FALSE(manager.CreateAll());
        EXPECT_EQ(object->error.GetCode(), c.kind);
        EXPECT_EQ(manager.Find(1), nullptr);
        EXPECT_EQ(g_live, live);
    }
}

using ChildManager = QueueFixture;

TEST_F(ChildManager, OpensFindsAndForgetsChildren) {
    COvChildManager& children = object->children;
    // Starts at a value other than 0 to show that an empty set succeeds and writes 0, which makes
    // the return value useless as a test for emptiness.
    u32 first = 99;
    EXPECT_TRUE(children.FirstId(&first));
    EXPECT_EQ(first, 0u);  // empty set
    EXPECT_TRUE(children.IsEmpty());

    EXPECT_TRUE(children.AddId(8));
    EXPECT_TRUE(children.InsertId(3));
    // A duplicate id is refused with kind 3 and the set keeps its single entry.
    EXPECT_FALSE(children.AddId(8));
    EXPECT_EQ(object->error.GetCode(), 3u);
    children.FirstId(&first);
    EXPECT_EQ(first, 3u);

    void* out = nullptr;
    ASSERT_TRUE(children.OpenChild(8, kOvIID_IDControl, &out));
    auto* ids = static_cast<IOvIDControl*>(out);
    EXPECT_EQ(ids->GetSourceId(), 8u);
    EXPECT_EQ(ids->GetKind(), kOvObjectKind_Source);
    // FindOpen lends the pointer without a reference; it stays valid below because the map still
    // holds the child.
    IOvUnknown* child = children.FindOpen(8);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(object->refs, 2);  // the child's parent link

    // Opening an open id again fails with kind 3 and leaves the child untouched.
    object->error.Set(0, 0, 0);
    void* again = reinterpret_cast<void*>(1);
    EXPECT_FALSE(children.OpenChild(8, kOvIID_IDControl, &again));
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(object->error.GetCode(), 3u);
    EXPECT_EQ(children.FindOpen(8), child);

    // A refused interface: kind 5 and no child left behind.
    const int live = g_live;
    // The child for id 4 is created before its interface is refused, so both the live count and
    // the parent's reference count must return to their earlier values.
    EXPECT_FALSE(children.OpenChild(4, 0x4242, &again));
    EXPECT_EQ(object->error.GetCode(), 5u);
    EXPECT_EQ(children.FindOpen(4), nullptr);
    EXPECT_EQ(g_live, live);
    EXPECT_EQ(object->refs, 2);

    // Any id that the class can create opens, listed or not.
    ASSERT_TRUE(children.OpenChild(5, kOvIID_Unknown, &again));
    // Giving back the caller's reference does not close the child: the map keeps its own, and 5 is
    // still listed as open below.
    static_cast<IOvUnknown*>(again)->Release();
    OvRef<IOvIDIterator> open(children.NewOpenIterator());
    std::vector<u32> openIds;
    for (; !open->AtEnd(); open->Next()) openIds.push_back(open->Current());
    EXPECT_EQ(openIds, (std::vector<u32>{5, 8}));
    open.Reset();

    // Closing a child that is not in the map changes nothing.
    FakeObject stranger;
    // The raised count keeps a paired AddRef and Release during the call from bringing this stack
    // object to 0.
    stranger.AddRef();
    children.OnChildClosed(static_cast<IOvAsyncHandler*>(&stranger));
    EXPECT_NE(children.FindOpen(8), nullptr);

    // The caller's reference goes first, which leaves the map's as the one that OnChildClosed
    // gives up.
    ids->Release();
    children.OnChildClosed(child);  // not marked removed: the id stays
    EXPECT_EQ(children.FindOpen(8), nullptr);
    // Still refused as a duplicate, which proves that closing took 8 out of the open map but not
    // out of the id list.
    EXPECT_FALSE(children.AddId(8));
    EXPECT_TRUE(children.CloseChild(5));
    EXPECT_EQ(children.FindOpen(5), nullptr);
    // CloseChild succeeds although 8 is no longer open, and it also removes the id, so the AddId
    // that follows is accepted.
    EXPECT_TRUE(children.CloseChild(8));
    EXPECT_TRUE(children.AddId(8));
    EXPECT_EQ(object->refs, 1);
}

TEST_F(ChildManager, ReleaseAllChildrenEmptiesBothContainers) {
    void* out = nullptr;
    object->children.AddId(1);
    ASSERT_TRUE(object->children.OpenChild(1, kOvIID_Unknown, &out));
    static_cast<IOvUnknown*>(out)->Release();
    // A null child still occupies its id, so the second insert is refused as a duplicate.
    ASSERT_TRUE(object->children.InsertOpen(2, nullptr));
    EXPECT_FALSE(object->children.InsertOpen(2, nullptr));
    EXPECT_EQ(object->error.GetCode(), 3u);
    // Fetched before ClearOpen, since the map cannot give it back later. ClearOpen leaves the
    // map's reference outstanding, and the Release below settles it by hand.
    IOvUnknown* first = object->children.FindOpen(1);
    object->children.ClearOpen();  // drops without releasing
    EXPECT_EQ(object->children.FindOpen(1), nullptr);
    first->Release();
    ASSERT_TRUE(object->children.OpenChild(1, kOvIID_Unknown, &out));
    static_cast<IOvUnknown*>(out)->Release();
    const int live = g_live;
    object->children.ReleaseAllChildren();
    // Just one object goes, the child reopened under id 1; the first one was already released
    // before the count was taken.
    EXPECT_EQ(g_live, live - 1);
    EXPECT_TRUE(object->children.IsEmpty());
    EXPECT_EQ(object->children.FindOpen(1), nullptr);
}

TEST(IDIterator, WalksAscendingAndSurvivesErasureUnderItsPosition) {
    std::set<u32> ids = {7, 2, 5};
    // The iterator works on this very set, not on a copy, so the set must outlive it.
    IOvIDIterator* it = NewIDIterator(&ids);
    ASSERT_NE(it, nullptr);
    void* out = nullptr;
    ASSERT_EQ(it->QueryInterface(kOvIID_IDIterator, &out), kOvS_OK);
    // Gives back the reference that QueryInterface took; the one from creation lasts until the
    // Release at the end.
    it->Release();
    EXPECT_EQ(it->QueryInterface(kOvIID_Error, &out), kOvE_NoInterface);
    EXPECT_EQ(it->Count(), 3u);
    EXPECT_EQ(it->Current(), 2u);
    ids.erase(2);  // the walker advances past an erased position
    // With 2 gone, Next moves to the smallest id above it, 5.
    it->Next();
    EXPECT_EQ(it->Current(), 5u);
    ids.insert(6);  // the live container is read
    it->Next();
    EXPECT_EQ(it->Current(), 6u);
    // The walk goes from 6 to 7 and then past the end, where a further Next has no effect.
    it->Next();
    it->Next();
    EXPECT_TRUE(it->AtEnd());
    it->Next();
    EXPECT_TRUE(it->AtEnd());
    it->Reset();
    // Reset goes to the first id the set holds now, 5 and not the erased 2; the count is 3 again
    // after one erasure and one insertion.
    EXPECT_EQ(it->Current(), 5u);
    EXPECT_EQ(it->Count(), 3u);
    it->Release();

    std::set<u32> empty;
    OvRef<IOvIDIterator> none(NewIDIterator(&empty));
    EXPECT_TRUE(none->AtEnd());
    EXPECT_EQ(none->Count(), 0u);
}

}  // namespace
}  // namespace ov::fake
