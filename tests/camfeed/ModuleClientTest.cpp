// The module client layer against a scripted entry point in this process: the wait for pending
// commands, capability lists that change while read, the object tree built from events, and the
// console texts of the progress and UI-request procedures.
#include "camfeed/client/ClientCallbacks.h"
#include "camfeed/client/ModuleClient.h"
#include "contracts/TarnResults.h"
#include <gtest/gtest.h>
#include <deque>
#include <map>
#include <string>
#include <vector>

using namespace ov;
using namespace ov::camfeed;

namespace {

// ---- A scripted module -------------------------------------------------------------------------

struct Call {
    // One call as the entry point received it. Type and id are 0 when the call came without an
    // object record.
    std::uint32_t type, id, command, param, dataType;
};

// Everything the scripted module remembers during one test: the knobs a test sets beforehand and
// the traces it checks afterwards.
struct Script {
    std::vector<Call> calls;
    // Keyed by the record's address, so a record has to stay where it is while its procedure is
    // installed. Uninstalling erases the entry, which lets a test prove that nothing was left
    // behind.
    std::map<const TARNObjectRecord*, TARNCallbackRecord> eventProcs;
    int capCountExtra = 0;  // added to every object's count after the first GetCapInfo
    bool growOnce = false;
    std::int32_t pendingCapGet = 0;  // CapGet answers 1 (pending) when non-zero
    int asyncUntilDone = 0;          // Async calls before the pending command completes
    // 1 means still pending. Another value is returned from each Async call as it is, and the
    // pending command is then never completed by the script.
    std::int32_t asyncAnswer = 1;
    // Non-null exactly while a command is pending; savedRef is the reference that has to be handed
    // back with it.
    TARNCompletionCallback savedCompletion = nullptr;
    std::uint64_t savedRef = 0;
    std::string console;
};
// Entry point, console sink and event procedures are plain function pointers, so they reach the
// current test's script through this global. It must be set before the first call and outlive the
// last one.
Script* g_script = nullptr;

// Callback capabilities on every object, UIRequestProc on the module.
std::uint32_t CountFor(const TARNObjectRecord* o) {
    return (o && o->objectType == kOvTARNObjectType_Module ? 3 : 2) + g_script->capCountExtra;
}

// Children by the parent's type. Items 10 and 11 both have a child 100, so an id is unique only
// among siblings and a lookup has to start from the right parent.
std::vector<std::int32_t> ChildrenOf(const TARNObjectRecord* o) {
    switch (o->objectType) {
    case kOvTARNObjectType_Module:
        return {1};
    case kOvTARNObjectType_Source:
        return {10, 11};
    case kOvTARNObjectType_Item:
        return {100};
    default:
        return {};
    }
}

// Answers one command at once: 0 for success, 1 for pending, a negative code for refusal. The data
// argument carries a pointer as an integer, and its meaning depends on the command.
std::int32_t Run(TARNObjectRecord* o, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                 std::uint64_t data) {
    void* p = reinterpret_cast<void*>(static_cast<std::uintptr_t>(data));
    switch (command) {
    case kOvTARNCommand_Open: {
        auto* r = static_cast<TARNObjectRecord*>(p);
        // Opening goes one level down from the parent, from module to source to item to data
        // object, which relies on the type constants being consecutive in that order. Without a
        // parent the module itself is opened.
        r->objectType = o ? o->objectType + 1 : kOvTARNObjectType_Module;
        r->objectId = o ? param : 0x8000;
        return 0;
    }
    case kOvTARNCommand_Close:
        return 0;
    case kOvTARNCommand_GetCapCount:
        *static_cast<std::uint32_t*>(p) = CountFor(o);
        return 0;
    case kOvTARNCommand_GetCapInfo: {
        // The caller must pass the count that holds right now. A count read before the list grew
        // is refused with -124, and the caller has to ask for the count again.
        if (param != CountFor(o)) return -124;
        auto* info = static_cast<TARNCapInfoRecord*>(p);
        // Five ids are enough for a capCountExtra of up to 2; a larger value would index past the
        // end of this table.
        const std::uint32_t ids[] = {0x0002, 0x0003, 0x0005, 0x9000, 0x9001};
        std::uint32_t skip = 0;
        for (std::uint32_t i = 0; i < param; ++i) {
            // Objects other than the module do not have 0x0005. With three entries such an object
            // gets 0x0002, 0x0003 and then 0x9000, because skip moves the index from 2 to 3.
            if (o->objectType != kOvTARNObjectType_Module && ids[i + skip] == 0x0005) ++skip;
            info[i] = TARNCapInfoRecord{ids[i + skip], kOvTARNCapType_Callback, 0, kOvTARNCapOperation_Set, {}};
        }
        // The entries are already written when the call fails, so a reader must discard them. The
        // next count is one higher, and growOnce is cleared so that the second attempt succeeds.
        if (g_script->growOnce) {  // the list grows between this read and the next count
            g_script->growOnce = false;
            ++g_script->capCountExtra;
            return -124;
        }
        return 0;
    }
    case kOvTARNCommand_CapSet:
        // Capability 0x0003 holds the event procedure. A callback pointer installs a copy of the
        // record, while any other data type removes the procedure. Other capabilities are accepted
        // without effect.
        if (param == 0x0003) {
            if (dataType == kOvTARNDataType_CallbackPtr)
                g_script->eventProcs[o] = *static_cast<TARNCallbackRecord*>(p);
            else
                g_script->eventProcs.erase(o);
        }
        return 0;
    case kOvTARNCommand_CapGet:
        return g_script->pendingCapGet ? 1 : 0;
    // Children are announced by calling the parent's event procedure with event 0 for each id,
    // before this command returns. An object without an installed procedure is refused, so
    // callbacks have to be installed before enumerating.
    case kOvTARNCommand_EnumChildren: {
        auto it = g_script->eventProcs.find(o);
        if (it == g_script->eventProcs.end()) return -121;
        // A copy, because the procedure calls back into the entry point and may change the map,
        // even erase this entry, while the loop is still running.
        const TARNCallbackRecord cb = it->second;
        for (std::int32_t id : ChildrenOf(o))
            reinterpret_cast<TARNEventProc>(cb.proc)(cb.hostRef, 0, static_cast<std::uint32_t>(id));
        return 0;
    }
    default:
        return -127;
    }
}

// Logs the call, then either steps a pending command (Async) or runs a new one. A command that
// finishes at once has its completion called before the return; a pending one has its completion
// and reference kept for a later Async call.
std::int32_t ScriptedEntry(TARNObjectRecord* o, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                           std::uint64_t data, TARNCompletionCallback completion, std::uint64_t ref) {
    // Logged before the command runs, so calls made from inside an event procedure appear after
    // the EnumChildren that caused them.
    g_script->calls.push_back({o ? o->objectType : 0, o ? o->objectId : 0, command, param, dataType});
    if (command == kOvTARNCommand_Async) {
        // With asyncUntilDone at 2, the first Async call lowers it to 1 and answers 1; the second
        // reaches 0, calls the completion with result 0 and returns 0. With asyncAnswer at -5 the
        // completion stays saved.
        if (g_script->savedCompletion && --g_script->asyncUntilDone <= 0 && g_script->asyncAnswer == 1) {
            // Cleared before the call, so a completion that re-enters the entry point cannot be
            // run twice.
            auto done = std::exchange(g_script->savedCompletion, nullptr);
            done(o, kOvTARNCommand_CapGet, 0, 0, 0, g_script->savedRef, 0);
            return 0;
        }
        return g_script->asyncAnswer;
    }
    std::int32_t result = Run(o, command, param, dataType, data);
    if (result == 1) {
        g_script->savedCompletion = completion;
        g_script->savedRef = ref;
    } else if (completion) {
        completion(o, command, param, dataType, data, ref, result);
    }
    return result;
}

void Capture(const char* text) { g_script->console += text; }

class ModuleClient : public ::testing::Test {
protected:
    void SetUp() override {
        g_script = &script;
        client.SetEntryPoint(&ScriptedEntry);
        SetConsoleSink(&Capture);
    }
    // The tree is closed while the entry point is still set, since closing sends commands to the
    // module. The script pointer goes last because both the entry point and the console sink use
    // it.
    void TearDown() override {
        if (module) {
            CloseObjectTree(module);
            DeleteObjectNode(module);
        }
        client.SetEntryPoint(nullptr);
        SetConsoleSink(nullptr);
        SetConsoleInput(nullptr);
        g_script = nullptr;
    }
    // The module object opened and listed, with its procedures installed.
    void OpenModule() {
        // The module is opened by calling the scripted entry directly, without a completion. From
        // there on the client functions do the work, and all these calls are in the log too, which
        // is why some tests clear it.
        module = NewModuleNode(client);
        ASSERT_EQ(ScriptedEntry(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr,
                                reinterpret_cast<std::uintptr_t>(module->record), nullptr, 0),
                  0);
        ASSERT_TRUE(ListCapabilities(module));
        ASSERT_TRUE(InstallCallbacks(module));
    }
    // Type 0 counts the command for objects of every type.
    int Count(std::uint32_t command, std::uint32_t type = 0) const {
        int n = 0;
        for (const Call& c : script.calls) n += c.command == command && (type == 0 || c.type == type);
        return n;
    }
    Script script;
    // Qualified because inside the fixture the bare name ModuleClient means the fixture class
    // itself.
    ov::camfeed::ModuleClient client;
    ObjectNode* module = nullptr;
};

// The scripted completion reports result 0, yet IssueCapGet still returns false: a command that
// had to be waited for counts as failed even when it ends well. Two Async calls show that the wait
// lasted until the completion arrived.
TEST_F(ModuleClient, PendingCommandsAreWaitedForAndCountAsFailure) {
    OpenModule();
    script.pendingCapGet = 1;
    script.asyncUntilDone = 2;
    std::uint32_t value = 0;
    EXPECT_FALSE(
        IssueCapGet(module, 0x9000, kOvTARNDataType_UnsignedPtr, reinterpret_cast<std::uintptr_t>(&value)));
    EXPECT_EQ(Count(kOvTARNCommand_Async), 2);
    EXPECT_EQ(script.savedCompletion, nullptr) << "the wait ended before the command completed";
}

// The answer -5 ends the wait after one Async call, while the module still holds the completion
// and its reference. Whatever the reference points to must therefore outlive IssueCapGet and be
// released by the completion, not by the waiting call.
TEST_F(ModuleClient, ACompletionAfterAnAbandonedWaitFindsItsTicketAlive) {
    OpenModule();
    script.pendingCapGet = 1;
    script.asyncAnswer = -5;  // the module reports a fault while stepping
    EXPECT_FALSE(IssueCapGet(module, 0x9000, kOvTARNDataType_UnsignedPtr, 0));
    EXPECT_EQ(Count(kOvTARNCommand_Async), 1);
    ASSERT_NE(script.savedCompletion, nullptr);
    // Later the module completes the command after all: the ticket takes the result and goes.
    script.savedCompletion(module->record, kOvTARNCommand_CapGet, 0, 0, 0, script.savedRef, -7);
}

// The first count is 3, the read fails with -124 and the count becomes 4; the second count and
// read then agree. The fourth entry is 0x9000. Every scripted capability offers Set only, hence
// the refused Get.
TEST_F(ModuleClient, AListThatGrowsWhileReadIsReadAgainFromTheCount) {
    OpenModule();
    script.growOnce = true;
    script.calls.clear();
    ASSERT_TRUE(ListCapabilities(module));
    EXPECT_EQ(Count(kOvTARNCommand_GetCapCount), 2);
    ASSERT_EQ(module->capabilities.size(), 4u);
    EXPECT_EQ(module->capabilities[3].capId, 0x9000u);
    EXPECT_TRUE(HasCapabilityOperation(module, 0x0005, kOvTARNCapOperation_Set));
    EXPECT_FALSE(HasCapabilityOperation(module, 0x0005, kOvTARNCapOperation_Get));
}

TEST_F(ModuleClient, AddChildEventsBuildTheTreeAndCloseTakesItDownLeavesFirst) {
    OpenModule();
    // The module announces its source: the source is opened and enumerated, its items opened and
    // enumerated, their data objects opened without a further enumeration.
    OnModuleEvent(reinterpret_cast<std::uintptr_t>(module), 0, 1);
    ObjectNode* source = FindChildNode(module, 1);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->children.size(), 2u);
    ObjectNode* item = FindChildNode(source, 10);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(FindChildNode(item, 100), nullptr);
    ASSERT_NE(FindChildNode(FindChildNode(source, 11), 100), nullptr);
    // One source and two items are enumerated, each exactly once. A data object is the lowest
    // level, so enumerating it would be a wasted call.
    EXPECT_EQ(Count(kOvTARNCommand_EnumChildren, kOvTARNObjectType_Source), 1);
    EXPECT_EQ(Count(kOvTARNCommand_EnumChildren, kOvTARNObjectType_Item), 2);
    EXPECT_EQ(Count(kOvTARNCommand_EnumChildren, kOvTARNObjectType_DataObject), 0);
    EXPECT_EQ(script.console, "");

