// Camlet's OvDevCtrlEntry on the in-process fake transport: the entry's own words, module open and close
// with their roll-back, the control lock's time limit, and the session commands with the system-wide
// first-open and last-close writes.
#include "CamletFixture.h"
#include "device/curlew/CurlewDevices.h"
#include "contracts/PtpCodes.h"
#include <cstring>
#include <optional>
#include <thread>

using namespace ov::curlew;
using namespace ov::curlew::test;

namespace {

using namespace ov::ptp;
constexpr std::uint16_t kSetProp = op::kSetDevicePropValue, kGetInfo = op::kGetDeviceInfo;
constexpr std::uint32_t kComputerControl = dpc::kComputerControl, kSaveMedia = dpc::kSaveMedia;

bool WatcherClassRegistered() {
    WNDCLASSW wc;
    return GetClassInfoW(GetModuleHandleW(nullptr), ov::device::DeviceWatcher::kWindowClass, &wc) != FALSE;
}

}  // namespace

TEST_F(CamletStateTest, EntryWordsOfAClosedAndAnOpenModule) {
    for (std::uint32_t command : {1u, 2u, 3u, 5u, 11u, 14u, 15u, 0xFFFFFFFFu})
        EXPECT_EQ(Run(command, nullptr), 0x03F30027u) << command;

    OpenWithCamera();
    EXPECT_TRUE(state.ControlLockRef().UsesMutex());
    ModuleOpenRecord open{GetModuleHandleW(nullptr)};
    EXPECT_EQ(Run(ov::kOvDevCtrl_OpenModule, &open), 0x0BF50036u);
    EXPECT_TRUE(state.IsOpen());
    for (std::uint32_t command : {15u, 100u, 0xFFFFFFFFu}) EXPECT_EQ(Run(command, nullptr), 0x02F3009Bu) << command;
    for (std::uint32_t command = 0; command <= 14; ++command) ASSERT_NE(FindDevCtrlCommand(command), nullptr);
    EXPECT_EQ(FindDevCtrlCommand(15), nullptr);

    const std::pair<std::uint32_t, std::uint32_t> words[] = {
        {0xFE000000, 0x0B000000}, {0xFE002019, 0x0B000000}, {0xFEF503A1, 0x0B000000},
        {0x05000000, 0x05000000}, {0x0BF50036, 0x0BF50036}, {0, 0},
    };
    for (const auto& [handler, entry] : words)
        EXPECT_EQ(EntryResult(handler, kEntryWords), entry) << std::hex << handler;

    EXPECT_EQ(Run(ov::kOvDevCtrl_CloseModule, nullptr), 0u);
    EXPECT_FALSE(state.IsOpen());
    EXPECT_EQ(Run(ov::kOvDevCtrl_CloseModule, nullptr), 0x03F30027u);
    EXPECT_EQ(Run(ov::kOvDevCtrl_GetDeviceList, nullptr), 0x03F30027u);
}

TEST_F(CamletStateTest, AFailedOpenLeavesNothingBehindAndTheNextOpenWorks) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(state.OpenModule(GetModuleHandleW(nullptr), [](ov::device::DriverWrapper&) { return false; }),
                  0x04F50056u);
        EXPECT_FALSE(state.IsOpen());
        EXPECT_FALSE(state.Watcher().IsRunning());
        EXPECT_EQ(state.Watcher().ThreadId(), 0u);
        EXPECT_FALSE(WatcherClassRegistered());
        EXPECT_FALSE(state.EventLock().Enabled());
        EXPECT_FALSE(state.TransactionLock().Enabled());
        EXPECT_FALSE(state.ControlLockRef().Enabled());
        DeviceListRecord list{};
        EXPECT_EQ(Run(ov::kOvDevCtrl_GetDeviceList, &list), 0x03F30027u);
        EXPECT_EQ(Run(ov::kOvDevCtrl_CloseModule, nullptr), 0x03F30027u);
    }
    OpenWithCamera();
    EXPECT_TRUE(state.Watcher().IsRunning());
    EXPECT_EQ(Run(ov::kOvDevCtrl_CloseModule, nullptr), 0u);
    EXPECT_FALSE(state.Watcher().IsRunning());
    EXPECT_FALSE(WatcherClassRegistered());
}

