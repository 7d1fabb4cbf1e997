// Both module files over a simulated camera whose link gets stuck. Through a module file's OvDevCtrlEntry:
// a camera command waiting for the camera to finish on a link that stays busy gives up after a few seconds
// with a busy answer and keeps the session. Through TARNEntryPoint: a link on which every transaction fails
// is a lost camera, whatever the transport's failure (its lost connection, or a device it no longer knows),
// though the transport never sends its removal notice.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "contracts/CapabilityIds.h"
#include "contracts/DevCtrlCommon.h"
#include "contracts/PtpCodes.h"
#include "contracts/TarnResults.h"
#include "contracts/TarnTypes.h"
#include "device/curlew/records/CameraCommandRecords.h"
#include "device/curlew/records/DevCtrlRecords.h"
#include "device/plover/records/DevCtrlRecords.h"
#include "sim/SimControl.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

constexpr std::uint64_t kSourceEvents = 0x5C;
constexpr std::uint64_t kModuleEvents = 0xE1;
constexpr std::uint32_t kBatteryLevel = 49;

class StuckLinkSim : public testsupport::CamletSimTest {
protected:
    explicit StuckLinkSim(testsupport::SimFamily family) : CamletSimTest(0x77, family) {}

    void OpenSource() {
        ASSERT_NO_FATAL_FAILURE(AddCamera());
        ASSERT_NO_FATAL_FAILURE(OpenModule());
        ASSERT_NO_FATAL_FAILURE(Listen(&moduleRecord_, kModuleEvents));
        ASSERT_NO_FATAL_FAILURE(OnlyCamera(&cameraId_));
        ASSERT_NO_FATAL_FAILURE(OpenCamera(cameraId_, 0x5C5));
        ASSERT_NO_FATAL_FAILURE(Listen(&source_, kSourceEvents));
        ASSERT_EQ(Battery(), 0);
    }
    std::int32_t Battery() {
        std::int32_t level = 0;
        return Entry(&source_, kOvTARNCommand_CapGet, kBatteryLevel, kOvTARNDataType_IntegerPtr, Ptr(&level));
    }
    // The transactions of the operation in the log from a position on.
    std::size_t Sent(std::uint16_t operation, std::size_t from) {
        std::size_t count = 0;
        const std::vector<OvSimLogEntry> log = sim_.Log();
        for (std::size_t i = from; i < log.size(); ++i) count += log[i].operation == operation ? 1 : 0;
        return count;
    }
    std::vector<std::uint64_t> Removals() { return EventData(kOvTARNEvent_RemoveChild, kModuleEvents); }

    std::uint32_t cameraId_ = 0;
};

// ---- a camera command's completion poll on a busy link ----------------------------------------------------

// A module file's own records for the device commands the test sends through its OvDevCtrlEntry.
struct CaptureCase {
    const char* name;
    testsupport::SimFamily family;
    std::uint32_t (*openSession)(OvDevCtrlEntryProc entry, std::int32_t deviceIndex);
    std::uint32_t (*closeSession)(OvDevCtrlEntryProc entry);
    std::uint32_t (*afCapture)(OvDevCtrlEntryProc entry);
    std::uint32_t busyAtEntry;  // what every busy word leaves the entry as
};

template <class Open>
std::uint32_t OpenSessionWith(OvDevCtrlEntryProc entry, std::int32_t deviceIndex) {
    Open r{};
    r.deviceIndex = deviceIndex;
    return entry(kOvDevCtrl_OpenSession, &r);
}
template <class Close>
std::uint32_t CloseSessionWith(OvDevCtrlEntryProc entry) {
    Close r{};
    r.session = kOvDevCtrlSessionHandle;
    return entry(kOvDevCtrl_CloseSession, &r);
}
template <class Command>
std::uint32_t AFCaptureWith(OvDevCtrlEntryProc entry) {
    Command r{};
    r.session = kOvDevCtrlSessionHandle;
    r.subCode = 1;  // focus, then take a picture; polled until the camera is done
    return entry(kOvDevCtrl_CameraCommand, &r);
}

const CaptureCase kCaptureCases[] = {
    {"CamletB", testsupport::kPloverModule, &OpenSessionWith<SessionOpenRecord>, &CloseSessionWith<SessionCloseRecord>,
     &AFCaptureWith<CameraCommandRecord>, 0x0A000000u},
    {"Camlet", testsupport::kCurlewModule, &OpenSessionWith<curlew::SessionOpenRecord>,
     &CloseSessionWith<curlew::SessionCloseRecord>, &AFCaptureWith<curlew::CameraCommandRecord>, 0x0B000000u},
};

