#pragma once
// The families of property classes with behaviour of their own. Each family file (the classes of
// one part of the catalogue) exports one span of class rows; the class table walks the list below.
// A new family adds one declaration and one list entry, both in alphabetical order, so that families
// added side by side land on different lines.
#include <span>

#include "capabilities/skeleton/OwnClassRows.h"

namespace ov {

std::span<const ClassRow> AsyncCaptureClassRows();   // capture/: asynchronous capture, device ready
std::span<const ClassRow> BracketingClassRows();     // bracketing/: enable, frames, steps, KLX setting, count
std::span<const ClassRow> CameraActionClassRows();  // camera/: dust reference, camera lock, menu bank
std::span<const ClassRow> CameraMaintenanceClassRows();  // maintenance/: pixel mapping, saving settings
std::span<const ClassRow> DramImageClassRows();       // memory/: current item, camera-memory deletion
std::span<const ClassRow> EnumeratedExposureClassRows();  // exposure/: the F0 manual
std::span<const ClassRow> EnumeratedSettingClassRows();  // enumerated/: camera lists of the third group
std::span<const ClassRow> ExposureBaseAndLockClassRows();  // exposure/: exposure-base tuning, delay, metering, locks
std::span<const ClassRow> ExposureProgramClassRows();     // exposure/: mode, program shift, compensation, status
std::span<const ClassRow> ExposureValueClassRows();   // exposure/: shutter speed, aperture
std::span<const ClassRow> FlashClassRows();           // flash/: flash compensation and status
std::span<const ClassRow> FlashUnitRecordClassRows();  // flashunits/: wireless flash-unit records, test firing
std::span<const ClassRow> FocusClassRows();           // focus/: AF-area priorities, focus-area mode, focal length
std::span<const ClassRow> FocusDriveClassRows();      // focus/: AF capture, contrast AF, manual drive
std::span<const ClassRow> HighDynamicRangeClassRows();  // hdr/: HDR settings, highlight brightness, KLX step
std::span<const ClassRow> ImageSizeClassRows();       // imagesize/: JPEG and RAW picture sizes
std::span<const ClassRow> LensAndFlashUnitClassRows();  // lens/: lens text, Fmm manual, flash unit
std::span<const ClassRow> LensAndLockSettingClassRows();  // lens/: lens type and number, locks, angle
std::span<const ClassRow> MovieAfClassRows();        // movieaf/: movie AF speed and tracking sensitivity
std::span<const ClassRow> MovieCaptureSettingClassRows();  // moviesettings/: dynamic range, attenuator, file type, ...
std::span<const ClassRow> MovieExposureValueClassRows();  // exposure/: movie shutter speed, aperture
std::span<const ClassRow> MovieRecInCardClassRows();  // recording/: recording to the card
std::span<const ClassRow> MovieRecordingSettingClassRows();  // movie/: quality, frames, sound level, zone, wind noise
std::span<const ClassRow> MovieScreenAndMicrophoneClassRows();  // movie/: screen size, microphone
std::span<const ClassRow> MovieSensitivityClassRows();  // movie/: sensitivity, compensation, ISO settings
std::span<const ClassRow> MovieWhiteBalanceClassRows();  // moviewb/: movie mode, tunes, presets
std::span<const ClassRow> OwnerTextClassRows();       // owner/: artist, copyright
std::span<const ClassRow> PictureClassRows();         // picture/: custom style deletion, dynamic range, raw compression
std::span<const ClassRow> PictureStyleClassRows();     // imagetone/: picture-style data, movie styles
std::span<const ClassRow> PreCaptureAndResetClassRows();  // precapture/: pre-capture, custom-setting and file-number resets
std::span<const ClassRow> SensitivityClassRows();     // exposure/: sensitivity, automatic-ISO high limit
std::span<const ClassRow> ShutterAndSlotSettingClassRows();  // moviesettings/: shutter, stabilisation, slot, ...
std::span<const ClassRow> ShootingSettingClassRows();  // shooting/: shooting and noise reduction
std::span<const ClassRow> SlotAndLiveViewClassRows();  // liveview/: slot-2 saving, live-view selection, status values
std::span<const ClassRow> SpotWhiteBalanceClassRows();  // whitebalance/: spot white balance, reset, auto type
std::span<const ClassRow> StorageSettingClassRows();  // storage/: shooting, storage, lens-correction, clock
std::span<const ClassRow> TerminateCaptureClassRows();  // capture/: capture termination
std::span<const ClassRow> TimeCodeClassRows();        // timecode/: the time-code origin
std::span<const ClassRow> TrackingAndLensDataClassRows();  // tracking/: subject tracking, manual lens data
std::span<const ClassRow> UserCommentClassRows();     // comment/: user comment and its enable flag
std::span<const ClassRow> UserModeClassRows();        // usermode/: user settings 1 to 3
std::span<const ClassRow> WhiteBalanceClassRows();    // whitebalance/: mode, tunes, presets
std::span<const ClassRow> WirelessFlashSettingClassRows();  // flashsettings/: wireless flash settings, flash ISO limit

using PropertyClassFamily = std::span<const ClassRow> (*)();
inline constexpr PropertyClassFamily kPropertyClassFamilies[] = {
    &AsyncCaptureClassRows,
    &BracketingClassRows,
    &CameraActionClassRows,
    &CameraMaintenanceClassRows,
    &DramImageClassRows,
    &EnumeratedExposureClassRows,
    &EnumeratedSettingClassRows,
    &ExposureBaseAndLockClassRows,
    &ExposureProgramClassRows,
    &ExposureValueClassRows,
    &FlashClassRows,
    &FlashUnitRecordClassRows,
    &FocusClassRows,
    &FocusDriveClassRows,
    &HighDynamicRangeClassRows,
    &ImageSizeClassRows,
    &LensAndFlashUnitClassRows,
    &LensAndLockSettingClassRows,
    &MovieAfClassRows,
    &MovieCaptureSettingClassRows,
    &MovieExposureValueClassRows,
    &MovieRecInCardClassRows,
    &MovieRecordingSettingClassRows,
    &MovieScreenAndMicrophoneClassRows,
    &MovieSensitivityClassRows,
    &MovieWhiteBalanceClassRows,
    &OwnerTextClassRows,
    &PictureClassRows,
    &PictureStyleClassRows,
    &PreCaptureAndResetClassRows,
    &SensitivityClassRows,
    &ShutterAndSlotSettingClassRows,
    &ShootingSettingClassRows,
    &SlotAndLiveViewClassRows,
    &SpotWhiteBalanceClassRows,
    &StorageSettingClassRows,
    &TerminateCaptureClassRows,
    &TimeCodeClassRows,
    &TrackingAndLensDataClassRows,
    &UserCommentClassRows,
    &UserModeClassRows,
    &WhiteBalanceClassRows,
    &WirelessFlashSettingClassRows,
};

}  // namespace ov
