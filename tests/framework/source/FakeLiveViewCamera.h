// A source object for the live-view capabilities: owner (ids, capability manager) and device control
// with the live-view property reads, over a scripted camera.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "../CapabilityTestKit.h"

namespace ov::captest {

struct LiveViewCameraState {
    i32 liveViewStatus = 1;  // camera property: 1 when its live view runs normally
    i32 liveViewOn = 0;
    i32 modeHint = 2;
    i32 mode = 7;
    i32 pictureSize = 1;
    i32 prohibit = 0;
    i32 statusFlags = 0;  // CheckDeviceStatus
    u32 blockSize = 64;   // GetLiveViewBufferSize
    std::vector<i32> imageStatusList{0, 1};
    i32 imageStatus = 0;
    i32 imageStatusDefault = 0;
    u8 pictureByte = 0xA5;  // every byte of a read picture
};

class FakeLiveViewCamera final : public IOvCapabilityManager,
                                 public IOvIDControl,
                                 public RM5DeviceControlStub {
public:
    FakeLiveViewCamera() { ++g_live; }
    ~FakeLiveViewCamera() override;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs; }
    i32 Release() override;

    // Capability manager.
    IOvIDIterator* NewIterator() override { return nullptr; }
    IOvUnknown* Find(u32 capabilityId) override;
    u32 GetMask() override { return mask; }
    void SetMask(u32 m) override { mask = m; }
    bool CreateAll() override { return true; }
    void TerminateAll() override {}
    bool DeclareCapabilities() override { return true; }
    void AddClass(u32, u32, u32) override {}

    // Ids.
    u32 GetModuleId() override { return 1; }
    u32 GetSourceId() override { return kSourceId; }
    u32 GetThirdId() override { return 0; }
    u32 GetItemId() override { return 0; }
    u32 GetDataObjectId() override { return 0; }
    u32 GetKind() override { return 1; }
    void SetModuleId(u32) override {}
    void SetSourceId(u32) override {}
    void SetThirdId(u32) override {}
    void SetItemId(u32) override {}
    void SetDataObjectId(u32) override {}
    void SetKind(u32) override {}
    bool CopyFrom(IOvUnknown*) override { return true; }

    // Device control.
    void SetInstanceHandle(void*) override {}
    bool DeviceRemoved(i32) override { return true; }
    bool GetDeviceName(SourceNameRecord* record) override {
        if (!Call("GetDeviceName") || record->deviceId != kSourceId) return false;
        std::snprintf(record->name, sizeof record->name, "%s", cameraName);
        return true;
    }
    bool CheckDeviceStatus(DeviceValueRecord* record) override;
    bool RunCameraCommand(CameraCommand command, DeviceValueRecord* record) override;
    bool GetLiveViewBufferSize(DeviceValueRecord* record) override;
    bool ReadLiveViewImage(DataReadRequest* request) override;

    // The live-view property wrappers, by interface position; any other position is refused.
    bool CallWrapper(u16 position, DeviceValueRecord* r) override;
    using RM5DeviceControlStub::CallWrapper;
    bool SetLiveViewImageMode(DeviceValueRecord* r);
    bool SetLiveViewImageSize(DeviceValueRecord* r);
    bool GetLiveViewImageStatus(DeviceValueRecord* r);

    // Holds one reference to each capability and is its parent.
    void Add(u32 id, IOvUnknown* capability);
    // Terminates and releases the capabilities, as a source does when it closes.
    void Detach();

    static constexpr u32 kSourceId = 0x10;
    static constexpr u32 kFailKind = 3;

    i32 refs = 1;
    u32 mask = 1;
    LiveViewCameraState camera;
    const char* cameraName = "OV-1";
    std::vector<u32> withheld;      // interface ids refused
    std::vector<std::string> fail;  // operation names that answer false with kFailKind
    std::vector<std::string> calls; // operation names in order
    std::vector<i32> modeWrites, sizeWrites;
    std::map<u32, IOvUnknown*> capabilities;
    COvError error{static_cast<IOvCapabilityManager*>(this)};

    bool Call(const char* name);
    bool Read(DeviceValueRecord* r, i32 value);
};

}  // namespace ov::captest
