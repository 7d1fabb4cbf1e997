// The host's view of the module, in process: TARNEntryPoint with CamletB's real class table, the
// module object and its capabilities, and fakes linked in for the device control, sources and
// items (ModuleFakes). Tests marked "real facade" move to framework_entry_test when the device
// control is built into the module file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "contracts/TarnResults.h"
#include "framework/module/EntryClock.h"
#include "framework/registry/ModuleRegistry.h"
#include "tests/framework/EntryHost.h"
#include "tests/framework/ModuleFakes.h"

// Drives the module through its one C entry point and checks what a host can observe: return
// codes, records written back, completion calls and events. A test opens a module record, opens
// sources and items by passing the parent's record, sends commands, and closes what it opened,
// since TearDown fails on whatever is still alive or registered. Completions and events collect in
// g_completions and g_events, so tests clear these just before the step they measure. Globals such
// as g_world, g_pendingPolls and g_asyncFailId steer the fakes, and g_now is the time the entry
// code sees.
extern "C" std::int32_t TARNEntryPoint(ov::TARNObjectRecord* object, std::uint32_t command, std::uint32_t param,
                                       std::uint32_t dataType, std::uint64_t data,
                                       ov::TARNCompletionCallback completion, std::uint64_t hostReference);

namespace ov::modtest {
namespace {

using hosttest::BlankRecord;
using hosttest::g_completions;
using hosttest::g_events;
using hosttest::Ptr;
using hosttest::RecordCompletion;
using hosttest::RecordEvent;

// Sent with every call as the call's own reference. It differs from the references in the records
// (0x600D for a module, 0x700 plus the id for a child), so a mix-up of the two would show.
constexpr std::uint64_t kHostRef = 0x5151;

// Milliseconds, moved only by the tests. Nothing advances it during a call, so two commands in a
// row happen at the same instant unless a test adds to it.
u32 g_now = 1000;
u32 TestClock() { return g_now; }

// Returns the direct answer of the call, while the completion's answer for the same call lands in
// g_completions. Tests compare the two, because a host may rely on either.
i32 Entry(TARNObjectRecord* object, u32 command, u32 param, u32 dataType, std::uint64_t data,
          bool withCompletion = true) {
    return TARNEntryPoint(object, command, param, dataType, data, withCompletion ? &RecordCompletion : nullptr,
                          kHostRef);
}

class ModuleHostTest : public ::testing::Test {
protected:
    // The test clock goes in before any module is opened, so that spacing between event polls is
    // counted from 1000 and not from real time.
    void SetUp() override {
        Reset();
        g_completions.clear();
        g_events.clear();
        g_now = 1000;
        SetEntryClock(&TestClock);
    }
    // Also runs after a test that stopped at a failed ASSERT. Its closing calls were skipped then,
    // so complaints from here can be mere consequences of the first failure.
    void TearDown() override {
        SetEntryClock(nullptr);
        EXPECT_EQ(g_liveNodes, 0) << "source or item objects left alive";
        EXPECT_EQ(g_world.liveControls, 0) << "device controls left alive";
        EXPECT_TRUE(ModuleRegistryMap().empty()) << "a module left registered";
    }

    // Opens a module into the record; answers its id.
    u32 OpenModule(TARNObjectRecord& module) {
        module = BlankRecord(0x600D);
        // A null object is what makes Open create a module rather than a child. This is an EXPECT
        // because ASSERT needs a function returning void; if Open fails, the id returned is just
        // what the blank record held.
        EXPECT_EQ(Entry(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module)), 0);
        return module.objectId;
    }
    // The id travels as the param, and the parent's record decides the kind: a module opens
    // sources, a source opens items. Id 5 gives the child host reference 0x705. The result is
    // handed back unchecked because some tests expect a refusal.
    i32 Open(TARNObjectRecord& parent, TARNObjectRecord& child, u32 id) {
        child = BlankRecord(0x700 + id);
        return Entry(&parent, kOvTARNCommand_Open, id, kOvTARNDataType_ObjectPtr, Ptr(&child));
    }
    i32 Close(TARNObjectRecord& record) { return Entry(&record, kOvTARNCommand_Close, 0, 0, 0); }
    // On a module this walks the whole open tree, on a source only that source and its items. It
    // answers Pending as long as a queued operation is unfinished.
    i32 Async(TARNObjectRecord& record) { return Entry(&record, kOvTARNCommand_Async, 0, 0, 0); }
    // The callback record dies with this helper, yet later events still arrive with ref, so the
    // module has to copy the record and not keep its address. A failed ASSERT here leaves only the
    // helper; the test goes on.
    void InstallEventProc(TARNObjectRecord& record, std::uint64_t ref) {
        TARNCallbackRecord callback{reinterpret_cast<void*>(&RecordEvent), ref};
        ASSERT_EQ(Entry(&record, kOvTARNCommand_CapSet, 3, kOvTARNDataType_CallbackPtr, Ptr(&callback)), 0);
    }
    // Keeps the order of arrival, so comparing the result with a list checks the order of the
    // announcements as well as their ids.
    std::vector<std::uint64_t> AddChildEvents(std::uint64_t ref) {
        std::vector<std::uint64_t> ids;
        for (const auto& e : g_events) {
            if (e.event == kOvTARNEvent_AddChild && e.hostRef == ref) ids.push_back(e.data);
        }
        return ids;
    }
};

// ---- Open and Close of modules ------------------------------------------------------------------

TEST_F(ModuleHostTest, ModuleOpenFillsTheRecordAndCompletesOnceWithoutARecord) {
    // Opens by hand instead of through OpenModule, so that the record and the first completion can
    // be looked at in full.
    TARNObjectRecord module = BlankRecord(0x600D);
    ASSERT_EQ(Entry(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module)), 0);
    EXPECT_EQ(module.objectType, kOvTARNObjectType_Module);
    EXPECT_EQ(module.hostRef, 0x600Du);
    EXPECT_NE(module.moduleRef, nullptr);
    ASSERT_EQ(g_completions.size(), 1u);
    // The command was sent to no object, so the completion names none either. The host recognises
    // the new module by the data value, the address of its record.
    EXPECT_EQ(g_completions[0].object, nullptr);
    EXPECT_EQ(g_completions[0].command, kOvTARNCommand_Open);
    EXPECT_EQ(g_completions[0].data, Ptr(&module));
    EXPECT_EQ(g_completions[0].result, 0);
    EXPECT_EQ(g_world.opens, 1);

