#pragma once
// 0x823E: switches the camera's live view on (3) and off (0) and reports its state (4: on, but the
// camera's live-view status is not 1).
#include "framework/capability/COvCapInteger.h"
#include "framework/objectcaps/liveview/LiveViewBinding.h"

namespace ov {

class COvCapLiveViewStatus : public COvCapUnsignedInteger {
public:
    bool Initialize() override;
    // A CapSet always writes, so a second CapSet of 3 starts live view again.
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    // A change report from the camera: the passed value is not used, the state is read again.
    bool SetValue(i32 value) override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override;

protected:
    LiveViewBinding& Binding() { return binding_; }
    // The value a CapSet of `requested` stores and writes.
    virtual u32 ValueToStore(u32 requested) const { return requested; }

private:
    LiveViewBinding binding_;
};

}  // namespace ov
