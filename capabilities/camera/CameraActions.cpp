/*
 * Carries out the dust reference capture and the camera lock, and keeps the capture's Start in
 * line with its siblings. A capture passes a chain of checks, each of which can end the call,
 * before the command reaches the camera. Acceptance leads on to the flash status, refusal to a
 * judgement of the error kind. OnIDChanged works beside this path and sets the Start bit that
 * Operation tests first. The lock stores the wanted value, sends it and puts the old one back if
 * the camera refuses.
 */
#include "capabilities/camera/CameraActions.h"

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/exposure/COvCapShutterSpeed.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/HostData.h"
#include "contracts/ErrorKinds.h"

namespace ov {

namespace {

// A refused dust capture: kOvErrorKind_BulbRefused when the shutter is at bulb; the camera's own two
// refusals (kOvErrorKind_CaptureRefused, kOvErrorKind_CaptureBusy) the capability reports at its own location.

// A sibling state that makes the dust capture unavailable: the sibling's value, masked, equals
// `value` (or differs from it, with `whenDifferent`).
struct DustCaptureBlocker {
    u32 capabilityId;
    u32 mask;
    u32 value;
    bool whenDifferent;
};
constexpr u32 kAll = 0xFFFFFFFFu;
// One matching row is enough to block. The lens type is masked so that a single flag is tested
// whatever its other bits hold; the HDR row is inverted, so each mode other than 0 blocks.
constexpr DustCaptureBlocker kDustCaptureBlockers[] = {
    {kOvCapId_LensInfo, kAll, static_cast<u32>(kOvLensStatus_NoLensData), false},  // no lens data
    {kOvCapId_LiveViewSelector, kAll, 1, false},
    {kOvCapId_ShutterSpeed, kAll, kOvShutterSpeed_Time, false},
    {kOvCapId_RetractableLensWarningStatus, kAll, 1, false},
    {kOvCapId_SpotWBMode, kAll, 1, false},
    {kOvCapId_MovieLogOutput, kAll, 1, false},
    {kOvCapId_LensType, kOvLensType_Flag1000, kOvLensType_Flag1000, false},
    {kOvCapId_HDRMode, kAll, 0, true},
};

constexpr CapCommandRule kLockSetRule[] = {
    {kOvTARNCommand_CapSet, DataTypeBits(kOvTARNDataType_Boolean, kOvTARNDataType_BooleanPtr)},
};

}  // namespace

// --- Dust reference capture ---

u32 COvCapCaptureDustImage::Refuse(u32 kind, u32 line) {
    // The line is the caller's, so the reported location points to the check that failed and not
    // to this helper.
    Error().Set(kind, Links().Location(line));
    return kOvStep_Failed;
}

u32 COvCapCaptureDustImage::Operation(u32 command, u32, TARNData, OvTask*) {
    if (command != kOvTARNCommand_CapStart || (Operations() & kOvTARNCapOperation_Start) == 0)
        return Refuse(kOvErrorKind_NotPermitted, __LINE__);
    PropertyLinks& links = Links();
    // Both are needed further down: the third id is fetched through Ids() without another test.
    if (links.Control() == nullptr || links.Ids() == nullptr) return Refuse(kOvErrorKind_Unexpected, __LINE__);

    // Status bit 0 alone does not stop the capture.
    if (!links.StatusPermitsCommand(*this)) return kOvStep_Failed;
    // Bulb is not among the blockers, so Start remains offered and the refusal comes here with a
    // kind of its own. The time setting is in the table and has already withdrawn Start.
    if (links.SiblingValue(kOvCapId_ShutterSpeed) == static_cast<i32>(kOvShutterSpeed_Bulb))
        return Refuse(kOvErrorKind_BulbRefused, __LINE__);

    DeviceValueRecord record = links.Request();
    record.thirdId = links.Ids()->GetThirdId();
    record.param1 = links.SiblingValue(kOvCapId_SaveMedia);  // the media, zero-extended: param2 stays 0
    if (!links.CallDevice(*this, CameraCommand::CaptureDustImage, record)) return CaptureRefused();
    return MarkFlashFired();
}

u32 COvCapCaptureDustImage::CaptureRefused() {
    // The device control's error was copied before anything is judged: a kind left over from an
    // earlier command must not decide this one.
    const u32 kind = Error().GetCode();
    // A refusal over the device's state counts as a finished step, so the host sees no failure.
    // Kinds not handled here fail with the camera's error left as it is.
    if (kind == kOvErrorKind_DeviceStateRefused) return kOvStep_Done;
    if (kind == kOvErrorKind_CaptureRefused || kind == kOvErrorKind_CaptureBusy) {
        return Refuse(kind, __LINE__);
    }
    return kOvStep_Failed;
}

u32 COvCapCaptureDustImage::MarkFlashFired() {
    PropertyLinks& links = Links();
    if (links.SiblingValue(kOvCapId_ExternalFlashStatus) != 0) return kOvStep_Done;
    // The cast is unchecked: the capability registered under this id has to be an IOvTransInteger.
    auto* flash = static_cast<IOvTransInteger*>(links.Sibling(kOvCapId_ExternalFlashStatus));
    if (flash == nullptr) return kOvStep_Done;
    if (!flash->SetValue(1)) {
        // The camera has already accepted the capture at this point. The flash's error is copied
        // so that this command can report it, and a device state refusal still ends as done.
        Error().CopyFrom(flash);
        return Error().GetCode() == kOvErrorKind_DeviceStateRefused ? kOvStep_Done : kOvStep_Failed;
    }
    // Fired under the flash status id, because that value changed and not this capability's.
    if (IOvEventProc* sink = EventSink()) sink->Fire(kOvCapEvent_ValueChanged, kOvCapId_ExternalFlashStatus);
    return kOvStep_Done;
}

bool COvCapCaptureDustImage::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    if (!links.Watches(capabilityId)) return true;
    // The result is built from the whole table and not just from the sibling that reported, so one
    // blocker going away cannot restore Start while another still holds.
    bool blocked = false;
    for (const DustCaptureBlocker& b : kDustCaptureBlockers) {
        const bool equal = (static_cast<u32>(links.SiblingValue(b.capabilityId)) & b.mask) == b.value;
        // For HDR mode 2 the comparison with 0 is false and whenDifferent is true, so the row
        // blocks; for mode 0 both are true and it does not.
        blocked = blocked || equal != b.whenDifferent;
    }
    // Copied before the two setters run, since the comparison below needs the old operations and
    // visibility.
    const CapabilityDescription before = Description();
    SetOperations(blocked ? before.operations & ~kOvTARNCapOperation_Start
                          : before.operations | kOvTARNCapOperation_Start);
    SetVisibility(blocked ? before.visibility | kOvCapVisibility_ReadOnlyNow
                          : before.visibility & ~kOvCapVisibility_ReadOnlyNow);
    PropertyChanges changes;
    changes.operations = Operations() != before.operations;
    changes.visibility = Description().visibility != before.visibility;
    SendChangeEvents(EventSink(), Descriptor(), changes, notify);
    return true;
}