    g_completions.clear();
    EXPECT_EQ(Close(module), 0);
    // Close wipes the module's reference from the host's record. That is how a second Close on the
    // same record can be told from a valid one.
    EXPECT_EQ(module.moduleRef, nullptr);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, 0);
    EXPECT_EQ(g_world.closes, 1);
}

// Compares ids only with each other, so it does not matter where counting starts. If the first
// module gets n, the second gets n+1 and the third n+2, although n was given up before the third
// was opened.
TEST_F(ModuleHostTest, ModuleIdsCountUpAndAreNeverReused) {
    TARNObjectRecord first{}, second{}, third{};
    const u32 a = OpenModule(first);
    const u32 b = OpenModule(second);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(Close(first), 0);
    const u32 c = OpenModule(third);
    EXPECT_EQ(c, b + 1);
    EXPECT_EQ(Close(second), 0);
    EXPECT_EQ(Close(third), 0);
    EXPECT_EQ(Close(third), kOvTARNResult_Unexpected) << "a closed record names no object";
}

// Real facade: the module file's Open answers the device layer's failure once the facade is in.
TEST_F(ModuleHostTest, ModuleOpenWhoseDeviceLayerFailsLeavesNothingBehind) {
    g_world.openFailKind = 8;  // the camera layer is gone
    TARNObjectRecord module = BlankRecord(0x600D);
    // A copy from before the call: a failed Open must leave every field of the host's record as it
    // was, the filler included.
    const TARNObjectRecord before = module;
    EXPECT_EQ(Entry(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module)), 134);
    EXPECT_EQ(std::memcmp(&module, &before, sizeof module), 0);
    // Failure completes too, and exactly once, with the same 134 that the call returns.
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, 134);
    // TearDown: no device control alive, nothing registered.
}

TEST_F(ModuleHostTest, OpenChecksItsDataType) {
    TARNObjectRecord module{};
    // The module has to be open for the checks on children, since a child's Open is sent to its
    // parent's record.
    OpenModule(module);
    TARNObjectRecord child = BlankRecord(1);
    EXPECT_EQ(Entry(&module, kOvTARNCommand_Open, 5, kOvTARNDataType_Null, Ptr(&child)), kOvTARNResult_WrongDataType);
    EXPECT_EQ(Entry(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_GenericPtr, Ptr(&child)),
              kOvTARNResult_WrongDataType);
    // The data type is right and only the address is zero, so the answer changes from
    // WrongDataType to Unexpected.
    EXPECT_EQ(Entry(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, 0), kOvTARNResult_Unexpected);
    EXPECT_EQ(Entry(&module, kOvTARNCommand_GetParent, 0, kOvTARNDataType_ObjectPtr, Ptr(&child)),
              kOvTARNResult_Unexpected)
        << "a module has no parent";
    // An open object but a command it does not take: NotSupported, as distinct from the Unexpected
    // given above for a missing address or parent.
    EXPECT_EQ(Entry(&module, 15, 0, 0, 0), kOvTARNResult_NotSupported);
    EXPECT_EQ(Close(module), 0);
}

// ---- Capabilities of the module -----------------------------------------------------------------

struct CapRow {
    u32 id;
    u32 type;
    u32 operations;
    const char* text;
};
// Rows stand in ascending id order because the test compares them with the answer index by index.
// A capability added to the module needs a row at its sorted place here, and the counts of 8 in
// the test must grow with it.
constexpr CapRow kModuleCaps[] = {
    {1, kOvTARNCapType_Unsigned, kOvTARNCapOperation_Get, "Async Rate"},
    {3, kOvTARNCapType_Callback, kOvTARNCapOperation_Get | kOvTARNCapOperation_Set, "Event Proc"},
    {5, kOvTARNCapType_Callback, kOvTARNCapOperation_Get | kOvTARNCapOperation_Set, "UI Request Proc"},
    {6, kOvTARNCapType_Boolean, kOvTARNCapOperation_Get, "Is Alive"},
    {7, kOvTARNCapType_Enum, kOvTARNCapOperation_Get | kOvTARNCapOperation_GetArray, "Children"},
    {9, kOvTARNCapType_String, kOvTARNCapOperation_Get, "Name"},
    {54, kOvTARNCapType_Unsigned, kOvTARNCapOperation_Get, "ModuleType"},
    {58, kOvTARNCapType_Unsigned, kOvTARNCapOperation_Get, "Version"},
};

