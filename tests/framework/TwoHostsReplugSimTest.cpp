// Both module files through TARNEntryPoint: two hosts of one process (a camera program beside the webcam
// filter), each on its own thread, open a module object, list the cameras, open the camera's source, step
// it once, list again, read the camera's name, close the source and the module object, over and over,
// while the camera is pulled and plugged in again every 0.7 s, the system announcing each change. Nothing
// crashes or hangs, and every call answers success, the camera's removal, a session that did not open, or
// not possible now.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "contracts/CapabilityIds.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

// How long the camera comes and goes, and how long it stays in or out each time.
constexpr auto kRunTime = std::chrono::seconds(60);
constexpr auto kStay = std::chrono::milliseconds(700);
// The hosts' last round after the camera stops changing: far longer than any call takes.
constexpr DWORD kFinishMs = 60000;
// What a call of these hosts may answer while the camera comes and goes.
constexpr std::int32_t kSessionNotOpened = 142;
constexpr std::int32_t kAllowed[] = {kOvTARNResult_Success, kOvTARNResult_DeviceRemoved, kSessionNotOpened,
                                     kOvTARNResult_NotPossibleNow};

class TwoHostsReplugSim : public testsupport::CamletSimTest,
                          public ::testing::WithParamInterface<testsupport::ModuleCase> {
protected:
    TwoHostsReplugSim() : CamletSimTest(0x77, GetParam().family) {}

    // The calls that answered what they must not, with what they answered.
    struct Answers {
        std::mutex lock;
        std::map<std::string, int> wrong;  // "call answered result" and how often
        std::atomic<int> rounds{0}, sourcesOpened{0};

        std::int32_t Check(const char* call, std::int32_t result) {
            for (std::int32_t allowed : kAllowed) {
                if (result == allowed) return result;
            }
            Wrong(std::string(call) + " answered " + std::to_string(result));
            return result;
        }
        void Wrong(const std::string& what) {
            std::lock_guard<std::mutex> guard(lock);
            ++wrong[what];
        }
    };

    // The cameras the module object lists; empty when the list failed.
    std::vector<std::uint32_t> List(TARNObjectRecord* module, Answers& answers) {
        TARNEnumRecord children{};
        if (answers.Check("list", entry_(module, kOvTARNCommand_CapGet, kOvCapId_Children, kOvTARNDataType_EnumPtr,
                                         Ptr(&children), nullptr, 0)) != 0)
            return {};
        std::vector<std::uint32_t> ids(children.elementCount);
        if (ids.empty()) return ids;
        children.elements = ids.data();
        if (answers.Check("list array", entry_(module, kOvTARNCommand_CapGetArray, kOvCapId_Children,
                                               kOvTARNDataType_EnumPtr, Ptr(&children), nullptr, 0)) != 0)
            return {};
        ids.resize(children.elementCount);
        return ids;
    }

    // The recording event procedure on the object.
    std::int32_t Listen(TARNObjectRecord* object, std::uint64_t procRef) {
        TARNCallbackRecord callback{reinterpret_cast<void*>(&RecordEvent), procRef};
        return entry_(object, kOvTARNCommand_CapSet, 3, kOvTARNDataType_CallbackPtr, Ptr(&callback), nullptr, 0);
    }

    // One host's round: module object (listening), list, source (listening), one step of it, list, name,
    // closes.
    void Round(Answers& answers) {
        TARNObjectRecord module = BlankRecord(0xC0);
        if (answers.Check("module open", entry_(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr,
                                                Ptr(&module), nullptr, 0)) != 0)
            return;
        answers.Check("module listen", Listen(&module, 0xE0));
        SourceRound(&module, answers);
        answers.Check("module close", entry_(&module, kOvTARNCommand_Close, 0, 0, 0, nullptr, 0));
        ++answers.rounds;
    }
    // The same on a module object the host keeps open.
    void SourceRound(TARNObjectRecord* moduleRecord, Answers& answers) {
        TARNObjectRecord& module = *moduleRecord;
        const std::vector<std::uint32_t> ids = List(&module, answers);
        if (!ids.empty()) {
            TARNObjectRecord source = BlankRecord(0x5C);
            const bool opened = answers.Check("source open", entry_(&module, kOvTARNCommand_Open, ids[0],
                                                                    kOvTARNDataType_ObjectPtr, Ptr(&source), nullptr,
                                                                    0)) == 0;
            // A failure answered as success leaves the record as the host gave it: nothing to use or close.
            if (opened && source.objectType != kOvTARNObjectType_Source) {
                answers.Wrong("source open answered 0 without opening the source");
            } else if (opened) {
                ++answers.sourcesOpened;
                answers.Check("source listen", Listen(&source, 0xE5));
                answers.Check("Async", entry_(&source, kOvTARNCommand_Async, 0, 0, 0, nullptr, 0));
                List(&module, answers);
                char name[256] = {};
                answers.Check("name", entry_(&source, kOvTARNCommand_CapGet, kOvCapId_Name, kOvTARNDataType_StringPtr,
                                             Ptr(name), nullptr, 0));
                answers.Check("source close", entry_(&source, kOvTARNCommand_Close, 0, 0, 0, nullptr, 0));
            }
        }
    }

    // As a cable pulled: the transport stops listing the camera and fails its sessions, and the system
    // announces the change. Plugged in again, it comes under a new id, and the system announces it. False,
    // with the failure said, when the simulator or the device tool failed.
    bool Replug() {
        auto said = [](const char* what) {
            ADD_FAILURE() << what;
            return false;
        };
        if (cameraIn_) {
            cameraIn_ = false;
            if (sim_.OvSimRemoveCamera(camera_) == 0) return said("the simulator kept the camera");
            return plugged_.Pull() || said("the device tool did not take it out");
        }
        camera_ = sim_.OvSimPlugInCamera(camera_);
        if (camera_ == 0) return said("the simulator did not plug it in");
        cameraIn_ = plugged_.PlugIn();
        return cameraIn_ || said("the device tool did not plug it in");
    }
    // The two hosts' threads stopped and joined; a host that hangs cannot be joined: said, and the test
    // program ends.
    static void StopHosts(std::atomic<bool>& stop, const std::atomic<int>& finished, std::thread& first,
                          std::thread& second) {
        stop = true;
        for (DWORD waited = 0; finished.load() < 2 && waited < kFinishMs; waited += 50) Sleep(50);
        if (finished.load() < 2) {
            std::fprintf(stderr, "a host hung: %d of 2 finished after the camera stopped changing\n", finished.load());
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), 3);
        }
        first.join();
        second.join();
    }

    bool cameraIn_ = true;
};

