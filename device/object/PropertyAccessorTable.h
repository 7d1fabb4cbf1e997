// clang-format off
// (data tables: one row per line)
#pragma once
// The device object's property accessors: one row per accessor, {slot, name, body, property index,
// modes, PTP code}. Each accessor runs one of the four bodies with its fixed property index; a get-only
// accessor always reads (mode 0), a get/set one passes the caller's mode. Whether a property can
// really be set, and how it is coded, is the property table's business; the PTP code is that table's,
// kept here for orientation and cross-checks. Slots 80 and 316 pass the caller's mode although their
// properties are not settable; slot 296 is get-only although its property is settable.
#include <cstddef>
#include <cstdint>

namespace ov {

// Selects which of the four accessor bodies a row runs, and with it the kind of access made to the
// property: the choice belongs to the accessor, not to the PTP code. Value, List and String are
// the three that HasPlainAccessor in PlainAccessorCheck.h accepts as plain bodies; Array is not
// one of them. Slot 311, AccessTimeCodeOrigin, is the one row that uses Array, so a check of that
// property against the plain list would fail on its body even with the right index and mode.
enum class PropertyBody : std::uint8_t { Value, List, String, Array };
// Tells whether the caller's mode reaches the body. With GetOnly the mode stays 0, so a caller
// cannot turn the access into a write; with GetSet the mode goes through unchanged, and the
// property table still decides whether a write is possible. The rows keep a naming rule alongside
// this: GetOnly accessors start with Get and GetSet ones with Access. Changing a row's mode
// therefore means renaming it too, for instance GetUserMode at slot 296, and that changes its
// DeviceAccessor enumerator for every user of the name.
enum class AccessorModes : std::uint8_t { GetOnly, GetSet };

// X(slot, name, body, property index, modes, PTP code)
#define OV_DEVICE_PROPERTY_ACCESSORS(X) \
    X(70, AccessCompressionSetting, Value, 2, GetSet, 0x5004) \
    X(71, AccessImageSize, List, 0, GetSet, 0x5003) \
    X(72, AccessRawImageSize, List, 1, GetSet, 0xD0B6) \
    X(73, AccessWhiteBalance, Value, 3, GetSet, 0x5005) \
    X(74, AccessSensitivity, List, 4, GetSet, 0xD0B4) \
    X(75, AccessExposureProgramMode, Value, 173, GetSet, 0x500E) \
    X(76, AccessShutterSpeed, List, 167, GetSet, 0xD100) \
    X(77, AccessExposureTime, List, 168, GetSet, 0x500D) \
    X(78, AccessFNumber, List, 170, GetSet, 0x5007) \
    X(79, AccessExposureBiasCompensation, List, 174, GetSet, 0x5010) \
    X(80, AccessExternalFlashComp, Value, 229, GetSet, 0xD124) \
    X(81, AccessFlexibleProgram, List, 169, GetSet, 0xD109) \
    X(82, AccessWBTuneAuto, Value, 7, GetSet, 0xD017) \
    X(83, AccessWBTuneIncandescent, Value, 8, GetSet, 0xD018) \
    X(84, AccessWBTuneNatural, Value, 9, GetSet, 0xD15E) \
    X(85, AccessWBTuneFluorescent, Value, 11, GetSet, 0xD019) \
    X(86, AccessWBTuneSunny, Value, 12, GetSet, 0xD01A) \
    X(87, AccessWBTuneFlash, Value, 13, GetSet, 0xD01B) \
    X(88, AccessWBTuneCloudy, Value, 14, GetSet, 0xD01C) \
    X(89, AccessWBTuneShade, Value, 15, GetSet, 0xD01D) \
    X(90, AccessFlashMode, List, 172, GetSet, 0x500C) \
    X(91, AccessEnableComment, Value, 156, GetSet, 0xD091) \
    X(92, GetFocusMode, Value, 210, GetOnly, 0x500A) \
    X(93, GetLockFocus, Value, 206, GetOnly, 0xD104) \
    X(94, AccessExposureMeteringMode, Value, 171, GetSet, 0x500B) \
    X(95, GetLockExposure, Value, 205, GetOnly, 0xD105) \
    X(96, GetPowerSource, Value, 212, GetOnly, 0xD101) \
    X(97, GetBatteryLevel, Value, 213, GetOnly, 0x5001) \
    X(98, GetExternalFlashStatusD120, Value, 226, GetOnly, 0xD120) \
    X(99, GetExternalFlashStatusD122, Value, 228, GetOnly, 0xD122) \
    X(100, GetExternalNewTypeFlashMode, List, 230, GetOnly, 0xD125) \
    X(101, GetExternalFlashStatusD121, Value, 227, GetOnly, 0xD121) \
    X(102, GetLensInfoD0E1, Value, 245, GetOnly, 0xD0E1) \
    X(104, GetFocalLengthMin, Value, 248, GetOnly, 0xD0E3) \
    X(105, GetFocalLengthMax, Value, 249, GetOnly, 0xD0E4) \
    X(106, GetLensMaxApertureMin, Value, 250, GetOnly, 0xD0E5) \
    X(107, GetLensMaxApertureMax, Value, 251, GetOnly, 0xD0E6) \
    X(108, GetFocalLength, Value, 209, GetOnly, 0x5008) \
    X(110, AccessStillCaptureMode, Value, 175, GetSet, 0x5013) \
    X(111, AccessVignetteControl, Value, 56, GetSet, 0xD0F7) \
    X(112, AccessIsoControl, Value, 32, GetSet, 0xD054) \
    X(113, AccessNoiseReduction, Value, 33, GetSet, 0xD06B) \
    X(114, AccessEVInterval, List, 125, GetSet, 0xD056) \
    X(115, AccessBracketingVary, List, 137, GetSet, 0xD078) \
    X(116, AccessBracketingOrder, List, 138, GetSet, 0xD07A) \
    X(117, AccessAFsPriority, List, 123, GetSet, 0xD049) \
    X(118, AccessAFcPriority, List, 122, GetSet, 0xD048) \
    X(119, AccessCWMeteringDiameter, Value, 126, GetSet, 0xD059) \
    X(120, AccessExpBaseMatrix, Value, 127, GetSet, 0xD05A) \
    X(121, AccessExpBaseCenter, Value, 128, GetSet, 0xD05B) \
    X(122, AccessExpBaseSpot, Value, 129, GetSet, 0xD05C) \
    X(123, AccessShootingSpeed, Value, 136, GetSet, 0xD068) \
    X(124, AccessExposureDelayEx, Value, 131, GetSet, 0xD06A) \
    X(125, AccessNumberingMode, Value, 132, GetSet, 0xD06C) \
    X(126, AccessFlashSyncTime, Value, 133, GetSet, 0xD074) \
    X(127, AccessFlashSlowLimit, Value, 134, GetSet, 0xD075) \
    X(128, AccessShootNoCard, Value, 142, GetSet, 0xD08A) \
    X(129, AccessCompressRAWEx, Value, 5, GetSet, 0xD016) \
    X(130, AccessUserComment, String, 155, GetSet, 0xD090) \
    X(131, AccessWBPresetNumber, Value, 18, GetSet, 0xD01F) \
    X(132, AccessShootingLimit, Value, 130, GetSet, 0xD069) \
    X(133, GetLockFlashExposure, Value, 207, GetOnly, 0xD106) \
    X(134, GetRemainContinuousShooting, Value, 203, GetOnly, 0xD1B4) \
    X(135, AccessWBPresetName1, String, 25, GetSet, 0xD021) \
    X(136, AccessWBPresetName2, String, 26, GetSet, 0xD022) \
    X(137, AccessWBPresetName3, String, 27, GetSet, 0xD023) \
    X(138, AccessWBPresetName4, String, 28, GetSet, 0xD024) \
    X(139, AccessWBPresetName5, String, 29, GetSet, 0xD038) \
    X(140, AccessWBPresetName6, String, 30, GetSet, 0xD039) \
    X(141, AccessFmmManual, List, 158, GetSet, 0xD02E) \
    X(142, AccessBracketingFactor, Value, 139, GetSet, 0xD079) \
    X(143, AccessF0Manual, List, 159, GetSet, 0xD02F) \
    X(144, AccessEnableCopyright, Value, 160, GetSet, 0xD053) \
    X(145, AccessArtistName, String, 161, GetSet, 0xD072) \
    X(146, AccessCopyrightInfo, String, 162, GetSet, 0xD073) \
    X(147, GetLensInfoD0E0, Value, 244, GetOnly, 0xD0E0) \
    X(148, AccessBurstNumber, Value, 176, GetSet, 0x5018) \
    X(149, AccessEnableBracketing, Value, 177, GetSet, 0xD0C0) \
    X(150, AccessAEBracketNum, List, 179, GetSet, 0xD0C2) \
    X(151, AccessAEBracketingStep, List, 178, GetSet, 0xD0C1) \
    X(152, AccessWBBracketNum, List, 181, GetSet, 0xD0C5) \
    X(153, AccessWBBracketingStep, List, 180, GetSet, 0xD0C4) \
    X(154, AccessKLXBracketingType, List, 182, GetSet, 0xD0C6) \
    X(155, GetBracketingCount, Value, 211, GetOnly, 0xD0C3) \
    X(156, GetCameraInclination, Value, 202, GetOnly, 0xD10E) \
    X(157, AccessCCDDataMode, Value, 54, GetSet, 0xD030) \
    X(158, AccessImageColorSpace, Value, 31, GetSet, 0xD032) \
    X(159, AccessNoiseReductionHighISO, Value, 34, GetSet, 0xD070) \
    X(160, AccessISOAutoShutterTime, Value, 38, GetSet, 0xD164) \
    X(161, AccessISOAutoHiLimit, Value, 39, GetSet, 0xD183) \
    X(162, AccessCompressRAWBitMode, Value, 35, GetSet, 0xD149) \
    X(163, AccessImagetone, List, 36, GetSet, 0xD200) \
    X(164, AccessActive_Tonalift, Value, 37, GetSet, 0xD14E) \
    X(165, AccessSaveMedia, Value, 184, GetSet, 0xD10B) \
    X(166, GetLiveViewProhibit, Value, 217, GetOnly, 0xD1A4) \
    X(167, GetLiveViewStatus, Value, 200, GetOnly, 0xD1A2) \
    X(168, GetLiveViewOn, List, 201, GetOnly, 0xD1B8) \
    X(169, GetInfoDisplayErrStatus, Value, 216, GetOnly, 0xD1B2) \
    X(170, GetExposureStatus, Value, 214, GetOnly, 0xD1B1) \
    X(171, GetExposureStatusFlag, Value, 215, GetOnly, 0xD1B3) \
    X(172, GetBlinkingStatus, Value, 219, GetOnly, 0xD1B0) \
    X(173, AccessWBFluorescentType, Value, 10, GetSet, 0xD14F) \
    X(174, AccessWBTuneColorAdjust, Value, 17, GetSet, 0xD150) \
    X(175, AccessWBTunePreset1, Value, 19, GetSet, 0xD152) \
    X(176, AccessWBTunePreset2, Value, 20, GetSet, 0xD153) \
    X(177, AccessWBTunePreset3, Value, 21, GetSet, 0xD154) \
    X(178, AccessWBTunePreset4, Value, 22, GetSet, 0xD155) \
    X(179, AccessWBTunePreset5, Value, 23, GetSet, 0xD03A) \
    X(180, AccessWBTunePreset6, Value, 24, GetSet, 0xD03B) \
    X(181, AccessAFAreaPoint, Value, 124, GetSet, 0xD08D) \
    X(182, AccessManualSetLensNo, Value, 157, GetSet, 0xD093) \
    X(183, AccessShutterSpeedLockSetting, Value, 140, GetSet, 0xD112) \
    X(184, AccessApertureLockSetting, Value, 141, GetSet, 0xD113) \
    X(185, GetAngleLevel, Value, 220, GetOnly, 0xD067) \
    X(186, AccessMovieScreenSize, Value, 40, GetSet, 0xD0A0) \
    X(187, AccessMovieRecMicrophone, Value, 41, GetSet, 0xD0A2) \
    X(188, GetRemainCountInMedia, Value, 204, GetOnly, 0xD1F1) \
    X(189, GetMovRecInCardProhibit, Value, 218, GetOnly, 0xD0A4) \
    X(190, AccessRawJpegTransferStatus, Value, 190, GetSet, 0x0000) \
    X(199, AccessAutoDistortion, Value, 47, GetSet, 0xD0F8) \
    X(200, AccessWBAutoType, Value, 6, GetSet, 0xD141) \
    X(201, AccessHDRMode, Value, 59, GetSet, 0xD130) \
    X(202, AccessHDRExposure, Value, 60, GetSet, 0xD131) \
    X(203, AccessHDRSmoothing, Value, 61, GetSet, 0xD132) \
    X(204, AccessWBTuneColorTempEx, Value, 16, GetSet, 0xD01E) \
    X(205, AccessWBPresetProtect1, Value, 48, GetSet, 0xD158) \
    X(206, AccessWBPresetProtect2, Value, 49, GetSet, 0xD159) \
    X(207, AccessWBPresetProtect3, Value, 50, GetSet, 0xD15A) \
    X(208, AccessWBPresetProtect4, Value, 51, GetSet, 0xD15C) \
    X(209, AccessWBPresetProtect5, Value, 52, GetSet, 0xD03C) \
    X(210, AccessWBPresetProtect6, Value, 53, GetSet, 0xD03D) \
    X(211, AccessISOAutoShutterTimeAutoValue, Value, 55, GetSet, 0xD1F4) \
    X(212, AccessMovieImageQuality, Value, 57, GetSet, 0xD0A7) \
    X(213, AccessMovieRecMicrophoneValue, Value, 58, GetSet, 0xD0A8) \
    X(214, AccessLiveViewSelector, List, 185, GetSet, 0xD1A6) \
    X(215, AccessMovieShutterSpeed, List, 186, GetSet, 0xD1A8) \
    X(216, AccessMovieAperture, List, 187, GetSet, 0xD1A9) \
    X(217, AccessMovieSensitivity, List, 45, GetSet, 0xD1AA) \
    X(218, AccessMovieExposureComp, List, 188, GetSet, 0xD1AB) \
    X(219, AccessKLXBracketingStep, Value, 183, GetSet, 0xD0C7) \
    X(220, AccessMovieReleaseButton, List, 143, GetSet, 0xD197) \
    X(221, AccessMovieWindNoiseReduction, Value, 42, GetSet, 0xD0AA) \
    X(222, AccessMovieRecordingZone, Value, 43, GetSet, 0xD0AC) \
    X(223, AccessMovieISOControl, Value, 44, GetSet, 0xD0AD) \
    X(224, GetRetractableLensWarningStatus, Value, 222, GetOnly, 0xD09C) \
    X(225, GetISOControlSensitivity, Value, 223, GetOnly, 0xD0B5) \
    X(226, AccessMovieISOAutoHiLimit, Value, 46, GetSet, 0xD0AE) \
    X(227, AccessLiveViewImageSize, Value, 189, GetSet, 0xD1AC) \
    X(228, AccessAFLockOnAcross, Value, 144, GetSet, 0xD046) \
    X(229, AccessFlashISOAutoHighLimit, Value, 62, GetSet, 0xD199) \
    X(230, AccessQKWirelessMode, List, 233, GetSet, 0xD1E2) \
    X(231, AccessQKWirelessMultipleFlashMode, List, 234, GetSet, 0xD1E3) \
    X(232, GetQKUsableGroup, Value, 235, GetOnly, 0xD1E4) \
    X(233, AccessWirelessZNXEntryMode, List, 236, GetSet, 0xD1E5) \
    X(234, AccessQKPINCode, Value, 237, GetSet, 0xD1E6) \
    X(235, GetRadioMultipleFlashChannel, Value, 238, GetOnly, 0xD1E7) \
    X(236, AccessOpticalMultipleFlashChannel, List, 239, GetSet, 0xD1E8) \
    X(237, AccessFlashRangeDisplay, List, 240, GetSet, 0xD1E9) \
    X(238, GetAllTestFiringDisable, Value, 241, GetOnly, 0xD1EA) \
    X(239, AccessQKSettingMemberLock, List, 242, GetSet, 0xD1EC) \
    X(240, GetQKIntegrationFlashReady, List, 243, GetOnly, 0xD1ED) \
    X(241, AccessMovieCCDDataMode, Value, 64, GetSet, 0xD20F) \
    X(242, AccessMovieWBPresetNumber, Value, 83, GetSet, 0xD21C) \
    X(243, AccessMovieWBMode, Value, 65, GetSet, 0xD23A) \
    X(244, AccessMovieWBAutoType, Value, 66, GetSet, 0xD211) \
    X(245, AccessMovieWBTuneAuto, Value, 67, GetSet, 0xD212) \
    X(246, AccessMovieWBTuneIncandescent, Value, 68, GetSet, 0xD213) \
    X(247, AccessMovieWBTuneNatural, Value, 69, GetSet, 0xD23C) \
    X(248, AccessMovieWBFluorescentType, Value, 70, GetSet, 0xD214) \
    X(249, AccessMovieWBTuneFluorescent, Value, 71, GetSet, 0xD215) \
    X(250, AccessMovieWBTuneSunny, Value, 72, GetSet, 0xD216) \
    X(251, AccessMovieWBTuneCloudy, Value, 73, GetSet, 0xD218) \
    X(252, AccessMovieWBTuneShade, Value, 74, GetSet, 0xD219) \
    X(253, AccessMovieWBTuneColorTempEx, Value, 76, GetSet, 0xD21A) \
    X(254, AccessMovieWBTuneColorAdjust, Value, 75, GetSet, 0xD21B) \
    X(255, AccessMovieWBPresetName1, String, 84, GetSet, 0xD21D) \
    X(256, AccessMovieWBPresetName2, String, 85, GetSet, 0xD21E) \
    X(257, AccessMovieWBPresetName3, String, 86, GetSet, 0xD21F) \
    X(258, AccessMovieWBPresetName4, String, 87, GetSet, 0xD220) \
    X(259, AccessMovieWBPresetName5, String, 88, GetSet, 0xD221) \
    X(260, AccessMovieWBPresetName6, String, 89, GetSet, 0xD222) \
    X(261, AccessMovieWBTunePreset1, Value, 77, GetSet, 0xD229) \
    X(262, AccessMovieWBTunePreset2, Value, 78, GetSet, 0xD22A) \
    X(263, AccessMovieWBTunePreset3, Value, 79, GetSet, 0xD22B) \
    X(264, AccessMovieWBTunePreset4, Value, 80, GetSet, 0xD22C) \
    X(265, AccessMovieWBTunePreset5, Value, 81, GetSet, 0xD22D) \
    X(266, AccessMovieWBTunePreset6, Value, 82, GetSet, 0xD22E) \
    X(267, AccessMovieWBPresetProtect1, Value, 90, GetSet, 0xD22F) \
    X(268, AccessMovieWBPresetProtect2, Value, 91, GetSet, 0xD230) \
    X(269, AccessMovieWBPresetProtect3, Value, 92, GetSet, 0xD231) \
    X(270, AccessMovieWBPresetProtect4, Value, 93, GetSet, 0xD232) \
    X(271, AccessMovieWBPresetProtect5, Value, 94, GetSet, 0xD233) \
    X(272, AccessMovieWBPresetProtect6, Value, 95, GetSet, 0xD234) \
    X(273, AccessMovieNoiseReductionHighISO, Value, 97, GetSet, 0xD236) \
    X(274, AccessExpBaseHighlight, Value, 145, GetSet, 0xD239) \
    X(275, AccessMovieImagetone, List, 98, GetSet, 0xD237) \
    X(276, AccessMovieMeteringMode, Value, 191, GetSet, 0xD1AF) \
    X(277, AccessElectronicFrontCurtainShutterEx, List, 146, GetSet, 0xD20D) \
    X(278, AccessElectronicSG, Value, 100, GetSet, 0xD314) \
    X(279, AccessMovieActive_Tonalift, Value, 99, GetSet, 0xD23B) \
    X(280, AccessFlickerReductionSetting, Value, 63, GetSet, 0xD0B7) \
    X(281, AccessExposureCompFlashUsed, Value, 135, GetSet, 0xD118) \
    X(282, AccessMovieFileType, List, 101, GetSet, 0xD0AF) \
    X(283, AccessInternalFlashComp, Value, 232, GetSet, 0xD126) \
    X(284, AccessDetectionPeaking, List, 192, GetSet, 0xD1B9) \
    X(285, AccessSensitivityAuto, Value, 103, GetSet, 0xD16A) \
    X(286, GetMovieRecFrameCount, Value, 221, GetOnly, 0xD1B7) \
    X(287, AccessLiveViewPhotoShootingMode, Value, 96, GetSet, 0xD1AD) \
    X(288, AccessExternalRecordingControl, List, 163, GetSet, 0xD1DE) \
    X(289, AccessHighlightBrightness, List, 147, GetSet, 0xD1DF) \
    X(290, AccessMovieAttenuator, List, 102, GetSet, 0xD23D) \
    X(291, AccessDiffractionCompensation, List, 104, GetSet, 0xD0BA) \
    X(292, AccessMovieDiffractionCompensation, List, 105, GetSet, 0xD23F) \
    X(293, AccessShakeGuard, List, 106, GetSet, 0xD138) \
    X(294, AccessMovieShakeGuard, List, 107, GetSet, 0xD1F9) \
    X(295, AccessMovieAutoDistortion, List, 108, GetSet, 0xD0BC) \
    X(296, GetUserMode, Value, 109, GetOnly, 0xD0FC) \
    X(297, AccessMovieVignetteControl, List, 110, GetSet, 0xD23E) \
    X(298, AccessMovieFocusMode, List, 111, GetSet, 0xD1FA) \
    X(299, AccessMovieAfAreaMode, List, 112, GetSet, 0xD1F8) \
    X(300, AccessLowLightAF, List, 148, GetSet, 0xD17A) \
    X(301, AccessApplyLiveViewSetting, List, 193, GetSet, 0xD17B) \
    X(302, AccessMovieLogOutput, List, 194, GetSet, 0xD0BB) \
    X(303, AccessMovieLogSetting, List, 164, GetSet, 0xD0BF) \
    X(304, AccessHDMIOutputDataDepth, List, 165, GetSet, 0xD0CC) \
    X(305, AccessLiveViewZoomArea, List, 195, GetSet, 0xD1BD) \
    X(306, AccessLiveViewImageMode, List, 196, GetSet, 0xD1BC) \
    X(307, AccessHDRSaveIndividualImages, List, 113, GetSet, 0xD133) \
    X(308, AccessRecordTimeCodes, List, 114, GetSet, 0xD1FB) \
    X(309, AccessCountUpMethod, List, 115, GetSet, 0xD1FC) \
    X(310, AccessDropFrame, List, 116, GetSet, 0xD1FE) \
    X(311, AccessTimeCodeOrigin, Array, 117, GetSet, 0xD1FD) \
    X(312, AccessLiveViewImageStatus, List, 224, GetSet, 0xD1BB) \
    X(313, AccessMovieAfSpeed, Value, 149, GetSet, 0xD17C) \
    X(314, AccessMovieAfSpeedWhenToApply, List, 150, GetSet, 0xD17D) \
    X(315, AccessMovieAfTrackingSensitivity, Value, 151, GetSet, 0xD17E) \
    X(316, AccessLiveViewImageModeHint, List, 166, GetSet, 0xD12E) \
    X(317, AccessAFModeAtLiveView, List, 152, GetSet, 0xD061) \
    X(318, AccessMovieRecDestination, Value, 118, GetSet, 0xD0A3) \
    X(319, AccessSlot2ImageSaveMode, Value, 120, GetSet, 0xD148) \
    X(320, GetActiveSlot, Value, 225, GetOnly, 0xD1F2) \
    X(321, GetChangeMonitorOffStatus, List, 197, GetOnly, 0xD1BA) \
    X(322, AccessStillCaptureModeSaveFrame, List, 119, GetSet, 0xD1FF) \
    X(323, AccessFocusAreaMode, List, 198, GetSet, 0xD05D) \
    X(324, GetRemainingExposureTime, Value, 199, GetOnly, 0xD0BE) \
    X(325, AccessExtendedShutterSpeedsManual, List, 153, GetSet, 0xD16E) \
    X(326, AccessAutoFlashIsoSensitivityControl, List, 154, GetSet, 0xD1C5) \
    X(327, AccessPrimarySlot, Value, 121, GetSet, 0xD156)

// Accessors by name; the value is the accessor's slot.
enum class DeviceAccessor : std::uint16_t {
// Takes two of the six columns and drops the rest, so the row X(70, AccessCompressionSetting,
// Value, 2, GetSet, 0x5004) becomes "AccessCompressionSetting = 70,". The explicit value matters
// because the slots have gaps: left to count on by itself, the enumerator after GetLensInfoD0E1
// (102) would get 103, while GetFocalLengthMin belongs at 104. The comma after the last row is
// allowed in an enumerator list.
#define OV_ACCESSOR_ENUM(slot, name, body, index, modes, code) name = slot,
    // Generating the names from the same list keeps enumerators and rows from drifting apart: a
    // row added there appears here without a second edit. Two rows with the same name stop the
    // build, but two rows with the same slot do not, since C++ lets enumerators share a value. A
    // new row's slot must therefore be checked by hand against the existing ones.
    OV_DEVICE_PROPERTY_ACCESSORS(OV_ACCESSOR_ENUM)
#undef OV_ACCESSOR_ENUM
};

// One accessor as data, so that code can look up at run time what the X list states at compile
// time. The members do not follow the order of the list's columns: the name is second in the list
// and last here. A positional initializer must reorder them, so slot 70 reads {70,
// PropertyBody::Value, 2, AccessorModes::GetSet, 0x5004, "AccessCompressionSetting"}. The list's
// body and mode words are bare, and an expansion has to add the enum's name in front of them.
struct PropertyAccessorRow {
    // Same number as the accessor's DeviceAccessor value, and the key that identifies the row. It
    // is not a position in the table: the list starts at 70 and skips 103, 109 and 191 to 198.
    // Slot 102 is row 32, but slot 104 is row 33, not 34, and slot 199 is row 119, not 129.
    // Indexing by slot minus 70 would thus give a wrong row from slot 104 on.
    std::uint16_t slot;
    // Has to agree with how the property is coded in the property table, because the row alone
    // picks the body. For example AccessWBPresetName1 uses String while AccessWBPresetNumber uses
    // Value, though both concern white balance presets.
    PropertyBody body;
    // Position in the module's property table, unrelated to the slot order: slot 70 has index 2
    // while slot 71 has index 0. Inserting or moving a property in that table shifts the indices
    // after it, and the rows here must follow, or an accessor would silently work on its
    // neighbour. The highest index in use is 251, which leaves little room in eight bits: an index
    // above 255 needs a wider type here.
    std::uint8_t propertyIndex;
    // Read together with the property's own settable state, as neither settles the matter alone: a
    // write needs GetSet here and a settable property there.
    AccessorModes modes;
    // A copy to compare with, while propertyIndex is what the accessor works on; correcting a code
    // here does not redirect the accessor. Codes from 0x5000, such as 0x5007 at slot 78, are PTP's
    // standard properties, and those from 0xD000, such as 0xD100 at slot 76, lie in its vendor
    // range. Slot 190 carries 0x0000, so a search by code has to allow for a row without a usable
    // one.
    std::uint16_t ptpCode;
    // A bare pointer: the row neither copies nor frees the text, which must live as long as the
    // table, as a string literal does. The spelling counts where names are compared, since
    // IsNamedAfter wants the prefix and then exactly the property's name: GetFocalLength matches
    // FocalLength, GetFocalLengthMin does not.
    const char* name;
};

// Written by hand and to be changed with the list. The slots run from 70 to 327, which is 258
// numbers, less the 10 skipped ones gives 248. If the list outgrows it, a table built from the
// list has too many initializers and does not compile; if the list shrinks, the build passes and
// the table ends in zeroed rows with a null name.
inline constexpr std::size_t kPropertyAccessorCount = 248;
// Declared extern because a const array at namespace scope would otherwise be private to each
// source file; one source file has to define it. The fixed bound lets users take its size or loop
// over it by range without seeing the rows.
extern const PropertyAccessorRow kPropertyAccessors[kPropertyAccessorCount];

// Row of an accessor; null for a value that names none.
const PropertyAccessorRow* FindPropertyAccessor(DeviceAccessor accessor);

}  // namespace ov
