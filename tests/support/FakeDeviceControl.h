#pragma once
// The tests' one stand-in for the device-control facade (interface 0x1700). It answers from what the
// test scripts: per operation (and per interface position, camera command or data-read kind) an
// answer, a record to fill in or a failure kind; it logs every call with its arguments. An operation
// nobody scripted refuses without touching the error carrier (OpenDataObject and CanEnumerateObjects
// answer true), as a facade over no camera would.
//
// Identity: made alone it counts itself and answers 0, 1 (its error carrier), 2 (its parent link),
// 3 (an IOvInitialize whose Initialize is this Initialize) and 0x1700 like the facade; made as a part
// of a fake object it forwards QueryInterface and its count to that object and fails on the
// object's error carrier.
#include <compare>
#include <functional>
#include <map>
#include <vector>

#include "framework/core/COvError.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/object/COvParent.h"

namespace ov::testsupport {

// The facade's operations, by their own names.
// clang-format off
#define OV_FAKE_DEVICE_OPERATIONS(X)                                                                        \
    X(Initialize) X(Open) X(Close) X(SetInstanceHandle) X(EnumerateDevices) X(CreateDeviceIterator)          \
    X(CreateObjectIterator) X(GetDeviceName) X(OpenDevice) X(OpenDataObject) X(CloseDevice) X(ReleaseObject) \
    X(ObjectOpened) X(CloseDataObject) X(RemoveObject) X(MarkItemRemoved) X(IsDeviceOpen) X(CheckEvent) X(DeviceRemoved)     \
    X(PollDevice) X(HasEventProc) X(NotifySource) X(ReadThumbnail) X(StoreThumbnail) X(IsThumbnailCached)    \
    X(ReadDataChunk) X(DeleteDramImage) X(IsObjectAvailable) X(ReadLiveViewImage) X(ReadVideoImage)         \
    X(AbortDataRead) X(EndDataRead) X(GetFileName) X(GetObjectInfo) X(GetRecordingInfo) X(GetDateTime)       \
    X(MarkTransferComplete) X(CanEnumerateObjects) X(RunCameraCommand) X(CheckDeviceStatus)                 \
    X(GetDeviceState) X(GetLockCamera) X(GetClockDateTime) X(GetLiveViewBufferSize) X(ReadDeviceData)       \
    X(CallWrapper) X(CallWrapperForDevice) X(CallPresetWrapper) X(SetClockDateTime)
// clang-format on

enum class DeviceOp : u8 {
#define OV_FAKE_DEVICE_OPERATION(name) name,
    OV_FAKE_DEVICE_OPERATIONS(OV_FAKE_DEVICE_OPERATION)
#undef OV_FAKE_DEVICE_OPERATION
};
const char* DeviceOpName(DeviceOp op);

// What a script is set for: an operation, with any code or one code. A bare interface position
// names a property wrapper (CallWrapper), a camera command names RunCameraCommand.
struct DeviceKey {
    static constexpr u32 kAnyCode = 0xFFFFFFFF;
    constexpr DeviceKey(DeviceOp o, u32 c = kAnyCode) : op(o), code(c) {}
    constexpr DeviceKey(u16 position) : op(DeviceOp::CallWrapper), code(position) {}
    constexpr DeviceKey(WrapperPosition position) : DeviceKey(static_cast<u16>(position)) {}
    constexpr DeviceKey(CameraCommand command) : op(DeviceOp::RunCameraCommand), code(static_cast<u32>(command)) {}
    auto operator<=>(const DeviceKey&) const = default;

    DeviceOp op;
    u32 code;
};

// One call as it reached the fake. The plain fields, `record` (a copy of the caller's record as it
// arrived) and `instance` stay in the log; the other pointers are the caller's arguments, valid during
// the call only (null in the log).
//   code:     interface position (CallWrapper, CallWrapperForDevice, CallPresetWrapper), camera
//             command, data-read kind, event (NotifySource), data-object id (OpenDataObject)
//   deviceId: the device or source id the call names (a record's or request's own for those forms)
//   handle:   the object handle it names (OpenDataObject: the item id)
//   value:    the other plain argument: preset, NotifySource data, OpenDataObject kind
struct DeviceCall {
    DeviceOp op{};
    u32 code = 0;
    i32 deviceId = 0;
    u32 handle = 0;
    u64 value = 0;
    DeviceValueRecord record{};