    // A capability change on a data object lists its capabilities again and prints nothing.
    ObjectNode* data = FindChildNode(item, 100);
    // The data object was already listed when it was opened, so the check is for one more count
    // than before rather than for a fixed number.
    const int counts = Count(kOvTARNCommand_GetCapCount, kOvTARNObjectType_DataObject);
    OnDataEvent(reinterpret_cast<std::uintptr_t>(data), 4, 0x0002);
    EXPECT_EQ(Count(kOvTARNCommand_GetCapCount, kOvTARNObjectType_DataObject), counts + 1);
    EXPECT_EQ(data->capabilities.size(), 2u);
    EXPECT_EQ(script.console, "");

    // RemoveChild of one item closes its data object first, then the item.
    script.calls.clear();
    // Event 1 with id 11 removes that item. The node is destroyed, so pointers to it or to its
    // data object must not be used afterwards.
    OnSourceEvent(reinterpret_cast<std::uintptr_t>(source), 1, 11);
    EXPECT_EQ(FindChildNode(source, 11), nullptr);
    std::vector<std::uint32_t> closed;
    for (const Call& c : script.calls)
        if (c.command == kOvTARNCommand_Close) closed.push_back(c.type);
    EXPECT_EQ(closed, (std::vector<std::uint32_t>{kOvTARNObjectType_DataObject, kOvTARNObjectType_Item}));

