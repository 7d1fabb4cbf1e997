// The transport binding and the camera session against an in-process fake transport.
#include "tests/device/DeviceNodes.h"
#include "tests/device/FakeTransport.h"
#include "device/plover/CameraIdentity.h"
#include "device/plover/session/CameraSession.h"
#include "device/DeviceWatcher.h"
#include "device/DriverWrapper.h"
#include "device/plover/OperationTable.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <optional>
#include <string>

using namespace ov::device;
using namespace ov::device::test;

namespace {

const std::vector<std::uint16_t> kOps = {0x1001, 0x1008, 0x90C2, 0x9435, 0x941C};

std::wstring MakeEmptyFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + L"ov_device_empty_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

std::vector<std::uint8_t> U32Bytes(std::uint32_t v) {
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

class FakeTransfers : public TransferQueuePort {
public:
    std::optional<std::uint32_t> head;
    std::vector<std::uint32_t> scheduled;
    std::optional<std::uint32_t> HeadAwaitingHandOut() override { return head; }
    bool EnqueueAndSchedule(std::uint32_t handle) override {
        scheduled.push_back(handle);
        return true;
    }
    void WaitForHost(std::uint32_t) override {}
};

std::vector<std::uint32_t> g_pauses;
void RecordPause(std::uint32_t ms) { g_pauses.push_back(ms); }

// A bound fake transport with one camera in slot 1, and an environment for sessions on it.
class SessionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_pauses.clear();
        fake.devices = {{10, "PLV10"}};
        fake.answers[0x1001] = {FakeAnswer{.data = DeviceInfoDataset(kOps, "PLV10")}};
        ASSERT_TRUE(driver.BindEntry(&FakeTransport::Entry));
        watcher.CountEnumerationRun(true);
        driver.EnumerateDriverDevices(watcher);
        ASSERT_EQ(driver.DeviceCount(), 1);
        eventLock.EnableCriticalSection();
        transactionLock.EnableCriticalSection();
        env.driver = &driver;
        env.eventLock = &eventLock;
        env.transactionLock = &transactionLock;
        env.sharedCounter = &counter;
        env.transfers = &transfers;
        env.notify = reinterpret_cast<ov::OvDriverNotificationProc>(&RecordNotify);
        env.pause = &RecordPause;
    }
    static void RecordNotify(std::uint32_t, std::uint64_t) {}

    std::vector<std::uint16_t> CodesFrom(std::size_t start) const {
        auto all = fake.Codes();
        return {all.begin() + static_cast<std::ptrdiff_t>(start), all.end()};
    }

    FakeTransport fake;
    DriverWrapper driver;
    DeviceWatcher watcher;
    ControlLock eventLock, transactionLock;
    volatile std::uint32_t counter = 0;
    FakeTransfers transfers;
    SessionEnvironment env;
};

}  // namespace

TEST(DriverWrapper, LoadsOnlyFromAFolderThatHoldsTheTransport) {
    DriverWrapper driver;
    EXPECT_FALSE(driver.LoadDriverFrom(L""));
    EXPECT_FALSE(driver.LoadDriverFrom(MakeEmptyFolder()));
    EXPECT_FALSE(driver.IsLoaded());
    EXPECT_FALSE(driver.BindEntry(nullptr));
}

TEST(DriverWrapper, OpensTheTransportAndPassesItsContext) {
    FakeTransport fake;
    fake.maxTransfer = 0x200000;
    DriverWrapper driver;
    ASSERT_TRUE(driver.BindEntry(&FakeTransport::Entry));
    EXPECT_EQ(driver.MaxTransferSize(), 0x200000u);
    DeviceWatcher watcher;
    driver.EnumerateDriverDevices(watcher);
    EXPECT_EQ(fake.contextSeen, 0xC0FFEEu);
    driver.UnloadDriver();
    EXPECT_EQ(fake.commands.back(), ov::kOvDriverCommand_Close);
    EXPECT_FALSE(driver.IsLoaded());

    FakeTransport refusing;
    refusing.openStatus = 0x00011006;
    EXPECT_FALSE(driver.BindEntry(&FakeTransport::Entry));
    EXPECT_FALSE(driver.IsLoaded());
}

