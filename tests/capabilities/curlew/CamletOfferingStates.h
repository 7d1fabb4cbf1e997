// clang-format off
// (data tables: one row per line)
// The siblings each property class of Camlet's factory needs moved from rest (every sibling 0) before it
// offers every operation of its catalogue row (CamletCatalogue.h): alone with its siblings at rest, a class
// withholds the Set, Start or get array that its state does not permit. One row per class, by its
// capability id; a class without a row offers its row at rest (some once read, as a host reads them).
// The continuous-shooting number's row gives its Set room: with the burst at rest it takes only 0.
// Values without a name of their own say what they stand for.
#pragma once

#include "capabilities/bracketing/Bracketing.h"
#include "capabilities/curlew/SetConditions.h"
#include "capabilities/exposure/COvCapShutterSpeed.h"
#include "tests/capabilities/CatalogueRow.h"

namespace ov::proptest::catalogue {

namespace curlew_state {
inline constexpr i32 kManualMode = 3;            // exposure mode
inline constexpr i32 kSceneMode = 14;            // exposure mode of the scenes
inline constexpr i32 kEffectsMode = 17;          // exposure mode of the effects
inline constexpr i32 kLiveViewOn = 1;            // this family's live-view status while it runs
inline constexpr i32 kOn = 1;                    // a switch
inline constexpr i32 kLensFocus = 1;             // focus mode: neither 0 (none) nor 4 (no manual drive)
inline constexpr i32 kManualMicrophone = 5;      // movie microphone
inline constexpr i32 kBurst = 9;                 // remaining burst (its default the number's limit)
inline constexpr i32 kLensWithOwnCorrection = 0x100000;  // lens type bit
inline constexpr i32 kBulb = static_cast<i32>(kOvShutterSpeed_Bulb);
inline constexpr i32 kAutoIsoShutter = curlew::kISOAutoShutterTimeAuto;
}  // namespace curlew_state

inline constexpr OfferingState kCamletOfferingStates[] = {
    {kOvCapId_ShutterSpeed, {{kOvCapId_ExposureMode, curlew_state::kManualMode}}},
    {kOvCapId_Aperture, {{kOvCapId_ExposureMode, curlew_state::kManualMode}}},
    {kOvCapId_ContinuousShootingNum, {{kOvCapId_RemainContinuousShooting, curlew_state::kBurst}}},
    {kOvCapId_AEBracketingStep, {{kOvCapId_EnableBracketing, curlew_state::kOn}, {kOvCapId_BracketingVary, kOvBracketingVary_AE}}},
    {kOvCapId_WBBracketingStep, {{kOvCapId_EnableBracketing, curlew_state::kOn}, {kOvCapId_BracketingVary, kOvBracketingVary_WhiteBalance}}},
    {kOvCapId_ISOAutoShutterTime, {{kOvCapId_IsoControl, curlew_state::kOn}}},
    {kOvCapId_ISOAutoHiLimit, {{kOvCapId_IsoControl, curlew_state::kOn}}},
    {kOvCapId_LiveViewImageZoomRate, {{kOvCapId_LiveViewStatus, curlew_state::kLiveViewOn}}},
    {kOvCapId_ContrastAF, {{kOvCapId_FocusMode, curlew_state::kLensFocus}, {kOvCapId_LiveViewStatus, curlew_state::kLiveViewOn}}},
    {kOvCapId_MFDriveStep, {{kOvCapId_FocusMode, curlew_state::kLensFocus}, {kOvCapId_LiveViewStatus, curlew_state::kLiveViewOn}}},
    {kOvCapId_MFDrive, {{kOvCapId_FocusMode, curlew_state::kLensFocus}, {kOvCapId_LiveViewStatus, curlew_state::kLiveViewOn}}},
    {kOvCapId_ContrastAFArea, {{kOvCapId_LiveViewStatus, curlew_state::kLiveViewOn}}},
    {kOvCapId_GetLiveViewImage, {{kOvCapId_LiveViewStatus, curlew_state::kLiveViewOn}}},
    {kOvCapId_AutoDistortion, {{kOvCapId_LensType, curlew_state::kLensWithOwnCorrection}}},
    {kOvCapId_SceneMode, {{kOvCapId_ExposureMode, curlew_state::kSceneMode}}},
    {kOvCapId_MovRecInCardStatus, {{kOvCapId_LiveViewStatus, curlew_state::kLiveViewOn}}},
    {kOvCapId_TerminateCapture, {{kOvCapId_ExposureMode, curlew_state::kManualMode}, {kOvCapId_ShutterSpeed, curlew_state::kBulb}}},
    {kOvCapId_EffectMode, {{kOvCapId_ExposureMode, curlew_state::kEffectsMode}}},
    {kOvCapId_ISOAutoShutterTimeAutoValue, {{kOvCapId_IsoControl, curlew_state::kOn}, {kOvCapId_ISOAutoShutterTime, curlew_state::kAutoIsoShutter}}},
    {kOvCapId_MovieRecMicrophoneValue, {{kOvCapId_MovieRecMicrophone, curlew_state::kManualMicrophone}}},
};

}  // namespace ov::proptest::catalogue
