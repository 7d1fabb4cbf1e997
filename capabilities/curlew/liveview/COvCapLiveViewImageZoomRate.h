#pragma once
// Camlet's 0x823F "Live View Image Zoom Rate": the live-view zoom among 0 to 5, shown and settable
// only while live view runs (0x823E at 1) and no movie is recorded to the card (0x8298 at 0). A
// rate the camera reports outside the list is ignored. No object list names it.
#include "framework/capability/COvCapEnum.h"
#include "framework/objectcaps/liveview/LiveViewBinding.h"
#include "framework/objectcaps/source/CapSiblings.h"

namespace ov::curlew {

class COvCapLiveViewImageZoomRate final : public COvCapEnumUnsignedLong {
public:
    bool Initialize() override;
    bool OnIDChanged(u32 capabilityId, u32 flag) override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override;

private:
    ~COvCapLiveViewImageZoomRate() override = default;

    LiveViewBinding binding_;
    CapSiblings siblings_;
    u32 mask_ = 0;
    u32 lastCameraValue_ = 0;  // the last rate written to or read from the camera
};

}  // namespace ov::curlew
