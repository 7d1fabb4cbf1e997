#pragma once
// Class 0x5234, capability 53: the flash sync mode, a list the camera gives. The list follows the
// external flash (no value 7 while 0x81BB is 7) and is rebuilt when the exposure mode or one of the
// watched settings changes; it cannot be set in HDR, some live-view states, spot white balance and
// live-view photo shooting. No object list of this module registers it; the factory can create it.
#include "contracts/CapabilityIds.h"
#include "framework/capability/COvCapEnum.h"
#include "framework/capability/COvReadOnlyType2.h"
#include "framework/objectcaps/source/CapSiblings.h"

namespace ov {

class COvCapFlashMode : public COvCapEnumUnsignedLong {
public:
    bool Initialize() override;
    void Terminate() override;
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 flag) override;
    // The device control's change report: any value but -1 makes the list be read again.
    bool SetValue(i32 value) override;

    // Reads the list from the camera (kind 32: the list stays, both indexes go to the value 6).
    bool Rebuild();
    bool IsSettableNow() const;

protected:
    ~COvCapFlashMode() override = default;

private:
    struct Watched {
        i32 externalFlash = 0, hdr = 0, liveView = 0, liveViewSelector = 0, photoShooting = 0, spotWB = 0, mode = 0;
    };
    Watched ReadWatched();
    // Availability from the current list and siblings; answers whether it changed.
    bool UpdateAvailability();
    i32 DeviceId() const;

    COvReadOnlyType2 watcher_;
    CapSiblings siblings_;
    Watched last_;
};

}  // namespace ov
