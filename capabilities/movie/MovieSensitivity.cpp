/*
 * Keeps the movie sensitivity, exposure compensation and ISO settings in step with the camera and
 * with the sibling settings they depend on. Sibling changes arrive through OnIDChanged, which
 * recomputes the Set grant and, for the sensitivity and the ISO high limit, may read the camera
 * again. Camera reports arrive through TakePushed. Those two classes copy their state before a
 * re-read and compare afterwards to choose the event. The high limit also checks a value against
 * model, camera limits and EV interval before writing it.
 */
#include "capabilities/movie/MovieSensitivity.h"

#include <algorithm>
#include <initializer_list>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

constexpr u32 kSensitivityDefault = 31;  // "100"
constexpr i32 kManualMode = 3;
constexpr u32 kModelMaskBit1 = 0x2;
// Only these two intervals have an off-step set; at another interval IsValueRefused makes no step
// check.
constexpr i32 kEVIntervalThirds = 0;
constexpr i32 kEVIntervalHalves = 1;
constexpr i32 kISOAutoShutterTimeAuto = 32;

bool IsModeId(u32 id) {
    return id == kOvCapId_ExposureMode || id == kOvCapId_UserMode1 || id == kOvCapId_UserMode2 ||
           id == kOvCapId_UserMode3;
}
bool OneOf(std::initializer_list<u32> ids, u32 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool ReadOnlyMode(PropertyLinks& links) {
    COvReadOnlyType2* watcher = links.Watcher();
    return watcher != nullptr && watcher->IsReadOnlyMode();
}
// Without a watcher the mode is 0, which is not manual, so whatever needs manual mode during card
// recording stays refused.
i32 EffectiveMode(PropertyLinks& links) {
    COvReadOnlyType2* watcher = links.Watcher();
    return watcher != nullptr ? watcher->GetEffectiveMode() : 0;
}

// The movie ISO high-limit codes, by the model mask's bit 1: the first code too large for the model,
// and the codes that are no step of the EV interval (bit n: code n).
constexpr u64 Codes(std::initializer_list<u32> codes) {
    // Codes must be below 64, since a larger shift is undefined. Codes({2, 6}) gives 0x44.
    u64 bits = 0;
    for (u32 code : codes) bits |= u64{1} << code;
    return bits;
}
// Shared by both models' half-step sets. Code 3 is therefore refused at halves but not at thirds,
// code 2 the other way round, and code 4 is in neither set.
constexpr u64 kOddCodesTo27 = Codes({1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27});
struct HiLimitTable {
    u32 firstTooLarge;
    u64 offThirds;
    u64 offHalves;
};
constexpr HiLimitTable kHiLimitWithBit1 = {34, Codes({2, 6, 10, 14, 18, 22, 26, 31}), kOddCodesTo27 | Codes({30, 32})};
constexpr HiLimitTable kHiLimitOtherModels = {38, Codes({2, 6, 10, 14, 18, 22, 26, 31, 35}),
                                              kOddCodesTo27 | Codes({30, 32, 34, 36})};
// The camera's maximum at which the high codes 25 to 29 are all offered.
constexpr u32 kFullHighCodesMaximum = 29;
constexpr u32 kFirstHighCode = 25;
constexpr u32 kLastHighCode = 29;
// Each default is the largest code its model admits, one below firstTooLarge (33 under 34, 37
// under 38), and is in neither off-step set.
constexpr u32 kHiLimitDefaultWithBit1 = 33;
constexpr u32 kHiLimitDefaultOtherModels = 37;

// The bound is tested first because a shift by 64 or more is undefined; such values count as not
// in the set.
bool Has(u64 codes, u32 value) { return value < 64 && ((codes >> value) & 1u) != 0; }

}  // namespace

// --- Movie sensitivity ---

bool COvCapMovieSensitivity::FirstEvaluation() {
    // Interval and log state are stored before the list is read, as the baseline that OnIDChanged
    // later compares with to decide whether another read is needed.
    evInterval_ = Links().SiblingValue(kOvCapId_EVInterval);
    logOutput_ = LogOutput();
    RebuildValueList();  // a refused read leaves an empty list until the camera's next report
    // Spot white balance is one of the ids that only re-gate Set, and notify 0 keeps this first
    // evaluation from firing an event.
    return OnIDChanged(kOvCapId_SpotWBMode, 0);
}

bool COvCapMovieSensitivity::LogOutput() {
    const PropertyLinks& links = Links();
    // Log output counts only outside card recording: with the log setting at 1 and the card status
    // at 1 the answer is false.
    return links.SiblingValue(kOvCapId_MovieLogOutput) == 1 && links.SiblingValue(kOvCapId_MovRecInCardStatus) != 1;
}