    DeviceValueRecord* liveRecord = nullptr;
    DataReadRequest* request = nullptr;
    SourceNameRecord* name = nullptr;
    const ObjectIdTriple* ids = nullptr;
    ObjectDateTime* date = nullptr;  // SetClockDateTime: the clock it sets
    char* text = nullptr;            // GetFileName's buffer, textSize bytes
    u32 textSize = 0;
    i32* modelFlags = nullptr;
    u8* removed = nullptr;
    const u8* thumbnail = nullptr;
    void* instance = nullptr;
    IOvIDIterator* iterator = nullptr;  // what CreateDeviceIterator / CreateObjectIterator hand out
};

class FakeDeviceControl final : public IOvRM5DeviceControl {
public:
    using Script = std::function<bool(DeviceCall&)>;
    using Fill = std::function<void(DeviceValueRecord&)>;
    static constexpr u32 kFailLocation = 0xFF0001;

    // Alone, with `refs` references to begin with (0: a new object of a class table); it deletes
    // itself at the last Release unless `deleteAtZero` is false (a test that owns it and checks its
    // count at the end).
    explicit FakeDeviceControl(i32 refs = 0, bool deleteAtZero = true);
    // A part of a fake object: identity, count and error carrier are the object's.
    FakeDeviceControl(IOvUnknown* owner, COvError* carrier);
    ~FakeDeviceControl() override;
    FakeDeviceControl(const FakeDeviceControl&) = delete;
    FakeDeviceControl& operator=(const FakeDeviceControl&) = delete;

    // ---- the script ----
    void On(DeviceKey key, Script script) { scripts_[key] = std::move(script); }
    // Fills the caller's record (its device id kept) and answers true.
    void Answer(DeviceKey key, Fill fill);
    // Fails with the kind (at kFailLocation) before any answer; Succeed takes that back.
    void Fail(DeviceKey key, u32 kind, u32 extra = 0) { failures_[key] = {kind, extra}; }
    void Succeed(DeviceKey key) { failures_.erase(key); }
    // Sets the error carrier and answers false: for answers that refuse.
    bool Refuse(u32 kind, u32 extra = 0);
    // Counts itself into `live` while it exists (a test's count of live fakes).
    FakeDeviceControl& CountIn(int& live);

    // ---- what reached it ----
    int CallsTo(DeviceKey key) const;
    std::vector<DeviceCall> calls;

    // Interface ids refused while alone (besides what no row answers).
    std::vector<u32> withheld;
    i32 refs;
    COvError& Error() { return *carrier_; }
    IOvUnknown* Identity() { return static_cast<IOvRM5DeviceControl*>(this); }

    // ---- IOvUnknown ----
    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override;
    i32 Release() override;

