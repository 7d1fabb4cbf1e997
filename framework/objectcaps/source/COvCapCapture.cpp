/*
 * Starts a shot through the device control and keeps the start permission in step with related
 * settings. Initialize collects the control, ids, siblings and event sink, then computes the first
 * availability. Later, OnIDChanged reapplies IsUnavailable and edits the description's Start bit,
 * which Operation tests before it touches the camera. Operation checks the device status,
 * captures, and finally marks the external flash status, so its pointers must have been set by a
 * successful Initialize.
 */
#include "framework/objectcaps/source/COvCapCapture.h"
#include "contracts/CapabilityIds.h"

#include "framework/capability/CapabilityEvents.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/InterfaceIds.h"
#include "contracts/ErrorKinds.h"

namespace ov {

namespace {

constexpr SiblingRow kSiblings[] = {
    {kOvCapId_ExternalFlashStatus, kOvIID_TransInteger, false},  // set to 1 after a shot
    {kOvCapId_BatteryLevel, kOvIID_TransInteger, false},
    {kOvCapId_ShutterSpeed, kOvIID_TransInteger, true},
    {kOvCapId_LensInfo, kOvIID_TransInteger, false},
    {kOvCapId_SaveMedia, kOvIID_TransInteger, false},                    // goes with the capture command
    {kOvCapId_RetractableLensWarningStatus, kOvIID_TransBoolean, true},  // retractable lens not extended
    {kOvCapId_RawJpegTransferStatus, kOvIID_TransBoolean, false},
    {kOvCapId_CompressionLevel, kOvIID_TransInteger, false},
    {kOvCapId_SpotWBMode, kOvIID_TransInteger, true},
    {kOvCapId_MovieLogOutput, kOvIID_TransInteger, true},
    {kOvCapId_LiveViewStatus, kOvIID_TransInteger, true},
    {kOvCapId_LiveViewSelector, kOvIID_TransInteger, true},
    {kOvCapId_MovieScreenSize, kOvIID_TransInteger, true},
};

// The ids whose change can change availability.
constexpr u32 kWatched[] = {kOvCapId_ShutterSpeed,
                            kOvCapId_LiveViewStatus,
                            kOvCapId_MovieScreenSize,
                            kOvCapId_LiveViewSelector,
                            kOvCapId_MovieReleaseButton,
                            kOvCapId_SpotWBMode,
                            kOvCapId_RetractableLensWarningStatus,
                            kOvCapId_MovieLogOutput};

constexpr i32 kBulb = 777;
constexpr i32 kLongestSeconds = 30;
constexpr u32 kStatusGoOn = 1;  // bit of CheckDeviceStatus's flags: the shot may go on

// Exposure-time values that are codes, not a time.
bool IsExposureCode(i32 value) {
    // These values must be caught before the number is split into two halves, since they carry no
    // fraction.
    for (i32 code : {0, 555, 666, kBulb, 999, -999, -1}) {
        if (value == code) return true;
    }
    return false;
}

// Numerator in the upper 16 bits over denominator in the lower 16 bits.
bool IsLongerThan30Seconds(i32 value) {
    if (IsExposureCode(value)) return false;
    const u32 raw = static_cast<u32>(value);
    const u32 numerator = raw >> 16;
    const u32 denominator = raw & 0xFFFFu;
    if (denominator == 0) return false;  // no time at all
    // Multiplying avoids a division that would drop the fraction: 0x0145000A is 325/10, and 325 >
    // 300 makes it too long, while 0x001E0001 is 30/1 and exactly 30 seconds still passes. The
    // product stays below 2,000,000, so it cannot overflow.
    return numerator > static_cast<u32>(kLongestSeconds) * denominator;
}

}  // namespace

COvCapCapture::~COvCapCapture() {
    ReleaseInterface(ids_);
    ReleaseInterface(events_);
}

// The observer interface is answered here, and other ids go on to the base class.
i32 COvCapCapture::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_IDObserver) return Answer(static_cast<IOvIDObserver*>(this), out);
    return COvCapProcess::QueryInterface(iid, out);
}

bool COvCapCapture::Initialize() {
    control_ = LinkDeviceControl();
    if (control_ == nullptr) return false;
    ReleaseInterface(ids_);
    ids_ = QueryOwnerIds();
    if (ids_ == nullptr) return false;
    OvRef<IOvCapabilityManager> manager = QueryOwnerManager();
    if (!manager) return false;
    modelMask_ = manager->GetMask();
    // The siblings must be in place before the first availability check below, which reads their
    // values.
    if (!siblings_.Take(*manager.get(), kSiblings, this, Error())) return false;
    ReleaseInterface(events_);
    events_ = QueryAs<IOvEventProc>(manager->Find(kOvCapId_EventProc), kOvIID_EventProc);
    if (events_ == nullptr) return Fail(kOvErrorKind_Unexpected), false;
    SetDescription(CapabilityDescription{kOvCapId_Capture, 1, kOvTARNCapOperation_Start, 1017});
    // A watched id is passed so that the rule really runs; an unwatched one would return at once.
    // Flag 0 keeps this first computation from firing an event. The description has to be set
    // before, because the rule edits its visibility and operations.
    return OnIDChanged(kOvCapId_SpotWBMode, 0);
}

