/*
 * Turns calls on the device control interface into a log and a scripted answer. The device methods
 * pack their arguments into a DeviceCall and hand it to Run, which logs it and then lets a planned
 * failure, a script or the call's default decide the result, in that order. Failures and scripts
 * are looked up by operation and code, so each method chooses which argument serves as the code. A
 * script receives the caller's live pointers and writes output through them, while the log keeps
 * only plain values that CallsTo can count later. Identity and lifetime are the fake's own, or its
 * owner's when it was built with one.
 */
#include "tests/support/FakeDeviceControl.h"

#include <algorithm>

#include "framework/interfaces/InterfaceIds.h"

namespace ov::testsupport {

// The names come from the same operation list macro, and the enumerator's value is the index. This
// holds only while DeviceOp counts up from zero in the list's order.
const char* DeviceOpName(DeviceOp op) {
    static constexpr const char* kNames[] = {
#define OV_FAKE_DEVICE_OPERATION_NAME(name) #name,
        OV_FAKE_DEVICE_OPERATIONS(OV_FAKE_DEVICE_OPERATION_NAME)
#undef OV_FAKE_DEVICE_OPERATION_NAME
    };
    return kNames[static_cast<u8>(op)];
}

// Without an owner the fake counts its own references from startRefs. With deleteAtZero false it
// outlives a count of zero, so a test can keep it as a plain object and still read refs
// afterwards.
FakeDeviceControl::FakeDeviceControl(i32 startRefs, bool deleteAtZero) : refs(startRefs), deleteAtZero_(deleteAtZero) {}

// With an owner, refs stays at 0 because AddRef and Release go to the owner. Refusals are written
// to the given carrier, or to the fake's own error when that is null.
FakeDeviceControl::FakeDeviceControl(IOvUnknown* owner, COvError* carrier)
    : refs(0), owner_(owner), carrier_(carrier != nullptr ? carrier : &ownError_) {}

FakeDeviceControl::~FakeDeviceControl() {
    // The counter belongs to the test and must outlive the fake.
    if (live_ != nullptr) --*live_;
}

// Call this once per fake: every call adds one, but the destructor takes one off the last counter
// given.
FakeDeviceControl& FakeDeviceControl::CountIn(int& live) {
    live_ = &live;
    ++live;
    return *this;
}

i32 FakeDeviceControl::QueryInterface(u32 iid, void** out) {
    // The owner answers for all interfaces, so the withheld list has no effect on an owned fake.
    if (owner_ != nullptr) return owner_->QueryInterface(iid, out);
    *out = nullptr;
    // Checked before the switch, so a test can withhold even the ids the fake supports; out is
    // already null by then.
    if (std::find(withheld.begin(), withheld.end(), iid) != withheld.end()) return kOvE_NoInterface;
    switch (iid) {
    case kOvIID_Unknown:
    case kOvIID_RM5DeviceControl:
        *out = static_cast<IOvRM5DeviceControl*>(this);
        break;
    // This is the fake's own error even if refusals were directed to another carrier.
    case kOvIID_Error:
        *out = static_cast<IOvError*>(&ownError_);
        break;
    case kOvIID_Parent:
        *out = static_cast<IOvParent*>(&parent_);
        break;
    case kOvIID_Initialize:
        *out = static_cast<IOvInitialize*>(&init_);
        break;
    default:
        return kOvE_NoInterface;
    }
    // Whichever interface is handed out, the reference is counted on the fake itself; the refusals
    // above return before reaching this.
    AddRef();
    return kOvS_OK;
}

i32 FakeDeviceControl::AddRef() { return owner_ != nullptr ? owner_->AddRef() : ++refs; }

i32 FakeDeviceControl::Release() {
    if (owner_ != nullptr) return owner_->Release();
    // The count is copied first, since refs can't be read once the object has deleted itself.
    const i32 left = --refs;
    if (left == 0 && deleteAtZero_) delete this;
    return left;
}

// Installs a script that succeeds after filling the caller's record. The key must name an
// operation that carries a DeviceValueRecord, and the caller must pass one, because the script
// works through liveRecord.
void FakeDeviceControl::Answer(DeviceKey key, Fill fill) {
    On(key, [fill = std::move(fill)](DeviceCall& call) {
        DeviceValueRecord filled = *call.liveRecord;
        fill(filled);
        // fill may assign a whole new record, so the id is put back. If the caller's id is 3 and
        // fill leaves 0, the caller still sees 3. The live record has to stay untouched until this
        // is done.
        filled.deviceId = call.liveRecord->deviceId;
        *call.liveRecord = filled;
        return true;
    });
}

// Returns false so that a script can set the error and fail in one return statement.
bool FakeDeviceControl::Refuse(u32 kind, u32 extra) {
    carrier_->Set(kind, kFailLocation, extra);
    return false;
}

// Refused calls count too, since logging comes first. After wrapper calls at positions 5, 5 and 9,
// the key for position 5 gives 2 and the key for any code gives 3.
int FakeDeviceControl::CallsTo(DeviceKey key) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const DeviceCall& c) {
        return c.op == key.op && (key.code == DeviceKey::kAnyCode || c.code == key.code);
    }));
}

