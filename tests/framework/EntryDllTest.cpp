// TARNEntryPoint of the real module file, loaded as a host loads it, with its own device control.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "contracts/TarnResults.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "tests/framework/EntryHost.h"

namespace ov::hosttest {
namespace {

// Drives the module's entry point by plain calls, as a host would, and checks the returned value,
// the completion and the records written. The base fixture loads the module for a whole suite and
// keeps the library and entry pointer in statics; the derived fixture adds helpers that open and
// close module objects. Completions land in the global g_completions, so it is cleared before a
// call whose completion is counted. The table of early refusals needs no open object. The later
// tests need a successful Open first, made through OpenModule, because that helper keeps the
// expected module id in step with the module's own count.
class EntryDllTest : public ::testing::Test {
protected:
    // gtest runs this once for each suite, so it runs again for ModuleDllTest, which inherits it.
    static void SetUpTestSuite() {
        library_ = new os::Library();
        ASSERT_TRUE(library_->LoadFromFolder(os::ThisModuleFolder(), L"CamletB.tnx"));
        // SetUp checks this pointer before each test, so a null one fails an assertion instead of
        // being called.
        entry_ = library_->Resolve<TARNEntryPointProc>(kOvTARNEntryPointName);
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, which calls through
        // entry_ without a further check.
        ASSERT_NE(entry_, nullptr);
        // The list is global to the test program, so completions left by an earlier test would
        // spoil the exact counts.
        g_completions.clear();
    }

