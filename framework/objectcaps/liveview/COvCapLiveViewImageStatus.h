#pragma once
// 0x8517: whether a live-view picture is ready (current value 1). List, value and default are the
// camera's; they change only through the camera's change reports.
#include "framework/capability/COvCapEnum.h"
#include "framework/objectcaps/liveview/LiveViewBinding.h"

namespace ov {

class COvCapLiveViewImageStatus : public COvCapEnumUnsignedLong {
public:
    bool Initialize() override;
    // A change report: the passed value is not used, the camera's list and value are read again.
    bool SetValue(i32 value) override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }

    // Takes the camera's list, current value and default (the enumerated settings' refresh, a value
    // the list lacks standing for 0).
    bool RefreshEnumFromDevice();

private:
    LiveViewBinding binding_;
};

}  // namespace ov
