// The command queue: immediate and pending completion, marks, aborts, the busy flag, and the
// child-enumeration command.
#include <gtest/gtest.h>

#include "QueueFixture.h"
#include "framework/core/ErrorKindToResult.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/object/COvCapEnumChildren.h"

namespace ov::fake {
namespace {

using Completions = std::vector<std::pair<u64, i32>>;

// One queue entry of a scenario: an operation that stays pending for `polls` steps and then ends
// with `finalStep`, or a mark.
struct Entry {
    char kind;  // 'P' operation, 'M' mark
    // Op(0) ends on the first step that polls it, Op(1) on the second, Op(2) on the third.
    int polls = 0;
    u32 finalStep = kOvStep_Done;
};
Entry Op(int polls, u32 finalStep = kOvStep_Done) { return {'P', polls, finalStep}; }
// Marks keep the default polls and finalStep, which the scenario does not read for them.
Entry MarkEntry() { return {'M'}; }

enum class Action { Step, AbortAll, AbortToMark };

struct QueueCase {
    const char* name;
    std::vector<Entry> entries;  // host references 1, 2, 3 ... in this order
    Action action;
    int times;             // how often the action runs
    Completions expected;  // (host reference, result), in order
    // Marks count as entries too: an operation and a mark that both still wait give 2.
    u32 remaining;
    bool lastAnswer;
    // The abort calls take no done argument, so their cases expect the true that was set before
    // the call.
    bool lastDone;
    int aborts;  // tasks aborted
};

// Second row traced: the step ends the first operation (1, 0), completes the mark now at the head
// (2, 0) and finds Op(5) pending, so one entry remains and done is false. A failed poll stops the
// step instead: the Op(0) behind it would have ended, yet it stays queued. AbortToMark includes
// the mark itself, which also gets -123.
const QueueCase kQueueCases[] = {
    {"mark on an empty queue completes on the next step", {MarkEntry()}, Action::Step, 1, {{1, 0}}, 0, true, true, 0},
    {"a finished operation takes the mark behind it; B stays",
     {Op(0), MarkEntry(), Op(5)},
     Action::Step,
     1,
     {{1, 0}, {2, 0}},
     1,
     true,
     false,
     0},
    {"AbortToMark ends A, then the mark; B stays",
     {Op(5), MarkEntry(), Op(5)},
     Action::AbortToMark,
     1,
     {{1, -123}, {2, -123}},
     1,
     true,
     true,
     1},
    {"AbortAll aborts the task, then completes the mark",
     {Op(5), MarkEntry()},
     Action::AbortAll,
     1,
     {{1, -123}, {2, -123}},
     0,
     true,
     true,
     1},
    {"AbortToMark without a mark aborts everything",
     {Op(5), Op(5)},
     Action::AbortToMark,
     1,
     {{1, -123}, {2, -123}},
     0,
     true,
     true,
     2},
    {"a failed poll completes with its mapped error and leaves the rest queued",
     {Op(0, kOvStep_Failed), Op(0)},
     Action::Step,
     1,
     {{1, -125}},
     1,
     false,
     false,
     0},
    {"an unknown poll answer counts as an internal failure",
     {Op(0, 7)},
     Action::Step,
     1,
     {{1, -117}},
     0,
     false,
     true,
     0},
    {"two marks at the head complete in order",
     {MarkEntry(), MarkEntry()},
     Action::Step,
     1,
     {{1, 0}, {2, 0}},
     0,
     true,
     true,
     0},
    {"entries behind a pending one are polled; the mark waits for what is before it",
     {Op(1), MarkEntry(), Op(0)},
     Action::Step,
     1,
     {{3, 0}},
     2,
     true,
     false,
     0},
    {"... and completes right after it on the next step",
     {Op(1), MarkEntry(), Op(0)},
     Action::Step,
     2,
     {{3, 0}, {1, 0}, {2, 0}},
     0,
     true,
     true,
     0},
    {"a pending operation stays queued while its task runs", {Op(2)}, Action::Step, 2, {}, 1, true, false, 0},
    {"... and completes exactly once when it ends", {Op(2)}, Action::Step, 4, {{1, 0}}, 0, true, true, 0},
    {"a step on an empty queue answers true and keeps done", {}, Action::Step, 1, {}, 0, true, true, 0},
};

class QueueCases : public QueueFixture, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueueCases, Scenario) {
    const QueueCase& c = GetParam();
    std::vector<u32> capIds;
    for (size_t i = 0; i < c.entries.size(); ++i) {
        // The capability id comes from the entry's position, so marks leave gaps: operation, mark,
        // operation gives ids 10 and 12 with host references 1 and 3.
        if (c.entries[i].kind == 'P') capIds.push_back(static_cast<u32>(10 + i));
    }
    MakeCaps(capIds);
    for (size_t i = 0; i < c.entries.size(); ++i) {
        const u64 ref = i + 1;
        if (c.entries[i].kind == 'M') {
            ASSERT_TRUE(Mark(ref));
            continue;
        }
        FakeCap* cap = caps[static_cast<u32>(10 + i)];
        // Operation has to answer pending, or the command would complete inside Execute and never
        // enter the queue; even Op(0) then waits for a step.
        cap->answer = kOvStep_Pending;
        cap->polls = c.entries[i].polls;
        cap->taskFinalStep = c.entries[i].finalStep;
        // Starting from true shows that Execute itself cleared the flag for a queued command.
        bool done = true;
        ASSERT_TRUE(Execute(cap->id, ref, &done));
        EXPECT_FALSE(done);
    }
    ASSERT_TRUE(g_completions.empty()) << "nothing completes while queueing";