TEST_F(ModuleHostTest, CapabilityCountAndDescriptionsInAscendingIdOrder) {
    TARNObjectRecord module{};
    OpenModule(module);
    std::uint32_t count = 0;
    ASSERT_EQ(Entry(&module, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(&count)), 0);
    ASSERT_EQ(count, 8u);

    std::vector<TARNCapInfoRecord> infos(8);
    // Filled with a pattern so that any write by the refused call would show in the comparison
    // with untouched.
    std::memset(infos.data(), 0xCD, sizeof(TARNCapInfoRecord) * infos.size());
    const std::vector<TARNCapInfoRecord> untouched = infos;
    g_completions.clear();
    // The param is the number of records the host has room for. With 7 for 8 capabilities the call
    // is refused whole; it does not fill the first seven.
    EXPECT_EQ(Entry(&module, kOvTARNCommand_GetCapInfo, 7, kOvTARNDataType_CapInfoPtr, Ptr(infos.data())),
              kOvTARNResult_SizeMismatch);
    EXPECT_EQ(std::memcmp(infos.data(), untouched.data(), sizeof(TARNCapInfoRecord) * 8), 0);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, kOvTARNResult_SizeMismatch);

    ASSERT_EQ(Entry(&module, kOvTARNCommand_GetCapInfo, 8, kOvTARNDataType_CapInfoPtr, Ptr(infos.data())), 0);
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(kModuleCaps[i].text);
        EXPECT_EQ(infos[i].capId, kModuleCaps[i].id);
        EXPECT_EQ(infos[i].capType, kModuleCaps[i].type);
        EXPECT_EQ(infos[i].visibility, 1u);
        EXPECT_EQ(infos[i].operations, kModuleCaps[i].operations);
        EXPECT_STREQ(infos[i].description, kModuleCaps[i].text);
    }
    EXPECT_EQ(Close(module), 0);
}

// The same variable takes three different numbers in turn (500, 2, 0x03010000), so a read that
// wrote nothing would be caught by the next comparison.
TEST_F(ModuleHostTest, FixedValuesOfTheModule) {
    TARNObjectRecord module{};
    OpenModule(module);
    std::uint32_t value = 0;
    EXPECT_EQ(Entry(&module, kOvTARNCommand_CapGet, 1, kOvTARNDataType_UnsignedPtr, Ptr(&value)), 0);
    EXPECT_EQ(value, 500u);
    EXPECT_EQ(Entry(&module, kOvTARNCommand_CapGet, 54, kOvTARNDataType_UnsignedPtr, Ptr(&value)), 0);
    EXPECT_EQ(value, 2u);
    EXPECT_EQ(Entry(&module, kOvTARNCommand_CapGet, 58, kOvTARNDataType_UnsignedPtr, Ptr(&value)), 0);
    EXPECT_EQ(value, 0x03010000u);
    char name[256] = {};
    EXPECT_EQ(Entry(&module, kOvTARNCommand_CapGet, 9, kOvTARNDataType_StringPtr, Ptr(name)), 0);
    EXPECT_STREQ(name, "Plover Module");
    // Starts at 7, which is neither true nor false, so the 1 afterwards proves that the call wrote
    // it. The value is a single byte.
    std::uint8_t alive = 7;
    EXPECT_EQ(Entry(&module, kOvTARNCommand_CapGet, 6, kOvTARNDataType_BooleanPtr, Ptr(&alive)), 0);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(Close(module), 0);
}

struct RefusedCommand {
    const char* name;
    u32 command;
    u32 capability;
    u32 dataType;
    i32 expected;
};
// Two refusals are kept apart. WrongDataType means the capability takes the command but not this
// data type, as with CapGet of capability 1 and data type 3. NotSupported means it does not take
// the command at all, as with CapSet of capability 1 even with a fitting type, or that the module
// has no such capability, as with 2.
constexpr RefusedCommand kRefused[] = {
    {"CapSet of a callback with data type 12", kOvTARNCommand_CapSet, 3, 12, kOvTARNResult_WrongDataType},
    {"CapGet of a callback with data type 0", kOvTARNCommand_CapGet, 5, 0, kOvTARNResult_WrongDataType},
    {"CapStart of a callback", kOvTARNCommand_CapStart, 3, kOvTARNDataType_CallbackPtr, kOvTARNResult_NotSupported},
    {"CapGet of the async rate with data type 3", kOvTARNCommand_CapGet, 1, 3, kOvTARNResult_WrongDataType},
    {"CapSet of the async rate", kOvTARNCommand_CapSet, 1, kOvTARNDataType_UnsignedPtr, kOvTARNResult_NotSupported},
    {"CapSet of the name", kOvTARNCommand_CapSet, 9, kOvTARNDataType_StringPtr, kOvTARNResult_NotSupported},
    {"CapGetDefault of the version", kOvTARNCommand_CapGetDefault, 58, kOvTARNDataType_UnsignedPtr,
     kOvTARNResult_NotSupported},
    {"CapGet of is alive with data type 6", kOvTARNCommand_CapGet, 6, kOvTARNDataType_UnsignedPtr,
     kOvTARNResult_WrongDataType},
    {"CapSet of children", kOvTARNCommand_CapSet, 7, kOvTARNDataType_EnumPtr, kOvTARNResult_NotSupported},
    {"a capability the module lacks", kOvTARNCommand_CapGet, 2, kOvTARNDataType_CallbackPtr,
     kOvTARNResult_NotSupported},
};

