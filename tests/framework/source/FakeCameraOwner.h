// An object that owns capabilities (ids, capability manager, child manager) and its device control
// over a scripted camera: object descriptions, movie pieces, status and capture, power and battery.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../CapabilityTestKit.h"
#include "framework/manager/COvChildManager.h"

namespace ov::captest {

struct MoviePiece {
    u32 handle, asked, lastChunk;
};

struct ScriptedCamera {
    // Object description (GetObjectInfo) and recording information.
    u32 objectSize = 5000;
    u8 flag = 0;
    RecordingInfoArea recording{2, 5, 123456789012LL};
    // Movie pieces: how many bytes a piece delivers at most (0: all asked), the answer words.
    u32 pieceLimit = 0;
    u32 answerLow = 0x89ABCDEF, answerHigh = 0x12;
    bool emptyPieces = false;  // every piece delivers nothing
    u32 closingSize = 1;  // the size the device layer reports for the closing piece
    std::vector<MoviePiece> pieces;
    // Status and capture.
    i32 statusFlags = 0;
    bool statusOk = true;
    u32 captureFailKind = 0;
    std::vector<DeviceValueRecord> captures;
    // Properties.
    i32 powerSource = 0;
    i32 battery = 80;
    i32 colorSpace = 1;
    std::vector<i32> colorSpaceWrites;
    std::vector<i32> flashValues{1, 6, 7};
    i32 flashCurrent = 1, flashDefault = 1;
    u32 flashReadKind = 0;                      // GetFlashMode fails with it when not 0
    u32 flashWriteKind = 0, flashWriteExtra = 0;  // SetFlashMode likewise
    std::vector<i32> flashWrites;
    // Objects the child manager's enumeration finds.
    std::set<u32> objects;
};

class FakeCameraOwner final : public IOvCapabilityManager, public IOvIDControl, public RM5DeviceControlStub {
public:
    FakeCameraOwner() { ++g_live; }
    ~FakeCameraOwner() override;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs; }
    i32 Release() override;

    IOvIDIterator* NewIterator() override { return nullptr; }
    IOvUnknown* Find(u32 capabilityId) override;
    u32 GetMask() override { return mask; }
    void SetMask(u32 m) override { mask = m; }
    bool CreateAll() override { return true; }
    void TerminateAll() override {}
    bool DeclareCapabilities() override { return true; }
    void AddClass(u32, u32, u32) override {}

    u32 GetModuleId() override { return 1; }
    u32 GetSourceId() override { return kSourceId; }
    u32 GetThirdId() override { return 0; }
    u32 GetItemId() override { return kItemId; }
    u32 GetDataObjectId() override { return 0; }
    u32 GetKind() override { return 2; }
    void SetModuleId(u32) override {}
    void SetSourceId(u32) override {}
    void SetThirdId(u32) override {}
    void SetItemId(u32) override {}
    void SetDataObjectId(u32) override {}
    void SetKind(u32) override {}
    bool CopyFrom(IOvUnknown*) override { return true; }

    void SetInstanceHandle(void*) override {}
    bool DeviceRemoved(i32) override { return true; }
    bool GetObjectInfo(DeviceValueRecord* record) override;
    bool GetRecordingInfo(DeviceValueRecord* record) override;
    bool ReadVideoImage(DataReadRequest* request) override;
    bool CheckDeviceStatus(DeviceValueRecord* record) override;
    bool RunCameraCommand(CameraCommand command, DeviceValueRecord* record) override;
    bool CallWrapper(u16 position, DeviceValueRecord* record) override;
    using RM5DeviceControlStub::CallWrapper;

    // Holds one reference to each capability and is its parent.
    void Add(u32 id, IOvUnknown* capability);
    // Terminates and releases the capabilities, as an object does when it closes.
    void Detach();

    static constexpr u32 kSourceId = 0x10;
    static constexpr u32 kItemId = 0x7E000042;
    static constexpr u32 kFailKind = 3;

    i32 refs = 1;
    u32 mask = 1;
    ScriptedCamera camera;
    std::vector<u32> withheld;       // interface ids refused
    std::vector<std::string> fail;   // operation names that answer false with kFailKind
    std::vector<std::string> calls;  // operation names in order
    std::map<u32, IOvUnknown*> capabilities;
    COvError error{static_cast<IOvCapabilityManager*>(this)};

private:
    class Children final : public COvChildManager {
    public:
        Children(FakeCameraOwner* owner)
            : COvChildManager(static_cast<IOvCapabilityManager*>(owner), &owner->error), owner_(owner) {}
        bool Enumerate() override;

    private:
        FakeCameraOwner* owner_;
    };

    bool Call(const char* name);
    bool IsMine(const DeviceValueRecord* record);

    Children children_{this};
};

}  // namespace ov::captest