    bool answer = false;
    bool done = true;
    for (int i = 0; i < c.times; ++i) {
        // Reset before each run, so the value compared at the end comes from the last call alone.
        done = true;
        switch (c.action) {
        case Action::Step:
            answer = object->queue.ProcessQueue(&done);
            break;
        case Action::AbortAll:
            answer = object->queue.AbortAll();
            break;
        case Action::AbortToMark:
            answer = object->queue.AbortToMark();
            break;
        }
    }
    EXPECT_EQ(Completed(), c.expected);
    EXPECT_EQ(object->queue.Count(), c.remaining);
    EXPECT_EQ(answer, c.lastAnswer);
    EXPECT_EQ(done, c.lastDone);
    int aborts = 0;
    // The sum covers all capabilities, so an abort of the wrong task shows even where the
    // completions look right.
    for (auto& [id, cap] : caps) aborts += cap->aborts;
    EXPECT_EQ(aborts, c.aborts);
    // The flag must be down after failed steps and aborts too; while it is up, new entries are
    // refused.
    EXPECT_FALSE(object->queue.IsBusy());
}

INSTANTIATE_TEST_SUITE_P(CommandQueue, QueueCases, ::testing::ValuesIn(kQueueCases),
                         [](const ::testing::TestParamInfo<QueueCase>& info) {
                             // Test names allow only letters, digits and underscores, so the index
                             // is used and not the sentence in the name field.
                             return "case" + std::to_string(info.index);
                         });

using CommandQueue = QueueFixture;

// Each command reaches its completion during Execute, failures included, so the host hears of a
// failed command both through the false answer and through the callback.
TEST_F(CommandQueue, OperationsThatEndInsideTheCallCompleteAtOnce) {
    MakeCaps({20, 21, 22});
    caps[21]->answer = kOvStep_Failed;
    caps[21]->failKind = 3;
    caps[22]->answer = 9;  // not a step state

    bool done = false;
    EXPECT_TRUE(Execute(20, 1, &done));
    EXPECT_TRUE(done);
    EXPECT_EQ(Completed(), (Completions{{1, 0}}));

    EXPECT_FALSE(Execute(21, 2, &done));
    EXPECT_EQ(object->error.GetCode(), 3u);  // the capability's error travels to the object
    // An answer that is no step state becomes kind 5, which maps to -117, the same result an
    // unknown poll answer gets in the table above.
    EXPECT_FALSE(Execute(22, 3, &done));
    EXPECT_EQ(object->error.GetCode(), 5u);
    // A missing capability gives kind 1 and, though no operation ever ran, a completion with -127.
    EXPECT_FALSE(Execute(99, 4, &done));  // no such capability
    EXPECT_EQ(object->error.GetCode(), 1u);
    EXPECT_EQ(Completed(), (Completions{{1, 0}, {2, -125}, {3, -117}, {4, -127}}));
    // Nothing that ended inside the call may leave an entry behind, or it would complete a second
    // time on a step.
    EXPECT_TRUE(object->queue.IsEmpty());
    // The capability's reference for the call is given back.
    EXPECT_EQ(caps[20]->refs, 1);
}

TEST_F(CommandQueue, CompletionReceivesTheCommandsOwnValues) {
    MakeCaps({20});
    caps[20]->answer = kOvStep_Pending;
    caps[20]->polls = 0;
    struct Seen {
        TARNObjectRecord* record;
        u32 command, param, dataType;
        u64 data, ref;
        i32 result;
    };
    // Static because the callback captures nothing and can reach only such a variable; it is
    // cleared since it outlives a single run of the test.
    static std::vector<Seen> seen;
    seen.clear();
    auto cb = [](TARNObjectRecord* r, u32 c, u32 p, u32 t, u64 d, u64 h, i32 res) {
        seen.push_back({r, c, p, t, d, h, res});
    };
    // The test only compares this pointer and never follows it.
    auto* record = reinterpret_cast<TARNObjectRecord*>(0x5000);
    bool done = true;
    // Every value differs, so swapped arguments would show, and the data needs more than 32 bits,
    // so a cut to u32 would show as well.
    ASSERT_TRUE(object->queue.Execute(record, 5, 20, 13, 0xABCDEF0123ull, cb, 0x77, &done));
    ASSERT_TRUE(object->queue.ProcessQueue(&done));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].record, record);
    EXPECT_EQ(seen[0].command, 5u);
    EXPECT_EQ(seen[0].param, 20u);
    EXPECT_EQ(seen[0].dataType, 13u);
    EXPECT_EQ(seen[0].data, 0xABCDEF0123ull);
    EXPECT_EQ(seen[0].ref, 0x77u);
    EXPECT_EQ(seen[0].result, 0);
}

