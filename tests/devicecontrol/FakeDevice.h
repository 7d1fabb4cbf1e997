/*
 * Stands in for the device layer: a call on most methods logs its name, runs the effect scripted
 * under that name and returns the scripted answer. Tests fill the maps before they act and read
 * the logs afterwards. Events take a path of their own, from scripted batches through a poll into
 * one queue, which GetEvent and PopEvent empty from the front. The error fields are shared by the
 * test, SetError and a refused enumeration, and GetLastError hands them out.
 */
#pragma once
// A device object that records each call by name and answers as scripted, installed as the
// process's device object for the facade under test.
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devicecontrol/plover/PloverControl.h"

namespace ov::test {

// Nothing here is locked, so the test and the facade must not use one object from two threads at
// once.
class FakeDevice final : public IOvDevice {
public:
    std::vector<std::string> calls;
    // Keys must match the logged name exactly; a misspelt one is never looked up and the call
    // answers true.
    std::map<std::string, bool> answers;                        // default true
    // An effect must cast to the type its method passes. Some methods pass null, and Initialize
    // passes the instance.
    std::map<std::string, std::function<void(void*)>> effects;  // run with the call's main record
    // ClearError is only logged and leaves these as they are.
    i32 errorKind = 0, errorLocation = 0, errorDetail = 0;
    std::vector<std::pair<i32, std::string>> cameras;  // what EnumerateDevices lists
    CameraCommand lastCommand{};
    DeviceValueRecord lastRecord{};
    bool destroyed = false;

    std::size_t Count(const std::string& name) const {
        std::size_t n = 0;
        for (const auto& c : calls) n += (c == name);
        return n;
    }

// The order matters: the name is logged first, so an effect sees its own call in the log, and the
// answer is looked up last, so an effect runs even for a call that fails and may still change its
// result. The count checks keep the lookup from inserting an empty function, which would throw
// when called. The macro returns, so it must end the method.
#define OV_FAKE_CALL(name, rec)                  \
    calls.push_back(name);                       \
    if (effects.count(name)) effects[name](rec); \
    return answers.count(name) ? answers[name] : true

