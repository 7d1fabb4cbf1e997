/*
 * Decides when the host may set the movie recording values and which event announces a change. The
 * two gated settings share one path: a get or a camera report re-reads the value, then Regate
 * turns the setting's Settable answer into the Set grant. The microphone level and the recording
 * zone re-gate from sibling values when one they depend on changes. The frame count only picks its
 * starting value by model.
 */
#include "capabilities/movie/MovieRecordingSettings.h"

#include <algorithm>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/movie/MovieScreenAndMicrophone.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/HostData.h"

namespace ov {

namespace {

constexpr CapCommandRule kGetRule[] = {
    {kOvTARNCommand_CapGet, DataTypeBits(kOvTARNDataType_UnsignedPtr)},
};

// Screen sizes the image quality cannot be chosen at (bit n: size n), by the model mask's bits 0
// and 1; sizes above the table pass.
constexpr u32 kQualityFixedSizesWithModelBits = 0xCF8007;  // 0-2, 15-19, 22, 23
constexpr u32 kQualityFixedSizesOtherModels = 0x0F8007;    // 0-2, 15-19
// Either bit is enough: masks 1, 2 and 3 select the longer table.
constexpr u32 kQualityModelBits = 0x3;
constexpr i32 kLastTabledScreenSize = 23;

constexpr u32 kMicrophoneManual = 5;
constexpr u32 kMicrophoneOff = 4;

constexpr u32 kModelMaskBit1 = 0x2;
constexpr u32 kFrameCountWithBit1 = 50;
constexpr u32 kFrameCountOtherModels = 40;

bool OneOf(std::initializer_list<u32> ids, u32 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// --- Values gated by the camera's permission ---

bool COvCapGatedMovieSetting::Regate() { return GrantSet(*this, Settable()); }

// Only a get is handled here. A failed read still goes on if ToleratedStep answers Done, and the
// host then receives the value held. The host's data is written before the observers run, so their
// failure fails the step with the data already filled in. Regate comes last because it needs the
// permission of this read.
u32 COvCapGatedMovieSetting::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    if (command != kOvTARNCommand_CapGet) return COvPropertyCap::Operation(command, dataType, data, task);
    if (!CheckCommand(kGetRule, command, dataType, data)) return kOvStep_Failed;
    const u32 kept = Current();
    if (!ReadFromDevice() && ToleratedStep() != kOvStep_Done) return kOvStep_Failed;
    WriteHost<u32>(data, Current());
    if (Current() != kept && !NotifyObservers()) return kOvStep_Failed;
    if (Regate()) FireEvent(reports_.getOperationsEvent, CapabilityId());
    return kOvStep_Done;
}

// The argument is ignored: the permission is needed as well as the value, so both are read again.
// At most one event is fired here: value and grant changed gives DescriptionChanged, the grant
// alone AvailabilityChanged, the value alone ValueChanged.
bool COvCapGatedMovieSetting::TakePushed(i32) {
    const u32 kept = Current();
    if (!ReadFromDevice()) return false;
    const bool valueChanged = Current() != kept;
    if (reports_.pushNotifies && valueChanged && !NotifyObservers()) return false;
    if (Regate()) {
        FireEvent(valueChanged ? kOvCapEvent_DescriptionChanged : kOvCapEvent_AvailabilityChanged, CapabilityId());
    } else if (valueChanged) {
        FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    }
    return true;
}

// --- Image quality ---

COvCapMovieImageQuality::COvCapMovieImageQuality(const PropertyClassDescriptor& descriptor)
    : COvCapGatedMovieSetting(descriptor, {kOvCapEvent_AvailabilityChanged, false}) {}

bool COvCapMovieImageQuality::FirstEvaluation() {
    SetSettableFlag(0);  // not settable until a read says so
    return COvCapGatedMovieSetting::FirstEvaluation();
}

bool COvCapMovieImageQuality::Settable() {
    const PropertyLinks& links = Links();
    if (links.SiblingValue(kOvCapId_MovRecInCardStatus) == 1 || links.SiblingValue(kOvCapId_SpotWBMode) == 1)
        return false;
    const i32 size = links.SiblingValue(kOvCapId_MovieScreenSize);
    const u32 fixed = (links.ModelMask() & kQualityModelBits) != 0 ? kQualityFixedSizesWithModelBits
                                                                     : kQualityFixedSizesOtherModels;
    // The range test comes first because shifting by a negative size is undefined. Size 22 shows
    // the model difference: its bit is set in 0xCF8007, so Set is refused, but clear in 0x0F8007,
    // where the camera's flag decides.
    if (size >= 0 && size <= kLastTabledScreenSize && ((fixed >> size) & 1u) != 0) return false;
    return SettableFlag() == 1;
}

bool COvCapMovieImageQuality::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!OneOf({kOvCapId_MovieScreenSize, kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode}, capabilityId))
        return true;
    // Regate stands first in the condition so that the grant is updated even when notify is 0;
    // only the event is held back.
    if (Regate() && notify != 0) FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    return true;
}

