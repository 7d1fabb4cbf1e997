#pragma once
// Camlet's 0x8353: the camera's live-view picture size among its codes 1 and 2 (default 2). Nothing
// is read or written at Initialize; a size the camera reports outside the list is ignored.
#include "framework/objectcaps/liveview/COvCapLiveViewImageSize.h"

namespace ov::camlet {

class COvCapLiveViewImageSize final : public ov::COvCapLiveViewImageSize {
public:
    bool Initialize() override;
    bool ReadFromDevice() override;
};

}  // namespace ov::camlet
