/*
 * Reads and writes the burst limit and burst number, and decides when several shooting settings
 * may be set. The limit takes its value and range from the camera and reads them again on a
 * compression change, while the number is capped by ShotLimit() in both directions. Availability
 * starts from the shared recording rule; the guarded settings then apply their own entries of a
 * guard table, which can only take Set away.
 */
#include "capabilities/shooting/ShootingSettings.h"

#include <algorithm>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AnnounceChange.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

// Set refused while the recording rule refuses it, or while the sibling's value, masked, equals
// `refusing`.
struct SetGuard {
    u32 capabilityId;
    u32 siblingId;
    // Selects the sibling's bits that count; all ones compares the whole value.
    u32 mask;
    u32 refusing;
};
// The first row has the same flag as mask and refusing value, so it refuses whenever that bit is
// set, whatever the others are. The second refuses only when the whole value is exactly 1.
constexpr SetGuard kSetGuards[] = {
    {kOvCapId_CCDDataMode, kOvCapId_LensType, kOvLensType_Flag1000, kOvLensType_Flag1000},
    {kOvCapId_NoiseReduction, kOvCapId_LiveViewPhotoShootingMode, 0xFFFFFFFFu, 1},
};

}  // namespace

// --- Continuous-shooting limit ---

bool COvCapShootingLimit::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    const i32 minimum = record.value.minimum;
    const i32 maximum = record.value.maximum;
    // A camera value of 120 with a maximum of 99 becomes 99. Only the upper end is enforced.
    const i32 value = std::min(record.value.current, maximum);
    SetCachedValue(static_cast<u32>(value));
    SetCurrent(value);
    SetDefault(std::min(record.value.defaultValue, maximum));
    // Computed in 64 bits because the difference of two 32-bit limits can overflow. A range of 1
    // to 99 gives 99 steps; a maximum below the minimum gives 0.
    const i64 steps = static_cast<i64>(maximum) - minimum + 1;
    SetLimits(minimum, maximum, steps > 0 ? static_cast<u32>(steps) : 0);
    return true;
}

bool COvCapShootingLimit::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId == kOvCapId_CompressionLevel) {
        // Taken before the read, which overwrites both; they decide afterwards whether there is
        // anything to announce.
        const u32 cached = CachedValue();
        const u32 steps = StepCount();
        if (!ReadFromDevice()) return false;
        if (CachedValue() == cached && StepCount() == steps) return true;
        return AnnounceChange(*this, notify, kOvCapEvent_DescriptionChanged);
    }
    if (capabilityId != kOvCapId_MovRecInCardStatus && capabilityId != kOvCapId_SpotWBMode) return true;
    const u32 before = Operations();
    // Recording and spot white balance affect only the operations here; the range is not read
    // again.
    SetOperations(
        EvaluateAvailability(AvailabilityRule::Recording, Links(), {before, Description().visibility}).operations);
    PropertyChanges changes;
    changes.operations = Operations() != before;
    SendChangeEvent(changes, notify);
    return true;
}

// --- Continuous-shooting number ---

bool COvCapContinuousShootingNum::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    // The unsigned cast makes a negative answer huge, so it ends at the limit: -1 becomes
    // 0xFFFFFFFF and then 0xFFFF under the base ShotLimit().
    SetCurrent(std::min(static_cast<u32>(record.value.current), ShotLimit()));
    return true;
}

bool COvCapContinuousShootingNum::WriteToDevice() {
    const u32 written = Current();
    // Under the base limit 0xFFFF is still sent and 0x10000 is refused.
    if (written > ShotLimit()) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord record = Links().Request();
    record.value.current = static_cast<i32>(written);
    if (!Links().CallDevice(*this, Descriptor().setSlot, record)) return false;
    // The camera may keep another number than the one asked for.
    DeviceValueRecord back = Links().Request();
    // A refused read-back fails the whole write although the camera has already taken the number.
    if (!Links().CallDevice(*this, Descriptor().getSlot, back)) return false;
    const auto kept = static_cast<u32>(back.value.current);
    // When the camera kept the number as asked, no event is fired from here.
    if (kept != written) {
        SetCurrent(std::min(kept, ShotLimit()));
        FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    }
    return true;
}

// --- CCD data mode, noise reduction ---

template <class Base>
bool COvCapGuardedSetting<Base>::OnIDChanged(u32 capabilityId, u32 notify) {
    // Base is a template parameter, so its members are found only through this->.
    PropertyLinks& links = this->Links();
    if (!links.Watches(capabilityId)) return true;
    // A copy of the description, so the operations before the change can still be compared once
    // the new ones are set.
    const CapabilityDescription before = this->Description();
    AvailabilityState state =
        EvaluateAvailability(AvailabilityRule::Recording, links, {before.operations, before.visibility});
    // Runs after the shared rule and only clears Set, so a guard that does not match never gives
    // back what the recording rule withdrew.
    for (const SetGuard& guard : kSetGuards) {
        if (guard.capabilityId != this->Descriptor().capabilityId) continue;
        if ((static_cast<u32>(links.SiblingValue(guard.siblingId)) & guard.mask) == guard.refusing) {
            state.operations &= ~kOvTARNCapOperation_Set;
        }
    }
    this->SetOperations(state.operations);
    PropertyChanges changes;
    changes.operations = state.operations != before.operations;
    this->SendChangeEvent(changes, notify);
    return true;
}

// The body above is visible only in this source file, so each Base in use has to be instantiated
// here; a new one without its line would fail to link.
template class COvCapGuardedSetting<COvCapUnsignedWithDefault>;
template class COvCapGuardedSetting<COvPropertyCap<COvCapBoolean>>;

// --- Class rows ---

std::span<const ClassRow> ShootingSettingClassRows() {
    // Static because the returned span only refers to the rows and must stay valid after the call.
    static const ClassRow rows[] = {
        OwnClassRow<COvCapShootingLimit, kOvCapId_ShootingLimit>(),
        OwnClassRow<COvCapIsoControl, kOvCapId_IsoControl>(),
        OwnClassRow<COvCapNoiseReduction, kOvCapId_NoiseReduction>(),
        OwnClassRow<COvCapShootingMode, kOvCapId_ShootingMode>(),
        OwnClassRow<COvCapContinuousShootingNum, kOvCapId_ContinuousShootingNum>(),
        OwnClassRow<COvCapCCDDataMode, kOvCapId_CCDDataMode>(),
    };
    return rows;
}

}  // namespace ov
