#include "capabilities/flashsettings/WirelessFlashSettings.h"

#include <algorithm>
#include <iterator>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/UnsignedWithDefault.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

// What a setting's Set needs (all of its bits must hold; none: Set never changes).
enum WirelessNeed : u16 {
    kSettable = 1 << 0,            // the camera's settable flag of the last read
    kListed = 1 << 1,              // the camera listed values (else also shown unavailable)
    kReported = 1 << 2,            // the camera reports a channel (else also shown unavailable)
    kSpotOff = 1 << 3,             // spot white balance is not measured (not 1)
    kSpotZero = 1 << 4,            // spot white balance reads 0
    kRecordingZero = 1 << 5,       // recording to the card reads 0
    kWirelessOn = 1 << 6,          // the wireless mode is not 0
    kWirelessBeyondOne = 1 << 7,   // the wireless mode is neither 0 nor 1
    kFlashReady = 1 << 8,          // the flash status is not 2
    kNotMovieLiveView = 1 << 9,    // not (movie live view selected and live view on)
};

// The one event after a sibling changed the Set bit or the visibility.
enum class SiblingEvent : u8 {
    None,
    Availability,                // 267
    Capability,                  // 4
    VisibilityElseAvailability,  // 4 for a visibility change, else 267
};

// The events of a camera change report.
enum class ChangeReportStyle : u8 {
    None,
    CameraList,           // list: 4; availability and value: 4; availability: 267; value: 6 (observers told)
    MultipleFlash,        // list: 4; value or Set: 4 with a visibility change, 6 for the value alone, else 267;
                          // else visibility: 4
    ListOrValue,          // list: 4; else value: 6
    SetOrValue,           // Set: 4; else value: 6
    AvailabilityOrValue,  // Set: 267 with the value unchanged, else 4; else value: 6
    ValueOnly,            // value: 6 (the read itself reports availability)
};

struct WirelessSettingRow {
    u32 capabilityId;
    u16 needs;
    SiblingEvent siblingEvent;
    ChangeReportStyle report;
    bool emptyListAsZero;  // the camera's lists: an empty one shows 0 alone, and a failed first read fails
};

