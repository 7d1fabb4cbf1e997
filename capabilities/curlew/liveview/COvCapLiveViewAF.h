#pragma once
// Camlet's 0x8275 "Live View AF": the camera's live-view AF setting. Its default follows the exposure
// mode (and in the scene and automatic modes the scene or the scene the camera recognised); it cannot
// be set in the automatic modes 5 and 13, in effect mode 2 of mode 17, or while a movie is recorded
// to the card. No object list names it; a host makes it by class id.
#include "framework/capability/COvCapInteger.h"
#include "framework/objectcaps/liveview/LiveViewBinding.h"
#include "framework/objectcaps/source/CapSiblings.h"

namespace ov::curlew {

class COvCapLiveViewAF final : public COvCapUnsignedInteger {
public:
    bool Initialize() override;
    bool OnIDChanged(u32 capabilityId, u32 flag) override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override;

    // The default the modes give: exposure mode, scene mode, recognised scene.
    static u32 DefaultFor(i32 exposureMode, i32 sceneMode, i32 autoScene);

private:
    ~COvCapLiveViewAF() override = default;
    void UpdateAvailability();

    LiveViewBinding binding_;
    CapSiblings siblings_;
    u32 mask_ = 0;
    i32 exposureMode_ = 0;
    i32 effectMode_ = 1;
    i32 sceneMode_ = 13;
    i32 autoScene_ = 0;
    bool recording_ = false;
};

}  // namespace ov::curlew
