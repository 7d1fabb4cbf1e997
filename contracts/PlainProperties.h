// clang-format off
// (data tables: one row per line)
#pragma once
// The plain properties: camera properties that pass every layer as table rows only (a property table
// row, an accessor on it with a Value, List or String body, a get and, for GetSet, a set operation of
// the device control on that accessor, one property class with the capability id they announce). Named
// here once; each layer's tables are checked against this list (static_asserts where a layer sees the
// names, plain_properties_test for the road through all of them). Names only, no module data.
//
// X(property, wrapper, capability, access, modules)
//   property   : the property table's name: prop::k<property>, PTP code ptp::dpc::k<property>, accessor
//                Access<property> (Get<property> for a get-only accessor)
//   wrapper    : the device control's positions Get<wrapper> and Set<wrapper> (WrapperPosition)
//   capability : kOvCapId_<capability>, class COvCap<capability>; a change of the property announces it
//   access     : GetSet or GetOnly
//   modules    : Both, Plover (CamletB only) or Curlew (Camlet only); a property whose names or access
//                differ between the modules has a row for each
// Rows: both modules' first, then CamletB's, then Camlet's, each in its property table's order.
#define OV_PLAIN_PROPERTIES(X) \
    X(ImageSize, ImageSize, ImageSize, GetSet, Both) \
    X(CompressionSetting, CompressionLevel, CompressionLevel, GetSet, Both) \
    X(WhiteBalance, WBMode, WBMode, GetSet, Both) \
    X(WBTuneAuto, WBTuneAuto, WBTuneAuto, GetSet, Both) \
    X(WBTuneIncandescent, WBTuneIncandescent, WBTuneIncandescent, GetSet, Both) \
    X(WBFluorescentType, WBFluorescentType, WBFluorescentType, GetSet, Both) \
    X(WBTuneFluorescent, WBTuneFluorescent, WBTuneFluorescent, GetSet, Both) \
    X(WBTuneSunny, WBTuneSunny, WBTuneSunny, GetSet, Both) \
    X(WBTuneFlash, WBTuneFlash, WBTuneFlash, GetSet, Both) \
    X(WBTuneCloudy, WBTuneCloudy, WBTuneCloudy, GetSet, Both) \
    X(WBTuneShade, WBTuneShade, WBTuneShade, GetSet, Both) \
    X(IsoControl, IsoControl, IsoControl, GetSet, Both) \
    X(NoiseReduction, NoiseReduction, NoiseReduction, GetSet, Both) \
    X(NoiseReductionHighISO, NoiseReductionHighISO, NoiseReductionHighISO, GetSet, Both) \
    X(CompressRAWBitMode, CompressRAWBitMode, CompressRAWBitMode, GetSet, Both) \
    X(Imagetone, Imagetone, Imagetone, GetSet, Both) \
    X(Active_Tonalift, Active_Tonalift, Active_Tonalift, GetSet, Both) \
    X(ISOAutoShutterTime, ISOAutoShutterTime, ISOAutoShutterTime, GetSet, Both) \
    X(ISOAutoHiLimit, ISOAutoHiLimit, ISOAutoHiLimit, GetSet, Both) \
    X(MovieScreenSize, MovieScreenSize, MovieScreenSize, GetSet, Both) \
    X(MovieRecMicrophone, MovieRecMicrophone, MovieRecMicrophone, GetSet, Both) \
    X(MovieWindNoiseReduction, MovieWindNoiseReduction, MovieWindNoiseReduction, GetSet, Both) \
    X(AutoDistortion, AutoDistortion, AutoDistortion, GetSet, Both) \
    X(ISOAutoShutterTimeAutoValue, ISOAutoShutterTimeAutoValue, ISOAutoShutterTimeAutoValue, GetSet, Both) \
    X(VignetteControl, VignetteControl, VignetteControl, GetSet, Both) \
    X(MovieImageQuality, MovieImageQuality, MovieImageQuality, GetSet, Both) \
    X(MovieRecMicrophoneValue, MovieRecMicrophoneValue, MovieRecMicrophoneValue, GetSet, Both) \
    X(HDRMode, HDRMode, HDRMode, GetSet, Both) \
    X(AFcPriority, AFcPriority, AFcPriority, GetSet, Both) \
    X(AFAreaPoint, AFAreaPoint, AFAreaPoint, GetSet, Both) \
    X(BracketingVary, BracketingVary, BracketingVary, GetSet, Both) \
    X(AFModeAtLiveView, AFModeAtLiveView, AFModeAtLiveView, GetSet, Both) \
    X(UserComment, UserComment, UserComment, GetSet, Both) \
    X(EnableComment, EnableComment, EnableComment, GetSet, Both) \
    X(EnableCopyright, EnableCopyright, EnableCopyright, GetSet, Both) \
    X(ArtistName, ArtistName, ArtistName, GetSet, Both) \
    X(CopyrightInfo, CopyrightInfo, CopyrightInfo, GetSet, Both) \
    X(ShutterSpeed, ShutterSpeed, ShutterSpeed, GetSet, Both) \
    X(FlexibleProgram, FlexibleProgram, FlexibleProgram, GetSet, Both) \
    X(FNumber, Aperture, Aperture, GetSet, Both) \
    X(ExposureMeteringMode, MeteringMode, MeteringMode, GetSet, Both) \
    X(ExposureProgramMode, ExposureMode, ExposureMode, GetSet, Both) \
    X(ExposureBiasCompensation, ExposureComp, ExposureComp, GetSet, Both) \
    X(StillCaptureMode, ShootingMode, ShootingMode, GetSet, Both) \
    X(BurstNumber, ContinuousShootingNum, ContinuousShootingNum, GetSet, Both) \
    X(EnableBracketing, EnableBracketing, EnableBracketing, GetSet, Both) \
    X(AEBracketingStep, AEBracketingStep, AEBracketingStep, GetSet, Both) \
    X(WBBracketingStep, WBBracketingStep, WBBracketingStep, GetSet, Both) \
    X(SaveMedia, SaveMedia, SaveMedia, GetSet, Both) \
    X(CameraInclination, CameraInclination, CameraInclination, GetOnly, Both) \
    X(RemainContinuousShooting, RemainContinuousShooting, RemainContinuousShooting, GetOnly, Both) \
    X(RemainCountInMedia, RemainCountInMedia, RemainCountInMedia, GetOnly, Both) \
    X(LockExposure, LockExposure, LockExposure, GetOnly, Both) \
    X(LockFocus, LockFocus, LockFocus, GetOnly, Both) \
    X(FocusMode, FocusMode, FocusMode, GetOnly, Both) \
    X(BracketingCount, BracketingCount, BracketingCount, GetOnly, Both) \
    X(ExposureStatus, ExposureStatus, ExposureStatus, GetOnly, Both) \
    X(InfoDisplayErrStatus, InfoDisplayErrStatus, InfoDisplayErrStatus, GetOnly, Both) \
    X(MovRecInCardProhibit, MovRecInCardProhibit, MovRecInCardProhibit, GetOnly, Both) \
    X(BlinkingStatus, BlinkingStatus, BlinkingStatus, GetOnly, Both) \
    X(RetractableLensWarningStatus, RetractableLensWarningStatus, RetractableLensWarningStatus, GetOnly, Both) \
    X(ISOControlSensitivity, ISOControlSensitivity, ISOControlSensitivity, GetOnly, Both) \
    X(ExternalFlashComp, ExternalFlashComp, ExternalFlashComp, GetOnly, Both) \
    X(InternalFlashComp, InternalFlashComp, InternalFlashComp, GetSet, Both) \
    X(RawImageSize, RawImageSize, RawImageSize, GetSet, Plover) \
    X(Sensitivity, Sensitivity, Sensitivity, GetSet, Plover) \
    X(CompressRAWEx, CompressRAWEx, CompressRAWEx, GetSet, Plover) \
    X(WBAutoType, WBAutoType, WBAutoType, GetSet, Plover) \
    X(WBTuneNatural, WBTuneNatural, WBTuneNatural, GetSet, Plover) \
    X(WBTuneColorTempEx, WBTuneColorTempEx, WBTuneColorTempEx, GetSet, Plover) \
    X(WBTuneColorAdjust, WBTuneColorAdjust, WBTuneColorAdjust, GetSet, Plover) \
    X(WBTunePreset1, WBTunePreset1, WBTunePreset1, GetSet, Plover) \
    X(WBTunePreset2, WBTunePreset2, WBTunePreset2, GetSet, Plover) \
    X(WBTunePreset3, WBTunePreset3, WBTunePreset3, GetSet, Plover) \
    X(WBTunePreset4, WBTunePreset4, WBTunePreset4, GetSet, Plover) \
    X(WBTunePreset5, WBTunePreset5, WBTunePreset5, GetSet, Plover) \
    X(WBTunePreset6, WBTunePreset6, WBTunePreset6, GetSet, Plover) \
    X(MovieRecordingZone, MovieRecordingZone, MovieRecordingZone, GetSet, Plover) \
    X(MovieISOControl, MovieISOControl, MovieISOControl, GetSet, Plover) \
    X(MovieSensitivity, MovieSensitivity, MovieSensitivity, GetSet, Plover) \
    X(MovieISOAutoHiLimit, MovieISOAutoHiLimit, MovieISOAutoHiLimit, GetSet, Plover) \
    X(WBPresetProtect1, WBPresetProtect1, WBPresetProtect1, GetSet, Plover) \
    X(WBPresetProtect2, WBPresetProtect2, WBPresetProtect2, GetSet, Plover) \
    X(WBPresetProtect3, WBPresetProtect3, WBPresetProtect3, GetSet, Plover) \
    X(WBPresetProtect4, WBPresetProtect4, WBPresetProtect4, GetSet, Plover) \
    X(WBPresetProtect5, WBPresetProtect5, WBPresetProtect5, GetSet, Plover) \
    X(WBPresetProtect6, WBPresetProtect6, WBPresetProtect6, GetSet, Plover) \
    X(CCDDataMode, CCDDataMode, CCDDataMode, GetSet, Plover) \
    X(HDRExposure, HDRExposure, HDRExposure, GetSet, Plover) \
    X(HDRSmoothing, HDRSmoothing, HDRSmoothing, GetSet, Plover) \
    X(FlashISOAutoHighLimit, FlashISOAutoHighLimit, FlashISOAutoHighLimit, GetSet, Plover) \
    X(FlickerReductionSetting, FlickerReductionSetting, FlickerReductionSetting, GetSet, Plover) \
    X(MovieCCDDataMode, MovieCCDDataMode, MovieCCDDataMode, GetSet, Plover) \
    X(MovieWBMode, MovieWBMode, MovieWBMode, GetSet, Plover) \
    X(MovieWBAutoType, MovieWBAutoType, MovieWBAutoType, GetSet, Plover) \
    X(MovieWBTuneAuto, MovieWBTuneAuto, MovieWBTuneAuto, GetSet, Plover) \
    X(MovieWBTuneIncandescent, MovieWBTuneIncandescent, MovieWBTuneIncandescent, GetSet, Plover) \
    X(MovieWBTuneNatural, MovieWBTuneNatural, MovieWBTuneNatural, GetSet, Plover) \
    X(MovieWBFluorescentType, MovieWBFluorescentType, MovieWBFluorescentType, GetSet, Plover) \
    X(MovieWBTuneFluorescent, MovieWBTuneFluorescent, MovieWBTuneFluorescent, GetSet, Plover) \
    X(MovieWBTuneSunny, MovieWBTuneSunny, MovieWBTuneSunny, GetSet, Plover) \
    X(MovieWBTuneCloudy, MovieWBTuneCloudy, MovieWBTuneCloudy, GetSet, Plover) \
    X(MovieWBTuneShade, MovieWBTuneShade, MovieWBTuneShade, GetSet, Plover) \
    X(MovieWBTuneColorAdjust, MovieWBTuneColorAdjust, MovieWBTuneColorAdjust, GetSet, Plover) \
    X(MovieWBTuneColorTempEx, MovieWBTuneColorTempEx, MovieWBTuneColorTempEx, GetSet, Plover) \
    X(MovieWBTunePreset1, MovieWBTunePreset1, MovieWBTunePreset1, GetSet, Plover) \
    X(MovieWBTunePreset2, MovieWBTunePreset2, MovieWBTunePreset2, GetSet, Plover) \
    X(MovieWBTunePreset3, MovieWBTunePreset3, MovieWBTunePreset3, GetSet, Plover) \
    X(MovieWBTunePreset4, MovieWBTunePreset4, MovieWBTunePreset4, GetSet, Plover) \
    X(MovieWBTunePreset5, MovieWBTunePreset5, MovieWBTunePreset5, GetSet, Plover) \
    X(MovieWBTunePreset6, MovieWBTunePreset6, MovieWBTunePreset6, GetSet, Plover) \
    X(MovieWBPresetProtect1, MovieWBPresetProtect1, MovieWBPresetProtect1, GetSet, Plover) \
    X(MovieWBPresetProtect2, MovieWBPresetProtect2, MovieWBPresetProtect2, GetSet, Plover) \
    X(MovieWBPresetProtect3, MovieWBPresetProtect3, MovieWBPresetProtect3, GetSet, Plover) \
    X(MovieWBPresetProtect4, MovieWBPresetProtect4, MovieWBPresetProtect4, GetSet, Plover) \
    X(MovieWBPresetProtect5, MovieWBPresetProtect5, MovieWBPresetProtect5, GetSet, Plover) \
    X(MovieWBPresetProtect6, MovieWBPresetProtect6, MovieWBPresetProtect6, GetSet, Plover) \
    X(LiveViewPhotoShootingMode, LiveViewPhotoShootingMode, LiveViewPhotoShootingMode, GetSet, Plover) \
    X(MovieNoiseReductionHighISO, MovieNoiseReductionHighISO, MovieNoiseReductionHighISO, GetSet, Plover) \
    X(MovieImagetone, MovieImagetone, MovieImagetone, GetSet, Plover) \
    X(MovieActive_Tonalift, MovieActive_Tonalift, MovieActive_Tonalift, GetSet, Plover) \
    X(ElectronicSG, ElectronicSG, ElectronicSG, GetSet, Plover) \
    X(MovieFileType, MovieFileType, MovieFileType, GetSet, Plover) \
    X(MovieAttenuator, MovieAttenuator, MovieAttenuator, GetSet, Plover) \
    X(DiffractionCompensation, DiffractionCompensation, DiffractionCompensation, GetSet, Plover) \
    X(MovieDiffractionCompensation, MovieDiffractionCompensation, MovieDiffractionCompensation, GetSet, Plover) \
    X(ShakeGuard, ShakeGuard, ShakeGuard, GetSet, Plover) \
    X(MovieShakeGuard, MovieShakeGuard, MovieShakeGuard, GetSet, Plover) \
    X(MovieAutoDistortion, MovieAutoDistortion, MovieAutoDistortion, GetSet, Plover) \
    X(MovieVignetteControl, MovieVignetteControl, MovieVignetteControl, GetSet, Plover) \
    X(MovieFocusMode, MovieFocusMode, MovieFocusMode, GetSet, Plover) \
    X(MovieAfAreaMode, MovieAfAreaMode, MovieAfAreaMode, GetSet, Plover) \
    X(HDRSaveIndividualImages, HDRSaveIndividualImages, HDRSaveIndividualImages, GetSet, Plover) \
    X(RecordTimeCodes, RecordTimeCodes, RecordTimeCodes, GetSet, Plover) \
    X(CountUpMethod, CountUpMethod, CountUpMethod, GetSet, Plover) \
    X(DropFrame, DropFrame, DropFrame, GetSet, Plover) \
    X(MovieRecDestination, MovieRecDestination, MovieRecDestination, GetSet, Plover) \
    X(StillCaptureModeSaveFrame, StillCaptureModeSaveFrame, StillCaptureModeSaveFrame, GetSet, Plover) \
    X(Slot2ImageSaveMode, Slot2ImageSaveMode, Slot2ImageSaveMode, GetSet, Plover) \
    X(PrimarySlot, PrimarySlot, PrimarySlot, GetSet, Plover) \
    X(AFsPriority, AFsPriority, AFsPriority, GetSet, Plover) \
    X(EVInterval, EVInterval, EVInterval, GetSet, Plover) \
    X(CWMeteringDiameter, CWMeteringDiameter, CWMeteringDiameter, GetSet, Plover) \
    X(ExpBaseMatrix, ExpBaseMatrix, ExpBaseMatrix, GetSet, Plover) \
    X(ExpBaseCenter, ExpBaseCenter, ExpBaseCenter, GetSet, Plover) \
    X(ExpBaseSpot, ExpBaseSpot, ExpBaseSpot, GetSet, Plover) \
    X(ShootingLimit, ShootingLimit, ShootingLimit, GetSet, Plover) \
    X(ExposureDelayEx, ExposureDelayEx, ExposureDelayEx, GetSet, Plover) \
    X(NumberingMode, NumberingMode, NumberingMode, GetSet, Plover) \
    X(FlashSyncTime, FlashSyncTime, FlashSyncTime, GetSet, Plover) \
    X(FlashSlowLimit, FlashSlowLimit, FlashSlowLimit, GetSet, Plover) \
    X(ExposureCompFlashUsed, ExposureCompFlashUsed, ExposureCompFlashUsed, GetSet, Plover) \
    X(ShootingSpeed, ShootingSpeed, ShootingSpeed, GetSet, Plover) \
    X(BracketingOrder, BracketingOrder, BracketingOrder, GetSet, Plover) \
    X(BracketingFactor, BracketingFactor, BracketingFactor, GetSet, Plover) \
    X(ShutterSpeedLockSetting, ShutterSpeedLockSetting, ShutterSpeedLockSetting, GetSet, Plover) \
    X(ApertureLockSetting, ApertureLockSetting, ApertureLockSetting, GetSet, Plover) \
    X(ShootNoCard, ShootNoCard, ShootNoCard, GetSet, Plover) \
    X(MovieReleaseButton, MovieReleaseButton, MovieReleaseButton, GetSet, Plover) \
    X(AFLockOnAcross, AFLockOnAcross, AFLockOnAcross, GetSet, Plover) \
    X(ExpBaseHighlight, ExpBaseHighlight, ExpBaseHighlight, GetSet, Plover) \
    X(ElectronicFrontCurtainShutterEx, ElectronicFrontCurtainShutterEx, ElectronicFrontCurtainShutterEx, GetSet, Plover) \
    X(HighlightBrightness, HighlightBrightness, HighlightBrightness, GetSet, Plover) \
    X(LowLightAF, LowLightAF, LowLightAF, GetSet, Plover) \
    X(MovieAfSpeed, MovieAfSpeed, MovieAfSpeed, GetSet, Plover) \
    X(MovieAfSpeedWhenToApply, MovieAfSpeedWhenToApply, MovieAfSpeedWhenToApply, GetSet, Plover) \
    X(MovieAfTrackingSensitivity, MovieAfTrackingSensitivity, MovieAfTrackingSensitivity, GetSet, Plover) \
    X(ExtendedShutterSpeedsManual, ExtendedShutterSpeedsManual, ExtendedShutterSpeedsManual, GetSet, Plover) \
    X(AutoFlashIsoSensitivityControl, AutoFlashIsoSensitivityControl, AutoFlashIsoSensitivityControl, GetSet, Plover) \
    X(ManualSetLensNo, ManualSetLensNo, ManualSetLensNo, GetSet, Plover) \
    X(FmmManual, FmmManual, FmmManual, GetSet, Plover) \
    X(F0Manual, F0Manual, F0Manual, GetSet, Plover) \
    X(ExternalRecordingControl, ExternalRecordingControl, ExternalRecordingControl, GetSet, Plover) \
    X(MovieLogSetting, MovieLogSetting, MovieLogSetting, GetSet, Plover) \
    X(HDMIOutputDataDepth, HDMIOutputDataDepth, HDMIOutputDataDepth, GetSet, Plover) \
    X(KLXBracketingType, KLXBracketingType, KLXBracketingType, GetSet, Plover) \
    X(KLXBracketingStep, KLXBracketingStep, KLXBracketingStep, GetSet, Plover) \
    X(LiveViewSelector, LiveViewSelector, LiveViewSelector, GetSet, Plover) \
    X(MovieShutterSpeed, MovieShutterSpeed, MovieShutterSpeed, GetSet, Plover) \
    X(MovieAperture, MovieAperture, MovieAperture, GetSet, Plover) \
    X(MovieExposureComp, MovieExposureComp, MovieExposureComp, GetSet, Plover) \
    X(LiveViewImageSize, LiveViewImageSize, LiveViewImageSize, GetSet, Plover) \
    X(MovieMeteringMode, MovieMeteringMode, MovieMeteringMode, GetSet, Plover) \
    X(DetectionPeaking, DetectionPeaking, DetectionPeaking, GetSet, Plover) \
    X(ApplyLiveViewSetting, ApplyLiveViewSetting, ApplyLiveViewSetting, GetSet, Plover) \
    X(MovieLogOutput, MovieLogOutput, MovieLogOutput, GetOnly, Plover) \
    X(LiveViewZoomArea, LiveViewZoomArea, LiveViewZoomArea, GetSet, Plover) \
    X(ChangeMonitorOffStatus, ChangeMonitorOffStatus, ChangeMonitorOffStatus, GetOnly, Plover) \
    X(FocusAreaMode, FocusAreaMode, FocusAreaMode, GetSet, Plover) \
    X(RemainingExposureTime, RemainingExposureTime, RemainingExposureTime, GetOnly, Plover) \
    X(LiveViewStatus, LiveViewStatus, LiveViewStatus, GetOnly, Plover) \
    X(LockFlashExposure, LockFlashExposure, LockFlashExposure, GetOnly, Plover) \
    X(LiveViewProhibit, LiveViewProhibit, LiveViewProhibit, GetOnly, Plover) \
    X(AngleLevel, AngleLevel, AngleLevel, GetOnly, Plover) \
    X(MovieRecFrameCount, MovieRecFrameCount, MovieRecFrameCount, GetOnly, Plover) \
    X(LiveViewImageStatus, LiveViewImageStatus, LiveViewImageStatus, GetOnly, Plover) \
    X(ActiveSlot, ActiveSlot, ActiveSlot, GetOnly, Plover) \
    X(QKWirelessMode, QKWirelessMode, QKWirelessMode, GetSet, Plover) \
    X(QKWirelessMultipleFlashMode, QKWirelessMultipleFlashMode, QKWirelessMultipleFlashMode, GetSet, Plover) \
    X(QKUsableGroup, QKUsableGroup, QKUsableGroup, GetOnly, Plover) \
    X(WirelessZNXEntryMode, WirelessZNXEntryMode, WirelessZNXEntryMode, GetSet, Plover) \
    X(QKPINCode, QKPINCode, QKPINCode, GetSet, Plover) \
    X(RadioMultipleFlashChannel, RadioMultipleFlashChannel, RadioMultipleFlashChannel, GetOnly, Plover) \
    X(OpticalMultipleFlashChannel, OpticalMultipleFlashChannel, OpticalMultipleFlashChannel, GetSet, Plover) \
    X(FlashRangeDisplay, FlashRangeDisplay, FlashRangeDisplay, GetSet, Plover) \
    X(AllTestFiringDisable, AllTestFiringDisable, AllTestFiringDisable, GetOnly, Plover) \
    X(QKSettingMemberLock, QKSettingMemberLock, QKSettingMemberLock, GetSet, Plover) \
    X(QKIntegrationFlashReady, QKIntegrationFlashReady, QKIntegrationFlashReady, GetOnly, Plover) \
    X(ExposureIndex, Sensitivity, Sensitivity, GetSet, Curlew) \
    X(SceneMode, SceneMode, SceneMode, GetSet, Curlew) \
    X(EffectMode, EffectMode, EffectMode, GetSet, Curlew) \
    X(MovieManualSetting, MovieManualSetting, MovieManualSetting, GetSet, Curlew) \
    X(InternalFlxMode, InternalFlxMode, InternalFlxMode, GetSet, Curlew) \
    X(VideoMode, VideoMode, VideoMode, GetSet, Curlew) \
    X(CameraInclinationMode, CameraInclinationMode, CameraInclinationMode, GetSet, Curlew) \
    X(FocusPreferredArea, FocusPreferredArea, FocusPreferredArea, GetSet, Curlew) \
    X(FocusMeteringMode, FocusAreaMode, FocusAreaMode, GetSet, Curlew) \
    X(KLXBracketingType, KLXBracketingType, KLXBracketingType, GetOnly, Curlew) \
    X(AFMode, AFMode, AFMode, GetSet, Curlew) \
    X(ChangedImagetone, ChangedImagetone, ChangedImagetone, GetOnly, Curlew) \
    X(AutoSceneModeStatus, AutoSceneModeStatus, AutoSceneModeStatus, GetOnly, Curlew)

