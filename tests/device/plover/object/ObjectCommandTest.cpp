// Device object: what each object, clock, data and camera command packs into its record, and what
// comes back into the caller's record.
#include "ObjectFakeEntry.h"

#include <set>

namespace ov::test {
namespace {

using DeviceObjectCommands = DeviceObjectTest;

// Runs the device object against the fake entry and compares the records it sent with the caller's
// values. OpenCamera opens the layer and a session, then forgets those calls, so fake.calls holds
// just what the test caused. The fake copies a record before any handler changes it: As shows the
// request, while the caller's own record shows what was brought back. Handlers set with On or Fail
// stay until replaced, and reads such as calls[0] rely on the list being cleared between steps.
TEST_F(DeviceObjectCommands, EveryCameraCommandSendsItsSubCodeAndParameters) {
    OpenCamera(1);
    DeviceValueRecord r = Record();
    r.param1 = 11;
    r.param2 = 22;
    r.param3 = 33;
    r.value.current = 44;
    for (const auto& row : kCameraCommands) {
        SCOPED_TRACE(row.name);
        fake.calls.clear();
        ASSERT_TRUE(device->RunCameraCommand(static_cast<CameraCommand>(row.slot), r));
        ASSERT_EQ(1u, fake.calls.size());
        ASSERT_EQ(kOvDevCtrl_CameraCommand, fake.calls[0].command);
        auto sent = fake.calls[0].As<CameraCommandRecord>();
        EXPECT_EQ(kOvDevCtrlSessionHandle, sent.session);
        EXPECT_EQ(row.subCode, sent.subCode);
        const std::int32_t params[3] = {sent.param1, sent.param2, sent.param3};
        for (int i = 0; i < 3; ++i) {
            // Indexed by the numeric value of the row's CommandArg, so the order of these entries
            // has to follow the enumerators. An argument with value 2 expects 11, the caller's
            // param1, and one with value 5 expects 44, the current value.
            const std::int32_t expected[] = {0, 1, 11, 22, 33, 44};
            EXPECT_EQ(expected[static_cast<int>(row.args[i])], params[i]) << "parameter " << i + 1;
        }
    }
}

// A set keeps one copy of a repeated slot, so two rows sharing a slot would leave fewer entries
// than rows. The spots then pin chosen rows to literal values, which the table-driven test above
// cannot do because it takes its expectations from the table itself.
TEST(DeviceObjectCameraCommandTable, RowsAsListed) {
    std::set<std::uint16_t> slots;
    for (const auto& row : kCameraCommands) slots.insert(row.slot);
    EXPECT_EQ(kCameraCommandCount, slots.size());
    struct Spot {
        CameraCommand command;
        std::int32_t sub;
        CommandArg a1, a2, a3;
    };
    using A = CommandArg;
    // Paired commands share a sub code and differ in the first parameter alone, and not in the
    // same sense: sub code 5 locks with 1 and unlocks with 0, while sub code 8 starts live view
    // with 0 and ends it with 1.
    const Spot spots[] = {
        {CameraCommand::Capture, 0, A::P1, A::P2, A::P3},
        {CameraCommand::TerminateCapture, 12, A::P1, A::P2, A::Zero},
        {CameraCommand::PreCapture, 2, A::Value, A::Zero, A::Zero},
        {CameraCommand::PreCaptureAsync, 34, A::Value, A::Zero, A::Zero},
        {CameraCommand::LockCamera, 5, A::One, A::Zero, A::Zero},
        {CameraCommand::UnlockCamera, 5, A::Zero, A::Zero, A::Zero},
        {CameraCommand::StartLiveView, 8, A::Zero, A::Zero, A::Zero},
        {CameraCommand::EndLiveView, 8, A::One, A::Zero, A::Zero},
        {CameraCommand::TestFlash, 18, A::P1, A::P2, A::Zero},
        {CameraCommand::AFCaptureAsync, 21, A::P1, A::P2, A::P3},
        {CameraCommand::ChangeMonitorOffStatus, 27, A::P1, A::Zero, A::Zero},
        {CameraCommand::ResetFileNumber, 31, A::Zero, A::Zero, A::Zero},
    };
    for (const auto& s : spots) {
        const CameraCommandRow* row = FindCameraCommand(s.command);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(s.sub, row->subCode) << row->name;
        EXPECT_EQ(s.a1, row->args[0]) << row->name;
        EXPECT_EQ(s.a2, row->args[1]) << row->name;
        EXPECT_EQ(s.a3, row->args[2]) << row->name;
    }
    EXPECT_EQ(nullptr, FindCameraCommand(static_cast<CameraCommand>(49)));
}

// A failing result word splits in two: the top byte is the class and the low 24 bits are the
// detail. For 0x08F5010A, class 8 maps to kind 114 and 0xF5010A stays as the detail.
TEST_F(DeviceObjectCommands, AFailedCommandReportsTheResultClass) {
    OpenCamera(1);
    fake.Fail(kOvDevCtrl_CameraCommand, 0x08F5010A);
    DeviceValueRecord r = Record();
    EXPECT_FALSE(device->RunCameraCommand(CameraCommand::Capture, r));
    EXPECT_EQ(114, LastError(device).kind);
    EXPECT_EQ(0xF5010A, LastError(device).detail);

    // The fake would still answer with class 8, which means kind 114, so kind 5 can only come from
    // the device object refusing the slot by itself.
    EXPECT_FALSE(device->RunCameraCommand(static_cast<CameraCommand>(49), r));
    EXPECT_EQ(5, LastError(device).kind);
}

// Device 1 has a session while the operations address device 2, so this covers the session lookup
// by device id and not merely a device object with nothing open.
TEST_F(DeviceObjectCommands, EveryOperationOnADeviceWithoutSessionFailsWithoutACall) {
    OpenCamera(1);
    DeviceValueRecord r = Record(2);
    DataReadRequest read{};
    read.sourceId = 2;
    ObjectInfoRecord info{};
    HandleEntryRecord entry{};
    DateTimeRecord clock{};
    SessionValueRecord lock{};
    LiveViewBufferSizeRecord size{};
    EventPollRecord poll;
    std::memset(&poll, 0, sizeof(poll));
    const std::pair<const char*, std::function<bool()>> ops[] = {
        {"camera command", [&] { return device->RunCameraCommand(CameraCommand::Capture, r); }},
        {"property", [&] { return device->AccessProperty(DeviceAccessor::AccessImageSize, r, 0); }},
        {"lens type", [&] { return device->GetLensType(r); }},
        {"status", [&] { return device->GetDeviceStatus(r); }},
        {"object info", [&] { return device->GetObjectInfo(r, info); }},
        {"handle entry", [&] { return device->TakeDeferredObjectEntry(r, entry); }},
        {"data", [&] { return device->ReadObjectData(read); }},
        {"get clock", [&] { return device->GetDateTime(2, clock); }},
        {"set clock", [&] { return device->SetDateTime(2, clock); }},
        {"lock flag", [&] { return device->GetLockCamera(r, lock); }},
        {"imagetone", [&] { return device->GetImagetoneDataEx2(r); }},
        {"qk handles", [&] { return device->GetQKHandles(r); }},
        {"qk set", [&] { return device->SetQKGroupAttrValue(r); }},
        {"lens data", [&] { return device->GetManualSettingLensData(r); }},
        {"buffer size", [&] { return device->GetLiveViewBufferSize(r, size); }},
        {"close", [&] { return device->CloseSession(2, 0); }},
        {"is open", [&] { return device->IsDeviceOpen(2); }},
    };
    for (const auto& [what, op] : ops) {
        // Without this, kind 3 left by the previous operation would satisfy the check for one that
        // failed without setting an error.
        device->ClearError();
        EXPECT_FALSE(op()) << what;
        EXPECT_EQ(3, LastError(device).kind) << what;
    }
    EXPECT_TRUE(fake.calls.empty());
}

// info and entry start zeroed, so the session and handle in the sent records must have been filled
// in by the device object, the handle from r.objectHandle.
TEST_F(DeviceObjectCommands, ObjectInformationAndHandleEntry) {
    OpenCamera(1);
    DeviceValueRecord r = Record();
    r.objectHandle = 0x58000001;
    ObjectInfoRecord info{};
    ASSERT_TRUE(device->GetObjectInfo(r, info));
    auto sentInfo = fake.Of(kOvDevCtrl_ObjectInfo).at(0).As<ObjectInfoRecord>();
    EXPECT_EQ(kOvDevCtrlSessionHandle, sentInfo.session);
    EXPECT_EQ(0x58000001u, sentInfo.handle);

    HandleEntryRecord entry{};
    ASSERT_TRUE(device->TakeDeferredObjectEntry(r, entry));
    auto sentEntry = fake.Of(kOvDevCtrl_HandleEntry).at(0).As<HandleEntryRecord>();
    EXPECT_EQ(kOvDevCtrlSessionHandle, sentEntry.session);
    EXPECT_EQ(0x58000001u, sentEntry.handle);
}

// requestType decides how the fields are used. For a part request lastChunk is 1 here and yet the
// parameter goes out as 0, while the offset 4096 is passed through; the vendor request further
// down treats both the other way round.
TEST_F(DeviceObjectCommands, ObjectDataRequests) {
    OpenCamera(1);
    char buffer[16];
    DataReadRequest read{};
    read.sourceId = 1;
    read.objectHandle = 0x0F000002;
    read.requestType = kOvObjectData_Part;
    read.lastChunk = 1;
    read.offset = 4096;
    read.size = sizeof(buffer);
    read.buffer = buffer;
    ASSERT_TRUE(device->ReadObjectData(read));
    auto sent = fake.Of(kOvDevCtrl_ObjectData).at(0).As<ObjectDataRecord>();
    EXPECT_EQ(kOvDevCtrlSessionHandle, sent.session);
    EXPECT_EQ(0x0F000002u, sent.handle);
    EXPECT_EQ(kOvObjectData_Part, sent.dataType);
    EXPECT_EQ(0, sent.parameter);
    EXPECT_EQ(4096u, sent.offset);
    EXPECT_EQ(sizeof(buffer), sent.length);
    EXPECT_EQ(static_cast<void*>(buffer), sent.buffer);

    // Vendor data: the last-chunk flag is the parameter, the offset 0, and two answers come back.
    fake.On(kOvDevCtrl_ObjectData, [](void* r) -> std::uint32_t {
        // r is the record the device object passed to the entry, so writing to it plays the
        // camera's answer. The fake took its copy earlier, and sent therefore still shows offset 0
        // below.
        auto& data = *static_cast<ObjectDataRecord*>(r);
        data.offset = 0x1000;
        data.extra = 0x2000;
        data.length = 1;
        return 0;
    });
    read.requestType = kOvObjectData_VendorData;
    read.size = 0;
    fake.calls.clear();
    ASSERT_TRUE(device->ReadObjectData(read));
    sent = fake.Of(kOvDevCtrl_ObjectData).at(0).As<ObjectDataRecord>();
    EXPECT_EQ(1, sent.parameter);
    EXPECT_EQ(0u, sent.offset);
    EXPECT_EQ(0x1000u, read.offset);
    EXPECT_EQ(0x2000u, read.secondAnswer);
    EXPECT_EQ(1u, read.size);

    // Fail replaces the handler above. Class 0x11 is 17, which maps to kind 1.
    fake.Fail(kOvDevCtrl_ObjectData, 0x11F30068);
    EXPECT_FALSE(device->ReadObjectData(read));
    EXPECT_EQ(1, LastError(device).kind);
}

// The same clock serves both calls, and the sent records differ in mode. The fake's default answer
// leaves the record unchanged, so the year 2024 survives the get and goes out with the set.
TEST_F(DeviceObjectCommands, ClockLockFlagAndBufferSize) {
    OpenCamera(1);
    DateTimeRecord clock{};
    clock.year = 2024;
    ASSERT_TRUE(device->GetDateTime(1, clock));
    ASSERT_TRUE(device->SetDateTime(1, clock));
    auto clocks = fake.Of(kOvDevCtrl_DateTime);
    ASSERT_EQ(2u, clocks.size());
    EXPECT_EQ(kOvDevCtrlMode_Get, clocks[0].As<DateTimeRecord>().mode);
    EXPECT_EQ(kOvDevCtrlMode_Set, clocks[1].As<DateTimeRecord>().mode);
    EXPECT_EQ(kOvDevCtrlSessionHandle, clocks[1].As<DateTimeRecord>().session);
    EXPECT_EQ(2024, clocks[1].As<DateTimeRecord>().year);

    DeviceValueRecord r = Record();
    SessionValueRecord lock{};
    // Succeeds because the session opened by OpenCamera set layerSession in the fake; without it
    // the default answer to this command is kSessionValueNoSession.
    ASSERT_TRUE(device->GetLockCamera(r, lock));
    EXPECT_EQ(kOvDevCtrlSessionHandle, fake.Of(kOvDevCtrl_SessionValue).at(0).As<SessionValueRecord>().session);
    LiveViewBufferSizeRecord size{};
    ASSERT_TRUE(device->GetLiveViewBufferSize(r, size));
    EXPECT_EQ(kOvDevCtrlSessionHandle,
              fake.Of(kOvDevCtrl_LiveViewBufferSize).at(0).As<LiveViewBufferSizeRecord>().session);
}

// The get and the set pack the same fields from r and differ in mode alone. r.param3 is 0 here, so
// the 1 sent as param3 does not come from it.
TEST_F(DeviceObjectCommands, PictureStyleData) {
    OpenCamera(1);
    char buffer[8];
    DeviceValueRecord r = Record();
    r.param1 = 3;
    r.param2 = 1;
    r.pictureStyleParam = 1;
    r.data.length = sizeof(buffer);
    r.data.data = buffer;
    ASSERT_TRUE(device->GetImagetoneDataEx2(r));
    ASSERT_TRUE(device->SetImagetoneDataEx2(r));
    auto sent = fake.Of(kOvDevCtrl_ImagetoneData);
    ASSERT_EQ(2u, sent.size());
    // The index doubles as the expected mode: the get was called first and sends 0, the set
    // follows and sends 1.
    for (int i = 0; i < 2; ++i) {
        auto d = sent[i].As<ImagetoneDataRecord>();
        EXPECT_EQ(i, d.mode);
        EXPECT_EQ(kOvDevCtrlSessionHandle, d.session);
        EXPECT_EQ(3, d.item);
        EXPECT_EQ(1, d.param2);
        EXPECT_EQ(8, d.length);
        EXPECT_EQ(0, d.reserved);
        EXPECT_EQ(1, d.param3);
        EXPECT_EQ(static_cast<void*>(buffer), d.data);
    }
}

// Each handler writes a length of its own, 12 to 17, unlike the 64 the caller passes, so the
// length found in r afterwards tells whether it was copied back and from which command's answer.
TEST_F(DeviceObjectCommands, FlashUnitAndLensData) {
    OpenCamera(1);
    char buffer[64];
    fake.On(kOvDevCtrl_QKHandles, [](void* r) -> std::uint32_t {
        static_cast<QKHandlesRecord*>(r)->length = 12;
        return 0;
    });
    fake.On(kOvDevCtrl_QKAttrDesc, [](void* r) -> std::uint32_t {
        static_cast<QKDescRecord*>(r)->length = 13;
        return 0;
    });
    fake.On(kOvDevCtrl_QKGroupAttrDesc, [](void* r) -> std::uint32_t {
        static_cast<QKDescRecord*>(r)->length = 14;
        return 0;
    });
    fake.On(kOvDevCtrl_QKAttrValue, [](void* r) -> std::uint32_t {
        static_cast<QKValueRecord*>(r)->length = 15;
        return 0;
    });
    fake.On(kOvDevCtrl_QKGroupAttrValue, [](void* r) -> std::uint32_t {
        static_cast<QKValueRecord*>(r)->length = 16;
        return 0;
    });
    fake.On(kOvDevCtrl_ManualSettingLensData, [](void* r) -> std::uint32_t {
        static_cast<LensDataRecord*>(r)->length = 17;
        return 0;
    });

    auto fresh = [&] {
        DeviceValueRecord r = Record();
        r.param1 = 5;
        r.param2 = 6;
        r.data.length = sizeof(buffer);
        r.data.data = buffer;
        return r;
    };
    struct Row {
        const char* what;
        bool (IOvDevice::*op)(DeviceValueRecord&);
        std::uint32_t command;
        std::int32_t lengthAfter;
    };
    // Get and set share a command, so the QKAttrValue handler writes 15 in both cases; only the
    // get brings it into r, and the set leaves 64. The lens data call also keeps 64 although its
    // handler writes 17.
    const Row rows[] = {
        {"handles", &IOvDevice::GetQKHandles, kOvDevCtrl_QKHandles, 12},
        {"attr desc", &IOvDevice::GetQKAttrDesc, kOvDevCtrl_QKAttrDesc, 13},
        {"group desc", &IOvDevice::GetQKGroupAttrDesc, kOvDevCtrl_QKGroupAttrDesc, 14},
        {"attr value", &IOvDevice::GetQKAttrValue, kOvDevCtrl_QKAttrValue, 15},
        {"group value", &IOvDevice::GetQKGroupAttrValue, kOvDevCtrl_QKGroupAttrValue, 16},
        {"set attr value", &IOvDevice::SetQKAttrValue, kOvDevCtrl_QKAttrValue, 64},
        {"set group value", &IOvDevice::SetQKGroupAttrValue, kOvDevCtrl_QKGroupAttrValue, 64},
        {"lens data", &IOvDevice::GetManualSettingLensData, kOvDevCtrl_ManualSettingLensData, 64},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fake.calls.clear();
        DeviceValueRecord r = fresh();
        ASSERT_TRUE((device->*row.op)(r));
        ASSERT_EQ(1u, fake.calls.size());
        EXPECT_EQ(row.command, fake.calls[0].command);
        EXPECT_EQ(row.lengthAfter, r.data.length);
    }

    // What each record carries.
    fake.calls.clear();
    DeviceValueRecord r = fresh();
    device->GetQKHandles(r);
    auto h = fake.calls.at(0).As<QKHandlesRecord>();
    EXPECT_EQ(kOvDevCtrlSessionHandle, h.session);
    EXPECT_EQ(5, h.parameter);
    EXPECT_EQ(64, h.length);
    EXPECT_EQ(static_cast<void*>(buffer), h.data);

    fake.calls.clear();
    r = fresh();
    device->GetQKAttrDesc(r);
    auto d = fake.calls.at(0).As<QKDescRecord>();
    EXPECT_EQ(5, d.param1);
    EXPECT_EQ(6, d.param2);
    EXPECT_EQ(64, d.length);

    fake.calls.clear();
    // The get and the set share this record, with no new one in between: the get lowers its length
    // from 64 to 15, and the set then sends 15.
    r = fresh();
    device->GetQKAttrValue(r);
    device->SetQKAttrValue(r);
    auto get = fake.calls.at(0).As<QKValueRecord>();
    auto set = fake.calls.at(1).As<QKValueRecord>();
    EXPECT_EQ(kOvDevCtrlMode_Get, get.mode);
    EXPECT_EQ(5, get.param1);
    EXPECT_EQ(6, get.param2);
    EXPECT_EQ(kOvDevCtrlMode_Set, set.mode);
    EXPECT_EQ(0, set.param1);  // not used when setting
    EXPECT_EQ(0, set.param2);
    EXPECT_EQ(15, set.length);  // the length the get brought back
    EXPECT_EQ(static_cast<void*>(buffer), set.data);

    fake.calls.clear();
    r = fresh();
    device->GetManualSettingLensData(r);
    auto lens = fake.calls.at(0).As<LensDataRecord>();
    EXPECT_EQ(0, lens.reserved);
    EXPECT_EQ(5, lens.parameter);
    EXPECT_EQ(64, lens.length);
}

TEST_F(DeviceObjectCommands, SettingFlashUnitValuesReportsTheResult) {
    OpenCamera(1);
    DeviceValueRecord r = Record();
    EXPECT_TRUE(device->SetQKAttrValue(r));
    EXPECT_TRUE(device->SetQKGroupAttrValue(r));
    // Classes 0x0A and 0x15, 10 and 21 in decimal, map to kinds 32 and 126. Two different classes
    // show that each set reports the answer to its own command.
    fake.Fail(kOvDevCtrl_QKAttrValue, 0x0AF50200);
    fake.Fail(kOvDevCtrl_QKGroupAttrValue, 0x15F50201);
    EXPECT_FALSE(device->SetQKAttrValue(r));
    EXPECT_EQ(32, LastError(device).kind);
    EXPECT_FALSE(device->SetQKGroupAttrValue(r));
    EXPECT_EQ(126, LastError(device).kind);
    EXPECT_EQ(0xF50201, LastError(device).detail);
}

}  // namespace
}  // namespace ov::test