TEST_F(ModuleHostTest, RefusedCapabilityCommandsCompleteWithTheirResult) {
    TARNObjectRecord module{};
    OpenModule(module);
    for (const RefusedCommand& c : kRefused) {
        SCOPED_TRACE(c.name);
        g_completions.clear();
        // Gives every row a real address, so that a refusal comes from the command or its data
        // type and not from a zero pointer.
        unsigned char buffer[64] = {};
        EXPECT_EQ(Entry(&module, c.command, c.capability, c.dataType, Ptr(buffer)), c.expected);
        ASSERT_EQ(g_completions.size(), 1u);
        EXPECT_EQ(g_completions[0].result, c.expected);
        // The param comes back unchanged even on refusal, so the host can tell which capability
        // the completion belongs to.
        EXPECT_EQ(g_completions[0].param, c.capability);
    }
    EXPECT_EQ(Close(module), 0);
}

TEST_F(ModuleHostTest, CallbacksAreInstalledReadBackAndRemoved) {
    TARNObjectRecord module{};
    OpenModule(module);
    // Both callback capabilities must behave alike. Their references differ (0xAA03 and 0xAA05),
    // so each round reads back a value of its own.
    for (u32 capability : {3u, 5u}) {
        SCOPED_TRACE(capability);
        TARNCallbackRecord installed{reinterpret_cast<void*>(&RecordEvent), 0xAA00 + capability};
        ASSERT_EQ(Entry(&module, kOvTARNCommand_CapSet, capability, kOvTARNDataType_CallbackPtr, Ptr(&installed)), 0);
        TARNCallbackRecord read{};
        ASSERT_EQ(Entry(&module, kOvTARNCommand_CapGet, capability, kOvTARNDataType_CallbackPtr, Ptr(&read)), 0);
        EXPECT_EQ(read.proc, installed.proc);
        EXPECT_EQ(read.hostRef, installed.hostRef);

        // Differs from the installed record in both fields, so a refused set that still stored
        // something would show in the next read.
        TARNCallbackRecord other{reinterpret_cast<void*>(&RecordCompletion), 1};
        EXPECT_EQ(Entry(&module, kOvTARNCommand_CapSet, capability, 12, Ptr(&other)), kOvTARNResult_WrongDataType);
        ASSERT_EQ(Entry(&module, kOvTARNCommand_CapGet, capability, kOvTARNDataType_CallbackPtr, Ptr(&read)), 0);
        EXPECT_EQ(read.proc, installed.proc) << "a refused set changed the procedure";

        // Removing is a CapSet with the Null data type and no data, not a callback record with an
        // empty procedure.
        ASSERT_EQ(Entry(&module, kOvTARNCommand_CapSet, capability, kOvTARNDataType_Null, 0), 0);
        // Puts a non-null pointer in first; otherwise the null procedure read next might just be
        // left over from the variable.
        read = {&read, 0};
        ASSERT_EQ(Entry(&module, kOvTARNCommand_CapGet, capability, kOvTARNDataType_CallbackPtr, Ptr(&read)), 0);
        EXPECT_EQ(read.proc, nullptr);
        EXPECT_EQ(read.hostRef, installed.hostRef) << "removing keeps the last reference";
    }
    EXPECT_EQ(Close(module), 0);
}

