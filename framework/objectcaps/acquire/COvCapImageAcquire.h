#pragma once
// Class 0x5413, capability 20 "Acquire" of the image and thumbnail objects: CapStart makes the
// acquire command of the owner's kind and runs it as the queue's task; its first step runs inside
// the CapStart. The capability answers 0x1700 with its owner's device control, so that the command
// (whose parent it is) finds the device control as a capability finds it on its object.
#include "framework/capability/COvCapProcess.h"
#include "framework/interfaces/IOvDataProc.h"
#include "framework/interfaces/IOvProgressProc.h"

namespace ov {

class COvCapImageAcquire final : public COvCapProcess {
public:
    COvCapImageAcquire() = default;

    i32 QueryInterface(u32 iid, void** out) override;
    bool Initialize() override;
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    u32 Poll(OvTask task) override;
    bool AbortTask(OvTask task) override;

private:
    ~COvCapImageAcquire() override;

    u32 Failed(u32 kind);

    IOvRM5DeviceControl* device_ = nullptr;  // the owner's, without a reference
    IOvIDControl* ids_ = nullptr;
    IOvCapabilityManager* manager_ = nullptr;
    IOvProgressProc* progress_ = nullptr;
    IOvDataProc* data_ = nullptr;
};

}  // namespace ov