void COvCapCapture::Terminate() { siblings_.Release(); }

bool COvCapCapture::IsUnavailable() const {
    const i32 shutter = siblings_.Integer(kOvCapId_ShutterSpeed);
    if (shutter == kBulb || siblings_.Boolean(kOvCapId_RetractableLensWarningStatus)) return true;
    if (siblings_.Integer(kOvCapId_SpotWBMode) == 1 || siblings_.Integer(kOvCapId_MovieLogOutput) == 1) return true;
    if (IsLongerThan30Seconds(shutter)) return true;
    const i32 screen = siblings_.Integer(kOvCapId_MovieScreenSize);
    // The last rule needs all its parts together: with mask 2, live view on, selector 1 and screen
    // size 22 the shot is barred, but with mask 4 the same settings allow it.
    return (modelMask_ & 3u) != 0 && siblings_.Integer(kOvCapId_LiveViewStatus) != 0 &&
           siblings_.Integer(kOvCapId_LiveViewSelector) == 1 && (screen == 22 || screen == 23);
}

bool COvCapCapture::OnIDChanged(u32 capabilityId, u32 flag) {
    bool watched = false;
    for (u32 id : kWatched) watched = watched || id == capabilityId;
    if (!watched) return true;
    const CapabilityDescription& d = Description();
    u32 visibility = d.visibility;
    u32 operations = d.operations;
    // The read-only mark and the Start bit change as a pair, so the state shown to the host agrees
    // with what Operation accepts.
    if (IsUnavailable()) {
        visibility |= kOvCapVisibility_ReadOnlyNow;
        operations &= ~kOvTARNCapOperation_Start;
    } else {
        visibility &= ~kOvCapVisibility_ReadOnlyNow;
        operations |= kOvTARNCapOperation_Start;
    }
    // Stops repeated reports that alter nothing from firing the availability event.
    if (visibility == d.visibility && operations == d.operations) return true;
    SetVisibility(visibility);
    SetOperations(operations);
    if (flag != 0 && events_ != nullptr) events_->Fire(kOvCapEvent_AvailabilityChanged, kOvCapId_Capture);
    return true;
}

u32 COvCapCapture::Operation(u32 command, u32, TARNData, OvTask*) {
    if (command != kOvTARNCommand_CapStart || (Operations() & kOvTARNCapOperation_Start) == 0) {
        return Fail(kOvErrorKind_NotPermitted);
    }
    // Only a refusal that arrives during this start counts as done, not one left from an earlier one.
    Error().Set(kOvErrorKind_None, 0, 0);
    DeviceValueRecord status{};
    status.deviceId = static_cast<i32>(ids_->GetSourceId());
    // A failed status check is not final: if bit 0 of the returned flags is set, the capture goes
    // ahead, otherwise the start fails with the control's error.
    if (!control_->CheckDeviceStatus(&status) && (static_cast<u32>(status.value.current) & kStatusGoOn) == 0) {
        Error().CopyFrom(control_);
        return kOvStep_Failed;
    }
    DeviceValueRecord shot{};
    shot.deviceId = static_cast<i32>(ids_->GetSourceId());
    shot.thirdId = ids_->GetThirdId();
    // The save target is read at the moment of the shot, so a change since the last start takes
    // effect.
    shot.param1 = siblings_.Integer(kOvCapId_SaveMedia);
    if (!control_->Capture(&shot)) {
        // This capability's own error is tested before the control's error is copied over it;
        // after the copy, a refusal recorded here during the call could no longer be told apart.
        if (Error().GetCode() == kOvErrorKind_DeviceStateRefused) return kOvStep_Done;
        Error().CopyFrom(control_);
        const u32 kind = Error().GetCode();
        if (kind == kOvErrorKind_CaptureRefused || kind == kOvErrorKind_CaptureBusy) {
            // Keeps the kind but replaces the location and clears the extra value for these two
            // refusals.
            Error().Set(kind, OV_LOC(kOvUnit_SourceCaps), 0);
        }
        return ToleratedStep();
    }
    IOvTransInteger* flash = siblings_.IntegerOf(kOvCapId_ExternalFlashStatus);
    // Only a status of 0 is raised to 1, so a later shot neither writes it nor fires the event
    // again. The picture has already been requested by now, so an error here concerns the flash
    // status alone.
    if (flash != nullptr && flash->GetValue() == 0) {
        if (!flash->SetValue(1)) {
            Error().CopyFrom(flash);
            return ToleratedStep();
        }
        if (events_ != nullptr) events_->Fire(kOvCapEvent_ValueChanged, kOvCapId_ExternalFlashStatus);
    }
    return kOvStep_Done;
}

}  // namespace ov
