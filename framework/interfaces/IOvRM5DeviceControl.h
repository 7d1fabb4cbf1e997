#pragma once
// Interface 0x1700: the device-control facade, the one road from objects and capabilities down to the
// camera. Every operation that names a device first checks that the device is connected and the
// device layer alive (else error kind 3 and no device call); a false answer leaves its reason on the
// instance's error carrier (interface 1), a failed device call the device layer's own error.
// An instance also answers 3 with an IOvInitialize whose Initialize is this Initialize.
#include "contracts/CameraCommand.h"
#include "contracts/DeviceRequestRecords.h"
#include "framework/interfaces/DeviceControlPositions.h"
#include "framework/interfaces/IOvIDIterator.h"
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// The leading ids of a data-read request: what removal and release operations name an object by.
struct ObjectIdTriple {
    u32 deviceId;
    u32 thirdId;
    u32 handle;
};

// Data blocks read with the caller's record alone (its parameters, data length and data pointer).
enum class DeviceDataRead : u8 {
    ImagetoneDataEx2,  // picture-style data; the data length stays as given
    QKHandles,         // flash-unit reads: the data length becomes the bytes received
    QKAttrDesc,
    QKAttrValue,
    QKGroupAttrDesc,
    QKGroupAttrValue,
    ManualSettingLensData,  // the data length stays as given
};

struct IOvRM5DeviceControl : IOvUnknown {
    // --- Lifecycle and devices ---
    // Finds the module's object mediator (instances with a parent) and creates the process-wide
    // device object when there is none.
    virtual bool Initialize() = 0;
    // Opens the device layer with the module instance handle (the module object's own instance).
    virtual bool Open() = 0;
    // Closes and destroys the device layer when this instance opened it; otherwise nothing.
    virtual void Close() = 0;
    // Stores the module instance handle that the device layer is opened with.
    virtual void SetInstanceHandle(void* moduleInstance) = 0;
    // Rebuilds the registry of connected cameras from the device layer.
    virtual bool EnumerateDevices() = 0;
    // Ascending device ids of the registry, with one reference; null when out of memory.
    virtual IOvIDIterator* CreateDeviceIterator() = 0;
    // Ascending cached object handles of the device as they are now, with one reference.
    virtual IOvIDIterator* CreateObjectIterator(i32 deviceId) = 0;
    // The camera's name into the record's first text; no registry check.
    virtual bool GetDeviceName(SourceNameRecord* record) = 0;
    // Opens the camera session; *modelFlags receives the session's model flags.
    virtual bool OpenDevice(i32 deviceId, i32* modelFlags) = 0;
    virtual bool OpenDataObject(u32 sourceId, u32 itemId, u32 dataObjectId, i32 kind) = 0;  // true
    // Closes the camera session and forgets the object cache (kind 3 for an unknown id, still closes).
    virtual void CloseDevice(i32 deviceId) = 0;
    // An item ended: drops its pending object and its cache entry once marked removed; an object not taken
    // stays, its read-ahead let go of.
    virtual void ReleaseObject(i32 sourceId, u32 handle) = 0;
    // The host opens an item of the object; an object the read-ahead let go of is asked of the camera.
    // False (kind 55) for an object the module knows the camera no longer holds: the open is refused.
    // Otherwise true, leaving nothing on the carrier. Nothing is read for the open itself.
    virtual bool ObjectOpened(i32 sourceId, u32 handle) = 0;
    virtual void CloseDataObject() = 0;  // nothing
    // Marks a loaded object removed (and its open item), or drops a pending one never loaded.
    virtual bool RemoveObject(const ObjectIdTriple* ids) = 0;
    // Marks the object's cache entry and its open item removed.
    virtual bool MarkItemRemoved(const ObjectIdTriple* ids) = 0;
    virtual bool IsDeviceOpen(i32 deviceId) = 0;
    // Reads and dispatches the camera's pending events (on a source's own instance).
    virtual bool CheckEvent(i32 deviceId) = 0;
    // Closes the camera session of a lost camera, moves it to the removed registry and announces
    // the removal of its source to the host.
    virtual bool DeviceRemoved(i32 deviceId) = 0;

    // --- Camera events (on a source's own instance) ---
    // The source's asynchronous step: polls the camera once and dispatches what the poll queued.
    // True without asking the camera while a camera object waits in the object cache, or while the
    // host has no event procedure on the source.
    virtual bool PollDevice(i32 deviceId) = 0;
    // Whether the host installed an event procedure on the source (kind 5: no source; 12: no
    // procedure capability).
    virtual bool HasEventProc(i32 deviceId) = 0;
    // Fires a module event through the source's event procedure; `data` is a value or a pointer to
    // a TARNEventParamRecord, by event. Kind 5: no source; 12: no procedure capability.
    virtual bool NotifySource(i32 deviceId, u32 event, u64 data) = 0;

