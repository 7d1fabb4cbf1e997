// Every operation that names a device: the device check, one device call, the device error.
#include "tests/devicecontrol/FacadeFixture.h"

#include "contracts/ErrorKinds.h"
#include "devicecontrol/plover/DeviceStatusKinds.h"

namespace ov::test {
namespace {

// One row per operation: the table tests below put each through the same three checks, so a new
// operation is covered by adding a row. The run member is a plain function pointer, so its lambda
// can capture nothing and gets the control and device as arguments.
struct Operation {
    const char* name;
    const char* deviceCall;  // the device object's operation it makes
    bool (*run)(COvRM5DeviceControl& c, i32 device);
};

// Kept at file scope because Read returns requests that point into it; no test looks at its bytes.
u8 g_buffer[kOvThumbnailSize];

DataReadRequest Read(i32 device, i32 type) {
    DataReadRequest r{};
    r.sourceId = static_cast<u32>(device);
    r.requestType = type;
    r.size = sizeof g_buffer;
    r.buffer = g_buffer;
    return r;
}

// The expression is pasted into the lambda, so it must use the names c and r declared there; r
// starts zeroed with only the device id set.
#define OV_RECORD_OP(name, call, expr)                  \
    {                                                   \
        name, call, [](COvRM5DeviceControl& c, i32 d) { \
            DeviceValueRecord r{};                      \
            r.deviceId = d;                             \
            return expr;                                \
        }                                               \
    }
// The type is only what the request starts with, and a method may replace it, as AbortDataRead
// does. These rows expect the same device call whichever method is pasted in.
#define OV_READ_OP(name, type, method)                              \
    {                                                               \
        name, "ReadObjectData", [](COvRM5DeviceControl& c, i32 d) { \
            DataReadRequest q = Read(d, type);                      \
            return c.method(&q);                                    \
        }                                                           \
    }

// The second column has to match the name the fake records, which is not always the operation's
// own: OpenDevice shows up as OpenSession, CheckDeviceStatus as GetDeviceStatus and
// GetClockDateTime as GetDateTime. The command rows share RunCameraCommand; which command was sent
// is checked further down for a sample of them.
const Operation kOperations[] = {
    {"OpenDevice", "OpenSession",
     [](COvRM5DeviceControl& c, i32 d) {
         i32 f = 0;
         return c.OpenDevice(d, &f);
     }},
    {"IsDeviceOpen", "IsDeviceOpen", [](COvRM5DeviceControl& c, i32 d) { return c.IsDeviceOpen(d); }},
    OV_RECORD_OP("Capture", "RunCameraCommand", c.Capture(&r)),
    OV_RECORD_OP("AFCapture", "RunCameraCommand", c.AFCapture(&r)),
    OV_RECORD_OP("TerminateCapture", "RunCameraCommand", c.TerminateCapture(&r)),
    OV_RECORD_OP("PreCapture", "RunCameraCommand", c.PreCapture(&r)),
    OV_RECORD_OP("PreCaptureAsync", "RunCameraCommand", c.PreCaptureAsync(&r)),
    OV_RECORD_OP("ContrastAF", "RunCameraCommand", c.ContrastAF(&r)),
    OV_RECORD_OP("LockCamera", "RunCameraCommand", c.LockCamera(&r)),
    OV_RECORD_OP("UnlockCamera", "RunCameraCommand", c.UnlockCamera(&r)),
    OV_RECORD_OP("CaptureDustImage", "RunCameraCommand", c.CaptureDustImage(&r)),
    OV_RECORD_OP("StartLiveView", "RunCameraCommand", c.StartLiveView(&r)),
    OV_RECORD_OP("EndLiveView", "RunCameraCommand", c.EndLiveView(&r)),
    OV_RECORD_OP("MFDrive", "RunCameraCommand", c.MFDrive(&r)),
    OV_RECORD_OP("ChangeContrastAFArea", "RunCameraCommand", c.ChangeContrastAFArea(&r)),
    OV_RECORD_OP("DeleteCustomImagetone", "RunCameraCommand", c.DeleteCustomImagetone(&r)),
    OV_RECORD_OP("StartMovieRecInCard", "RunCameraCommand", c.StartMovieRecInCard(&r)),
    OV_RECORD_OP("EndMovieRecInCard", "RunCameraCommand", c.EndMovieRecInCard(&r)),
    OV_RECORD_OP("StartSpotWBMode", "RunCameraCommand", c.StartSpotWBMode(&r)),
    OV_RECORD_OP("EndSpotWBMode", "RunCameraCommand", c.EndSpotWBMode(&r)),
    OV_RECORD_OP("SpotWBMeasure", "RunCameraCommand", c.SpotWBMeasure(&r)),
    OV_RECORD_OP("SpotWBChangeArea", "RunCameraCommand", c.SpotWBChangeArea(&r)),
    OV_RECORD_OP("SpotWBResultDispEnd", "RunCameraCommand", c.SpotWBResultDispEnd(&r)),
    OV_RECORD_OP("SaveCameraSetting", "RunCameraCommand", c.SaveCameraSetting(&r)),
    OV_RECORD_OP("CaptureAsync", "RunCameraCommand", c.CaptureAsync(&r)),
    OV_RECORD_OP("AFCaptureAsync", "RunCameraCommand", c.AFCaptureAsync(&r)),
    OV_RECORD_OP("CheckDeviceReady", "RunCameraCommand", c.CheckDeviceReady(&r)),
    OV_RECORD_OP("LockExposure", "RunCameraCommand", c.LockExposure(&r)),
    OV_RECORD_OP("UnlockExposure", "RunCameraCommand", c.UnlockExposure(&r)),
    OV_RECORD_OP("StartTrackingAFArea", "RunCameraCommand", c.StartTrackingAFArea(&r)),
    OV_RECORD_OP("EndTrackingAFArea", "RunCameraCommand", c.EndTrackingAFArea(&r)),
    OV_RECORD_OP("InitiatePixelMapping", "RunCameraCommand", c.InitiatePixelMapping(&r)),
    OV_RECORD_OP("ResetMenuBank", "RunCameraCommand", c.ResetMenuBank(&r)),
    OV_RECORD_OP("ResetWBMode", "RunCameraCommand", c.ResetWBMode(&r)),
    OV_RECORD_OP("MovieResetWBMode", "RunCameraCommand", c.MovieResetWBMode(&r)),
    OV_RECORD_OP("ResetCustomSetting", "RunCameraCommand", c.ResetCustomSetting(&r)),
    OV_RECORD_OP("ResetFileNumber", "RunCameraCommand", c.ResetFileNumber(&r)),
    OV_RECORD_OP("TestFlash", "RunCameraCommand", c.TestFlash(&r)),
    OV_RECORD_OP("DeleteMovieCustomImagetone", "RunCameraCommand", c.DeleteMovieCustomImagetone(&r)),
    OV_RECORD_OP("ChangeMonitorOffStatus", "RunCameraCommand", c.ChangeMonitorOffStatus(&r)),
    OV_RECORD_OP("CheckDeviceStatus", "GetDeviceStatus", c.CheckDeviceStatus(&r)),
    OV_RECORD_OP("GetLockCamera", "GetLockCamera", c.GetLockCamera(&r)),
    OV_RECORD_OP("GetLiveViewBufferSize", "GetLiveViewBufferSize", c.GetLiveViewBufferSize(&r)),
    OV_RECORD_OP("GetImagetoneDataEx2", "GetImagetoneDataEx2", c.GetImagetoneDataEx2(&r)),
    OV_RECORD_OP("GetQKHandles", "GetQKHandles", c.GetQKHandles(&r)),
    OV_RECORD_OP("GetQKAttrDesc", "GetQKAttrDesc", c.GetQKAttrDesc(&r)),
    OV_RECORD_OP("GetQKAttrValue", "GetQKAttrValue", c.GetQKAttrValue(&r)),
    OV_RECORD_OP("GetQKGroupAttrDesc", "GetQKGroupAttrDesc", c.GetQKGroupAttrDesc(&r)),
    OV_RECORD_OP("GetQKGroupAttrValue", "GetQKGroupAttrValue", c.GetQKGroupAttrValue(&r)),
    OV_RECORD_OP("GetManualSettingLensData", "GetManualSettingLensData", c.GetManualSettingLensData(&r)),
    {"GetClockDateTime", "GetDateTime",
     [](COvRM5DeviceControl& c, i32 d) {
         ObjectDateTime t{};
         return c.GetClockDateTime(d, &t);
     }},
    OV_READ_OP("ReadDataChunk", kOvObjectData_Part, ReadDataChunk),
    OV_READ_OP("ReadLiveViewImage", kOvObjectData_LiveView, ReadLiveViewImage),
    OV_READ_OP("ReadVideoImage", kOvObjectData_VendorData, ReadVideoImage),
    OV_READ_OP("AbortDataRead", kOvObjectData_Part, AbortDataRead),
    OV_READ_OP("EndDataRead", kOvObjectData_Part, EndDataRead),
};

TEST_F(FacadeTest, AnUnlistedDeviceFailsEveryOperationWithKind3AndNoDeviceCall) {
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        fake.calls.clear();
        // Reset for each row: without it the kind left by the previous row could satisfy the check
        // even if this operation set none.
        control->Error().Set(0, 0, 0);
        EXPECT_FALSE(op.run(*control, kUnknownCamera));
        EXPECT_EQ(kOvErrorKind_BadValue, Kind());
        EXPECT_TRUE(fake.calls.empty());
    }
}

TEST_F(FacadeTest, EveryOperationCallsTheDeviceOnce) {
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        fake.calls.clear();
        EXPECT_TRUE(op.run(*control, kCamera));
        // Comparing the whole list, not a count, catches a repeated call as well as an extra one
        // of another name, such as a status query slipped in before the command.
        EXPECT_EQ((std::vector<std::string>{op.deviceCall}), fake.calls);
    }
}