class CommandPollOnBusyLink : public StuckLinkSim, public ::testing::WithParamInterface<CaptureCase> {
protected:
    CommandPollOnBusyLink() : StuckLinkSim(GetParam().family) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StuckLinkSim::SetUp());
        devCtrl_ = module_.Resolve<OvDevCtrlEntryProc>(kOvDevCtrlEntryName);
        ASSERT_NE(devCtrl_, nullptr);
    }
    void TearDown() override {
        if (sessionOpen_) GetParam().closeSession(devCtrl_);
        if (moduleOpen_) devCtrl_(kOvDevCtrl_CloseModule, nullptr);
        StuckLinkSim::TearDown();
    }
    // The module's device layer open on the one camera, with a session.
    void OpenCameraSession() {
        ModuleOpenRecord open{module_.Get()};
        ASSERT_EQ(devCtrl_(kOvDevCtrl_OpenModule, &open), 0u);
        moduleOpen_ = true;
        DeviceListRecord list{};
        ASSERT_EQ(devCtrl_(kOvDevCtrl_GetDeviceList, &list), 0u);
        ASSERT_EQ(list.deviceCount, 1);
        ASSERT_EQ(GetParam().openSession(devCtrl_, list.indices[0]), 0u);
        sessionOpen_ = true;
    }

    OvDevCtrlEntryProc devCtrl_ = nullptr;
    bool moduleOpen_ = false, sessionOpen_ = false;
};

// An AF capture the camera takes, after which every readiness question of its completion poll meets a
// busy link (each answer after the transaction's own retry a second later): the poll, which would ask for
// hours under the control lock, ends within seconds with the busy word, and the session goes on once the
// link is free.
TEST_P(CommandPollOnBusyLink, EndsWithinSecondsWithBusyAndKeepsTheSession) {
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    ASSERT_NO_FATAL_FAILURE(OpenCameraSession());
    const std::size_t mark = sim_.Log().size();
    ASSERT_TRUE(sim_.OvSimFailTransport(camera_, ptp::op::kDeviceReady, OV_SIM_STATUS_BUSY, OV_SIM_FOREVER));

    // The command runs on a thread of its own: one that never ends is a failure, not a hung test.
    std::future<std::uint32_t> capture =
        std::async(std::launch::async, [this] { return GetParam().afCapture(devCtrl_); });
    const bool ended = capture.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!ended) {
        ASSERT_TRUE(sim_.OvSimClearFaults());  // lets the poll end so that the thread can be joined
    }
    const std::uint32_t answer = capture.get();
    ASSERT_TRUE(ended) << "the completion poll kept asking a busy link";
    EXPECT_EQ(answer, GetParam().busyAtEntry);
    EXPECT_EQ(Sent(ptp::op::kInitiateCaptureRecInMedia, mark), 1u);
    // The question before the capture, then a few polls, each a busy answer and its retry.
    EXPECT_LE(Sent(ptp::op::kDeviceReady, mark), 2u * 8u);

    ASSERT_TRUE(sim_.OvSimClearFaults());
    EXPECT_EQ(GetParam().afCapture(devCtrl_), 0u) << "the session did not go on";
    OvSimCameraState state{};
    ASSERT_TRUE(sim_.OvSimGetCameraState(camera_, &state));
    EXPECT_TRUE(state.ptpSessionOpen);
}