    // The whole tree: data object, item, source, module, each with its procedures removed first.
    script.calls.clear();
    // Item 11 is gone by now, so one object of each type remains and four Close calls are
    // expected, children before parents.
    ASSERT_TRUE(CloseObjectTree(module));
    closed.clear();
    for (const Call& c : script.calls)
        if (c.command == kOvTARNCommand_Close) closed.push_back(c.type);
    EXPECT_EQ(closed, (std::vector<std::uint32_t>{kOvTARNObjectType_DataObject, kOvTARNObjectType_Item,
                                                  kOvTARNObjectType_Source, kOvTARNObjectType_Module}));
    // Covers the removed item 11 and its data object as well, since their entries would still be
    // in the map.
    EXPECT_TRUE(script.eventProcs.empty()) << "an event procedure left installed";
    // Closing drops the module's record and children but keeps the module node, which TearDown
    // then deletes.
    EXPECT_EQ(module->record, nullptr);
    EXPECT_TRUE(module->children.empty());
}

TEST_F(ModuleClient, EventTextsByObjectKind) {
    OpenModule();
    const auto ref = reinterpret_cast<std::uintptr_t>(module);
    // The expected text takes 0x2A from the third field and 0x3 from the fourth. Event 266 passes
    // the address of this record as its data, so the record must live until the loop ends.
    TARNEventParamRecord params{266, 2, 0x2A, 0x3};
    // The same event number means different things by procedure: 265 is a new video object for a
    // source but unknown to the module, and 5 is silent for an item but reported as unsupported
    // for a data object. The module's reference is used for all of them.
    struct Case {
        std::int32_t (*proc)(std::uint64_t, std::uint32_t, std::uint64_t);
        std::uint32_t event;
        std::uint64_t data;
        const char* text;
    } cases[] = {
        {&OnModuleEvent, 2, 0, "Event_WarmingUp to Module object is not supported.\n\n"},
        {&OnItemEvent, 3, 0, "Event_WarmedUp to Item object is not supported.\n\n"},
        {&OnDataEvent, 0, 5, "Event_AddChild to Data object is not supported.\n\n"},
        {&OnModuleEvent, 6, 0x8247, "The value of Capability(CapID=0x8247) was changed.\n"},
        {&OnModuleEvent, 265, 7, "Detected unknown Event to the Module object.\n\n"},
        {&OnSourceEvent, 265, 0x1F, "a Video object(ID=0x1F) added in card.\n"},
        {&OnSourceEvent, 266, reinterpret_cast<std::uintptr_t>(&params),
         "Recording was Interrupted (ErrorID=0x2A, RecordType=0x3).\n"},
        {&OnSourceEvent, 277, 1, "MovieRecordComplete Event(ExternalDevice Recording)\r\n"},
        {&OnSourceEvent, 279, 9, "MovieRecordComplete Event(Unknown parameter)\r\n"},
        {&OnSourceEvent, 264, 0, ""},
        {&OnItemEvent, 5, 0, ""},
        {&OnDataEvent, 5, 0, "Event_OrphanedChildren to Data object is not supported.\n\n"},
        {&OnDataEvent, 999, 0, "Detected unknown Event to the Data object.\n\n"},
    };
    for (const Case& c : cases) {
        script.console.clear();
        c.proc(ref, c.event, c.data);
        EXPECT_EQ(script.console, c.text) << "event " << c.event;
    }
}