TEST_F(CommandQueue, QueuedOperationHoldsItsCapabilityUntilItCompletes) {
    MakeCaps({20});
    FakeCap* cap = caps[20];
    cap->answer = kOvStep_Pending;
    // One pending poll: the first step leaves the entry queued, the second ends it.
    cap->polls = 1;
    bool done = true;
    ASSERT_TRUE(Execute(20, 1, &done));
    const i32 held = cap->refs;
    EXPECT_EQ(held, 3);  // the manager, the queue, the task
    ASSERT_TRUE(object->queue.ProcessQueue(&done));
    ASSERT_TRUE(object->queue.ProcessQueue(&done));
    // The references of the queue and the task are both gone; only the manager's is left.
    EXPECT_EQ(cap->refs, 1);
    EXPECT_EQ(cap->tasksAlive, 0);
}

TEST_F(CommandQueue, CompletionThatQueuesWhileEntriesRemainMeetsTheBusyFlag) {
    MakeCaps({20, 21, 22});
    bool transfer = false;
    for (u32 id : {20u, 21u, 22u}) caps[id]->answer = kOvStep_Pending;
    caps[20]->polls = 0;
    // Five pending polls keep this entry queued while 20 completes, so the walk is unfinished when
    // the completion calls back into the queue. This is what separates the case from the next
    // test.
    caps[21]->polls = 5;
    caps[22]->polls = 0;
    caps[22]->transferFlag = &transfer;
    bool done = true;
    ASSERT_TRUE(Execute(20, 1, &done));
    ASSERT_TRUE(Execute(21, 2, &done));

    bool reentered = false;
    bool reentryAnswer = true;
    // The hook runs inside the outer ProcessQueue. Execute for 22 starts a task, cannot queue it
    // during the walk and aborts it, which is why its abort count is 1 and its references return
    // to the manager's one.
    g_onCompletion = [&](const Completion& c) {
        if (c.hostReference != 1 || reentered) return;
        reentered = true;
        bool innerDone = true;
        reentryAnswer = Execute(22, 3, &innerDone);
        // The refused task was ended at once: no reference and no transfer flag left behind.
        EXPECT_EQ(caps[22]->tasksAlive, 0);
        EXPECT_FALSE(transfer);
        EXPECT_FALSE(object->queue.AbortAll());  // a walk of this queue is running
        EXPECT_FALSE(object->queue.AbortToMark());
        bool stepDone = true;
        // A nested step is no error: it answers true, but clears done because work remains.
        EXPECT_TRUE(object->queue.ProcessQueue(&stepDone));
        EXPECT_FALSE(stepDone);
    };
    EXPECT_TRUE(object->queue.ProcessQueue(&done));
    EXPECT_TRUE(reentered);
    EXPECT_FALSE(reentryAnswer);
    EXPECT_EQ(object->error.GetCode(), 5u);
    EXPECT_EQ(ErrorKindToResult(&object->error), -117);
    // The refusal is reported only by the false answer and kind 5. A caller that waits for a
    // completion of reference 3 would wait forever.
    EXPECT_EQ(Completed(), (Completions{{1, 0}}));  // the refused command gets no completion
    EXPECT_EQ(caps[22]->aborts, 1);
    EXPECT_EQ(caps[22]->refs, 1);
    // Entry 21 is left; neither the refused command nor the refused aborts disturbed it.
    EXPECT_EQ(object->queue.Count(), 1u);
}