    // --- Objects and data ---
    // 160 x 120 RGB thumbnail (kOvThumbnailSize bytes) into the request's buffer; request type 0
    // is served from the cache once read. The buffer's stated size must hold a whole thumbnail.
    virtual bool ReadThumbnail(DataReadRequest* request) = 0;
    virtual bool StoreThumbnail(i32 deviceId, u32 handle, const u8* thumbnail) = 0;
    virtual bool IsThumbnailCached(i32 deviceId, u32 handle) = 0;
    // One chunk of the object's transfer; the request's size becomes the delivered size.
    virtual bool ReadDataChunk(DataReadRequest* request) = 0;
    virtual bool DeleteDramImage(DeviceValueRecord* record) = 0;    // handle in param1
    virtual bool IsObjectAvailable(DeviceValueRecord* record) = 0;  // handle in param1
    virtual bool ReadLiveViewImage(DataReadRequest* request) = 0;   // request type 2
    virtual bool ReadVideoImage(DataReadRequest* request) = 0;      // request type 7
    virtual bool AbortDataRead(DataReadRequest* request) = 0;
    virtual bool EndDataRead(DataReadRequest* request) = 0;
    // Cached description of the object in record->objectHandle; no camera transaction.
    virtual bool GetFileName(DeviceValueRecord* record, char* name, u32 nameSize) = 0;
    // value area: u32 file data type, u32 size index, u32 object size, u32 block size,
    // u32 thumbnail size, u32 0, u8 flag (see ObjectInfoArea).
    virtual bool GetObjectInfo(DeviceValueRecord* record) = 0;
    // value area: i32 position, i32 count, i64 total size (see RecordingInfoArea).
    virtual bool GetRecordingInfo(DeviceValueRecord* record) = 0;
    virtual bool GetDateTime(DeviceValueRecord* record, ObjectDateTime* out) = 0;
    virtual bool MarkTransferComplete(i32 deviceId, u32 handle) = 0;
    virtual bool CanEnumerateObjects(const ObjectIdTriple* ids) = 0;  // true

    // --- Camera commands: one body for every command of the table ---
    virtual bool RunCameraCommand(CameraCommand command, DeviceValueRecord* record) = 0;

    // --- Device-level reads ---
    // The camera's status word into record->value.current; its first set error bit as the kind.
    virtual bool CheckDeviceStatus(DeviceValueRecord* record) = 0;
    // *removed 0: the camera is connected; 1: it was reported removed. False for an unknown id.
    virtual bool GetDeviceState(i32 deviceId, u8* removed) = 0;
    virtual bool GetLockCamera(DeviceValueRecord* record) = 0;  // value.current := lock flag
    virtual bool GetClockDateTime(i32 deviceId, ObjectDateTime* clock) = 0;
    virtual bool GetLiveViewBufferSize(DeviceValueRecord* record) = 0;  // value.current := bytes
    virtual bool ReadDeviceData(DeviceDataRead which, DeviceValueRecord* record) = 0;

    // --- Property wrappers: interface positions 74 to 519 ---
    // The operation at an interface position that takes the caller's record alone: every property
    // get and set of the wrapper table (values converted between the module's and the camera's
    // numbering), the composite reads, and the record-form operations of that range (lens type,
    // status check, data blocks, commands, live-view buffer size). A position with another argument
    // form or no operation: kind 3, false, no device call.
    virtual bool CallWrapper(u16 position, DeviceValueRecord* record) = 0;
    // Positions that name the device apart from the record (time-code origin); the record goes to
    // the camera unchanged.
    virtual bool CallWrapperForDevice(u16 position, i32 deviceId, DeviceValueRecord* record) = 0;
    // The preset-name positions (180, 181, 389, 390): preset 1 to 6 picks the name; any other
    // preset reads and writes nothing and answers true.
    virtual bool CallPresetWrapper(u16 position, DeviceValueRecord* record, u32 preset) = 0;
    virtual bool SetClockDateTime(i32 deviceId, const ObjectDateTime* clock) = 0;

    bool CallWrapper(WrapperPosition position, DeviceValueRecord* record) {
        return CallWrapper(static_cast<u16>(position), record);
    }

