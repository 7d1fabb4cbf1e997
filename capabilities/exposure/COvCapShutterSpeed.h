#pragma once
// The still shutter speed (capability 0x8112): the camera's list of exposure times with the special
// settings bulb (555), flash synchronisation (666) and time (777) put in front as the exposure mode,
// HDR and the camera allow; Set only in the modes that choose the shutter speed and while nothing
// else (lens, bracketing, lock, spot white balance, movie live view) holds it.
#include <optional>

#include "capabilities/exposure/ExposureValueList.h"

namespace ov {

// The special values; the device control exchanges them with the camera as -1, -2 and -3.
constexpr u32 kOvShutterSpeed_Bulb = 555;
constexpr u32 kOvShutterSpeed_FlashSync = 666;
constexpr u32 kOvShutterSpeed_Time = 777;

class COvCapShutterSpeed final : public COvCapExposureValueList {
public:
    explicit COvCapShutterSpeed(const PropertyClassDescriptor& descriptor);

    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // The list from the camera with the special values the present state allows; false when the
    // read fails (its error copied) or the camera lists nothing (no error). Under status bit 6 with
    // Set granted a probe write asks whether the camera takes a shutter speed; without `probeAgain`
    // the answer of the last probe in this state stands.
    bool RebuildValueList(bool probeAgain = true);
    // Set and the unavailable bit from the siblings, the device status and the lens.
    void UpdateAvailability();
    // Text id of the 666 entry's label, by the flash synchronisation time.
    u16 GetModeTextId();

protected:
    bool FirstEvaluation() override;
    // The camera reported a change (or device status bit 6 changed): flags and list again. The probe
    // asks again only when bit 6 has just come on: the camera reports the probe's own writes as
    // changes, which would otherwise probe again without end.
    bool TakePushed(i32 value) override;

private:
    struct Specials {
        bool bulb = false;
        bool flashSync = false;
        bool time = false;
    };

    void ReadDeviceFlags();
    // Bulb and time only in manual mode without HDR when manualOnly; 666 always.
    void InsertSpecialValues(const Specials& specials, bool manualOnly);
    // Whether the camera takes a shutter speed now: it writes the first entry, which becomes the value.
    bool ProbeWrite();
    // After a successful probe: the value the camera had goes back when the list offers it.
    void RestoreAfterProbe(u32 kept);
    // While the value is 666: the exposure time decides whether it stays.
    bool FollowFlashSyncExposure();
    bool AvailabilityPath(const Before& before, u32 notify);
    bool RebuildPath(const Before& before, u32 notify);

    bool deviceStatus0_ = false;
    bool deviceStatus6_ = false;
    // The last probe's answer while status bit 6 stays set: the camera took the probe.
    std::optional<bool> probeTaken_;
    u32 exposureTimeIndex_ = 0;  // kept while the value is 666
};

}  // namespace ov
