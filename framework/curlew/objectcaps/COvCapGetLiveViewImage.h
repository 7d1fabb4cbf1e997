#pragma once
// Camlet's 0x8247: the camera's live-view block of a fixed 50,304 bytes, read straight into the
// capability (no sizing, no allocation per picture). CapGet gives the header; CapGetArray wants a
// host block of exactly that size and is permitted while 0x823E reads 1.
#include "framework/capability/COvCapArray.h"
#include "framework/objectcaps/liveview/LiveViewBinding.h"
#include "framework/objectcaps/source/CapSiblings.h"

namespace ov::curlew {

class COvCapGetLiveViewImage final : public COvCapArray {
public:
    static constexpr u32 kPictureBytes = 50304;

    bool Initialize() override;
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override { return true; }
    bool OnIDChanged(u32 capabilityId, u32 flag) override;

private:
    ~COvCapGetLiveViewImage() override = default;

    LiveViewBinding binding_;
    CapSiblings siblings_;  // 0x823E, watched
    u32 mask_ = 0;
    u8 buffer_[kPictureBytes] = {};
};

}  // namespace ov::curlew