    // Named camera commands (the callers' vocabulary), all through RunCameraCommand.
#define OV_FACADE_COMMAND(name, command) \
    bool name(DeviceValueRecord* record) { return RunCameraCommand(CameraCommand::command, record); }
    OV_FACADE_COMMAND(Capture, Capture)
    OV_FACADE_COMMAND(AFCapture, AFCapture)
    OV_FACADE_COMMAND(TerminateCapture, TerminateCapture)
    OV_FACADE_COMMAND(PreCapture, PreCapture)
    OV_FACADE_COMMAND(PreCaptureAsync, PreCaptureAsync)
    OV_FACADE_COMMAND(ContrastAF, ContrastAF)
    OV_FACADE_COMMAND(LockCamera, LockCamera)
    OV_FACADE_COMMAND(UnlockCamera, UnlockCamera)
    OV_FACADE_COMMAND(CaptureDustImage, CaptureDustImage)
    OV_FACADE_COMMAND(StartLiveView, StartLiveView)
    OV_FACADE_COMMAND(EndLiveView, EndLiveView)
    OV_FACADE_COMMAND(MFDrive, MFDrive)
    OV_FACADE_COMMAND(ChangeContrastAFArea, ChangeContrastAFArea)
    OV_FACADE_COMMAND(DeleteCustomImagetone, DeleteCustomImagetone)
    OV_FACADE_COMMAND(StartMovieRecInCard, StartMovieRecInCard)
    OV_FACADE_COMMAND(EndMovieRecInCard, EndMovieRecInCard)
    OV_FACADE_COMMAND(StartSpotWBMode, StartSpotWBMode)
    OV_FACADE_COMMAND(EndSpotWBMode, EndSpotWBMode)
    OV_FACADE_COMMAND(SpotWBMeasure, SpotWBMeasure)
    OV_FACADE_COMMAND(SpotWBChangeArea, SpotWBChangeArea)
    OV_FACADE_COMMAND(SpotWBResultDispEnd, SpotWBResultDispEnd)
    OV_FACADE_COMMAND(SaveCameraSetting, SaveCameraSetting)
    OV_FACADE_COMMAND(CaptureAsync, CaptureAsync)
    OV_FACADE_COMMAND(AFCaptureAsync, AFCaptureAsync)
    OV_FACADE_COMMAND(CheckDeviceReady, DeviceReady)
    OV_FACADE_COMMAND(LockExposure, LockExposure)
    OV_FACADE_COMMAND(UnlockExposure, UnlockExposure)
    OV_FACADE_COMMAND(StartTrackingAFArea, StartTrackingAFArea)
    OV_FACADE_COMMAND(EndTrackingAFArea, EndTrackingAFArea)
    OV_FACADE_COMMAND(InitiatePixelMapping, InitiatePixelMapping)
    OV_FACADE_COMMAND(ResetMenuBank, ResetMenuBank)
    OV_FACADE_COMMAND(ResetWBMode, ResetWBMode)
    OV_FACADE_COMMAND(MovieResetWBMode, MovieResetWBMode)
    OV_FACADE_COMMAND(ResetCustomSetting, ResetCustomSetting)
    OV_FACADE_COMMAND(ResetFileNumber, ResetFileNumber)
    OV_FACADE_COMMAND(TestFlash, TestFlash)
    OV_FACADE_COMMAND(DeleteMovieCustomImagetone, DeleteMovieCustomImagetone)
    OV_FACADE_COMMAND(ChangeMonitorOffStatus, ChangeMonitorOffStatus)
#undef OV_FACADE_COMMAND

    // Named data-block reads.
    bool GetImagetoneDataEx2(DeviceValueRecord* r) { return ReadDeviceData(DeviceDataRead::ImagetoneDataEx2, r); }
    bool GetQKHandles(DeviceValueRecord* r) { return ReadDeviceData(DeviceDataRead::QKHandles, r); }
    bool GetQKAttrDesc(DeviceValueRecord* r) { return ReadDeviceData(DeviceDataRead::QKAttrDesc, r); }
    bool GetQKAttrValue(DeviceValueRecord* r) { return ReadDeviceData(DeviceDataRead::QKAttrValue, r); }
    bool GetQKGroupAttrDesc(DeviceValueRecord* r) { return ReadDeviceData(DeviceDataRead::QKGroupAttrDesc, r); }
    bool GetQKGroupAttrValue(DeviceValueRecord* r) { return ReadDeviceData(DeviceDataRead::QKGroupAttrValue, r); }
    bool GetManualSettingLensData(DeviceValueRecord* r) {
        return ReadDeviceData(DeviceDataRead::ManualSettingLensData, r);
    }
};

// The value area of GetObjectInfo and GetRecordingInfo, laid over DeviceValueRecord::value.
#pragma pack(push, 4)
struct ObjectInfoArea {
    u32 fileDataType;
    u32 sizeIndex;
    u32 objectSize;
    u32 blockSize;
    u32 thumbnailSize;
    u32 reserved;
    u8 flag;
};
struct RecordingInfoArea {
    i32 position;
    i32 count;
    i64 totalSize;
};
#pragma pack(pop)
static_assert(sizeof(ObjectInfoArea) <= sizeof(DeviceValueArea) && offsetof(ObjectInfoArea, flag) == 24);
static_assert(offsetof(DeviceValueArea, flag) == 24);
static_assert(sizeof(RecordingInfoArea) == 16);

}  // namespace ov