namespace {

constexpr u16 kPinAndEntryNeeds = kSettable | kSpotZero | kRecordingZero;

constexpr WirelessSettingRow kWirelessRows[] = {
    {kOvCapId_QKWirelessMode, kSettable | kListed | kSpotOff | kNotMovieLiveView, SiblingEvent::Availability,
     ChangeReportStyle::CameraList, true},
    {kOvCapId_QKWirelessMultipleFlashMode, kListed | kSettable | kSpotOff | kWirelessOn | kNotMovieLiveView,
     SiblingEvent::VisibilityElseAvailability, ChangeReportStyle::MultipleFlash, true},
    {kOvCapId_QKIntegrationFlashReady, 0, SiblingEvent::None, ChangeReportStyle::ListOrValue, false},
    {kOvCapId_OpticalMultipleFlashChannel,
     kReported | kSettable | kWirelessBeyondOne | kSpotOff | kNotMovieLiveView, SiblingEvent::Capability,
     ChangeReportStyle::ValueOnly, false},
    {kOvCapId_QKSettingMemberLock, kSettable | kSpotOff | kFlashReady | kNotMovieLiveView, SiblingEvent::Capability,
     ChangeReportStyle::SetOrValue, false},
    {kOvCapId_WirelessZNXEntryMode, kPinAndEntryNeeds, SiblingEvent::Availability,
     ChangeReportStyle::AvailabilityOrValue, false},
    {kOvCapId_QKPINCode, kPinAndEntryNeeds, SiblingEvent::Availability, ChangeReportStyle::AvailabilityOrValue, false},
    {kOvCapId_FlashRangeDisplay, 0, SiblingEvent::None, ChangeReportStyle::None, false},
};

const WirelessSettingRow& RowOf(u32 capabilityId) {
    for (const WirelessSettingRow& row : kWirelessRows) {
        if (row.capabilityId == capabilityId) return row;
    }
    return kWirelessRows[std::size(kWirelessRows) - 1];  // the class rows name only the ids above
}

constexpr i32 kMovieLiveView = 1;       // the live-view selector's movie setting
constexpr i32 kFlashNotReady = 2;       // the flash status of no unit, or one not ready
constexpr u32 kNoChannel = 255;         // the optical channel the camera reports while it has none
constexpr u32 kFirstChannel = 1;
constexpr u32 kLastChannel = 4;

// What the camera said of the setting at its last read.
struct CameraState {
    bool settable = true;
    bool listed = true;
    bool reported = true;
};

bool Allows(u16 needs, const PropertyLinks& links, CameraState camera) {
    auto has = [needs](u16 need) { return (needs & need) != 0; };
    const i32 spot = links.SiblingValue(kOvCapId_SpotWBMode);
    const i32 wireless = links.SiblingValue(kOvCapId_QKWirelessMode);
    if (has(kSettable) && !camera.settable) return false;
    if (has(kListed) && !camera.listed) return false;
    if (has(kReported) && !camera.reported) return false;
    if (has(kSpotOff) && spot == 1) return false;
    if (has(kSpotZero) && spot != 0) return false;
    if (has(kRecordingZero) && links.SiblingValue(kOvCapId_MovRecInCardStatus) != 0) return false;
    if (has(kWirelessOn) && wireless == 0) return false;
    if (has(kWirelessBeyondOne) && (wireless == 0 || wireless == 1)) return false;
    if (has(kFlashReady) && links.SiblingValue(kOvCapId_ExternalFlashStatus) == kFlashNotReady) return false;
    if (has(kNotMovieLiveView) && links.SiblingValue(kOvCapId_LiveViewSelector) == kMovieLiveView &&
        links.SiblingValue(kOvCapId_LiveViewStatus) != 0) {
        return false;
    }
    return true;
}

// The Set bit by the row, and the unavailable bit where the row ties it to what the camera reported.
PropertyChanges Reassess(COvCapBase& cap, const WirelessSettingRow& row, const PropertyLinks& links,
                         CameraState camera) {
    PropertyChanges changes;
    if (row.needs == 0) return changes;
    changes.operations = GrantSet(cap, Allows(row.needs, links, camera));
    if ((row.needs & (kListed | kReported)) != 0) {
        const u32 visibility = cap.Description().visibility;
        const bool hidden = ((row.needs & kListed) != 0 && !camera.listed) ||
                            ((row.needs & kReported) != 0 && !camera.reported);
        cap.SetVisibility(hidden ? visibility | kOvCapVisibility_ReadOnlyNow
                                 : visibility & ~kOvCapVisibility_ReadOnlyNow);
        changes.visibility = cap.Description().visibility != visibility;
    }
    return changes;
}

u32 SiblingEventOf(SiblingEvent kind, const PropertyChanges& c) {
    const bool availability = c.operations || c.visibility;
    switch (kind) {
    case SiblingEvent::Availability:
        return availability ? kOvCapEvent_AvailabilityChanged : 0;
    case SiblingEvent::Capability:
        return availability ? kOvCapEvent_DescriptionChanged : 0;
    case SiblingEvent::VisibilityElseAvailability:
        if (c.visibility) return kOvCapEvent_DescriptionChanged;
        return c.operations ? kOvCapEvent_AvailabilityChanged : 0;
    case SiblingEvent::None:
        break;
    }
    return 0;
}

u32 ReportEventOf(ChangeReportStyle style, const PropertyChanges& c) {
    constexpr u32 k4 = kOvCapEvent_DescriptionChanged;
    constexpr u32 k6 = kOvCapEvent_ValueChanged;
    constexpr u32 k267 = kOvCapEvent_AvailabilityChanged;
    const bool availability = c.operations || c.visibility;
    switch (style) {
    case ChangeReportStyle::CameraList:
        if (c.list || (availability && c.value)) return k4;
        return availability ? k267 : (c.value ? k6 : 0);
    case ChangeReportStyle::MultipleFlash:
        if (c.list) return k4;
        if (c.value || c.operations) return c.visibility ? k4 : (c.operations ? k267 : k6);
        return c.visibility ? k4 : 0;
    case ChangeReportStyle::ListOrValue:
        return c.list ? k4 : (c.value ? k6 : 0);
    case ChangeReportStyle::SetOrValue:
        return c.operations ? k4 : (c.value ? k6 : 0);
    case ChangeReportStyle::AvailabilityOrValue:
        if (c.operations) return c.value ? k4 : k267;
        return c.value ? k6 : 0;
    case ChangeReportStyle::ValueOnly:
        return c.value ? k6 : 0;
    case ChangeReportStyle::None:
        break;
    }
    return 0;
}

// The automatic-ISO upper limit under flash: the values a model takes, and those its EV interval
// (thirds 0, halves 1) does not step on. Runs of {first, last, stride}.
struct ValueRun {
    u32 first;
    u32 last;
    u32 stride;
};
struct IsoLimitValues {
    std::span<const ValueRun> accepted;
    std::span<const ValueRun> refusedInThirds;
    std::span<const ValueRun> refusedInHalves;
};

constexpr u32 kModelMaskBit1 = 0x2;
constexpr i32 kEVIntervalThirds = 0;
constexpr i32 kEVIntervalHalves = 1;

constexpr ValueRun kAcceptedWithBit1[] = {{0, 28, 1}, {37, 41, 1}, {45, 45, 1}, {48, 51, 1}};
constexpr ValueRun kThirdsWithBit1[] = {{2, 26, 4}, {38, 38, 1}, {50, 50, 1}};
constexpr ValueRun kHalvesWithBit1[] = {{1, 27, 2}, {37, 39, 2}, {49, 51, 2}};
constexpr ValueRun kAcceptedWithoutBit1[] = {{0, 32, 1}, {37, 41, 1}, {45, 45, 1}};
constexpr ValueRun kThirdsWithoutBit1[] = {{2, 30, 4}, {38, 38, 1}};
constexpr ValueRun kHalvesWithoutBit1[] = {{1, 31, 2}, {37, 39, 2}};

constexpr IsoLimitValues kIsoLimitWithBit1{kAcceptedWithBit1, kThirdsWithBit1, kHalvesWithBit1};
constexpr IsoLimitValues kIsoLimitWithoutBit1{kAcceptedWithoutBit1, kThirdsWithoutBit1, kHalvesWithoutBit1};

bool InRuns(std::span<const ValueRun> runs, u32 value) {
    return std::any_of(runs.begin(), runs.end(), [value](const ValueRun& run) {
        return value >= run.first && value <= run.last && (value - run.first) % run.stride == 0;
    });
}

}  // namespace

