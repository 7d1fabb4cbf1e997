// clang-format off
// (data tables: one row per line)
// The siblings each property class of CamletB's factory needs moved from rest (every sibling 0) before it
// offers every operation of its catalogue row (CamletBCatalogue.h): alone with its siblings at rest, a class
// withholds the Set, Start or get array that its state does not permit. One row per class, by its
// capability id; a class without a row offers its row at rest (some once read, as a host reads them).
// Values without a name of their own say what they stand for.
#pragma once

#include "capabilities/bracketing/Bracketing.h"
#include "capabilities/whitebalance/COvCapWBMode.h"
#include "framework/objectcaps/liveview/LiveViewBinding.h"
#include "tests/capabilities/CatalogueRow.h"

namespace ov::proptest::catalogue {

namespace plover_state {
inline constexpr i32 kManualMode = 3;             // exposure mode
inline constexpr i32 kLiveViewOn = static_cast<i32>(kOvLiveViewStatus_On);
inline constexpr i32 kMovieLiveView = 1;          // live-view selector
inline constexpr i32 kLocked = 1;                 // camera lock
inline constexpr i32 kOn = 1;                     // a switch
inline constexpr i32 kShowing = 1;                // live-view picture status
inline constexpr i32 kLensFocus = 1;              // focus mode: neither 0 (none) nor 4 (no manual drive)
inline constexpr i32 kAutoIsoShutter = 32;        // the automatic-ISO shutter time the camera chooses itself
inline constexpr i32 kManualMicrophone = 5;       // movie microphone
inline constexpr i32 kChosenQualitySize = 3;      // a movie screen size whose image quality can be chosen
inline constexpr i32 kDelay3 = 3;                 // exposure delay
inline constexpr i32 kAutoArea = 2;               // focus-area mode "Auto"
inline constexpr i32 kEndedInLiveView = 1;        // a shooting mode the camera ends in still live view
inline constexpr i32 kWirelessOn = 1;             // wireless flash mode
inline constexpr i32 kWirelessOptical = 2;        // wireless flash mode beyond 1: optical channels
constexpr i32 Preset(u32 number) { return static_cast<i32>(WBModeOfPreset(number)); }  // WB mode
}  // namespace plover_state

inline constexpr OfferingState kCamletBOfferingStates[] = {
    {kOvCapId_ExposureMode, {{kOvCapId_LockCamera, plover_state::kLocked}}},
    {kOvCapId_ShutterSpeed, {{kOvCapId_ExposureMode, plover_state::kManualMode}}},
    {kOvCapId_Aperture, {{kOvCapId_ExposureMode, plover_state::kManualMode}}},
    {kOvCapId_WBBracketingStep, {{kOvCapId_BracketingVary, kOvBracketingVary_WhiteBalance}}},
    {kOvCapId_ISOAutoShutterTime, {{kOvCapId_IsoControl, plover_state::kOn}}},
    {kOvCapId_ISOAutoHiLimit, {{kOvCapId_IsoControl, plover_state::kOn}}},
    {kOvCapId_ContrastAF, {{kOvCapId_FocusMode, plover_state::kLensFocus}, {kOvCapId_LiveViewStatus, plover_state::kLiveViewOn}}},
    {kOvCapId_MFDriveStep, {{kOvCapId_FocusMode, plover_state::kLensFocus}, {kOvCapId_LiveViewStatus, plover_state::kLiveViewOn}}},
    {kOvCapId_MFDrive, {{kOvCapId_FocusMode, plover_state::kLensFocus}, {kOvCapId_LiveViewStatus, plover_state::kLiveViewOn}}},
    {kOvCapId_ContrastAFArea, {{kOvCapId_LiveViewStatus, plover_state::kLiveViewOn}}},
    {kOvCapId_GetLiveViewImage, {{kOvCapId_LiveViewStatus, plover_state::kLiveViewOn}, {kOvCapId_LiveViewImageStatus, plover_state::kShowing}}},
    {kOvCapId_WBTunePreset1, {{kOvCapId_WBMode, plover_state::Preset(1)}}},
    {kOvCapId_WBTunePreset2, {{kOvCapId_WBMode, plover_state::Preset(2)}}},
    {kOvCapId_WBTunePreset3, {{kOvCapId_WBMode, plover_state::Preset(3)}}},
    {kOvCapId_WBTunePreset4, {{kOvCapId_WBMode, plover_state::Preset(4)}}},
    {kOvCapId_WBTunePreset5, {{kOvCapId_WBMode, plover_state::Preset(5)}}},
    {kOvCapId_KLXBracketingType, {{kOvCapId_BracketingVary, kOvBracketingVary_KLX}}},
    {kOvCapId_MovRecInCardStatus, {{kOvCapId_LiveViewStatus, plover_state::kLiveViewOn}, {kOvCapId_LiveViewSelector, plover_state::kMovieLiveView}}},
    {kOvCapId_TerminateCapture, {{kOvCapId_ShootingMode, plover_state::kEndedInLiveView}}},
    {kOvCapId_ISOAutoShutterTimeAutoValue, {{kOvCapId_IsoControl, plover_state::kOn}, {kOvCapId_ISOAutoShutterTime, plover_state::kAutoIsoShutter}}},
    {kOvCapId_MovieImageQuality, {{kOvCapId_MovieScreenSize, plover_state::kChosenQualitySize}}},
    {kOvCapId_MovieRecMicrophoneValue, {{kOvCapId_MovieRecMicrophone, plover_state::kManualMicrophone}}},
    {kOvCapId_MovieShutterSpeed, {{kOvCapId_ExposureMode, plover_state::kManualMode}, {kOvCapId_LiveViewStatus, plover_state::kLiveViewOn}, {kOvCapId_LiveViewSelector, plover_state::kMovieLiveView}}},
    {kOvCapId_MovieAperture, {{kOvCapId_ExposureMode, plover_state::kManualMode}, {kOvCapId_LiveViewStatus, plover_state::kLiveViewOn}, {kOvCapId_LiveViewSelector, plover_state::kMovieLiveView}}},
    {kOvCapId_MovieExposureComp, {{kOvCapId_LiveViewStatus, plover_state::kLiveViewOn}, {kOvCapId_LiveViewSelector, plover_state::kMovieLiveView}}},
    {kOvCapId_KLXBracketingStep, {{kOvCapId_BracketingVary, kOvBracketingVary_KLX}}},
    {kOvCapId_WBTunePreset6, {{kOvCapId_WBMode, plover_state::Preset(6)}}},
    {kOvCapId_SpotWBMode, {{kOvCapId_LiveViewStatus, plover_state::kLiveViewOn}, {kOvCapId_LiveViewSelector, plover_state::kMovieLiveView}, {kOvCapId_LockCamera, plover_state::kLocked}, {kOvCapId_MovieWBMode, plover_state::Preset(1)}}},
    {kOvCapId_SpotWBMeasure, {{kOvCapId_SpotWBMode, plover_state::kOn}}},
    {kOvCapId_SpotWBChangeArea, {{kOvCapId_SpotWBMode, plover_state::kOn}}},
    {kOvCapId_SpotWBResultDispEnd, {{kOvCapId_LiveViewStatus, plover_state::kLiveViewOn}}},
    {kOvCapId_FlashISOAutoHighLimit, {{kOvCapId_IsoControl, plover_state::kOn}}},
    {kOvCapId_QKWirelessMultipleFlashMode, {{kOvCapId_QKWirelessMode, plover_state::kWirelessOn}}},
    {kOvCapId_OpticalMultipleFlashChannel, {{kOvCapId_QKWirelessMode, plover_state::kWirelessOptical}}},
    {kOvCapId_MovieWBTunePreset1, {{kOvCapId_MovieWBMode, plover_state::Preset(1)}}},
    {kOvCapId_MovieWBTunePreset2, {{kOvCapId_MovieWBMode, plover_state::Preset(2)}}},
    {kOvCapId_MovieWBTunePreset3, {{kOvCapId_MovieWBMode, plover_state::Preset(3)}}},
    {kOvCapId_MovieWBTunePreset4, {{kOvCapId_MovieWBMode, plover_state::Preset(4)}}},
    {kOvCapId_MovieWBTunePreset5, {{kOvCapId_MovieWBMode, plover_state::Preset(5)}}},
    {kOvCapId_MovieWBTunePreset6, {{kOvCapId_MovieWBMode, plover_state::Preset(6)}}},
    {kOvCapId_FlickerReductionSetting, {{kOvCapId_ExposureDelayEx, plover_state::kDelay3}}},
    {kOvCapId_SaveCameraSetting, {{kOvCapId_LockCamera, plover_state::kLocked}}},
    {kOvCapId_MovieLogSetting, {{kOvCapId_HDMIOutputDataDepth, plover_state::kOn}}},
    {kOvCapId_CountUpMethod, {{kOvCapId_RecordTimeCodes, plover_state::kOn}}},
    {kOvCapId_DropFrame, {{kOvCapId_RecordTimeCodes, plover_state::kOn}}},
    {kOvCapId_TimeCodeOrigin, {{kOvCapId_RecordTimeCodes, plover_state::kOn}}},
    {kOvCapId_TrackingAFArea, {{kOvCapId_LiveViewStatus, plover_state::kLiveViewOn}, {kOvCapId_FocusAreaMode, plover_state::kAutoArea}}},
};

}  // namespace ov::proptest::catalogue
