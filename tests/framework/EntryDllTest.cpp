// TARNEntryPoint of the real module file, loaded as a host loads it. Until the device-control
// facade (class 0x8302) is built into the file, a module Open fails cleanly; the full host scenarios
// run in framework_module_test with a fake device control and move here when the facade lands.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/core/TarnResults.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include "tests/framework/EntryHost.h"

namespace ov::hosttest {
namespace {

class EntryDllTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        library_ = new os::Library();
        ASSERT_TRUE(library_->LoadFromFolder(os::ThisModuleFolder(), L"CamletB.tnx"));
        entry_ = library_->Resolve<TARNEntryPointProc>(kOvTARNEntryPointName);
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(entry_, nullptr);
        g_completions.clear();
    }

    static os::Library* library_;
    static TARNEntryPointProc entry_;
};

os::Library* EntryDllTest::library_ = nullptr;
TARNEntryPointProc EntryDllTest::entry_ = nullptr;

struct EarlyCase {
    const char* name;
    bool withRecord;      // a record whose object was never opened (null module reference)
    std::uint32_t command;
    std::uint32_t dataType;
    std::int32_t expected;
};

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
        TARNObjectRecord record{2, 7, 0x1234, nullptr};
        TARNObjectRecord target = BlankRecord(0x77);
        TARNObjectRecord* object = c.withRecord ? &record : nullptr;
        const std::uint64_t data = Ptr(&target);
        EXPECT_EQ(entry_(object, c.command, 0x55, c.dataType, data, &RecordCompletion, 0x9988), c.expected);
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
        EXPECT_EQ(std::memcmp(&target, &blank, sizeof target), 0) << "the host's record was written";
        EXPECT_EQ(record.moduleRef, nullptr);
    }
}

TEST_F(EntryDllTest, OwnChecksWithoutACompletionJustAnswer) {
    EXPECT_EQ(entry_(nullptr, 15, 0, 0, 0, nullptr, 0), kOvTARNResult_NotSupported);
    EXPECT_EQ(entry_(nullptr, kOvTARNCommand_Async, 0, 0, 0, nullptr, 0), kOvTARNResult_Unexpected);
    EXPECT_EQ(entry_(nullptr, kOvTARNCommand_Open, 0, 0, 0, nullptr, 0), kOvTARNResult_WrongDataType);
}

// Switches to the real facade: then a module opens with id 1, 2, ... (framework_module_test has it).
TEST_F(EntryDllTest, ModuleOpenFailsCleanlyWhileTheFileHasNoDeviceControl) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        g_completions.clear();
        TARNObjectRecord module = BlankRecord(0x4242);
        const TARNObjectRecord before = module;
        EXPECT_EQ(entry_(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr, Ptr(&module), &RecordCompletion,
                         0x31),
                  kOvTARNResult_OutOfMemory);
        ASSERT_EQ(g_completions.size(), 1u);
        EXPECT_EQ(g_completions[0].object, nullptr);
        EXPECT_EQ(g_completions[0].command, kOvTARNCommand_Open);
        EXPECT_EQ(g_completions[0].result, kOvTARNResult_OutOfMemory);
        EXPECT_EQ(std::memcmp(&module, &before, sizeof module), 0) << "a failed Open wrote the record";
    }
}

}  // namespace
}  // namespace ov::hosttest
