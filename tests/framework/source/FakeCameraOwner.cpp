/*
 * Plays the device side of a camera for capability tests, answering from the plain fields of
 * camera. The constructor registers lambdas on device that pass a call's record or request to a
 * method here, which fills it in place and returns success or false, often with a kind set on
 * error. A test changes camera fields to shape the answers, then inspects calls, chunks, captures
 * and the write lists. Children adds the scripted object ids to the child manager when enumeration
 * is requested.
 */
#include "FakeCameraOwner.h"

#include <algorithm>
#include <cstring>

namespace ov::captest {

FakeCameraOwner::FakeCameraOwner() : FakeOwnerBase(2, kItemId) {
    using testsupport::DeviceCall;
    using testsupport::DeviceOp;
    device.On(DeviceOp::GetObjectInfo, [this](DeviceCall& c) { return GetObjectInfo(c.liveRecord); });
    device.On(DeviceOp::GetRecordingInfo, [this](DeviceCall& c) { return GetRecordingInfo(c.liveRecord); });
    device.On(DeviceOp::ReadVideoImage, [this](DeviceCall& c) { return ReadVideoImage(c.request); });
    device.On(DeviceOp::CheckDeviceStatus, [this](DeviceCall& c) { return CheckDeviceStatus(c.liveRecord); });
    device.On(CameraCommand::Capture, [this](DeviceCall& c) { return Capture(c.liveRecord); });
    device.On(DeviceOp::RunCameraCommand, [this](DeviceCall&) { return Call("other command"); });
    ScriptWrappers();
}

// Has a side effect: a record for another source also sets kFailKind on error, so callers can
// simply return false.
bool FakeCameraOwner::IsMine(const DeviceValueRecord* record) {
    if (record->deviceId == static_cast<i32>(kSourceId)) return true;
    error.Set(kFailKind, 0);
    return false;
}

bool FakeCameraOwner::GetObjectInfo(DeviceValueRecord* record) {
    // Call runs first, so a request for the wrong source or object is still logged. A scripted
    // failure stops the chain before the record is looked at.
    if (!Call("GetObjectInfo") || !IsMine(record) || record->objectHandle != kItemId) return false;
    ObjectInfoArea area{};
    area.objectSize = camera.objectSize;
    area.flag = camera.flag;
    std::memcpy(&record->value, &area, sizeof area);
    return true;
}

bool FakeCameraOwner::GetRecordingInfo(DeviceValueRecord* record) {
    if (!Call("GetRecordingInfo") || !IsMine(record) || record->objectHandle != kItemId) return false;
    std::memcpy(&record->value, &camera.recording, sizeof camera.recording);
    return true;
}

bool FakeCameraOwner::ReadVideoImage(DataReadRequest* request) {
    if (!Call("ReadVideoImage")) return false;
    // Recorded before the checks and before size is trimmed, so chunks holds what was asked, not
    // what was delivered, and includes requests refused just below.
    camera.chunks.push_back({request->objectHandle, request->size, static_cast<u32>(request->lastChunk)});
    if (request->requestType != 7 || request->sourceId != kSourceId) {
        error.Set(kFailKind, 0);
        return false;
    }
    if (request->lastChunk != 0 && request->size == 0) {
        request->size = camera.closingSize;  // the byte the device layer keeps for itself
    } else {
        // With pieceLimit 100, a request for 4096 bytes comes back with size 100 and one for 40
        // keeps 40. emptyPieces then overrides either result with 0.
        if (camera.pieceLimit != 0) request->size = std::min(request->size, camera.pieceLimit);
        if (camera.emptyPieces) request->size = 0;
        auto* out = static_cast<u8*>(request->buffer);
        // The pattern shows which piece a byte came from: chunks already counts this request, so
        // the first piece starts 0x10, 0x11 and the second 0x20, 0x21. Values wrap at 256, so the
        // sixteenth piece starts at 0x00.
        for (u32 i = 0; i < request->size; ++i) out[i] = static_cast<u8>(camera.chunks.size() * 16 + i);
    }
    request->offset = camera.answerLow;
    request->secondAnswer = camera.answerHigh;
    return true;
}

bool FakeCameraOwner::CheckDeviceStatus(DeviceValueRecord* record) {
    // Logged directly rather than through Call, so the fail list has no effect here; statusOk
    // decides the result, independently of the flags returned.
    calls.emplace_back("CheckDeviceStatus");
    if (!IsMine(record)) return false;
    record->value.current = camera.statusFlags;
    if (!camera.statusOk) error.Set(kFailKind, 0);
    return camera.statusOk;
}

bool FakeCameraOwner::Capture(DeviceValueRecord* record) {
    calls.emplace_back("Capture");
    // Copied before the failure check, so refused captures are kept too.
    camera.captures.push_back(*record);
    if (camera.captureFailKind != 0) {
        error.Set(camera.captureFailKind, 0);
        return false;
    }
    return true;
}

void FakeCameraOwner::ScriptWrappers() {
    using testsupport::DeviceCall;
    using testsupport::DeviceOp;
    struct ValueRead {
        WrapperPosition position;
        const char* name;
        i32 ScriptedCamera::*value;
    };
    static constexpr ValueRead kReads[] = {
        {WrapperPosition::GetPowerSource, "GetPowerSource", &ScriptedCamera::powerSource},
        {WrapperPosition::GetBatteryLevel, "GetBatteryLevel", &ScriptedCamera::battery},
        {WrapperPosition::GetImageColorSpace, "GetImageColorSpace", &ScriptedCamera::colorSpace},
    };
    for (const ValueRead& read : kReads) {
        // The member pointer is applied when the call arrives, so a test may change camera.battery
        // after construction and the next read returns the new value.
        device.On(read.position, [this, read](DeviceCall& c) {
            if (!Call(read.name) || !IsMine(c.liveRecord)) return false;
            c.liveRecord->value.current = camera.*read.value;
            return true;
        });
    }
    device.On(WrapperPosition::SetImageColorSpace, [this](DeviceCall& c) {
        if (!Call("SetImageColorSpace") || !IsMine(c.liveRecord)) return false;
        camera.colorSpaceWrites.push_back(c.liveRecord->value.current);
        return true;
    });
    device.On(WrapperPosition::GetFlashMode, [this](DeviceCall& c) { return GetFlashMode(c.liveRecord); });
    device.On(WrapperPosition::SetFlashMode, [this](DeviceCall& c) { return SetFlashMode(c.liveRecord); });
    device.On(DeviceOp::CallWrapper, [this](DeviceCall&) { return Call("other wrapper"); });
}

bool FakeCameraOwner::GetFlashMode(DeviceValueRecord* record) {
    if (!Call("GetFlashMode") || !IsMine(record)) return false;
    if (camera.flashReadKind != 0) {
        error.Set(camera.flashReadKind, 0);
        return false;
    }
    record->list.current = camera.flashCurrent;
    record->list.defaultValue = camera.flashDefault;
    record->list.count = static_cast<i32>(camera.flashValues.size());
    for (std::size_t i = 0; i < camera.flashValues.size(); ++i) record->list.values[i] = camera.flashValues[i];
    return true;
}

bool FakeCameraOwner::SetFlashMode(DeviceValueRecord* record) {
    if (!Call("SetFlashMode") || !IsMine(record)) return false;
    if (camera.flashWriteKind != 0) {
        error.Set(camera.flashWriteKind, 0, camera.flashWriteExtra);
        return false;
    }
    // Reached when no failure is scripted, so a refused write leaves both the log and the current
    // mode alone. After writing 6, GetFlashMode reports 6 as current and the same default as
    // before.
    camera.flashWrites.push_back(record->value.current);
    camera.flashCurrent = record->value.current;
    return true;
}

// Adds scripted ids the manager does not hold yet: with 5 known and objects {5, 9}, 9 alone is
// added. Known ids missing from objects stay, and a refused AddId ends the walk, keeping those
// added earlier.
bool FakeCameraOwner::Children::Enumerate() {
    owner_->calls.emplace_back("Enumerate");
    OvRef<IOvIDIterator> known(NewIdIterator());
    std::set<u32> present;
    for (; known && !known->AtEnd(); known->Next()) present.insert(known->Current());
    for (u32 id : owner_->camera.objects) {
        if (present.count(id) == 0 && !AddId(id)) return false;  // new ones only, as events add them
    }
    return true;
}

}  // namespace ov::captest
