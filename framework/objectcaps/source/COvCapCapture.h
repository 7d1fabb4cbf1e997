#pragma once
// Class 0x5011, capability 17: takes a picture (CapStart). Unavailable while the camera's settings
// forbid a shot (bulb, long exposures, some live-view and movie states). No object list of this
// module registers it; the factory can create it.
#include "contracts/CapabilityIds.h"
#include "framework/capability/COvCapProcess.h"
#include "framework/objectcaps/source/CapSiblings.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/IOvIDObserver.h"

namespace ov {

class COvCapCapture : public COvCapProcess, public IOvIDObserver {
public:
    OV_CAP_FORWARD_UNKNOWN(COvCapProcess)

    bool Initialize() override;
    void Terminate() override;
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    // Recomputes availability for the watched ids; with flag, a change fires event 267.
    bool OnIDChanged(u32 capabilityId, u32 flag) override;

    // The rule itself, over the siblings' values and the model mask.
    bool IsUnavailable() const;

protected:
    ~COvCapCapture() override;

private:
    IOvRM5DeviceControl* control_ = nullptr;  // not counted: the owner outlives its capabilities
    IOvIDControl* ids_ = nullptr;
    IOvEventProc* events_ = nullptr;
    u32 modelMask_ = 0;
    CapSiblings siblings_;
};

}  // namespace ov