TEST_F(ModuleClient, ProgressBarGrowsByFiftyColumns) {
    OnProgress(0, 0, 0, 0, 100);
    EXPECT_EQ(
        script.console,
        "\n0       20        40        60        80        100\n---------+---------+---------+---------+---------+\n");
    script.console.clear();
    OnProgress(0, 0, 0, 25, 100);
    EXPECT_EQ(script.console, std::string(13, ']'));
    script.console.clear();
    OnProgress(0, 0, 0, 50, 100);
    EXPECT_EQ(script.console, std::string(12, ']'));
    script.console.clear();
    OnProgress(0, 0, 0, 50, 100);
    EXPECT_EQ(script.console, "");
    // The other half of the bar, 50 - 25 = 25 columns, and a line end because the total is
    // reached.
    OnProgress(0, 0, 0, 100, 100);
    EXPECT_EQ(script.console, std::string(25, ']') + "\n");
    script.console.clear();
    // A total of 0 gives no percentage, so a single mark is printed instead of a bar.
    OnProgress(0, 0, 0, 0, 0);
    EXPECT_EQ(script.console, "o");
}

// The words still to be typed. The input hook is a plain function, so it finds them through this
// pointer; an empty queue reads as the end of input.
std::deque<std::string>* g_words = nullptr;
bool ScriptedInput(std::string& word) {
    if (!g_words || g_words->empty()) return false;
    word = g_words->front();
    g_words->pop_front();
    return true;
}