// --- Wind-noise reduction ---

COvCapMovieWindNoiseReduction::COvCapMovieWindNoiseReduction(const PropertyClassDescriptor& descriptor)
    : COvCapGatedMovieSetting(descriptor, {kOvCapEvent_DescriptionChanged, true}) {}

bool COvCapMovieWindNoiseReduction::FirstEvaluation() {
    SetSettableFlag(1);
    // A failed read returns before Set is gated and before the first value is announced.
    if (!ReadFromDevice()) return false;
    Regate();
    return NotifyFirstValue();
}

// --- Frame count ---

bool COvCapMovieRecFrameCount::FirstEvaluation() {
    // Only bit 1 counts here: mask 2 or 3 starts at 50, mask 1 at 40.
    const u32 frames = (Links().ModelMask() & kModelMaskBit1) != 0 ? kFrameCountWithBit1 : kFrameCountOtherModels;
    SetCurrent(frames);
    SetDefault(frames);
    return true;
}

// --- Microphone level ---

bool COvCapMovieRecMicrophoneValue::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!OneOf({kOvCapId_MovieScreenSize, kOvCapId_MovieRecMicrophone, kOvCapId_SpotWBMode}, capabilityId)) return true;
    const PropertyLinks& links = Links();
    // All three conditions must hold: microphone 5 at size 14 is settable, at size 15 it is not,
    // and with microphone 4 no size helps.
    const bool settable = static_cast<u32>(links.SiblingValue(kOvCapId_MovieRecMicrophone)) == kMicrophoneManual &&
                          links.SiblingValue(kOvCapId_SpotWBMode) != 1 &&
                          !IsSoundlessMovieScreenSize(links.SiblingValue(kOvCapId_MovieScreenSize));
    if (GrantSet(*this, settable) && notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

// --- Recording zone ---

bool COvCapMovieRecordingZone::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!OneOf({kOvCapId_MovieScreenSize, kOvCapId_MovieRecMicrophone, kOvCapId_MovRecInCardStatus,
                kOvCapId_SpotWBMode},
               capabilityId))
        return true;
    const PropertyLinks& links = Links();
    // Microphone 4 refuses the zone only together with card recording; spot white balance or a
    // size from 15 to 17 refuses it alone.
    const bool refused = (static_cast<u32>(links.SiblingValue(kOvCapId_MovieRecMicrophone)) == kMicrophoneOff &&
                          links.SiblingValue(kOvCapId_MovRecInCardStatus) == 1) ||
                         links.SiblingValue(kOvCapId_SpotWBMode) == 1 ||
                         IsSoundlessMovieScreenSize(links.SiblingValue(kOvCapId_MovieScreenSize));
    if (GrantSet(*this, !refused) && notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

// --- Class rows ---

std::span<const ClassRow> MovieRecordingSettingClassRows() {
    // Static because the returned span only points at the rows, which must outlive the call.
    static const ClassRow rows[] = {
        OwnClassRow<COvCapMovieImageQuality, kOvCapId_MovieImageQuality>(),
        OwnClassRow<COvCapMovieWindNoiseReduction, kOvCapId_MovieWindNoiseReduction>(),
        OwnClassRow<COvCapMovieRecFrameCount, kOvCapId_MovieRecFrameCount>(),
        OwnClassRow<COvCapMovieRecMicrophoneValue, kOvCapId_MovieRecMicrophoneValue>(),
        OwnClassRow<COvCapMovieRecordingZone, kOvCapId_MovieRecordingZone>(),
    };
    return rows;
}

}  // namespace ov
