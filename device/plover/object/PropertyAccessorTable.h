// clang-format off
// (data tables: one row per line)
#pragma once
// The device object's property accessors: one row per accessor, {slot, name, body, property, modes}.
// Each accessor runs one of the four bodies with its fixed property (a name of the property table); a
// get-only accessor always reads (mode 0), a get/set one passes the caller's mode. Whether a property
// can really be set, and how it is coded, is the property table's business. Slots 80 and 316 pass the
// caller's mode although their properties are not settable; slot 296 is get-only although its
// property is settable.
#include <cstddef>
#include <cstdint>

#include "device/plover/property/PropertyTable.h"

namespace ov {

enum class PropertyBody : std::uint8_t { Value, List, String, Array };
// This is the accessor's own rule and is kept apart from whether the property can be set: the two
// may disagree, as the slots named at the top show. The modes column is pasted behind
// AccessorModes:: in the same way as the body. GetOnly rows carry a name that starts with Get and
// GetSet rows one that starts with Access, so a row that changes its mode should change its name
// as well, and with it the enumerator its callers use.
enum class AccessorModes : std::uint8_t { GetOnly, GetSet };

// X(slot, name, body, property, modes)
#define OV_DEVICE_PROPERTY_ACCESSORS(X) \
    X(70, AccessCompressionSetting, Value, CompressionSetting, GetSet) \
    X(71, AccessImageSize, List, ImageSize, GetSet) \
    X(72, AccessRawImageSize, List, RawImageSize, GetSet) \
    X(73, AccessWhiteBalance, Value, WhiteBalance, GetSet) \
    X(74, AccessSensitivity, List, Sensitivity, GetSet) \
    X(75, AccessExposureProgramMode, Value, ExposureProgramMode, GetSet) \
    X(76, AccessShutterSpeed, List, ShutterSpeed, GetSet) \
    X(77, AccessExposureTime, List, ExposureTime, GetSet) \
    X(78, AccessFNumber, List, FNumber, GetSet) \
    X(79, AccessExposureBiasCompensation, List, ExposureBiasCompensation, GetSet) \
    X(80, AccessExternalFlashComp, Value, ExternalFlashComp, GetSet) \
    X(81, AccessFlexibleProgram, List, FlexibleProgram, GetSet) \
    X(82, AccessWBTuneAuto, Value, WBTuneAuto, GetSet) \
    X(83, AccessWBTuneIncandescent, Value, WBTuneIncandescent, GetSet) \
    X(84, AccessWBTuneNatural, Value, WBTuneNatural, GetSet) \
    X(85, AccessWBTuneFluorescent, Value, WBTuneFluorescent, GetSet) \
    X(86, AccessWBTuneSunny, Value, WBTuneSunny, GetSet) \
    X(87, AccessWBTuneFlash, Value, WBTuneFlash, GetSet) \
    X(88, AccessWBTuneCloudy, Value, WBTuneCloudy, GetSet) \
    X(89, AccessWBTuneShade, Value, WBTuneShade, GetSet) \
    X(90, AccessFlashMode, List, FlashMode, GetSet) \
    X(91, AccessEnableComment, Value, EnableComment, GetSet) \
    X(92, GetFocusMode, Value, FocusMode, GetOnly) \
    X(93, GetLockFocus, Value, LockFocus, GetOnly) \
    X(94, AccessExposureMeteringMode, Value, ExposureMeteringMode, GetSet) \
    X(95, GetLockExposure, Value, LockExposure, GetOnly) \
    X(96, GetPowerSource, Value, PowerSource, GetOnly) \
    X(97, GetBatteryLevel, Value, BatteryLevel, GetOnly) \
    X(98, GetExternalFlashStatusD120, Value, ExternalFlashStatusD120, GetOnly) \
    X(99, GetExternalFlashStatusD122, Value, ExternalFlashStatusD122, GetOnly) \
    X(100, GetExternalNewTypeFlashMode, List, ExternalNewTypeFlashMode, GetOnly) \
    X(101, GetExternalFlashStatusD121, Value, ExternalFlashStatusD121, GetOnly) \
    X(102, GetLensInfoD0E1, Value, LensInfoD0E1, GetOnly) \
    X(104, GetFocalLengthMin, Value, FocalLengthMin, GetOnly) \
    X(105, GetFocalLengthMax, Value, FocalLengthMax, GetOnly) \
    X(106, GetLensMaxApertureMin, Value, LensMaxApertureMin, GetOnly) \
    X(107, GetLensMaxApertureMax, Value, LensMaxApertureMax, GetOnly) \
    X(108, GetFocalLength, Value, FocalLength, GetOnly) \
    X(110, AccessStillCaptureMode, Value, StillCaptureMode, GetSet) \
    X(111, AccessVignetteControl, Value, VignetteControl, GetSet) \
    X(112, AccessIsoControl, Value, IsoControl, GetSet) \
    X(113, AccessNoiseReduction, Value, NoiseReduction, GetSet) \
    X(114, AccessEVInterval, List, EVInterval, GetSet) \
    X(115, AccessBracketingVary, List, BracketingVary, GetSet) \
    X(116, AccessBracketingOrder, List, BracketingOrder, GetSet) \
    X(117, AccessAFsPriority, List, AFsPriority, GetSet) \
    X(118, AccessAFcPriority, List, AFcPriority, GetSet) \
    X(119, AccessCWMeteringDiameter, Value, CWMeteringDiameter, GetSet) \
    X(120, AccessExpBaseMatrix, Value, ExpBaseMatrix, GetSet) \
    X(121, AccessExpBaseCenter, Value, ExpBaseCenter, GetSet) \
    X(122, AccessExpBaseSpot, Value, ExpBaseSpot, GetSet) \
    X(123, AccessShootingSpeed, Value, ShootingSpeed, GetSet) \
    X(124, AccessExposureDelayEx, Value, ExposureDelayEx, GetSet) \
    X(125, AccessNumberingMode, Value, NumberingMode, GetSet) \
    X(126, AccessFlashSyncTime, Value, FlashSyncTime, GetSet) \
    X(127, AccessFlashSlowLimit, Value, FlashSlowLimit, GetSet) \
    X(128, AccessShootNoCard, Value, ShootNoCard, GetSet) \
    X(129, AccessCompressRAWEx, Value, CompressRAWEx, GetSet) \
    X(130, AccessUserComment, String, UserComment, GetSet) \
    X(131, AccessWBPresetNumber, Value, WBPresetNumber, GetSet) \
    X(132, AccessShootingLimit, Value, ShootingLimit, GetSet) \
    X(133, GetLockFlashExposure, Value, LockFlashExposure, GetOnly) \
    X(134, GetRemainContinuousShooting, Value, RemainContinuousShooting, GetOnly) \
    X(135, AccessWBPresetName1, String, WBPresetName1, GetSet) \
    X(136, AccessWBPresetName2, String, WBPresetName2, GetSet) \
    X(137, AccessWBPresetName3, String, WBPresetName3, GetSet) \
    X(138, AccessWBPresetName4, String, WBPresetName4, GetSet) \
    X(139, AccessWBPresetName5, String, WBPresetName5, GetSet) \
    X(140, AccessWBPresetName6, String, WBPresetName6, GetSet) \
    X(141, AccessFmmManual, List, FmmManual, GetSet) \
    X(142, AccessBracketingFactor, Value, BracketingFactor, GetSet) \
    X(143, AccessF0Manual, List, F0Manual, GetSet) \
    X(144, AccessEnableCopyright, Value, EnableCopyright, GetSet) \
    X(145, AccessArtistName, String, ArtistName, GetSet) \
    X(146, AccessCopyrightInfo, String, CopyrightInfo, GetSet) \
    X(147, GetLensInfoD0E0, Value, LensInfoD0E0, GetOnly) \
    X(148, AccessBurstNumber, Value, BurstNumber, GetSet) \
    X(149, AccessEnableBracketing, Value, EnableBracketing, GetSet) \
    X(150, AccessAEBracketNum, List, AEBracketNum, GetSet) \
    X(151, AccessAEBracketingStep, List, AEBracketingStep, GetSet) \
    X(152, AccessWBBracketNum, List, WBBracketNum, GetSet) \
    X(153, AccessWBBracketingStep, List, WBBracketingStep, GetSet) \
    X(154, AccessKLXBracketingType, List, KLXBracketingType, GetSet) \
    X(155, GetBracketingCount, Value, BracketingCount, GetOnly) \
    X(156, GetCameraInclination, Value, CameraInclination, GetOnly) \
    X(157, AccessCCDDataMode, Value, CCDDataMode, GetSet) \
    X(158, AccessImageColorSpace, Value, ImageColorSpace, GetSet) \
    X(159, AccessNoiseReductionHighISO, Value, NoiseReductionHighISO, GetSet) \
    X(160, AccessISOAutoShutterTime, Value, ISOAutoShutterTime, GetSet) \
    X(161, AccessISOAutoHiLimit, Value, ISOAutoHiLimit, GetSet) \
    X(162, AccessCompressRAWBitMode, Value, CompressRAWBitMode, GetSet) \
    X(163, AccessImagetone, List, Imagetone, GetSet) \
    X(164, AccessActive_Tonalift, Value, Active_Tonalift, GetSet) \
    X(165, AccessSaveMedia, Value, SaveMedia, GetSet) \
    X(166, GetLiveViewProhibit, Value, LiveViewProhibit, GetOnly) \
    X(167, GetLiveViewStatus, Value, LiveViewStatus, GetOnly) \
    X(168, GetLiveViewOn, List, LiveViewOn, GetOnly) \
    X(169, GetInfoDisplayErrStatus, Value, InfoDisplayErrStatus, GetOnly) \
    X(170, GetExposureStatus, Value, ExposureStatus, GetOnly) \
    X(171, GetExposureStatusFlag, Value, ExposureStatusFlag, GetOnly) \
    X(172, GetBlinkingStatus, Value, BlinkingStatus, GetOnly) \
    X(173, AccessWBFluorescentType, Value, WBFluorescentType, GetSet) \
    X(174, AccessWBTuneColorAdjust, Value, WBTuneColorAdjust, GetSet) \
    X(175, AccessWBTunePreset1, Value, WBTunePreset1, GetSet) \
    X(176, AccessWBTunePreset2, Value, WBTunePreset2, GetSet) \
    X(177, AccessWBTunePreset3, Value, WBTunePreset3, GetSet) \
    X(178, AccessWBTunePreset4, Value, WBTunePreset4, GetSet) \
    X(179, AccessWBTunePreset5, Value, WBTunePreset5, GetSet) \
    X(180, AccessWBTunePreset6, Value, WBTunePreset6, GetSet) \
    X(181, AccessAFAreaPoint, Value, AFAreaPoint, GetSet) \
    X(182, AccessManualSetLensNo, Value, ManualSetLensNo, GetSet) \
    X(183, AccessShutterSpeedLockSetting, Value, ShutterSpeedLockSetting, GetSet) \
    X(184, AccessApertureLockSetting, Value, ApertureLockSetting, GetSet) \
    X(185, GetAngleLevel, Value, AngleLevel, GetOnly) \
    X(186, AccessMovieScreenSize, Value, MovieScreenSize, GetSet) \
    X(187, AccessMovieRecMicrophone, Value, MovieRecMicrophone, GetSet) \
    X(188, GetRemainCountInMedia, Value, RemainCountInMedia, GetOnly) \
    X(189, GetMovRecInCardProhibit, Value, MovRecInCardProhibit, GetOnly) \
    X(190, AccessRawJpegTransferStatus, Value, RawJpegTransferStatus, GetSet) \
    X(199, AccessAutoDistortion, Value, AutoDistortion, GetSet) \
    X(200, AccessWBAutoType, Value, WBAutoType, GetSet) \
    X(201, AccessHDRMode, Value, HDRMode, GetSet) \
    X(202, AccessHDRExposure, Value, HDRExposure, GetSet) \
    X(203, AccessHDRSmoothing, Value, HDRSmoothing, GetSet) \
    X(204, AccessWBTuneColorTempEx, Value, WBTuneColorTempEx, GetSet) \
    X(205, AccessWBPresetProtect1, Value, WBPresetProtect1, GetSet) \
    X(206, AccessWBPresetProtect2, Value, WBPresetProtect2, GetSet) \
    X(207, AccessWBPresetProtect3, Value, WBPresetProtect3, GetSet) \
    X(208, AccessWBPresetProtect4, Value, WBPresetProtect4, GetSet) \
    X(209, AccessWBPresetProtect5, Value, WBPresetProtect5, GetSet) \
    X(210, AccessWBPresetProtect6, Value, WBPresetProtect6, GetSet) \
    X(211, AccessISOAutoShutterTimeAutoValue, Value, ISOAutoShutterTimeAutoValue, GetSet) \
    X(212, AccessMovieImageQuality, Value, MovieImageQuality, GetSet) \
    X(213, AccessMovieRecMicrophoneValue, Value, MovieRecMicrophoneValue, GetSet) \
    X(214, AccessLiveViewSelector, List, LiveViewSelector, GetSet) \
    X(215, AccessMovieShutterSpeed, List, MovieShutterSpeed, GetSet) \
    X(216, AccessMovieAperture, List, MovieAperture, GetSet) \
    X(217, AccessMovieSensitivity, List, MovieSensitivity, GetSet) \
    X(218, AccessMovieExposureComp, List, MovieExposureComp, GetSet) \
    X(219, AccessKLXBracketingStep, Value, KLXBracketingStep, GetSet) \
    X(220, AccessMovieReleaseButton, List, MovieReleaseButton, GetSet) \
    X(221, AccessMovieWindNoiseReduction, Value, MovieWindNoiseReduction, GetSet) \
    X(222, AccessMovieRecordingZone, Value, MovieRecordingZone, GetSet) \
    X(223, AccessMovieISOControl, Value, MovieISOControl, GetSet) \
    X(224, GetRetractableLensWarningStatus, Value, RetractableLensWarningStatus, GetOnly) \
    X(225, GetISOControlSensitivity, Value, ISOControlSensitivity, GetOnly) \
    X(226, AccessMovieISOAutoHiLimit, Value, MovieISOAutoHiLimit, GetSet) \
    X(227, AccessLiveViewImageSize, Value, LiveViewImageSize, GetSet) \
    X(228, AccessAFLockOnAcross, Value, AFLockOnAcross, GetSet) \
    X(229, AccessFlashISOAutoHighLimit, Value, FlashISOAutoHighLimit, GetSet) \
    X(230, AccessQKWirelessMode, List, QKWirelessMode, GetSet) \
    X(231, AccessQKWirelessMultipleFlashMode, List, QKWirelessMultipleFlashMode, GetSet) \
    X(232, GetQKUsableGroup, Value, QKUsableGroup, GetOnly) \
    X(233, AccessWirelessZNXEntryMode, List, WirelessZNXEntryMode, GetSet) \
    X(234, AccessQKPINCode, Value, QKPINCode, GetSet) \
    X(235, GetRadioMultipleFlashChannel, Value, RadioMultipleFlashChannel, GetOnly) \
    X(236, AccessOpticalMultipleFlashChannel, List, OpticalMultipleFlashChannel, GetSet) \
    X(237, AccessFlashRangeDisplay, List, FlashRangeDisplay, GetSet) \
    X(238, GetAllTestFiringDisable, Value, AllTestFiringDisable, GetOnly) \
    X(239, AccessQKSettingMemberLock, List, QKSettingMemberLock, GetSet) \
    X(240, GetQKIntegrationFlashReady, List, QKIntegrationFlashReady, GetOnly) \
    X(241, AccessMovieCCDDataMode, Value, MovieCCDDataMode, GetSet) \
    X(242, AccessMovieWBPresetNumber, Value, MovieWBPresetNumber, GetSet) \
    X(243, AccessMovieWBMode, Value, MovieWBMode, GetSet) \
    X(244, AccessMovieWBAutoType, Value, MovieWBAutoType, GetSet) \
    X(245, AccessMovieWBTuneAuto, Value, MovieWBTuneAuto, GetSet) \
    X(246, AccessMovieWBTuneIncandescent, Value, MovieWBTuneIncandescent, GetSet) \
    X(247, AccessMovieWBTuneNatural, Value, MovieWBTuneNatural, GetSet) \
    X(248, AccessMovieWBFluorescentType, Value, MovieWBFluorescentType, GetSet) \
    X(249, AccessMovieWBTuneFluorescent, Value, MovieWBTuneFluorescent, GetSet) \
    X(250, AccessMovieWBTuneSunny, Value, MovieWBTuneSunny, GetSet) \
    X(251, AccessMovieWBTuneCloudy, Value, MovieWBTuneCloudy, GetSet) \
    X(252, AccessMovieWBTuneShade, Value, MovieWBTuneShade, GetSet) \
    X(253, AccessMovieWBTuneColorTempEx, Value, MovieWBTuneColorTempEx, GetSet) \
    X(254, AccessMovieWBTuneColorAdjust, Value, MovieWBTuneColorAdjust, GetSet) \
    X(255, AccessMovieWBPresetName1, String, MovieWBPresetName1, GetSet) \
    X(256, AccessMovieWBPresetName2, String, MovieWBPresetName2, GetSet) \
    X(257, AccessMovieWBPresetName3, String, MovieWBPresetName3, GetSet) \
    X(258, AccessMovieWBPresetName4, String, MovieWBPresetName4, GetSet) \
    X(259, AccessMovieWBPresetName5, String, MovieWBPresetName5, GetSet) \
    X(260, AccessMovieWBPresetName6, String, MovieWBPresetName6, GetSet) \
    X(261, AccessMovieWBTunePreset1, Value, MovieWBTunePreset1, GetSet) \
    X(262, AccessMovieWBTunePreset2, Value, MovieWBTunePreset2, GetSet) \
    X(263, AccessMovieWBTunePreset3, Value, MovieWBTunePreset3, GetSet) \
    X(264, AccessMovieWBTunePreset4, Value, MovieWBTunePreset4, GetSet) \
    X(265, AccessMovieWBTunePreset5, Value, MovieWBTunePreset5, GetSet) \
    X(266, AccessMovieWBTunePreset6, Value, MovieWBTunePreset6, GetSet) \
    X(267, AccessMovieWBPresetProtect1, Value, MovieWBPresetProtect1, GetSet) \
    X(268, AccessMovieWBPresetProtect2, Value, MovieWBPresetProtect2, GetSet) \
    X(269, AccessMovieWBPresetProtect3, Value, MovieWBPresetProtect3, GetSet) \
    X(270, AccessMovieWBPresetProtect4, Value, MovieWBPresetProtect4, GetSet) \
    X(271, AccessMovieWBPresetProtect5, Value, MovieWBPresetProtect5, GetSet) \
    X(272, AccessMovieWBPresetProtect6, Value, MovieWBPresetProtect6, GetSet) \
    X(273, AccessMovieNoiseReductionHighISO, Value, MovieNoiseReductionHighISO, GetSet) \
    X(274, AccessExpBaseHighlight, Value, ExpBaseHighlight, GetSet) \
    X(275, AccessMovieImagetone, List, MovieImagetone, GetSet) \
    X(276, AccessMovieMeteringMode, Value, MovieMeteringMode, GetSet) \
    X(277, AccessElectronicFrontCurtainShutterEx, List, ElectronicFrontCurtainShutterEx, GetSet) \
    X(278, AccessElectronicSG, Value, ElectronicSG, GetSet) \
    X(279, AccessMovieActive_Tonalift, Value, MovieActive_Tonalift, GetSet) \
    X(280, AccessFlickerReductionSetting, Value, FlickerReductionSetting, GetSet) \
    X(281, AccessExposureCompFlashUsed, Value, ExposureCompFlashUsed, GetSet) \
    X(282, AccessMovieFileType, List, MovieFileType, GetSet) \
    X(283, AccessInternalFlashComp, Value, InternalFlashComp, GetSet) \
    X(284, AccessDetectionPeaking, List, DetectionPeaking, GetSet) \
    X(285, AccessSensitivityAuto, Value, SensitivityAuto, GetSet) \
    X(286, GetMovieRecFrameCount, Value, MovieRecFrameCount, GetOnly) \
    X(287, AccessLiveViewPhotoShootingMode, Value, LiveViewPhotoShootingMode, GetSet) \
    X(288, AccessExternalRecordingControl, List, ExternalRecordingControl, GetSet) \
    X(289, AccessHighlightBrightness, List, HighlightBrightness, GetSet) \
    X(290, AccessMovieAttenuator, List, MovieAttenuator, GetSet) \
    X(291, AccessDiffractionCompensation, List, DiffractionCompensation, GetSet) \
    X(292, AccessMovieDiffractionCompensation, List, MovieDiffractionCompensation, GetSet) \
    X(293, AccessShakeGuard, List, ShakeGuard, GetSet) \
    X(294, AccessMovieShakeGuard, List, MovieShakeGuard, GetSet) \
    X(295, AccessMovieAutoDistortion, List, MovieAutoDistortion, GetSet) \
    X(296, GetUserMode, Value, UserMode, GetOnly) \
    X(297, AccessMovieVignetteControl, List, MovieVignetteControl, GetSet) \
    X(298, AccessMovieFocusMode, List, MovieFocusMode, GetSet) \
    X(299, AccessMovieAfAreaMode, List, MovieAfAreaMode, GetSet) \
    X(300, AccessLowLightAF, List, LowLightAF, GetSet) \
    X(301, AccessApplyLiveViewSetting, List, ApplyLiveViewSetting, GetSet) \
    X(302, AccessMovieLogOutput, List, MovieLogOutput, GetSet) \
    X(303, AccessMovieLogSetting, List, MovieLogSetting, GetSet) \
    X(304, AccessHDMIOutputDataDepth, List, HDMIOutputDataDepth, GetSet) \
    X(305, AccessLiveViewZoomArea, List, LiveViewZoomArea, GetSet) \
    X(306, AccessLiveViewImageMode, List, LiveViewImageMode, GetSet) \
    X(307, AccessHDRSaveIndividualImages, List, HDRSaveIndividualImages, GetSet) \
    X(308, AccessRecordTimeCodes, List, RecordTimeCodes, GetSet) \
    X(309, AccessCountUpMethod, List, CountUpMethod, GetSet) \
    X(310, AccessDropFrame, List, DropFrame, GetSet) \
    X(311, AccessTimeCodeOrigin, Array, TimeCodeOrigin, GetSet) \
    X(312, AccessLiveViewImageStatus, List, LiveViewImageStatus, GetSet) \
    X(313, AccessMovieAfSpeed, Value, MovieAfSpeed, GetSet) \
    X(314, AccessMovieAfSpeedWhenToApply, List, MovieAfSpeedWhenToApply, GetSet) \
    X(315, AccessMovieAfTrackingSensitivity, Value, MovieAfTrackingSensitivity, GetSet) \
    X(316, AccessLiveViewImageModeHint, List, LiveViewImageModeHint, GetSet) \
    X(317, AccessAFModeAtLiveView, List, AFModeAtLiveView, GetSet) \
    X(318, AccessMovieRecDestination, Value, MovieRecDestination, GetSet) \
    X(319, AccessSlot2ImageSaveMode, Value, Slot2ImageSaveMode, GetSet) \
    X(320, GetActiveSlot, Value, ActiveSlot, GetOnly) \
    X(321, GetChangeMonitorOffStatus, List, ChangeMonitorOffStatus, GetOnly) \
    X(322, AccessStillCaptureModeSaveFrame, List, StillCaptureModeSaveFrame, GetSet) \
    X(323, AccessFocusAreaMode, List, FocusAreaMode, GetSet) \
    X(324, GetRemainingExposureTime, Value, RemainingExposureTime, GetOnly) \
    X(325, AccessExtendedShutterSpeedsManual, List, ExtendedShutterSpeedsManual, GetSet) \
    X(326, AccessAutoFlashIsoSensitivityControl, List, AutoFlashIsoSensitivityControl, GetSet) \
    X(327, AccessPrimarySlot, Value, PrimarySlot, GetSet)

// Accessors by name; the value is the accessor's slot.
enum class DeviceAccessor : std::uint16_t {
// Takes two of the five columns and drops the rest: the row of slot 70 becomes
// AccessCompressionSetting = 70. Because every value is written out, the gaps in the list do no
// harm and a row added in the middle does not renumber the ones behind it. Two rows with the same
// name would not compile, but two with the same slot would make two names for one value, and the
// slot map would then find only the later row. Slots must therefore be unique.
#define OV_ACCESSOR_ENUM(slot, name, body, property, modes) name = slot,
    // The list expands here into one enumerator per row, so a new accessor needs no separate entry
    // in the enum. The fixed 16-bit type lets a caller cast a number to DeviceAccessor even when
    // no row has it. FindPropertyAccessor copes with this: 327 becomes map position 327 - 70 =
    // 257, the last one, and finds its row; 103 lies in a gap, where the map holds -1, and gives
    // null; 69 and 328 are turned away before the map is read.
    OV_DEVICE_PROPERTY_ACCESSORS(OV_ACCESSOR_ENUM)
#undef OV_ACCESSOR_ENUM
};

// One accessor as data, filled by aggregate initialisation from the list. The order of the members
// is not the order of the columns, since the name comes second in the list but last here. Slot 70
// becomes {70, Value, kCompressionSetting, GetSet, "AccessCompressionSetting"}. Whoever moves,
// adds or removes a member must change the row macro in PropertyAccessorTable.cpp with it, because
// the values are matched by position. Rows are constant and shared; nothing about a session or a
// device belongs in them.
struct PropertyAccessorRow {
    // Same number as the DeviceAccessor value, but not the row's position in the array, as the
    // gaps shift the later rows. Slot 102 is row 32, slot 104 is row 33 and slot 327 is row 247,
    // not 257. Indexing the array with slot - 70 would thus be right only up to slot 102; the slot
    // map makes the conversion.
    std::uint16_t slot;
    // Has to be chosen for each property and cannot be inferred from a similar one:
    // VignetteControl is a Value while MovieVignetteControl is a List, and AutoDistortion and
    // MovieAutoDistortion differ in the same way. The compile-time name check compares only the
    // accessor's name and its property, so it does not notice a wrong body here.
    PropertyBody body;
    // Made by putting k in front of the property column, so a property unknown to the property
    // table stops the build. It is a different numbering from the slot: slots run up to 327, while
    // the event translation takes property indexes only up to 251. The same index links an
    // accessor to change events, since TranslatePropertyChange compares the index it receives with
    // constants of this same namespace, kUserMode for one. Passing a slot where an index is
    // expected would reach some other property or none.
    device::prop::PropertyIndex propertyIndex;
    // Decides whether the mode given by the caller counts. Slot 92 is GetOnly, so a call with mode
    // 1 still reads, and the caller gets no sign from this column that nothing was written. Slot
    // 70 is GetSet, so mode 1 goes through to the property.
    AccessorModes modes;
    // The accessor's name as text, made from the same token as the enumerator, so the two cannot
    // drift apart. It is a string literal: it lives as long as the program and is never freed. A
    // static assertion compares it with the property column, which catches a row copied from its
    // neighbour with only one of the two changed.
    const char* name;
};

inline constexpr std::size_t kPropertyAccessorCount = 248;
// The extern is needed because a const array at namespace scope is otherwise private to its source
// file; the definition gets its external linkage from having seen this declaration, so
// PropertyAccessorTable.cpp must go on including this header. Rows stand in the order of the list.
// Going through all of them by position is fine, but a single accessor is to be looked up with
// FindPropertyAccessor, whose result points into this array and so stays valid for the whole run.
extern const PropertyAccessorRow kPropertyAccessors[kPropertyAccessorCount];

// Row of an accessor; null for a value that names none.
const PropertyAccessorRow* FindPropertyAccessor(DeviceAccessor accessor);

}  // namespace ov
