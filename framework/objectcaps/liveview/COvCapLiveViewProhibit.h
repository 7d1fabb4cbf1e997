#pragma once
// 0x825E: the camera's live-view prohibition, unchanged (0: live view may start). Read on every CapGet.
#include "framework/capability/COvCapInteger.h"
#include "framework/objectcaps/liveview/LiveViewBinding.h"

namespace ov {

class COvCapLiveViewProhibit : public COvCapUnsignedInteger {
public:
    bool Initialize() override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override { return true; }  // no Set bit

private:
    LiveViewBinding binding_;
};

}  // namespace ov