// With 20 as the only entry, the queue is empty by the time its completion runs, so the busy flag
// no longer stands in the way and the new command is accepted.
TEST_F(CommandQueue, CompletionThatQueuesWhenTheQueueHasJustEmptiedGetsQueued) {
    MakeCaps({20, 21});
    caps[20]->answer = caps[21]->answer = kOvStep_Pending;
    caps[20]->polls = 0;
    caps[21]->polls = 0;
    bool done = true;
    ASSERT_TRUE(Execute(20, 1, &done));
    bool queued = false;
    g_onCompletion = [&](const Completion& c) {
        if (c.hostReference != 1) return;
        bool innerDone = true;
        queued = Execute(21, 2, &innerDone);
        EXPECT_FALSE(innerDone);
    };
    EXPECT_TRUE(object->queue.ProcessQueue(&done));
    EXPECT_TRUE(queued);
    // 21 would end on its first poll, so a false here also shows that the step did not go on to
    // poll it; its completion comes with the next step.
    EXPECT_FALSE(done);  // the new entry keeps the step from being done
    g_onCompletion = nullptr;
    EXPECT_TRUE(object->queue.ProcessQueue(&done));
    EXPECT_EQ(Completed(), (Completions{{1, 0}, {2, 0}}));
}

TEST_F(CommandQueue, ObjectReleasedFromACompletionLivesUntilTheStepEnds) {
    MakeCaps({20, 21});
    caps[20]->answer = caps[21]->answer = kOvStep_Pending;
    caps[20]->polls = 0;
    caps[21]->polls = 0;
    bool done = true;
    ASSERT_TRUE(Execute(20, 1, &done));
    ASSERT_TRUE(Execute(21, 2, &done));
    // The count includes five things that this test will end: the object, capabilities 20 and 21,
    // and their two tasks.
    const int live = g_live;
    FakeObject* closing = object;
    // The completion gives up this reference, so the fixture must not keep a pointer to the
    // object.
    object = nullptr;  // the host closes it from the first completion
    g_onCompletion = [&](const Completion& c) {
        if (c.hostReference != 1) return;
        // TerminateAll and Release drop the references of the manager and the host. The running
        // step has to keep the object alive itself, and the queued entry its capability, or the
        // walk would continue in freed memory.
        closing->caps.TerminateAll();
        closing->Release();
        EXPECT_EQ(g_live, live - 1);  // only A's task has ended: the object and both capabilities live on
    };
    EXPECT_TRUE(closing->queue.ProcessQueue(&done));
    // The second operation still ends normally with 0 after the host has let the object go.
    EXPECT_EQ(Completed(), (Completions{{1, 0}, {2, 0}}));
    EXPECT_EQ(g_live, live - 5);  // the object, two capabilities and two tasks, once the step is over
}

