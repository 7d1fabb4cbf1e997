#pragma once
// Camlet's 0x823E: the camera's live-view status property as it stands (0 off, 1 on). A set of 1
// starts live view, 0 ends it; 3, what hosts of the first module use to start it, is taken as 1.
// Nothing is asked of the camera at Initialize, and a value pushed from a camera event is taken as
// it comes.
#include "framework/capability/COvCapInteger.h"
#include "framework/capability/liveview/LiveViewBinding.h"

namespace ov::camlet {

class COvCapLiveViewStatus final : public COvCapUnsignedInteger {
public:
    bool Initialize() override;
    // Every set writes (a second start starts again).
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool SetValue(i32 value) override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override;

private:
    ~COvCapLiveViewStatus() override = default;

    LiveViewBinding binding_;
};

}  // namespace ov::camlet