// ---- the camera's lists ----

COvCapWirelessCameraList::COvCapWirelessCameraList(const PropertyClassDescriptor& descriptor)
    : COvPropertyCap(descriptor), row_(RowOf(descriptor.capabilityId)) {
    SetCachedValue(static_cast<u32>(descriptor.initial.value));  // the raw value before any read
}

bool COvCapWirelessCameraList::Refresh(PropertyChanges& changes) {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    const std::vector<u32> before = Values();
    const u32 raw = CachedValue();
    RefreshList(record);  // raw value 0 (and 0's index) when the camera's value is not listed
    noList_ = row_.emptyListAsZero && ListSize() == 0;
    if (noList_) {
        Values().assign(1, 0);
        SetCurrentIndex(0);
        SetDefaultIndex(0);
        SetCachedValue(0);
    }
    changes.list = before != Values();
    changes.value = raw != CachedValue();
    return true;
}

bool COvCapWirelessCameraList::InitialRefresh() {
    PropertyChanges ignored;
    return Refresh(ignored) || !row_.emptyListAsZero;
}

bool COvCapWirelessCameraList::ReportChange(u32 notify) {
    PropertyChanges changes;
    if (!Refresh(changes)) return false;
    const PropertyChanges availability = Reassess(*this, row_, Links(), {SettableFlag() == 1, !noList_, true});
    changes.operations = availability.operations;
    changes.visibility = availability.visibility;
    if (row_.report == ChangeReportStyle::CameraList && changes.value && !NotifyObservers()) return false;
    const u32 event = ReportEventOf(row_.report, changes);
    if (notify != 0 && event != 0) FireEvent(event, CapabilityId());
    return true;
}