// Queue entries that cannot be allocated.
class NoMemoryCommandControl final : public COvCommandControl {
public:
    using COvCommandControl::COvCommandControl;

protected:
    // Operations and marks both need an entry, so a null here makes Execute fail after the task
    // has started, and Mark fail outright.
    PendingOperation* AllocateEntry() override { return nullptr; }
};

TEST_F(CommandQueue, PendingTaskThatCannotBeQueuedIsAbortedAndReleased) {
    MakeCaps({20});
    bool transfer = false;
    FakeCap* cap = caps[20];
    cap->answer = kOvStep_Pending;
    cap->polls = 3;
    cap->transferFlag = &transfer;
    // This queue uses the object's handler and error carrier, so it finds the same capabilities
    // and its error kinds can be read from the object.
    NoMemoryCommandControl queue(static_cast<IOvAsyncHandler*>(object), &object->error);
    bool done = false;
    EXPECT_FALSE(queue.Execute(nullptr, 7, 20, 6, 0, RecordCompletion, 1, &done));
    // Unlike a command refused by the busy flag, this one does get a completion: -118, the result
    // for lack of memory.
    EXPECT_EQ(Completed(), (Completions{{1, -118}}));
    // No entry will ever poll the started task, so it must be aborted and released here; otherwise
    // the transfer flag would stay set and the capability would keep an extra reference.
    EXPECT_EQ(cap->aborts, 1);
    EXPECT_EQ(cap->tasksAlive, 0);
    EXPECT_FALSE(transfer);
    EXPECT_EQ(cap->refs, 1);
    EXPECT_FALSE(queue.IsBusy());
    EXPECT_FALSE(queue.Mark(nullptr, 10, 0, 0, 0, RecordCompletion, 2));
    EXPECT_EQ(object->error.GetCode(), 7u);
}

TEST_F(CommandQueue, BusyQueueStepClearsDoneAndAnswersTrue) {
    MakeCaps({20, 21});
    caps[20]->answer = caps[21]->answer = kOvStep_Pending;
    caps[20]->polls = 0;
    // Both would end on their first poll. When 20 completes, 21 is still queued, so the nested
    // step meets a busy queue.
    caps[21]->polls = 0;
    bool done = true;
    ASSERT_TRUE(Execute(20, 1, &done));
    ASSERT_TRUE(Execute(21, 2, &done));
    g_onCompletion = [&](const Completion& c) {
        if (c.hostReference != 1) return;
        bool inner = true;
        EXPECT_TRUE(object->queue.ProcessQueue(&inner));
        EXPECT_FALSE(inner);
        EXPECT_EQ(g_completions.size(), 1u);  // the inner step completed nothing
    };
    EXPECT_TRUE(object->queue.ProcessQueue(&done));
    // The outer walk goes on after the nested call and completes 21 in the same step.
    EXPECT_EQ(Completed(), (Completions{{1, 0}, {2, 0}}));
}

TEST_F(CommandQueue, AbortFromACompletionOfTheLastEntryWorks) {
    MakeCaps({20});
    caps[20]->answer = kOvStep_Pending;
    caps[20]->polls = 0;
    bool done = true;
    ASSERT_TRUE(Execute(20, 1, &done));
    bool aborted = false;
    g_onCompletion = [&](const Completion& c) {
        // The same call answers false while another entry remains; here the last entry has already
        // left the queue, so it is accepted with nothing to abort.
        if (c.hostReference == 1) aborted = object->queue.AbortAll();
    };
    EXPECT_TRUE(object->queue.ProcessQueue(&done));
    EXPECT_TRUE(aborted);  // the queue emptied, so it is no longer busy
}

