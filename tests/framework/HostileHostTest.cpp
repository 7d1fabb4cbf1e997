// The hostile host (tools/hostilehost): thousands of random but well-formed TARNEntryPoint calls (any
// command, capability id and data type; zeroed records with null pointers inside, or records with room;
// children opened, orphaned by closing their parents, and closed) on the module file with the simulated
// camera, from a fixed seed. Nothing may crash or hang, every answer and every completion must be one the module
// can give, no command completes twice, and every queued command completes by the time all is closed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "contracts/TarnConstants.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "sim/SimControl.h"
#include "tests/support/CamletSimTest.h"
#include "tools/hostilehost/HostileHost.h"

namespace ov::hosttest {
namespace {

constexpr std::uint32_t kSeed = 24;
constexpr int kCalls = 4000;
constexpr std::uint16_t kAnnounceOnCard = 0xC101;

// The results the module answers: its own checks, the error-kind table and the vendor results.
bool Allowed(std::int32_t r) {
    static const std::set<std::int32_t> kAllowed = {
        0,   1,   -127, -126, -125, -124, -123, -122, -121, -119, -118, -117, -116, 128, 129, 130, 131,
        132, 133, 134,  135,  136,  137,  138,  139,  140,  142,  143,  144,  146,  147, 148, 151, 152,
        153, 159, 160,  161,  162,  164,  165,  166,  168,  169,  171,  173,  174,  175, 178};
    return kAllowed.count(r) != 0;
}

// The hostile host, every answer and every completion logged under its call.
class CheckedHost : public hostilehost::HostileHost {
public:
    struct CallLog {
        std::int32_t returned = 0;
        std::uint32_t command = 0;
        int completions = 0;
    };
    using HostileHost::HostileHost;

    std::vector<CallLog> calls;
    std::vector<std::int32_t> badCompletions;

protected:
    void Answered(std::uint64_t call, std::uint32_t command, std::uint32_t param, std::uint32_t dataType,
                  std::int32_t result) override {
        Log(call).returned = result;
        Log(call).command = command;
        EXPECT_TRUE(Allowed(result)) << "command " << command << " param " << param << " data type " << dataType
                                     << " answered " << result;
    }
    void Completed(std::uint64_t call, std::uint32_t, std::int32_t result) override {
        if (!Allowed(result)) badCompletions.push_back(result);
        ++Log(call).completions;
    }

private:
    CallLog& Log(std::uint64_t call) {
        if (calls.size() <= call) calls.resize(call + 1);
        return calls[call];
    }
};

class HostileHostTest : public testsupport::CamletSimTest {
protected:
    // The camera goes on: new pictures, and now and then a change of a setting.
    void CameraActivity(CheckedHost& host) {
        OvSimObject picture{};
        picture.fileName = "ABCD0001.JPG";
        picture.captureDate = "20240305T102030";
        picture.size = 20000;
        sim_.OvSimAddObject(camera_, &picture, kAnnounceOnCard);
        sim_.OvSimSetProperty(camera_, 0x5004, host.Pick(3));
    }

    // What an ordinary host has open before the calls turn wild: the camera's source listening, an item
    // of a picture it announced, and the item's image and thumbnail.
    void OrdinaryTree(CheckedHost& host, CheckedHost::Object& module) {
        CheckedHost::Object* source = host.OpenChild(module, cameraId_);
        ASSERT_NE(source, nullptr);
        host.Listen(*source);
        for (int i = 0; i < 3; ++i) CameraActivity(host);
        for (int step = 0; step < 20 && host.HeardCount() < 3; ++step) host.Async(*source);
        ASSERT_NE(host.HeardCount(), 0u) << "the camera announced its pictures";
        CheckedHost::Object* item = host.OpenChild(*source, host.Heard(0));
        ASSERT_NE(item, nullptr);
        host.Listen(*item);
        EXPECT_NE(host.OpenChild(*item, 1), nullptr);
        EXPECT_NE(host.OpenChild(*item, 8), nullptr);
    }

    std::uint32_t cameraId_ = 0;  // the camera as the module lists it
};

TEST_F(HostileHostTest, RandomWellFormedCallsAreAnsweredAsTheModuleMay) {
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    // OV_HOSTILE_SEED explores other sequences by hand; the suite runs the fixed one.
    const char* seed = std::getenv("OV_HOSTILE_SEED");
    CheckedHost host(entry_, seed ? static_cast<std::uint32_t>(std::atoi(seed)) : kSeed);
    host.calls.reserve(kCalls * 2);

    CheckedHost::Object* module = host.OpenModule();
    ASSERT_NE(module, nullptr);
    moduleRecord_ = module->record;
    ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId_));
    host.SetCameraId(cameraId_);
    ASSERT_NO_FATAL_FAILURE(OrdinaryTree(host, *module));
    for (int i = 0; i < kCalls; ++i) {
        if (i % 400 == 0) CameraActivity(host);
        host.Step();
        if (HasFatalFailure()) break;
    }
    EXPECT_EQ(host.CloseEverything(), 0);

    EXPECT_TRUE(host.badCompletions.empty()) << host.badCompletions.size()
                                             << " completions with results not allowed, first "
                                             << host.badCompletions.front();
    int twice = 0, never = 0;
    for (const CheckedHost::CallLog& call : host.calls) {
        if (call.completions > 1) ++twice;
        const bool queued = call.returned == kOvTARNResult_Pending ||
                            (call.command == kOvTARNCommand_Mark && call.returned == kOvTARNResult_Success);
        if (queued && call.completions == 0) ++never;
    }
    EXPECT_EQ(twice, 0) << "commands completed more than once";
    EXPECT_EQ(never, 0) << "queued commands never completed";
    for (std::uint32_t type = kOvTARNObjectType_Module; type <= kOvTARNObjectType_DataObject; ++type)
        EXPECT_GE(host.OpenedCount(type), 2u) << "the calls reached objects of type " << type;
}

}  // namespace
}  // namespace ov::hosttest