    // ---- IOvRM5DeviceControl ----
    bool Initialize() override;
    bool Open() override;
    void Close() override;
    void SetInstanceHandle(void* moduleInstance) override;
    bool EnumerateDevices() override;
    IOvIDIterator* CreateDeviceIterator() override;
    IOvIDIterator* CreateObjectIterator(i32 deviceId) override;
    bool GetDeviceName(SourceNameRecord* record) override;
    bool OpenDevice(i32 deviceId, i32* modelFlags) override;
    bool OpenDataObject(u32 sourceId, u32 itemId, u32 dataObjectId, i32 kind) override;
    void CloseDevice(i32 deviceId) override;
    void ReleaseObject(i32 sourceId, u32 handle) override;
    bool ObjectOpened(i32 sourceId, u32 handle) override;
    void CloseDataObject() override;
    bool RemoveObject(const ObjectIdTriple* ids) override;
    bool MarkItemRemoved(const ObjectIdTriple* ids) override;
    bool IsDeviceOpen(i32 deviceId) override;
    bool CheckEvent(i32 deviceId) override;
    bool DeviceRemoved(i32 deviceId) override;
    bool PollDevice(i32 deviceId) override;
    bool HasEventProc(i32 deviceId) override;
    bool NotifySource(i32 deviceId, u32 event, u64 data) override;
    bool ReadThumbnail(DataReadRequest* request) override;
    bool StoreThumbnail(i32 deviceId, u32 handle, const u8* thumbnail) override;
    bool IsThumbnailCached(i32 deviceId, u32 handle) override;
    bool ReadDataChunk(DataReadRequest* request) override;
    bool DeleteDramImage(DeviceValueRecord* record) override;
    bool IsObjectAvailable(DeviceValueRecord* record) override;
    bool ReadLiveViewImage(DataReadRequest* request) override;
    bool ReadVideoImage(DataReadRequest* request) override;
    bool AbortDataRead(DataReadRequest* request) override;
    bool EndDataRead(DataReadRequest* request) override;
    bool GetFileName(DeviceValueRecord* record, char* name, u32 nameSize) override;
    bool GetObjectInfo(DeviceValueRecord* record) override;
    bool GetRecordingInfo(DeviceValueRecord* record) override;
    bool GetDateTime(DeviceValueRecord* record, ObjectDateTime* out) override;
    bool MarkTransferComplete(i32 deviceId, u32 handle) override;
    bool CanEnumerateObjects(const ObjectIdTriple* ids) override;
    bool RunCameraCommand(CameraCommand command, DeviceValueRecord* record) override;
    bool CheckDeviceStatus(DeviceValueRecord* record) override;
    bool GetDeviceState(i32 deviceId, u8* removed) override;
    bool GetLockCamera(DeviceValueRecord* record) override;
    bool GetClockDateTime(i32 deviceId, ObjectDateTime* clock) override;
    bool GetLiveViewBufferSize(DeviceValueRecord* record) override;
    bool ReadDeviceData(DeviceDataRead which, DeviceValueRecord* record) override;
    bool CallWrapper(u16 position, DeviceValueRecord* record) override;
    bool CallWrapperForDevice(u16 position, i32 deviceId, DeviceValueRecord* record) override;
    bool CallPresetWrapper(u16 position, DeviceValueRecord* record, u32 preset) override;
    bool SetClockDateTime(i32 deviceId, const ObjectDateTime* clock) override;
    using IOvRM5DeviceControl::CallWrapper;

private:
    struct Failure {
        u32 kind;
        u32 extra;
    };
    // Initialize as interface 3 of a control made alone.
    class InitializePart final : public IOvInitialize {
    public:
        explicit InitializePart(FakeDeviceControl& control) : control_(control) {}
        i32 QueryInterface(u32 iid, void** out) override { return control_.QueryInterface(iid, out); }
        i32 AddRef() override { return control_.AddRef(); }
        i32 Release() override { return control_.Release(); }
        bool Initialize() override { return control_.Initialize(); }
        void Terminate() override {}

    private:
        FakeDeviceControl& control_;
    };

    // Logs the call, then fails, answers or refuses as scripted (`byDefault` when nobody scripted it).
    bool Run(DeviceCall& call, bool byDefault = false);
    // The argument forms: plain ids, a record, a data-read request, an id triple, an iterator answer.
    bool RunPlain(DeviceOp op, i32 deviceId = 0, u32 handle = 0);
    static DeviceCall RecordCall(DeviceOp op, u32 code, DeviceValueRecord* record);
    bool RunRecord(DeviceOp op, u32 code, DeviceValueRecord* record);
    bool RunRequest(DeviceOp op, DataReadRequest* request);
    bool RunIds(DeviceOp op, const ObjectIdTriple* ids, bool byDefault = false);
    IOvIDIterator* RunIterator(DeviceOp op, i32 deviceId);
    // The entry for the call's own code, else the one for any code; null when there is none.
    template <class T>
    static T* Find(std::map<DeviceKey, T>& map, const DeviceCall& call);

    IOvUnknown* owner_ = nullptr;  // set for a part
    bool deleteAtZero_ = true;
    int* live_ = nullptr;
    COvError ownError_{Identity()};
    COvError* carrier_ = &ownError_;
    COvParent parent_{Identity()};
    InitializePart init_{*this};
    std::map<DeviceKey, Script> scripts_;
    std::map<DeviceKey, Failure> failures_;
};

}  // namespace ov::testsupport
