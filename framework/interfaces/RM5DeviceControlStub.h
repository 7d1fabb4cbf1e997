/*
 * Answers the calls of a device control with fixed results and no side effects: the bool methods
 * return false, except OpenDataObject and CanEnumerateObjects, which return true, the iterator
 * factories return null and the void methods do nothing. Arguments are neither read nor written,
 * and no error is recorded. No state is held, so calls may come in any order.
 */
#pragma once
// A device control that refuses everything: stand-ins (tests, fakes) derive from it and override only
// what they use. Counting and QueryInterface stay with the deriving class.
#include "framework/interfaces/IOvRM5DeviceControl.h"

namespace ov {

class RM5DeviceControlStub : public IOvRM5DeviceControl {
public:
    bool Initialize() override { return false; }
    bool Open() override { return false; }
    void Close() override {}
    void SetInstanceHandle(void*) override {}
    bool EnumerateDevices() override { return false; }
    // Null means that there is no iterator at all, not an empty one, so callers have to test the
    // pointer before walking it.
    IOvIDIterator* CreateDeviceIterator() override { return nullptr; }
    IOvIDIterator* CreateObjectIterator(i32) override { return nullptr; }
    bool GetDeviceName(SourceNameRecord*) override { return false; }
    // The i32 behind the pointer stays unwritten, so a caller may read it only after a true
    // answer.
    bool OpenDevice(i32, i32*) override { return false; }
    bool OpenDataObject(u32, u32, u32, i32) override { return true; }
    void CloseDevice(i32) override {}
    void ReleaseObject(i32, u32) override {}
    void CloseDataObject() override {}
    bool RemoveObject(const ObjectIdTriple*) override { return false; }
    bool MarkItemRemoved(const ObjectIdTriple*) override { return false; }
    bool IsDeviceOpen(i32) override { return false; }
    bool CheckEvent(i32) override { return false; }
    bool DeviceRemoved(i32) override { return false; }
    bool PollDevice(i32) override { return false; }
    bool HasEventProc(i32) override { return false; }
    bool NotifySource(i32, u32, u64) override { return false; }
    bool ReadThumbnail(DataReadRequest*) override { return false; }
    bool StoreThumbnail(i32, u32, const u8*) override { return false; }
    bool IsThumbnailCached(i32, u32) override { return false; }
    bool ReadDataChunk(DataReadRequest*) override { return false; }
    bool DeleteDramImage(DeviceValueRecord*) override { return false; }
    bool IsObjectAvailable(DeviceValueRecord*) override { return false; }
    bool ReadLiveViewImage(DataReadRequest*) override { return false; }
    bool ReadVideoImage(DataReadRequest*) override { return false; }
    bool AbortDataRead(DataReadRequest*) override { return false; }
    bool EndDataRead(DataReadRequest*) override { return false; }
    bool GetFileName(DeviceValueRecord*, char*, u32) override { return false; }
    bool GetObjectInfo(DeviceValueRecord*) override { return false; }
    bool GetRecordingInfo(DeviceValueRecord*) override { return false; }
    bool GetDateTime(DeviceValueRecord*, ObjectDateTime*) override { return false; }
    bool MarkTransferComplete(i32, u32) override { return false; }
    // The triple is ignored, so even null gets true.
    bool CanEnumerateObjects(const ObjectIdTriple*) override { return true; }
    bool RunCameraCommand(CameraCommand, DeviceValueRecord*) override { return false; }
    bool CheckDeviceStatus(DeviceValueRecord*) override { return false; }
    bool GetDeviceState(i32, u8*) override { return false; }
    bool GetLockCamera(DeviceValueRecord*) override { return false; }
    bool GetClockDateTime(i32, ObjectDateTime*) override { return false; }
    bool GetLiveViewBufferSize(DeviceValueRecord*) override { return false; }
    bool ReadDeviceData(DeviceDataRead, DeviceValueRecord*) override { return false; }
    // Overriding one CallWrapper hides any overloads the base has under that name; the
    // using-declaration at the end of the class makes them callable through the stub type again.
    bool CallWrapper(u16, DeviceValueRecord*) override { return false; }
    bool CallWrapperForDevice(u16, i32, DeviceValueRecord*) override { return false; }
    bool CallPresetWrapper(u16, DeviceValueRecord*, u32) override { return false; }
    bool SetClockDateTime(i32, const ObjectDateTime*) override { return false; }
    using IOvRM5DeviceControl::CallWrapper;
};

}  // namespace ov
