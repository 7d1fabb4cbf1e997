#pragma once
// 0x8353: the camera's live-view picture size among 1, 2 and 3 (the picture buffer of 0x8247 is
// sized for 3).
#include "framework/capability/COvCapEnum.h"
#include "framework/objectcaps/liveview/LiveViewBinding.h"

namespace ov {

class COvCapLiveViewImageSize : public COvCapEnumUnsignedLong {
public:
    bool Initialize() override;
    // A size outside the list takes the camera's default; a default outside it too, the largest.
    bool ReadFromDevice() override;
    bool WriteToDevice() override;

protected:
    LiveViewBinding& Binding() { return binding_; }

private:
    LiveViewBinding binding_;
};

}  // namespace ov