// Real facade: the cameras come from the simulated transport then.
TEST_F(ModuleHostTest, ChildrenCapabilityListsTheConnectedCameras) {
    // Given in descending order on purpose: the ids must come out ascending, 4 and then 9.
    g_world.cameras = {9, 4};
    TARNObjectRecord module{};
    OpenModule(module);
    TARNEnumRecord children{};
    // One slot more than there are cameras. The third must keep its 0xEE, which shows that the
    // module writes no further than its count.
    std::uint32_t ids[3] = {0xEE, 0xEE, 0xEE};
    children.elements = ids;
    // CapGet describes the list only: kind, count and element size. The host's elements pointer
    // stays as it was, and the ids are written by CapGetArray alone, which is why ids[0] is still
    // 0xEE further down.
    ASSERT_EQ(Entry(&module, kOvTARNCommand_CapGet, 7, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
    EXPECT_EQ(children.elementKind, kOvTARNEnumElement_Unsigned);
    EXPECT_EQ(children.elementCount, 2u);
    EXPECT_EQ(children.elementSize, 4u);
    EXPECT_EQ(children.elements, ids);

    // Room for 3 is refused although 2 would fit. The count must equal the number of cameras
    // exactly, so a host has to ask again when a camera comes or goes between the two calls.
    children.elementCount = 3;
    EXPECT_EQ(Entry(&module, kOvTARNCommand_CapGetArray, 7, kOvTARNDataType_EnumPtr, Ptr(&children)),
              kOvTARNResult_SizeMismatch);
    EXPECT_EQ(ids[0], 0xEEu);
    children.elementCount = 2;
    ASSERT_EQ(Entry(&module, kOvTARNCommand_CapGetArray, 7, kOvTARNDataType_EnumPtr, Ptr(&children)), 0);
    EXPECT_EQ(ids[0], 4u);
    EXPECT_EQ(ids[1], 9u);
    EXPECT_EQ(ids[2], 0xEEu);
    EXPECT_EQ(Close(module), 0);
}

// ---- Async: the walk, the announcement of cameras, queued operations -------------------------------

// Real facade: the announcement needs connected cameras.
TEST_F(ModuleHostTest, AsyncOnAModuleWithoutAnOpenSourceAnnouncesEveryCameraEachTime) {
    g_world.cameras = {7, 3};
    TARNObjectRecord module{};
    OpenModule(module);
    EXPECT_EQ(Async(module), 0);
    EXPECT_TRUE(g_events.empty()) << "no event procedure, no announcement";
    InstallEventProc(module, 0xE1);
    // Two rounds show that announcing is repeated on each Async and is not limited to cameras that
    // are new since the last one.
    for (int round = 0; round < 2; ++round) {
        g_events.clear();
        g_completions.clear();
        EXPECT_EQ(Async(module), 0);
        EXPECT_EQ(AddChildEvents(0xE1), (std::vector<std::uint64_t>{3, 7}));
        ASSERT_EQ(g_completions.size(), 1u);
        EXPECT_EQ(g_completions[0].command, kOvTARNCommand_Async);
        EXPECT_EQ(g_completions[0].result, 0);
    }

    TARNObjectRecord source{};
    ASSERT_EQ(Open(module, source, 3), 0);
    g_events.clear();
    // Remembered to show that with a source open the module does not even enumerate the cameras,
    // rather than enumerating and keeping quiet.
    const int enumerations = g_world.enumerations;
    EXPECT_EQ(Async(module), 0);
    EXPECT_TRUE(AddChildEvents(0xE1).empty()) << "an open source stops the announcements";
    EXPECT_EQ(g_world.enumerations, enumerations);
    EXPECT_EQ(Close(source), 0);
    EXPECT_EQ(Close(module), 0);
}

TEST_F(ModuleHostTest, AsyncWalksTheOpenTreeInPostOrder) {
    TARNObjectRecord module{}, source5{}, source2{}, item8{}, item1{};
    OpenModule(module);
    // Sources are opened as 5, 2 and items as 8, 1, so that ascending order in the log cannot come
    // from the order of opening.
    ASSERT_EQ(Open(module, source5, 5), 0);
    EXPECT_EQ(source5.objectType, kOvTARNObjectType_Source);
    EXPECT_EQ(source5.objectId, 5u);
    EXPECT_EQ(source5.hostRef, 0x705u);
    ASSERT_EQ(Open(module, source2, 2), 0);
    ASSERT_EQ(Open(source5, item8, 8), 0);
    ASSERT_EQ(Open(source5, item1, 1), 0);
    EXPECT_EQ(item8.objectType, kOvTARNObjectType_Item);
    EXPECT_EQ(item8.objectId, 8u);

    g_log.clear();
    EXPECT_EQ(Async(module), 0);
    // Entries read type:id, with 1 for a source and 2 for an item. Source 2 has no items and comes
    // first; then items 1 and 8 of source 5, and source 5 itself after them.
    EXPECT_EQ(g_log, (std::vector<std::string>{"async 1:2", "async 2:1", "async 2:8", "async 1:5"}));

    g_log.clear();
    EXPECT_EQ(Async(source5), 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"async 2:1", "async 2:8", "async 1:5"}));

    // Children go before their parents. Closing a parent first would orphan whatever is still open
    // below it.
    for (TARNObjectRecord* r : {&item1, &item8, &source5, &source2, &module}) EXPECT_EQ(Close(*r), 0);
}

TEST_F(ModuleHostTest, AFailedStepInTheWalkEndsAsyncWithItsMappedResult) {
    TARNObjectRecord module{}, source{}, item{};
    OpenModule(module);
    ASSERT_EQ(Open(module, source, 4), 0);
    ASSERT_EQ(Open(source, item, 6), 0);
    // Makes the fake item fail its step with error kind 3. Items come before their source, so
    // source 4 is never reached and leaves no entry in the log.
    g_asyncFailId = 6;
    g_log.clear();
    g_completions.clear();
    EXPECT_EQ(Async(module), kOvTARNResult_BadValue);  // kind 3
    EXPECT_EQ(g_log, (std::vector<std::string>{"async 2:6"})) << "the walk stops at the failed child";
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, kOvTARNResult_BadValue);
    g_asyncFailId = 0;
    for (TARNObjectRecord* r : {&item, &source, &module}) EXPECT_EQ(Close(*r), 0);
}

TEST_F(ModuleHostTest, AQueuedOperationKeepsAsyncPendingUntilItCompletes) {
    TARNObjectRecord module{}, source{};
    OpenModule(module);
    ASSERT_EQ(Open(module, source, 1), 0);
    // The operation survives two polls: CapStart answers Pending, the first two Async calls use
    // the polls up, and the third finds it done and answers 0.
    g_pendingPolls = 2;
    g_completions.clear();
    EXPECT_EQ(Entry(&source, kOvTARNCommand_CapStart, kPendingCapId, kOvTARNDataType_Null, 0), kOvTARNResult_Pending);
    EXPECT_TRUE(g_completions.empty());
    EXPECT_EQ(Async(module), kOvTARNResult_Pending);
    EXPECT_EQ(Async(module), kOvTARNResult_Pending);
    // Drops the completions of the two Async calls that answered Pending; they complete as well,
    // though the operation itself has not.
    g_completions.clear();
    EXPECT_EQ(Async(module), 0);
    ASSERT_EQ(g_completions.size(), 2u);
    EXPECT_EQ(g_completions[0].command, kOvTARNCommand_CapStart);
    // The completion names the address of the host's record, so the host must keep the record in
    // place while an operation on it is queued.
    EXPECT_EQ(g_completions[0].object, &source);
    EXPECT_EQ(g_completions[0].result, 0);
    EXPECT_EQ(g_completions[1].command, kOvTARNCommand_Async);
    EXPECT_EQ(g_completions[1].result, 0);
    EXPECT_EQ(Close(source), 0);
    EXPECT_EQ(Close(module), 0);
}

