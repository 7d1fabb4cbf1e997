// An object that owns capabilities (ids, capability manager, child manager) whose device control is
// scripted over a camera: object descriptions, movie pieces, status and capture, power and battery.
#pragma once

#include <set>
#include <vector>

#include "FakeOwnerBase.h"
#include "framework/manager/COvChildManager.h"

namespace ov::captest {

struct MovieChunk {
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
    u32 closingSize = 1;       // the size the device layer reports for the closing piece
    std::vector<MovieChunk> chunks;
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
    u32 flashReadKind = 0;                        // GetFlashMode fails with it when not 0
    u32 flashWriteKind = 0, flashWriteExtra = 0;  // SetFlashMode likewise
    std::vector<i32> flashWrites;
    // Objects the child manager's enumeration finds.
    std::set<u32> objects;
};

class FakeCameraOwner final : public FakeOwnerBase {
public:
    FakeCameraOwner();

    static constexpr u32 kItemId = 0x7E000042;

    ScriptedCamera camera;

private:
    class Children final : public COvChildManager {
    public:
        Children(FakeCameraOwner* owner)
            : COvChildManager(static_cast<IOvCapabilityManager*>(owner), &owner->error), owner_(owner) {}
        bool Enumerate() override;

    private:
        FakeCameraOwner* owner_;
    };

    IOvUnknown* OwnInterface(u32 iid) override {
        return iid == kOvIID_ChildManager ? static_cast<IOvChildManager*>(&children_) : nullptr;
    }
    void OnDetach() override { children_.ReleaseAllChildren(); }
    bool IsMine(const DeviceValueRecord* record);
    // The property wrappers: each logs its name, then reads or writes the camera's value.
    void ScriptWrappers();
    bool GetObjectInfo(DeviceValueRecord* record);
    bool GetRecordingInfo(DeviceValueRecord* record);
    bool ReadVideoImage(DataReadRequest* request);
    bool CheckDeviceStatus(DeviceValueRecord* record);
    bool Capture(DeviceValueRecord* record);
    bool GetFlashMode(DeviceValueRecord* record);
    bool SetFlashMode(DeviceValueRecord* record);

    Children children_{this};
};

}  // namespace ov::captest