    static os::Library* library_;
    static TARNEntryPointProc entry_;
};

os::Library* EntryDllTest::library_ = nullptr;
TARNEntryPointProc EntryDllTest::entry_ = nullptr;

// One call that must be refused; expected is both the value returned and the result given to the
// completion.
struct EarlyCase {
    const char* name;
    bool withRecord;  // a record whose object was never opened (null module reference)
    std::uint32_t command;
    std::uint32_t dataType;
    std::int32_t expected;
};

// The rows also fix which check wins. Command 15 without a record answers NotSupported, not
// Unexpected, so the command is judged before the record. Open answers WrongDataType with or
// without a record, since it needs none to be refused for its data type.
constexpr EarlyCase kEarlyCases[] = {
    {"command 15", false, 15, 0, kOvTARNResult_NotSupported},
    {"command 15 on a record", true, 15, 3, kOvTARNResult_NotSupported},
    {"command 0xFFFFFFFF", false, 0xFFFFFFFFu, 0, kOvTARNResult_NotSupported},
    {"Open with data type 0", false, kOvTARNCommand_Open, kOvTARNDataType_Null, kOvTARNResult_WrongDataType},
    {"Open with data type 13", true, kOvTARNCommand_Open, kOvTARNDataType_CallbackPtr, kOvTARNResult_WrongDataType},
    {"Open with data type 18", false, kOvTARNCommand_Open, kOvTARNDataType_CapInfoPtr, kOvTARNResult_WrongDataType},
    {"Async, no record", false, kOvTARNCommand_Async, 0, kOvTARNResult_Unexpected},
    {"Close, no record", false, kOvTARNCommand_Close, 0, kOvTARNResult_Unexpected},
    {"GetCapCount, no record", false, kOvTARNCommand_GetCapCount, 6, kOvTARNResult_Unexpected},
    {"GetCapInfo, no record", false, kOvTARNCommand_GetCapInfo, 18, kOvTARNResult_Unexpected},
    {"CapStart, no record", false, kOvTARNCommand_CapStart, 0, kOvTARNResult_Unexpected},
    {"CapSet, no record", false, kOvTARNCommand_CapSet, 13, kOvTARNResult_Unexpected},
    {"CapGet, no record", false, kOvTARNCommand_CapGet, 6, kOvTARNResult_Unexpected},
    {"CapGetDefault, no record", false, kOvTARNCommand_CapGetDefault, 6, kOvTARNResult_Unexpected},
    {"CapGetArray, no record", false, kOvTARNCommand_CapGetArray, 16, kOvTARNResult_Unexpected},
    {"Mark, no record", false, kOvTARNCommand_Mark, 0, kOvTARNResult_Unexpected},
    {"AbortToMark, no record", false, kOvTARNCommand_AbortToMark, 0, kOvTARNResult_Unexpected},
    {"Abort, no record", false, kOvTARNCommand_Abort, 0, kOvTARNResult_Unexpected},
    {"EnumChildren, no record", false, kOvTARNCommand_EnumChildren, 0, kOvTARNResult_Unexpected},
    {"GetParent, no record", false, kOvTARNCommand_GetParent, 17, kOvTARNResult_Unexpected},
    {"Async, never opened", true, kOvTARNCommand_Async, 0, kOvTARNResult_Unexpected},
    {"CapGet, never opened", true, kOvTARNCommand_CapGet, 6, kOvTARNResult_Unexpected},
    {"Close, never opened", true, kOvTARNCommand_Close, 0, kOvTARNResult_Unexpected},
};

// The entry point's own checks answer before any object is reached, and complete exactly once with
// the values the host passed.
TEST_F(EntryDllTest, OwnChecksCompleteOnceWithTheHostsValues) {
    for (const EarlyCase& c : kEarlyCases) {
        SCOPED_TRACE(c.name);
        g_completions.clear();
        // The other fields hold non-zero values, so the null module reference alone marks the
        // record as not open.
        TARNObjectRecord record{2, 7, 0x1234, nullptr};
        TARNObjectRecord target = BlankRecord(0x77);
        TARNObjectRecord* object = c.withRecord ? &record : nullptr;
        // Every case passes a real address, even where the data type is 0: the completion must
        // hand it back unchanged, and a stray write through it would show in target.
        const std::uint64_t data = Ptr(&target);
        EXPECT_EQ(entry_(object, c.command, 0x55, c.dataType, data, &RecordCompletion, 0x9988), c.expected);
        // Fatal, because the next line indexes the list; two completions for one call would fail
        // here too.
        ASSERT_EQ(g_completions.size(), 1u);
        const Completion& done = g_completions[0];
        EXPECT_EQ(done.object, object);
        EXPECT_EQ(done.command, c.command);
        EXPECT_EQ(done.param, 0x55u);
        EXPECT_EQ(done.dataType, c.dataType);
        EXPECT_EQ(done.data, data);
        EXPECT_EQ(done.hostRef, 0x9988u);
        EXPECT_EQ(done.result, c.expected);
        TARNObjectRecord blank = BlankRecord(0x77);
        // BlankRecord sets every byte before the host reference, so comparing raw memory is sound
        // even if the record has padding.
        EXPECT_EQ(std::memcmp(&target, &blank, sizeof target), 0) << "the host's record was written";
        EXPECT_EQ(record.moduleRef, nullptr);
    }
}

// With a null completion the return value is the only answer. One case for each kind of refusal
// shows that the entry point does not call through the null pointer.
TEST_F(EntryDllTest, OwnChecksWithoutACompletionJustAnswer) {
    EXPECT_EQ(entry_(nullptr, 15, 0, 0, 0, nullptr, 0), kOvTARNResult_NotSupported);
    EXPECT_EQ(entry_(nullptr, kOvTARNCommand_Async, 0, 0, 0, nullptr, 0), kOvTARNResult_Unexpected);
    EXPECT_EQ(entry_(nullptr, kOvTARNCommand_Open, 0, 0, 0, nullptr, 0), kOvTARNResult_WrongDataType);
}

// ---- Modules opened through the file's own device control -----------------------------------------

constexpr std::uint64_t kHostRef = 0x31;

// Adds calls that record their completion and helpers that check a whole Open or Close, so the
// tests can concentrate on what happens between them.
class ModuleDllTest : public EntryDllTest {
protected:
    std::int32_t Entry(TARNObjectRecord* object, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                       std::uint64_t data) {
        // kHostRef is the reference for the completion; it is separate from the hostRef that each
        // object record carries.
        return entry_(object, command, param, dataType, data, &RecordCompletion, kHostRef);
    }
    // Opens a module; module ids count from 1 for the process and are never reused.
    void OpenModule(TARNObjectRecord& module, std::uint64_t hostRef) {
        module = BlankRecord(hostRef);
        g_completions.clear();
        // A fatal failure here leaves only this helper, not the calling test, and the expected id
        // does not advance.
        ASSERT_EQ(Entry(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module)), 0);
        EXPECT_EQ(module.objectType, kOvTARNObjectType_Module);
        // The expected id moves on even when the comparison fails. A successful Open made
        // elsewhere in this suite would put all later expectations one behind.
        EXPECT_EQ(module.objectId, nextModuleId_++);
        EXPECT_EQ(module.hostRef, hostRef) << "the host's reference was written";
        EXPECT_NE(module.moduleRef, nullptr);
        ASSERT_EQ(g_completions.size(), 1u);
        EXPECT_EQ(g_completions[0].object, nullptr);
        EXPECT_EQ(g_completions[0].command, kOvTARNCommand_Open);
        EXPECT_EQ(g_completions[0].data, Ptr(&module));
        EXPECT_EQ(g_completions[0].hostRef, kHostRef);
        EXPECT_EQ(g_completions[0].result, 0);
    }
    // Close must null the record's module reference, which is what makes later calls on that
    // record answer Unexpected.
    void CloseModule(TARNObjectRecord& module) {
        g_completions.clear();
        EXPECT_EQ(Entry(&module, kOvTARNCommand_Close, 0, 0, 0), 0);
        EXPECT_EQ(module.moduleRef, nullptr);
        ASSERT_EQ(g_completions.size(), 1u);
        EXPECT_EQ(g_completions[0].result, 0);
    }