TEST_F(ModuleClient, UIRequestsReadAnswersAndFallBackToTheDefaultWithoutInput) {
    std::deque<std::string> words;
    g_words = &words;
    SetConsoleInput(&ScriptedInput);
    // Answers are 1 for OK, 2 for Cancel, 3 for Yes and 4 for No. The first letter decides, in
    // either case, and a letter the kind does not offer leads to another read. Reading stops at
    // the first valid word, so "No", "y" leaves one word behind.
    struct Case {
        std::uint32_t kind, defaultAnswer;
        std::vector<std::string> input;
        std::uint32_t answer;
        size_t wordsLeft;
    } cases[] = {
        {2, 4, {"yes"}, 3, 0}, {2, 3, {"No", "y"}, 4, 1}, {3, 3, {"?", "cancel"}, 2, 0},
        {1, 2, {"ok"}, 1, 0},  {0, 1, {"x", "o"}, 1, 0},  {7, 1, {"y"}, 0, 1},  // an unknown kind reads nothing
        {2, 4, {}, 4, 0},                                                       // input ended: the request's default
        {1, 2, {"z"}, 2, 0},                                                    // asked again, then input ends
    };
    for (const Case& c : cases) {
        words.assign(c.input.begin(), c.input.end());
        TARNUIRequestRecord request{c.kind, c.defaultAnswer, 0, "Format the card?", "", 0, 0};
        script.console.clear();
        EXPECT_EQ(OnUIRequest(0, &request), c.answer) << "kind " << c.kind;
        EXPECT_EQ(words.size(), c.wordsLeft) << "kind " << c.kind;
        // A search backwards from position 0 can match only there, so this checks that the output
        // starts with the request's text.
        EXPECT_EQ(script.console.rfind("\nFormat the card?\n", 0), 0u);
    }
    // The default here is 3, so the expected 4 can only come from the typed word. This time the
    // whole output is compared, key help and input mark included.
    words.assign({"n"});
    TARNUIRequestRecord request{2, 3, 0, "", "", 0, 0};
    script.console.clear();
    EXPECT_EQ(OnUIRequest(0, &request), 4u);
    EXPECT_EQ(script.console, "\nPress 'Y' or 'N' key. ('Y': Yes   'N': No)\n>");
    // The queue is a local variable, so the global must not keep pointing at it after the test.
    g_words = nullptr;
}

}  // namespace

