#include "capabilities/curlew/scenestorage/ReportedSettings.h"

namespace ov::curlew {

bool COvCapMovieWindNoiseReduction::ReadFromDevice() {
    const u32 operationsBefore = Operations();
    if (!COvPropertyCap::ReadFromDevice()) return false;
    UpdateAvailability(true);
    if (Operations() != operationsBefore) FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    return true;
}

bool COvCapMovieWindNoiseReduction::TakePushed(i32) {
    const u32 before = Current();
    if (!ReadFromDevice()) return false;
    if (Current() == before) return true;
    if (!NotifyObservers()) return false;
    FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    return true;
}

bool COvCapBlinkingStatus::TakePushed(i32 value) {
    if (static_cast<u32>(value) != kReadAgain) return true;
    const u32 before = Current();
    if (!ReadFromDevice()) return false;
    if (!NotifyObservers()) return false;
    if (Current() != before) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

}  // namespace ov::curlew