    static std::uint32_t nextModuleId_;
};

// Static because gtest builds a new fixture object for each test while the module goes on
// counting. If the first test opens ids 1 to 3, the next test's module must be 4; a plain member
// would expect 1 again.
std::uint32_t ModuleDllTest::nextModuleId_ = 1;

// Closing first before opening third is the point of the order: with ids 1 and 2 given out and 1
// closed, third must get 3, not the freed 1.
TEST_F(ModuleDllTest, ModuleOpenFillsTheRecordAndIdsCountUpAcrossClose) {
    TARNObjectRecord first{}, second{}, third{};
    OpenModule(first, 0x4242);
    OpenModule(second, 0x4343);
    CloseModule(first);
    OpenModule(third, 0x4444);
    CloseModule(second);
    CloseModule(third);
    // The earlier Close nulled the module reference, so this call is refused like one on a record
    // never opened.
    EXPECT_EQ(Entry(&third, kOvTARNCommand_Close, 0, 0, 0), kOvTARNResult_Unexpected)
        << "a closed record names no object";
}

struct CapRow {
    std::uint32_t id;
    std::uint32_t type;
    std::uint32_t operations;
    const char* text;
};

// Rows stand in the order in which GetCapInfo must list them, since the test compares by index. A
// new capability needs its row at the right place and the count of 8 in the test raised.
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

TEST_F(ModuleDllTest, CapabilityCountAndDescriptions) {
    TARNObjectRecord module{};
    OpenModule(module, 0x4545);
    std::uint32_t count = 0;
    ASSERT_EQ(Entry(&module, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(&count)), 0);
    ASSERT_EQ(count, 8u);
    std::vector<TARNCapInfoRecord> infos(8);
    // Filled with a non-zero pattern, so a field that GetCapInfo leaves unwritten does not pass
    // for a real value.
    std::memset(infos.data(), 0xCD, sizeof(TARNCapInfoRecord) * infos.size());
    // The parameter is the number of records the host offers. One too few, 7 for 8 capabilities,
    // is refused with SizeMismatch; the exact count then succeeds on the same buffer.
    EXPECT_EQ(Entry(&module, kOvTARNCommand_GetCapInfo, 7, kOvTARNDataType_CapInfoPtr, Ptr(infos.data())),
              kOvTARNResult_SizeMismatch);
    ASSERT_EQ(Entry(&module, kOvTARNCommand_GetCapInfo, 8, kOvTARNDataType_CapInfoPtr, Ptr(infos.data())), 0);
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(kModuleCaps[i].text);
        EXPECT_EQ(infos[i].capId, kModuleCaps[i].id);
        EXPECT_EQ(infos[i].capType, kModuleCaps[i].type);
        EXPECT_EQ(infos[i].visibility, 1u);
        EXPECT_EQ(infos[i].operations, kModuleCaps[i].operations);
        EXPECT_STREQ(infos[i].description, kModuleCaps[i].text);
    }
    CloseModule(module);
}

}  // namespace
}  // namespace ov::hosttest