TEST_F(ModuleHostTest, CloseCompletesAQueuedOperationWithAbortedFirst) {
    TARNObjectRecord module{}, source{};
    OpenModule(module);
    ASSERT_EQ(Open(module, source, 1), 0);
    // Far more polls than this test makes, so the operation can end only by being aborted.
    g_pendingPolls = 100;
    ASSERT_EQ(Entry(&source, kOvTARNCommand_CapStart, kPendingCapId, kOvTARNDataType_Null, 0), kOvTARNResult_Pending);
    g_completions.clear();
    EXPECT_EQ(Close(source), 0);
    // The host hears about the operation while the source still exists, and only then that the
    // source is closed. The reverse order would report on an object already gone.
    ASSERT_EQ(g_completions.size(), 2u);
    EXPECT_EQ(g_completions[0].command, kOvTARNCommand_CapStart);
    EXPECT_EQ(g_completions[0].result, kOvTARNResult_Aborted);
    EXPECT_EQ(g_completions[1].command, kOvTARNCommand_Close);
    EXPECT_EQ(g_completions[1].result, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"abort task"}));
    EXPECT_EQ(Close(module), 0);
}

TEST_F(ModuleHostTest, MarkAbortToMarkAndAbort) {
    TARNObjectRecord module{}, source{};
    OpenModule(module);
    ASSERT_EQ(Open(module, source, 1), 0);

    // A mark completes once everything queued before it has.
    g_pendingPolls = 1;
    // One poll keeps the operation pending through the first Async; the second Async completes it
    // and then the mark behind it.
    ASSERT_EQ(Entry(&source, kOvTARNCommand_CapStart, kPendingCapId, 0, 0), kOvTARNResult_Pending);
    g_completions.clear();
    EXPECT_EQ(Entry(&source, kOvTARNCommand_Mark, 0, 0, 0), 0);
    EXPECT_TRUE(g_completions.empty()) << "Mark itself calls nothing";
    EXPECT_EQ(Async(module), kOvTARNResult_Pending);
    EXPECT_EQ(Async(module), 0);
    ASSERT_EQ(g_completions.size(), 4u);  // Async, then operation, mark, Async
    EXPECT_EQ(g_completions[1].command, kOvTARNCommand_CapStart);
    EXPECT_EQ(g_completions[2].command, kOvTARNCommand_Mark);
    EXPECT_EQ(g_completions[2].result, 0);

    // AbortToMark ends what stands before the first mark, the mark included; Abort ends the rest.
    g_pendingPolls = 100;
    ASSERT_EQ(Entry(&source, kOvTARNCommand_CapStart, kPendingCapId, 0, 0), kOvTARNResult_Pending);
    ASSERT_EQ(Entry(&source, kOvTARNCommand_Mark, 0, 0, 0), 0);
    // The queue now holds operation, mark, operation, so the two aborts can be seen to end
    // different parts of it.
    ASSERT_EQ(Entry(&source, kOvTARNCommand_CapStart, kPendingCapId, 0, 0), kOvTARNResult_Pending);
    g_completions.clear();
    EXPECT_EQ(Entry(&source, kOvTARNCommand_AbortToMark, 0, 0, 0), 0);
    // First operation, mark, and the AbortToMark command itself. The second operation is not among
    // them: it stands behind the mark and stays queued.
    ASSERT_EQ(g_completions.size(), 3u);
    EXPECT_EQ(g_completions[0].result, kOvTARNResult_Aborted);
    EXPECT_EQ(g_completions[1].command, kOvTARNCommand_Mark);
    EXPECT_EQ(g_completions[1].result, kOvTARNResult_Aborted);
    EXPECT_EQ(g_completions[2].command, kOvTARNCommand_AbortToMark);
    g_completions.clear();
    EXPECT_EQ(Entry(&source, kOvTARNCommand_Abort, 0, 0, 0), 0);
    ASSERT_EQ(g_completions.size(), 2u);
    EXPECT_EQ(g_completions[0].command, kOvTARNCommand_CapStart);
    EXPECT_EQ(g_completions[0].result, kOvTARNResult_Aborted);
    EXPECT_EQ(g_completions[1].command, kOvTARNCommand_Abort);
    // Answers 0 although the fake would stay pending for 100 polls, which shows that nothing is
    // left in the queue.
    EXPECT_EQ(Async(module), 0);
    EXPECT_EQ(Close(source), 0);
    EXPECT_EQ(Close(module), 0);
}

// ---- Open and Close of children --------------------------------------------------------------------

TEST_F(ModuleHostTest, GetParentCopiesTheParentsWholeRecord) {
    TARNObjectRecord module{}, source{};
    OpenModule(module);
    ASSERT_EQ(Open(module, source, 3), 0);
    TARNObjectRecord parent = BlankRecord(0);
    ASSERT_EQ(Entry(&source, kOvTARNCommand_GetParent, 0, kOvTARNDataType_ObjectPtr, Ptr(&parent)), 0);
    // Compares the whole record, so the parent's own host reference and module reference must come
    // back too, not only its type and id.
    EXPECT_EQ(std::memcmp(&parent, &module, sizeof parent), 0);
    EXPECT_EQ(Close(source), 0);
    EXPECT_EQ(Close(module), 0);
}

