/*
 * Keeps Set in step with the settable flag that comes with a read of the camera. A successful get
 * recomputes Set after the base operation; a camera change reads the value again, recomputes Set
 * and hands both differences to a virtual report. The tone level class replaces that report and
 * checks its limit before the inherited write.
 */
#include "capabilities/moviesettings/MovieCaptureSettings.h"

#include "capabilities/PropertyClassFamilies.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"

namespace ov {

namespace {

constexpr u32 kHighestToneLevel = 5;

}  // namespace

u32 COvCapMovieFlaggedValue::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    const u32 step = COvCapGuardedValue::Operation(command, dataType, data, task);
    // A failed get and all other commands leave Set as it stands.
    if (command != kOvTARNCommand_CapGet || step == kOvStep_Failed) return step;
    if (UpdateSet()) FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    return step;
}

bool COvCapMovieFlaggedValue::TakePushed(i32) {
    // Taken before the read overwrites it, for the comparison below.
    const u32 value = Current();
    if (!ReadFromDevice()) return false;
    PropertyChanges changes;
    // Must follow the read, because NotSettable is tested against the flag just received.
    changes.operations = UpdateSet();
    changes.value = Current() != value;
    ReportPushed(changes);
    return true;
}

bool COvCapMovieActive_Tonalift::WriteToDevice() {
    if (Current() > kHighestToneLevel) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    return COvCapMovieFlaggedValue::WriteToDevice();
}

void COvCapMovieActive_Tonalift::ReportPushed(const PropertyChanges& changes) {
    // A value going from 2 to 3 while Set is withdrawn fires three events; with Set unchanged,
    // only the last.
    if (changes.operations) {
        if (changes.value) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
        FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    }
    if (changes.value) FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
}

std::span<const ClassRow> MovieCaptureSettingClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapMovieActive_Tonalift, kOvCapId_MovieActive_Tonalift>(),
        OwnClassRow<COvCapMovieAttenuator, kOvCapId_MovieAttenuator>(),
        OwnClassRow<COvCapMovieCCDDataMode, kOvCapId_MovieCCDDataMode>(),
        OwnClassRow<COvCapMovieFileType, kOvCapId_MovieFileType>(),
        OwnClassRow<COvCapMovieMeteringMode, kOvCapId_MovieMeteringMode>(),
        OwnClassRow<COvCapMovieNoiseReductionHighISO, kOvCapId_MovieNoiseReductionHighISO>(),
    };
    return rows;
}

}  // namespace ov