TEST_P(TwoHostsReplugSim, TwoHostsOpenTheSourceWhileTheCameraComesAndGoes) {
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    Answers answers;
    std::atomic<bool> stop{false};
    std::atomic<int> finished{0};
    auto host = [&] {
        while (!stop) Round(answers);
        ++finished;
    };
    std::thread first(host), second(host);

    int replugs = 0;
    const auto end = std::chrono::steady_clock::now() + kRunTime;
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(kStay);
        if (!Replug()) break;
        replugs += cameraIn_ ? 1 : 0;
    }
    StopHosts(stop, finished, first, second);

    EXPECT_GT(replugs, 10);
    EXPECT_GT(answers.sourcesOpened.load(), 0);
    std::printf("%d rounds, %d sources opened, %d replugs\n", answers.rounds.load(), answers.sourcesOpened.load(),
                replugs);
    EXPECT_TRUE(answers.wrong.empty()) << [&] {
        std::string all;
        for (const auto& [what, times] : answers.wrong) all += what + " (" + std::to_string(times) + " times)\n";
        return all;
    }();

    // The camera in again, a host lists it and opens its source; after the last close no session is open.
    if (!cameraIn_) {
        ASSERT_TRUE(Replug());
    }
    ASSERT_NO_FATAL_FAILURE(OpenModule());
    std::uint32_t cameraId = 0;
    ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId));
    ASSERT_NO_FATAL_FAILURE(OpenCamera(cameraId, 0x5B));
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_Close, 0, 0, 0), 0);
    ASSERT_EQ(Entry(&moduleRecord_, kOvTARNCommand_Close, 0, 0, 0), 0);
    ExpectNoCameraSessionOpen();
}