template <class T>
T* FakeDeviceControl::Find(std::map<DeviceKey, T>& map, const DeviceCall& call) {
    // An entry for the exact code wins over one for the operation as a whole, so a test can set a
    // general answer and override it for single codes.
    auto it = map.find(DeviceKey(call.op, call.code));
    if (it == map.end()) it = map.find(DeviceKey(call.op));
    return it == map.end() ? nullptr : &it->second;
}

bool FakeDeviceControl::Run(DeviceCall& call, bool byDefault) {
    // Taken before any script runs, so the log shows the record as the caller passed it, not as
    // the script filled it.
    if (call.liveRecord != nullptr) call.record = *call.liveRecord;
    // The log keeps the plain fields only: the caller's pointers die with the call.
    DeviceCall& logged = calls.emplace_back(DeviceCall{call.op, call.code, call.deviceId, call.handle, call.value});
    // The log entry is completed before the script runs, because a script may call the fake again
    // and add entries of its own.
    logged.record = call.record;
    logged.instance = call.instance;
    // A failure beats any script, even a more specific one: a failure planned for all wrapper
    // positions also stops a script set for position 5.
    if (const Failure* failure = Find(failures_, call)) return Refuse(failure->kind, failure->extra);
    // The script gets the original call, not the logged copy, as only the original has the
    // caller's pointers.
    if (Script* script = Find(scripts_, call)) return (*script)(call);
    return byDefault;
}

bool FakeDeviceControl::RunPlain(DeviceOp op, i32 deviceId, u32 handle) {
    DeviceCall call{op, 0, deviceId, handle};
    return Run(call);
}

// Takes the device id and handle from the record so they can be checked in the log; a null record
// leaves both at their defaults.
DeviceCall FakeDeviceControl::RecordCall(DeviceOp op, u32 code, DeviceValueRecord* record) {
    DeviceCall call{op, code};
    call.liveRecord = record;
    if (record != nullptr) {
        call.deviceId = record->deviceId;
        call.handle = record->objectHandle;
    }
    return call;
}

bool FakeDeviceControl::RunRecord(DeviceOp op, u32 code, DeviceValueRecord* record) {
    DeviceCall call = RecordCall(op, code, record);
    return Run(call);
}

// The request type becomes the code, so failures, scripts and counts can be set for one kind of
// read.
bool FakeDeviceControl::RunRequest(DeviceOp op, DataReadRequest* request) {
    DeviceCall call{op};
    call.request = request;
    if (request != nullptr) {
        call.deviceId = static_cast<i32>(request->sourceId);
        call.handle = request->objectHandle;
        call.code = static_cast<u32>(request->requestType);
    }
    return Run(call);
}

bool FakeDeviceControl::RunIds(DeviceOp op, const ObjectIdTriple* ids, bool byDefault) {
    DeviceCall call{op};
    call.ids = ids;
    if (ids != nullptr) {
        call.deviceId = static_cast<i32>(ids->deviceId);
        call.handle = ids->handle;
    }
    return Run(call, byDefault);
}

// Run's result is dropped: the caller gets whatever iterator the script put in the call, with no
// reference added here. A planned failure skips the script, so it shows in the error and in the
// iterator left unset.
IOvIDIterator* FakeDeviceControl::RunIterator(DeviceOp op, i32 deviceId) {
    DeviceCall call{op, 0, deviceId};
    Run(call);
    return call.iterator;
}

// ---- lifecycle and devices ----