// The rows of one module: OV_PLAIN_IF(Plover, modules, tokens) keeps the tokens for a row of CamletB's
// (Both or Plover), OV_PLAIN_IF(Curlew, modules, tokens) for a row of Camlet's.
#define OV_PLAIN_IF(module, modules, ...) OV_PLAIN_IF_##module##_##modules(__VA_ARGS__)
// The name is built by pasting, so the module and modules arguments must be the bare words used in
// the list. An operand of ## is not macro-expanded first, and a word without a matching definition
// here leaves an unknown identifier in the code instead of choosing a row. The six definitions are
// two modules times the three words of the modules column, so a fourth word needs one more
// definition for each module. Worked case: the ImageSize row carries Both, OV_PLAIN_IF(Plover,
// Both, tokens) becomes OV_PLAIN_IF_Plover_Both(tokens), and the tokens come out unchanged. The
// variadic parameter lets them contain commas, such as a whole table row.
#define OV_PLAIN_IF_Plover_Both(...) __VA_ARGS__
// Together with the Both case this makes up CamletB's share of the list. The expansion keeps the
// order of the rows, so the 64 shared rows come first and CamletB's own follow, starting with
// RawImageSize. A table whose positions matter therefore shifts when a row is inserted in the
// middle. For example, the row X(Sensitivity, Sensitivity, Sensitivity, GetSet, Plover) passes
// here, while the Curlew row that reaches the same wrapper through ExposureIndex does not, so
// CamletB gets one Sensitivity wrapper and not two.
#define OV_PLAIN_IF_Plover_Plover(...) __VA_ARGS__
// The empty body removes the whole row, including any separator, provided that the separator is
// among the tokens passed in. A comma or semicolon written after the OV_PLAIN_IF call would stay
// behind for each dropped row and leave, for example, two commas in a row inside an initializer.
// The dropped tokens never reach the compiler proper, so a wrong name in a Curlew row goes
// unnoticed while only CamletB is built. Build both modules after a change to the list. The
// KLXBracketingType row with GetOnly ends here, and the one with GetSet is the one CamletB keeps.
#define OV_PLAIN_IF_Plover_Curlew(...)
// The shared rows are kept for Camlet by a definition of its own, because the pasted name holds
// both the module being built and the row's word. Both is thus not a wildcard: it works only since
// it is spelled out once for each module. A third module would need its own three definitions, for
// Both, for its own rows and for the foreign ones, and the existing modules would each need an
// empty one for its word. A shared row must have the same property, wrapper, capability and access
// in both modules, as its tokens are generated from the same five arguments in each.
#define OV_PLAIN_IF_Curlew_Both(...) __VA_ARGS__
// This drops the long middle block of the list for Camlet, so its first own row, ExposureIndex,
// follows directly after InternalFlashComp, the last shared one. Positions in Camlet's expansion
// therefore differ from positions in the full list: ExposureIndex is the 65th row Camlet keeps,
// after 64 shared ones. An index counted in one module's expansion must not be used in the other's
// beyond the shared rows. Moving a property from Plover to Both makes it appear in Camlet as well,
// which then needs the names that its tokens mention.
#define OV_PLAIN_IF_Curlew_Plover(...)
// Camlet's own rows number 13, which with the 64 shared ones gives 77 rows in its expansion. The
// same can be had from the list itself by passing +1 as the tokens: each kept row adds one and
// each dropped row adds nothing. Some of these rows give a different property to a wrapper that
// CamletB also has: FocusMeteringMode stands behind FocusAreaMode here, where CamletB uses the
// property FocusAreaMode. Both rows may share the wrapper and capability names because no module
// keeps the two at once. Changing such a row to Both would give CamletB that wrapper twice.
#define OV_PLAIN_IF_Curlew_Curlew(...) __VA_ARGS__
// The set side of a row: OV_PLAIN_IF_SET(access, tokens) keeps the tokens for a GetSet row.
#define OV_PLAIN_IF_SET(access, ...) OV_PLAIN_IF_SET_##access(__VA_ARGS__)
// The access word is chosen by pasting in the same way as the module, so it too must be written
// exactly as GetSet or GetOnly. The choice can be nested in the module's, as in
// OV_PLAIN_IF(Curlew, modules, OV_PLAIN_IF_SET(access, tokens)), which leaves the tokens just for
// rows that Camlet has and can set. By that filter Camlet gets 60 set entries: 50 of the 64 shared
// rows and 10 of its own 13. InternalFlashComp shows that GetSet rows need not stand together,
// since it follows a run of GetOnly rows, so settable rows cannot be picked by position.
#define OV_PLAIN_IF_SET_GetSet(...) __VA_ARGS__
// For a get-only row the set tokens vanish while whatever stands outside OV_PLAIN_IF_SET remains,
// so the get side must be written outside it. KLXBracketingType shows the effect: its Plover row
// is GetSet and yields get and set tokens, its Curlew row is GetOnly and yields the get tokens
// alone. Because rows are dropped here, a table of set entries is shorter than the table of get
// entries, and the two cannot share an index. Changing a row to GetOnly removes its set entry and
// moves up the ones after it. As with the module choice, separators belong inside the tokens.
#define OV_PLAIN_IF_SET_GetOnly(...)