TEST_F(ModuleHostTest, AChildWhoseInitializeFailsIsForgotten) {
    TARNObjectRecord module{}, source{};
    OpenModule(module);
    // The child is created but its initialization fails with kind 3, which maps to BadValue. The
    // parent must then let go of both the object and the id.
    g_nodeInitFailKind = 3;
    g_completions.clear();
    EXPECT_EQ(Open(module, source, 2), kOvTARNResult_BadValue);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, kOvTARNResult_BadValue);
    // BlankRecord's filler is still in place, so the host cannot mistake the record for that of an
    // open source.
    EXPECT_EQ(source.objectType, 0xABABABABu) << "a failed Open wrote the record";
    EXPECT_EQ(g_liveNodes, 0);
    g_nodeInitFailKind = 0;
    EXPECT_EQ(Open(module, source, 2), 0) << "the id is free again";
    TARNObjectRecord again{};
    // The same answer as for the failed initialization, but for another reason: id 2 is in use.
    // The source that holds it is unharmed and closes normally below.
    EXPECT_EQ(Open(module, again, 2), kOvTARNResult_BadValue) << "an open id is refused";
    EXPECT_EQ(Close(source), 0);
    EXPECT_EQ(Close(module), 0);
}

TEST_F(ModuleHostTest, ClosingAParentWithOpenChildrenOrphansThem) {
    TARNObjectRecord module{}, source{};
    OpenModule(module);
    InstallEventProc(module, 0xE2);
    ASSERT_EQ(Open(module, source, 3), 0);
    g_events.clear();
    EXPECT_EQ(Close(module), 0);
    // A single event for the module, however the children are arranged, with data 0 rather than a
    // child's id.
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].event, kOvTARNEvent_OrphanedChildren);
    EXPECT_EQ(g_events[0].data, 0u);
    std::uint8_t alive = 7;
    // The orphan's record still works for simple reads, so a host can ask whether its object is
    // alive. Commands that need the parent answer ObjectClosed.
    EXPECT_EQ(Entry(&source, kOvTARNCommand_CapGet, 6, kOvTARNDataType_BooleanPtr, Ptr(&alive)), 0);
    EXPECT_EQ(alive, 0) << "the orphaned source is marked closed";
    TARNObjectRecord parent{};
    EXPECT_EQ(Entry(&source, kOvTARNCommand_GetParent, 0, kOvTARNDataType_ObjectPtr, Ptr(&parent)),
              kOvTARNResult_ObjectClosed);
    // Closing the module does not release the child. The host still has to close it, or TearDown
    // finds it alive.
    EXPECT_EQ(Close(source), 0);
}

// ---- Pre-checks before source commands ----------------------------------------------------------

TEST_F(ModuleHostTest, ACommandOnARemovedCameraAnswers134BeforeAnyCapabilityRuns) {
    TARNObjectRecord module{}, source{};
    OpenModule(module);
    ASSERT_EQ(Open(module, source, 3), 0);
    g_world.removed = {3};
    g_completions.clear();
    std::uint32_t unused = 0;
    // The data type is what brings the removal check in. The same CapStart with the Null type,
    // further down, gets through to the capability.
    EXPECT_EQ(Entry(&source, kOvTARNCommand_CapStart, kPendingCapId, kOvTARNDataType_UnsignedPtr, Ptr(&unused)),
              kOvTARNResult_DeviceRemoved);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].result, kOvTARNResult_DeviceRemoved);
    // Counts operations the fake capability has created; zero shows that the command was stopped
    // before it got there.
    EXPECT_EQ(FakePendingCap::s_operations, 0);
    // Data types 0 and 13 skip the check, Close still works.
    EXPECT_EQ(Entry(&source, kOvTARNCommand_CapStart, kPendingCapId, kOvTARNDataType_Null, 0), kOvTARNResult_Pending);
    EXPECT_EQ(Close(source), 0);
    EXPECT_EQ(Close(module), 0);
}

TEST_F(ModuleHostTest, TheEventPollRunsAtMostOnceIn200Milliseconds) {
    TARNObjectRecord module{}, source{};
    OpenModule(module);
    ASSERT_EQ(Open(module, source, 3), 0);
    std::uint8_t alive = 0;
    auto get = [&](u32 capability, u32 dataType) {
        return Entry(&source, kOvTARNCommand_CapGet, capability, dataType, Ptr(&alive));
    };
    // With the clock at 1000 the first read polls. At 1199 the next one does not, and at 1200
    // exactly 200 milliseconds have passed and it polls again.
    EXPECT_EQ(get(6, kOvTARNDataType_BooleanPtr), 0);
    EXPECT_EQ(g_world.checkEvents, 1);
    g_now += 199;
    EXPECT_EQ(get(6, kOvTARNDataType_BooleanPtr), 0);
    EXPECT_EQ(g_world.checkEvents, 1);
    g_now += 1;
    EXPECT_EQ(get(6, kOvTARNDataType_BooleanPtr), 0);
    EXPECT_EQ(g_world.checkEvents, 2);
    // Now 1700, long past the spacing. A missing poll below is therefore due to the kind of
    // command and not to the clock.
    g_now += 500;
    // No poll for callback data, for the live-view picture, nor for CapGetArray.
    TARNCallbackRecord callback{};
    EXPECT_EQ(Entry(&source, kOvTARNCommand_CapGet, 3, kOvTARNDataType_CallbackPtr, Ptr(&callback)), 0);
    // These calls fail, and their exact answers do not matter here; only the poll count does.
    EXPECT_NE(get(0x8247, kOvTARNDataType_ArrayPtr), 0);
    EXPECT_NE(Entry(&source, kOvTARNCommand_CapGetArray, 6, kOvTARNDataType_BooleanPtr, Ptr(&alive)), 0);
    EXPECT_EQ(g_world.checkEvents, 2);
    EXPECT_EQ(Close(source), 0);
    EXPECT_EQ(Close(module), 0);
}

