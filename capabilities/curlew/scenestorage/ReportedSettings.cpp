/*
 * Answers camera reports for two settings by a new read instead of storing the reported number.
 */
#include "capabilities/curlew/scenestorage/ReportedSettings.h"

namespace ov::curlew {

bool COvCapMovieWindNoiseReduction::ReadFromDevice() {
    const u32 operationsBefore = Operations();
    if (!COvPropertyCap::ReadFromDevice()) return false;
    UpdateAvailability(true);
    if (Operations() != operationsBefore) FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    return true;
}

bool COvCapMovieWindNoiseReduction::TakePushed(i32) { return ReadAgainOnValueChange(); }

bool COvCapBlinkingStatus::TakePushed(i32 value) {
    if (static_cast<u32>(value) != kReadAgain) return true;
    const u32 before = Current();
    if (!ReadFromDevice()) return false;
    // Observers are told after each successful read, even when the value is the same; the event
    // below needs a real change.
    if (!NotifyObservers()) return false;
    if (Current() != before) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

}  // namespace ov::curlew