TEST_F(CamletStateTest, AControlLockHeldElsewhereAnswersBusyAfterTheWait) {
    OpenWithCamera();
    state.SetControlWait(50);
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Any program may hold a mutex of that name.
    std::thread squatter([&] {
        HANDLE mutex = CreateMutexA(nullptr, FALSE, CurlewFamily::kControlMutexName);
        WaitForSingleObject(mutex, INFINITE);
        SetEvent(held);
        WaitForSingleObject(release, 10000);
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    });
    ASSERT_EQ(WaitForSingleObject(held, 10000), WAIT_OBJECT_0);
    DeviceListRecord list{};
    const std::size_t transportCalls = fake.commands.size();
    EXPECT_EQ(Run(ov::kOvDevCtrl_GetDeviceList, &list), 0x0B000000u);
    SessionValueRecord value{1, -1};
    EXPECT_EQ(Run(ov::kOvDevCtrl_SessionValue, &value), 0x0B000000u);
    EXPECT_EQ(fake.commands.size(), transportCalls);
    SetEvent(release);
    squatter.join();
    // The mutex is machine-wide: another test program may hold it for a moment, so wait as a module does.
    state.SetControlWait(CurlewFamily::kControlWaitMs);
    EXPECT_EQ(Run(ov::kOvDevCtrl_GetDeviceList, &list), 0u);
    CloseHandle(held);
    CloseHandle(release);
}

TEST_F(CamletStateTest, TheFirstAndLastSessionOfAllWriteTheControlProperties) {
    OpenWithCamera();
    std::int32_t flags = -1;
    ASSERT_EQ(OpenSession(1, &flags), 0u);
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(Counter(), counterBefore + 1);
    EXPECT_EQ(SentFrom(0), (std::vector<Sent>{{kGetInfo, 0, -1}, {kSetProp, kComputerControl, 1}}));
    EXPECT_EQ(fake.openedDevice, 9u);

    SessionValueRecord value{1, -1};
    EXPECT_EQ(Run(ov::kOvDevCtrl_SessionValue, &value), 0u);
    EXPECT_EQ(value.value, 0);
    value.session = 2;
    EXPECT_EQ(Run(ov::kOvDevCtrl_SessionValue, &value), 0x02F50618u);

    // A wrong handle leaves the session open.
    EXPECT_EQ(CloseSession(2), 0x02F500DAu);
    EXPECT_NE(state.Session(), nullptr);

    std::size_t mark = fake.log.size();
    EXPECT_EQ(CloseSession(1), 0u);
    EXPECT_EQ(state.Session(), nullptr);
    EXPECT_EQ(Counter(), counterBefore);
    EXPECT_EQ(SentFrom(mark), (std::vector<Sent>{{kSetProp, kSaveMedia, 0}, {kSetProp, kComputerControl, 0}}));
    EXPECT_EQ(fake.closedSession, kTransportSession);
    EXPECT_EQ(Run(ov::kOvDevCtrl_SessionValue, &value), 0x02F50618u);

    // Not the first nor the last session of all: nothing is written.
    SharedSessionCounter() = 1;
    mark = fake.log.size();
    ASSERT_EQ(OpenSession(), 0u);
    EXPECT_EQ(Counter(), 2u);
    EXPECT_EQ(CloseSession(), 0u);
    EXPECT_EQ(Counter(), 1u);
    EXPECT_EQ(SentFrom(mark), (std::vector<Sent>{{kGetInfo, 0, -1}}));
}

TEST_F(CamletStateTest, TheCountOfOpenSessionsNeverFallsBelowZero) {
    OpenWithCamera();
    ASSERT_EQ(OpenSession(), 0u);
    SharedSessionCounter() = 0;  // as another process that lost its share might leave it
    const std::size_t mark = fake.log.size();
    EXPECT_EQ(CloseSession(), 0u);
    EXPECT_EQ(Counter(), 0u);
    EXPECT_EQ(SentFrom(mark), (std::vector<Sent>{{kSetProp, kSaveMedia, 0}, {kSetProp, kComputerControl, 0}}));
    // And the next open is the first of all again.
    ASSERT_EQ(OpenSession(), 0u);
    EXPECT_EQ(Counter(), 1u);
    EXPECT_EQ(fake.log.back().code, kSetProp);
}

TEST_F(CamletStateTest, OnlyModelFlags1TakesTheComputerControlProperty) {
    // A camera whose model matches none of the four bodies opens all the same, with model flags 0.
    const std::pair<const char*, std::int32_t> bodies[] = {{"CRL30", 2}, {"CRL35", 2}, {"CRL50 II", 3}, {"CRL99", 0}};
    for (const auto& [model, expected] : bodies) {
        OpenWithCamera(model, "CRL30");
        const std::size_t mark = fake.log.size();
        std::int32_t flags = -1;
        ASSERT_EQ(OpenSession(1, &flags), 0u) << model;
        EXPECT_EQ(flags, expected) << model;
        EXPECT_EQ(CloseSession(), 0u);
        EXPECT_EQ(SentFrom(mark), (std::vector<Sent>{{kGetInfo, 0, -1}, {kSetProp, kSaveMedia, 0}})) << model;
        EXPECT_EQ(Counter(), counterBefore);
        ASSERT_EQ(state.CloseModule(), 0u);
    }
}