TEST_F(FacadeTest, AFailedDeviceCallLeavesExactlyTheDeviceError) {
    // Three different values, so a swapped or dropped field shows; the device's detail 0x2019 is
    // what the control's record holds as extra.
    fake.errorKind = 32;
    fake.errorLocation = 0x00020123;
    fake.errorDetail = 0x2019;
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        fake.calls.clear();
        fake.answers[op.deviceCall] = false;
        // The rows expect the same error, so it is zeroed first, or a row could pass on the one
        // its predecessor left.
        control->Error().Set(0, 0, 0);
        EXPECT_FALSE(op.run(*control, kCamera));
        const ErrorRecord& e = control->Error().Record();
        EXPECT_EQ(32u, e.kind);
        EXPECT_EQ(0x00020123u, e.location);
        EXPECT_EQ(0x2019u, e.extra);
        // A failed call is not tried again. Only this call is counted, not the whole list as in
        // the test above.
        EXPECT_EQ(1u, fake.Count(op.deviceCall));
        // Erased so that the next row fails through its own call alone; a leftover false for
        // OpenSession, say, would stay in force for the rows after it.
        fake.answers.erase(op.deviceCall);
    }
}

TEST_F(FacadeTest, CameraCommandsReachTheDeviceByNameWithTheCallersRecord) {
    struct Row {
        // Member pointers of the interface, so the calls go through virtual dispatch as they would
        // for a holder of the interface.
        bool (IOvRM5DeviceControl::*call)(DeviceValueRecord*);
        CameraCommand command;
    };
    // The operation and its command do not always share a name: CheckDeviceReady has to send
    // DeviceReady.
    const Row rows[] = {
        {&IOvRM5DeviceControl::Capture, CameraCommand::Capture},
        {&IOvRM5DeviceControl::PreCapture, CameraCommand::PreCapture},
        {&IOvRM5DeviceControl::UnlockCamera, CameraCommand::UnlockCamera},
        {&IOvRM5DeviceControl::CheckDeviceReady, CameraCommand::DeviceReady},
        {&IOvRM5DeviceControl::ChangeMonitorOffStatus, CameraCommand::ChangeMonitorOffStatus},
        {&IOvRM5DeviceControl::TestFlash, CameraCommand::TestFlash},
    };
    for (const Row& row : rows) {
        DeviceValueRecord r = Record();
        // Distinct values show that the caller's own record reaches the device with its fields in
        // place, not a fresh one holding just the device id.
        r.param1 = 11;
        r.param2 = 22;
        r.value.current = 33;
        ASSERT_TRUE((control->*row.call)(&r));
        EXPECT_EQ(row.command, fake.lastCommand);
        EXPECT_EQ(11, fake.lastRecord.param1);
        EXPECT_EQ(33, fake.lastRecord.value.current);
    }
}