// One host keeps its source of the camera open, idle, while two others come and go as above and the camera
// is pulled and plugged in again every 0.7-0.9 s. Once it stays in, the first host closes its source and
// opens the camera again: a present camera always opens again.
TEST_P(TwoHostsReplugSim, ACameraHeldByAnIdleHostOpensAgainAfterReplugsBesideTwoHosts) {
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    ASSERT_NO_FATAL_FAILURE(OpenModule());
    std::uint32_t firstId = 0;
    ASSERT_NO_FATAL_FAILURE(OnlyCamera(&firstId));
    ASSERT_NO_FATAL_FAILURE(OpenCamera(firstId, 0x5A));
    ASSERT_NO_FATAL_FAILURE(Listen(&source_, 0xE1));

    Answers answers;
    std::atomic<bool> stop{false};
    std::atomic<int> finished{0};
    // Each host keeps a module object of its own open.
    auto host = [&] {
        TARNObjectRecord module = BlankRecord(0xC1);
        if (answers.Check("module open", entry_(nullptr, kOvTARNCommand_Open, 0, kOvTARNDataType_ObjectPtr,
                                                Ptr(&module), nullptr, 0)) == 0) {
            answers.Check("module listen", Listen(&module, 0xE0));
            while (!stop) {
                SourceRound(&module, answers);
                ++answers.rounds;
            }
            answers.Check("module close", entry_(&module, kOvTARNCommand_Close, 0, 0, 0, nullptr, 0));
        }
        ++finished;
    };
    std::thread first(host), second(host);
    const char* seconds = std::getenv("OV_REPLUG_SECONDS");
    const auto runTime = std::chrono::seconds(seconds != nullptr ? std::atoi(seconds) : 30);
    const auto end = std::chrono::steady_clock::now() + runTime;
    bool replugged = true;
    for (int turn = 0; std::chrono::steady_clock::now() < end && replugged; ++turn) {
        std::this_thread::sleep_for(std::chrono::milliseconds(700 + 100 * (turn % 3)));
        replugged = Replug();
    }
    StopHosts(stop, finished, first, second);
    ASSERT_TRUE(replugged);
    if (!cameraIn_) {
        ASSERT_TRUE(Replug());
    }

    // The first host closes its old source and opens the camera as it is listed now.
    EXPECT_EQ(Entry(&source_, kOvTARNCommand_Close, 0, 0, 0), 0);
    std::int32_t opened = -1, listed = 0;
    std::uint32_t id = 0;
    for (int attempt = 0; attempt < 100 && opened != 0; ++attempt) {
        if (attempt > 0) Sleep(150);
        const std::vector<std::uint32_t> ids = List(&moduleRecord_, answers);
        listed = static_cast<std::int32_t>(ids.size());
        if (ids.empty()) continue;
        id = ids[0];
        source_ = hosttest::BlankRecord(0x5B);
        opened = Entry(&moduleRecord_, kOvTARNCommand_Open, id, kOvTARNDataType_ObjectPtr, hosttest::Ptr(&source_));
        if (opened != 0) source_.moduleRef = nullptr;  // nothing for the end of the test to close
    }
    EXPECT_EQ(opened, 0) << "camera " << id << ", " << listed << " listed";
    if (opened == 0) {
        EXPECT_EQ(Entry(&source_, kOvTARNCommand_Close, 0, 0, 0), 0);
    }
    std::printf("%d rounds, %d sources opened\n", answers.rounds.load(), answers.sourcesOpened.load());
}

INSTANTIATE_TEST_SUITE_P(BothModules, TwoHostsReplugSim, ::testing::ValuesIn(testsupport::kBothModules),
                         testsupport::ModuleCaseName);

}  // namespace
}  // namespace ov::hosttest