namespace {

// Two hosts in one process, each with its own module: one's failure and close leave the other's entry
// point, objects and last result alone.
std::int32_t AnswerGets(TARNObjectRecord*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint64_t,
                        TARNCompletionCallback, std::uint64_t) {
    // Answers success to every command, not just gets, and never calls the completion.
    return 0;
}
std::int32_t RefuseGets(TARNObjectRecord*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint64_t,
                        TARNCompletionCallback, std::uint64_t) {
    return kOvTARNResult_DeviceRemoved;
}

// The first client succeeds before the second fails, so a last result shared between them would be
// overwritten and show up as DeviceRemoved in the first.
TEST(ModuleClients, EachHostsEntryPointAndLastResultAreItsOwn) {
    ov::camfeed::ModuleClient first, second;
    first.SetEntryPoint(&AnswerGets);
    second.SetEntryPoint(&RefuseGets);
    ObjectNode* firstModule = NewModuleNode(first);
    ObjectNode* secondModule = NewModuleNode(second);
    ASSERT_NE(firstModule, nullptr);
    ASSERT_NE(secondModule, nullptr);
    ObjectNode* firstSource = NewObjectNode(1, firstModule);
    ASSERT_NE(firstSource, nullptr);
    EXPECT_EQ(firstSource->client, &first) << "a child belongs to its parent's client";
    // The test links the child to its parent itself, and at the end it deletes only the two module
    // nodes.
    firstModule->children.push_back(firstSource);

    EXPECT_TRUE(IssueCapGet(firstSource, 0x9000, kOvTARNDataType_Null, 0));
    EXPECT_FALSE(IssueCapGet(secondModule, 0x9000, kOvTARNDataType_Null, 0));
    EXPECT_EQ(second.LastResult(), kOvTARNResult_DeviceRemoved);
    EXPECT_EQ(first.LastResult(), 0) << "the other host's failure became this one's";

    // The second host gives its module up.
    second.SetEntryPoint(nullptr);
    // Without an entry point a command fails instead of being sent. The first client's pointer,
    // object and result are checked right afterwards for side effects.
    EXPECT_FALSE(IssueCapGet(secondModule, 0x9000, kOvTARNDataType_Null, 0));
    EXPECT_EQ(first.EntryPoint(), &AnswerGets);
    EXPECT_TRUE(IssueCapGet(firstSource, 0x9000, kOvTARNDataType_Null, 0));
    EXPECT_EQ(first.LastResult(), 0);

    DeleteObjectNode(firstModule);
    DeleteObjectNode(secondModule);
}

}  // namespace