TEST_F(FacadeTest, TheStatusWordBecomesTheFirstListedErrorKind) {
    // Words with several bits show the precedence: 0x0800 alone gives 164, but 0x0802 holds that
    // bit too and gives 66, so the entry for 66 is met earlier. 0x0100 is not zero, yet it maps to
    // no error and passes just as 0 does.
    const struct {
        i32 status;
        u32 kind;
    } cases[] = {{0x0021, 11}, {0x0060, 67}, {0x0042, 68}, {0x0802, 66}, {0x0800, 164}, {0x0100, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Capturing the row by reference is enough, since the effect runs in this round only and
        // is replaced in the next.
        fake.effects["GetDeviceStatus"] = [&](void* p) {
            static_cast<DeviceValueRecord*>(p)->value.current = c.status;
        };
        // The rows that expect kind 0 come after failing ones, so they must not start with the 164
        // left behind.
        control->Error().Set(0, 0, 0);
        DeviceValueRecord r = Record();
        // The device call succeeds in each row; a false answer comes from the status word alone.
        EXPECT_EQ(c.kind == 0, control->CheckDeviceStatus(&r));
        EXPECT_EQ(c.kind, Kind());
        EXPECT_EQ(c.status, r.value.current);  // kept for the caller
    }
}

TEST_F(FacadeTest, SpecialReadsHandBackTheDevicesAnswers) {
    // Each effect casts the untyped pointer to the record that the control passes for that call.
    // Nothing checks the cast, so a changed record type has to be changed here too, or the effect
    // writes to the wrong fields.
    fake.effects["GetLockCamera"] = [](void* p) { static_cast<SessionValueRecord*>(p)->value = 1; };
    fake.effects["GetLiveViewBufferSize"] = [](void* p) { static_cast<LiveViewBufferSizeRecord*>(p)->size = 300000; };
    fake.effects["GetDateTime"] = [](void* p) {
        auto* t = static_cast<DateTimeRecord*>(p);
        t->year = 2026, t->month = 12, t->day = 14, t->hour = 20, t->minute = 1, t->second = 2;
    };
    DeviceValueRecord r = Record();
    ASSERT_TRUE(control->GetLockCamera(&r));
    EXPECT_EQ(1, r.value.current);
    ASSERT_TRUE(control->GetLiveViewBufferSize(&r));
    EXPECT_EQ(300000, r.value.current);
    ObjectDateTime clock{};
    ASSERT_TRUE(control->GetClockDateTime(kCamera, &clock));
    EXPECT_EQ(2026, clock.year);
    EXPECT_EQ(2, clock.second);

    // A failed clock read leaves the caller's record alone.
    fake.answers["GetDateTime"] = false;
    // The starting year 1 differs from the scripted 2026, so an answer copied over in spite of the
    // failure would show.
    ObjectDateTime untouched{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(control->GetClockDateTime(kCamera, &untouched));
    EXPECT_EQ(1, untouched.year);
}

}  // namespace
}  // namespace ov::test
