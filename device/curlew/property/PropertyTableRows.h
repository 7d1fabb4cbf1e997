// clang-format off
// (data tables: one row per line)
#pragma once
// Camlet's property table as one list, one row per property index from 0 to 111 in index order:
// X(name, PTP code, PTP data type, form, default, minimum, maximum, settable). The index names
// (prop::k<name>), the table and the type table (PropertyTableData.cpp) are generated from it, so that
// a name always means its row and every code gets its type from the row that names it. Names are those
// of the device object's accessors; codes are the shared PTP names (dpc is ptp::dpc where the list is
// expanded), types the PtpType names. Limits are written as the camera's words: 0xFFFFFFFF is kept as
// its 32-bit pattern. EVInterval's code is read as UINT8, the type the camera gives it.
#define OV_CAMLET_PROPERTY_TABLE(X) \
    X(ImageSize, dpc::kImageSize, String, 0, 0, 0, 2, 1) \
    X(CompressionSetting, dpc::kCompressionSetting, UInt8, 1, 0, 0, 0, 1) \
    X(WhiteBalance, dpc::kWhiteBalance, UInt16, 0, 0, 0, 8, 1) \
    X(ExposureIndex, dpc::kExposureIndex, UInt16, 1, 0, 0, 0, 1) \
    X(ResetMenuBank, dpc::kResetMenuBank, UInt8, 0, 0, 0, 1, 1) \
    X(WBTuneAuto, dpc::kWBTuneAuto, UInt16, 0, 612, 0, 1224, 1) \
    X(WBTuneIncandescent, dpc::kWBTuneIncandescent, UInt16, 0, 612, 0, 1224, 1) \
    X(WBFluorescentType, dpc::kWBFluorescentType, UInt8, 0, 3, 0, 6, 1) \
    X(WBTuneFluorescent, dpc::kWBTuneFluorescent, UInt16, 0, 612, 0, 1224, 1) \
    X(WBTuneSunny, dpc::kWBTuneSunny, UInt16, 0, 612, 0, 1224, 1) \
    X(WBTuneFlash, dpc::kWBTuneFlash, UInt16, 0, 612, 0, 1224, 1) \
    X(WBTuneCloudy, dpc::kWBTuneCloudy, UInt16, 0, 612, 0, 1224, 1) \
    X(WBTuneShade, dpc::kWBTuneShade, UInt16, 0, 612, 0, 1224, 1) \
    X(WBPresetNumber, dpc::kWBPresetNumber, UInt8, 0, 0, 0, 1, 1) \
    X(ImageColorSpace, dpc::kImageColorSpace, UInt8, 0, 0, 0, 1, 1) \
    X(IsoControl, dpc::kIsoControl, UInt8, 0, 0, 0, 1, 1) \
    X(NoiseReduction, dpc::kNoiseReduction, UInt8, 0, 0, 0, 1, 1) \
    X(NoiseReductionHighISO, dpc::kNoiseReductionHighISO, UInt8, 0, 2, 0, 3, 1) \
    X(CompressRAWBitMode, dpc::kCompressRAWBitMode, UInt8, 0, 1, 0, 1, 1) \
    X(Imagetone, dpc::kImagetone, UInt16, 1, 1, 0, 209, 1) \
    X(Active_Tonalift, dpc::kActive_Tonalift, UInt8, 0, 0, 0, 5, 1) \
    X(ISOAutoShutterTime, dpc::kISOAutoShutterTime, UInt8, 0, 29, 0, 29, 1) \
    X(ISOAutoHiLimit, dpc::kISOAutoHiLimit, UInt8, 0, 7, 0, 7, 1) \
    X(MovieScreenSize, dpc::kMovieScreenSize, UInt8, 0, 0, 0, 6, 1) \
    X(MovieRecMicrophone, dpc::kMovieRecMicrophone, UInt8, 0, 0, 0, 5, 1) \
    X(SensitivityAuto, dpc::kSensitivityAuto, UInt8, 0, 1, 0, 1, 1) \
    X(AutoDistortion, dpc::kAutoDistortion, UInt8, 0, 0, 0, 1, 1) \
    X(HDRMode, dpc::kHDRMode, UInt8, 0, 0, 0, 5, 1) \
    X(SceneMode, dpc::kSceneMode, UInt8, 0, 13, 0, 18, 1) \
    X(EffectMode, dpc::kEffectMode, UInt8, 0, 11, 0, 11, 1) \
    X(MovieManualSetting, dpc::kMovieManualSetting, UInt8, 0, 0, 0, 1, 1) \
    X(MovieImageQuality, dpc::kMovieImageQuality, UInt8, 0, 0, 0, 1, 1) \
    X(MovieRecMicrophoneValue, dpc::kMovieRecMicrophoneValue, UInt8, 0, 15, 1, 20, 1) \
    X(MovieWindNoiseReduction, dpc::kMovieWindNoiseReduction, UInt8, 0, 0, 0, 1, 1) \
    X(ISOAutoShutterTimeAutoValue, dpc::kISOAutoShutterTimeAutoValue, Int8, 0, 0, -2, 2, 1) \
    X(VignetteControl, dpc::kVignetteControl, UInt8, 0, 1, 0, 3, 1) \
    X(AFModeAtLiveView, dpc::kAFModeAtLiveView, UInt8, 1, 0, 0, 4, 1) \
    X(FocusAreaMode, dpc::kFocusAreaMode, UInt8, 0, 1, 0, 3, 1) \
    X(EVInterval, dpc::kEVInterval, UInt8, 0, 0, 0, 1, 1) \
    X(BracketingVary, dpc::kBracketingVary, UInt8, 0, 1, 0, 4, 1) \
    X(AFcPriority, dpc::kAFcPriority, UInt8, 0, 0, 0, 1, 1) \
    X(InternalFlxMode, dpc::kInternalFlxMode, UInt8, 0, 0, 0, 2, 1) \
    X(AFAreaPoint, dpc::kAFAreaPoint, UInt8, 0, 0, 0, 1, 1) \
    X(VideoMode, dpc::kVideoMode, UInt8, 0, 0, 0, 1, 1) \
    X(UserComment, dpc::kUserComment, String, 2, 0, 0, 0, 1) \
    X(EnableComment, dpc::kEnableComment, UInt8, 0, 0, 0, 1, 1) \
    X(CameraInclinationMode, dpc::kCameraInclinationMode, UInt8, 0, 0, 0, 1, 1) \
    X(EnableCopyright, dpc::kEnableCopyright, UInt8, 0, 0, 0, 1, 1) \
    X(ArtistName, dpc::kArtistName, String, 2, 0, 0, 0, 1) \
    X(CopyrightInfo, dpc::kCopyrightInfo, String, 2, 0, 0, 0, 1) \
    X(ShutterSpeed, dpc::kShutterSpeed, UInt32, 1, 0x00010001, 0, 0, 1) \
    X(FlexibleProgram, dpc::kFlexibleProgram, Int8, 1, 0, -30, 30, 1) \
    X(FocusPreferredArea, dpc::kFocusPreferredArea, UInt8, 0, 1, 0, 39, 1) \
    X(FNumber, dpc::kFNumber, UInt16, 1, 0, 0, 0, 1) \
    X(ExposureMeteringMode, dpc::kExposureMeteringMode, UInt16, 0, 0, 0, 2, 1) \
    X(FlashMode, dpc::kFlashMode, UInt16, 0, 0, 0, 5, 1) \
    X(ExposureProgramMode, dpc::kExposureProgramMode, UInt16, 0, 0, 0, 7, 1) \
    X(ExposureBiasCompensation, dpc::kExposureBiasCompensation, Int16, 1, 0, -30, 30, 1) \
    X(StillCaptureMode, dpc::kStillCaptureMode, UInt16, 0, 1, 1, 0x8016, 1) \
    X(BurstNumber, dpc::kBurstNumber, UInt16, 0, 1, 1, 100, 1) \
    X(FocusMeteringMode, dpc::kFocusMeteringMode, UInt16, 0, 2, 0, 5, 1) \
    X(EnableBracketing, dpc::kEnableBracketing, UInt8, 0, 0, 0, 1, 1) \
    X(AEBracketingStep, dpc::kAEBracketingStep, UInt8, 0, 0, 0, 7, 1) \
    X(AEBracketNum, dpc::kAEBracketNum, UInt8, 0, 4, 4, 4, 0) \
    X(WBBracketingStep, dpc::kWBBracketingStep, UInt8, 0, 0, 0, 2, 1) \
    X(WBBracketNum, dpc::kWBBracketNum, UInt8, 0, 4, 4, 4, 0) \
    X(KLXBracketingType, dpc::kKLXBracketingType, UInt8, 0, 0, 0, 0, 0) \
    X(LiveViewImageZoomRate, dpc::kLiveViewImageZoomRate, UInt8, 0, 0, 0, 5, 1) \
    X(SaveMedia, dpc::kSaveMedia, UInt8, 0, 0, 0, 2, 1) \
    X(AFMode, dpc::kAFMode, UInt8, 0, 2, 0, 4, 1) \
    X(LiveViewImageSize, dpc::kLiveViewImageSize, UInt8, 0, 2, 1, 2, 1) \
    X(RawJpegTransferStatus, kNoPropertyCode, None, 0, 0, 0, 1, 1) \
    X(WBGainD025, dpc::kWBGainD025, UInt32, 0, 0x01000100, 0, 0x07FF07FF, 0) \
    X(WBGainD026, dpc::kWBGainD026, UInt32, 0, 0x01000100, 0, 0x07FF07FF, 0) \
    X(LiveViewStatus, dpc::kLiveViewStatus, UInt8, 0, 0, 0, 1, 0) \
    X(CameraInclination, dpc::kCameraInclination, UInt8, 0, 0, 0, 3, 0) \
    X(RemainContinuousShooting, dpc::kRemainContinuousShooting, UInt8, 0, 0, 0, 0, 0) \
    X(RemainCountInMedia, dpc::kRemainCountInMedia, UInt16, 0, 0, 0, 65535, 0) \
    X(LockExposure, dpc::kLockExposure, UInt8, 0, 0, 0, 1, 0) \
    X(LockFocus, dpc::kLockFocus, UInt8, 0, 0, 0, 1, 0) \
    X(DeviceStatus, dpc::kDeviceStatus, UInt8, 0, 0, 0, 255, 0) \
    X(FocalLength, dpc::kFocalLength, UInt32, 0, 0, 0, 0x7FFFFFFF, 0) \
    X(FocusMode, dpc::kFocusMode, UInt16, 0, 1, 0, 4, 0) \
    X(BracketingCount, dpc::kBracketingCount, UInt8, 0, 1, 1, 3, 0) \
    X(PowerSource, dpc::kPowerSource, UInt8, 0, 0, 0, 1, 0) \
    X(BatteryLevel, dpc::kBatteryLevel, UInt8, 0, 100, 1, 100, 0) \
    X(ExposureStatus, dpc::kExposureStatus, Int8, 0, 0, -60, 60, 0) \
    X(ExposureStatusFlag, dpc::kExposureStatusFlag, UInt8, 0, 1, 0, 1, 0) \
    X(InfoDisplayErrStatus, dpc::kInfoDisplayErrStatus, UInt8, 0, 0, 0, 1, 0) \
    X(LiveViewProhibit, dpc::kLiveViewProhibit, UInt32, 0, 0, 0, 0xFFFFFFFF, 0) \
    X(MovRecInCardProhibit, dpc::kMovRecInCardProhibit, UInt32, 0, 0, 0, 0xFFFFFFFF, 0) \
    X(BlinkingStatus, dpc::kBlinkingStatus, UInt8, 0, 0, 0, 3, 0) \
    X(ChangedImagetone, dpc::kChangedImagetone, UInt16, 1, 0, 0, 209, 0) \
    X(AutoSceneModeStatus, dpc::kAutoSceneModeStatus, UInt16, 0, 1, 0, 5, 0) \
    X(ISOControlSensitivity, dpc::kISOControlSensitivity, UInt32, 0, 0, 100, 102400, 0) \
    X(ExternalFlashStatusD120, dpc::kExternalFlashStatusD120, UInt8, 0, 0, 0, 1, 0) \
    X(ExternalFlashStatusD121, dpc::kExternalFlashStatusD121, UInt8, 0, 0, 0, 1, 0) \
    X(ExternalFlashStatusD122, dpc::kExternalFlashStatusD122, UInt8, 0, 0, 0, 2, 0) \
    X(ExternalFlashComp, dpc::kExternalFlashComp, Int8, 0, 0, -18, 18, 0) \
    X(ExternalNewTypeFlashMode, dpc::kExternalNewTypeFlashMode, UInt8, 0, 0, 0, 7, 0) \
    X(InternalFlashStatusD1C0, dpc::kInternalFlashStatusD1C0, UInt8, 0, 0, 0, 1, 0) \
    X(InternalFlashStatusD1C1, dpc::kInternalFlashStatusD1C1, UInt8, 0, 0, 0, 1, 0) \
    X(InternalFlashComp, dpc::kInternalFlashComp, Int8, 0, 0, -18, 6, 1) \
    X(PropertyD12D, dpc::kPropertyD12D, Int8, 0, 0, 0, 1, 0) \
    X(LensInfoD0E0, dpc::kLensInfoD0E0, UInt16, 0, 0, 0, 65535, 0) \
    X(LensInfoD0E1, dpc::kLensInfoD0E1, UInt8, 0, 1, 0, 1, 0) \
    X(LensType, dpc::kLensType, UInt8, 0, 1, 0, 511, 0) \
    X(FocalLengthMin, dpc::kFocalLengthMin, UInt32, 0, 50, 0, 0x7FFFFFFF, 0) \
    X(FocalLengthMax, dpc::kFocalLengthMax, UInt32, 0, 50, 0, 0x7FFFFFFF, 0) \
    X(LensMaxApertureMin, dpc::kLensMaxApertureMin, UInt16, 0, 140, 0, 32767, 0) \
    X(LensMaxApertureMax, dpc::kLensMaxApertureMax, UInt16, 0, 1600, 0, 32767, 0) \
    X(RetractableLensWarningStatus, dpc::kRetractableLensWarningStatus, UInt8, 0, 0, 0, 1, 0)

