#pragma once
// 0x8353: the camera's live-view picture size among the module's sizes. CamletB's are 1, 2 and 3 (the
// picture buffer of 0x8247 is sized for 3), the largest the default and written at Initialize; a size
// the camera reports outside them takes the camera's default, a default outside them too the largest.
// A module with sizes of its own hands them in.
#include <span>

#include "framework/capability/COvCapEnum.h"
#include "framework/objectcaps/liveview/LiveViewBinding.h"

namespace ov {

struct LiveViewSizes {
    std::span<const u32> values;
    u32 defaultValue;            // also the value taken when neither the camera's nor its default is listed
    bool writesDefaultAtInitialize;  // its answer is not looked at
    bool keepsHeldOnUnlisted;    // a size outside the list leaves the held one, nothing else is looked at
};

class COvCapLiveViewImageSize : public COvCapEnumUnsignedLong {
public:
    COvCapLiveViewImageSize();
    explicit COvCapLiveViewImageSize(const LiveViewSizes& sizes) : sizes_(sizes) {}

    bool Initialize() override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override;

private:
    const LiveViewSizes& sizes_;
    LiveViewBinding binding_;
};

}  // namespace ov