TEST(DriverWrapper, EnumerationKeepsOnlyDevicesWithTheIdentityText) {
    FakeTransport fake;
    fake.devices = {
        {10, "PLV10"},
        {11, "OTHER"},
        {12, "PLV10", 0x00010002},  // a partial second answer still counts
        {13, "PLV10", 0x00011001},  // a failed second answer does not
        {14, "PLV100"},
        {15, "PLV1"},
    };
    DriverWrapper driver;
    ASSERT_TRUE(driver.BindEntry(&FakeTransport::Entry));
    DeviceWatcher watcher;
    watcher.CountEnumerationRun(true);  // a run is under way: the list asks the transport

    ov::DeviceListRecord list{};
    std::fill(std::begin(list.indices), std::end(list.indices), -1);
    driver.ListDriverDevices(watcher, list);
    EXPECT_EQ(list.deviceCount, 2);
    EXPECT_EQ(list.indices[0], 1);
    EXPECT_EQ(list.indices[1], 2);
    EXPECT_EQ(list.indices[2], 0);
    EXPECT_EQ(list.indices[63], 0);
    EXPECT_EQ(driver.Slot(1)->deviceId, 10);
    EXPECT_EQ(driver.Slot(2)->deviceId, 12);

    ov::DeviceListRecord describe{};
    describe.deviceIndex = 2;
    ASSERT_TRUE(driver.GetDriverDevice(describe));
    EXPECT_STREQ(describe.texts[0], "PLV10");
    EXPECT_STREQ(describe.texts[1], "ident-2");
    EXPECT_EQ(describe.deviceCount, 2);
    for (int bad : {0, 3, 64, 65, -1}) {
        describe.deviceIndex = bad;
        EXPECT_FALSE(driver.GetDriverDevice(describe)) << bad;
    }

    ov::DriverOpenDeviceRecord open{};
    EXPECT_EQ(driver.OpenDriverDevice(0, open), 0x02F20125u);
    EXPECT_EQ(driver.OpenDriverDevice(65, open), 0x02F20125u);
    EXPECT_EQ(driver.OpenDriverDevice(2, open), 0u);
    EXPECT_EQ(fake.openedDevice, 12u);
}

TEST(DriverWrapper, TheTableHoldsTheFirst64Devices) {
    FakeTransport fake;
    for (std::uint32_t i = 0; i < 70; ++i) fake.devices.push_back({100 + i, "PLV10"});
    DriverWrapper driver;
    ASSERT_TRUE(driver.BindEntry(&FakeTransport::Entry));
    DeviceWatcher watcher;
    driver.EnumerateDriverDevices(watcher);
    EXPECT_EQ(driver.DeviceCount(), 64);
    EXPECT_EQ(driver.Slot(64)->deviceId, 163);
}

TEST(DriverWrapper, FailedAndEmptyListsCountRunsAndStopAtTheLimit) {
    FakeTransport fake;
    DriverWrapper driver;
    ASSERT_TRUE(driver.BindEntry(&FakeTransport::Entry));
    DeviceWatcher watcher;
    watcher.CountEnumerationRun(true);
    ov::DeviceListRecord list{};
    // No devices: each list asks again and counts a run, until the limit; then one list ends the run
    // without asking the transport.
    std::size_t asked = 0;
    for (int i = 0; i < EnumerationRuns::kRetryLimit + 5; ++i) {
        std::size_t before = fake.commands.size();
        driver.ListDriverDevices(watcher, list);
        EXPECT_EQ(list.deviceCount, 0);
        if (fake.commands.size() > before) ++asked;
        if (!watcher.Runs().LastRunFlag()) break;
    }
    EXPECT_EQ(asked, static_cast<std::size_t>(EnumerationRuns::kRetryLimit - 1));
    EXPECT_FALSE(watcher.Runs().LastRunFlag());
    std::size_t before = fake.commands.size();
    driver.ListDriverDevices(watcher, list);  // no camera present, no run: the transport is not asked
    EXPECT_EQ(fake.commands.size(), before);

    fake.listStatus = 0x00011004;
    watcher.CountEnumerationRun(true);
    driver.ListDriverDevices(watcher, list);
    EXPECT_EQ(list.deviceCount, 0);
}