// Step one ends 21, but the mark still waits for 20 ahead of it. Step three ends 20 and then the
// mark. The last two steps run on an empty queue and must add nothing.
TEST_F(CommandQueue, MarkCompletesAfterEveryOperationQueuedBeforeIt) {
    MakeCaps({20, 21});
    caps[20]->answer = caps[21]->answer = kOvStep_Pending;
    caps[20]->polls = 2;
    caps[21]->polls = 0;
    bool done = true;
    ASSERT_TRUE(Execute(20, 1, &done));
    ASSERT_TRUE(Execute(21, 2, &done));
    ASSERT_TRUE(Mark(3));
    for (int i = 0; i < 5; ++i) object->queue.ProcessQueue(&done);
    EXPECT_EQ(Completed(), (Completions{{2, 0}, {1, 0}, {3, 0}}));
}

// The child enumeration (command 13) through the queue.
class EnumChildren : public QueueFixture {
protected:
    void SetUp() override {
        QueueFixture::SetUp();
        // Puts the real enumeration capability into the fakes' class table, so command 13 runs its
        // code against fake children and events.
        g_classes[kOvCLSID_CapEnumChildren] = []() -> IOvUnknown* {
            return static_cast<IOvCapability*>(new COvCapEnumChildren());
        };
    }
    bool Enum(u64 ref, bool* done) { return Execute(0, ref, done, true, kOvTARNCommand_EnumChildren); }
};

TEST_F(EnumChildren, FiresAddChildForTheHighestIdFirst) {
    MakeCaps({}, true);
    object->children.enumerateIds = {4, 9, 2};
    bool done = false;
    EXPECT_TRUE(Enum(1, &done));
    EXPECT_TRUE(done);
    // The ids are listed out of order as 4, 9, 2 and arrive as 9, 4, 2, so the order comes from
    // the command and not from the list. Each pair is the event number 0 and the child id.
    EXPECT_EQ(eventCap->events, (std::vector<std::pair<u32, u64>>{{0, 9}, {0, 4}, {0, 2}}));
    EXPECT_EQ(Completed(), (Completions{{1, 0}}));
    EXPECT_EQ(object->refs, 1);  // the transient capability gave its parent link back
}

TEST_F(EnumChildren, FailuresMapToTheirResults) {
    struct Case {
        const char* name;
        bool eventCap;
        bool installed;
        bool childManager;
        bool enumerateOk;
        i32 result;
    } cases[] = {
        {"no event procedure capability", false, true, true, true, -121},
        {"event procedure not installed", true, false, true, true, -121},
        {"no child manager", true, true, false, true, -121},
        {"enumeration fails with its own error", true, true, true, false, 134},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new object, so no error, capability or child setting carries over from
        // the one before.
        object->Terminate();
        object->Release();
        object = new FakeObject();
        object->AddRef();
        // The old capability went with its object. Null also stands for the case without one,
        // which the checks below rely on.
        eventCap = nullptr;
        g_completions.clear();
        MakeCaps({}, c.eventCap);
        if (eventCap != nullptr) eventCap->installed = c.installed;
        object->hasChildManager = c.childManager;
        object->children.enumerateOk = c.enumerateOk;
        object->children.enumerateIds = {1};
        bool done = true;
        EXPECT_FALSE(Enum(1, &done));
        // The three missing prerequisites share -121, while a failed enumeration keeps the result
        // of its own error, 134.
        EXPECT_EQ(Completed(), (Completions{{1, c.result}}));
        if (eventCap != nullptr) {
            // Child 1 is listed in every case, so an empty record shows that no event goes out
            // before the failure is known.
            EXPECT_TRUE(eventCap->events.empty());
        }
    }
}

TEST_F(EnumChildren, FactoryFailureGivesKind7ForNoMemoryElse5) {
    MakeCaps({}, true);
    bool done = true;
    g_failStatus = kOvE_OutOfMemory;
    EXPECT_FALSE(Enum(1, &done));
    g_failStatus = kOvE_ClassNotRegistered;
    EXPECT_FALSE(Enum(2, &done));
    // The status is global, so it is cleared before anything else creates an object.
    g_failStatus = 0;
    EXPECT_EQ(Completed(), (Completions{{1, -118}, {2, -117}}));
}

}  // namespace
}  // namespace ov::fake
