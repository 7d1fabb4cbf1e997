/*
 * Handles writes of the movie screen size and the microphone setting, and grants or withdraws
 * their Set as card recording and spot white balance change. The microphone's own value takes part
 * in its grant, so both a write and a camera report run its OnIDChanged again.
 */
#include "capabilities/movie/MovieScreenAndMicrophone.h"

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"
#include "os/Thread.h"

namespace ov {

namespace {

// The camera switches its recording mode after a new screen size; requests in that time fail.
constexpr u32 kScreenSizeSettleMs = 150;

constexpr u32 kMicrophoneBits = 0x5;  // 0, 4 and 5; 1 alone is no setting
constexpr u32 kMicrophoneOff = 4;

}  // namespace

// --- Screen size ---

bool COvCapMovieScreenSize::WriteToDevice() {
    if (!COvPropertyCap::WriteToDevice()) return false;
    // Blocks the calling thread, and only after a successful write; a refused one returns at once.
    os::Pause(kScreenSizeSettleMs);
    return true;
}

bool COvCapMovieScreenSize::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_MovRecInCardStatus && capabilityId != kOvCapId_SpotWBMode) return true;
    const PropertyLinks& links = Links();
    // Both siblings must be exactly 0, so any other state refuses Set.
    const bool settable =
        links.SiblingValue(kOvCapId_MovRecInCardStatus) == 0 && links.SiblingValue(kOvCapId_SpotWBMode) == 0;
    if (GrantSet(*this, settable) && notify != 0) FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    return true;
}

// --- Microphone ---

bool COvCapMovieRecMicrophone::WriteToDevice() {
    const u32 value = Current();
    // The mask lets 0, 1, 4 and 5 through, hence the separate test for 1. For example, 6 has bit 1
    // set and fails the mask.
    if ((value & ~kMicrophoneBits) != 0 || value == 1) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    if (!COvPropertyCap::WriteToDevice()) return false;
    // The card recording id serves only to enter the re-gating: writing 4 while a movie is
    // recorded to the card withdraws Set from this setting itself.
    return OnIDChanged(kOvCapId_MovRecInCardStatus, 1);
}

bool COvCapMovieRecMicrophone::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_MovieScreenSize && capabilityId != kOvCapId_MovRecInCardStatus &&
        capabilityId != kOvCapId_SpotWBMode)
        return true;
    const PropertyLinks& links = Links();
    // Current is part of the test, so the new value must be stored before this runs.
    const bool refused =
        (links.SiblingValue(kOvCapId_MovRecInCardStatus) == 1 && Current() == kMicrophoneOff) ||
        links.SiblingValue(kOvCapId_SpotWBMode) == 1 ||
        IsSoundlessMovieScreenSize(links.SiblingValue(kOvCapId_MovieScreenSize));
    if (GrantSet(*this, !refused) && notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

bool COvCapMovieRecMicrophone::TakePushed(i32 value) {
    if (static_cast<u32>(value) == Current()) return true;
    SetCurrent(static_cast<u32>(value));
    if (!NotifyObservers()) return false;
    // Taken before the re-gating, so that the comparison below can tell whether the grant moved.
    const u32 operations = Operations();
    OnIDChanged(kOvCapId_MovRecInCardStatus, 1);
    FireEvent(Operations() == operations ? kOvCapEvent_ValueChanged : kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

// --- Class rows ---

std::span<const ClassRow> MovieScreenAndMicrophoneClassRows() {
    // The span returned refers to this array, so it has to be static.
    static const ClassRow rows[] = {
        OwnClassRow<COvCapMovieScreenSize, kOvCapId_MovieScreenSize>(),
        OwnClassRow<COvCapMovieRecMicrophone, kOvCapId_MovieRecMicrophone>(),
    };
    return rows;
}

}  // namespace ov