// The same on a transport that takes its time to answer busy: the poll's few seconds are the clock's,
// not a count of busy answers. One call lasts the question before the capture, the capture and the
// poll's 5 s with the answer that ends them; far more than that is a poll stretched by the slow answers.
TEST_P(CommandPollOnBusyLink, EndsWithinSecondsOnALinkSlowToAnswerBusy) {
    constexpr std::uint32_t kSlowBusyMs = 400;  // each busy answer comes this late
    constexpr ULONGLONG kMostMs = 10000;        // the call's bound, with room for a loaded machine
    ASSERT_NO_FATAL_FAILURE(AddCamera());
    ASSERT_NO_FATAL_FAILURE(OpenCameraSession());
    ASSERT_TRUE(sim_.OvSimFailTransport(camera_, ptp::op::kDeviceReady, OV_SIM_STATUS_BUSY, OV_SIM_FOREVER));
    ASSERT_TRUE(sim_.OvSimDelay(camera_, ptp::op::kDeviceReady, kSlowBusyMs, OV_SIM_FOREVER));

    const ULONGLONG start = GetTickCount64();
    std::future<std::uint32_t> capture =
        std::async(std::launch::async, [this] { return GetParam().afCapture(devCtrl_); });
    const bool ended = capture.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    const ULONGLONG took = GetTickCount64() - start;
    if (!ended) {
        ASSERT_TRUE(sim_.OvSimClearFaults());
    }
    const std::uint32_t answer = capture.get();
    ASSERT_TRUE(ended) << "the completion poll kept asking a busy link";
    EXPECT_EQ(answer, GetParam().busyAtEntry);
    EXPECT_LT(took, kMostMs) << "the slow busy answers stretched the poll";

    ASSERT_TRUE(sim_.OvSimClearFaults());
    EXPECT_EQ(GetParam().afCapture(devCtrl_), 0u) << "the session did not go on";
}

INSTANTIATE_TEST_SUITE_P(BothModules, CommandPollOnBusyLink, ::testing::ValuesIn(kCaptureCases),
                         [](const ::testing::TestParamInfo<CaptureCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- a link on which every transaction fails --------------------------------------------------------------

struct DeadLinkCase {
    const char* name;
    testsupport::SimFamily family;
    std::uint32_t status;  // what the transport answers every transaction
};

class DeadLink : public StuckLinkSim, public ::testing::WithParamInterface<DeadLinkCase> {
protected:
    DeadLink() : StuckLinkSim(GetParam().family) {}
};

// Every transaction fails from now on and the transport sends no removal notice: the host's idle steps
// keep meeting the failure, answering as on a busy link, and within seconds (at once for the transport's
// lost connection) one answers that the camera was removed, the module's event procedure hears of it once,
// and the source's commands answer so from then on.
TEST_P(DeadLink, IsReportedAsARemovalWithinSeconds) {
    ASSERT_NO_FATAL_FAILURE(OpenSource());
    g_events.clear();
    ASSERT_TRUE(sim_.OvSimFailTransport(camera_, OV_SIM_ANY_OPERATION, GetParam().status, OV_SIM_FOREVER));

    std::vector<std::int32_t> answers;
    const ULONGLONG limit = GetTickCount64() + 30000;  // only guards a hang
    while (GetTickCount64() < limit && (answers.empty() || answers.back() != kOvTARNResult_DeviceRemoved)) {
        answers.push_back(Entry(&source_, kOvTARNCommand_Async, 0, 0, 0));
        Sleep(20);
    }
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), kOvTARNResult_DeviceRemoved)
        << answers.size() << " steps, the first answered " << answers.front();
    EXPECT_EQ(Removals(), (std::vector<std::uint64_t>{cameraId_}));
    EXPECT_EQ(Battery(), kOvTARNResult_DeviceRemoved);
    EXPECT_EQ(Removals().size(), 1u);
    // Until then the steps answered as on a busy link, or success: never a bad value.
    answers.pop_back();
    const auto wrong = std::find_if(answers.begin(), answers.end(), [](std::int32_t answer) {
        return answer != 0 && answer != kOvTARNResult_NotPossibleNow;
    });
    EXPECT_EQ(wrong, answers.end()) << "step " << (wrong - answers.begin()) << " of " << answers.size()
                                    << " answered " << *wrong;
}

INSTANTIATE_TEST_SUITE_P(
    BothModules, DeadLink,
    ::testing::Values(DeadLinkCase{"CamletB_io_failure", testsupport::kPloverModule, OV_SIM_STATUS_IO_FAILURE},
                      DeadLinkCase{"CamletB_unknown_device", testsupport::kPloverModule, OV_SIM_STATUS_UNKNOWN_DEVICE},
                      DeadLinkCase{"Camlet_io_failure", testsupport::kCurlewModule, OV_SIM_STATUS_IO_FAILURE},
                      DeadLinkCase{"Camlet_unknown_device", testsupport::kCurlewModule, OV_SIM_STATUS_UNKNOWN_DEVICE}),
    [](const ::testing::TestParamInfo<DeadLinkCase>& info) { return std::string(info.param.name); });

// ---- a camera lost without a notice -----------------------------------------------------------------------