    // Only notes the call and frees nothing, so the test can still read the logs afterwards and
    // remains responsible for the object's lifetime.
    void Destroy() override {
        destroyed = true;
        calls.push_back("Destroy");
    }
    bool ClearError() override { OV_FAKE_CALL("ClearError", nullptr); }
    bool Initialize(void* instance) override { OV_FAKE_CALL("Initialize", instance); }
    bool Terminate() override { OV_FAKE_CALL("Terminate", nullptr); }
    // Runs no effect. A callback result other than 0 ends the listing and becomes the error kind:
    // with two cameras and 5 returned for the first, the second is never offered and the call
    // fails with kind 5. A scripted refusal leaves the error fields alone.
    bool EnumerateDevices(DeviceEnumCallback callback, void* context) override {
        calls.push_back("EnumerateDevices");
        if (answers.count("EnumerateDevices") && !answers["EnumerateDevices"]) return false;
        for (const auto& [id, name] : cameras) {
            const i32 r = callback(id, name.c_str(), context);
            if (r != 0) {
                errorKind = r;
                return false;
            }
        }
        return true;
    }
    bool GetDeviceList(DeviceListRecord& r) override { OV_FAKE_CALL("GetDeviceList", &r); }
    bool ForgetDevice(i32) override { OV_FAKE_CALL("ForgetDevice", nullptr); }
    bool ForgetAllDevices() override { OV_FAKE_CALL("ForgetAllDevices", nullptr); }
    bool GetDeviceName(SourceNameRecord& r) override { OV_FAKE_CALL("GetDeviceName", &r); }
    bool OpenSession(i32, i32* flags, u8) override {
        // Set before the effect runs, so an effect can put other flags in; with null flags it is
        // given null.
        if (flags) *flags = 1;
        OV_FAKE_CALL("OpenSession", flags);
    }
    bool CloseSession(i32, u8) override { OV_FAKE_CALL("CloseSession", nullptr); }
    // One session record: the facade's close by serial is its close. A test may give the camera's id a new
    // session (another host opened it anew) by changing the serial.
    u32 serial = 1;
    u32 SessionSerial(i32) override { return serial; }
    // Shares its log name with CloseSession, so one count and one scripted answer cover both. The
    // serial passed in is not compared with the field.
    bool CloseSessionOf(i32, u32, u8) override { OV_FAKE_CALL("CloseSession", nullptr); }
    // A session the test cut off, as the camera's abort or a source's word that it is gone would.
    bool sessionCut = false;
    HeldSession SessionState(i32, u32) override { return sessionCut ? HeldSession::kCut : HeldSession::kLive; }
    // One flag serves all ids and serials, and it stays set until the test resets it.
    void CutSession(i32, u32) override { sessionCut = true; }
    // Camera events: each poll takes the next batch (what one camera change queues), or every poll
    // finds `endlessEvent` when set; a refused PollEvents queues the error triple instead.
    std::deque<std::vector<DeviceEventRecord>> cameraEvents;
    std::deque<DeviceEventRecord> queued;
    std::optional<DeviceEventRecord> endlessEvent;
    bool PollEvents(i32, i32) override {
        calls.push_back("PollEvents");
        return Poll();
    }
    // True means no event and false means one was handed over. Every call polls first but takes a
    // single event: with one batch of two, the first call returns the first event, the second call
    // the other, and the third answers true.
    bool GetEvent(i32, EventPollRecord& r) override {
        calls.push_back("GetEvent");
        r.queuedBefore = 0;
        Poll();
        if (queued.empty()) return true;
        const DeviceEventRecord e = queued.front();
        queued.pop_front();
        r.eventKind = e.kind;
        r.param1 = e.param1;
        r.param2 = e.param2;
        // Says that there was an event, not how many were waiting.
        r.queuedBefore = 1;
        return false;
    }
    // Tries a scripted refusal first, then the endless event, then the next batch, and answers
    // true when it queued nothing. Batches stay untouched while either of the first two applies.
    bool Poll() {
        if (answers.count("PollEvents") && !answers["PollEvents"]) {
            queued.push_back({errorKind, errorLocation, errorDetail});
            return false;
        }
        if (endlessEvent) {
            queued.push_back(*endlessEvent);
            return false;
        }
        if (cameraEvents.empty()) return true;
        // Copied, because pop_front destroys the element a reference would point to.
        const std::vector<DeviceEventRecord> batch = cameraEvents.front();
        cameraEvents.pop_front();
        queued.insert(queued.end(), batch.begin(), batch.end());
        // An empty batch therefore scripts a poll that finds nothing before later ones do.
        return batch.empty();
    }
    bool GetObjectInfo(const DeviceValueRecord&, ObjectInfoRecord& info) override {
        OV_FAKE_CALL("GetObjectInfo", &info);
    }
    bool TakeDeferredObjectEntry(const DeviceValueRecord&, HandleEntryRecord& e) override {
        OV_FAKE_CALL("TakeDeferredObjectEntry", &e);
    }
    bool ReadObjectData(DataReadRequest& r) override { OV_FAKE_CALL("ReadObjectData", &r); }
    bool GetDateTime(i32, DateTimeRecord& c) override { OV_FAKE_CALL("GetDateTime", &c); }
    bool SetDateTime(i32, DateTimeRecord& c) override { OV_FAKE_CALL("SetDateTime", &c); }
    bool GetLockCamera(const DeviceValueRecord&, SessionValueRecord& a) override { OV_FAKE_CALL("GetLockCamera", &a); }
    bool GetImagetoneDataEx2(DeviceValueRecord& r) override { OV_FAKE_CALL("GetImagetoneDataEx2", &r); }
    bool SetImagetoneDataEx2(DeviceValueRecord& r) override { OV_FAKE_CALL("SetImagetoneDataEx2", &r); }
    bool GetQKHandles(DeviceValueRecord& r) override { OV_FAKE_CALL("GetQKHandles", &r); }
    bool GetQKAttrDesc(DeviceValueRecord& r) override { OV_FAKE_CALL("GetQKAttrDesc", &r); }
    bool GetQKAttrValue(DeviceValueRecord& r) override { OV_FAKE_CALL("GetQKAttrValue", &r); }
    bool SetQKAttrValue(DeviceValueRecord& r) override { OV_FAKE_CALL("SetQKAttrValue", &r); }
    bool GetQKGroupAttrDesc(DeviceValueRecord& r) override { OV_FAKE_CALL("GetQKGroupAttrDesc", &r); }
    bool GetQKGroupAttrValue(DeviceValueRecord& r) override { OV_FAKE_CALL("GetQKGroupAttrValue", &r); }
    bool SetQKGroupAttrValue(DeviceValueRecord& r) override { OV_FAKE_CALL("SetQKGroupAttrValue", &r); }
    bool GetManualSettingLensData(DeviceValueRecord& r) override { OV_FAKE_CALL("GetManualSettingLensData", &r); }
    // The effect is given the answer record, not the request.
    bool GetLiveViewBufferSize(const DeviceValueRecord&, LiveViewBufferSizeRecord& a) override {
        OV_FAKE_CALL("GetLiveViewBufferSize", &a);
    }
    bool RunCameraCommand(CameraCommand command, DeviceValueRecord& record) override {
        lastCommand = command;
        // Copied before the effect can change the record, so it shows what the facade sent.
        lastRecord = record;
        OV_FAKE_CALL("RunCameraCommand", &record);
    }
    bool SendCameraCommand(DeviceValueRecord& r, i32, i32, i32, i32) override { OV_FAKE_CALL("SendCameraCommand", &r); }
    std::vector<std::pair<DeviceAccessor, i32>> accesses;  // accessor and mode of each AccessProperty
    bool AccessProperty(DeviceAccessor accessor, DeviceValueRecord& r, i32 mode) override {
        // Logged ahead of the effect, so a scripted answer can tell the first read from later ones
        // by the size.
        accesses.emplace_back(accessor, mode);
        OV_FAKE_CALL("AccessProperty", &r);
    }
    bool GetLensType(DeviceValueRecord& r) override { OV_FAKE_CALL("GetLensType", &r); }
    bool GetDeviceStatus(DeviceValueRecord& r) override { OV_FAKE_CALL("GetDeviceStatus", &r); }
    bool IsDeviceOpen(i32) override { OV_FAKE_CALL("IsDeviceOpen", nullptr); }
    i32 GetDriverSessionHandle(i32) override { return 0; }
    // Skips null pointers and is not logged, so fetching an error does not disturb a test's call
    // counts.
    void GetLastError(i32* kind, i32* location, i32* detail) override {
        if (kind) *kind = errorKind;
        if (location) *location = errorLocation;
        if (detail) *detail = errorDetail;
    }
    // Ignored: the error fields keep what the test or SetError put there.
    void SetErrorFromResult(DeviceControlResult, i32) override {}
    void SetError(i32 kind, i32 line, i32 detail) override {
        errorKind = kind;
        errorLocation = line;
        errorDetail = detail;
    }
    void SetErrorFromPair(const i32*, i32) override {}
    void PushEvent(i32 kind, i32 first, i32 second) override { queued.push_back({kind, first, second}); }
    void PopEvent(i32* a, i32* b, i32* c) override {
        calls.push_back("PopEvent");
        // An empty queue yields three zeros. Unlike GetLastError, the pointers are written without
        // a null check.
        DeviceEventRecord e{};
        if (!queued.empty()) {
            e = queued.front();
            queued.pop_front();
        }
        *a = e.kind;
        *b = e.param1;
        *c = e.param2;
    }
#undef OV_FAKE_CALL
};

}  // namespace ov::test