TEST_F(CamletStateTest, FailedSessionOpensCountNothingAndCloseTheDevice) {
    OpenWithCamera();
    EXPECT_EQ(OpenSession(5), 0x02F500B0u);
    EXPECT_EQ(OpenSession(0), 0x02F500B0u);

    const std::vector<FakeAnswer> info = fake.answers[kGetInfo];
    const std::vector<std::uint8_t> model = info.front().data;
    struct Case {
        const char* what;
        std::uint32_t openDeviceStatus;
        FakeAnswer controlAnswer;
        std::uint32_t word;
        bool deviceClosedAgain;
        std::optional<FakeAnswer> infoAnswer = std::nullopt;  // none: the camera's DeviceInfo
    };
    const Case cases[] = {
        {"device in use", 0x00011007, {}, 0x02000000, false},
        {"camera busy", 0, FakeAnswer{.response = 0x2019}, 0x0B000000, true},
        {"camera refuses", 0, FakeAnswer{.response = 0xA004}, 0x0B00A004, true},
        {"transport busy twice", 0, FakeAnswer{.status = 0x00010001}, 0x0B000000, true},
        // A camera whose DeviceInfo cannot be read is no camera to work with.
        {"DeviceInfo refused", 0, {}, 0x05F6016F, true, FakeAnswer{.response = 0x2002}},
        {"DeviceInfo cut before the model", 0, {}, 0x05F6016F, true,
         FakeAnswer{.data = std::vector<std::uint8_t>(model.begin(), model.begin() + 20)}},
        {"DeviceInfo empty", 0, {}, 0x05F6016F, true, FakeAnswer{.data = {}}},
    };
    for (const auto& c : cases) {
        fake.openDeviceStatus = c.openDeviceStatus;
        fake.answers[kSetProp] = {c.controlAnswer};
        fake.answers[kGetInfo] = c.infoAnswer ? std::vector<FakeAnswer>{*c.infoAnswer} : info;
        fake.closedSession = 0;
        EXPECT_EQ(OpenSession(), c.word) << c.what;
        EXPECT_EQ(state.Session(), nullptr) << c.what;
        EXPECT_EQ(Counter(), counterBefore) << c.what;
        EXPECT_EQ(fake.closedSession, c.deviceClosedAgain ? kTransportSession : 0u) << c.what;
    }
    fake.openDeviceStatus = 0;
    fake.answers.erase(kSetProp);
    fake.answers[kGetInfo] = info;
    EXPECT_EQ(OpenSession(), 0u);
}

TEST_F(CamletStateTest, ModuleCloseAndASecondOpenCloseTheLiveSessionFirst) {
    FakeQueue queue;
    state.SetTransferQueue(&queue);
    OpenWithCamera();
    ASSERT_EQ(OpenSession(), 0u);
    EXPECT_EQ(queue.started, std::vector<std::int32_t>{1});

    // The device object opens again without a close after the camera cut its session.
    std::size_t mark = fake.log.size();
    ASSERT_EQ(OpenSession(), 0u);
    EXPECT_EQ(Counter(), counterBefore + 1);
    EXPECT_EQ(queue.stops, 1);
    EXPECT_EQ(SentFrom(mark), (std::vector<Sent>{{kSetProp, kSaveMedia, 0},
                                                 {kSetProp, kComputerControl, 0},
                                                 {kGetInfo, 0, -1},
                                                 {kSetProp, kComputerControl, 1}}));

    mark = fake.log.size();
    fake.closedSession = 0;
    EXPECT_EQ(Run(ov::kOvDevCtrl_CloseModule, nullptr), 0u);
    EXPECT_EQ(queue.stops, 2);
    EXPECT_EQ(fake.closedSession, kTransportSession);
    EXPECT_EQ(Counter(), counterBefore);
    EXPECT_EQ(SentFrom(mark), (std::vector<Sent>{{kSetProp, kSaveMedia, 0}, {kSetProp, kComputerControl, 0}}));
    EXPECT_FALSE(state.IsOpen());
}

