// clang-format off
// (data tables: one row per line)
#pragma once
// The capability that a change of each property announces, one row per property index in index order:
// X(property, capability), None where a change announces nothing.
#include "device/curlew/property/PropertyTable.h"
#include "contracts/CapabilityIds.h"
#include <cstdint>
#include <optional>

#define OV_CAMLET_PROPERTY_CHANGE_IDS(X) \
    X(ImageSize, ImageSize) \
    X(CompressionSetting, CompressionLevel) \
    X(WhiteBalance, WBMode) \
    X(ExposureIndex, Sensitivity) \
    X(ResetMenuBank, None) \
    X(WBTuneAuto, WBTuneAuto) \
    X(WBTuneIncandescent, WBTuneIncandescent) \
    X(WBFluorescentType, WBFluorescentType) \
    X(WBTuneFluorescent, WBTuneFluorescent) \
    X(WBTuneSunny, WBTuneSunny) \
    X(WBTuneFlash, WBTuneFlash) \
    X(WBTuneCloudy, WBTuneCloudy) \
    X(WBTuneShade, WBTuneShade) \
    X(WBPresetNumber, WBMode) \
    X(ImageColorSpace, ImageColorSpace) \
    X(IsoControl, IsoControl) \
    X(NoiseReduction, NoiseReduction) \
    X(NoiseReductionHighISO, NoiseReductionHighISO) \
    X(CompressRAWBitMode, CompressRAWBitMode) \
    X(Imagetone, Imagetone) \
    X(Active_Tonalift, Active_Tonalift) \
    X(ISOAutoShutterTime, ISOAutoShutterTime) \
    X(ISOAutoHiLimit, ISOAutoHiLimit) \
    X(MovieScreenSize, MovieScreenSize) \
    X(MovieRecMicrophone, MovieRecMicrophone) \
    X(SensitivityAuto, Sensitivity) \
    X(AutoDistortion, AutoDistortion) \
    X(HDRMode, HDRMode) \
    X(SceneMode, SceneMode) \
    X(EffectMode, EffectMode) \
    X(MovieManualSetting, MovieManualSetting) \
    X(MovieImageQuality, MovieImageQuality) \
    X(MovieRecMicrophoneValue, MovieRecMicrophoneValue) \
    X(MovieWindNoiseReduction, MovieWindNoiseReduction) \
    X(ISOAutoShutterTimeAutoValue, ISOAutoShutterTimeAutoValue) \
    X(VignetteControl, VignetteControl) \
    X(AFModeAtLiveView, AFModeAtLiveView) \
    X(FocusAreaMode, LiveViewAF) \
    X(EVInterval, EVInterval) \
    X(BracketingVary, BracketingVary) \
    X(AFcPriority, AFcPriority) \
    X(InternalFlxMode, InternalFlxMode) \
    X(AFAreaPoint, AFAreaPoint) \
    X(VideoMode, None) \
    X(UserComment, UserComment) \
    X(EnableComment, EnableComment) \
    X(CameraInclinationMode, CameraInclinationMode) \
    X(EnableCopyright, EnableCopyright) \
    X(ArtistName, ArtistName) \
    X(CopyrightInfo, CopyrightInfo) \
    X(ShutterSpeed, ShutterSpeed) \
    X(FlexibleProgram, FlexibleProgram) \
    X(FocusPreferredArea, FocusPreferredArea) \
    X(FNumber, Aperture) \
    X(ExposureMeteringMode, MeteringMode) \
    X(FlashMode, FlashMode) \
    X(ExposureProgramMode, ExposureMode) \
    X(ExposureBiasCompensation, ExposureComp) \
    X(StillCaptureMode, ShootingMode) \
    X(BurstNumber, ContinuousShootingNum) \
    X(FocusMeteringMode, FocusAreaMode) \
    X(EnableBracketing, EnableBracketing) \
    X(AEBracketingStep, AEBracketingStep) \
    X(AEBracketNum, BracketingType) \
    X(WBBracketingStep, WBBracketingStep) \
    X(WBBracketNum, BracketingType) \
    X(KLXBracketingType, KLXBracketingType) \
    X(LiveViewImageZoomRate, LiveViewImageZoomRate) \
    X(SaveMedia, SaveMedia) \
    X(AFMode, AFMode) \
    X(LiveViewImageSize, LiveViewImageSize) \
    X(RawJpegTransferStatus, None) \
    X(WBGainD025, WBGainRed) \
    X(WBGainD026, WBGainRed) \
    X(LiveViewStatus, LiveViewStatus) \
    X(CameraInclination, CameraInclination) \
    X(RemainContinuousShooting, RemainContinuousShooting) \
    X(RemainCountInMedia, RemainCountInMedia) \
    X(LockExposure, LockExposure) \
    X(LockFocus, LockFocus) \
    X(DeviceStatus, LensInfo) \
    X(FocalLength, FocalLength) \
    X(FocusMode, FocusMode) \
    X(BracketingCount, BracketingCount) \
    X(PowerSource, BatteryLevel) \
    X(BatteryLevel, BatteryLevel) \
    X(ExposureStatus, ExposureStatus) \
    X(ExposureStatusFlag, ExposureStatus) \
    X(InfoDisplayErrStatus, InfoDisplayErrStatus) \
    X(LiveViewProhibit, LiveViewProhibit) \
    X(MovRecInCardProhibit, MovRecInCardProhibit) \
    X(BlinkingStatus, BlinkingStatus) \
    X(ChangedImagetone, ChangedImagetone) \
    X(AutoSceneModeStatus, AutoSceneModeStatus) \
    X(ISOControlSensitivity, ISOControlSensitivity) \
    X(ExternalFlashStatusD120, ExternalFlashStatus) \
    X(ExternalFlashStatusD121, ExternalFlashStatus) \
    X(ExternalFlashStatusD122, ExternalFlashStatus) \
    X(ExternalFlashComp, ExternalFlashComp) \
    X(ExternalNewTypeFlashMode, ExternalNewTypeFlashMode) \
    X(InternalFlashStatusD1C0, InternalFlashStatus) \
    X(InternalFlashStatusD1C1, InternalFlashStatus) \
    X(InternalFlashComp, InternalFlashComp) \
    X(PropertyD12D, InternalFlxMode) \
    X(LensInfoD0E0, LensInfo) \
    X(LensInfoD0E1, LensInfo) \
    X(LensType, LensInfo) \
    X(FocalLengthMin, FocalLength) \
    X(FocalLengthMax, FocalLength) \
    X(LensMaxApertureMin, LensInfo) \
    X(LensMaxApertureMax, LensInfo) \
    X(RetractableLensWarningStatus, RetractableLensWarningStatus)

namespace ov::curlew {

// The capability id that a change of the property announces; none for an index without one (or 112 on).
std::optional<std::uint32_t> PropertyIndexToCapabilityId(std::uint16_t index);

}  // namespace ov::curlew
