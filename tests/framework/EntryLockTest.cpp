// The entry lock of a module object's tree on its own: a host thread's calls nest; a host procedure lets
// the tree go while it runs, may call the module back, and takes the tree back as deep as it held it; a
// second host thread calls while a procedure runs, and the procedure's thread goes on only once that call
// is done.
#include "framework/core/EntryLock.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

namespace ov {
namespace {

// Long enough for a thread that may take the lock to have taken it on an idle machine: a lock wrongly let go
// of may then pass unseen on a loaded machine, never a right one fail.
constexpr DWORD kShortMs = 200;
// Far longer than a free lock takes to be taken, on any machine.
constexpr DWORD kGenerousMs = 30000;

// Another host thread's call on an object: it waits for its tree's turn, then holds it until let go (at
// once, unless a hold was asked for).
class OtherThreadCall {
public:
    explicit OtherThreadCall(const void* object, bool holds = false)
        : object_(object),
          in_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          letGo_(CreateEventW(nullptr, TRUE, holds ? FALSE : TRUE, nullptr)) {}
    ~OtherThreadCall() {
        LetGo();
        if (thread_.joinable()) thread_.join();
        CloseHandle(in_);
        CloseHandle(letGo_);
    }
    OtherThreadCall(const OtherThreadCall&) = delete;
    OtherThreadCall& operator=(const OtherThreadCall&) = delete;

    void Start() {
        thread_ = std::thread([this] {
            EntryLockScope call(object_);
            SetEvent(in_);
            WaitForSingleObject(letGo_, INFINITE);
            done_ = true;
        });
    }
    // Whether the call had its turn within ms.
    bool HadItsTurn(DWORD ms) { return WaitForSingleObject(in_, ms) == WAIT_OBJECT_0; }
    void LetGo() { SetEvent(letGo_); }
    // Set just before the call leaves the lock.
    bool Done() const { return done_; }

private:
    const void* object_;
    HANDLE in_;
    HANDLE letGo_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// A module object with a source and one of its items: one tree, out of the map again at the end.
class EntryTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartEntryTree(&module));
        ASSERT_TRUE(JoinEntryTree(&module, &source));
        ASSERT_TRUE(JoinEntryTree(&source, &item));
    }
    void TearDown() override {
        for (const void* object : {&item, &source, &module}) LeaveEntryTree(object);
    }
    int module = 0, source = 0, item = 0;
};

// A call from inside a call (on another object of the tree) keeps the tree until the outer one ends. A
// module object of another tree, or an object closed, waits for nothing.
TEST_F(EntryTree, NestedCallsHoldTheTreeUntilTheOuterEnds) {
    int otherModule = 0, closed = 0;
    ASSERT_TRUE(StartEntryTree(&otherModule));
    ASSERT_TRUE(JoinEntryTree(&source, &closed));
    LeaveEntryTree(&closed);
    OtherThreadCall waits(&item), otherTree(&otherModule), onClosed(&closed);
    {
        EntryLockScope call(&module);
        {
            EntryLockScope nested(&source);
            waits.Start();
        }
        EXPECT_FALSE(waits.HadItsTurn(kShortMs)) << "the nested call's end let the tree go";
        otherTree.Start();
        onClosed.Start();
        EXPECT_TRUE(otherTree.HadItsTurn(kGenerousMs)) << "another module object waited";
        EXPECT_TRUE(onClosed.HadItsTurn(kGenerousMs)) << "a closed object's call waited";
    }
    EXPECT_TRUE(waits.HadItsTurn(kGenerousMs));
    LeaveEntryTree(&otherModule);
}

// A host procedure called two calls deep: the tree is free while it runs, another thread's call gets its
// turn and the procedure calls the module back; after it the tree is held as deep as before, so that the
// inner call's end still holds it.
TEST_F(EntryTree, AProcedureLetsTheTreeGoAndTakesItBackAsDeep) {
    OtherThreadCall during(&module), after(&item);
    {
        EntryLockScope call(&source);
        {
            EntryLockScope nested(&item);
            {
                OutsideEntryLock procedure;
                during.Start();
                EXPECT_TRUE(during.HadItsTurn(kGenerousMs)) << "the tree was held while the host's procedure ran";
                EntryLockScope callBack(&module);
                EntryLockScope deeper(&source);
            }
            after.Start();
        }
        EXPECT_FALSE(after.HadItsTurn(kShortMs)) << "taken back less deep than it was held";
    }
    EXPECT_TRUE(after.HadItsTurn(kGenerousMs));
}

// The host's second thread calls while the first thread's procedure runs and holds its turn a while: the
// procedure's end takes the tree back only once that call is done.
TEST_F(EntryTree, AProcedureEndsOnlyOnceTheOtherThreadsCallIsDone) {
    OtherThreadCall other(&source, true);
    EntryLockScope call(&module);
    std::thread letter;
    {
        OutsideEntryLock procedure;
        other.Start();
        ASSERT_TRUE(other.HadItsTurn(kGenerousMs));
        letter = std::thread([&other] {
            Sleep(kShortMs);
            other.LetGo();
        });
    }
    EXPECT_TRUE(other.Done()) << "the procedure's thread went on while the other thread's call had the tree";
    letter.join();
}

}  // namespace
}  // namespace ov