bool FakeDeviceControl::Initialize() { return RunPlain(DeviceOp::Initialize); }
bool FakeDeviceControl::Open() { return RunPlain(DeviceOp::Open); }
// Nothing is returned, yet a planned failure still sets the error.
void FakeDeviceControl::Close() { RunPlain(DeviceOp::Close); }
void FakeDeviceControl::SetInstanceHandle(void* moduleInstance) {
    DeviceCall call{DeviceOp::SetInstanceHandle};
    call.instance = moduleInstance;
    Run(call);
}
bool FakeDeviceControl::EnumerateDevices() { return RunPlain(DeviceOp::EnumerateDevices); }
IOvIDIterator* FakeDeviceControl::CreateDeviceIterator() { return RunIterator(DeviceOp::CreateDeviceIterator, 0); }
IOvIDIterator* FakeDeviceControl::CreateObjectIterator(i32 deviceId) {
    return RunIterator(DeviceOp::CreateObjectIterator, deviceId);
}
bool FakeDeviceControl::GetDeviceName(SourceNameRecord* record) {
    DeviceCall call{DeviceOp::GetDeviceName};
    call.name = record;
    if (record != nullptr) call.deviceId = static_cast<i32>(record->deviceId);
    return Run(call);
}
bool FakeDeviceControl::OpenDevice(i32 deviceId, i32* modelFlags) {
    DeviceCall call{DeviceOp::OpenDevice};
    call.deviceId = deviceId;
    call.modelFlags = modelFlags;
    return Run(call);
}
bool FakeDeviceControl::OpenDataObject(u32 sourceId, u32 itemId, u32 dataObjectId, i32 kind) {
    DeviceCall call{DeviceOp::OpenDataObject, dataObjectId, static_cast<i32>(sourceId), itemId};
    // Widened through i64 to keep the sign: a kind of -1 is logged as 0xFFFFFFFFFFFFFFFF and casts
    // back to -1.
    call.value = static_cast<u64>(static_cast<i64>(kind));
    // Succeeds unless a test plans otherwise, so tests about other steps need no script for it.
    return Run(call, true);
}
void FakeDeviceControl::CloseDevice(i32 deviceId) { RunPlain(DeviceOp::CloseDevice, deviceId); }
void FakeDeviceControl::ReleaseObject(i32 sourceId, u32 handle) { RunPlain(DeviceOp::ReleaseObject, sourceId, handle); }
bool FakeDeviceControl::ObjectOpened(i32 sourceId, u32 handle) {
    DeviceCall call{DeviceOp::ObjectOpened, 0, sourceId, handle};
    return Run(call, true);  // opened unless a test refuses it
}
void FakeDeviceControl::CloseDataObject() { RunPlain(DeviceOp::CloseDataObject); }
bool FakeDeviceControl::RemoveObject(const ObjectIdTriple* ids) { return RunIds(DeviceOp::RemoveObject, ids); }
bool FakeDeviceControl::MarkItemRemoved(const ObjectIdTriple* ids) { return RunIds(DeviceOp::MarkItemRemoved, ids); }
bool FakeDeviceControl::IsDeviceOpen(i32 deviceId) { return RunPlain(DeviceOp::IsDeviceOpen, deviceId); }
bool FakeDeviceControl::CheckEvent(i32 deviceId) { return RunPlain(DeviceOp::CheckEvent, deviceId); }
bool FakeDeviceControl::DeviceRemoved(i32 deviceId) { return RunPlain(DeviceOp::DeviceRemoved, deviceId); }

// ---- camera events ----

bool FakeDeviceControl::PollDevice(i32 deviceId) { return RunPlain(DeviceOp::PollDevice, deviceId); }
bool FakeDeviceControl::HasEventProc(i32 deviceId) { return RunPlain(DeviceOp::HasEventProc, deviceId); }
// The event is the code, so CallsTo can count a single event; its data is in value.
bool FakeDeviceControl::NotifySource(i32 deviceId, u32 event, u64 data) {
    DeviceCall call{DeviceOp::NotifySource, event, deviceId};
    call.value = data;
    return Run(call);
}

// ---- objects and data ----

