/*
 * Works out when the built-in flash's compensation may be set, keeps an attached unit's mode in
 * step with the camera, and lists the flash classes that have behaviour of their own. A sibling's
 * notice enters through OnIDChanged, which ignores ids the links do not watch, then re-reads the
 * camera and reports only what differs from the state held before. For the attached unit a pushed
 * value takes the same route, as a prompt to read. Both paths return false when the read fails, so
 * a caller can tell a refused read from an unchanged value.
 */
#include "capabilities/curlew/flash/FlashClasses.h"

#include <algorithm>
#include <iterator>

#include "capabilities/curlew/CamletOwnClassRow.h"
#include "capabilities/curlew/CamletPropertyFamilies.h"
#include "capabilities/skeleton/AnnounceChange.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

namespace {

// A flash status of 2: no flash ready.
constexpr i32 kNoFlash = 2;
constexpr i32 kFlashModeOne = 1;
constexpr i32 kUnitSortFour = 4;
// Exposure modes that set the built-in flash's output themselves.
constexpr i32 kModesWithoutCompensation[] = {5, 13, 17};

}  // namespace

// --- built-in flash ---

bool COvCapInternalFlashComp::UpdateSetAvailability() {
    // The siblings are read afresh on each call and nothing is cached, so the answer does not
    // depend on which sibling sent the notice. Each id read here needs an entry in the
    // descriptor's sibling list, or a change in it would not bring the class back here.
    const PropertyLinks& links = Links();
    const i32 internal = links.SiblingValue(kOvCapId_InternalFlashStatus);
    const i32 external = links.SiblingValue(kOvCapId_ExternalFlashStatus);
    const i32 mode = links.SiblingValue(kOvCapId_ExposureMode);
    const i32 flashMode = links.SiblingValue(kOvCapId_InternalFlxMode);
    // All five terms must hold. For example, with flash mode 1, internal status 0 and external
    // status 2, the fourth term refuses Set; with external status 0 instead, that term passes and
    // Set depends on the unit's sort not being 4. Exposure mode 5, 13 or 17 refuses whatever the
    // flashes report.
    const bool settable =
        !(internal == kNoFlash && external == kNoFlash) &&
        std::find(std::begin(kModesWithoutCompensation), std::end(kModesWithoutCompensation), mode) ==
            std::end(kModesWithoutCompensation) &&
        links.SiblingValue(kOvCapId_MovRecInCardStatus) != 1 && links.SiblingValue(kOvCapId_HDRMode) == 0 &&
        !(flashMode == kFlashModeOne && external == kNoFlash && internal != kNoFlash) &&
        !(flashMode == kFlashModeOne && links.SiblingValue(kOvCapId_ExternalFlashSort) == kUnitSortFour);
    // The old mask is kept so that the result says whether the Set bit really flipped. The other
    // operation bits pass through untouched.
    const u32 before = Operations();
    SetOperations(settable ? before | kOvTARNCapOperation_Set : before & ~kOvTARNCapOperation_Set);
    return Operations() != before;
}

// Availability is brought up to date before the camera is read, so a failed read returns false
// with the new Set state already in place. With notify 0 the state is refreshed but no event is
// fired here, which suits the first evaluation.
bool COvCapInternalFlashComp::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Links().Watches(capabilityId)) return true;
    // Taken before the re-read, because the comparison further down needs the step count of the
    // old range.
    const u32 steps = StepCount();
    const bool operations = UpdateSetAvailability();
    bool valueChanged = false;
    if (!ReReadOnNotice(notify, valueChanged)) return false;
    if (notify == 0) return true;
    // The three differences are folded into one event code, so a single notice fires at most one
    // event from here; 0 means there is nothing to report.
    const u32 event = RefreshEvent(operations, StepCount() != steps, valueChanged);
    if (event != 0) FireEvent(event, CapabilityId());
    return true;
}

// --- attached unit ---

bool COvCapExternalNewTypeFlashMode::ReadFromDevice() {
    // The cached mode and the index change only after the camera has answered, so a failed call
    // leaves both as they were.
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    const auto mode = static_cast<u32>(record.value.current);
    SetCachedValue(mode);
    // The cache holds the camera's mode even when the list lacks it. Mode 9, for example, is
    // cached as 9 while the index names no entry, so read the cache rather than the index to learn
    // the real mode.
    SetCurrentIndex(IndexOf(mode));
    return true;
}

// Refuses without calling the device, and records the refusal as kOvErrorKind_NotPermitted so that
// the caller finds a reason beside the false.
bool COvCapExternalNewTypeFlashMode::WriteToDevice() {
    Error().Set(kOvErrorKind_NotPermitted, Links().Location(__LINE__));
    return false;
}

bool COvCapExternalNewTypeFlashMode::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Links().Watches(capabilityId)) return true;
    // The old mode must be saved first, since ReadFromDevice overwrites the cache that the
    // comparison uses.
    const u32 mode = CachedValue();
    if (!ReadFromDevice()) return false;
    // An unchanged mode returns true without announcing anything; otherwise the result is that of
    // the announcement.
    return CachedValue() == mode || AnnounceChange(*this, notify, kOvCapEvent_ValueChanged);
}

// Works like OnIDChanged but has no notify argument to pass on, so a new mode goes straight to the
// observers. An unchanged mode counts as success and stays silent.
bool COvCapExternalNewTypeFlashMode::TakePushed(i32) {
    const u32 mode = CachedValue();
    if (!ReadFromDevice()) return false;
    return CachedValue() == mode || NotifyObservers();
}

// Pairs each capability id with the class that serves it. These four ids are the ones whose
// descriptors set ownBehaviour; the built-in status does not and has no entry here. The array is a
// function static, built on the first call, so the returned span stays valid afterwards.
std::span<const ClassRow> FlashClassRows() {
    static const ClassRow rows[] = {
        CamletOwnClassRow<ov::COvCapExternalFlashStatus, kOvCapId_ExternalFlashStatus>(),
        CamletOwnClassRow<ov::COvCapExternalFlashComp<kCurlewFlashSortsWithCompensation>, kOvCapId_ExternalFlashComp>(),
        CamletOwnClassRow<COvCapExternalNewTypeFlashMode, kOvCapId_ExternalNewTypeFlashMode>(),
        CamletOwnClassRow<COvCapInternalFlashComp, kOvCapId_InternalFlashComp>(),
    };
    return rows;
}

}  // namespace ov::curlew