bool COvCapWirelessCameraList::TakePushed(i32) { return ReportChange(1); }

bool COvCapWirelessCameraList::OnIDChanged(u32 capabilityId, u32 notify) {
    // The multiple-flash mode follows the wireless mode by reading its own list again.
    if (capabilityId == kOvCapId_QKWirelessMode && row_.report == ChangeReportStyle::MultipleFlash) {
        return ReportChange(notify);
    }
    if (row_.needs == 0 || !Links().Watches(capabilityId)) return true;
    const u32 event =
        SiblingEventOf(row_.siblingEvent, Reassess(*this, row_, Links(), {SettableFlag() == 1, !noList_, true}));
    if (notify != 0 && event != 0) FireEvent(event, CapabilityId());
    return true;
}

// ---- fixed lists ----

COvCapWirelessFixedList::COvCapWirelessFixedList(const PropertyClassDescriptor& descriptor)
    : COvPropertyCap(descriptor), row_(RowOf(descriptor.capabilityId)) {
    SetCachedValue(static_cast<u32>(descriptor.initial.value));  // the raw value before any read
}

bool COvCapWirelessFixedList::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    SetSettableFlag(static_cast<u8>(record.list.getSet));
    u32 value = static_cast<u32>(record.list.current);
    if ((row_.needs & kReported) == 0) {
        if (IndexOf(value) >= ListSize()) value = 0;
        SetCurrentIndex(IndexOf(value));
        SetCachedValue(value);
        return true;
    }
    // The optical channel: while the camera reports none, the last shown channel stays; the change
    // of availability is told at once.
    cameraRaw_ = value;
    if (cameraRaw_ != kNoChannel) {
        value = value >= kFirstChannel && value <= kLastChannel ? value : kFirstChannel;
        SetCurrentIndex(IndexOf(value));
        SetCachedValue(value);
    }
    const PropertyChanges changes =
        Reassess(*this, row_, Links(), {SettableFlag() == 1, true, cameraRaw_ != kNoChannel});
    if (changes.operations || changes.visibility) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

bool COvCapWirelessFixedList::OnIDChanged(u32 capabilityId, u32 notify) {
    const CameraState camera{SettableFlag() == 1, true, cameraRaw_ != kNoChannel};
    if (capabilityId == kOvCapId_QKWirelessMode && (row_.needs & kReported) != 0) {
        // The optical channel reads the camera again when the wireless mode changes.
        const CapabilityDescription before = Description();
        const u32 raw = CachedValue();
        if (!ReadFromDevice()) return false;
        const bool availability =
            Description().operations != before.operations || Description().visibility != before.visibility;
        if (notify == 0) return true;
        if (availability) {
            FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
        } else if (CachedValue() != raw) {
            FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
        }
        return true;
    }
    if (row_.needs == 0 || !Links().Watches(capabilityId)) return true;
    const u32 event = SiblingEventOf(row_.siblingEvent, Reassess(*this, row_, Links(), camera));
    if (notify != 0 && event != 0) FireEvent(event, CapabilityId());
    return true;
}

