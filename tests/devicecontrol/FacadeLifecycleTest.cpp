// Lifecycle, interfaces, registries and the source that outlives its module.
#include "tests/devicecontrol/FacadeFixture.h"

#include "contracts/ErrorKinds.h"
#include "framework/interfaces/IOvError.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/InterfaceIds.h"
#include "tests/framework/AnswerProbe.h"

namespace ov::test {
namespace {

// The fixture's control is opened too: the layer stays until the last opened instance closes.
TEST_F(FacadeTest, OpenHandsTheModuleInstanceToTheDeviceObjectAndTheLastCloseEndsIt) {
    auto* module = Another();
    module->SetInstanceHandle(reinterpret_cast<void*>(0x1234));
    void* seen = nullptr;
    fake.effects["Initialize"] = [&](void* instance) { seen = instance; };
    ASSERT_TRUE(module->Initialize());
    ASSERT_TRUE(module->Open());
    EXPECT_EQ(reinterpret_cast<void*>(0x1234), seen);
    ASSERT_TRUE(module->EnumerateDevices());

    module->Close();
    EXPECT_EQ(0u, fake.Count("Terminate"));
    EXPECT_FALSE(fake.destroyed);
    EXPECT_EQ(&fake, SharedDeviceControlState().device);
    EXPECT_EQ(1u, SharedDeviceControlState().registry.count(kCamera));
    module->Close();  // a second close of the same instance is not another module's
    EXPECT_EQ(0u, fake.Count("Terminate"));

    control->Close();
    EXPECT_EQ(1u, fake.Count("Terminate"));
    EXPECT_TRUE(fake.destroyed);
    EXPECT_EQ(nullptr, SharedDeviceControlState().device);
    EXPECT_TRUE(SharedDeviceControlState().registry.empty());

    // A later Initialize makes the device object again.
    const int made = g_devicesMade;
    ASSERT_TRUE(module->Initialize());
    EXPECT_EQ(made + 1, g_devicesMade);
}

TEST_F(FacadeTest, CloseOfAnInstanceThatNeverOpenedDoesNothing) {
    auto* other = Another();
    ASSERT_TRUE(other->Initialize());
    other->Close();
    EXPECT_EQ(&fake, SharedDeviceControlState().device);
    EXPECT_EQ(0u, fake.Count("Terminate"));
    EXPECT_FALSE(fake.destroyed);
}

TEST_F(FacadeTest, InstancesShareOneDeviceObject) {
    const int made = g_devicesMade;
    ASSERT_TRUE(Another()->Initialize());
    ASSERT_TRUE(Another()->Initialize());
    EXPECT_EQ(made, g_devicesMade);
}

TEST_F(FacadeTest, InitializeFetchesTheErrorWhenTheDeviceCannotClearIt) {
    fake.answers["ClearError"] = false;
    fake.errorKind = 8;
    auto* other = Another();
    EXPECT_FALSE(other->Initialize());
    EXPECT_EQ(8u, Kind(other));
}

TEST_F(FacadeTest, AnswersItsInterfaces) {
    for (u32 iid : {kOvIID_Unknown, kOvIID_Initialize, kOvIID_RM5DeviceControl, kOvIID_Error, kOvIID_Parent}) {
        void* out = nullptr;
        ASSERT_EQ(kOvS_OK, control->QueryInterface(iid, &out)) << iid;
        ASSERT_NE(nullptr, out);
        static_cast<IOvUnknown*>(out)->Release();
    }
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(kOvE_NoInterface, control->QueryInterface(0x1701, &out));
    EXPECT_EQ(nullptr, out);

    // Interface 3 initialises the control; interface 1 carries its errors.
    auto init = QueryRef<IOvInitialize>(static_cast<IOvRM5DeviceControl*>(control), kOvIID_Initialize);
    fake.answers["ClearError"] = false;
    fake.errorKind = 9;
    EXPECT_FALSE(init->Initialize());
    auto error = QueryRef<IOvError>(static_cast<IOvRM5DeviceControl*>(control), kOvIID_Error);
    EXPECT_EQ(9u, error->GetCode());
}

TEST_F(FacadeTest, TheControlAndItsIteratorsAnswerExactlyTheirListsAndCountThemselves) {
    using S = std::set<u32>;
    EXPECT_EQ(testsupport::AnsweredBy(static_cast<IOvRM5DeviceControl*>(control)), (S{0, 1, 2, 3, 0x1700}));
    EXPECT_EQ(kOvE_Unexpected, control->QueryInterface(kOvIID_Unknown, nullptr));
    OvRef<IOvIDIterator> devices(control->CreateDeviceIterator());
    OvRef<IOvIDIterator> objects(control->CreateObjectIterator(kCamera));
    ASSERT_TRUE(devices);
    ASSERT_TRUE(objects);
    EXPECT_EQ(testsupport::AnsweredBy(devices.get()), (S{0, 7}));
    EXPECT_EQ(testsupport::AnsweredBy(objects.get()), (S{0, 7}));
}

TEST_F(FacadeTest, EnumerationRebuildsTheRegistryAndTheIteratorWalksItAscending) {
    fake.cameras = {{9, "B"}, {3, "A"}};
    ASSERT_TRUE(control->EnumerateDevices());
    OvRef<IOvIDIterator> it(control->CreateDeviceIterator());
    ASSERT_TRUE(it);
    std::vector<u32> ids;
    for (it->Reset(); !it->AtEnd(); it->Next()) ids.push_back(it->Current());
    EXPECT_EQ((std::vector<u32>{3, 9}), ids);  // camera 5 went with the rebuild

    u8 removed = 7;
    EXPECT_TRUE(control->GetDeviceState(3, &removed));
    EXPECT_EQ(0, removed);
    EXPECT_FALSE(control->GetDeviceState(kCamera, &removed));
    EXPECT_EQ(kOvErrorKind_BadValue, Kind());
}

TEST_F(FacadeTest, ACameraListedTwiceEndsTheEnumerationWithKind7) {
    fake.cameras = {{3, "A"}, {3, "A again"}};
    EXPECT_FALSE(control->EnumerateDevices());
    EXPECT_EQ(kOvErrorKind_OutOfMemory, Kind());
}

TEST_F(FacadeTest, OpenDeviceKeepsTheModelFlags) {
    i32 flags = 0;
    ASSERT_TRUE(control->OpenDevice(kCamera, &flags));
    EXPECT_EQ(1, flags);
    EXPECT_EQ(1, control->ModelFlags());
}

// Every source of a camera counts its own open of the camera's session (two hosts' sources of one camera
// share it): CloseDevice closes the one this instance opened, listed or not, and nothing it did not open,
// as when its own open failed (another host's source may hold the camera's session meanwhile).
TEST_F(FacadeTest, CloseDeviceClosesOnlyTheSessionThisInstanceOpened) {
    enum class Open { None, Succeeds, FailsBeforeASession, FailsWithTheSessionKept };
    struct Case {
        const char* what;
        i32 id;
        Open open;
        bool listedAtClose;
        std::size_t closes;
        u32 kind;  // after the close
    };
    const Case cases[] = {
        {"opened", kCamera, Open::Succeeds, true, 1, kOvErrorKind_None},
        {"opened, then no longer listed", kCamera, Open::Succeeds, false, 1, kOvErrorKind_BadValue},
        {"never opened", kCamera, Open::None, true, 0, kOvErrorKind_None},
        {"never opened, an unknown id", kUnknownCamera, Open::None, true, 0, kOvErrorKind_BadValue},
        {"its open failed", kCamera, Open::FailsBeforeASession, true, 0, kOvErrorKind_None},
        {"its open failed with the session kept (status unread)", kCamera, Open::FailsWithTheSessionKept, true, 1,
         kOvErrorKind_None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.cameras = {{kCamera, "Orvel R5"}};
        ASSERT_TRUE(control->EnumerateDevices());
        auto* source = Another();
        ASSERT_TRUE(source->Initialize());
        fake.answers.clear();
        if (c.open != Open::None) {
            fake.answers["OpenSession"] = c.open == Open::Succeeds;
            fake.answers["IsDeviceOpen"] = c.open == Open::FailsWithTheSessionKept;
            i32 flags = 0;
            EXPECT_EQ(source->OpenDevice(c.id, &flags), c.open == Open::Succeeds);
            fake.answers.clear();
        }
        if (!c.listedAtClose) {
            fake.cameras.clear();
            ASSERT_TRUE(control->EnumerateDevices());
        }
        fake.calls.clear();
        source->CloseDevice(c.id);
        EXPECT_EQ(c.closes, fake.Count("CloseSession"));
        EXPECT_EQ(c.kind, Kind(source));
        source->CloseDevice(c.id);  // a second close: the session went with the first
        EXPECT_EQ(c.closes, fake.Count("CloseSession"));
    }
}

// A source works only through the session it opened, whatever other hosts' lists say: once that session
// is cut off (the camera pulled, or another holder learned it is gone) its calls answer that the camera is
// gone (kind 99) and reach no device, also while the camera, plugged in again, is listed under its id; a
// session that lives still works when another host's list lost sight of the camera. An id never listed is a
// bad value.
TEST_F(FacadeTest, ASourceWorksOnlyThroughTheSessionItOpened) {
    struct Case {
        const char* what;
        bool cut, listed;
        u32 kind;  // of a call, 0: it reached the device
    };
    const Case cases[] = {
        {"cut off, the camera listed again", true, true, kOvErrorKind_DeviceRemoved},
        {"cut off, no longer listed", true, false, kOvErrorKind_DeviceRemoved},
        {"live, no longer listed", false, false, kOvErrorKind_None},
        {"live, listed", false, true, kOvErrorKind_None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.cameras = {{kCamera, "Orvel R5"}};
        fake.sessionCut = false;
        ASSERT_TRUE(control->EnumerateDevices());
        auto* source = Another();
        ASSERT_TRUE(source->Initialize());
        i32 flags = 0;
        ASSERT_TRUE(source->OpenDevice(kCamera, &flags));
        fake.sessionCut = c.cut;
        if (!c.listed) fake.cameras.clear();
        ASSERT_TRUE(control->EnumerateDevices());
        fake.calls.clear();

        DeviceValueRecord r = Record();
        EXPECT_EQ(source->Capture(&r), c.kind == kOvErrorKind_None);
        EXPECT_EQ(c.kind, Kind(source));
        u8 removed = 0;
        EXPECT_TRUE(source->GetDeviceState(kCamera, &removed));
        EXPECT_EQ(removed, c.kind == kOvErrorKind_DeviceRemoved ? 1 : 0);
        if (c.kind == kOvErrorKind_DeviceRemoved) {
            EXPECT_FALSE(source->CheckEvent(kCamera));
            EXPECT_EQ(kOvErrorKind_DeviceRemoved, Kind(source));
            EXPECT_FALSE(source->PollDevice(kCamera));
            EXPECT_EQ(kOvErrorKind_DeviceRemoved, Kind(source));
            EXPECT_TRUE(fake.calls.empty()) << "the cut-off session was used";
        }
        EXPECT_FALSE(source->CheckEvent(kUnknownCamera));
        EXPECT_EQ(kOvErrorKind_BadValue, Kind(source));
        source->CloseDevice(kCamera);
    }
}

TEST_F(FacadeTest, GetDeviceNameAsksTheDeviceWithoutARegistryCheck) {
    SourceNameRecord name{};
    name.deviceId = kUnknownCamera;
    fake.answers["GetDeviceName"] = false;
    fake.errorKind = 8;
    EXPECT_FALSE(control->GetDeviceName(&name));
    EXPECT_EQ(8u, Kind());
    EXPECT_EQ(1u, fake.Count("GetDeviceName"));
}

// The host may close the module before a source: the source's control then finds no device object
// and answers kind 3, and its own close still completes.
TEST_F(FacadeTest, ASourceOutlivingItsModuleNeverReachesTheClosedDevice) {
    auto* source = Another();
    ASSERT_TRUE(source->Initialize());
    i32 flags = 0;
    ASSERT_TRUE(source->OpenDevice(kCamera, &flags));
    control->Close();
    fake.calls.clear();

    DeviceValueRecord r = Record();
    EXPECT_FALSE(source->Capture(&r));
    EXPECT_EQ(kOvErrorKind_BadValue, Kind(source));
    SourceNameRecord name{};
    name.deviceId = kCamera;
    EXPECT_FALSE(source->GetDeviceName(&name));
    EXPECT_EQ(kOvErrorKind_BadValue, Kind(source));
    EXPECT_FALSE(source->IsDeviceOpen(kCamera));
    source->CloseDevice(kCamera);
    EXPECT_TRUE(fake.calls.empty());

    // Even with the registry filled again, a missing device object is never called.
    SharedDeviceControlState().registry.emplace(kCamera, std::make_unique<COvDeviceData>());
    EXPECT_FALSE(source->Capture(&r));
    EXPECT_EQ(kOvErrorKind_BadValue, Kind(source));
    EXPECT_TRUE(fake.calls.empty());
}

}  // namespace
}  // namespace ov::test