std::vector<u32> COvCapMovieSensitivity::ListValues() const {
    std::vector<u32> values;
    for (u32 i = 0; i < ListSize(); ++i) values.push_back(ValueAt(i));
    return values;
}

bool COvCapMovieSensitivity::RebuildValueList() {
    DeviceValueRecord record = Links().Request();
    // The camera is asked before anything is cleared, so a failed call leaves the former list,
    // value and flag in place.
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    Entries().clear();
    for (i32 listed : ListedValues(record.list)) {
        const auto index = static_cast<u32>(listed);
        // The label is chosen by the sensitivity index, not by the position in the list: index 31
        // gets text textBase + 31 wherever it stands.
        Entries().push_back(EnumEntry{index, index + Descriptor().textBase});
    }
    GetPackedStringSize();
    value_ = static_cast<u32>(record.list.current);
    // IndexOf answers at least ListSize for a value that is not listed. A current value missing
    // from the new list is replaced by the camera's default, so that the selection can point at an
    // entry.
    if (IndexOf(value_) >= ListSize()) value_ = static_cast<u32>(record.list.defaultValue);
    SetCurrentIndex(IndexOf(value_));
    // The default entry is always looked up for index 31, whatever default the camera reports.
    SetDefaultIndex(IndexOf(kSensitivityDefault));
    SetSettableFlag(static_cast<u8>(record.list.getSet));
    return true;
}

bool COvCapMovieSensitivity::UpdateAvailability() {
    PropertyLinks& links = Links();
    // Card recording is allowed only in manual mode: with status 1, mode 3 can be settable while
    // mode 2 cannot. The flag is the permission from the last rebuild.
    const bool settable = links.SiblingValue(kOvCapId_SpotWBMode) != 1 && !ReadOnlyMode(links) &&
                          (links.SiblingValue(kOvCapId_MovRecInCardStatus) != 1 || EffectiveMode(links) == kManualMode) &&
                          SettableFlag() == 1;
    return GrantSet(*this, settable);
}

