#pragma once
// Camlet's 0x823E: the camera's live-view status property as it stands (0 off, 1 on). A set of 1
// starts live view, 0 ends it; 3, what hosts of the first module use to start it, is taken as 1.
// Every set writes (a second start starts again). Nothing is asked of the camera at Initialize, and
// a value pushed from a camera event is taken as it comes.
#include "framework/objectcaps/liveview/COvCapLiveViewStatus.h"

namespace ov::curlew {

class COvCapLiveViewStatus final : public ov::COvCapLiveViewStatus {
public:
    bool Initialize() override;
    bool SetValue(i32 value) override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override;

private:
    ~COvCapLiveViewStatus() override = default;
    u32 ValueToStore(u32 requested) const override;
};

}  // namespace ov::curlew