TEST(DriverWrapper, AConnectedCameraStaysInEveryList) {
    // The scan sees a camera and the transport lists it: however often the list is asked for (the
    // module does on every asynchronous step), the camera is in it.
    TestDeviceNode node(kTestCameraClass, std::string(kTestCameraClass) + "\\LISTED\\0001",
                        std::string("USB\\VID_") + kMakerUsbVendorId + "&PID_" + kCameraUsbProductId);
    ASSERT_TRUE(node.Ok());
    FakeTransport fake;
    fake.devices = {{10, "PLV10"}};
    DriverWrapper driver;
    ASSERT_TRUE(driver.BindEntry(&FakeTransport::Entry));
    DeviceWatcher watcher;
    watcher.UseScanClass(kTestCameraClass);
    ASSERT_TRUE(watcher.ScanForCameras(watcher.ScanClass()));
    ov::DeviceListRecord list{};
    for (int i = 0; i < 3 * EnumerationRuns::kRetryLimit; ++i) {
        driver.ListDriverDevices(watcher, list);
        ASSERT_EQ(list.deviceCount, 1) << "list " << i;
    }

    // A camera the scan sees but the transport does not list is asked for a limited number of times.
    fake.devices.clear();
    ASSERT_TRUE(watcher.ScanForCameras(watcher.ScanClass()));
    std::size_t asked = 0;
    for (int i = 0; i < 2 * EnumerationRuns::kRetryLimit; ++i) {
        std::size_t before = fake.commands.size();
        driver.ListDriverDevices(watcher, list);
        EXPECT_EQ(list.deviceCount, 0);
        if (fake.commands.size() > before) ++asked;
    }
    EXPECT_LT(asked, static_cast<std::size_t>(EnumerationRuns::kRetryLimit));
}

// The camera is plugged in while a list still asks the transport, which answered that it has none: the
// system's word that the camera came (the scan) is newer than that answer, so the next lists find the
// camera, also when that empty answer was the last one the retry limit allows.
TEST(DriverWrapper, ACameraPluggedInWhileTheTransportAnswersNoneIsInTheNextLists) {
    FakeTransport fake;
    DriverWrapper driver;
    ASSERT_TRUE(driver.BindEntry(&FakeTransport::Entry));
    DeviceWatcher watcher;
    watcher.UseScanClass(kTestCameraClass);
    ASSERT_FALSE(watcher.ScanForCameras(watcher.ScanClass()));
    watcher.CountEnumerationRun(true);
    ov::DeviceListRecord list{};
    while (watcher.Runs().RunCount() < EnumerationRuns::kRetryLimit - 1) driver.ListDriverDevices(watcher, list);

    std::optional<TestDeviceNode> node;
    fake.onDeviceList = [&] {
        if (node.has_value()) return;
        fake.devices = {{10, "PLV10"}};
        node.emplace(kTestCameraClass, std::string(kTestCameraClass) + "\\RACED\\0001",
                     std::string("USB\\VID_") + kMakerUsbVendorId + "&PID_" + kCameraUsbProductId);
        ASSERT_TRUE(node->Ok());
        ASSERT_TRUE(watcher.ScanForCameras(watcher.ScanClass()));
    };
    driver.ListDriverDevices(watcher, list);
    ASSERT_TRUE(node.has_value());
    EXPECT_EQ(list.deviceCount, 0);
    for (int i = 0; i < 2 && list.deviceCount == 0; ++i) driver.ListDriverDevices(watcher, list);
    EXPECT_EQ(list.deviceCount, 1);
}