// --- Camera lock ---

u32 COvCapLockCamera::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    if (command != kOvTARNCommand_CapSet) return COvPropertyCap::Operation(command, dataType, data, task);
    // The type must be checked before the next step, which treats each type other than the plain
    // boolean as a pointer to read from.
    if (!CheckCommand(kLockSetRule, command, dataType, data)) return kOvStep_Failed;
    const u8 byte = dataType == kOvTARNDataType_Boolean ? HostByte(data) : ReadHost<u8>(data);
    // Only 1 means lock; another byte such as 2 unlocks.
    const bool value = byte == 1;
    const bool old = Current();
    // Must precede the write: WriteToDevice takes both the command and the value it sends from
    // Current().
    SetCurrent(value);
    if (!WriteToDevice()) {
        SetCurrent(old);
        // The old value is back whatever this answers, so even a tolerated refusal leaves the lock
        // shown as before.
        return ToleratedStep();
    }
    // Observers are told only after the camera accepted. One that refuses fails the call, but the
    // new lock state stays on both sides.
    if (value != old && !NotifyObservers()) return kOvStep_Failed;
    return kOvStep_Done;
}

bool COvCapLockCamera::ReadFromDevice() {
    IOvRM5DeviceControl* control = Links().Control();
    if (control == nullptr) {
        Error().Set(kOvErrorKind_Unexpected, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord record = Links().Request();
    if (!control->GetLockCamera(&record)) {
        Error().CopyFrom(control);
        return false;
    }
    SetCurrent(record.value.current > 0);
    return true;
}

bool COvCapLockCamera::WriteToDevice() {
    DeviceValueRecord record = Links().Request();
    record.value.current = Current() ? 1 : 0;
    return Links().CallDevice(*this, Current() ? CameraCommand::LockCamera : CameraCommand::UnlockCamera, record);
}

// --- Class rows ---

std::span<const ClassRow> CameraActionClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapCaptureDustImage, kOvCapId_CaptureDustImage>(),
        OwnClassRow<COvCapLockCamera, kOvCapId_LockCamera>(),
        OwnClassRow<COvCapResetMenuBank, kOvCapId_ResetMenuBank>(),
    };
    return rows;
}

}  // namespace ov
