#pragma once
// Camlet's sensitivity and the limits of its automatic ISO control.
// - COvCapSensitivity (0x8117): the camera's sensitivity indexes, labelled by index (text 12301 on),
//   with "Auto" (41, the camera's automatic-sensitivity flag) in front while the exposure mode is 4 or
//   more; read-only in modes 5 and 13, in mode 17 with effect 0 and while the display reports an error.
// - COvCapISOAutoHiLimit (0x81F2, starting at 8) and COvCapISOAutoShutterTime (0x81C4, read at once,
//   default 32): plain values settable in modes 0 to 3 with ISO control on and no movie recorded.
// - COvCapISOAutoShutterTimeAutoValue (0x8330): -2 to 2 in five steps, settable only while the shutter
//   time is on its automatic value (32) as well.
// The three limits are COvCamletGatedSetting rows (SetConditions.h).
#include "capabilities/exposure/Sensitivity.h"

namespace ov::curlew {

class COvCapSensitivity final : public COvAutoSensitivityCap {
public:
    // The sensitivity index that stands for the automatic sensitivity; never written as a sensitivity.
    static constexpr u32 kAuto = kOvSensitivity_Auto;

    explicit COvCapSensitivity(const PropertyClassDescriptor& descriptor) : COvAutoSensitivityCap(descriptor) {}

    // A stale list is rebuilt; else the automatic flag (in the modes that offer "Auto") or the camera's
    // sensitivity. Kind 3 when that value is not listed. The write is the shared base's.
    bool ReadFromDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    // The list, current and default from the camera; false with the device control's error, or kind 3
    // when the current value is not listed.
    bool RebuildValueList();
    // Set permitted unless a display error, mode 5 or 13, or mode 17 with effect mode 0.
    bool UpdateAvailability();

protected:
    bool FirstEvaluation() override;
    // The camera reported a change: read again and tell the observers of a new value (no event).
    bool TakePushed(i32 value) override;
    // The value is that of the current entry (CamletB's class of this id answers a value it keeps).
    bool ReportsCachedValue() const override { return false; }

private:
    bool AutoOffered();
    // Current index of the held value; kind 3 when it is not listed (the index is then the list size).
    bool SelectHeldValue();

    bool listStale_ = false;
};

}  // namespace ov::curlew