TEST_F(SessionFixture, FirstOpenTakesControlAndLastCloseHandsTheCameraBack) {
    CameraSession first(env);
    ASSERT_EQ(first.Open(1, false), 0u);
    EXPECT_EQ(first.SessionHandle(), 77u);
    EXPECT_EQ(first.ModelFlags(), 1);
    EXPECT_EQ(counter, 1u);
    EXPECT_EQ(fake.Codes(), (std::vector<std::uint16_t>{0x1001, 0x9435}));
    EXPECT_EQ(fake.log[1].params, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(fake.contextSeen, 0xC0FFEEu);

    // A second process opening the camera shares the counter: no second 0x9435.
    CameraSession second(env);
    ASSERT_EQ(second.Open(1, false), 0u);
    EXPECT_EQ(counter, 2u);
    EXPECT_EQ(CodesFrom(2), (std::vector<std::uint16_t>{0x1001}));

    std::size_t mark = fake.log.size();
    EXPECT_EQ(first.Close(false), 0u);
    EXPECT_EQ(counter, 1u);
    EXPECT_TRUE(CodesFrom(mark).empty());
    EXPECT_EQ(fake.closedSession, 77u);

    EXPECT_EQ(second.Close(false), 0u);
    EXPECT_EQ(counter, 0u);
    ASSERT_EQ(CodesFrom(mark), (std::vector<std::uint16_t>{0x9422, 0x1016, 0x9435}));
    EXPECT_EQ(fake.log[mark].params, (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(fake.log[mark + 1].params, (std::vector<std::uint32_t>{0xD10B}));
    EXPECT_EQ(fake.log[mark + 1].sent, (std::vector<std::uint8_t>{0}));
    EXPECT_EQ(fake.log[mark + 2].params, (std::vector<std::uint32_t>{0}));
}

TEST_F(SessionFixture, ProbeOpenAndKeepCloseLeaveTheCameraAlone) {
    CameraSession probe(env);
    ASSERT_EQ(probe.Open(1, true), 0u);
    EXPECT_EQ(counter, 1u);
    EXPECT_EQ(probe.Close(true), 0u);
    EXPECT_EQ(counter, 0u);
    EXPECT_EQ(fake.Codes(), (std::vector<std::uint16_t>{0x1001}));
}

TEST_F(SessionFixture, IdentityCheckRefusesOtherCameras) {
    struct Case {
        const char* name;
        FakeAnswer info;
        std::int32_t modelFlags;
    };
    auto full = DeviceInfoDataset(kOps, "PLV10");
    const Case cases[] = {
        {"other model", FakeAnswer{.data = DeviceInfoDataset(kOps, "PLV11")}, 0},
        {"longer model", FakeAnswer{.data = DeviceInfoDataset(kOps, "PLV10X")}, 0},
        {"no 0x90C2", FakeAnswer{.data = DeviceInfoDataset({0x1001, 0x9435}, "PLV10")}, 0},
        {"refused", FakeAnswer{.response = 0x2002}, 0},
        {"cut short", FakeAnswer{.data = full, .reportedLength = static_cast<std::uint32_t>(full.size() - 24)}, 0},
        {"transport failed", FakeAnswer{.status = 0x00021007}, 0},
    };
    for (const auto& c : cases) {
        fake.answers[0x1001] = {c.info};
        fake.closedSession = 0;
        CameraSession s(env);
        EXPECT_EQ(s.Open(1, false), 0x05F6016Fu) << c.name;
        EXPECT_EQ(counter, 0u) << c.name;
        EXPECT_EQ(s.SessionHandle(), 0u) << c.name;
        EXPECT_EQ(s.ModelFlags(), c.modelFlags) << c.name;
        EXPECT_EQ(fake.closedSession, 77u) << c.name;
    }
    for (auto code : fake.Codes()) EXPECT_EQ(code, 0x1001);  // 0x9435 was never sent
}

TEST_F(SessionFixture, ALengthBeyondTheBufferIsNotBelieved) {
    // The transport claims more bytes than the buffer holds: only the buffer is read.
    auto info = DeviceInfoDataset(kOps, "PLV10");
    fake.answers[0x1001] = {FakeAnswer{.data = info, .reportedLength = 1u << 30}};
    CameraSession s(env);
    EXPECT_EQ(s.Open(1, false), 0u);
    PtpTransaction t;
    std::uint8_t small[4];
    t.code = 0x1015;
    t.dataLength = sizeof small;
    t.data = small;
    fake.answers[0x1015] = {FakeAnswer{.data = {1, 2, 3, 4}, .reportedLength = 4096}};
    EXPECT_EQ(s.Transact(t), 0u);
    EXPECT_EQ(t.dataLength, 4u);
    s.Close(false);
}

TEST_F(SessionFixture, FailedControlOperationUndoesTheOpen) {
    fake.answers[0x9435] = {FakeAnswer{.response = 0x2003}};
    CameraSession s(env);
    EXPECT_EQ(s.Open(1, false), 0x1C002003u);
    EXPECT_EQ(counter, 0u);
    EXPECT_EQ(s.SessionHandle(), 0u);
    EXPECT_EQ(fake.closedSession, 77u);

    fake.openDeviceStatus = 0x00011007;
    CameraSession refused(env);
    EXPECT_EQ(refused.Open(1, false), 0x02000000u);
    EXPECT_EQ(counter, 0u);
}

TEST_F(SessionFixture, TransactionsFollowTheOperationTable) {
    CameraSession s(env);
    ASSERT_EQ(s.Open(1, false), 0u);
    std::size_t mark = fake.log.size();

    PtpTransaction unknown;
    unknown.code = 0x1002;
    EXPECT_EQ(s.Transact(unknown), 0x02F6021Cu);
    EXPECT_EQ(fake.log.size(), mark);  // never reached the transport

    PtpTransaction set;
    set.code = 0x1016;
    set.params[0] = 0x5001;
    set.params[1] = 0xAAAA;  // beyond the table's parameter count: not sent
    std::uint8_t value = 3;
    set.data = &value;
    set.dataLength = 1;
    EXPECT_EQ(s.Transact(set), 0u);
    EXPECT_EQ(fake.log.back().params, (std::vector<std::uint32_t>{0x5001}));
    EXPECT_EQ(fake.log.back().dataPhase, 2u);
    EXPECT_EQ(fake.log.back().sent, (std::vector<std::uint8_t>{3}));

    fake.answers[0x9400] = {FakeAnswer{.responseParams = {7, 8, 9}}};
    PtpTransaction vendor;
    vendor.code = 0x9400;
    EXPECT_EQ(s.Transact(vendor), 0u);
    EXPECT_EQ(vendor.responseParams[0], 7u);
    EXPECT_EQ(vendor.responseParams[2], 9u);

    fake.answers[0x90C3] = {FakeAnswer{.response = 0x200F}};
    PtpTransaction del;
    del.code = 0x90C3;
    EXPECT_EQ(s.Transact(del), 0x11F6029Du);
    fake.answers[0x1015] = {FakeAnswer{.response = 0x200F}};
    PtpTransaction get;
    get.code = 0x1015;
    EXPECT_EQ(s.Transact(get), 0x1100200Fu);

    // Status words of the call block set: the transport's own result stands, the response is not read.
    fake.answers[0x1015] = {FakeAnswer{.blockStatus = {1, 0}, .response = 0x2002}};
    EXPECT_EQ(s.Transact(get), 0u);
    fake.answers[0x1015] = {FakeAnswer{.status = 0x00011002, .blockStatus = {0, 5}}};
    EXPECT_EQ(s.Transact(get), 0x01000000u);

    // The camera's own busy answer is not retried.
    fake.answers[0x1015] = {FakeAnswer{.response = 0x2019}};
    EXPECT_EQ(s.Transact(get), 0xFE002019u);
    EXPECT_TRUE(g_pauses.empty());
    s.Close(false);
}

TEST_F(SessionFixture, ABusyTransportIsRetriedOnce) {
    CameraSession s(env);
    ASSERT_EQ(s.Open(1, false), 0u);
    std::vector<std::uint8_t> buffer(8);
    PtpTransaction t;
    t.code = 0x1015;
    t.data = buffer.data();
    t.dataLength = 8;

    fake.answers[0x1015] = {FakeAnswer{.status = 0x00010001}, FakeAnswer{.data = {5, 6}}};
    std::size_t mark = fake.log.size();
    EXPECT_EQ(s.Transact(t), 0u);
    EXPECT_EQ(fake.log.size(), mark + 2);
    EXPECT_EQ(t.dataLength, 2u);
    EXPECT_EQ(g_pauses, (std::vector<std::uint32_t>{1000}));

    // A link still busy after the pause is no lost camera: the answer stays busy.
    fake.answers[0x1015] = {FakeAnswer{.status = 0x00010001}};
    t.dataLength = 8;
    EXPECT_EQ(s.Transact(t), 0xFE000000u);
    EXPECT_EQ(g_pauses.size(), 2u);
    EXPECT_FALSE(s.Closing());
    s.Close(false);
}

TEST_F(SessionFixture, AClosingSessionLetsOnlyTheEventPollThrough) {
    CameraSession s(env);
    ASSERT_EQ(s.Open(1, false), 0u);
    s.QueueEventBack(7, 0, 0);
    transfers.head = 0x28000001;
    s.Abort();  // the transport reported the camera pulled while a transfer was handed out
    EXPECT_TRUE(s.Closing());
    EXPECT_EQ(s.EventsSnapshot(), (std::vector<DeviceEventRecord>{{5, 0, 0}}));

    std::size_t mark = fake.log.size();
    PtpTransaction poll;
    std::uint8_t events[16];
    poll.code = 0x941C;
    poll.data = events;
    poll.dataLength = sizeof events;
    EXPECT_EQ(s.Transact(poll), 0u);
    EXPECT_EQ(poll.dataLength, 0u);  // nothing transferred
    PtpTransaction get;
    get.code = 0x1015;
    EXPECT_EQ(s.Transact(get), 0x05F602A0u);  // the camera is gone
    EXPECT_EQ(fake.log.size(), mark);
    s.Abort();  // a second abort while closing changes nothing
    EXPECT_EQ(s.EventsSnapshot().size(), 1u);

    s.Close(true);
    EXPECT_FALSE(s.Closing());
}

TEST_F(SessionFixture, ASessionCutDuringATransactionFailsIt) {
    CameraSession s(env);
    ASSERT_EQ(s.Open(1, false), 0u);
    transfers.head = 0x28000002;
    fake.onTransaction = [&](std::uint16_t code) {
        if (code == 0x1015) s.Abort();
    };
    PtpTransaction get;
    get.code = 0x1015;
    EXPECT_EQ(s.Transact(get), 0x05F602A0u);  // the answer of a pulled camera does not count
    fake.onTransaction = nullptr;
    s.Close(true);

    // The transport reports a lost connection while the head transfer is handed out.
    CameraSession t(env);
    transfers.head.reset();
    ASSERT_EQ(t.Open(1, false), 0u);
    t.QueueEventBack(1, 0x28000003, 0);
    t.QueueEventBack(3, 7, 0);
    t.QueueEventBack(8, 0x28000003, 0);
    transfers.head = 0x28000003;
    fake.answers[0x1015] = {FakeAnswer{.status = 0x00020005}};
    EXPECT_EQ(t.Transact(get), 0x05F60289u);  // a lost camera, not a bad request
    EXPECT_TRUE(t.Closing());
    EXPECT_EQ(t.EventsSnapshot(), (std::vector<DeviceEventRecord>{{1, 0x28000003, 0}, {8, 0x28000003, 0}, {5, 0, 0}}));
    EXPECT_EQ(t.Transact(get), 0x05F602A0u);  // from now on the camera is gone
    // Without a transfer being handed out the word is the transport's.
    t.Close(true);
    CameraSession u(env);
    transfers.head.reset();
    ASSERT_EQ(u.Open(1, false), 0u);
    EXPECT_EQ(u.Transact(get), 0x05000000u);
    EXPECT_FALSE(u.Closing());
    u.Close(false);
}

// The transport dropped the session with its pulled camera before its removal notice came: a transaction
// it answers "not open" on the session the layer opened is the lost connection (the camera's removal
// for the host), not a bad call. A device it does not know, or finds in use, is a link failing: not
// possible now, until the session finds the link dead.
TEST_F(SessionFixture, ATransactionTheTransportAnswersNotOpenIsTheLostConnectionAnUnknownDeviceAFailingLink) {
    struct Case {
        std::uint32_t status;
        std::uint32_t answer;
    };
    const Case cases[] = {
        {0x00011004, 0x05000000}, {0x00011003, 0x0A000000}, {0x00011007, 0x0A000000}, {0x00011001, 0x02000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        CameraSession s(env);
        ASSERT_EQ(s.Open(1, false), 0u);
        fake.answers[0x1015] = {FakeAnswer{.status = c.status}};
        PtpTransaction get;
        get.code = 0x1015;
        EXPECT_EQ(s.Transact(get), c.answer);
        fake.answers.erase(0x1015);
        s.Close(false);
    }
}

TEST_F(SessionFixture, AnAbortWithoutTransferLeavesOnlyTheAbortEvent) {
    CameraSession s(env);
    ASSERT_EQ(s.Open(1, false), 0u);
    s.QueueEventBack(7, 0, 0);
    s.SetDefer(true);
    s.QueueEventByPriority(1, 0x28000001, 0);
    s.Abort();
    EXPECT_EQ(s.EventsSnapshot(), (std::vector<DeviceEventRecord>{{5, 0, 0}}));
    EXPECT_TRUE(s.DeferredSnapshot().empty());

    // The camera is gone for good: nothing reaches the transport any more, the event poll still hands
    // out the abort event, and every other transaction says the camera is gone (no busy retry either).
    const std::size_t mark = fake.log.size();
    PtpTransaction poll;
    std::uint8_t events[16];
    poll.code = 0x941C;
    poll.data = events;
    poll.dataLength = sizeof events;
    EXPECT_EQ(s.Transact(poll), 0u);
    EXPECT_EQ(poll.dataLength, 0u);
    PtpTransaction get;
    get.code = 0x1015;
    fake.answers[0x1015] = {FakeAnswer{.status = 0x00010001}};
    EXPECT_EQ(s.Transact(get), 0x05F602A0u);
    EXPECT_TRUE(g_pauses.empty());
    // The last close sends the camera nothing but still closes the transport's device.
    const std::size_t commands = fake.commands.size();
    s.Close(false);
    EXPECT_EQ(fake.log.size(), mark);
    EXPECT_EQ(fake.commands.size(), commands + 1);
}

TEST_F(SessionFixture, ReleasingDeferredObjectsSizesThemFirst) {
    CameraSession s(env);
    ASSERT_EQ(s.Open(1, false), 0u);
    const std::uint32_t a = (11u << 27) | 1, b = (12u << 27) | 2, c = (11u << 27) | 3, d = (5u << 27) | 4;
    auto objectInfo = [](std::uint32_t size) {
        std::vector<std::uint8_t> info(52, 0);
        auto bytes = U32Bytes(size);
        std::copy(bytes.begin(), bytes.end(), info.begin() + 8);
        return info;
    };
    fake.onTransaction = nullptr;
    fake.answers[0x1008] = {FakeAnswer{.data = objectInfo(1000)}, FakeAnswer{.data = objectInfo(0xFFFFFFFF)},
                            FakeAnswer{.response = 0x2009}};
    fake.answers[0x9421] = {FakeAnswer{.data = {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}}};  // 4 GiB

    s.SetDefer(true);
    s.QueueEventByPriority(8, static_cast<std::int32_t>(a), 0);
    s.QueueEventByPriority(8, static_cast<std::int32_t>(b), 0);
    s.QueueEventByPriority(8, static_cast<std::int32_t>(c), 0);
    s.QueueEventByPriority(1, static_cast<std::int32_t>(d), 0);
    s.QueueEventByPriority(9, 0, 0);

    EXPECT_EQ(s.EventsSnapshot().size(), 5u);
    EXPECT_EQ(transfers.scheduled, (std::vector<std::uint32_t>{d}));
    EXPECT_EQ(s.HandleMapSize(), 2u);  // c's information could not be read
    HandleEntry entry;
    ASSERT_TRUE(s.TakeHandleEntry(b, &entry));
    EXPECT_EQ(entry.position, 1);
    EXPECT_EQ(entry.count, 2);
    EXPECT_EQ(entry.totalSize, 1000 + (std::int64_t{1} << 32));
    EXPECT_FALSE(s.TakeHandleEntry(b, &entry));  // taken
    EXPECT_FALSE(s.TakeHandleEntry(a, nullptr));
    ASSERT_TRUE(s.TakeHandleEntry(a, &entry));
    EXPECT_EQ(entry.position, 0);
    s.Close(false);
}

TEST_F(SessionFixture, PendingHandlesAndFlags) {
    CameraSession s(env);
    s.AddPendingHandle(5);
    s.AddPendingHandle(6);
    s.AddPendingHandle(5);
    EXPECT_TRUE(s.RemovePendingHandle(5));
    EXPECT_TRUE(s.RemovePendingHandle(5));
    EXPECT_FALSE(s.RemovePendingHandle(5));
    s.SetSaveMediaFlag(2);
    EXPECT_TRUE(s.SaveMediaFlag());
    s.SetSaveMediaFlag(1);
    EXPECT_FALSE(s.SaveMediaFlag());
    EXPECT_EQ(s.SessionValue(), 0);
}
