// Device object: creation, opening and closing the layer, enumeration, counted sessions, Destroy and
// the error triple.
#include "device/plover/object/DeviceClassToErrorKind.h"
#include "ObjectFakeEntry.h"

namespace ov::test {
namespace {

TEST(DeviceObjectCreate, NullTargetIsRefused) {
    DeviceLayerState layer;
    EXPECT_EQ(3, CreateDevice(nullptr, &FakeDevCtrl::Entry, layer));
}

using DeviceObjectLayer = DeviceObjectTest;

TEST_F(DeviceObjectLayer, InitializeOpensOnceAndTerminateCloses) {
    void* instance = reinterpret_cast<void*>(0x400000);
    ASSERT_TRUE(device->Initialize(instance));
    ASSERT_EQ(1u, fake.Count(kOvDevCtrl_OpenModule));
    EXPECT_EQ(instance, fake.Of(kOvDevCtrl_OpenModule)[0].As<ModuleOpenRecord>().moduleInstance);
    EXPECT_EQ(instance, layer.instance);

    // Another module object's open: sent again, so that the layer looks for cameras again; the layer
    // answers that it is open already, and stays the first open's.
    fake.Fail(kOvDevCtrl_OpenModule, 0x0AF50037);
    EXPECT_TRUE(device->Initialize(reinterpret_cast<void*>(0x500000)));
    EXPECT_EQ(2u, fake.Count(kOvDevCtrl_OpenModule));
    EXPECT_EQ(instance, layer.instance);

    device->SetError(9, 1, 2);
    EXPECT_TRUE(device->Terminate());
    EXPECT_EQ(1u, fake.Count(kOvDevCtrl_CloseModule));
    EXPECT_EQ(nullptr, layer.instance);
    EXPECT_EQ(0, LastError(device).kind);  // rewritten after a clean close

    EXPECT_TRUE(device->Terminate());  // closed: nothing sent
    EXPECT_EQ(1u, fake.Count(kOvDevCtrl_CloseModule));
}

TEST_F(DeviceObjectLayer, FailedOpenLeavesTheLayerClosedAndListsNothing) {
    fake.Fail(kOvDevCtrl_OpenModule, 0x04F50057);
    EXPECT_TRUE(device->Initialize(reinterpret_cast<void*>(0x400000)));
    EXPECT_EQ(nullptr, layer.instance);

    DeviceListRecord list{};
    list.deviceCount = 7;
    EXPECT_TRUE(device->GetDeviceList(list));
    EXPECT_EQ(0, list.deviceCount);
    EXPECT_EQ(0u, fake.Count(kOvDevCtrl_GetDeviceList));
}

TEST_F(DeviceObjectLayer, TerminateReportsAFailedClose) {
    OpenLayer();
    fake.Fail(kOvDevCtrl_CloseModule, 0x03F30027);
    EXPECT_FALSE(device->Terminate());
    EXPECT_EQ(nullptr, layer.instance);
    EXPECT_EQ(3, LastError(device).kind);
    EXPECT_EQ(0xF30027, LastError(device).detail);
}

// ---- enumeration ----------------------------------------------------------------------------------------

struct Listed {
    std::vector<std::pair<std::int32_t, std::string>> seen;
    std::int32_t answer = 0;
    static std::int32_t Callback(std::int32_t id, const char* name, void* context) {
        auto* self = static_cast<Listed*>(context);
        self->seen.emplace_back(id, name);
        return self->answer;
    }
};

using DeviceObjectEnumeration = DeviceObjectTest;

TEST_F(DeviceObjectEnumeration, ListsEveryDeviceWithItsNameAfterAProbeSession) {
    OpenLayer();
    fake.devices = {{2, "OV-Z7"}, {1, "SIXTEEN-CHARS-NM"}};
    Listed listed;
    ASSERT_TRUE(device->EnumerateDevices(&Listed::Callback, &listed));
    EXPECT_EQ((std::vector<std::pair<std::int32_t, std::string>>{{1, "SIXTEEN-CHARS-NM"}, {2, "OV-Z7"}}), listed.seen);

    // Each probe opens without transfer, reads no status and closes keeping the camera.
    auto opens = fake.Of(kOvDevCtrl_OpenSession);
    auto closes = fake.Of(kOvDevCtrl_CloseSession);
    ASSERT_EQ(2u, opens.size());
    ASSERT_EQ(2u, closes.size());
    for (const auto& open : opens) EXPECT_EQ(1, open.As<SessionOpenRecord>().noTransfer);
    for (const auto& close : closes) {
        EXPECT_EQ(1, close.As<SessionCloseRecord>().keep);
        EXPECT_EQ(kOvDevCtrlSessionHandle, close.As<SessionCloseRecord>().session);
    }
    EXPECT_EQ(0u, fake.Count(kOvDevCtrl_DeviceProperty));
    EXPECT_FALSE(device->IsDeviceOpen(1));

    SourceNameRecord name{};
    name.deviceId = 2;
    std::memset(name.second, 'x', sizeof(name.second));
    name.after = 5;
    ASSERT_TRUE(device->GetDeviceName(name));
    EXPECT_STREQ("OV-Z7", name.name);
    EXPECT_EQ('\0', name.second[0]);
    EXPECT_EQ(0u, name.after);
}

TEST_F(DeviceObjectEnumeration, ADeviceWhoseProbeFailsIsSkipped) {
    OpenLayer();
    fake.On(kOvDevCtrl_OpenSession, [](void* r) -> std::uint32_t {
        auto& open = *static_cast<SessionOpenRecord*>(r);
        if (open.deviceIndex == 1) return 0x05F60010;
        open.session = 1;
        return 0;
    });
    Listed listed;
    ASSERT_TRUE(device->EnumerateDevices(&Listed::Callback, &listed));
    ASSERT_EQ(1u, listed.seen.size());
    EXPECT_EQ(2, listed.seen[0].first);

    SourceNameRecord name{};
    name.deviceId = 1;
    EXPECT_FALSE(device->GetDeviceName(name));
    EXPECT_EQ(8, LastError(device).kind);
}

// A probe the camera or this process cannot take now (busy, or another session of the process in the way)
// says nothing of the camera: one the last enumeration listed stays listed, one it did not stays unlisted.
// A probe that fails otherwise still drops the camera.
TEST_F(DeviceObjectEnumeration, ACameraThatCannotBeProbedNowKeepsWhatTheLastListKnew) {
    constexpr std::uint32_t kSessionAlreadyOpen = 0x0AF500B2, kBusy = 0x0A000000, kLost = 0x05F60010;
    struct Case {
        const char* what;
        std::uint32_t answer;                    // to the probe of device 2
        std::vector<std::int32_t> listedBefore;  // by the enumeration before
        std::vector<std::int32_t> listed;
    };
    const Case cases[] = {
        {"another session in the way, listed before", kSessionAlreadyOpen, {1, 2}, {1, 2}},
        {"busy, listed before", kBusy, {1, 2}, {1, 2}},
        {"busy, not listed before", kBusy, {1}, {1}},
        {"lost, listed before", kLost, {1, 2}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenLayer();
        fake.devices.clear();
        for (std::int32_t id : c.listedBefore) fake.devices[id] = "OV-" + std::to_string(id);
        fake.On(kOvDevCtrl_OpenSession, [](void* r) -> std::uint32_t {
            static_cast<SessionOpenRecord*>(r)->session = 1;
            return 0;
        });
        Listed before;
        ASSERT_TRUE(device->EnumerateDevices(&Listed::Callback, &before));
        ASSERT_EQ(c.listedBefore.size(), before.seen.size());

        fake.devices = {{1, "OV-1"}, {2, "OV-2"}};
        fake.On(kOvDevCtrl_OpenSession, [answer = c.answer](void* r) -> std::uint32_t {
            auto& open = *static_cast<SessionOpenRecord*>(r);
            if (open.deviceIndex == 2) return answer;
            open.session = 1;
            return 0;
        });
        Listed listed;
        ASSERT_TRUE(device->EnumerateDevices(&Listed::Callback, &listed));
        std::vector<std::int32_t> ids;
        for (const auto& [id, name] : listed.seen) ids.push_back(id);
        EXPECT_EQ(c.listed, ids);
        SourceNameRecord name{};
        name.deviceId = 2;
        EXPECT_EQ(device->GetDeviceName(name), ids.size() == 2);
    }
}

TEST_F(DeviceObjectEnumeration, FailuresEndTheEnumeration) {
    OpenLayer();
    Listed refusing;
    refusing.answer = 7;
    EXPECT_FALSE(device->EnumerateDevices(&Listed::Callback, &refusing));
    EXPECT_EQ(1u, refusing.seen.size());  // the first answer ends it
    EXPECT_EQ(7, LastError(device).kind);

    // One index listed twice.
    fake.On(kOvDevCtrl_GetDeviceList, [](void* r) -> std::uint32_t {
        auto& list = *static_cast<DeviceListRecord*>(r);
        if (list.deviceIndex == 0) {
            list.deviceCount = 2;
            list.indices[0] = list.indices[1] = 1;
        }
        return 0;
    });
    Listed listed;
    EXPECT_FALSE(device->EnumerateDevices(&Listed::Callback, &listed));
    EXPECT_EQ(5, LastError(device).kind);
    EXPECT_TRUE(listed.seen.empty());

    // A count beyond the list's capacity reads no further than the list.
    fake.On(kOvDevCtrl_GetDeviceList, [](void* r) -> std::uint32_t {
        auto& list = *static_cast<DeviceListRecord*>(r);
        if (list.deviceIndex == 0) {
            list.deviceCount = 100000;
            for (std::size_t i = 0; i < kOvDeviceListCapacity; ++i) list.indices[i] = static_cast<std::int32_t>(i + 1);
        }
        return 0;
    });
    fake.calls.clear();
    EXPECT_TRUE(device->EnumerateDevices(&Listed::Callback, &listed));
    EXPECT_EQ(1 + kOvDeviceListCapacity, fake.Count(kOvDevCtrl_GetDeviceList));

    // A camera the layer no longer describes (lost since the count), and a count past the devices it kept
    // (no index), are left out: the list says what is there.
    fake.On(kOvDevCtrl_GetDeviceList, [](void* r) -> std::uint32_t {
        auto& list = *static_cast<DeviceListRecord*>(r);
        if (list.deviceIndex == 0) {
            list.deviceCount = 3;
            list.indices[0] = 1;
            list.indices[1] = 2;
            list.indices[2] = 0;
            return 0;
        }
        if (list.deviceIndex == 1) return 0x02F5009C;
        std::strcpy(list.texts[0], "OV-Z7");
        return 0;
    });
    Listed present;
    EXPECT_TRUE(device->EnumerateDevices(&Listed::Callback, &present));
    EXPECT_EQ((std::vector<std::pair<std::int32_t, std::string>>{{2, "OV-Z7"}}), present.seen);

    fake.Fail(kOvDevCtrl_GetDeviceList, 0x02F5009C);
    EXPECT_FALSE(device->EnumerateDevices(&Listed::Callback, &listed));
    EXPECT_EQ(3, LastError(device).kind);
}

TEST_F(DeviceObjectEnumeration, ClosedLayerListsNothingAndForgetsOldDevices) {
    OpenLayer();
    Listed listed;
    ASSERT_TRUE(device->EnumerateDevices(&Listed::Callback, &listed));
    ASSERT_TRUE(device->Terminate());
    Listed after;
    EXPECT_TRUE(device->EnumerateDevices(&Listed::Callback, &after));
    EXPECT_TRUE(after.seen.empty());
    SourceNameRecord name{};
    name.deviceId = 1;
    EXPECT_FALSE(device->GetDeviceName(name));

    EXPECT_TRUE(device->ForgetDevice(42));  // no such device: still true
}

TEST_F(DeviceObjectEnumeration, AProbeOfAnOpenDeviceLeavesItsSessionAlone) {
    OpenCamera(1);
    Listed listed;
    ASSERT_TRUE(device->EnumerateDevices(&Listed::Callback, &listed));
    EXPECT_EQ(1u, fake.Count(kOvDevCtrl_OpenSession));  // only device 2 was opened
    EXPECT_EQ(1u, fake.Count(kOvDevCtrl_CloseSession));
    EXPECT_TRUE(device->IsDeviceOpen(1));
    EXPECT_EQ(2u, listed.seen.size());
}

// ---- sessions -------------------------------------------------------------------------------------------

using DeviceObjectSession = DeviceObjectTest;

TEST_F(DeviceObjectSession, OpensAreCountedPerDevice) {
    OpenLayer();
    std::int32_t flags = -1;
    fake.modelFlags = 3;
    ASSERT_TRUE(device->OpenSession(1, &flags, 0));
    EXPECT_EQ(3, flags);
    std::int32_t second = -1;
    ASSERT_TRUE(device->OpenSession(1, &second, 0));
    EXPECT_EQ(3, second);  // a counted open answers the flags of the first
    EXPECT_EQ(1u, fake.Count(kOvDevCtrl_OpenSession));
    EXPECT_EQ(1, fake.Of(kOvDevCtrl_OpenSession)[0].As<SessionOpenRecord>().deviceIndex);

    ASSERT_TRUE(device->CloseSession(1, 0));
    EXPECT_EQ(0u, fake.Count(kOvDevCtrl_CloseSession));
    EXPECT_TRUE(device->IsDeviceOpen(1));
    EXPECT_EQ(kOvDevCtrlSessionHandle, device->GetDriverSessionHandle(1));

    ASSERT_TRUE(device->CloseSession(1, 0));
    ASSERT_EQ(1u, fake.Count(kOvDevCtrl_CloseSession));
    auto close = fake.Of(kOvDevCtrl_CloseSession)[0].As<SessionCloseRecord>();
    EXPECT_EQ(kOvDevCtrlSessionHandle, close.session);
    EXPECT_EQ(0, close.keep);
    EXPECT_FALSE(device->IsDeviceOpen(1));
    EXPECT_EQ(3, LastError(device).kind);
    EXPECT_EQ(0, device->GetDriverSessionHandle(1));
    EXPECT_FALSE(device->CloseSession(1, 0));
}

TEST_F(DeviceObjectSession, OpenReadsTheCameraStatus) {
    OpenLayer();
    fake.On(kOvDevCtrl_DeviceProperty, [](void* r) -> std::uint32_t {
        static_cast<PropertyRequestRecord*>(r)->property.value = 0x22;
        return 0;
    });
    ASSERT_TRUE(device->OpenSession(1, nullptr, 0));
    auto reads = fake.Of(kOvDevCtrl_DeviceProperty);
    ASSERT_EQ(1u, reads.size());
    auto request = reads[0].As<PropertyRequestRecord>();
    EXPECT_EQ(208, request.property.index);
    EXPECT_EQ(kOvDevCtrlMode_Get, request.mode);
    EXPECT_EQ(kOvDevCtrlSessionHandle, request.session);

    DeviceValueRecord status = Record();
    ASSERT_TRUE(device->GetDeviceStatus(status));
    EXPECT_EQ(0x22, status.value.current);
    EXPECT_EQ(1u, reads.size());  // no device call for the status
}

TEST_F(DeviceObjectSession, AFailedStatusReadKeepsTheSessionOpen) {
    OpenLayer();
    fake.Fail(kOvDevCtrl_DeviceProperty, 0x05F60001);
    EXPECT_FALSE(device->OpenSession(1, nullptr, 0));
    EXPECT_EQ(9, LastError(device).kind);
    EXPECT_TRUE(device->IsDeviceOpen(1));
}

TEST_F(DeviceObjectSession, AFailedOpenRecordsNoSession) {
    OpenLayer();
    fake.Fail(kOvDevCtrl_OpenSession, 0x02F500B1);
    EXPECT_FALSE(device->OpenSession(1, nullptr, 0));
    EXPECT_EQ(3, LastError(device).kind);
    EXPECT_EQ(0xF500B1, LastError(device).detail);
    EXPECT_EQ(0xEE0000, LastError(device).location & 0xFF0000);
    EXPECT_FALSE(device->IsDeviceOpen(1));
}

TEST_F(DeviceObjectSession, AFailedCloseKeepsTheSessionForAnotherTry) {
    OpenCamera(1);
    ASSERT_TRUE(device->OpenSession(1, nullptr, 0));  // count 2
    fake.Fail(kOvDevCtrl_CloseSession, 0x02F500FB);
    EXPECT_TRUE(device->CloseSession(1, 0));
    EXPECT_FALSE(device->CloseSession(1, 0));
    EXPECT_TRUE(device->IsDeviceOpen(1));
    fake.On(kOvDevCtrl_CloseSession, [](void*) -> std::uint32_t { return 0; });
    EXPECT_TRUE(device->CloseSession(1, 0));  // the count was restored to 1
    EXPECT_EQ(2u, fake.Count(kOvDevCtrl_CloseSession));
    EXPECT_FALSE(device->IsDeviceOpen(1));
}

// The layer keeps one session. One that no record holds (nothing the device object did left it, but no
// source could use or close it) would refuse every open until the module closes: the open that meets it,
// a source's or a list's probe, closes it and opens again. A session a record holds is left alone.
TEST_F(DeviceObjectSession, AnOpenThatMeetsASessionNoRecordHoldsClosesItAndOpensAgain) {
    constexpr std::uint32_t kAlreadyOpen = 0x0AF500B2;
    struct Case {
        const char* what;
        bool probe;         // a list's probe rather than a source's open
        bool heldByRecord;  // camera 2's open session holds the layer
        bool opens;
    };
    const Case cases[] = {
        {"a source's open", false, false, true},
        {"a list's probe", true, false, true},
        {"the session is camera 2's", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device->Destroy();
        ASSERT_EQ(0, CreateDevice(&device, &FakeDevCtrl::Entry, layer));
        OpenLayer();
        fake.layerSession = false;
        if (c.heldByRecord) {
            ASSERT_TRUE(device->OpenSession(2, nullptr, 0));
        }
        fake.layerSession = true;  // a session no record of camera 1 holds
        fake.On(kOvDevCtrl_OpenSession, [&](void* r) {
            return fake.layerSession ? kAlreadyOpen : fake.Answer(kOvDevCtrl_OpenSession, r);
        });
        fake.calls.clear();
        if (c.probe) {
            Listed listed;
            ASSERT_TRUE(device->EnumerateDevices(&Listed::Callback, &listed));
            EXPECT_EQ(listed.seen.size(), 2u);
            EXPECT_EQ(fake.Count(kOvDevCtrl_OpenSession), 3u) << "camera 1 twice, camera 2 once";
        } else {
            EXPECT_EQ(device->OpenSession(1, nullptr, 0), c.opens);
            EXPECT_EQ(device->IsDeviceOpen(1), c.opens);
            EXPECT_EQ(fake.Count(kOvDevCtrl_OpenSession), c.opens ? 2u : 1u);
        }
        EXPECT_EQ(fake.Count(kOvDevCtrl_CloseSession), c.heldByRecord ? 0u : c.probe ? 3u : 1u);
        if (c.heldByRecord) {
            EXPECT_TRUE(device->IsDeviceOpen(2));
        }
        fake.On(kOvDevCtrl_OpenSession, [&](void* r) { return fake.Answer(kOvDevCtrl_OpenSession, r); });
    }
}

// A session the camera aborted (a poll handed out the abort, or the layer's session value answers that the
// camera is gone) is closed on the layer at the next open or list, whatever its count; its holders close
// it by its serial, which leaves the session opened anew under the same id alone.
TEST_F(DeviceObjectSession, ASessionCutOffIsClosedAtTheNextOpenAndItsHoldersLeaveTheNewOneAlone) {
    constexpr std::uint32_t kCameraGone = 0x05F602A0;
    for (const bool polled : {true, false}) {
        SCOPED_TRACE(polled ? "the abort polled" : "the session value answers that the camera is gone");
        OpenCamera(1);
        ASSERT_TRUE(device->OpenSession(1, nullptr, 0));  // a second source: count 2
        const std::uint32_t cutOff = device->SessionSerial(1);
        ASSERT_NE(cutOff, 0u);
        if (polled) {
            fake.On(kOvDevCtrl_PollEvents, [](void* r) -> std::uint32_t {
                static_cast<EventPollRecord*>(r)->eventKind = 5;
                return 0;
            });
            EXPECT_FALSE(device->PollEvents(1, 0));
            EXPECT_TRUE(device->IsDeviceOpen(1));  // the record stays until the next open or list
            EXPECT_EQ(device->SessionState(1, cutOff), HeldSession::kCut) << "at once, for every holder";
        } else {
            fake.Fail(kOvDevCtrl_SessionValue, kCameraGone);
        }

        ASSERT_TRUE(device->OpenSession(1, nullptr, 0));
        fake.On(kOvDevCtrl_SessionValue, [](void*) -> std::uint32_t { return 0; });
        EXPECT_EQ(1u, fake.Count(kOvDevCtrl_CloseSession)) << "the cut-off session was not closed first";
        EXPECT_EQ(1u, fake.Count(kOvDevCtrl_OpenSession));
        const std::uint32_t anew = device->SessionSerial(1);
        EXPECT_NE(anew, cutOff);
        EXPECT_EQ(device->SessionState(1, cutOff), HeldSession::kCut);
        EXPECT_EQ(device->SessionState(1, anew), HeldSession::kLive);

        EXPECT_TRUE(device->CloseSessionOf(1, cutOff, 0));
        EXPECT_TRUE(device->CloseSessionOf(1, cutOff, 0));
        EXPECT_FALSE(device->CloseSessionOf(1, cutOff, 0));  // no holder left
        EXPECT_EQ(device->SessionState(1, cutOff), HeldSession::kNone);
        EXPECT_EQ(1u, fake.Count(kOvDevCtrl_CloseSession));
        EXPECT_TRUE(device->IsDeviceOpen(1));
        ASSERT_TRUE(device->CloseSessionOf(1, anew, 0));
        EXPECT_EQ(2u, fake.Count(kOvDevCtrl_CloseSession));
        EXPECT_FALSE(device->IsDeviceOpen(1));
        fake.calls.clear();
    }
}

// The last holder of a cut-off session lets go of it before any open or list: it is closed then.
TEST_F(DeviceObjectSession, ACutOffSessionIsClosedByItsLastHolder) {
    OpenCamera(1);
    const std::uint32_t serial = device->SessionSerial(1);
    fake.On(kOvDevCtrl_PollEvents, [](void* r) -> std::uint32_t {
        static_cast<EventPollRecord*>(r)->eventKind = 5;
        return 0;
    });
    EXPECT_FALSE(device->PollEvents(1, 0));
    ASSERT_TRUE(device->CloseSessionOf(1, serial, 0));
    EXPECT_EQ(1u, fake.Count(kOvDevCtrl_CloseSession));
    EXPECT_FALSE(device->IsDeviceOpen(1));
}

// A holder whose calls learned that the camera is gone cuts the session for every other holder; the next
// open closes it on the layer and opens anew.
TEST_F(DeviceObjectSession, AHolderThatLearnsTheCameraIsGoneCutsTheSessionForEveryHolder) {
    OpenCamera(1);
    ASSERT_TRUE(device->OpenSession(1, nullptr, 0));
    const std::uint32_t serial = device->SessionSerial(1);
    device->CutSession(1, serial + 1);  // not this session's serial: nothing
    EXPECT_EQ(device->SessionState(1, serial), HeldSession::kLive);
    device->CutSession(1, serial);
    EXPECT_EQ(device->SessionState(1, serial), HeldSession::kCut);
    ASSERT_TRUE(device->OpenSession(1, nullptr, 0));
    EXPECT_EQ(1u, fake.Count(kOvDevCtrl_CloseSession));
    EXPECT_EQ(device->SessionState(1, device->SessionSerial(1)), HeldSession::kLive);
}

// ---- Destroy ------------------------------------------------------------------------------------------

using DeviceObjectDestroy = DeviceObjectTest;

// The layer keeps one session: a record whose session a later open replaced is dropped without a close,
// which would end the later one.
TEST_F(DeviceObjectDestroy, ClosesTheLayersSessionFullyWhileTheLayerIsOpen) {
    OpenCamera(1);
    ASSERT_TRUE(device->OpenSession(1, nullptr, 0));
    device->Destroy();
    device = nullptr;
    ASSERT_EQ(1u, fake.Count(kOvDevCtrl_CloseSession));
    EXPECT_EQ(0, fake.Of(kOvDevCtrl_CloseSession)[0].As<SessionCloseRecord>().keep);

    ASSERT_EQ(0, CreateDevice(&device, &FakeDevCtrl::Entry, layer));
    OpenCamera(1);
    ASSERT_TRUE(device->OpenSession(2, nullptr, 0));
    device->Destroy();
    device = nullptr;
    EXPECT_EQ(1u, fake.Count(kOvDevCtrl_CloseSession));
}

TEST_F(DeviceObjectDestroy, EndsWhenTheLayerIsClosed) {
    OpenCamera(1);
    ASSERT_TRUE(device->Terminate());
    device->Destroy();
    device = nullptr;
    EXPECT_EQ(0u, fake.Count(kOvDevCtrl_CloseSession));
}

TEST_F(DeviceObjectDestroy, EndsWhenClosingASessionFails) {
    OpenCamera(1);
    ASSERT_TRUE(device->OpenSession(2, nullptr, 0));
    fake.Fail(kOvDevCtrl_CloseSession, 0x02F500FB);
    device->Destroy();
    device = nullptr;
    EXPECT_EQ(1u, fake.Count(kOvDevCtrl_CloseSession));  // one try, of the layer's session
}

// ---- error triple -------------------------------------------------------------------------------------

TEST(DeviceObjectErrors, ClassToKindTable) {
    const std::pair<std::uint32_t, std::int32_t> rows[] = {
        {0, 0},    {1, 7},    {2, 3},          {3, 3},          {4, 9},         {5, 9},    {6, 21},
        {7, 70},   {8, 114},  {9, 119},        {10, 32},        {11, 11},       {12, 77},  {13, 121},
        {14, 120}, {15, 122}, {16, 25},        {17, 1},         {18, 22},       {19, 123}, {20, 124},
        {21, 126}, {22, 131}, {23, 132},       {24, 145},       {25, 150},      {26, 151}, {27, 152},
        {28, 5},   {0xFE, 5}, {0x10000001, 7}, {0x10000000, 5}, {0xFFFFFFFF, 5}};
    for (const auto& [cls, kind] : rows) EXPECT_EQ(kind, DeviceClassToErrorKind(cls)) << "class " << cls;
}

TEST_F(DeviceObjectTest, ErrorTripleSetters) {
    device->SetErrorFromResult(0x0AF50037, 12);
    auto e = LastError(device);
    EXPECT_EQ(32, e.kind);
    EXPECT_EQ(0xF50037, e.detail);
    EXPECT_EQ(0xEE0000 + 12, e.location);

    const std::int32_t pair[2] = {0x10000001, 77};
    device->SetErrorFromPair(pair, 3);
    e = LastError(device);
    EXPECT_EQ(7, e.kind);
    EXPECT_EQ(77, e.detail);
    EXPECT_EQ(0xEE0003, e.location);

    device->SetError(42, 4, 99);
    e = LastError(device);
    EXPECT_EQ(42, e.kind);
    EXPECT_EQ(0xEE0004, e.location);
    EXPECT_EQ(99, e.detail);

    EXPECT_TRUE(device->ClearError());
    e = LastError(device);
    EXPECT_EQ(0, e.kind | e.location | e.detail);
}

}  // namespace
}  // namespace ov::test