// The host's data procedure of an acquire on a thread of its own: it keeps the first block it is handed
// until the test lets it go.
class HeldBlock {
public:
    void Reset() {
        std::lock_guard<std::mutex> guard(mutex_);
        entered_ = released_ = false;
    }
    std::int32_t Hold() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (entered_) return 0;
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        return 0;
    }
    bool WaitEntered(int ms) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return entered_; });
    }
    void Release() {
        std::lock_guard<std::mutex> guard(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // The acquire's completion came.
    static bool Completed() {
        std::lock_guard<std::mutex> guard(g_recording);
        return std::any_of(g_completions.begin(), g_completions.end(),
                           [](const Completion& c) { return c.command == kOvTARNCommand_CapStart; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false, released_ = false;
};
HeldBlock g_held;
std::int32_t HoldFirstBlock(std::uint64_t, TARNDataInfoRecord*, void*) { return g_held.Hold(); }
std::int32_t OnProgressQuietly(std::uint32_t, std::uint32_t, std::uint64_t, std::uint32_t, std::uint32_t) { return 0; }

class LostWithoutNotice : public StuckLinkSim, public ::testing::WithParamInterface<testsupport::ModuleCase> {
protected:
    LostWithoutNotice() : StuckLinkSim(GetParam().family) {}

    std::int32_t Name() {
        char name[256] = {};
        return Entry(&source_, kOvTARNCommand_CapGet, kOvCapId_Name, kOvTARNDataType_StringPtr, Ptr(name));
    }
    // The cameras another module object lists, and what the list answered.
    std::vector<std::uint32_t> Listed(TARNObjectRecord* module, std::int32_t* result) {
        TARNEnumRecord children{};
        *result = Entry(module, kOvTARNCommand_CapGet, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&children));
        std::vector<std::uint32_t> ids(children.elementCount);
        if (*result != 0 || ids.empty()) return {};
        children.elements = ids.data();
        *result = Entry(module, kOvTARNCommand_CapGetArray, kOvCapId_Children, kOvTARNDataType_EnumPtr, Ptr(&children));
        ids.resize(children.elementCount);
        return ids;
    }
};

// The transport loses the camera without a word: it no longer lists it, and every transaction of its
// session answers that it knows no such device, while another host lists the cameras. No call ever
// answers a bad value: the other host's lists answer with what is there, and its open of the camera, at
// once as on a busy link, then that no session opened; the open source's calls answer as on a busy link
// until the module knows the camera gone, then so, and its host hears of the removal once.
TEST_P(LostWithoutNotice, IsNeverABadValue) {
    constexpr std::int32_t kSessionNotOpened = 142;
    ASSERT_NO_FATAL_FAILURE(OpenSource());
    TARNObjectRecord other = BlankRecord(0xB);
    ASSERT_EQ(Open(nullptr, 0, &other), 0);
    std::int32_t listed = -1;
    ASSERT_EQ(Listed(&other, &listed), std::vector<std::uint32_t>{cameraId_});
    g_events.clear();
    ASSERT_TRUE(sim_.OvSimLoseCamera(camera_));

    std::map<std::string, std::map<std::int32_t, int>> answers;  // call, answer, how often
    auto note = [&](const char* call, std::int32_t result) {
        ++answers[call][result];
        return result;
    };
    TARNObjectRecord otherSource = BlankRecord(0xB5);
    if (note("other source open", Open(&other, cameraId_, &otherSource)) == 0) {
        ASSERT_EQ(Entry(&otherSource, kOvTARNCommand_Close, 0, 0, 0), 0);
    }
    const ULONGLONG limit = GetTickCount64() + 30000;  // only guards a hang
    while (GetTickCount64() < limit && Removals().empty()) {
        note("Async", Entry(&source_, kOvTARNCommand_Async, 0, 0, 0));
        note("battery", Battery());
        note("name", Name());
        Listed(&other, &listed);
        note("list", listed);
        Sleep(20);
    }
    // Success, what a busy link answers, or the camera's removal: never a bad value.
    for (const auto& [call, results] : answers) {
        for (const auto& [result, times] : results) {
            const bool gone = result == kOvTARNResult_DeviceRemoved && call != "list";
            EXPECT_TRUE(result == 0 || result == kOvTARNResult_NotPossibleNow || gone)
                << call << " answered " << result << " " << times << " times";
        }
    }
    ASSERT_EQ(Removals(), (std::vector<std::uint64_t>{cameraId_}));
    EXPECT_EQ(Battery(), kOvTARNResult_DeviceRemoved);
    EXPECT_EQ(Name(), kOvTARNResult_DeviceRemoved);
    EXPECT_TRUE(Listed(&other, &listed).empty());
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(Open(&other, cameraId_, &otherSource), kSessionNotOpened);
    EXPECT_EQ(Removals().size(), 1u);
}

// The host's acquire runs on a thread of its own, whose data procedure holds the picture's first block
// (the read-ahead has the whole picture), while the transport loses the camera without a word; the host's
// main thread steps the source and lists the cameras meanwhile, as a host's idle loop does. Until the
// module gives the link up its calls answer as on a busy link, then that the camera is gone, and the host
// hears of the removal once: no call answers a bad value, also the step whose poll gives the link up and
// cuts the session with the picture half handed out.
TEST_P(LostWithoutNotice, DuringAnAcquireHeldInItsDataProcedureIsNeverABadValue) {
    constexpr ULONGLONG kStepMs = 50;
    ASSERT_NO_FATAL_FAILURE(OpenSource());
    OvSimObject picture{};
    picture.fileName = "HELD_001.JPG";
    picture.size = 9u * 1024 * 1024;  // more than one block on either module
    std::uint32_t handle = 0;
    ASSERT_NO_FATAL_FAILURE(AnnounceObject(picture, &handle, 60));
    TARNObjectRecord item{}, image{};
    const DataProcedures procedures{reinterpret_cast<void*>(&OnProgressQuietly),
                                    reinterpret_cast<void*>(&HoldFirstBlock), 0xDA7A};
    ASSERT_NO_FATAL_FAILURE(OpenDataObject(handle, 1, &item, &image, procedures));
    g_held.Reset();

    // The acquire's thread: its start, then its steps until it ends.
    std::thread acquire([&] {
        const std::int32_t started = Entry(&image, kOvTARNCommand_CapStart, 20, kOvTARNDataType_Null, 0);
        const ULONGLONG limit = GetTickCount64() + 60000;
        while (started == kOvTARNResult_Pending && !g_held.Completed() && GetTickCount64() < limit) {
            Entry(&image, kOvTARNCommand_Async, 0, 0, 0);
        }
    });
    // The camera goes once the read-ahead has the whole picture (the camera frees it then) and the host
    // holds its first block.
    bool held = g_held.WaitEntered(30000);
    for (const ULONGLONG until = GetTickCount64() + 30000; held && sim_.OvSimObjectExists(camera_, handle);) {
        held = GetTickCount64() < until;
        Sleep(10);
    }
    if (held) {
        {
            std::lock_guard<std::mutex> guard(g_recording);
            g_events.clear();
        }
        held = sim_.OvSimLoseCamera(camera_) != 0;
    }

    std::map<std::string, std::map<std::int32_t, int>> answers;  // call, answer, how often
    std::int32_t step = 0;
    const ULONGLONG limit = GetTickCount64() + 30000;  // only guards a hang
    while (held && GetTickCount64() < limit && (step != kOvTARNResult_DeviceRemoved || Removals().empty())) {
        step = Entry(&source_, kOvTARNCommand_Async, 0, 0, 0);
        ++answers["Async"][step];
        std::int32_t listed = -1;
        Listed(&moduleRecord_, &listed);
        ++answers["list"][listed];
        Sleep(kStepMs);
    }
    g_held.Release();
    acquire.join();
    ASSERT_TRUE(held) << "the data procedure never had the first block";
    for (const auto& [call, results] : answers) {
        for (const auto& [result, times] : results) {
            const bool gone = result == kOvTARNResult_DeviceRemoved && call != "list";
            EXPECT_TRUE(result == 0 || result == kOvTARNResult_NotPossibleNow || gone)
                << call << " answered " << result << " " << times << " times";
        }
    }
    EXPECT_EQ(step, kOvTARNResult_DeviceRemoved);
    EXPECT_EQ(Removals(), (std::vector<std::uint64_t>{cameraId_}));
    EXPECT_EQ(Entry(&image, kOvTARNCommand_Close, 0, 0, 0), 0);
    EXPECT_EQ(Entry(&item, kOvTARNCommand_Close, 0, 0, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(BothModules, LostWithoutNotice, ::testing::ValuesIn(testsupport::kBothModules),
                         testsupport::ModuleCaseName);

}  // namespace
}  // namespace ov::hosttest