bool COvCapWirelessFixedList::TakePushed(i32 value) {
    const u32 raw = CachedValue();
    if (row_.report == ChangeReportStyle::None) {
        // The range display takes the camera's value as it comes, when listed and new.
        const u32 index = IndexOf(static_cast<u32>(value));
        if (index >= ListSize() || index == CurrentIndex()) return true;
        SetCurrentIndex(index);
        SetCachedValue(static_cast<u32>(value));
        return NotifyObservers();
    }
    if (!ReadFromDevice()) return false;
    PropertyChanges changes;
    changes.value = CachedValue() != raw;
    if ((row_.needs & kReported) != 0) {
        changes.value = changes.value && cameraRaw_ != kNoChannel;
    } else {
        changes.operations = Reassess(*this, row_, Links(), {SettableFlag() == 1, true, true}).operations;
    }
    if (changes.value && !NotifyObservers()) return false;
    const u32 event = ReportEventOf(row_.report, changes);
    if (event != 0) FireEvent(event, CapabilityId());
    return true;
}

// ---- the PIN code ----

COvCapQKPINCode::COvCapQKPINCode(const PropertyClassDescriptor& descriptor)
    : COvPropertyCap(descriptor), row_(RowOf(descriptor.capabilityId)) {}

bool COvCapQKPINCode::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Links().Watches(capabilityId)) return true;
    const u32 event =
        SiblingEventOf(row_.siblingEvent, Reassess(*this, row_, Links(), {SettableFlag() == 1, true, true}));
    if (notify != 0 && event != 0) FireEvent(event, CapabilityId());
    return true;
}

bool COvCapQKPINCode::TakePushed(i32) {
    const u32 code = Current();
    if (!ReadFromDevice()) return false;
    PropertyChanges changes;
    changes.operations = Reassess(*this, row_, Links(), {SettableFlag() == 1, true, true}).operations;
    changes.value = Current() != code;
    if (changes.value && !NotifyObservers()) return false;
    const u32 event = ReportEventOf(row_.report, changes);
    if (event != 0) FireEvent(event, CapabilityId());
    return true;
}

// ---- the automatic-ISO upper limit ----

bool COvCapFlashISOAutoHighLimit::IsValueRefused(u32 value) {
    const IsoLimitValues& values = (Links().ModelMask() & kModelMaskBit1) != 0 ? kIsoLimitWithBit1 : kIsoLimitWithoutBit1;
    if (!InRuns(values.accepted, value)) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return true;
    }
    const i32 evInterval = Links().SiblingValue(kOvCapId_EVInterval);
    const bool refused = (evInterval == kEVIntervalThirds && InRuns(values.refusedInThirds, value)) ||
                         (evInterval == kEVIntervalHalves && InRuns(values.refusedInHalves, value));
    if (refused) Error().Set(kOvErrorKind_NotPermitted, Links().Location(__LINE__));
    return refused;
}

bool COvCapFlashISOAutoHighLimit::WriteToDevice() {
    if (IsValueRefused(Current())) return false;
    return COvPropertyCap::WriteToDevice();
}

// ---- class rows ----

std::span<const ClassRow> WirelessFlashSettingClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapFlashISOAutoHighLimit, kOvCapId_FlashISOAutoHighLimit>(),
        OwnClassRow<COvCapWirelessCameraList, kOvCapId_QKWirelessMode>(),
        OwnClassRow<COvCapWirelessCameraList, kOvCapId_QKWirelessMultipleFlashMode>(),
        OwnClassRow<COvCapWirelessFixedList, kOvCapId_WirelessZNXEntryMode>(),
        OwnClassRow<COvCapQKPINCode, kOvCapId_QKPINCode>(),
        OwnClassRow<COvCapWirelessFixedList, kOvCapId_OpticalMultipleFlashChannel>(),
        OwnClassRow<COvCapWirelessFixedList, kOvCapId_FlashRangeDisplay>(),
        OwnClassRow<COvCapWirelessFixedList, kOvCapId_QKSettingMemberLock>(),
        OwnClassRow<COvCapWirelessCameraList, kOvCapId_QKIntegrationFlashReady>(),
        OwnClassRow<COvCapUnsignedWithDefault, kOvCapId_ExposureCompFlashUsed>(),
    };
    return rows;
}

}  // namespace ov