// A host whose module procedure, told of camera 3, opens its source and reads it there.
struct OpenOnAddChild {
    TARNObjectRecord* module = nullptr;
    TARNObjectRecord* source = nullptr;
    // Stays -1 until the procedure has tried to open the source, and so also keeps a second
    // announcement from opening it again.
    i32 opened = -1;
    int pollsInside = -1;  // camera-event polls of the read made inside the procedure
};
// Global because the procedure is a plain function and gets only a number from the module. It
// points at the test's local records, so it is valid only while that test runs.
OpenOnAddChild g_openOnAddChild;

std::int32_t OpenAndReadOnAddChild(std::uint64_t hostRef, std::uint32_t event, std::uint64_t data) {
    RecordEvent(hostRef, event, data);
    OpenOnAddChild& host = g_openOnAddChild;
    if (event != kOvTARNEvent_AddChild || data != 3 || host.opened != -1) return 0;
    *host.source = BlankRecord(0x703);
    // Calls the entry point again from inside a procedure that the entry point is calling, on the
    // same thread. The module must allow this while its Async is still under way.
    host.opened = Entry(host.module, kOvTARNCommand_Open, 3, kOvTARNDataType_ObjectPtr, Ptr(host.source));
    if (host.opened != 0) return 0;
    const int before = g_world.checkEvents;
    std::uint8_t alive = 0;
    Entry(host.source, kOvTARNCommand_CapGet, 6, kOvTARNDataType_BooleanPtr, Ptr(&alive));
    host.pollsInside = g_world.checkEvents - before;
    return 0;
}

// A read made inside the module's add-child procedure polls no camera events (the poll's announcements
// would call the host's procedures again on that thread); once the procedure returned, the same thread's
// reads poll again.
TEST_F(ModuleHostTest, OnlyReadsInsideTheModulesAddChildProcedureSkipTheEventPoll) {
    g_world.cameras = {3};
    TARNObjectRecord module{}, source{};
    OpenModule(module);
    g_openOnAddChild = OpenOnAddChild{&module, &source};
    TARNCallbackRecord callback{reinterpret_cast<void*>(&OpenAndReadOnAddChild), 0xE1};
    ASSERT_EQ(Entry(&module, kOvTARNCommand_CapSet, 3, kOvTARNDataType_CallbackPtr, Ptr(&callback)), 0);
    EXPECT_EQ(Async(module), 0);
    ASSERT_EQ(g_openOnAddChild.opened, 0) << "the procedure never opened the camera";
    // A first read after Open polls at once elsewhere, as the 200 millisecond test shows, so the
    // zero comes from being inside the procedure.
    EXPECT_EQ(g_openOnAddChild.pollsInside, 0);

    // Makes a poll due again, so that its absence could only mean that the thread is still marked
    // as inside the procedure.
    g_now += 1000;
    const int before = g_world.checkEvents;
    std::uint8_t alive = 0;
    EXPECT_EQ(Entry(&source, kOvTARNCommand_CapGet, 6, kOvTARNDataType_BooleanPtr, Ptr(&alive)), 0);
    EXPECT_EQ(g_world.checkEvents - before, 1) << "the thread still counts as inside the procedure";
    EXPECT_EQ(Close(source), 0);
    EXPECT_EQ(Close(module), 0);
}

TEST_F(ModuleHostTest, ADeferredFailureIsAnsweredOnceByTheNextModuleAsync) {
    TARNObjectRecord module{}, source{};
    OpenModule(module);
    ASSERT_EQ(Open(module, source, 3), 0);
    g_world.stateFailKind = 113;  // the removal check answers 147
    std::uint8_t alive = 0;
    EXPECT_EQ(Entry(&source, kOvTARNCommand_CapGet, 6, kOvTARNDataType_BooleanPtr, Ptr(&alive)), 0)
        << "the command runs and answers its own result";
    EXPECT_EQ(alive, 1);
    // The cause is gone before any Async, so the failure answered later must have been remembered,
    // not found anew.
    g_world.stateFailKind = 0;
    // Async on the source neither reports the failure nor uses it up; it is still waiting for the
    // module.
    EXPECT_EQ(Async(source), 0) << "only a module answers the deferred failure";
    g_completions.clear();
    g_log.clear();
    EXPECT_EQ(Async(module), kOvTARNResult_DeferredFailure);
    ASSERT_EQ(g_completions.size(), 1u);
    EXPECT_EQ(g_completions[0].command, kOvTARNCommand_Async);
    EXPECT_EQ(g_completions[0].result, kOvTARNResult_DeferredFailure);
    EXPECT_TRUE(g_log.empty()) << "no walk in that call";
    // The report was given once and is cleared by it, so this call walks the tree as usual.
    EXPECT_EQ(Async(module), 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"async 1:3"}));
    EXPECT_EQ(Close(source), 0);
    EXPECT_EQ(Close(module), 0);
}

}  // namespace
}  // namespace ov::modtest