bool COvCapMovieSensitivity::OnIDChanged(u32 capabilityId, u32 notify) {
    // These ids change only the grant, so they are settled here without a call to the camera.
    if (IsModeId(capabilityId) || capabilityId == kOvCapId_MovRecInCardStatus || capabilityId == kOvCapId_SpotWBMode) {
        if (UpdateAvailability() && notify != 0) FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
        return true;
    }
    bool changed;
    if (capabilityId == kOvCapId_EVInterval) {
        const i32 evInterval = Links().SiblingValue(kOvCapId_EVInterval);
        // Compared with the stored interval, so a repeated notification with the same value costs
        // no camera request.
        changed = evInterval != evInterval_;
        evInterval_ = evInterval;
    } else if (capabilityId == kOvCapId_MovieLogOutput) {
        const bool log = LogOutput();
        changed = log != logOutput_;
        logOutput_ = log;
    } else {
        return true;
    }
    if (!changed) return true;
    // The camera offers other sensitivities at another interval or in log output.
    if (!RebuildValueList()) return false;
    // Must follow the rebuild, which refreshes the flag it tests. Its answer is not needed,
    // because the event below is sent for the new list in either case.
    UpdateAvailability();
    if (notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

bool COvCapMovieSensitivity::WriteToDevice() {
    // The current index is a position in the list, and one past the end has no value to send. With
    // the list 31, 34, 37 and index 1, the camera is sent 34.
    if (CurrentIndex() >= ListSize()) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    const u32 value = ValueAt(CurrentIndex());
    DeviceValueRecord record = Links().Request();
    record.value.current = static_cast<i32>(value);
    if (!Links().CallDevice(*this, Descriptor().setSlot, record)) return false;
    // Stored only once the camera has accepted it, so after a failed write CachedValue still
    // answers the former value.
    value_ = value;
    return true;
}

bool COvCapMovieSensitivity::TakePushed(i32) {
    // Value, operations and list are copied first because the rebuild overwrites them. The list is
    // compared by content, so a camera report that brings the same entries does not count as a
    // list change.
    const u32 value = value_;
    const u32 operations = Operations();
    const std::vector<u32> list = ListValues();
    if (!RebuildValueList()) return false;
    UpdateAvailability();
    PropertyChanges changes;
    changes.list = ListValues() != list;
    changes.value = value_ != value;
    changes.operations = Operations() != operations;
    if (changes.value && !NotifyObservers()) return false;
    SendChangeEvent(changes, 1);
    return true;
}

// --- Movie exposure compensation ---

bool COvCapMovieExposureComp::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    if (capabilityId == kOvCapId_EVInterval) {
        const u32 steps = StepCount();
        const std::optional<u32> perStop = StepsPerStop(links.SiblingValue(kOvCapId_EVInterval));
        // An interval without a known step size leaves the range as it was. Going from 3 to 2
        // steps per stop cuts the -3 to +3 range from 19 to 13 steps, which fires the event.
        if (perStop) SetStepsPerStop(*perStop);
        if (StepCount() != steps && notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
        return true;
    }
    if (!IsModeId(capabilityId) && !OneOf({kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector, kOvCapId_SpotWBMode},
                                          capabilityId))
        return true;
    COvReadOnlyType2* watcher = links.Watcher();
    // Both live view values must be nonzero. A missing watcher does not block Set; one that
    // answers IsMode5Or13 does.
    const bool settable = links.SiblingValue(kOvCapId_LiveViewStatus) != 0 &&
                          links.SiblingValue(kOvCapId_LiveViewSelector) != 0 &&
                          links.SiblingValue(kOvCapId_SpotWBMode) != 1 &&
                          !(watcher != nullptr && watcher->IsMode5Or13());
    if (GrantSet(*this, settable) && notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

bool COvCapMovieExposureComp::TakePushed(i32 sixths) {
    // Compared in the camera's whole sixths, which avoids comparing fractional stops. A report of
    // -3 is stored as -0.5 stops.
    if (sixths == DeviceSixths()) return true;
    SetDeviceSixths(sixths);
    SetCurrent(StopsOf(sixths));
    return NotifyObservers();
}

// --- Movie ISO control ---

bool COvCapMovieISOControl::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!IsModeId(capabilityId) && capabilityId != kOvCapId_MovRecInCardStatus && capabilityId != kOvCapId_SpotWBMode)
        return true;
    PropertyLinks& links = Links();
    // Card recording refuses Set except in manual mode; spot white balance and read-only mode
    // refuse it at any time.
    const bool refused =
        (links.SiblingValue(kOvCapId_MovRecInCardStatus) == 1 && EffectiveMode(links) != kManualMode) ||
        links.SiblingValue(kOvCapId_SpotWBMode) == 1 || ReadOnlyMode(links);
    if (GrantSet(*this, !refused) && notify != 0) FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    return true;
}

// --- Movie ISO high limit ---

COvCapMovieISOAutoHiLimit::COvCapMovieISOAutoHiLimit(const PropertyClassDescriptor& descriptor)
    : COvCapGatedMovieSetting(descriptor, {kOvCapEvent_AvailabilityChanged, false}) {}

bool COvCapMovieISOAutoHiLimit::FirstEvaluation() {
    const u32 start = (Links().ModelMask() & kModelMaskBit1) != 0 ? kHiLimitDefaultWithBit1 : kHiLimitDefaultOtherModels;
    // The model's default is set before the read, which then replaces only the current value. A
    // failed read therefore leaves a default in place.
    SetCurrent(start);
    SetDefault(start);
    logOutput_ = false;
    evInterval_ = Links().SiblingValue(kOvCapId_EVInterval);
    if (!ReadFromDevice()) return false;
    // Re-gates Set with the flag just read. The 0 does not silence it: this class reports changes
    // whatever notify says.
    if (!OnIDChanged(kOvCapId_SpotWBMode, 0)) return false;
    return NotifyFirstValue();
}

bool COvCapMovieISOAutoHiLimit::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    // The value, both limits and the flag are replaced together, and only after the call
    // succeeded, so they stay from one and the same read.
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    SetCurrent(static_cast<u32>(record.value.current));
    minimum_ = static_cast<u32>(record.value.minimum);
    maximum_ = static_cast<u32>(record.value.maximum);
    SetSettableFlag(record.value.flag);
    return true;
}

bool COvCapMovieISOAutoHiLimit::Settable() {
    PropertyLinks& links = Links();
    return links.SiblingValue(kOvCapId_SpotWBMode) != 1 && !ReadOnlyMode(links) && SettableFlag() == 1;
}

// Fires at most one event, the widest change first. With unchanged limits, a value going from 33
// to 30 is ValueChanged, but DescriptionChanged if the grant moved too. The interval matters only
// when nothing else changed; it is reported because it alters which codes a write accepts.
void COvCapMovieISOAutoHiLimit::ReportSince(const Snapshot& before, bool reportInterval) {
    const bool valueChanged = Current() != before.value;
    u32 event = 0;
    if (minimum_ != before.minimum || maximum_ != before.maximum) {
        event = kOvCapEvent_DescriptionChanged;
    } else if (Operations() != before.operations) {
        event = valueChanged ? kOvCapEvent_DescriptionChanged : kOvCapEvent_AvailabilityChanged;
    } else if (valueChanged) {
        event = kOvCapEvent_ValueChanged;
    } else if (reportInterval && evInterval_ != before.evInterval) {
        event = kOvCapEvent_DescriptionChanged;
    }
    if (event != 0) FireEvent(event, CapabilityId());
}

bool COvCapMovieISOAutoHiLimit::OnIDChanged(u32 capabilityId, u32) {
    // Must be taken before any branch runs, as each of them may change what ReportSince compares.
    const Snapshot before = Take();
    if (IsModeId(capabilityId) || capabilityId == kOvCapId_SpotWBMode) {
        Regate();
    } else if (capabilityId == kOvCapId_EVInterval) {
        evInterval_ = Links().SiblingValue(kOvCapId_EVInterval);
    } else if (capabilityId == kOvCapId_MovieLogOutput) {
        const bool log = Links().SiblingValue(kOvCapId_MovieLogOutput) == 1;
        const bool changed = log != logOutput_;
        logOutput_ = log;
        // The camera's limits differ in log output.
        if (changed) {
            if (!ReadFromDevice()) return false;
            Regate();
        }
    } else {
        return true;
    }
    // These changes are reported whatever the caller's notify flag.
    ReportSince(before, true);
    return true;
}

bool COvCapMovieISOAutoHiLimit::TakePushed(i32) {
    const Snapshot before = Take();
    if (!ReadFromDevice()) return false;
    Regate();
    // The interval is left out because a camera report does not update evInterval_ here.
    ReportSince(before, false);
    return true;
}

bool COvCapMovieISOAutoHiLimit::IsValueRefused(u32 value) {
    const HiLimitTable& table = (Links().ModelMask() & kModelMaskBit1) != 0 ? kHiLimitWithBit1 : kHiLimitOtherModels;
    // A code beyond the model's table is a bad value; the later refusals are of codes the model
    // knows but that are not permitted now.
    if (value >= table.firstTooLarge) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return true;
    }
    // With a maximum of 33, code 27 is refused and 30 passes; with 20, everything above 20 is
    // refused. Only a maximum of 29 lets codes 25 to 29 through.
    const bool highCodeMissing = maximum_ != kFullHighCodesMaximum &&
                                 ((value >= kFirstHighCode && value <= kLastHighCode) || value > maximum_);
    // The EV interval is read now, when a value is to be written.
    const i32 evInterval = Links().SiblingValue(kOvCapId_EVInterval);
    // Code 6 is refused at thirds and passes at halves; code 7 is the reverse.
    const bool offStep = (evInterval == kEVIntervalThirds && Has(table.offThirds, value)) ||
                         (evInterval == kEVIntervalHalves && Has(table.offHalves, value));
    if (value < minimum_ || highCodeMissing || offStep) {
        Error().Set(kOvErrorKind_NotPermitted, Links().Location(__LINE__));
        return true;
    }
    return false;
}

