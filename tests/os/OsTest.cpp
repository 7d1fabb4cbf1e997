/*
 * Exercises the thin layer over Windows locks, events, threads, modules and process-wide objects
 * against the real system. Lock tests use a second thread because the owner of a lock can always
 * enter it again. The shared counter test starts a child process and steps it with two named
 * events. The last two groups check how function-local statics are built when threads race or a
 * constructor throws, and which objects are destroyed at unload; they count constructions and live
 * objects in globals.
 */
#include "os/CriticalSection.h"
#include "os/Event.h"
#include "os/FreedAtUnload.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "os/NamedMutex.h"
#include "os/Thread.h"
#include <gtest/gtest.h>
#include <atomic>
#include <stdexcept>
#include <string>

using namespace ov::os;

TEST(OsLocks, CriticalSectionIsReentrantAndExcludesOtherThreads) {
    CriticalSection cs;
    cs.Enter();
    cs.Enter();  // same thread again
    std::atomic<bool> got{false};
    Thread t;
    ASSERT_TRUE(t.Start([&] {
        got = cs.TryEnter();
        if (got) cs.Leave();
    }));
    // Joining first makes sure that the attempt is over before its result is read and before this
    // thread leaves the section.
    ASSERT_TRUE(t.Join(5000));
    EXPECT_FALSE(got);
    // Each Enter needs its own Leave: after two of each the section is free, and the same attempt
    // from another thread now succeeds.
    cs.Leave();
    cs.Leave();
    ASSERT_TRUE(t.Start([&] {
        got = cs.TryEnter();
        if (got) cs.Leave();
    }));
    ASSERT_TRUE(t.Join(5000));
    EXPECT_TRUE(got);
}

TEST(OsLocks, NamedMutexIsSharedByNameAndAbandonedCountsAsAcquired) {
    NamedMutex a, b;
    // Both objects name one system mutex; AlreadyExisted tells the one that created it from the
    // one that joined it.
    ASSERT_TRUE(a.Create("ov_os_test_mutex"));
    EXPECT_FALSE(a.AlreadyExisted());
    ASSERT_TRUE(b.Create("ov_os_test_mutex"));
    EXPECT_TRUE(b.AlreadyExisted());

    // A holder thread ends without releasing: the next waiter still gets the mutex.
    Thread t;
    // Locked inside the thread, because a mutex belongs to the thread that took it and becomes
    // abandoned when that thread ends.
    ASSERT_TRUE(t.Start([&] { EXPECT_TRUE(a.Lock()); }));
    ASSERT_TRUE(t.Join(5000));
    EXPECT_TRUE(b.TryLock(2000));
    b.Unlock();

    NamedMutex missing;
    // Open must fail on an unknown name instead of creating the mutex as Create does.
    EXPECT_FALSE(missing.Open("ov_os_test_mutex_that_does_not_exist"));
}

TEST(OsThreads, AutoResetEventReleasesOneWaitAndThreadJoins) {
    AutoResetEvent ev;
    ASSERT_TRUE(ev.IsValid());
    EXPECT_FALSE(ev.Wait(0));
    Thread t;
    ASSERT_TRUE(t.Start([&] { ev.Set(); }));
    EXPECT_TRUE(ev.Wait(60000));  // a safety limit only: the thread may start late on a loaded machine
    EXPECT_FALSE(ev.Wait(0));  // auto-reset
    EXPECT_TRUE(t.Join(60000));
    EXPECT_FALSE(t.IsRunning());
    EXPECT_TRUE(t.Join(0));  // joining twice is harmless
}

TEST(OsModules, ModulePathNamesThisExecutable) {
    std::wstring path = ThisModulePath();
    ASSERT_FALSE(path.empty());
    EXPECT_NE(path.find(L"os_test.exe"), std::wstring::npos);
    // FolderOf gives the folder without a trailing backslash, which is why callers add their own
    // before a file name.
    EXPECT_EQ(FolderOf(path) + L"\\os_test.exe", path);
}

