#pragma once
// What the image and thumbnail acquire commands share: one count, the error carrier, the ids copied
// from the data object, the parent link (the Acquire capability), the host procedures and the queue
// of read requests. The reads complete inside the device-control call, so a queued entry is a block
// ready to be taken.
#include <list>
#include <memory>

#include "contracts/TarnRecords.h"
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvProcUsers.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/interfaces/IOvTaskControl.h"
#include "framework/object/COvIDControl.h"
#include "framework/object/COvParent.h"

namespace ov {

// One read request and the buffer it reads into; freed together.
struct PendingRead {
    DataReadRequest request{};
    std::unique_ptr<u8[]> buffer;
};

class COvCommandAcquire : public IOvInitialize,
                          public IOvTaskControl,
                          public IOvProgressProcUser,
                          public IOvDataProcUser {
public:
    COvCommandAcquire(const COvCommandAcquire&) = delete;
    COvCommandAcquire& operator=(const COvCommandAcquire&) = delete;

    // 0 and 3 IOvInitialize, 1 the carrier, 2 the parent link, 0x1015 the ids, 0x8011, 0x8100, 0x8101.
    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;

    bool SetProgressProc(u32 command, u32 param, IOvProgressProc* proc) override;
    bool SetDataProc(IOvDataProc* proc) override;
    void Terminate() override {}

    IOvUnknown* Identity() { return static_cast<IOvInitialize*>(this); }

protected:
    COvCommandAcquire();
    ~COvCommandAcquire() override;

    // The device control through the parent (the capability answers 0x1700), kept without a reference.
    bool LinkDeviceControl();
    // Copies the device control's error and answers false.
    bool DeviceFailed();
    bool Fail(u32 kind, u32 location, u32 extra = 0);

    // The five ids of the data object, as the object-information reads want them.
    DeviceValueRecord ObjectRecord();
    // {source, third, item}: what ends, cancels and removes a transfer.
    DataReadRequest TransferRecord();
    ObjectIdTriple ObjectIds();
    bool ReadObjectInfo(ObjectInfoArea* info);

    // A new entry with the ids filled in and a buffer of `size` bytes; null with kind 7.
    PendingRead* NewEntry(u32 size);
    void Report(u32 done, u32 total);
    i32 Deliver(TARNDataInfoRecord* info, void* data);

    COvError error_{Identity()};
    COvIDControl ids_{Identity(), &error_};
    COvParent parent_{Identity()};
    u32 progressCommand_ = 0;
    u32 progressParam_ = 0;
    u32 fileDataType_ = 0;
    IOvRM5DeviceControl* device_ = nullptr;
    IOvProgressProc* progress_ = nullptr;
    IOvDataProc* data_ = nullptr;
    std::list<PendingRead> queue_;  // oldest first

private:
    i32 refs_ = 0;
};

}  // namespace ov