bool COvCapMovieISOAutoHiLimit::WriteToDevice() {
    // Checked before the base class sends anything; the error is already set when this returns
    // false.
    if (IsValueRefused(Current())) return false;
    return COvPropertyCap::WriteToDevice();
}

// --- ISO-auto shutter-time offset ---

bool COvCapISOAutoShutterTimeAutoValue::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!IsModeId(capabilityId) && !OneOf({kOvCapId_IsoControl, kOvCapId_ISOAutoShutterTime,
                                           kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode},
                                          capabilityId))
        return true;
    PropertyLinks& links = Links();
    // The shutter time must hold exactly 32, the automatic setting, and ISO control must be
    // nonzero; with any other shutter time the offset is not settable.
    const bool settable = links.SiblingValue(kOvCapId_IsoControl) != 0 &&
                          links.SiblingValue(kOvCapId_ISOAutoShutterTime) == kISOAutoShutterTimeAuto &&
                          links.SiblingValue(kOvCapId_MovRecInCardStatus) != 1 &&
                          links.SiblingValue(kOvCapId_SpotWBMode) != 1 && !ReadOnlyMode(links);
    if (GrantSet(*this, settable) && notify != 0) FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    return true;
}

// --- Class rows ---

std::span<const ClassRow> MovieSensitivityClassRows() {
    // Built once, on the first call, and kept for the life of the program, as the returned span
    // requires.
    static const ClassRow rows[] = {
        OwnClassRow<COvCapMovieSensitivity, kOvCapId_MovieSensitivity>(),
        OwnClassRow<COvCapMovieExposureComp, kOvCapId_MovieExposureComp>(),
        OwnClassRow<COvCapMovieISOControl, kOvCapId_MovieISOControl>(),
        OwnClassRow<COvCapMovieISOAutoHiLimit, kOvCapId_MovieISOAutoHiLimit>(),
        OwnClassRow<COvCapISOAutoShutterTimeAutoValue, kOvCapId_ISOAutoShutterTimeAutoValue>(),
    };
    return rows;
}

}  // namespace ov