TEST(OsModules, LibraryLoadsOnlyPlainNamesFromAFolder) {
    struct Case {
        const wchar_t* name;
        bool plain;
    };
    // Besides separators and dot names, a colon is refused: "C:x.dll" has no slash but still leads
    // to another drive's current folder.
    const Case cases[] = {
        {L"os_shared_counter.dll", true},
        {L"", false},
        {L".", false},
        {L"..", false},
        {L"..\\x.dll", false},
        {L"a/b.dll", false},
        {L"C:x.dll", false},
        {L"dir\\x.dll", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Library::IsPlainFileName(c.name), c.plain) << std::string(c.name, c.name + wcslen(c.name));

    Library lib;
    EXPECT_FALSE(lib.LoadAbsolute(L"os_shared_counter.dll"));  // relative: refused, never searched
    EXPECT_FALSE(lib.LoadFromFolder(ThisModuleFolder(), L"no_such_library.dll"));
    // The same object is used after two failed loads, so a failure must leave it ready for another
    // try.
    ASSERT_TRUE(lib.LoadFromFolder(ThisModuleFolder(), L"os_shared_counter.dll"));
    EXPECT_NE(lib.Resolve<unsigned (*)()>("CounterGet"), nullptr);
    EXPECT_EQ(lib.Resolve<unsigned (*)()>("NoSuchExport"), nullptr);
    lib.Unload();
    EXPECT_FALSE(lib.IsLoaded());
}

TEST(OsSharedSection, TwoProcessesSeeOneCounter) {
    Library lib;
    ASSERT_TRUE(lib.LoadFromFolder(ThisModuleFolder(), L"os_shared_counter.dll"));
    auto get = lib.Resolve<unsigned (*)()>("CounterGet");
    auto inc = lib.Resolve<unsigned (*)()>("CounterIncrement");
    auto dec = lib.Resolve<unsigned (*)()>("CounterDecrement");
    ASSERT_TRUE(get && inc && dec);
    // The counter is not assumed to start at 0; later checks are relative to this value.
    unsigned base = get();
    inc();

    // Both events exist under their names before the child starts. They are manual-reset, so a
    // signal set before the other side waits is not lost and stays set.
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, L"ov_os_test_child_go");
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, L"ov_os_test_child_ready");
    std::wstring cmd = L"\"" + ThisModuleFolder() + L"\\os_shared_counter_child.exe\" 5";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    ASSERT_EQ(WaitForSingleObject(ready, 30000), WAIT_OBJECT_0);
    // One increment here plus the child's five make base + 6. This is read before the go event is
    // set.
    EXPECT_EQ(get(), base + 6);  // the child's five increments are seen here
    SetEvent(go);
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
    // Starts at a value other than 0, so a failed GetExitCodeProcess cannot pass for a clean exit.
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(go);
    CloseHandle(ready);

    while (get() > 0) dec();
    // At 0 a plain unsigned decrement would wrap to 4294967295; the export has to stay at 0.
    EXPECT_EQ(dec(), 0u);  // never below zero
}

// Function-local statics go through our guard (os/StaticGuard.cpp), in the tests as in the DLLs.
namespace {

// Sets both the number of threads started and the number of arrivals the slow constructor waits
// for; the two must agree, or the constructor waits out its whole poll.
constexpr int kRacers = 8;
std::atomic<int> g_racersArrived{0};
std::atomic<int> g_slowConstructions{0};

struct SlowToMake {
    int value = 0;
    SlowToMake() {
        // Counted on entry, so a second thread let into the constructor shows up even while the
        // first is still inside.
        ++g_slowConstructions;
        // Holds the variable until every racer has reached it (a bounded poll: a racer that never
        // comes ends the wait).
        for (int i = 0; i < 5000 && g_racersArrived.load() < kRacers; ++i) Pause(1);
        // Written last: a racer let through before construction ends would read 0 instead of 42.
        value = 42;
    }
};

int SlowValue() {
    static SlowToMake made;
    return made.value;
}

int g_failingAttempts = 0;

struct FailsFirst {
    FailsFirst() {
        // An exception from the constructor leaves the static uninitialised, so the next pass
        // through its declaration runs the constructor again.
        if (++g_failingAttempts == 1) throw std::runtime_error("first attempt");
    }
};

bool MakeFailsFirst() {
    try {
        static FailsFirst made;
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace

TEST(OsStaticGuard, OneInitialiserRunsWhileTheOtherFirstUsersWaitForIt) {
    std::atomic<int> sawItMade{0};
    Thread racers[kRacers];
    for (Thread& racer : racers) {
        ASSERT_TRUE(racer.Start([&] {
            // Arrival is counted before the static is touched. Counted afterwards, the waiting
            // racers could not report, and the constructor would hold them until its poll ran out.
            ++g_racersArrived;
            if (SlowValue() == 42) ++sawItMade;
        }));
    }
    for (Thread& racer : racers) ASSERT_TRUE(racer.Join(30000));
    EXPECT_EQ(g_slowConstructions.load(), 1);
    EXPECT_EQ(sawItMade.load(), kRacers);
}

TEST(OsStaticGuard, AnInitialiserThatThrowsLeavesTheVariableToTheNextUse) {
    EXPECT_FALSE(MakeFailsFirst());
    EXPECT_TRUE(MakeFailsFirst());
    EXPECT_TRUE(MakeFailsFirst());
    // The first call throws, the second constructs and the third finds the variable made, so the
    // constructor ran twice for three calls.
    EXPECT_EQ(g_failingAttempts, 2);
}

namespace {

struct Counted {
    // One count serves Counted and WithThread alike, since the derived type shares its base's
    // static member.
    static inline int alive = 0;
    explicit Counted(bool threadRuns = false) : threadRuns(threadRuns) { ++alive; }
    ~Counted() { --alive; }
    bool threadRuns;
};
struct WithThread : Counted {
    using Counted::Counted;
    // FreedAtUnload asks this to decide whether the object may be destroyed. Counted has no such
    // member and is freed without a question.
    bool IdleAtUnload() const { return !threadRuns; }
};

}  // namespace

// What a DLL made for the process goes as the DLL unloads, unless a thread of it may still run: that
// thread must not be joined during the unload, so the object stays.
TEST(OsFreedAtUnload, FreesWhatRunsNoThreadAndKeepsWhatMay) {
    Counted::alive = 0;
    {
        FreedAtUnload<Counted> plain;
        FreedAtUnload<WithThread> idle(false);
        FreedAtUnload<WithThread> busy(true);
        EXPECT_EQ(Counted::alive, 3);
        EXPECT_FALSE(busy->IdleAtUnload());
    }
    // The end of the block plays the part of the unload: of three objects plain and idle are
    // destroyed, and the one left alive is busy, kept on purpose.
    EXPECT_EQ(Counted::alive, 1);
}