bool FakeDeviceControl::ReadThumbnail(DataReadRequest* request) { return RunRequest(DeviceOp::ReadThumbnail, request); }
bool FakeDeviceControl::StoreThumbnail(i32 deviceId, u32 handle, const u8* thumbnail) {
    DeviceCall call{DeviceOp::StoreThumbnail, 0, deviceId, handle};
    call.thumbnail = thumbnail;
    return Run(call);
}
bool FakeDeviceControl::IsThumbnailCached(i32 deviceId, u32 handle) {
    return RunPlain(DeviceOp::IsThumbnailCached, deviceId, handle);
}
bool FakeDeviceControl::ReadDataChunk(DataReadRequest* request) { return RunRequest(DeviceOp::ReadDataChunk, request); }
bool FakeDeviceControl::DeleteDramImage(DeviceValueRecord* record) {
    return RunRecord(DeviceOp::DeleteDramImage, 0, record);
}
bool FakeDeviceControl::IsObjectAvailable(DeviceValueRecord* record) {
    return RunRecord(DeviceOp::IsObjectAvailable, 0, record);
}
bool FakeDeviceControl::ReadLiveViewImage(DataReadRequest* request) {
    return RunRequest(DeviceOp::ReadLiveViewImage, request);
}
bool FakeDeviceControl::ReadVideoImage(DataReadRequest* request) {
    return RunRequest(DeviceOp::ReadVideoImage, request);
}
bool FakeDeviceControl::AbortDataRead(DataReadRequest* request) { return RunRequest(DeviceOp::AbortDataRead, request); }
bool FakeDeviceControl::EndDataRead(DataReadRequest* request) { return RunRequest(DeviceOp::EndDataRead, request); }
// The buffer is written only by a script, which must keep within textSize.
bool FakeDeviceControl::GetFileName(DeviceValueRecord* record, char* name, u32 nameSize) {
    DeviceCall call = RecordCall(DeviceOp::GetFileName, 0, record);
    call.text = name;
    call.textSize = nameSize;
    return Run(call);
}
bool FakeDeviceControl::GetObjectInfo(DeviceValueRecord* record) {
    return RunRecord(DeviceOp::GetObjectInfo, 0, record);
}
bool FakeDeviceControl::GetRecordingInfo(DeviceValueRecord* record) {
    return RunRecord(DeviceOp::GetRecordingInfo, 0, record);
}
bool FakeDeviceControl::GetDateTime(DeviceValueRecord* record, ObjectDateTime* out) {
    DeviceCall call = RecordCall(DeviceOp::GetDateTime, 0, record);
    call.date = out;
    return Run(call);
}
bool FakeDeviceControl::MarkTransferComplete(i32 deviceId, u32 handle) {
    return RunPlain(DeviceOp::MarkTransferComplete, deviceId, handle);
}
bool FakeDeviceControl::CanEnumerateObjects(const ObjectIdTriple* ids) {
    // Enumeration is allowed by default; a test plans a failure or a script to forbid it.
    return RunIds(DeviceOp::CanEnumerateObjects, ids, true);
}

// ---- commands and device-level reads ----

bool FakeDeviceControl::RunCameraCommand(CameraCommand command, DeviceValueRecord* record) {
    return RunRecord(DeviceOp::RunCameraCommand, static_cast<u32>(command), record);
}
bool FakeDeviceControl::CheckDeviceStatus(DeviceValueRecord* record) {
    return RunRecord(DeviceOp::CheckDeviceStatus, 0, record);
}
bool FakeDeviceControl::GetDeviceState(i32 deviceId, u8* removed) {
    DeviceCall call{DeviceOp::GetDeviceState, 0, deviceId};
    call.removed = removed;
    return Run(call);
}
bool FakeDeviceControl::GetLockCamera(DeviceValueRecord* record) {
    return RunRecord(DeviceOp::GetLockCamera, 0, record);
}
bool FakeDeviceControl::GetClockDateTime(i32 deviceId, ObjectDateTime* clock) {
    DeviceCall call{DeviceOp::GetClockDateTime, 0, deviceId};
    call.date = clock;
    return Run(call);
}
bool FakeDeviceControl::GetLiveViewBufferSize(DeviceValueRecord* record) {
    return RunRecord(DeviceOp::GetLiveViewBufferSize, 0, record);
}
bool FakeDeviceControl::ReadDeviceData(DeviceDataRead which, DeviceValueRecord* record) {
    return RunRecord(DeviceOp::ReadDeviceData, static_cast<u32>(which), record);
}

// ---- property wrappers ----

bool FakeDeviceControl::CallWrapper(u16 position, DeviceValueRecord* record) {
    return RunRecord(DeviceOp::CallWrapper, position, record);
}
bool FakeDeviceControl::CallWrapperForDevice(u16 position, i32 deviceId, DeviceValueRecord* record) {
    DeviceCall call = RecordCall(DeviceOp::CallWrapperForDevice, position, record);
    // The argument replaces the id taken from the record. With 3 passed and 0 in the record, the
    // log has deviceId 3 while its record copy still has 0.
    call.deviceId = deviceId;
    return Run(call);
}
bool FakeDeviceControl::CallPresetWrapper(u16 position, DeviceValueRecord* record, u32 preset) {
    DeviceCall call = RecordCall(DeviceOp::CallPresetWrapper, position, record);
    // The preset is not part of the key: a script set for the position runs for all presets and
    // tells them apart by value.
    call.value = preset;
    return Run(call);
}
bool FakeDeviceControl::SetClockDateTime(i32 deviceId, const ObjectDateTime* clock) {
    DeviceCall call{DeviceOp::SetClockDateTime, 0, deviceId};
    // The date field is shared with the calls that fill a clock, hence the cast; a script for this
    // operation must only read through it.
    call.date = const_cast<ObjectDateTime*>(clock);
    return Run(call);
}

}  // namespace ov::testsupport