TEST_F(CamletStateTest, CommandEightTakesQueuedObjectsToTheQueue) {
    FakeQueue queue;
    OpenWithCamera();
    auto data = [&](std::uint32_t handle, std::int32_t type) {
        ObjectDataRecord r{1, handle, type, 0, 0, 16, nullptr};
        return Run(ov::kOvDevCtrl_ObjectData, &r);
    };
    // No transfer queue: nothing is queued, every object is read from the camera (here without a
    // session) and there is no transfer to abort or drop.
    constexpr DeviceControlResult kReadDirectly = 0x02F5051Eu;
    EXPECT_EQ(data(0x2F000001, 0), kReadDirectly);
    EXPECT_EQ(data(0x2F000001, 1), kReadDirectly);
    EXPECT_EQ(data(0x2F000001, 3), 0u);
    EXPECT_EQ(data(0x2F000001, 4), 0u);

    state.SetTransferQueue(&queue);
    queue.holds = false;  // an object the read-ahead has let go of
    EXPECT_EQ(data(0x2F000001, 0), kReadDirectly);
    EXPECT_EQ(data(0x2F000001, 1), kReadDirectly);
    EXPECT_EQ(data(0x2F000001, 3), 0u);
    EXPECT_EQ(data(0x2F000001, 4), 0u);
    EXPECT_TRUE(queue.calls.empty());
    queue.holds = true;
    queue.head = TransferQueuePort::Head{0x2F000001, true};
    EXPECT_EQ(data(0x2F000002, 0), 0x12F3006Bu);
    // A head read through whose thumbnail was kept hands it out; one the copy refuses (a buffer too
    // short) answers as before.
    queue.head = TransferQueuePort::Head{0x2F000001, true, true};
    queue.thumbnailKept = true;
    EXPECT_EQ(data(0x2F000001, 0), 0u);
    EXPECT_EQ(data(0x2F000002, 0), 0x12F3006Bu);
    queue.thumbnailKept = false;
    EXPECT_EQ(data(0x2F000001, 0), 0x12F3006Bu);
    EXPECT_EQ(data(0x2F000001, 1), 0u);
    EXPECT_EQ(data(0x2F000001, 3), 0u);
    EXPECT_EQ(data(0x58000001, 3), 0u);  // read directly, never aborted in the queue
    EXPECT_EQ(data(0x2F000001, 4), 0u);
    EXPECT_EQ(queue.calls, (std::vector<std::pair<std::int32_t, std::uint32_t>>{{0, 0x2F000001},
                                                                                {0, 0x2F000001},
                                                                                {1, 0x2F000001},
                                                                                {3, 0x2F000001},
                                                                                {4, 0x2F000001}}));
    state.SetTransferQueue(nullptr);
}

TEST(CamletDevices, TheTransportsDevicesOfTheFamilyAndTheCount) {
    FakeTransport fake;
    fake.devices = {
        {1, "CRL20"},
        {2, "PLV10"},                  // CamletB's camera: dropped from the count
        {3, "CRL35", 0x00011007},      // its information cannot be read: dropped
        {4, "CRL50 II"},               // kept, its identity cut at the blank
        {5, "CRL30", 0, 0x00011003},   // not even asked for: counted, though not in the table
        {6, "CRL20", 0x00010002},      // partial information counts as read
    };
    ov::device::DriverWrapper driver(CurlewDevices());
    ov::device::DeviceWatcher watcher(CurlewDevices());
    ASSERT_TRUE(driver.BindEntry(&FakeTransport::Entry));
    driver.EnumerateDriverDevices(watcher);
    EXPECT_EQ(driver.DeviceCount(), 4);
    const std::pair<std::uint32_t, const char*> table[] = {{1, "CRL20"}, {4, "CRL50"}, {6, "CRL20"}};
    for (std::size_t i = 0; i < std::size(table); ++i) {
        const auto* slot = driver.Slot(static_cast<std::int32_t>(i + 1));
        ASSERT_TRUE(slot && slot->inUse) << i;
        EXPECT_EQ(static_cast<std::uint32_t>(slot->deviceId), table[i].first);
        EXPECT_STREQ(slot->identity[0], table[i].second);
        EXPECT_STREQ(slot->identity[1], "ident-2");
    }
    EXPECT_FALSE(driver.Slot(4)->inUse);

    // At the run limit the transport is not asked and the list is empty.
    for (int run = 0; run < 30; ++run) watcher.CountEnumerationRun(true);
    const std::size_t calls = fake.commands.size();
    driver.EnumerateDriverDevices(watcher);
    EXPECT_EQ(driver.DeviceCount(), 0);
    EXPECT_EQ(fake.commands.size(), calls);
}
